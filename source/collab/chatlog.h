// The history of a collaboration chat window without the window: the rows
// of the message view as HTML, the plain transcript beside them, the time
// rows between quiet spells, the participant list, the status icons and
// the default name of a saved transcript. Everything a peer sends is
// escaped before it goes into mark-up.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

struct CollaborationPeer;

// Text shown as text in an HTML view: markup and entities are not read.
wxString EscapeChatHtml(const wxString& text);

// The collaborator colour of a peer's colour number as "#rrggbb".
wxString ChatColour(int colour);

class ChatLog {
public:
    // A time row when a minute or more has gone by since the last row (and
    // before the first); now and the last activity are local seconds.
    void AddTimeStamp(int64_t now, const wxString& formatted_time);
    // A notice; colour is empty for a participant the session does not know.
    void AddNotice(const wxString& colour, const wxString& text);
    // Another participant's line, on the participant's colour.
    void AddMessage(const wxString& colour, const wxString& name, const wxString& text);
    // One's own line, right-aligned and without a name in the view.
    void AddOwn(const wxString& user_name, const wxString& text);
    void Clear();

    // The whole page for the message view.
    wxString Page() const;
    const wxString& GetHtml() const { return m_html; }
    const wxString& GetPlain() const { return m_plain; }
    int64_t GetLastActivity() const { return m_lastActivity; }

private:
    wxString m_html;
    wxString m_plain;
    int64_t m_lastActivity = 0;
};

// The page of the participant list: oneself first, then the peers.
wxString ChatUserListPage(const wxString& user_name, const std::vector<CollaborationPeer>& peers);

// Which status icons show, and whether the view refuses edits.
struct ChatStatus {
    bool sync = false;
    bool lock = false;
    bool pencil = false;
    bool read_only = false;
};
ChatStatus ComputeChatStatus(bool syncing, bool locked_by_other, bool joining, bool has_typing_locks);

// "chat-" and the fourteen digits of the connection time, ".txt".
wxString DefaultChatFileName(const wxString& start_time);

// Writes the text as UTF-8 without a byte-order mark through a temporary
// file beside the path; the file at the path stays as it was on failure.
bool WriteChatFile(const wxString& path, const wxString& text);
