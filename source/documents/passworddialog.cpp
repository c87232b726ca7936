#include "documents/passworddialog.h"

#include "documents/filestream.h"
#include "foundation/charclass.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

const wxColour kLinkColour("#3255ff");

}  // namespace

wxBEGIN_EVENT_TABLE(PasswordDialog, VLDialog)
    EVT_BUTTON(PasswordDialog::ID_SHOW_HIDE, PasswordDialog::OnShowHide)
    EVT_HYPERLINK(PasswordDialog::ID_HINT_LINK, PasswordDialog::OnShowHint)
    EVT_BUTTON(PasswordDialog::ID_CLEAR, PasswordDialog::OnClear)
    EVT_BUTTON(wxID_OK, PasswordDialog::OnOK)
    EVT_TEXT(wxID_ANY, PasswordDialog::OnText)
wxEND_EVENT_TABLE()

PasswordDialog::PasswordDialog(wxWindow* parent, const wxString& title, const wxString& password,
                               bool set_mode, bool hint_editing, const wxString& hint)
    : m_title(title), m_set_mode(set_mode), m_stored_hint(hint)
{
    m_eye_off = LoadResourceBitmap("eye_off.png", "icons");
    m_eye = LoadResourceBitmap("eye.png", "icons");
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           title + " dialog");
    CreateControls(hint_editing ? hint : wxString());
    LayOut();

    if (m_set_mode) {
        m_ok->SetLabel(_("&Set"));
        m_hint_link->Hide();
    } else {
        m_confirm_label->Hide();
        m_confirm->Hide();
        m_clear->Hide();
        m_strength_note->Hide();
        if (m_stored_hint.empty())
            m_hint_link->Hide();
    }
    if (!hint_editing) {
        m_hint_label->Hide();
        m_hint->Hide();
    }
    GetSizer()->SetSizeHints(this);
    m_plain_password->SetPosition(m_password->GetPosition());
    m_plain_password->SetSize(m_password->GetSize());
    m_plain_password->Hide();
    m_plain_confirm->SetPosition(m_confirm->GetPosition());
    m_plain_confirm->SetSize(m_confirm->GetSize());
    m_plain_confirm->Hide();

    m_password->SetValue(password);
    m_confirm->SetValue(password);
    UpdateClearButton();
    m_password->SetFocus();
    Centre();
}

PasswordDialog::~PasswordDialog() = default;

