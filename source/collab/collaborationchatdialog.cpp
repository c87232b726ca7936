#include "collab/collaborationchatdialog.h"

#include "chrome/expandtextctrl.h"
#include "chrome/vlhtmlwindow.h"
#include "collab/collaboration.h"
#include "documents/document.h"
#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"

#include <wx/clipbrd.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include <algorithm>

CollaborationChatDialog::CollaborationChatDialog(wxWindow* parent, Collaboration& session) : m_session(session)
{
    Create(parent, wxID_ANY, _("Collaboration Chat"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
               wxFRAME_NO_TASKBAR,
           _("Collaboration Chat"));
    SetBackgroundColour(*wxWHITE);

    m_users = new VLHtmlWindow(this, ID_CHAT_USERLIST, wxDefaultPosition, wxSize(ConvertDialogToPixels(wxSize(60, -1)).x, -1),
                               wxHW_SCROLLBAR_NEVER, _("User list"));
    m_syncIcon = new wxStaticBitmap(this, ID_CHAT_SYNC_ICON, LoadResourceBitmap("refresh_btn.png", "icons"),
                                    wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "ID_STATICBITMAP_SYNC");
    m_lockIcon = new wxStaticBitmap(this, ID_CHAT_LOCK_ICON, LoadResourceBitmap("locked.png", "icons"),
                                    wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "ID_STATICBITMAP_LOCK");
    m_pencilIcon = new wxStaticBitmap(this, ID_CHAT_PENCIL_ICON, LoadResourceBitmap("pencil.png", "icons"),
                                      wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "ID_STATICBITMAP_PENCIL");
    auto* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL, "ID_STATICLINE");
    m_messages = new VLHtmlWindow(this, ID_CHAT_MESSAGES, wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(150, 60)), wxHW_SCROLLBAR_AUTO, _("Messages"));
    m_messages->SetMinSize(ConvertDialogToPixels(wxSize(150, 60)));
    m_input = new ExpandTextCtrl(this, ID_CHAT_INPUT, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_PROCESS_ENTER, wxDefaultValidator, _("Chat text control"));

    m_messages->Bind(wxEVT_SET_FOCUS, &CollaborationChatDialog::OnMessagesFocus, this);
    m_input->Bind(wxEVT_KEY_DOWN, &CollaborationChatDialog::OnInputKeyDown, this);
    m_input->Bind(wxEVT_TEXT_ENTER, &CollaborationChatDialog::OnSend, this);
    Bind(wxEVT_CLOSE_WINDOW, &CollaborationChatDialog::OnCloseWindow, this);

    const int scale = std::max(1, static_cast<int>(GetDisplayScaleFactor(this) + 0.5));
    auto* grid = new wxFlexGridSizer(3);
    grid->AddGrowableCol(2);
    grid->AddGrowableRow(0);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(m_users, 1, wxEXPAND);
    auto* icons = new wxFlexGridSizer(4);
    icons->AddGrowableCol(2);
    icons->Add(m_syncIcon);
    icons->Add(m_lockIcon);
    icons->AddStretchSpacer();
    icons->Add(m_pencilIcon);
    left->Add(icons, 0, wxEXPAND | wxTOP, 5 * scale);
    grid->Add(left, 1, wxEXPAND | wxALL, 5 * scale);
    grid->Add(line, 0, wxEXPAND | wxALL, 5 * scale);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_messages, 1, wxEXPAND);
    right->Add(m_input, 0, wxEXPAND | wxTOP, 5 * scale);
    grid->Add(right, 1, wxEXPAND | wxALL, 5 * scale);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 10 * scale);
    SetSizerAndFit(outer);

    RefreshStatusIcons();
    UpdateTitle();
    UpdateUserList();
    RefreshMessages();

    if (parent != nullptr) {
        const wxRect at = parent->GetScreenRect();
        Move(at.x + at.width - GetSize().x - 1, at.y + 50 * scale);
    }
}

void CollaborationChatDialog::OnActivate(wxActivateEvent& event)
{
    // Without a compositing window manager a translucent window shows
    // black, so the window stays opaque there.
    if (CanSetTransparent())
        SetTransparent(event.GetActive() ? 255 : 192);
}

void CollaborationChatDialog::OnCloseWindow(wxCloseEvent&)
{
    Hide();
}

void CollaborationChatDialog::OnInputKeyDown(wxKeyEvent& event)
{
    // The key is taken here, so the control adds no text-enter event of its
    // own and one press sends one line.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        Send();
        return;
    }
    event.Skip();
}

void CollaborationChatDialog::OnSend(wxCommandEvent&)
{
    Send();
}

void CollaborationChatDialog::Send()
{
    const wxString text = m_input->GetValue();
    m_input->Clear();
    SendMessage(text);
}

void CollaborationChatDialog::OnMessagesFocus(wxFocusEvent&)
{
    if (!IsActive())
        m_input->SetFocus();
}

