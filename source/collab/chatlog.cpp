#include "collab/chatlog.h"

#include "collab/collaboration.h"
#include "foundation/colours.h"

#include <wx/file.h>

wxString EscapeChatHtml(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br/>"; break;
        case '\r': break;
        default: out += c;
        }
    }
    return out;
}

wxString ChatColour(int colour)
{
    return GetCollaboratorColour(colour).GetAsString(wxC2S_HTML_SYNTAX);
}

void ChatLog::AddTimeStamp(int64_t now, const wxString& formatted_time)
{
    if (now - m_lastActivity >= 60) {
        m_html += "<tr><td width=\"80%\" colspan=2><font size=2>" + EscapeChatHtml(formatted_time) +
                  "</font></td><td width=\"20%\"></td></tr>";
        m_plain += "\n" + formatted_time + "\n";
    }
    m_lastActivity = now;
}

void ChatLog::AddNotice(const wxString& colour, const wxString& text)
{
    m_html += "<tr><td width=\"80%\" colspan=2";
    if (!colour.empty())
        m_html += " bgcolor=\"" + colour + "\"";
    m_html += "><font size=2>" + EscapeChatHtml(text) + "</font></td><td width=\"20%\"></td></tr>";
    m_plain += "\n" + text + "\n";
}

void ChatLog::AddMessage(const wxString& colour, const wxString& name, const wxString& text)
{
    m_html += "<tr><td width=\"80%\" colspan=2 bgcolor=\"" + colour + "\"><font size=2>" + EscapeChatHtml(name) +
              ":</font><br/>" + EscapeChatHtml(text) + "</td><td width=\"20%\"></td></tr>";
    m_plain += "\n" + name + ": " + text + "\n";
}

void ChatLog::AddOwn(const wxString& user_name, const wxString& text)
{
    m_html += "<tr><td colspan=3><table cellpadding=0 cellspacing=0 border=0><tr><td width=\"20%\"></td>"
              "<td width=\"80%\" align=\"right\">" +
              EscapeChatHtml(text) + "</td></tr></table></td></tr>";
    m_plain += "\n" + user_name + ": " + text + "\n";
}

void ChatLog::Clear()
{
    m_html.clear();
    m_plain.clear();
}

wxString ChatLog::Page() const
{
    return "<table width=\"100%\" cellspacing=2 cellpadding=2 border=0>"
           "<tr><td width=\"20%\"></td><td width=\"60%\"></td><td width=\"20%\"></td></tr>" +
           m_html + "</table>";
}

wxString ChatUserListPage(const wxString& user_name, const std::vector<CollaborationPeer>& peers)
{
    wxString page = "<font size=2><table cellspacing=2 cellpadding=0>";
    page += "<tr><td><table cellspacing=0 cellpadding=0><tr><td>" + EscapeChatHtml(user_name) +
            " (you)</td></tr></table></td></tr>";
    for (const CollaborationPeer& peer : peers)
        page += "<tr><td><table cellspacing=0 cellpadding=0><tr><td bgcolor=\"" + ChatColour(peer.colour) + "\">" +
                EscapeChatHtml(peer.name) + "</td></tr></table></td></tr>";
    return page + "</table></font>";
}

ChatStatus ComputeChatStatus(bool syncing, bool locked_by_other, bool joining, bool has_typing_locks)
{
    ChatStatus status;
    // Another writer's typing locks only the paragraph typed in: the
    // pencil shows it, the rest of the script stays open for edits.
    const bool held = locked_by_other || joining;
    status.sync = syncing;
    status.lock = held;
    status.pencil = has_typing_locks && !held;
    status.read_only = syncing || held;
    return status;
}

wxString DefaultChatFileName(const wxString& start_time)
{
    return _("chat-") + start_time + ".txt";
}

bool WriteChatFile(const wxString& path, const wxString& text)
{
    wxTempFile file;
    if (!file.Open(path))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (!file.Write(utf8.data(), utf8.length())) {
        file.Discard();
        return false;
    }
    return file.Commit();
}