void PasswordDialog::CreateControls(const wxString& hint)
{
    const int field_width = ConvertDialogToPixels(wxSize(90, 0)).x;
    const wxSize hint_size = ConvertDialogToPixels(wxSize(90, 25));
    m_password_label = new wxStaticText(this, ID_PASSWORD_LABEL, _("&Password:"), wxDefaultPosition,
                                        wxDefaultSize, 0, "ID_STATICTEXT_PASSWORD");
    m_password = new VLTextCtrl(this, ID_PASSWORD, wxString(), wxDefaultPosition,
                                wxSize(field_width, -1), wxTE_PASSWORD, wxDefaultValidator,
                                "Password");
    m_plain_password = new VLTextCtrl(this, ID_PLAIN_PASSWORD, wxString(), wxDefaultPosition,
                                      wxSize(field_width, -1), 0, wxDefaultValidator, "Password");
    m_show_hide = new wxBitmapButton(this, ID_SHOW_HIDE, m_eye_off, wxDefaultPosition,
                                     wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                                     "Show/hide button");
    m_confirm_label = new wxStaticText(this, ID_CONFIRM_LABEL, _("&Confirm password:"),
                                       wxDefaultPosition, wxDefaultSize, 0,
                                       "ID_STATICTEXT_CONFIRM_PASSWORD");
    m_confirm = new VLTextCtrl(this, ID_CONFIRM, wxString(), wxDefaultPosition,
                               wxSize(field_width, -1), wxTE_PASSWORD, wxDefaultValidator,
                               "Confirm password");
    m_plain_confirm = new VLTextCtrl(this, ID_PLAIN_CONFIRM, wxString(), wxDefaultPosition,
                                     wxSize(field_width, -1), 0, wxDefaultValidator,
                                     "Confirm password");
    m_hint_label = new wxStaticText(this, ID_HINT_LABEL, _("Password &hint:\n(recommended)"),
                                    wxDefaultPosition, wxDefaultSize, 0,
                                    "ID_STATICTEXT_PASSWORD_HINT");
    m_hint = new VLTextCtrl(this, ID_HINT, hint, wxDefaultPosition, hint_size,
                            wxTE_MULTILINE | wxTE_NO_VSCROLL, wxDefaultValidator, "Password hint");
    m_hint_link = new wxHyperlinkCtrl(this, ID_HINT_LINK, _("Hint"), wxString(), wxDefaultPosition,
                                      wxDefaultSize, wxHL_ALIGN_LEFT | wxHL_CONTEXTMENU,
                                      "Show password hint");
    m_hint_link->SetNormalColour(kLinkColour);
    m_hint_link->SetHoverColour(kLinkColour);
    m_hint_link->SetVisitedColour(kLinkColour);
    m_hint_display = new wxStaticText(this, ID_HINT_DISPLAY, wxString(), wxDefaultPosition,
                                      wxSize(field_width, -1), 0, "Password hint");
    m_hint_display->Hide();
    m_strength_note = new wxStaticText(
        this, wxID_ANY,
        _("The password keeps casual readers out of the document.\nIt is not strong encryption."),
        wxDefaultPosition, wxDefaultSize, 0, "Password strength note");
    m_clear = new wxButton(this, ID_CLEAR, _("C&lear"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "Clear button");
    m_ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, "OK button");
    m_ok->SetDefault();
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "Cancel button");
    for (wxWindow* control : {static_cast<wxWindow*>(m_show_hide),
                              static_cast<wxWindow*>(m_hint_link), static_cast<wxWindow*>(m_clear),
                              static_cast<wxWindow*>(m_ok), static_cast<wxWindow*>(m_cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
}

void PasswordDialog::LayOut()
{
    const double scale = GetDisplayScaleFactor(this);
    auto px = [scale](int pixels) { return static_cast<int>(pixels * scale); };
    auto* outer = new wxFlexGridSizer(1, px(5), 0);
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    const int all = wxALL;
    grid->Add(m_password_label, 0, all | wxALIGN_CENTER_VERTICAL, px(5));
    grid->AddSpacer(px(5));
    grid->Add(m_password, 0, all | wxALIGN_CENTER_VERTICAL, px(5));
    grid->Add(m_show_hide, 0, all | wxALIGN_CENTER, px(5));
    grid->Add(m_confirm_label, 0, all | wxALIGN_CENTER_VERTICAL, px(5));
    grid->AddSpacer(px(5));
    grid->Add(m_confirm, 0, all | wxEXPAND, px(5));
    grid->AddSpacer(px(5));
    grid->Add(m_hint_label, 0, all | wxALIGN_TOP, px(5));
    grid->AddSpacer(px(5));
    grid->Add(m_hint, 0, all | wxEXPAND, px(5));
    grid->AddSpacer(px(5));
    grid->AddSpacer(px(5));
    grid->AddSpacer(px(5));
    grid->Add(m_hint_display, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, px(5));
    grid->AddSpacer(px(5));
    outer->Add(grid, 0, wxEXPAND | wxALL, px(10));
    outer->Add(m_strength_note, 0, wxLEFT | wxRIGHT, px(15));

    auto* buttons = new wxFlexGridSizer(6, 0, 0);
    buttons->AddGrowableCol(3);
    buttons->AddSpacer(px(5));
    buttons->Add(m_clear, 0, wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, px(5));
    buttons->Add(m_hint_link, 0, wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, px(5));
    buttons->AddStretchSpacer();
    auto* standard = new wxStdDialogButtonSizer();
    standard->AddButton(m_ok);
    standard->AddButton(m_cancel);
    standard->Realize();
    buttons->Add(standard, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, px(5));
    buttons->AddSpacer(px(5));
    outer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, px(5));
    SetSizer(outer);
}

wxString PasswordDialog::GetPassword() const
{
    return m_password->GetValue();
}

wxString PasswordDialog::GetHint() const
{
    return m_hint->GetValue();
}

void PasswordDialog::OnText(wxCommandEvent& /*event*/)
{
    if (m_copying || m_plain_confirm == nullptr)
        return;
    m_copying = true;
    if (m_showing_plain) {
        m_password->ChangeValue(m_plain_password->GetValue());
        m_confirm->ChangeValue(m_plain_confirm->GetValue());
    } else {
        m_plain_password->ChangeValue(m_password->GetValue());
        m_plain_confirm->ChangeValue(m_confirm->GetValue());
    }
    m_copying = false;
    UpdateClearButton();
}

void PasswordDialog::UpdateClearButton()
{
    if (m_clear != nullptr)
        m_clear->Enable(!m_password->IsEmpty() || !m_confirm->IsEmpty());
}

void PasswordDialog::OnShowHide(wxCommandEvent& /*event*/)
{
    const bool show_plain = !m_showing_plain;
    m_password->Show(!show_plain);
    m_plain_password->Show(show_plain);
    if (m_set_mode) {
        m_confirm->Show(!show_plain);
        m_plain_confirm->Show(show_plain);
    }
    m_show_hide->SetBitmapLabel(show_plain ? m_eye : m_eye_off);
    m_showing_plain = show_plain;
}

void PasswordDialog::OnClear(wxCommandEvent& /*event*/)
{
    m_password->Clear();
    m_plain_password->Clear();
    m_confirm->Clear();
    m_plain_confirm->Clear();
    m_hint->Clear();
}

void PasswordDialog::OnShowHint(wxHyperlinkEvent& /*event*/)
{
    if (m_hint_display->IsShown())
        return;
    m_hint_display->Show();
    wxClientDC dc(this);
    dc.SetFont(m_hint_display->GetFont());
    m_hint_display->SetLabel(
        WrapTextToWidth(dc, m_stored_hint, m_hint_display->GetSize().GetWidth(), -1));
    GetSizer()->SetSizeHints(this);
    Fit();
}

void PasswordDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (!m_set_mode) {
        if (GetPassword().empty()) {
            ShowMessageBox(_("Password cannot be blank."), m_title, wxOK | wxICON_EXCLAMATION, this);
            return;
        }
        EndModal(wxID_OK);
        return;
    }
    if (CheckSetMode())
        EndModal(wxID_OK);
}

