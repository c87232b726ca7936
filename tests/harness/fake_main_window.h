// Test doubles for window tests: one complete fake per interface of the
// window around the lower layers (the dialog owner, the script view's host,
// the document notebook's host, the main window, and the panes not built
// yet), each answering harmlessly and recording what it is asked, so that a
// test derives from it and overrides only what it checks. Each host fake
// owns a shown frame and registers itself as the dialog owner for its
// lifetime; FakeMainWindow registers itself as the main window too. Also a
// dialog that can pretend to run modally (a real modal loop would wait on
// the test display).
#pragma once

#include "app/mainwindowservices.h"
#include "foundation/dialoghost.h"
#include "foundation/globalhook.h"
#include "foundation/vlwindows.h"
#include "model/position.h"
#include "view/formatpanelservices.h"
#include "view/navigatorservices.h"

#include <wx/arrstr.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <string>
#include <vector>

class FakeNavigator : public NavigatorServices {
public:
    void Repopulate() override { ++repopulated; }
    bool IsPageVisible(uint32_t /*page*/) override { return false; }
    void ShowCaretPosition(const ScriptPosition& position) override { shown.push_back(position); }
    void SetCurrentRow(int row) override { rows.push_back(row); }
    const Paragraph* GetCurrentParagraph() override { return current_paragraph; }
    void RefreshParagraph(const ScriptPosition& /*position*/) override {}
    bool IsDragging() const override { return dragging; }
    void SetDragging(bool on) override { dragging = on; }
    bool GetSelectedRange(ScriptRange& /*range*/) const override { return false; }
    void SetSelectAfterRepopulate(const ScriptRange& /*range*/) override {}
    void Freeze(bool /*freeze*/) override {}
    void FocusList() override {}
    void SetProgress(int /*percent*/, const wxString& /*text*/) override {}
    void ShowProgress(bool /*show*/) override {}

    const Paragraph* current_paragraph = nullptr;
    bool dragging = false;
    int repopulated = 0;
    std::vector<ScriptPosition> shown;
    std::vector<int> rows;
};

class FakeFormatPanel : public FormatPanelServices {
public:
    void ShowCurrentStyle() override { ++styles_shown; }

    int styles_shown = 0;
};

// Every DialogHost method over Base (DialogHost or an interface derived
// from it).
template <class Base>
class FakeDialogHostOf : public Base {
public:
    FakeDialogHostOf()
        : frame(new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(10, 10), wxSize(600, 400))),
          m_previous(GlobalHook<DialogHost>::Set(this))
    {
        frame->Show();
    }
    ~FakeDialogHostOf() override
    {
        GlobalHook<DialogHost>::Set(m_previous);
        delete frame;
    }
    FakeDialogHostOf(const FakeDialogHostOf&) = delete;
    FakeDialogHostOf& operator=(const FakeDialogHostOf&) = delete;

    wxWindow* GetWindow() override { return frame; }
    bool IsMenuOpen() const override { return menu_open; }
    double GetContentScale() override { return content_scale; }
    wxDialog* GetCurrentModalDialog() const override { return current_dialog; }
    void SetCurrentModalDialog(wxDialog* dialog) override { current_dialog = dialog; }
    void PostRaiseModalDialog() override { ++raise_requests; }
    void HideFloatingFrames() override { ++floating_frames_hidden; }
    void CloseTransientWindow() override { ++transient_closed; }
    void ShowAboutBox(wxWindow* parent) override { about_parent = parent; }
    wxWindow* GetScriptViewerWindow() override { return view; }
    void SelectViewPage(wxWindow* page) override
    {
        const int index = document_notebook != nullptr ? document_notebook->GetPageIndex(page) : wxNOT_FOUND;
        if (index != wxNOT_FOUND)
            document_notebook->SetSelection(static_cast<size_t>(index));
    }
    void DismissAutoComplete() override { ++autocomplete_dismissed; }
    bool IsViewCaretVisible() override { return caret_visible; }
    void ShowViewCaret(bool show) override { caret_visible = show; }

    wxFrame* frame;
    wxWindow* view = nullptr;
    wxAuiNotebook* document_notebook = nullptr;
    wxDialog* current_dialog = nullptr;
    wxWindow* about_parent = nullptr;
    double content_scale = 1.0;
    bool menu_open = false;
    bool caret_visible = false;
    int raise_requests = 0;
    int floating_frames_hidden = 0;
    int transient_closed = 0;
    int autocomplete_dismissed = 0;

private:
    DialogHost* m_previous;
};

