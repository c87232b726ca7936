// The Find Errors window: which rule each paragraph breaks, how the search
// walks the script and selects what it found, and that the view's Find Next
// Error reaches the window once the program has registered its windows.
#include "aids/finderrordialog.h"
#include "app/productiondialogset.h"
#include "foundation/globalhook.h"
#include "harness/scoped_pref.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/textleaf.h"
#include "view/view_fixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

using E = Element;

// Every switch on, whatever the settings of the test run hold.
class AllChecksOn {
public:
    AllChecksOn()
        : m_spaces("Script errors/Spaces", true),
          m_blanks("Script errors/Blank lines", true),
          m_dialogue("Script errors/Dialogue", true),
          m_standard("Script errors/Standard", true),
          m_fonts("Script errors/Fonts", true)
    {
    }

private:
    ScopedPref m_spaces, m_blanks, m_dialogue, m_standard, m_fonts;
};

struct CheckCase {
    const char* name;
    std::vector<FixtureParagraph> script;
    size_t paragraph;
    const char* message;
};

const std::vector<FixtureParagraph> kGood = {{E::SceneHeading, "INT. KITCHEN"}, {E::Action, "Rain."}};

TEST(FindErrorRules, EachParagraphGetsTheFirstRuleItBreaks)
{
    const CheckCase cases[] = {
        {"blank action", {{E::SceneHeading, "INT. A"}, {E::Action, " "}, {E::Action, "Rain."}}, 1,
         "Action begins with one or more spaces."},
        {"empty action", {{E::SceneHeading, "INT. A"}, {E::Action, ""}, {E::Action, "Rain."}}, 1,
         "Action is a blank line."},
        {"empty last", {{E::SceneHeading, "INT. A"}, {E::Action, ""}}, 1, ""},
        {"transition then action", {{E::Transition, "CUT TO:"}, {E::Action, "Rain."}}, 0,
         "Transition should be followed by Scene Heading."},
        {"transition last", {{E::Action, "Rain."}, {E::Transition, "CUT TO:"}}, 1, ""},
        {"character last", {{E::Action, "Rain."}, {E::Character, "MARA"}}, 1,
         "Character should be followed by Parenthetical or Dialogue."},
        {"dialogue first", {{E::Dialogue, "Hello."}, {E::Action, "Rain."}}, 0,
         "Dialogue should follow Character or Parenthetical."},
        {"parenthetical then action", {{E::Character, "MARA"}, {E::Parenthetical, "(sighs)"}, {E::Action, "Rain."}},
         1, "Parenthetical should be followed by Dialogue."},
        {"same speaker",
         {{E::Character, "MARA"}, {E::Dialogue, "One."}, {E::Character, "MARA (V.O.)"}, {E::Dialogue, "Two."}}, 2,
         "Same Character element speaking twice in a row."},
        {"same name other case",
         {{E::Character, "MARA"}, {E::Dialogue, "One."}, {E::Character, "Mara"}, {E::Dialogue, "Two."}}, 2, ""},
        {"invisible character", {{E::SceneHeading, "INT. A"}, {E::Action, "Rain\u200b."}}, 1,
         "Element text contains an illegal/invisible character."},
    };
    AllChecksOn checks;
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f(c.script);
        auto* window = new FindErrorDialog(*f.view, f.script());
        EXPECT_EQ(window->CheckParagraph(f.Nth(c.paragraph)), wxString::FromUTF8(c.message));
        window->Destroy();
    }
}

TEST(FindErrorRules, ARenamedElementIsNamedAsTheWriterNamedItAndMissingFontsAreReported)
{
    AllChecksOn checks;
    ViewFixture f({{E::Transition, "CUT TO:"}, {E::Action, "Rain."}});
    f.script().styles[kSceneHeading]->name = "Slugline";
    auto* window = new FindErrorDialog(*f.view, f.script());
    EXPECT_EQ(window->CheckParagraph(f.Nth(0)), "Transition should be followed by Slugline.");
    f.Nth(1)->GetLeaf(0)->EditFormat().font = "No Such Face Anywhere";
    f.Nth(1)->GetLeaf(0)->EditFormat().set_mask |= kStyleFace;
    EXPECT_EQ(window->CheckParagraph(f.Nth(1)), "Font 'No Such Face Anywhere' not found.");
    window->Destroy();
}

