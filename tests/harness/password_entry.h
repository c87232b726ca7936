// Stands in for the password dialog's loop in tests that answer modal
// dialogs (ScopedModalAnswers): types the password and confirms, as a
// writer would; a dialog without a password field is cancelled.
#pragma once

#include "documents/passworddialog.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>

inline std::function<int(wxDialog&)> EnterPassword(const wxString& password)
{
    return [password](wxDialog& dialog) {
        auto* field = wxDynamicCast(dialog.FindWindow(PasswordDialog::ID_PASSWORD), wxTextCtrl);
        if (field == nullptr)
            return static_cast<int>(wxID_CANCEL);
        field->SetValue(password);
        return static_cast<int>(wxID_OK);
    };
}
