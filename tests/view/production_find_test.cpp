// The view's find-next family and links: which place each finder reaches,
// what it reports when nothing qualifies, and which links are followed.
#include "harness/modal_answers.h"
#include "model/textleaf.h"
#include "records/findspec.h"
#include "view_fixture.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Gives the paragraph runs of the texts, each with its background colour.
void SetRuns(Paragraph* p, const std::vector<std::pair<wxString, wxColour>>& runs)
{
    TextLeaves leaves;
    for (const auto& [text, colour] : runs) {
        ScriptStyle format = p->GetLeaf(0)->format;
        format.bgcolor = colour;
        format.set_mask |= kStyleBackground;
        leaves.Add(TextLeaf(text, format));
    }
    p->SetLeaves(leaves);
}

void SetLink(Paragraph* p, const wxString& target)
{
    TextLeaf* run = p->GetLeaf(0);
    run->EditFormat().link = target;
    run->EditFormat().set_mask |= kStyleLink;
}

struct ParagraphFinderCase {
    const char* name;
    std::function<void(Paragraph*)> mark;
    std::function<void(ScriptViewer&, bool)> find;
    const char* caption;
};

const ParagraphFinderCase kParagraphFinders[] = {
    {"bookmark", [](Paragraph* p) { p->EditExtras().bookmark = "Here"; },
     [](ScriptViewer& v, bool f) { v.FindNextBookmark(f); }, "Bookmark Not Found"},
    {"note", [](Paragraph* p) { p->has_note = true; }, [](ScriptViewer& v, bool f) { v.FindNextNote(f); },
     "Note Not Found"},
    {"adjusted line",
     [](Paragraph* p) {
         p->style.Change([&](ScriptStyle& changed) {
             changed.leftindent += 100;
             changed.set_mask |= kStyleLeftIndent;
         });
     },
     [](ScriptViewer& v, bool f) { v.FindNextAdjustedLine(f); }, "Adjusted Line Not Found"},
};

TEST(ViewFindNext, EachParagraphFinderReachesItsParagraphBothWaysAndReportsWhenNoneQualifies)
{
    for (const ParagraphFinderCase& c : kParagraphFinders) {
        SCOPED_TRACE(c.name);
        ViewFixture f(SmallScript());
        c.mark(f.Nth(4));
        // Forward from before it, and backward from before it (wrapping
        // round the start of the script).
        for (const bool forward : {true, false}) {
            PlaceCaret(f, 2, 3);
            c.find(*f.view, forward);
            EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(4), 0));
            EXPECT_FALSE(f.view->GetSelectionRange().start.IsValid());
        }
        // The only one, in the caret's own paragraph: found after a circle.
        PlaceCaret(f, 4, 2);
        c.find(*f.view, true);
        EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(4), 0));

        ViewFixture bare(SmallScript());
        PlaceCaret(bare, 1, 2);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        c.find(*bare.view, true);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, "Finished searching the document.");
        EXPECT_EQ(answers.Messages()[0].caption, c.caption);
        EXPECT_EQ(bare.view->GetCaretPosition(), ScriptPosition(bare.Nth(1), 2));
    }
}

TEST(ViewFindNext, FindNextSelectsTheMatchWithoutCaretAndStopsAtTheSelectionItStartedFrom)
{
    ViewFixture f(SmallScript());
    FindSpec spec;
    spec.text = "kettle";
    // The caret just before the only occurrence: selected at once.
    const int at = f.Nth(1)->GetText().Find("kettle");
    PlaceCaret(f, 1, at);
    EXPECT_TRUE(f.view->FindNext(spec));
    EXPECT_EQ(f.view->GetSelectionRange().start, ScriptPosition(f.Nth(1), at));
    EXPECT_EQ(f.view->GetSelectionRange().end, ScriptPosition(f.Nth(1), at + 6));
    EXPECT_FALSE(f.view->GetCaretPosition().IsValid());

    // Searching again comes round to the same selection: nothing new.
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(f.view->FindNext(spec));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Not Found");
    EXPECT_EQ(f.view->GetSelectionRange().start, ScriptPosition(f.Nth(1), at));

    // An empty search text does nothing and says nothing.
    spec.text.clear();
    EXPECT_FALSE(f.view->FindNext(spec));
}

TEST(ViewFindNext, BackwardFromTheScriptStartWrapsAndCurlyQuotesFindStraightOnes)
{
    ViewFixture f(SmallScript());
    f.Nth(7)->InsertText(0, "ROLL 'EM ");
    f.view->SetSelectionRange(ScriptRange(ScriptPosition(f.Nth(0), 0), ScriptPosition(f.Nth(0), 3)));
    f.view->SetCaretPosition(ScriptPosition());
    FindSpec spec;
    spec.text = wxString::FromUTF8("\xE2\x80\x98" "EM");
    spec.forward = false;
    EXPECT_TRUE(f.view->FindNext(spec));
    EXPECT_EQ(f.view->GetSelectionRange().start, ScriptPosition(f.Nth(7), 5));
}