// A face must have a glyph for every character its run uses; the face that
// is checked is the run's own or, without one, the element's. Tabs and
// newlines need none.
TEST(FindErrorRules, AFaceLackingACharacterOfItsRunIsReported)
{
    AllChecksOn checks;
    const wxString lacks = " does not contain all glyphs used. Custom font usage should specify the font.";
    struct FaceCase {
        const char* face;  // empty: the element's own
        const char* text;  // UTF-8
        bool reported;
    };
    const FaceCase cases[] = {
        {"Nimbus Mono PS", "Rain \xe2\x80\x94 \xe2\x80\x9csoon\xe2\x80\x9d,\tcaf\xc3\xa9.", false},
        {"Nimbus Mono PS", "The sign reads \xe4\xb8\xad.", true},
        {"Nimbus Mono PS", "She smiles \xf0\x9f\x98\x80", true},
        {"DejaVu Sans", "Caf\xc3\xa9 \xe2\x80\x94 \xce\xa9", false},
        {"DejaVu Sans", "\xe4\xb8\xad", true},
        {"", "Plain words.", false},
        {"", "The sign reads \xe4\xb8\xad.", true},
    };
    for (const FaceCase& c : cases) {
        ViewFixture f({{E::Action, c.text}, {E::Action, "Rain."}});
        TextLeaf* run = f.Nth(0)->GetLeaf(0);
        if (*c.face != 0) {
            run->EditFormat().font = c.face;
            run->EditFormat().set_mask |= kStyleFace;
        }
        const wxString face = *c.face != 0 ? wxString(c.face) : wxString(f.script().ResolveStyle(f.Nth(0)->style).font);
        auto* window = new FindErrorDialog(*f.view, f.script());
        EXPECT_EQ(window->CheckParagraph(f.Nth(0)), c.reported ? "Font '" + face + "'" + lacks : wxString())
            << c.text;
        window->Destroy();
    }
}

// A picture paragraph's text is one blank in an image run: no leading
// space and no blank line.
TEST(FindErrorRules, APictureIsNeitherALeadingSpaceNorABlankLine)
{
    AllChecksOn checks;
    ViewFixture f({{E::Action, " "}, {E::Action, " "}, {E::Action, "Rain."}});
    f.Nth(0)->GetLeaf(0)->EditFormat().set_mask |= kStyleImage;
    auto* window = new FindErrorDialog(*f.view, f.script());
    EXPECT_EQ(window->CheckParagraph(f.Nth(0)), "");
    EXPECT_EQ(window->CheckParagraph(f.Nth(1)), "Action begins with one or more spaces.");
    window->Destroy();
}

// The box of the current error shows every line of a long message.
TEST(FindErrorWindow, TheBoxHoldsEveryLineOfALongMessage)
{
    AllChecksOn checks;
    ViewFixture f({{E::Action, "The sign reads \xe4\xb8\xad."}, {E::Action, "Rain."}});
    f.Nth(0)->GetLeaf(0)->EditFormat().font = "Nimbus Mono PS";
    f.Nth(0)->GetLeaf(0)->EditFormat().set_mask |= kStyleFace;
    PlaceCaret(f, 0, 0);
    auto* window = new FindErrorDialog(*f.view, f.script());
    window->FindNextError(true, true);
    ASSERT_TRUE(window->GetMessage().StartsWith("Font 'Nimbus Mono PS'"));
    wxStaticText* text = window->GetMessageText();
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    int width = 0;
    int height = 0;
    dc.GetMultiLineTextExtent(text->GetLabel(), &width, &height);
    EXPECT_GE(wxSplit(text->GetLabel(), '\n').size(), 3u);
    EXPECT_GE(text->GetClientSize().y, height);
    window->Destroy();
}