// Every ViewHost method over Base (ViewHost or an interface derived from it).
template <class Base>
class FakeViewHostOf : public FakeDialogHostOf<Base> {
public:
    bool IsConstructed() const override { return constructed; }
    wxAuiNotebook* GetDocumentNotebook() override { return this->document_notebook; }
    void FreezeMainWindow(bool /*freeze*/) override {}
    void SetPrinting(bool on) override { printing = on; }
    bool CloseStartPage() override
    {
        ++start_page_closes;
        return start_page_shown;
    }
    bool HideFindPane() override { return false; }
    void QueueFilesToOpen(const wxArrayString& names) override
    {
        for (const wxString& name : names)
            queued.push_back(name);
    }
    void SendZoomIn() override { ++zoom_in; }
    void SendZoomOut() override { ++zoom_out; }
    void BuildEditorContextMenu() override { menus.push_back("editor"); }
    void BuildAltsMenu() override { menus.push_back("alts"); }
    void BuildBookmarkMenu() override { menus.push_back("bookmark"); }
    void BuildNoteMenu() override { menus.push_back("note"); }
    void BuildSceneMenu(Paragraph* p) override
    {
        menus.push_back("scene");
        menu_paragraph = p;
    }
    void BuildSynopsisMenu(Paragraph* p) override
    {
        menus.push_back("synopsis");
        menu_paragraph = p;
    }
    void RepopulateNavigator() override {}
    void RefreshNavigatorPageInfo() override {}
    void UpdateNavigatorPageStatus() override { ++page_status_updates; }
    void SetNavigatorStatusText(const wxString& text) override { status_text = text; }
    void ClearNavigatorStatusText() override { status_text.clear(); }
    NavigatorServices& GetNavigator() override { return navigator; }
    FormatPanelServices& GetFormatPanel() override { return format_panel; }

    bool constructed = false;
    bool printing = false;
    bool start_page_shown = false;
    int start_page_closes = 0;
    int page_status_updates = 0;
    int zoom_in = 0;
    int zoom_out = 0;
    std::vector<std::string> menus;
    Paragraph* menu_paragraph = nullptr;
    std::vector<wxString> queued;
    wxString status_text;
    FakeNavigator navigator;
    FakeFormatPanel format_panel;
};

// Every DocumentHost method over Base.
template <class Base>
class FakeDocumentHostOf : public FakeViewHostOf<Base> {
public:
    void UpdateForActiveView(bool /*force*/) override {}
    wxMenu* GetEditMenu() override { return edit_menu; }
    void WriteUnsavedIndex() override { ++unsaved_index_writes; }
    void BuildDocumentTabMenu() override {}

    wxMenu* edit_menu = nullptr;
    int unsaved_index_writes = 0;
};

using FakeDialogHost = FakeDialogHostOf<DialogHost>;
using FakeViewHost = FakeViewHostOf<ViewHost>;
using FakeDocumentHost = FakeDocumentHostOf<DocumentHost>;

// Registers itself as the main window (and the dialog owner) for its
// lifetime.
class FakeMainWindow : public FakeDocumentHostOf<MainWindowServices> {
public:
    FakeMainWindow() : m_registered(this) {}

    const Screenplay* GetCurrentScreenplay() override { return screenplay; }
    VLAuiManager* GetDockManager() override { return dock_manager; }
    wxAuiNotebook* GetFormatNotebook() override { return format_notebook; }
    wxAuiNotebook* GetNavigatorNotebook() override { return navigator_notebook; }
    wxWindow* GetHelpWindow() override { return help_viewer; }
    void ApplyColours() override { ++colours_applied; }
    void ClearRulerCache() override { ++ruler_cache_cleared; }
    void RefreshCharacterList() override { ++character_list_refreshes; }

    const Screenplay* screenplay = nullptr;
    VLAuiManager* dock_manager = nullptr;
    wxAuiNotebook* format_notebook = nullptr;
    wxAuiNotebook* navigator_notebook = nullptr;
    wxWindow* help_viewer = nullptr;
    int colours_applied = 0;
    int ruler_cache_cleared = 0;
    int character_list_refreshes = 0;

private:
    ScopedHook<MainWindowServices> m_registered;
};

// A dialog of the program's kind. With pretend_modal set it reports itself
// modal and records the code it is ended with instead of leaving a loop.
class TestDialog : public VLDialog {
public:
    explicit TestDialog(wxWindow* parent, const wxString& title = "Test")
    {
        Create(parent, wxID_ANY, title, wxDefaultPosition, wxSize(300, 200));
    }

    bool IsModal() const override { return pretend_modal || VLDialog::IsModal(); }
    void EndModal(int code) override
    {
        if (!pretend_modal) {
            VLDialog::EndModal(code);
            return;
        }
        ended_with = code;
        pretend_modal = false;
    }

    bool pretend_modal = false;
    int ended_with = -1000;
};
