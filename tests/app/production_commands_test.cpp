// The Format, Document and Production commands of the main window, sent by
// their identifiers to the real window on the test display: what the model
// and the windows show after each, the questions of the list rebuild, the
// reports and the online look-up addresses; and Ctrl+B pressed on the real
// window.
#include "app/commandids.h"
#include "commands/editor_of.h"
#include "app/mainframe.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/globalhook.h"
#include "foundation/webaddress.h"
#include "harness/main_frame_on_display.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/textleaf.h"
#include "reports/reportviewer.h"
#include "view/scriptviewer.h"
#include "view/viewdialogs.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <vector>

namespace {

void SettleProduction()
{
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

// Records the addresses the look-up would have opened.
class RecordedBrowser {
public:
    RecordedBrowser()
        : m_previous(SetBrowserLauncher([this](const wxString& address) {
              opened.push_back(address);
              return true;
          }))
    {
    }
    ~RecordedBrowser() { SetBrowserLauncher(m_previous); }
    std::vector<wxString> opened;

private:
    BrowserLauncher m_previous;
};

// Stands in for the view's dialogs and records which one the view asked for.
class ProductionDialogLog : public CancelledViewDialogs {
public:
    ProductionDialogLog() : m_previous(GlobalHook<ViewDialogs>::Set(this)) {}
    ~ProductionDialogLog() override { GlobalHook<ViewDialogs>::Set(m_previous); }
    bool ChooseFont(wxWindow*, ScriptStyle&, const wxString&, double, uint32_t, const ScriptStyle&) override
    {
        return Note("ChooseFont");
    }
    void MoreContinued(wxWindow*, ScriptEditor&) override { Note("MoreContinued"); }
    void HeaderFooter(wxWindow*, ScriptEditor&) override { Note("HeaderFooter"); }
    int PageNumbering(wxWindow*, ScriptEditor&) override { return Note("PageNumbering"); }
    void Numbering(wxWindow*, ScriptEditor&, int element) override { Note(wxString::Format("Numbering %d", element)); }
    bool PageLayout(wxWindow*, Screenplay&, PageLayoutSettings&) override { return Note("PageLayout"); }
    bool ConfigureHighlighting(wxWindow*, ScriptEditor&, bool&) override { return Note("ConfigureHighlighting"); }
    bool ChangeCharacterName(wxWindow*, Screenplay&, wxString& current, wxString& renamed) override
    {
        return Note("ChangeCharacterName '" + current + "' '" + renamed + "'");
    }
    void Lists(wxWindow*, int command) override { Note(wxString::Format("Lists %d", command)); }
    wxWindow* CreateTagging(wxWindow*, ScriptEditor&) override
    {
        Note("Tagging");
        return nullptr;
    }
    std::vector<wxString> calls;

private:
    bool Note(const wxString& call)
    {
        calls.push_back(call);
        return false;
    }
    ViewDialogs* m_previous;
};

std::vector<ReportViewer*> ReportWindows()
{
    std::vector<ReportViewer*> windows;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* report = dynamic_cast<ReportViewer*>(window))
            windows.push_back(report);
    }
    return windows;
}

class ProductionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenMainFrameOnDisplay(previous_factory);
        folder = MakeTestFolder();
    }
    void TearDown() override
    {
        for (ReportViewer* report : ReportWindows())
            delete report;
        for (size_t n = 0; n < frame->Panes().GetNotebook()->GetPageCount(); ++n) {
            if (Document* document = frame->Panes().GetNotebook()->GetDocument(n))
                document->GetScreenplay()->SetModified(false);
        }
        CloseMainFrameOnDisplay(frame, previous_factory);
    }

    // Opens a new file of the script: a scene with a cue and dialogue and
    // an action line; the selection is "door" in the action line.
    Screenplay& OpenScript(const wxString& name)
    {
        const wxString path = folder + "/" + name + ".orvane";
        {
            Document maker(frame, "maker");
            FillScreenplay(*maker.GetScreenplay(), {{Element::SceneHeading, "INT. HOUSE - DAY"},
                                                    {Element::Action, "The door opens."},
                                                    {Element::Character, "ANNA"},
                                                    {Element::Dialogue, "Hello there."}});
            EXPECT_TRUE(maker.Save(path));
        }
        EXPECT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
        Screenplay& screenplay = *frame->GetScreenplay();
        Select(Action(), 4, 8);
        return screenplay;
    }
    Paragraph* Action() { return frame->GetScreenplay()->root->GetNext(); }
    void Select(Paragraph* p, int32_t from, int32_t to)
    {
        ScriptViewer* view = frame->GetScriptViewer();
        view->SetSelectionRange(ScriptRange(ScriptPosition(p, from), ScriptPosition(p, to)));
        view->SetCaretPosition(ScriptPosition(p, to));
    }
    void Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        ASSERT_TRUE(frame->ProcessWindowEvent(command)) << id;
    }

    DocumentViewFactory previous_factory;
    MainFrame* frame = nullptr;
    wxString folder;
};

