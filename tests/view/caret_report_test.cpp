// What a caret move reports beyond the view: nothing from a view hidden
// behind the current tab, and a paragraph the caret leaves while its last
// word waits to be checked is checked at once.
#include "model/spelling.h"
#include "model/spellthread.h"
#include "fixtures/test_dictionary.h"
#include "harness/fake_main_window.h"
#include "harness/scoped_pref.h"
#include "records/findspec.h"
#include "view_fixture.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>

#include <memory>
#include <vector>

namespace {

// A main window that is fully built and counts what the views report.
class ReportingMainWindow : public FakeMainWindow {
public:
    ReportingMainWindow() { constructed = true; }
};

// Two views as tabs of one document notebook, the second one current.
struct TabbedViews {
    TabbedViews()
    {
        GetPrefs().SetInt("View mode", kViewPage);
        GetPrefs().SetDouble("Zoom", 1.0);
        notebook = new wxAuiNotebook(main.frame, wxID_ANY, wxDefaultPosition, main.frame->GetClientSize());
        for (FakeViewDocument& document : documents) {
            auto* view = new ScriptViewer(notebook, &document, &main);
            notebook->AddPage(view, "Script", true);
            FillScreenplay(view->GetScreenplay(), SmallScript());
            view->SetReady(true);
            view->GetScreenplay().paginator->Finish();
            views.push_back(view);
        }
        main.document_notebook = notebook;
        main.view = views[1];
        main.frame->Layout();
    }
    ~TabbedViews()
    {
        for (ScriptViewer* view : views) {
            view->GetAutosaveTimer().Stop();
            view->GetDiskChangeTimer().Stop();
            view->SetReady(false);
        }
        notebook->Destroy();
    }
    TabbedViews(const TabbedViews&) = delete;
    TabbedViews& operator=(const TabbedViews&) = delete;

    // Moves the view's caret to the next paragraph and reports it.
    void MoveCaret(ScriptViewer& view)
    {
        view.SetCaretPosition(ScriptPosition(view.GetScreenplay().root->GetNext(), 0));
        view.UpdateCaret(false);
    }

    ReportingMainWindow main;
    FakeViewDocument documents[2];
    wxAuiNotebook* notebook = nullptr;
    std::vector<ScriptViewer*> views;
};

TEST(CaretReport, AViewHiddenBehindTheCurrentTabReportsNothing)
{
    TabbedViews tabs;
    tabs.MoveCaret(*tabs.views[0]);
    EXPECT_EQ(tabs.main.format_panel.styles_shown, 0);

    tabs.MoveCaret(*tabs.views[1]);
    EXPECT_EQ(tabs.main.format_panel.styles_shown, 1);

    // Split beside the current one, the other view is in sight and reports.
    tabs.notebook->Split(0, wxRIGHT);
    tabs.views[0]->SetCaretPosition(ScriptPosition(tabs.views[0]->GetScreenplay().root, 0));
    tabs.views[0]->UpdateCaret(false);
    EXPECT_EQ(tabs.main.format_panel.styles_shown, 2);
}

// The action paragraph holds "I recieve" with the caret after it.
struct LeavingParagraph {
    enum class Waiting { Nothing, DeferredWord, BeingTyped };
    Waiting waiting;
    bool marked_at_once;
};

TEST(CaretReport, TheParagraphLeftIsCheckedAtOnceWhenItsLastWordWaited)
{
    ScopedPref checking("Spell checking", true);
    const LeavingParagraph cases[] = {
        {LeavingParagraph::Waiting::Nothing, false},
        {LeavingParagraph::Waiting::DeferredWord, true},
        {LeavingParagraph::Waiting::BeingTyped, true},
    };
    for (const LeavingParagraph& c : cases) {
        ReportingMainWindow main;
        ViewFixture f(&main, SmallScript());
        main.view = f.view;
        Screenplay& script = f.script();
        script.spelling_interface->ChangeDictionary(WriteTestDictionary("xx_LEAVE", {"I", "receive"}));
        Paragraph* p = f.Nth(1);
        p->ClearText();
        p->InsertText(0, "I recieve");
        p->SetMisspellings({});
        f.view->SetCaretPosition(ScriptPosition(p, 9));
        f.view->UpdateCaret(false);
        SpellingThread& speller = *script.spelling_thread;
        if (c.waiting == LeavingParagraph::Waiting::DeferredWord) {
            speller.CheckSpelling(p, false);
            ASSERT_TRUE(p->Extras().misspellings.empty());
        } else if (c.waiting == LeavingParagraph::Waiting::BeingTyped) {
            speller.SetTypingParagraphs(p, p);
        }

        f.view->SetCaretPosition(ScriptPosition(f.Nth(3), 0));
        f.view->UpdateCaret(false);
        if (c.marked_at_once) {
            ASSERT_EQ(p->Extras().misspellings.size(), 1u) << static_cast<int>(c.waiting);
            EXPECT_EQ(p->Extras().misspellings[0].first, 2);
            EXPECT_EQ(p->Extras().misspellings[0].last, 8);
        } else {
            EXPECT_TRUE(p->Extras().misspellings.empty()) << static_cast<int>(c.waiting);
        }
    }
}

// A search leaves its match selected without a caret, so that one match
// after another never moves a caret: the navigator is still told each time
// the match lies in another paragraph, wrapping or not.
TEST(CaretReport, TheNavigatorFollowsEachSearchMatchIntoAnotherParagraph)
{
    ReportingMainWindow main;
    ViewFixture f(&main, {{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                          {Element::Action, "The kettle sings."},
                          {Element::SceneHeading, "EXT. YARD - DAY"},
                          {Element::Action, "The kettle lies cold in the grass."}});
    main.view = f.view;
    f.view->SetCaretPosition(ScriptPosition(f.Nth(0), 0));
    f.view->UpdateCaret(false);
    const struct {
        bool forward;
        size_t paragraph;
    } steps[] = {{true, 1}, {true, 3}, {false, 1}, {false, 3}};
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << (step.forward ? "forward" : "backward") << " to " << step.paragraph);
        const size_t reports = main.navigator.shown.size();
        ASSERT_TRUE(f.view->FindNext(FindSpec("kettle", step.forward, false, false, wxString(), false, false)));
        ASSERT_FALSE(f.view->GetCaretPosition().IsValid());
        ASSERT_EQ(main.navigator.shown.size(), reports + 1);
        EXPECT_EQ(main.navigator.shown.back().paragraph, f.Nth(step.paragraph));
    }
}

}  // namespace
