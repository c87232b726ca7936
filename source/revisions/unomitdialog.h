// Shows the text an omitted scene keeps and offers to bring the scene back
// as one undoable step.
#pragma once

#include "foundation/vlwindows.h"

class Paragraph;
class Screenplay;
class ScriptEditor;

class UnomitDialog : public VLDialog {
public:
    UnomitDialog(wxWindow* parent, ScriptEditor& editor, Paragraph* heading);

    wxTextCtrl* GetTextField() const { return m_text; }

    void OnUnomit(wxCommandEvent& event);

private:
    ScriptEditor& m_editor;
    Screenplay* m_screenplay;
    Paragraph* m_heading;
    wxTextCtrl* m_text = nullptr;

    wxDECLARE_EVENT_TABLE();
};