// Each command reaches its operation: the model shows the change after.
TEST_F(ProductionCommandsTest, CommandsChangeTheCurrentScript)
{
    struct Case {
        int id;
        const char* what;
        std::function<bool(Screenplay&, Paragraph&)> done;
    };
    const auto format_at = [](Paragraph& p) -> const ScriptStyle& { return p.GetLeafAt(5)->format; };
    const std::vector<Case> cases = {
        {wxID_BOLD, "bold", [&](Screenplay&, Paragraph& p) { return format_at(p).weight == kWeightBold; }},
        {wxID_ITALIC, "italic", [&](Screenplay&, Paragraph& p) { return format_at(p).slant == kSlantItalic; }},
        {wxID_UNDERLINE, "underline", [&](Screenplay&, Paragraph& p) { return format_at(p).underline != 0; }},
        {ID_STRIKETHROUGH, "strikethrough", [](Screenplay& s, Paragraph&) { return EditorOf(s).IsSelectionStrikethrough(); }},
        {wxID_JUSTIFY_CENTER, "centre", [](Screenplay&, Paragraph& p) { return p.style->align == kAlignCentre; }},
        {wxID_JUSTIFY_RIGHT, "right", [](Screenplay&, Paragraph& p) { return p.style->align == kAlignRight; }},
        {wxID_JUSTIFY_FILL, "justify", [](Screenplay&, Paragraph& p) { return p.style->align == kAlignJustify; }},
        {ID_HIGHLIGHT_COLOUR_FIRST + 2, "highlight colour 2",
         [&](Screenplay&, Paragraph& p) { return format_at(p).IsSet(kStyleBackground); }},
        {ID_KEEP_WITH_NEXT, "keep with next", [](Screenplay&, Paragraph& p) { return p.style->keepwithnext; }},
        {ID_PAGE_BREAK_BEFORE, "page break", [](Screenplay&, Paragraph& p) { return p.style->pagebreakbefore; }},
        {ID_UPPER_LOWER, "case", [](Screenplay&, Paragraph& p) { return p.GetText() == "The DOOR opens."; }},
        {ID_NOTE_LAST, "hide notes", [](Screenplay& s, Paragraph&) { return s.hide_notes && s.IsModified(); }},
        {ID_SYNOPSIS_LAST, "hide synopsis icons",
         [](Screenplay& s, Paragraph&) { return s.hide_synopsis && s.IsModified(); }},
        {ID_BOOKMARK_LAST, "hide bookmarks",
         [](Screenplay& s, Paragraph&) { return s.hide_bookmarks && s.IsModified(); }},
        {ID_TITLE_PAGE_FIRST, "title page", [](Screenplay& s, Paragraph&) { return !s.IsShowingScript(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        Screenplay& screenplay = OpenScript(wxString::Format("case%d", n++));
        Paragraph& action = *Action();
        ASSERT_FALSE(c.done(screenplay, action)) << c.what << " before the command";
        Send(c.id);
        EXPECT_TRUE(c.done(screenplay, action)) << c.what;
    }
}

// The commands that open one of the view's dialogs reach the view: the
// dialog it asked for, with the arguments of the command.
TEST_F(ProductionCommandsTest, DialogCommandsReachTheViewsDialogs)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {ID_PAGE_LAYOUT, "PageLayout"},
        {ID_HEADER_FOOTER, "HeaderFooter"},
        {ID_MORE_CONTINUED, "MoreContinued"},
        {ID_FORMAT_FONT, "ChooseFont"},
        {ID_CONFIGURE_HIGHLIGHTING, "ConfigureHighlighting"},
        {ID_PAGE_NUMBERING, "PageNumbering"},
        {ID_SCENE_NUMBERING, "Numbering 1"},
        {ID_ELEMENT_NUMBERING, "Numbering -1"},
        {ID_CHANGE_CHARACTER_NAME, "ChangeCharacterName '' ''"},
        {ID_LIST_DIALOG_FIRST, "Lists 6247"},
        {ID_LIST_DIALOG_LAST, "Lists 6249"},
        {ID_TAGGING_WINDOW, "Tagging"},
    };
    OpenScript("dialogs");
    for (const auto& [id, call] : cases) {
        ProductionDialogLog dialogs;
        Send(id);
        ASSERT_EQ(dialogs.calls.size(), 1u) << call;
        EXPECT_EQ(dialogs.calls[0], call);
    }
}

TEST_F(ProductionCommandsTest, HideNotesTwiceShowsThemAgainAndTheDocumentStaysModified)
{
    Screenplay& screenplay = OpenScript("notes");
    ASSERT_FALSE(screenplay.IsModified());
    Send(ID_NOTE_LAST);
    Send(ID_NOTE_LAST);
    EXPECT_FALSE(screenplay.hide_notes);
    EXPECT_TRUE(screenplay.IsModified()) << "it asks to be saved";
}

TEST_F(ProductionCommandsTest, ShowTitlePageTwiceReturnsToTheScript)
{
    Screenplay& screenplay = OpenScript("title");
    Send(ID_TITLE_PAGE_FIRST);
    ASSERT_FALSE(screenplay.IsShowingScript());
    Send(ID_TITLE_PAGE_FIRST);
    EXPECT_TRUE(screenplay.IsShowingScript());
    EXPECT_EQ(screenplay.root->GetText(), "INT. HOUSE - DAY");
}

TEST_F(ProductionCommandsTest, MarkRevisionMarksTheSelectionAtTheCurrentLevel)
{
    Screenplay& screenplay = OpenScript("revision");
    ASSERT_GE(screenplay.revision_names.size(), 2u);
    screenplay.revision = 1;
    Send(ID_MARK_REVISION);
    EXPECT_EQ(Action()->GetLeafAt(5)->format->revision, 1u);
    Select(Action(), 4, 8);
    Send(ID_UNMARK_REVISION);
    EXPECT_EQ(Action()->GetLeafAt(5)->format->revision, 0u);
}

TEST_F(ProductionCommandsTest, RebuildCharactersCancelledChangesNothingAndWritesNoCopy)
{
    Screenplay& screenplay = OpenScript("cancel");
    screenplay.characters = wxArrayString();
    screenplay.characters.Add("BY HAND");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    frame->SendRebuildCharacterList();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Rebuild List");
    EXPECT_EQ(answers.Messages()[0].message,
              "Rebuild the Characters list from the document, removing any manually added "
              "entries?\n\nThis cannot be undone.");
    EXPECT_TRUE(answers.Messages()[0].style & wxICON_WARNING);
    EXPECT_TRUE(answers.Messages()[0].style & wxCANCEL);
    ASSERT_EQ(screenplay.characters.size(), 1u);
    EXPECT_EQ(screenplay.characters[0], "BY HAND");
    EXPECT_TRUE(frame->Panes().GetNotebook()->GetCurrentDocument()->last_autosave_path.empty());
    EXPECT_FALSE(screenplay.IsModified());
}

TEST_F(ProductionCommandsTest, RebuildLocationsWritesAnAutosaveCopyAndDropsHandAddedEntries)
{
    Screenplay& screenplay = OpenScript("rebuild");
    screenplay.locations.Add("BY HAND");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    frame->SendRebuildLocationList();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Rebuild the Locations list from the document, removing any manually added "
              "entries?\n\nThis cannot be undone.");
    const wxString copy = frame->Panes().GetNotebook()->GetCurrentDocument()->last_autosave_path;
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(wxFileName::FileExists(copy));
    EXPECT_EQ(screenplay.locations.Index("BY HAND"), wxNOT_FOUND);
    EXPECT_NE(screenplay.locations.Index("HOUSE"), wxNOT_FOUND);
    EXPECT_TRUE(screenplay.IsModified());
}