TEST(ViewFindNext, HighlightingStopsOncePerStretchOfOneColourAndNeverOnWhite)
{
    ViewFixture f(SmallScript());
    const wxColour yellow(255, 255, 0);
    const wxColour green(0, 255, 0);
    SetRuns(f.Nth(1), {{"aa", *wxWHITE}, {"bb", yellow}, {"cc", yellow}, {"dd", yellow}, {"ee", green},
                       {"ff", yellow}, {"gg", *wxWHITE}});
    PlaceCaret(f, 0, 0);
    std::vector<int> stops;
    for (int i = 0; i < 4; ++i) {
        f.view->FindNextHighlighting(true);
        stops.push_back(f.view->GetCaretPosition().offset);
    }
    // bb..dd is one stop, ee and ff stops of their own, then round again.
    EXPECT_EQ(stops, (std::vector<int>{2, 8, 10, 2}));
}

TEST(ViewFindNext, RevisionFinderSkipsLevelsTheDisplayHides)
{
    ViewFixture f(SmallScript());
    f.script().revision = 2;
    f.Nth(3)->GetLeaf(0)->EditFormat().revision = 1;
    f.Nth(3)->GetLeaf(0)->EditFormat().set_mask |= kStyleRevision;
    f.Nth(6)->GetLeaf(0)->EditFormat().revision = 2;
    f.Nth(6)->GetLeaf(0)->EditFormat().set_mask |= kStyleRevision;
    f.script().paginator->Finish();
    PlaceCaret(f, 0, 0);
    f.view->FindNextRevision(true);
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(3), 0));
    f.view->FindNextRevision(true);
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(6), 0));

    // Showing only the current level hides level 1.
    f.script().show_revisions = kShowRevisionsCurrent;
    PlaceCaret(f, 0, 0);
    f.view->FindNextRevision(true);
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(6), 0));
}

TEST(ViewLinks, GoToBookmarkReachesTheFirstCarrierAndReportsAMissingName)
{
    ViewFixture f(SmallScript());
    f.Nth(3)->SetBookmark("Twice");
    f.Nth(6)->SetBookmark("Twice");
    EXPECT_TRUE(f.view->GoToBookmark("Twice"));
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(3), 0));
    EXPECT_FALSE(f.view->GoToBookmark(""));
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(f.view->GoToBookmark("twice"));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Bookmark not found.");
    EXPECT_EQ(answers.Messages()[0].caption, "Bookmark");
}

struct LinkCase {
    const char* target;
    bool launched;
    bool refused;
};

TEST(ViewLinks, FollowLinkLaunchesOnlyWebAndMailAddressesAndRefusesEveryOtherScheme)
{
    const LinkCase cases[] = {
        {"https://example.org/page", true, false},
        {"http://example.org", true, false},
        {"FTP://files.example.org", true, false},
        {"mailto:writer@example.org", true, false},
        {"file:///etc/passwd", false, true},
        {"javascript://alert", false, true},
        {"smb://server/share", false, true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.target);
        ViewFixture f(SmallScript());
        std::vector<wxString> launched;
        f.view->SetLinkLauncher([&](const wxString& url) { launched.push_back(url); });
        SetLink(f.Nth(1), c.target);
        PlaceCaret(f, 1, 3);
        ScopedModalAnswers answers;
        if (c.refused)
            answers.AnswerNextMessage(wxID_OK);
        f.view->FollowLink();
        EXPECT_EQ(launched.size(), c.launched ? 1u : 0u);
        if (c.refused) {
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_EQ(answers.Messages()[0].message,
                      "This link cannot be opened: only web and e-mail links are followed.");
        }
    }
}

TEST(ViewLinks, FollowLinkWithoutSchemeGoesToTheBookmarkOfThatName)
{
    ViewFixture f(SmallScript());
    std::vector<wxString> launched;
    f.view->SetLinkLauncher([&](const wxString& url) { launched.push_back(url); });
    f.Nth(6)->SetBookmark("Ending");
    SetLink(f.Nth(1), "Ending");
    PlaceCaret(f, 1, 3);
    f.view->FollowLink();
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(6), 0));
    // No link at the caret: nothing at all.
    PlaceCaret(f, 2, 1);
    f.view->FollowLink();
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(2), 1));
}

}  // namespace