void CollaborationChatDialog::BeforeChange()
{
    m_savedScroll = m_messages->GetScrollPos(wxVERTICAL);
    if (!m_messages->IsFrozen())
        m_messages->Freeze();
}

void CollaborationChatDialog::AddTimeStamp()
{
    const int64_t now = m_clock ? m_clock() : static_cast<int64_t>(wxDateTime::Now().GetTicks());
    m_log.AddTimeStamp(now, wxDateTime(static_cast<time_t>(now)).Format("%c"));
}

void CollaborationChatDialog::AddNotice(const wxString& participant_id, const wxString& text)
{
    BeforeChange();
    const int k = m_session.FindPeer(participant_id);
    AddTimeStamp();
    m_log.AddNotice(k >= 0 ? ChatColour(m_session.GetPeers()[static_cast<size_t>(k)].colour) : wxString(), text);
    RefreshMessages();
}

void CollaborationChatDialog::AddMessage(const wxString& participant_id, const wxString& text)
{
    const int k = m_session.FindPeer(participant_id);
    if (!m_session.IsConnected() || k < 0)
        return;
    const CollaborationPeer& peer = m_session.GetPeers()[static_cast<size_t>(k)];
    BeforeChange();
    AddTimeStamp();
    m_log.AddMessage(ChatColour(peer.colour), peer.name, text);
    RefreshMessages();
}

void CollaborationChatDialog::SendMessage(const wxString& text)
{
    if (!m_session.IsConnected() || text.empty())
        return;
    BeforeChange();
    m_session.Write("MSG/" + text);
    AddTimeStamp();
    m_log.AddOwn(m_session.GetUserName(), text);
    RefreshMessages();
}

void CollaborationChatDialog::RefreshMessages()
{
    m_messages->SetPage(m_log.Page());
    Layout();
    m_messages->Scroll(-1, m_savedScroll + 1000);
    if (m_messages->IsFrozen())
        m_messages->Thaw();
    m_messages->Refresh(true);
}

void CollaborationChatDialog::UpdateUserList()
{
    // Called for nearly every message the session gets: the list is drawn
    // and laid out again only when it changed.
    const wxString page = ChatUserListPage(m_session.GetUserName(), m_session.GetPeers());
    if (page == m_userListPage)
        return;
    m_userListPage = page;
    m_users->SetPage(page);
    Layout();
}

void CollaborationChatDialog::RefreshStatusIcons()
{
    const ChatStatus status =
        ComputeChatStatus(m_session.IsSyncing(), m_session.IsLockedByOther(), m_session.IsWaitingApproval(),
                          m_session.HasTypingLocks());
    bool shown_changed = m_syncIcon->Show(status.sync);
    shown_changed = m_lockIcon->Show(status.lock) || shown_changed;
    shown_changed = m_pencilIcon->Show(status.pencil) || shown_changed;
    if (shown_changed)
        Layout();
    // While another participant holds the lock or types, while a resync
    // runs and while joining, the view takes no edits.
    m_readOnly = status.read_only;
    m_session.GetViewer().SetLocked(m_readOnly);
}

void CollaborationChatDialog::UpdateTitle()
{
    const wxString title = _("Collaboration") + " - " + m_session.GetSessionName();
    if (title == GetTitle())
        return;
    SetTitle(title);
    Layout();
}

void CollaborationChatDialog::ClearChat()
{
    if (ShowMessageBox(_("Clear all chat content for the current collaboration?\n\n(Other collaborators' chat "
                         "windows will not be affected.)"),
                       _("Clear Chat"), wxOK | wxCANCEL) != wxOK)
        return;
    m_log.Clear();
    RefreshMessages();
    UpdateUserList();
}

void CollaborationChatDialog::CopyToClipboard()
{
    if (!wxTheClipboard->Open())
        return;
    wxTheClipboard->SetData(new wxTextDataObject(m_log.GetPlain()));
    wxTheClipboard->Close();
}

void CollaborationChatDialog::SaveChat()
{
    Document* document = m_session.GetDocument();
    DialogHost* host = GetDialogHost();
    VLFileDialog dialog(host != nullptr ? host->GetWindow() : GetParent(), _("Save Chat"),
                        document != nullptr ? document->GetDirectory() : wxString(),
                        DefaultChatFileName(m_session.GetStartTime()), _("Text files (*.txt) | *.txt"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(host, &dialog) != wxID_OK)
        return;
    if (document != nullptr)
        document->SetDirectory(dialog.GetDirectory());
    if (!WriteChatFile(dialog.GetPath(), m_log.GetPlain()))
        ShowMessageBox(_("Unable to save chat."), _("Save Chat"), wxOK | wxICON_WARNING);
}

void Collaboration::DocumentRenamed()
{
    if (m_chat != nullptr)
        m_chat->UpdateTitle();
}

void Collaboration::OpenChat()
{
    if (m_chat == nullptr)
        m_chat = new CollaborationChatDialog(&m_viewer, *this);
    m_chat->Show();
}