TEST_F(ProductionCommandsTest, SceneReportOpensAWindowWithTheScenes)
{
    OpenScript("report");
    Send(ID_REPORT_FIRST);
    const std::vector<ReportViewer*> reports = ReportWindows();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0]->IsShown());
    EXPECT_EQ(reports[0]->GetParent(), frame);
    EXPECT_NE(reports[0]->GetHtml().Find("INT. HOUSE - DAY"), wxNOT_FOUND);
    EXPECT_NE(reports[0]->GetHtml().Find("ANNA (1)"), wxNOT_FOUND);
    EXPECT_NE(reports[0]->GetTitle().Find("Scene Report"), wxNOT_FOUND);
}

TEST_F(ProductionCommandsTest, ReportThatDoesNotSucceedLeavesNoWindowBehind)
{
    OpenScript("failed");
    ScopedModalAnswers answers;
    // The questions of the cast, character, dialogue, location, tagging,
    // element and statistics reports, and the gender inclusivity report's
    // message box.
    for (int question = 0; question < 7; ++question)
        answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    answers.AnswerNextMessage(wxID_CANCEL);
    for (int id = ID_REPORT_FIRST + 1; id <= ID_REPORT_LAST; ++id) {
        // The notes, synopsis and revisions reports ask nothing and succeed.
        if (id < ID_REPORT_FIRST + 6 || id > ID_REPORT_FIRST + 8)
            Send(id);
    }
    EXPECT_TRUE(ReportWindows().empty());
}

