#include "collab/collaborationdialogs.h"

#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "foundation/modaldialog.h"
#include "prefs/prefs.h"
#include "view/animationmanager.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/listbox.h>
#include <wx/richmsgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

enum {
    ID_COLLAB_DIALOG_LABEL = 6000,
    ID_COLLAB_DIALOG_TEXT = 6001,
    ID_COLLAB_DIALOG_SESSION_LABEL = 6002,
    ID_COLLAB_DIALOG_COPY = 6003,
    ID_COLLAB_DIALOG_LINE = 6004,
    ID_COLLAB_DIALOG_LIST_LABEL = 6005,
    ID_COLLAB_DIALOG_LIST = 6006,
};

int ScaledBorder(wxWindow* window, int border)
{
    return static_cast<int>(border * GetDisplayScaleFactor(window));
}

wxWindow* MainWindow()
{
    DialogHost* host = GetDialogHost();
    return host != nullptr ? host->GetWindow() : nullptr;
}

// The OK (or Join) button row below a dialog's column.
void AddButtonRow(wxDialog* dialog, wxBoxSizer* top, wxStdDialogButtonSizer* buttons)
{
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, ScaledBorder(dialog, 10));
    dialog->SetSizerAndFit(top);
    dialog->Centre();
}

}  // namespace

bool CopyTextToClipboard(const wxString& text)
{
    if (!wxTheClipboard->Open())
        return false;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    return true;
}

bool ShowCollaborationNotice()
{
    if (!GetPrefs().GetBool("Warnings/Collaboration"))
        return true;
    wxRichMessageDialog dialog(MainWindow(),
                               _("You will be prompted to save as a new document. As always, be sure to back up "
                                 "your work.\n\nFor more information, please see the collaboration "
                                 "documentation.\n"),
                               _("Collaboration"), wxOK | wxCANCEL | wxCENTRE);
    dialog.ShowCheckBox(_("Do not show this message again"));
    if (ShowModalDialog(GetDialogHost(), &dialog) != wxID_OK)
        return false;
    if (dialog.IsCheckBoxChecked()) {
        GetPrefs().SetBool("Warnings/Collaboration", false);
        GetPrefs().Save();
    }
    return true;
}

JoinCollaborationDialog::JoinCollaborationDialog(wxWindow* parent)
{
    Create(parent, wxID_ANY, _("Join Collaboration"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, _("Join Collaboration dialog"));
    const int five = ScaledBorder(this, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, ID_COLLAB_DIALOG_LABEL,
                                 _("Please enter the session information that you were\nprovided by the host of the "
                                   "collaboration session:"),
                                 wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT_JOIN"),
                0, wxALL, five);
    column->Add(new wxStaticText(this, ID_COLLAB_DIALOG_SESSION_LABEL, _("Session ID:"), wxDefaultPosition,
                                 wxDefaultSize, 0, "ID_STATICTEXT_SESSION"),
                0, wxALL, five);
    m_sessionId = new VLTextCtrl(this, ID_COLLAB_DIALOG_TEXT, wxString(), wxDefaultPosition,
                                 wxSize(ConvertDialogToPixels(wxSize(90, -1)).x, -1), 0, wxDefaultValidator,
                                 _("Session ID"));
    AddToTabOrder(m_sessionId, &VLDialog::OnControlKeyDown);
    column->Add(m_sessionId, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, five);
    auto* word_label = new wxStaticText(this, ID_COLLAB_DIALOG_SESSION_LABEL, _("Security word:"), wxDefaultPosition,
                                        wxDefaultSize, 0, "ID_STATICTEXT_WORD");
    word_label->Disable();
    word_label->Hide();
    column->Add(word_label, 0, wxALL, five);
    // The word comes from the settings; the box is never shown, so the
    // word never appears on screen.
    m_securityWord = new VLTextCtrl(this, ID_COLLAB_DIALOG_COPY, Collaboration::SecurityWord(), wxDefaultPosition,
                                    wxDefaultSize, wxTE_PASSWORD, wxDefaultValidator, _("Security word"));
    m_securityWord->Disable();
    m_securityWord->Hide();
    column->Add(m_securityWord, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, five);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 0, wxEXPAND | wxALL, ScaledBorder(this, 10));
    auto* buttons = new wxStdDialogButtonSizer();
    auto* join = new wxButton(this, wxID_OK, _("Join"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              _("OK button"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, _("Cancel button"));
    join->SetDefault();
    AddToTabOrder(join, &VLDialog::OnControlKeyDown);
    AddToTabOrder(cancel, &VLDialog::OnControlKeyDown);
    buttons->AddButton(join);
    buttons->AddButton(cancel);
    AddButtonRow(this, top, buttons);
    m_sessionId->SetFocus();
}

CopyToClipboardDialog::CopyToClipboardDialog(wxWindow* parent, const wxString& title, const wxString& label,
                                             const wxString& value)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
           title);
    const int five = ScaledBorder(this, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, ID_COLLAB_DIALOG_LABEL, label, wxDefaultPosition, wxDefaultSize, 0,
                                 "ID_STATICTEXT_COPY"),
                0, wxALL, five);
    m_text = new VLTextCtrl(this, ID_COLLAB_DIALOG_TEXT, value, wxDefaultPosition,
                            wxSize(ConvertDialogToPixels(wxSize(120, -1)).x, -1), wxTE_READONLY | wxBORDER_SIMPLE,
                            wxDefaultValidator, _("Text"));
    column->Add(m_text, 0, wxEXPAND | wxALL, five);
    auto* copy = new wxButton(this, ID_COLLAB_DIALOG_COPY, _("&Copy to Clipboard"), wxDefaultPosition, wxDefaultSize,
                              0, wxDefaultValidator, "Copy button");
    AddToTabOrder(copy, &VLDialog::OnControlKeyDown);
    column->Add(copy, 0, wxALL, five);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 0, wxEXPAND | wxALL, ScaledBorder(this, 10));
    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            _("OK button"));
    AddToTabOrder(ok, &VLDialog::OnControlKeyDown);
    ok->SetDefault();
    buttons->AddButton(ok);
    AddButtonRow(this, top, buttons);
    ok->SetFocus();
    Bind(wxEVT_BUTTON, &CopyToClipboardDialog::OnCopy, this, ID_COLLAB_DIALOG_COPY);
}

