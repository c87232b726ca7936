// The help window on a help folder of hand-made pages: loading pages,
// the back and forward history, links, the search over all pages (any
// text, regular-expression characters included) with its history, the
// picture rewrite for doubled displays, Copy, hiding on close, and the
// real window driven with the mouse and keyboard.
#include "chrome/helpviewer.h"
#include "chrome/vlhtmlwindow.h"
#include "foundation/folders.h"
#include "foundation/webaddress.h"
#include "clipboard_text.h"
#include "harness/wx_test_environment.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/regex.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

constexpr int kBack = 6000;
constexpr int kForward = 6001;
constexpr int kHome = 6002;

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(bytes.data(), bytes.size());
}

std::string Page(const std::string& title, const std::string& body)
{
    const std::string head = title.empty() ? "" : "<head><title>" + title + "</title></head>";
    return "<html>" + head + "<body>" + body + "</body></html>\n";
}

// A data folder with a help folder of small pages and the button pictures.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString data = MakeTestFolder();
        const wxString help = data + "/help/en_US";
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        ASSERT_TRUE(wxFileName::Mkdir(help, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(wxFileName::Mkdir(data + "/icons", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        for (const char* icon : {"32x32_arrowleft.png", "32x32_arrowright.png", "32x32_home.png",
                                 "32x32_print.png", "32x32_search.png"}) {
            wxImage picture(32, 32);
            picture.SetRGB(wxRect(0, 0, 32, 32), 200, 100, 2);
            ASSERT_TRUE(picture.SaveFile(data + "/icons/" + icon, wxBITMAP_TYPE_PNG));
        }
        WriteBytes(help + "/index.html",
                   Page("Contents", "<a href=\"welcome.html\">Welcome</a> <a href=\"scenes.html\">"
                                    "Scenes</a> bus"));
        WriteBytes(help + "/welcome.html", Page("Welcome", "<p>Welcome to the help pages.</p>"));
        WriteBytes(help + "/scenes.html",
                   Page("Scene headings", "<p>A scene heading starts each scene.</p>"
                                          "<p>Odd text: a+b (c) [d] $5.00 ^x* \\d |</p>"));
        WriteBytes(help + "/again.html", Page("Scene headings", "<p>The scene once more.</p>"));
        WriteBytes(help + "/shortcuts.html", Page("", "<p>Keys: Ctrl+Shift+I</p>"));
        // Not UTF-8: read as Latin-1.
        WriteBytes(help + "/latin.html", Page("Latin", "<p>caf\xe9 cr\xe8me\r\nline</p>"));
        previous_data = SetProgramDataFolder(data);
        previous_browser = SetBrowserLauncher([this](const wxString& address) {
            browsed.push_back(address);
            return true;
        });
        GetPrefs().SetStringList("Search history/", wxArrayString());
        viewer = new HelpViewer(nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize);
        help_folder = help;
    }

    void TearDown() override
    {
        if (viewer != nullptr)
            viewer->Destroy();
        SettleEvents(2);
        SetBrowserLauncher(previous_browser);
        SetProgramDataFolder(previous_data);
        GetPrefs().SetStringList("Search history/", wxArrayString());
    }

    void Click(const wxString& href)
    {
        wxHtmlLinkEvent event(6008, wxHtmlLinkInfo(href));
        event.SetEventObject(viewer->GetDocumentView());
        viewer->GetDocumentView()->GetEventHandler()->ProcessEvent(event);
    }

    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(viewer->GetButton(id));
        viewer->GetButton(id)->GetEventHandler()->ProcessEvent(event);
    }

    wxString Shown() const { return viewer->GetDocumentView()->ToText(); }
    std::vector<wxString> History() const
    {
        return std::vector<wxString>(viewer->GetHistory().begin(), viewer->GetHistory().end());
    }
    bool Enabled(int id) const { return viewer->GetButton(id)->IsEnabled(); }

    HelpViewer* viewer = nullptr;
    wxString help_folder;
    wxString previous_data;
    BrowserLauncher previous_browser;
    std::vector<wxString> browsed;
};

using Names = std::vector<wxString>;

TEST_F(HelpViewerTest, OpensOnTheIndexAndTheWelcomePage)
{
    EXPECT_EQ(viewer->GetTitle(), "Orvane - Help");
    EXPECT_EQ(viewer->GetName(), "Help viewer");
    EXPECT_NE(viewer->GetIndexView()->ToText().Find("Scenes"), wxNOT_FOUND);
    EXPECT_NE(Shown().Find("Welcome to the help pages."), wxNOT_FOUND);
    EXPECT_EQ(viewer->GetCurrentPage(), "welcome.html");
    EXPECT_EQ(History(), Names{"welcome.html"});
    EXPECT_EQ(viewer->GetHistoryPosition(), 0);
    EXPECT_FALSE(Enabled(kBack));
    EXPECT_FALSE(Enabled(kForward));
    EXPECT_TRUE(viewer->GetIndexView()->HasFlag(wxHW_NO_SELECTION));
    EXPECT_FALSE(viewer->GetDocumentView()->HasFlag(wxHW_NO_SELECTION));

    wxMenuBar* bar = viewer->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_FALSE(bar->IsEnabled(wxID_CUT));
    EXPECT_FALSE(bar->IsEnabled(wxID_PASTE));
    EXPECT_EQ(bar->GetLabel(wxID_HELP), "Orvane &Help");
    EXPECT_EQ(bar->GetLabel(wxID_ABOUT), "&About Orvane");
    for (const int id : {6000, 6001, 6002, 6003, 6006})
        ASSERT_NE(viewer->GetButton(id), nullptr) << id;
    EXPECT_EQ(viewer->GetButton(6003)->GetToolTipText(), "Print");
    EXPECT_EQ(viewer->GetSearchBox()->GetToolTipText(), "Enter text to search for");
}

TEST_F(HelpViewerTest, LinksBackAndForwardWalkTheHistory)
{
    EXPECT_FALSE(viewer->LoadPage("welcome.html")) << "asked for last";

    Click("scenes.html");
    EXPECT_NE(Shown().Find("A scene heading"), wxNOT_FOUND);
    Click("sub/shortcuts.html");
    EXPECT_EQ(viewer->GetCurrentPage(), "shortcuts.html");
    EXPECT_EQ(History(), (Names{"welcome.html", "scenes.html", "shortcuts.html"}));
    EXPECT_TRUE(Enabled(kBack));
    EXPECT_FALSE(Enabled(kForward));

    Press(kBack);
    EXPECT_NE(Shown().Find("A scene heading"), wxNOT_FOUND);
    EXPECT_EQ(viewer->GetHistoryPosition(), 1);
    EXPECT_TRUE(Enabled(kForward));
    Press(kForward);
    EXPECT_NE(Shown().Find("Ctrl+Shift+I"), wxNOT_FOUND);
    EXPECT_FALSE(Enabled(kForward));
    Press(kForward);
    EXPECT_EQ(viewer->GetHistoryPosition(), 2) << "Forward at the last entry does nothing";

    // A new page after Back drops the forward entries; a full path loads
    // the page of that name from the help folder.
    Press(kBack);
    Press(kBack);
    EXPECT_FALSE(Enabled(kBack));
    Click(help_folder + "/latin.html");
    EXPECT_EQ(History(), (Names{"welcome.html", "latin.html"}));
    EXPECT_NE(Shown().Find(wxString::FromUTF8("caf\xc3\xa9 cr\xc3\xa8me")), wxNOT_FOUND);

    // A name with a fragment is no file: the page stays, the name is taken.
    const wxString before = Shown();
    Click("scenes.html#part");
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(viewer->GetCurrentPage(), "scenes.html#part");
    EXPECT_EQ(History().size(), 2u);

    Press(kHome);
    EXPECT_EQ(History(), (Names{"welcome.html", "latin.html", "welcome.html"}));

    // Outside addresses go to the browser and load nothing.
    Click("https://example.org/page.html");
    Click("mailto:someone@example.org");
    EXPECT_EQ(browsed, (Names{"https://example.org/page.html", "mailto:someone@example.org"}));
    EXPECT_EQ(History().size(), 3u);
}

TEST_F(HelpViewerTest, SearchFindsAnyTextInEveryPageButTheIndex)
{
    // Two pages carry this title; whichever the folder lists first is shown.
    const wxString scenes = "\">Scene headings</a></p>";
    const struct {
        const char* query;
        bool scenes_found;   // the page of "Scene headings" is listed
        const char* listed;  // a further text the results must hold, or ""
        const char* ending;  // how the page ends
    } cases[] = {
        {"scenes", true, "", "</a></p>"},     // the stem "scene" finds the singular
        {"Scenes", true, "", "</a></p>"},
        {"SCENES", false, "", "No results found.</i></p>"},  // no stem for an upper-case S
        {"a+b (c) [d]", true, "", "</a></p>"},
        {"$5.00 ^x*", true, "", "</a></p>"},
        {"\\d |", true, "", "</a></p>"},
        {"(", true, "", "</a></p>"},
        {"ctrl+shift+i", false, ">Shortcuts</a>", "</a></p>"},  // no title: the file name
        {"caf\xc3\xa9", false, ">Latin</a>", "</a></p>"},
        {"zzzz", false, "", "No results found.</i></p>"},
        {"zzzz scene", true, "", "(Partial matches only)</i></p>"},
        {"zzzz bus", false, "", "No results found.</i></p>"},  // short words are not tried alone
        {"bus", false, "", "No results found.</i></p>"},       // only the index has it
    };
    for (const auto& item : cases) {
        const wxString query = wxString::FromUTF8(item.query);
        viewer->Search(query);
        const wxString text = viewer->GetDocumentText();
        EXPECT_TRUE(text.StartsWith("<p>Searching for <b>\"" + query + "\"</b>:</p>")) << query;
        EXPECT_EQ(text.Contains(scenes), item.scenes_found) << query;
        EXPECT_TRUE(text.Contains(item.listed)) << query;
        EXPECT_TRUE(text.EndsWith(item.ending)) << query << "\n" << text;
        EXPECT_FALSE(text.Contains("index.html")) << query;
        EXPECT_EQ(text.Freq('\n'), 0u);
        EXPECT_EQ(viewer->GetCurrentPage(), "") << query;
    }

    // Two pages titled alike are listed once.
    viewer->Search("scene");
    size_t count = 0;
    for (size_t at = viewer->GetDocumentText().find(">Scene headings<"); at != wxString::npos;
         at = viewer->GetDocumentText().find(">Scene headings<", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);

    // After a search the page asked for before loads again; a result link
    // loads its page by name.
    EXPECT_TRUE(viewer->LoadPage("welcome.html"));
    viewer->Search("scene");
    Click(help_folder + "/scenes.html");
    EXPECT_EQ(viewer->GetCurrentPage(), "scenes.html");
    EXPECT_NE(Shown().Find("A scene heading"), wxNOT_FOUND);
}

TEST_F(HelpViewerTest, QueryOfAngleBracketsAndSpacesDoesNothing)
{
    const wxString before = viewer->GetDocumentText();
    viewer->Search(" <> < >  ");
    EXPECT_EQ(viewer->GetDocumentText(), before);
    EXPECT_EQ(viewer->GetCurrentPage(), "welcome.html");
    EXPECT_TRUE(GetPrefs().GetStringList("Search history/").empty());
    // The brackets are taken out of a query that has more.
    viewer->Search("<b>scene</b>");
    EXPECT_EQ(GetPrefs().GetStringList("Search history/")[0], "bscene/b");
}

TEST_F(HelpViewerTest, SearchHistoryKeepsTenDifferentEntriesNewestFirst)
{
    for (int i = 0; i < 12; ++i)
        viewer->Search(wxString::Format("word%d", i));
    viewer->Search("word5");
    const wxArrayString history = GetPrefs().GetStringList("Search history/");
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history[0], "word5");
    EXPECT_EQ(history[1], "word11");
    EXPECT_EQ(history[9], "word2");
    EXPECT_EQ(viewer->GetSearchBox()->GetCount(), 10u);
    EXPECT_EQ(viewer->GetSearchBox()->GetString(0), "word5");
    EXPECT_EQ(viewer->GetSearchBox()->GetValue(), "word5");

    // Picking an entry only fills the box.
    const wxString shown = viewer->GetDocumentText();
    viewer->GetSearchBox()->SetSelection(3);
    wxCommandEvent pick(wxEVT_COMBOBOX, 6004);
    pick.SetEventObject(viewer->GetSearchBox());
    viewer->GetSearchBox()->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(viewer->GetDocumentText(), shown);
    // Enter runs it.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 6004);
    enter.SetEventObject(viewer->GetSearchBox());
    viewer->GetSearchBox()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(viewer->GetDocumentText().StartsWith("<p>Searching for <b>\"word9\""));
}

TEST(HelpViewerPictures, DoubledDisplaysTakeTheDoubledPictures)
{
    const struct {
        const char* text;
        double scale;
        const char* expected;
    } cases[] = {
        {"<img src=\"images/bold.png\">", 2.0,
         "<img src=\"images/bold@2x.png\" width=\"16\" height=\"16\">"},
        {"<img src=\"images/bold.png\" alt=\"B\">", 2.0, "<img src=\"images/bold@2x.png\" alt=\"B\">"},
        {"<img src=\"images/bold.png\">", 1.5, "<img src=\"images/bold.png\">"},
        {"<img src=\"images/a-b.png\" alt=\"\">", 3.0, "<img src=\"images/a-b.png\" alt=\"\">"},
        {"<img src=\"pic.png\">", 2.0, "<img src=\"pic.png\" width=\"16\" height=\"16\">"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(HelpViewer::ScalePageImages(item.text, item.scale), item.expected) << item.text;
}

TEST_F(HelpViewerTest, CopyFollowsTheSelectionOfThePage)
{
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, viewer->GetMenuBar()->GetMenu(1));
    viewer->GetEventHandler()->ProcessEvent(open);
    EXPECT_FALSE(viewer->GetMenuBar()->IsEnabled(wxID_COPY));

    viewer->GetDocumentView()->SelectAll();
    viewer->GetEventHandler()->ProcessEvent(open);
    EXPECT_TRUE(viewer->GetMenuBar()->IsEnabled(wxID_COPY));
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    copy.SetEventObject(viewer);
    viewer->GetEventHandler()->ProcessEvent(copy);
    EXPECT_EQ(TrimmedClipboardText(), "Welcome to the help pages.");
}

TEST_F(HelpViewerTest, ClosingOnlyHidesTheWindow)
{
    viewer->Show();
    SettleEvents();
    EXPECT_TRUE(viewer->Close());
    SettleEvents();
    EXPECT_FALSE(viewer->IsShown());
    EXPECT_FALSE(viewer->IsBeingDeleted());
    viewer->Show();
    wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
    viewer->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(viewer->IsShown());
    EXPECT_EQ(History(), Names{"welcome.html"}) << "kept while hidden";
}

// Help in the window's own menu is the main window's command.
TEST_F(HelpViewerTest, HelpCommandGoesOnToTheParent)
{
    auto* main = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(1240, 980));
    int helps = 0;
    main->Bind(wxEVT_MENU, [&helps](wxCommandEvent&) { ++helps; }, wxID_HELP);
    main->Show();
    SettleEvents();
    auto* child = new HelpViewer(main, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    EXPECT_NE(child->GetId(), wxID_ANY);
    const wxPoint centre = child->GetRect().GetPosition() + child->GetSize() / 2;
    const wxPoint main_centre = main->GetRect().GetPosition() + main->GetSize() / 2;
    EXPECT_LE(std::abs(centre.x - main_centre.x), 1) << "centred on the parent";
    wxCommandEvent help(wxEVT_MENU, wxID_HELP);
    help.SetEventObject(child);
    child->GetEventHandler()->ProcessEvent(help);
    EXPECT_EQ(helps, 1);
    main->Destroy();
    SettleEvents(2);
}

TEST_F(HelpViewerTest, MissingHelpFolderFindsNothing)
{
    ASSERT_TRUE(wxFileName::Rmdir(help_folder, wxPATH_RMDIR_RECURSIVE));
    EXPECT_TRUE(viewer->LoadPage("scenes.html"));
    EXPECT_NE(Shown().Find("Welcome to the help pages."), wxNOT_FOUND);
    viewer->Search("scene");
    EXPECT_TRUE(viewer->GetDocumentText().EndsWith("No results found.</i></p>"));
}

// The real window: typing a query and Enter shows the results, a click on
// Home goes back to the welcome page.
TEST_F(HelpViewerTest, RealWindowSearchesAndGoesHome)
{
    viewer->Show();
    viewer->Raise();
    SettleEvents(30);
    wxUIActionSimulator simulator;
    const wxRect box = viewer->GetSearchBox()->GetScreenRect();
    simulator.MouseMove(box.GetLeft() + 10, box.GetTop() + box.height / 2);
    SettleEvents();
    simulator.MouseClick();
    SettleEvents();
    viewer->GetSearchBox()->SetFocus();
    SettleEvents();
    simulator.Text("scenes");
    SettleEvents();
    EXPECT_EQ(viewer->GetSearchBox()->GetValue(), "scenes");
    simulator.Char(WXK_RETURN);
    SettleEvents();
    EXPECT_NE(Shown().Find("Scene headings"), wxNOT_FOUND);
    EXPECT_NE(Shown().Find("Searching for"), wxNOT_FOUND);

    Click("scenes.html");
    SettleEvents();
    const wxRect home = viewer->GetButton(kHome)->GetScreenRect();
    simulator.MouseMove(home.GetLeft() + home.width / 2, home.GetTop() + home.height / 2);
    SettleEvents();
    simulator.MouseClick();
    SettleEvents();
    EXPECT_EQ(viewer->GetCurrentPage(), "welcome.html");
    EXPECT_EQ(History(), (Names{"welcome.html", "scenes.html", "welcome.html"}));
}

// The pages that ship: the contents links every page, and every link
// between pages leads to a page that exists.
TEST(HelpPages, ContentsReachEveryShippedPageAndNoLinkIsBroken)
{
    const wxString folder = SourceTreePath("resources/help/en_US");
    wxArrayString pages;
    wxDir::GetAllFiles(folder, &pages, "*.html", wxDIR_FILES);
    ASSERT_GT(pages.size(), 10u);
    wxString contents;
    ASSERT_TRUE(HelpViewer::ReadPageFile(folder + "/index.html", contents));
    wxRegEx link("href=\"([^\"]*)\"", wxRE_EXTENDED);
    for (const wxString& path : pages) {
        const wxString name = wxFileName(path).GetFullName();
        if (name != "index.html") {
            EXPECT_TRUE(contents.Contains("href=\"" + name + "\"")) << name << " is not in the contents";
        }
        wxString text;
        ASSERT_TRUE(HelpViewer::ReadPageFile(path, text)) << name;
        EXPECT_TRUE(text.Contains("<title>")) << name;
        for (wxString rest = text; link.Matches(rest);) {
            const wxString target = link.GetMatch(rest, 1);
            size_t start = 0;
            size_t length = 0;
            link.GetMatch(&start, &length, 0);
            rest = rest.Mid(start + length);
            if (target.Contains("://") || target.StartsWith("mailto:"))
                continue;
            EXPECT_TRUE(wxFileName::FileExists(folder + "/" + target)) << name << " links to " << target;
        }
    }
}

// Keeps the warnings and errors logged while it is the active target.
class WarningCollector : public wxLog {
public:
    WarningCollector() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~WarningCollector() override { wxLog::SetActiveTarget(m_previous); }
    WarningCollector(const WarningCollector&) = delete;
    WarningCollector& operator=(const WarningCollector&) = delete;

    std::vector<wxString> messages;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level <= wxLOG_Warning)
            messages.push_back(text);
    }

private:
    wxLog* m_previous;
};

// Every shipped page shows in the real help window without a warning or
// error of the toolkit (assertions fail the test by themselves).
TEST(HelpPages, EveryShippedPageShowsWithoutAWarning)
{
    const wxString previous_data = SetProgramDataFolder(SourceTreePath("resources"));
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxArrayString pages;
    wxDir::GetAllFiles(HelpViewer::HelpFolder(), &pages, "*.html", wxDIR_FILES);
    ASSERT_GT(pages.size(), 10u);
    {
        WarningCollector log;
        auto* viewer = new HelpViewer(nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize);
        viewer->Show();
        SettleEvents();
        for (const wxString& path : pages) {
            const wxString name = wxFileName(path).GetFullName();
            viewer->LoadPage(name);
            SettleEvents();
            wxLog::FlushActive();
            EXPECT_EQ(viewer->GetCurrentPage(), name);
            EXPECT_FALSE(viewer->GetDocumentView()->ToText().Trim().empty()) << name;
            EXPECT_TRUE(log.messages.empty()) << name << ": " << log.messages.front();
            log.messages.clear();
        }
        viewer->Destroy();
        SettleEvents();
    }
    SetProgramDataFolder(previous_data);
}

}  // namespace
