// The character rename dialog: the current name and the name it is to
// become. OK checks the pair for the usual sources of wrong replacements
// (a name already listed, capitals, a dictionary word, possessives, short
// names) and asks before it lets the rename go ahead. The caller submits
// the rename.
#pragma once

#include "foundation/vlwindows.h"

class Screenplay;

class ChangeNameDialog : public VLDialog {
public:
    ChangeNameDialog(wxWindow* parent, Screenplay& screenplay, const wxString& current, const wxString& renamed);
    ~ChangeNameDialog() override;

    wxTextCtrl* GetCurrentField() const { return m_current; }
    wxTextCtrl* GetNewField() const { return m_new; }

    // The notes that apply to the pair, joined, each ending with a blank;
    // empty when none applies.
    wxString Notes(const wxString& current, const wxString& renamed) const;

    void OnOK(wxCommandEvent& event);

private:
    VLTextCtrl* m_current = nullptr;
    VLTextCtrl* m_new = nullptr;
    Screenplay* m_screenplay;
    bool m_new_name_given;  // the caller passed a new name (an edit of the character list)

    wxDECLARE_EVENT_TABLE();
};
