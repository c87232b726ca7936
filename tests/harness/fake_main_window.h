// Test doubles for window tests: a main window that records what the lower
// layers ask of it, and a dialog that can pretend to run modally (a real
// modal loop would wait on the test display).
#pragma once

#include "foundation/globalhook.h"
#include "foundation/mainwindow.h"
#include "foundation/vlwindows.h"

#include <wx/dialog.h>
#include <wx/frame.h>

// Registers itself as the main window for its lifetime. The real window is
// a shown frame that the fake owns.
class FakeMainWindow : public MainWindowServices {
public:
    FakeMainWindow()
        : frame(new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(10, 10), wxSize(600, 400)))
    {
        frame->Show();
        m_previous = GlobalHook<MainWindowServices>::Set(this);
    }
    ~FakeMainWindow() override
    {
        GlobalHook<MainWindowServices>::Set(m_previous);
        delete frame;
    }
    FakeMainWindow(const FakeMainWindow&) = delete;
    FakeMainWindow& operator=(const FakeMainWindow&) = delete;

    wxWindow* GetWindow() override { return frame; }
    wxDialog* GetCurrentModalDialog() const override { return current_dialog; }
    void SetCurrentModalDialog(wxDialog* dialog) override { current_dialog = dialog; }
    void PostRaiseModalDialog() override { ++raise_requests; }
    void HideFloatingFrames() override { ++floating_frames_hidden; }
    void CloseTransientWindow() override { ++transient_closed; }
    void ShowAboutBox(wxWindow* parent) override { about_parent = parent; }
    wxWindow* GetScriptViewerWindow() override { return view; }
    void DismissAutoComplete() override { ++autocomplete_dismissed; }
    bool IsViewCaretVisible() override { return caret_visible; }
    void ShowViewCaret(bool show) override { caret_visible = show; }
    void ClearRulerCache() override { ++ruler_cache_cleared; }
    VLAuiManager* GetDockManager() override { return dock_manager; }
    wxAuiNotebook* GetDocumentNotebook() override { return document_notebook; }
    wxAuiNotebook* GetFormatNotebook() override { return format_notebook; }
    wxAuiNotebook* GetNavigatorNotebook() override { return navigator_notebook; }
    wxWindow* GetHelpViewer() override { return help_viewer; }
    void ApplyColours() override { ++colours_applied; }

    wxFrame* frame;
    wxWindow* view = nullptr;
    wxDialog* current_dialog = nullptr;
    bool caret_visible = false;
    VLAuiManager* dock_manager = nullptr;
    wxAuiNotebook* document_notebook = nullptr;
    wxAuiNotebook* format_notebook = nullptr;
    wxAuiNotebook* navigator_notebook = nullptr;
    wxWindow* help_viewer = nullptr;
    wxWindow* about_parent = nullptr;
    int raise_requests = 0;
    int floating_frames_hidden = 0;
    int transient_closed = 0;
    int autocomplete_dismissed = 0;
    int ruler_cache_cleared = 0;
    int colours_applied = 0;

private:
    MainWindowServices* m_previous;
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
