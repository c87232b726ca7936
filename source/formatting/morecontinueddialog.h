// The MORE and CONT'D settings: the texts and rules with which the layout
// marks page breaks inside dialogue and inside scenes. OK hands all seven
// values to one undoable command, whether or not anything changed.
#pragma once

#include "foundation/vlwindows.h"

class Screenplay;
class ScriptEditor;
class wxButton;
class wxCheckBox;

class MoreContinuedDialog : public VLDialog {
public:
    MoreContinuedDialog(wxWindow* parent, ScriptEditor& editor);

    wxTextCtrl* GetMoreField() const { return m_more; }
    wxTextCtrl* GetContField() const { return m_cont; }
    wxCheckBox* GetSameSpeakerBox() const { return m_same_speaker; }
    wxCheckBox* GetDialogueBox() const { return m_dialogue; }
    wxTextCtrl* GetContinuedField() const { return m_continued; }
    wxCheckBox* GetScenesBox() const { return m_scenes; }
    wxCheckBox* GetNumberingBox() const { return m_numbering; }

    void OnOK(wxCommandEvent& event);
    void OnContinueScenes(wxCommandEvent& event);

private:
    void BuildControls();

    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxTextCtrl* m_more = nullptr;
    wxTextCtrl* m_cont = nullptr;
    wxCheckBox* m_same_speaker = nullptr;
    wxCheckBox* m_dialogue = nullptr;
    wxTextCtrl* m_continued = nullptr;
    wxCheckBox* m_scenes = nullptr;
    wxCheckBox* m_numbering = nullptr;
    ScriptEditor& m_editor;
    Screenplay* m_screenplay;

    wxDECLARE_EVENT_TABLE();
};
