// Edits every alternative of one paragraph at once on working copies; OK
// hands them to one undoable step, Cancel throws them away.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/font.h>
#include <wx/vlbox.h>

#include <cstdint>
#include <vector>

class AltDialog;
class Paragraph;
class Screenplay;
class ScriptEditor;
class wxStaticText;

class AltListBox : public wxVListBox {
public:
    AltListBox(AltDialog& owner, wxWindow* parent, wxWindowID id, const wxSize& size);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const override;
    wxCoord OnMeasureItem(size_t row) const override;
    void OnDrawSeparator(wxDC& dc, wxRect& rect, size_t row) const override;

private:
    AltDialog& m_owner;
    wxFont m_font;
};

class AltDialog : public VLDialog {
public:
    AltDialog(wxWindow* parent, ScriptEditor& editor, Paragraph* paragraph);
    ~AltDialog() override;

    AltListBox* GetList() const { return m_list; }
    wxStaticText* GetTotal() const { return m_total; }
    const std::vector<Paragraph*>& GetWorkingCopies() const { return m_copies; }
    int32_t GetShownIndex() const { return m_shown; }
    // The plain text of a row: the paragraph's own on the shown row.
    wxString GetRowText(size_t row) const;
    void UpdateControls();

    void OnSelect(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    // The working copy of the selected row; false for the shown row or
    // without a selection.
    bool SelectedCopy(size_t& index) const;
    // Asks for an alternative's text; false on Cancel.
    bool AskText(const wxString& caption, wxString& text);
    void DiscardCopies();

    ScriptEditor& m_editor;
    Screenplay* m_screenplay;
    Paragraph* m_paragraph;
    std::vector<Paragraph*> m_copies;  // owned until OK hands them over
    int32_t m_shown = 0;
    AltListBox* m_list = nullptr;
    wxStaticText* m_total = nullptr;
    wxButton* m_edit = nullptr;
    wxButton* m_delete = nullptr;

    wxDECLARE_EVENT_TABLE();
};
