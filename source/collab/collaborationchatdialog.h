// The chat window of a collaboration session: the participants and the
// status icons on the left, the history of lines and notices on the right
// above a box that grows with what is typed. It floats beside the script
// view, is hidden rather than closed, and goes with its session.
#pragma once

#include "collab/chatlog.h"
#include "foundation/vlwindows.h"

#include <cstdint>
#include <functional>

class Collaboration;
class ExpandTextCtrl;
class VLHtmlWindow;
class wxStaticBitmap;

class CollaborationChatDialog : public VLFrame {
public:
    enum {
        ID_CHAT_USERLIST = 6000,
        ID_CHAT_SYNC_ICON = 6001,
        ID_CHAT_LOCK_ICON = 6002,
        ID_CHAT_PENCIL_ICON = 6003,
        ID_CHAT_MESSAGES = 6004,
        ID_CHAT_INPUT = 6005
    };

    CollaborationChatDialog(wxWindow* parent, Collaboration& session);

    void AddNotice(const wxString& participant_id, const wxString& text);
    void AddMessage(const wxString& participant_id, const wxString& text);
    void SendMessage(const wxString& text);
    void AddTimeStamp();
    void RefreshMessages();
    void UpdateUserList();
    void RefreshStatusIcons();
    void UpdateTitle();
    void ClearChat();
    void CopyToClipboard();
    void SaveChat();

    void OnActivate(wxActivateEvent& event) override;

    const ChatLog& GetLog() const { return m_log; }
    // Whether the view should refuse edits now (status icons' rule).
    bool IsViewReadOnly() const { return m_readOnly; }
    ExpandTextCtrl* GetInput() const { return m_input; }
    VLHtmlWindow* GetMessageView() const { return m_messages; }
    VLHtmlWindow* GetUserList() const { return m_users; }
    // Local seconds; tests put a clock of their own in.
    void SetClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }

private:
    void OnSend(wxCommandEvent& event);
    void OnInputKeyDown(wxKeyEvent& event);
    void OnMessagesFocus(wxFocusEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void BeforeChange();
    void Send();

    Collaboration& m_session;
    VLHtmlWindow* m_users = nullptr;
    wxString m_userListPage;  // the page the user list shows
    wxStaticBitmap* m_syncIcon = nullptr;
    wxStaticBitmap* m_lockIcon = nullptr;
    wxStaticBitmap* m_pencilIcon = nullptr;
    VLHtmlWindow* m_messages = nullptr;
    ExpandTextCtrl* m_input = nullptr;
    ChatLog m_log;
    int m_savedScroll = 0;
    bool m_readOnly = false;
    std::function<int64_t()> m_clock;
};