TEST_F(ProductionCommandsTest, LookupOpensTheWordAsOneEncodedComponent)
{
    struct Case {
        int id;
        long stored_last;
        int32_t from, to;  // the selection in the action line; equal: the caret only
        const char* action;
        const char* expected;  // null: nothing opens
    };
    const Case cases[] = {
        {ID_LOOKUP_FIRST, 0, 5, 5, "The Marmalade jar.", "https://dict.example/wiki/marmalade"},
        {ID_LOOKUP_FIRST + 1, 0, 4, 16, "The Crème Brûlée cooled.",
         "https://thes.example/browse?q=cr%C3%A8me%20br%C3%BBl%C3%A9e"},
        {ID_LOOKUP_FIRST + 2, 0, 0, 7, "a&b=c#d went by.", "https://tool.example/?q=a%26b%3Dc%23d&lang=en"},
        {ID_LOOKUP_LAST, ID_LOOKUP_FIRST + 1, 5, 5, "The Marmalade jar.", "https://thes.example/browse?q=marmalade"},
        {ID_LOOKUP_LAST, ID_EXTENSION_FIRST, 5, 5, "The Marmalade jar.", nullptr},
    };
    ScopedPref dictionary("Tools/Dictionary URL", "https://dict.example/wiki/%s");
    ScopedPref thesaurus("Tools/Thesaurus URL", "https://thes.example/browse?q=%s");
    ScopedPref tool("Tools/Custom tool URL", "https://tool.example/?q=%s&lang=en");
    ScopedPref last("Tools/Last lookup", 0L);
    Screenplay& screenplay = OpenScript("lookup");
    for (const Case& c : cases) {
        SetParagraph(screenplay, Action(), Element::Action, wxString::FromUTF8(c.action));
        Select(Action(), c.from, c.to);
        if (c.from == c.to)
            frame->GetScriptViewer()->SetSelectionRange(ScriptRange());
        if (c.stored_last != 0)
            GetPrefs().SetInt("Tools/Last lookup", c.stored_last);
        RecordedBrowser browser;
        Send(c.id);
        if (c.expected == nullptr) {
            EXPECT_TRUE(browser.opened.empty()) << c.action;
            continue;
        }
        ASSERT_EQ(browser.opened.size(), 1u) << c.expected;
        EXPECT_EQ(browser.opened[0], c.expected);
        EXPECT_EQ(GetPrefs().GetInt("Tools/Last lookup"), c.id == ID_LOOKUP_LAST ? c.stored_last : c.id);
    }
}

TEST_F(ProductionCommandsTest, CommandsWithoutAViewShowNothing)
{
    ScopedModalAnswers answers;
    RecordedBrowser browser;
    for (const int id : std::initializer_list<int>{wxID_BOLD, ID_NOTE_LAST, ID_TITLE_PAGE_FIRST, ID_REBUILD_CHARACTERS, ID_REPORT_FIRST,
                         ID_LOOKUP_FIRST, ID_EXTENSION_FIRST, ID_MARK_REVISION})
        Send(id);
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_TRUE(ReportWindows().empty());
}

// Ctrl+B on the real window makes the selected word bold.
TEST_F(ProductionCommandsTest, CtrlBOnTheWindowMakesTheSelectionBold)
{
    Screenplay& screenplay = OpenScript("keys");
    frame->Raise();
    SettleProduction();
    frame->GetScriptViewer()->SetFocus();
    SettleProduction();
    Select(Action(), 4, 8);
    wxUIActionSimulator sim;
    sim.Char('b', wxMOD_CONTROL);
    SettleProduction();
    EXPECT_EQ(Action()->GetLeafAt(5)->format->weight, kWeightBold);
    EXPECT_EQ(Action()->GetLeafAt(1)->format->weight, kWeightNormal);
    EXPECT_TRUE(screenplay.IsModified());
}

}  // namespace
