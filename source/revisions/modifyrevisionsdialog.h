// Chooses which revised text moves to which level throughout the script:
// the caller reads the two choices after OK and submits the change.
#pragma once

#include "foundation/vlwindows.h"

class Screenplay;
class wxChoice;

class ModifyRevisionsDialog : public VLDialog {
public:
    ModifyRevisionsDialog(wxWindow* parent, Screenplay& screenplay);

    // Item 0 is "All revisions" in the first and "No revisions" in the
    // second; item i from 1 on is level i.
    wxChoice* GetFromChoice() const { return m_from; }
    wxChoice* GetToChoice() const { return m_to; }
    wxButton* GetOKButton() const { return m_ok; }

    void OnChoice(wxCommandEvent& event);

private:
    wxChoice* m_from = nullptr;
    wxChoice* m_to = nullptr;
    wxButton* m_ok = nullptr;

    wxDECLARE_EVENT_TABLE();
};