void CopyToClipboardDialog::OnCopy(wxCommandEvent&)
{
    CopyTextToClipboard(m_text->GetValue());
}

void ShowSessionStartedDialog(const wxString& session_id)
{
    wxWindow* parent = MainWindow();
    wxStaticText wrapping(parent, wxID_ANY, wxString());
    wxString label = _("A collaboration has been successfully started.\n\nYou will need to provide the following to "
                       "your collaborators by email or instant messaging to enable them to join securely.\n\nIt is "
                       "valid for this collaboration session only.");
    // Wrapped as the label's text would be in a box 160 dialog units wide.
    wrapping.SetLabel(label);
    wrapping.Wrap(parent != nullptr ? parent->ConvertDialogToPixels(wxSize(160, -1)).x : 320);
    label = wrapping.GetLabel();
    wrapping.Hide();
    CopyToClipboardDialog dialog(parent, _("Collaboration Started"), label, _("Session ID: ") + session_id);
    ShowModalDialog(GetDialogHost(), &dialog);
}

CollaborationStatusDialog::CollaborationStatusDialog(wxWindow* parent, Collaboration& session)
    : m_session(session)
{
    Create(parent, wxID_ANY, _("Collaboration Status"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, _("Collaboration dialog"));
    const int five = ScaledBorder(this, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, ID_COLLAB_DIALOG_LABEL, _("Shared session &name:"), wxDefaultPosition,
                                 wxDefaultSize, 0, "ID_STATICTEXT_NAME"),
                0, wxLEFT | wxRIGHT | wxTOP, five);
    m_name = new VLTextCtrl(this, ID_COLLAB_DIALOG_TEXT, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Shared session name"));
    // Only the host may rename the session.
    if (session.GetMode() == Collaboration::kHosting)
        AddToTabOrder(m_name, &VLDialog::OnControlKeyDown);
    else
        m_name->Disable();
    m_name->ChangeValue(session.GetSessionName());
    column->Add(m_name, 0, wxEXPAND | wxALL, five);
    column->Add(new wxStaticText(this, ID_COLLAB_DIALOG_SESSION_LABEL, _("Session ID: ") + session.GetSessionId(),
                                 wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT_SESSION"),
                0, wxEXPAND | wxALL, five);
    column->Add(new wxButton(this, ID_COLLAB_DIALOG_COPY, _("&Copy to Clipboard"), wxDefaultPosition, wxDefaultSize,
                             0, wxDefaultValidator, "Copy button"),
                0, wxALL, five);
    column->Add(new wxStaticLine(this, ID_COLLAB_DIALOG_LINE, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                 "ID_STATICLINE"),
                0, wxEXPAND | wxALL, five);
    column->Add(new wxStaticText(this, ID_COLLAB_DIALOG_LIST_LABEL, _("Collaborators:"), wxDefaultPosition,
                                 wxDefaultSize, 0, "ID_STATICTEXT_COLLABORATORS"),
                0, wxALL, five);
    m_participants = new wxListBox(this, ID_COLLAB_DIALOG_LIST, wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(120, 60)), 0, nullptr, 0, wxDefaultValidator,
                                   _("Collaborators list"));
    if (session.IsApproved()) {
        m_participants->Append(session.GetUserName() + wxString::Format(" (%s)", _("you")));
        for (const CollaborationPeer& peer : session.GetPeers())
            if (peer.id != session.GetParticipantId())
                m_participants->Append(peer.name);
    } else {
        m_participants->Append(_("(Waiting to be confirmed...)"));
    }
    column->Add(m_participants, 1, wxEXPAND | wxALL, five);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, ScaledBorder(this, 10));
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                    _("OK button")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, _("Cancel button")));
    AddButtonRow(this, top, buttons);
    Bind(wxEVT_BUTTON, &CollaborationStatusDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CollaborationStatusDialog::OnCopy, this, ID_COLLAB_DIALOG_COPY);
}

void CollaborationStatusDialog::OnOK(wxCommandEvent&)
{
    const wxString name = m_name->GetValue();
    if (name != m_session.GetSessionName())
        m_session.Rename(name);
    EndDialog(wxID_OK);
}

void CollaborationStatusDialog::OnCopy(wxCommandEvent&)
{
    if (CopyTextToClipboard(m_session.GetSessionId()))
        m_session.GetViewer().GetAnimations().ShowMessage(_("Copied to clipboard."));
}

void Collaboration::Rename(const wxString& name)
{
    m_sessionName = name;
    Write("SESSIONNAME/" + EncodeText(name));
    if (m_chat != nullptr)
        m_chat->UpdateTitle();
}
