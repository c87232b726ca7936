// PasswordDialog: the one dialog for entering the password of a protected
// document (enter mode) or setting a password and its hint (set mode). It
// only collects text; the callers key the streams or store the result.
// The password scheme of documents keeps casual readers out; it is not
// strong encryption, and the dialog says so in set mode.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/bitmap.h>
#include <wx/string.h>

class wxBitmapButton;
class wxButton;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxStaticText;

class PasswordDialog : public VLDialog {
public:
    // Control identifiers, local to the dialog.
    enum {
        ID_SHOW_HIDE = 6000,
        ID_CLEAR = 6001,
        ID_PASSWORD_LABEL = 6002,
        ID_PASSWORD = 6003,
        ID_PLAIN_PASSWORD = 6004,
        ID_CONFIRM_LABEL = 6005,
        ID_CONFIRM = 6006,
        ID_PLAIN_CONFIRM = 6007,
        ID_HINT_LABEL = 6008,
        ID_HINT = 6009,
        ID_HINT_LINK = 6010,
        ID_HINT_DISPLAY = 6011,
    };
    // The longest hint in UTF-8 bytes, as the document header stores it.
    static constexpr size_t kMaxHintBytes = 63;

    PasswordDialog(wxWindow* parent, const wxString& title, const wxString& password,
                   bool set_mode, bool hint_editing, const wxString& hint);
    ~PasswordDialog() override;

    // The masked field's text (always equal to its plain twin).
    wxString GetPassword() const;
    wxString GetHint() const;

    void OnShowHide(wxCommandEvent& event);
    void OnShowHint(wxHyperlinkEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void UpdateClearButton();

    bool IsShowingPlainText() const { return m_showing_plain; }

private:
    void CreateControls(const wxString& hint);
    void LayOut();
    bool CheckSetMode();

    VLTextCtrl* m_password = nullptr;
    VLTextCtrl* m_plain_password = nullptr;
    VLTextCtrl* m_confirm = nullptr;
    VLTextCtrl* m_plain_confirm = nullptr;
    VLTextCtrl* m_hint = nullptr;
    wxStaticText* m_hint_display = nullptr;
    wxBitmapButton* m_show_hide = nullptr;
    wxHyperlinkCtrl* m_hint_link = nullptr;
    wxButton* m_clear = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxStaticText* m_password_label = nullptr;
    wxStaticText* m_confirm_label = nullptr;
    wxStaticText* m_hint_label = nullptr;
    wxStaticText* m_strength_note = nullptr;
    wxString m_title;
    bool m_set_mode;
    wxString m_stored_hint;
    bool m_showing_plain = false;
    bool m_copying = false;
    wxBitmap m_eye_off;
    wxBitmap m_eye;

    wxDECLARE_EVENT_TABLE();
};
