// The versions one scene keeps on its heading: list them newest first with
// a preview, add the present text as a version, bring one back, relabel or
// delete one. Each action is one undoable step, submitted at once.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/font.h>
#include <wx/vlbox.h>

class Paragraph;
class Screenplay;
class ScriptEditor;
class SceneVersionDialog;
class wxStaticText;

// The grey line under every row but the selected one (the alternates list
// shares it).
void DrawVersionSeparator(const wxVListBox& list, wxDC& dc, wxRect& rect, size_t row);

class SceneVersionListBox : public wxVListBox {
public:
    SceneVersionListBox(SceneVersionDialog& owner, wxWindow* parent, wxWindowID id, const wxSize& size);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
    wxCoord OnMeasureItem(size_t row) const override;
    void OnDrawSeparator(wxDC& dc, wxRect& rect, size_t row) const override;

private:
    SceneVersionDialog& m_owner;
    wxFont m_text_font;
    wxFont m_label_font;
};

class SceneVersionDialog : public VLDialog {
public:
    SceneVersionDialog(wxWindow* parent, ScriptEditor& editor, Paragraph* heading);

    Paragraph* GetHeading() const { return m_heading; }
    SceneVersionListBox* GetList() const { return m_list; }
    wxStaticText* GetTotal() const { return m_total; }
    // The version a row shows: the newest on row 0.
    size_t VersionOfRow(size_t row) const;
    void UpdateControls();

    void OnSelect(wxCommandEvent& event);
    void OnAddCurrent(wxCommandEvent& event);
    void OnRevert(wxCommandEvent& event);
    void OnView(wxCommandEvent& event);
    void OnEditLabel(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

private:
    // The selected version; false without a selection.
    bool SelectedVersion(size_t& index) const;
    void AddCurrent();
    void Reload();

    ScriptEditor& m_editor;
    Screenplay* m_screenplay;
    Paragraph* m_heading;
    SceneVersionListBox* m_list = nullptr;
    wxStaticText* m_total = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_revert = nullptr;
    wxButton* m_view = nullptr;
    wxButton* m_edit = nullptr;
    wxButton* m_delete = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// One version's whole text, read-only.
class SceneVersionViewDialog : public VLDialog {
public:
    SceneVersionViewDialog(wxWindow* parent, const Paragraph* first, const wxString& title);

    wxTextCtrl* GetTextField() const { return m_text; }

private:
    wxTextCtrl* m_text = nullptr;
};
