// The character rename dialog in its least form: the current name and the
// new one. The caller submits the rename.
#pragma once

#include "foundation/vlwindows.h"

class Screenplay;

class ChangeNameDialog : public VLDialog {
public:
    ChangeNameDialog(wxWindow* parent, Screenplay& screenplay, const wxString& current, const wxString& renamed);

    wxTextCtrl* GetCurrentField() const { return m_current; }
    wxTextCtrl* GetNewField() const { return m_new; }

private:
    wxTextCtrl* m_current = nullptr;
    wxTextCtrl* m_new = nullptr;
};
