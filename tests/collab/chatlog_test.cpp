// The chat history without its window: the rows each kind of entry makes,
// the time rows, the escaping of what peers send, the status icons and
// the read-only rule, and the saved transcript.
#include "collab/chatlog.h"
#include "collab/collaboration.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <functional>
#include <vector>

namespace {

struct ChatRowCase {
    const char* what;
    std::function<void(ChatLog&)> add;
    const char* html;
    const char* plain;
};

}  // namespace

TEST(ChatLogTest, EachEntryMakesItsRowAndTranscriptLine)
{
    const std::vector<ChatRowCase> cases = {
        {"own line", [](ChatLog& l) { l.AddOwn("Ann", "Hi\nthere"); },
         "<tr><td colspan=3><table cellpadding=0 cellspacing=0 border=0><tr><td width=\"20%\"></td>"
         "<td width=\"80%\" align=\"right\">Hi<br/>there</td></tr></table></td></tr>",
         "\nAnn: Hi\nthere\n"},
        {"peer line", [](ChatLog& l) { l.AddMessage("#ff0000", "Bea", "Yes"); },
         "<tr><td width=\"80%\" colspan=2 bgcolor=\"#ff0000\"><font size=2>Bea:</font><br/>Yes</td>"
         "<td width=\"20%\"></td></tr>",
         "\nBea: Yes\n"},
        {"notice of a known peer", [](ChatLog& l) { l.AddNotice("#00ff00", "Bea has joined."); },
         "<tr><td width=\"80%\" colspan=2 bgcolor=\"#00ff00\"><font size=2>Bea has joined.</font></td>"
         "<td width=\"20%\"></td></tr>",
         "\nBea has joined.\n"},
        {"notice of an unknown id", [](ChatLog& l) { l.AddNotice(wxString(), "Collaboration ended."); },
         "<tr><td width=\"80%\" colspan=2><font size=2>Collaboration ended.</font></td><td width=\"20%\"></td></tr>",
         "\nCollaboration ended.\n"},
    };
    for (const ChatRowCase& c : cases) {
        ChatLog log;
        c.add(log);
        EXPECT_EQ(log.GetHtml(), wxString::FromUTF8(c.html)) << c.what;
        EXPECT_EQ(log.GetPlain(), wxString::FromUTF8(c.plain)) << c.what;
        EXPECT_TRUE(log.Page().Contains(log.GetHtml())) << c.what;
    }
}

TEST(ChatLogTest, ATimeRowComesFirstAndAfterAMinuteOfQuiet)
{
    ChatLog log;
    const int64_t start = 1700000000;
    const auto rows = [&] { return log.GetPlain().Freq('@'); };
    log.AddTimeStamp(start, "@0");  // before the first entry
    log.AddTimeStamp(start + 59, "@59");
    log.AddTimeStamp(start + 59 + 59, "@118");
    EXPECT_EQ(rows(), 1u);
    log.AddTimeStamp(start + 118 + 60, "@178");
    EXPECT_EQ(rows(), 2u);
    EXPECT_EQ(log.GetPlain(), "\n@0\n\n@178\n");
    EXPECT_TRUE(log.GetHtml().Contains("<font size=2>@178</font></td><td width=\"20%\"></td></tr>"));
    EXPECT_EQ(log.GetLastActivity(), start + 178);
    log.Clear();
    EXPECT_TRUE(log.GetHtml().empty());
    EXPECT_TRUE(log.GetPlain().empty());
    EXPECT_EQ(log.GetLastActivity(), start + 178);
}

// What peers send is shown as text: neither markup nor entities are read,
// and the transcript keeps the words as they were.
TEST(ChatLogTest, PeersTextAndNamesAreShownAsText)
{
    ChatLog log;
    log.AddMessage("#112233", "<i>Bea</i>", "<img src=x> &amp; \"q\"");
    log.AddNotice(wxString(), "<b>x</b>");
    log.AddOwn("Ann", "a<b");
    EXPECT_FALSE(log.GetHtml().Contains("<i>"));
    EXPECT_FALSE(log.GetHtml().Contains("<img"));
    EXPECT_FALSE(log.GetHtml().Contains("<b>"));
    EXPECT_TRUE(log.GetHtml().Contains("&lt;i&gt;Bea&lt;/i&gt;:"));
    EXPECT_TRUE(log.GetHtml().Contains("&lt;img src=x&gt; &amp;amp; &quot;q&quot;"));
    EXPECT_TRUE(log.GetHtml().Contains("a&lt;b"));
    EXPECT_EQ(log.GetPlain(), "\n<i>Bea</i>: <img src=x> &amp; \"q\"\n\n<b>x</b>\n\nAnn: a<b\n");

    std::vector<CollaborationPeer> peers(1);
    peers[0].name = "<u>Cy</u>";
    peers[0].colour = 2;
    const wxString users = ChatUserListPage("A&B", peers);
    EXPECT_TRUE(users.Contains("A&amp;B (you)"));
    EXPECT_TRUE(users.Contains("\">&lt;u&gt;Cy&lt;/u&gt;</td>"));
    EXPECT_TRUE(users.Contains("bgcolor=\"" + ChatColour(2) + "\""));
}

TEST(ChatLogTest, StatusIconsAndTheReadOnlyRule)
{
    struct Case {
        bool syncing, locked, joining, typing;
        bool sync, lock, pencil, read_only;
    };
    const Case cases[] = {
        {false, false, false, false, false, false, false, false},
        // Another's typing shows the pencil and locks only its paragraph.
        {false, false, false, true, false, false, true, false},
        {true, false, false, false, true, false, false, true},
        {false, true, false, false, false, true, false, true},
        {false, true, false, true, false, true, false, true},
        {false, false, true, false, false, true, false, true},
        {false, false, true, true, false, true, false, true},
        {true, true, false, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        const ChatStatus s = ComputeChatStatus(c.syncing, c.locked, c.joining, c.typing);
        const auto label = ::testing::Message() << c.syncing << c.locked << c.joining << c.typing;
        EXPECT_EQ(s.sync, c.sync) << label;
        EXPECT_EQ(s.lock, c.lock) << label;
        EXPECT_EQ(s.pencil, c.pencil) << label;
        EXPECT_EQ(s.read_only, c.read_only) << label;
    }
}

TEST(ChatLogTest, TheSavedTranscriptIsUtf8WithTheConnectionTimeInItsName)
{
    EXPECT_EQ(DefaultChatFileName("20261216042238"), "chat-20261216042238.txt");

    const wxString folder = wxFileName::CreateTempFileName("chatsave");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString path = folder + "/chat-20261216042238.txt";
    ChatLog log;
    log.AddMessage("#000000", wxString::FromUTF8("Zoë"), wxString::FromUTF8("café <ok>"));
    ASSERT_TRUE(WriteChatFile(path, log.GetPlain()));
    wxFFile in(path, "rb");
    std::string bytes(static_cast<size_t>(in.Length()), '\0');
    in.Read(bytes.data(), bytes.size());
    in.Close();
    EXPECT_EQ(bytes, "\nZo\xC3\xAB: caf\xC3\xA9 <ok>\n");

    // A path in a folder that does not exist cannot be written.
    EXPECT_FALSE(WriteChatFile(folder + "/missing/chat.txt", "x"));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