bool PasswordDialog::CheckSetMode()
{
    const wxString password = m_password->GetValue();
    const wxString confirm = m_confirm->GetValue();
    const wxString hint = m_hint->GetValue();
    const long warning = wxOK | wxICON_EXCLAMATION;
    const long question = wxOK | wxCANCEL | wxICON_EXCLAMATION;
    if (password.empty() && confirm.empty() && !hint.empty() &&
        ShowMessageBox(_("Unused password hint will be discarded."), m_title, question, this) !=
            wxOK)
        return false;
    if (password != confirm) {
        ShowMessageBox(_("Passwords do not match."), m_title, warning, this);
        return false;
    }
    if (!password.empty() && password.length() < 4) {
        ShowMessageBox(_("Password must be at least 4 characters."), m_title, warning, this);
        return false;
    }
    // The header stores the hint's UTF-8 bytes; count them as it does.
    if (CountUtf8Bytes(hint) > kMaxHintBytes) {
        ShowMessageBox(_("Password hint is too long."), m_title, warning, this);
        return false;
    }
    if (!password.empty() && LowerCase(hint).Contains(LowerCase(password)) &&
        ShowMessageBox(_("Password hint contains the password itself. Are you sure you want to do "
                         "this?"),
                       m_title, question, this) == wxCANCEL)
        return false;
    return true;
}
