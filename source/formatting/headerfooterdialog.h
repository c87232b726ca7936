// The header and footer of the pages: texts, alignments, first-page flags
// and fonts. Font choices stay in working copies until OK, which hands
// everything to one undoable command, whether or not anything changed.
#pragma once

#include "foundation/vlwindows.h"
#include "model/scriptstyle.h"

class Screenplay;
class ScriptEditor;
class wxButton;
class wxCheckBox;
class wxRadioButton;

class HeaderFooterDialog : public VLDialog {
public:
    // The two lines the dialog edits.
    enum Line { kHeader = 0, kFooter = 1 };

    HeaderFooterDialog(wxWindow* parent, ScriptEditor& editor);

    wxTextCtrl* GetTextField(Line line) const { return m_text[line]; }
    // The alignment buttons: 1 left, 2 centre, 3 right.
    wxRadioButton* GetAlignButton(Line line, int alignment) const { return m_align[line][alignment - 1]; }
    wxButton* GetFontButton(Line line) const { return m_font_button[line]; }
    wxCheckBox* GetFirstPageBox(Line line) const { return m_first_page[line]; }
    const ScriptStyle& GetWorkingStyle(Line line) const { return m_styles[line]; }

    void OnOK(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);

private:
    void BuildGroup(Line line, wxSizer* top, int border);

    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxTextCtrl* m_text[2] = {};
    wxRadioButton* m_align[2][3] = {};
    wxButton* m_font_button[2] = {};
    wxCheckBox* m_first_page[2] = {};
    ScriptEditor& m_editor;
    Screenplay* m_screenplay;
    ScriptStyle m_styles[2];

    wxDECLARE_EVENT_TABLE();
};