TEST(FindErrorWindow, StopsAtEachErrorInTurnAndWithTheChecksOffFindsNone)
{
    AllChecksOn checks;
    ViewFixture f({{E::SceneHeading, "INT. A"}, {E::Action, ""}, {E::Action, "Rain."}, {E::Transition, "CUT TO:"},
                   {E::Action, "Sun."}});
    PlaceCaret(f, 0, 2);
    auto* window = new FindErrorDialog(*f.view, f.script());
    window->FindNextError(true, true);
    EXPECT_EQ(window->GetCurrentParagraph(), f.Nth(1));
    EXPECT_EQ(f.view->GetSelectionRange().start, ScriptPosition(f.Nth(1), 0));
    EXPECT_EQ(f.view->GetSelectionRange().end.paragraph, f.Nth(1));
    window->FindNextError(true, false);
    EXPECT_EQ(window->GetCurrentParagraph(), f.Nth(3));
    window->FindNextError(false, false);
    EXPECT_EQ(window->GetCurrentParagraph(), f.Nth(1));

    ScopedPref blanks("Script errors/Blank lines", false);
    ScopedPref standard("Script errors/Standard", false);
    PlaceCaret(f, 2, 3);
    window->FindNextError(true, true);
    EXPECT_EQ(window->GetMessage(), "No errors found.");
    EXPECT_EQ(window->GetCurrentParagraph(), nullptr);
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(2), 3));
    EXPECT_FALSE(f.view->GetSelectionRange().IsValid());
    window->Destroy();
}

// The window stands off the paragraph it selected, which stays in sight.
TEST(FindErrorWindow, TheWindowLeavesTheErrorItSelectedInSight)
{
    AllChecksOn checks;
    ViewFixture f({{E::SceneHeading, "INT. A"}, {E::Action, "Rain."}, {E::Action, ""}, {E::Action, "Sun."}});
    PlaceCaret(f, 0, 2);
    auto* window = new FindErrorDialog(*f.view, f.script());
    const wxPoint line = f.view->ScriptPositionToPoint(ScriptPosition(f.Nth(2), 0), false);
    // Put the window over the line the error is on.
    window->Move(f.view->ClientToScreen(wxPoint(0, line.y)) - wxPoint(0, window->GetSize().y / 2));
    window->FindNextError(true, true);
    ASSERT_EQ(window->GetCurrentParagraph(), f.Nth(2));
    const wxPoint at = f.view->ScriptPositionToPoint(ScriptPosition(f.Nth(2), 0), false);
    const wxRect band(f.view->ClientToScreen(wxPoint(0, at.y)), wxSize(f.view->GetClientSize().x, f.view->LineHeight()));
    EXPECT_FALSE(window->GetScreenRect().Intersects(band)) << "over the error";
    window->Destroy();
}

void SettleFindErrors()
{
    for (int i = 0; i < 20; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

class RegisteredFindErrors : public ::testing::Test {
protected:
    RegisteredFindErrors() : m_previous(GetProductionDialogs()) { RegisterProductionDialogs(); }
    ~RegisteredFindErrors() override { GlobalHook<ProductionDialogs>::Set(m_previous); }

private:
    ProductionDialogs* m_previous;
};

TEST_F(RegisteredFindErrors, FindNextErrorOpensTheViewsWindowAndItsNextButtonMovesOn)
{
    AllChecksOn checks;
    ViewFixture f({{E::SceneHeading, "INT. A"}, {E::Action, ""}, {E::Action, "Rain."}, {E::Action, ""},
                   {E::Action, "Sun."}});
    PlaceCaret(f, 0, 0);
    f.view->FindNextError(true);
    FindErrorDialog* window = FindErrorDialog::Find(*f.view);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetCurrentParagraph(), f.Nth(1));
    // The same window serves the next search.
    f.view->FindNextError(true);
    EXPECT_EQ(FindErrorDialog::Find(*f.view), window);
    EXPECT_EQ(window->GetCurrentParagraph(), f.Nth(3));

    f.view->FindNextError(false);
    SettleFindErrors();
    ASSERT_EQ(window->GetCurrentParagraph(), f.Nth(1));
    wxUIActionSimulator sim;
    const wxRect next = window->FindWindow("Next button")->GetScreenRect();
    sim.MouseMove(next.GetPosition() + wxPoint(next.width / 2, next.height / 2));
    SettleFindErrors();
    sim.MouseClick();
    SettleFindErrors();
    EXPECT_EQ(window->GetCurrentParagraph(), f.Nth(3));
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(3), 0));
}

}  // namespace
