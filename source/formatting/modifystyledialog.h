// The element style dialog in its least form: the element's name. In its
// create form ("Create Element") it edits a prepared style in place for
// its caller to add; in its modify form ("Modify Element Style") the
// writer picks an element and renames it, and the dialog submits the
// change as one undoable step.
#pragma once

#include "foundation/vlwindows.h"

#include <cstdint>

class Screenplay;
class ScriptEditor;
class ScriptStyle;
class wxChoice;

class ModifyStyleDialog : public VLDialog {
public:
    ModifyStyleDialog(wxWindow* parent, ScriptEditor& editor, int32_t index, ScriptStyle* prepared);

    // Runs the dialog; true on OK (after the modify form submitted).
    bool Run();
    wxTextCtrl* GetNameField() const { return m_name; }
    wxChoice* GetElementChoice() const { return m_element; }

private:
    void OnElement(wxCommandEvent& event);

    ScriptEditor& m_editor;
    Screenplay& m_screenplay;
    ScriptStyle* m_prepared;  // not owned; null in the modify form
    wxChoice* m_element = nullptr;
    wxTextCtrl* m_name = nullptr;
};
