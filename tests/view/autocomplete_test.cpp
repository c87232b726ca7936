// The autocomplete pop-up on the real view: what it offers while typing,
// how keys complete, and what removing an entry does to the document.
#include "harness/wx_test_environment.h"
#include "fixtures/key_events.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "mouse_fixture.h"
#include "view/autocomplete.h"
#include "view/scriptinputcontroller.h"

#include <wx/app.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <vector>

#include <gtest/gtest.h>

namespace {

wxArrayString List(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(name);
    return list;
}

wxArrayString Rows(const AutoComplete& popup)
{
    wxArrayString rows;
    const AutoCompleteList& list = *popup.GetList();
    for (long i = 0; i < list.GetItemCount(); ++i)
        rows.Add(list.GetItemText(i));
    return rows;
}

class AutoCompleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kSettings)
            m_saved.push_back(GetPrefs().GetBool(name));
        GetPrefs().SetBool("Autocomplete", true);
        GetPrefs().SetBool("Autocomplete next character", true);
        GetPrefs().SetBool("Autocapitalize", false);
    }
    void TearDown() override
    {
        for (size_t i = 0; i < m_saved.size(); ++i)
            GetPrefs().SetBool(kSettings[i], m_saved[i]);
    }
    void Setup(ViewFixture& f)
    {
        Screenplay& s = f.script();
        s.scene_intros = List({"INT.", "EXT.", "INT./EXT."});
        s.locations = List({"KITCHEN", "KENNEL", "GARDEN"});
        s.scene_times = List({"DAY", "NIGHT"});
        s.scene_time_separator = " - ";
        s.characters = List({"MARA", "JONAH", "MARGOT"});
        s.extensions = List({"(V.O.)", "(O.S.)", "(CONT'D)"});
        s.transitions = List({"CUT TO:", "DISSOLVE TO:"});
    }

private:
    static constexpr const char* kSettings[] = {"Autocomplete", "Autocomplete next character", "Autocapitalize"};
    std::vector<bool> m_saved;
};

TEST_F(AutoCompleteTest, SceneHeadingOffersIntrosThenLocationsThenTimes)
{
    ViewFixture f({{Element::SceneHeading, ""}});
    Setup(f);
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 0);
    AutoComplete& popup = *v.GetAutoComplete();
    TypeText(v, "I");
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(Rows(popup), List({"INT.", "INT./EXT."}));
    TypeText(v, "NT. K");
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(popup.GetSource(), &f.script().locations);
    EXPECT_EQ(Rows(popup), List({"KITCHEN", "KENNEL"}));
    TypeText(v, "ITCHEN - N");
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(Rows(popup), List({"NIGHT"}));
    // Tab completes with what is not yet typed, and does not start a new
    // paragraph; the list goes.
    SendChar(v, WXK_TAB, WXK_TAB);
    EXPECT_EQ(f.Nth(0)->GetText(), "INT. KITCHEN - NIGHT");
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(AutoCompleteTest, EnterOnACharacterCompletesTheRestAndStartsANewParagraph)
{
    ViewFixture f({{Element::Character, ""}});
    Setup(f);
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 0);
    TypeText(v, "ma");
    AutoComplete& popup = *v.GetAutoComplete();
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(Rows(popup), List({"MARA", "MARGOT"}));
    // Down moves to the second row (focus into the list), Up wraps round.
    SendChar(v, WXK_DOWN, WXK_NONE);
    EXPECT_EQ(popup.GetList()->GetSelectedRow(), 1);
    popup.GetList()->MoveSelection(1);
    EXPECT_EQ(popup.GetList()->GetSelectedRow(), 0);
    popup.GetList()->MoveSelection(-1);
    EXPECT_EQ(popup.GetList()->GetSelectedRow(), 1);
    v.SetFocus();
    SendChar(v, WXK_RETURN, WXK_RETURN);
    // The letters typed stay as typed; only the rest is added.
    EXPECT_EQ(f.Nth(0)->GetText(), "maRGOT");
    ASSERT_NE(f.Nth(1), nullptr);
    EXPECT_EQ(v.GetCaretPosition().paragraph, f.Nth(1));
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(AutoCompleteTest, ExtensionsAfterTheParenthesisAndNothingForAFinishedWord)
{
    ViewFixture f({{Element::Character, ""}});
    Setup(f);
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 0);
    TypeText(v, "MARA (V");
    AutoComplete& popup = *v.GetAutoComplete();
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(Rows(popup), List({"(V.O.)"}));
    SendChar(v, WXK_ESCAPE, WXK_ESCAPE);
    EXPECT_FALSE(popup.IsShown());

    // One match equal to what was typed: nothing to offer.
    ViewFixture g({{Element::Transition, ""}});
    Setup(g);
    PlaceCaret(g, 0, 0);
    TypeText(*g.view, "cut to:");
    EXPECT_FALSE(g.view->GetAutoComplete()->IsShown());
}

TEST_F(AutoCompleteTest, SceneSpeakersComeFirstTheNearestCueAtItsEarlierPlace)
{
    ViewFixture f({{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                   {Element::Character, "JONAH"},
                   {Element::Dialogue, "One."},
                   {Element::Character, "MARGOT (V.O.)"},
                   {Element::Dialogue, "Two."},
                   {Element::Character, "JONAH"},
                   {Element::Dialogue, "Three."},
                   {Element::Character, ""}});
    Setup(f);
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 7, 0);
    v.CheckAutoComplete(ScriptPosition(f.Nth(7), 0), true);
    AutoComplete& popup = *v.GetAutoComplete();
    ASSERT_TRUE(popup.IsShown());
    EXPECT_EQ(popup.GetCandidates(), List({"MARGOT", "JONAH", "MARA"}));
}

TEST_F(AutoCompleteTest, PopupSizeFollowsTheMatchesAndLongEntriesAreCut)
{
    ViewFixture f({{Element::Character, ""}});
    Setup(f);
    ScriptViewer& v = *f.view;
    AutoComplete& popup = *v.GetAutoComplete();
    const ScriptPosition at(f.Nth(0), 0);
    const wxString long_name(wxString('A', 60));
    popup.SetCandidates(List({"A1", "A2", "A3", "A4", "A5", "A6"}), &f.script().characters, at);
    const int six = popup.GetFittedSize().y;
    popup.SetCandidates(List({"A1", "A2", "A3", "A4", "A5", "A6", "A7"}), &f.script().characters, at);
    const wxSize seven = popup.GetFittedSize();
    popup.SetCandidates(List({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}), &f.script().characters, at);
    EXPECT_EQ(popup.GetFittedSize(), seven);
    EXPECT_EQ(six * 7, seven.y * 6);
    popup.SetCandidates(wxArrayString(1, &long_name), &f.script().characters, at);
    EXPECT_EQ(Rows(popup), wxArrayString(1, wxString('A', 47) + "..."));
}

TEST_F(AutoCompleteTest, RemovedEntryLeavesTheListAndMarksTheDocumentModified)
{
    ViewFixture f({{Element::Character, ""}});
    Setup(f);
    f.script().SetModified(false);
    int list_changes = 0;
    const Subscription heard = f.script().changes.Subscribe([&](const ScriptChange& change) {
        if (change.kind == ScriptChange::Kind::Lists)
            ++list_changes;
    });
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 0);
    TypeText(v, "JO");
    AutoComplete& popup = *v.GetAutoComplete();
    ASSERT_TRUE(popup.IsShown());
    SendChar(v, WXK_BACK, WXK_BACK, kKeyShift);
    EXPECT_EQ(f.script().characters, List({"MARA", "MARGOT"}));
    EXPECT_EQ(f.Nth(0)->GetText(), "JO");
    EXPECT_FALSE(popup.IsShown());
    EXPECT_TRUE(f.script().IsModified());
    EXPECT_EQ(list_changes, 1);
}

TEST_F(AutoCompleteTest, NewCueAfterDialogueIsOfferedTheSpeakerBeforeTheLast)
{
    ViewFixture f({{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                   {Element::Character, "MARA"},
                   {Element::Dialogue, "One."},
                   {Element::Character, "JONAH (V.O.)"},
                   {Element::Dialogue, "Two."},
                   {Element::Character, ""}});
    Setup(f);
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 5, 0);
    ASSERT_TRUE(v.Input().SuggestAlternateSpeaker(f.Nth(5)));
    AutoComplete& popup = *v.GetAutoComplete();
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(Rows(popup), List({"MARA"}));
    SendChar(v, WXK_TAB, WXK_TAB);
    EXPECT_EQ(f.Nth(5)->GetText(), "MARA");

    GetPrefs().SetBool("Autocomplete next character", false);
    EXPECT_FALSE(v.Input().SuggestAlternateSpeaker(f.Nth(5)));
}

// A list for an empty line opens at the caret, under the line, and above
// it where the view has no room below: never over the line being written.
TEST_F(AutoCompleteTest, AListForAnEmptyLineOpensBesideItNotOverText)
{
    struct Case {
        const char* name;
        Element element;
        int height;  // of the view
        bool above;
    };
    const Case cases[] = {{"intro, room below", Element::SceneHeading, 700, false},
                          {"cue, room below", Element::Character, 700, false},
                          {"intro, at the bottom", Element::SceneHeading, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FixtureParagraph> paragraphs = {{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                                                    {Element::Character, "MARA"},
                                                    {Element::Dialogue, "One."},
                                                    {Element::Character, "JONAH"},
                                                    {Element::Dialogue, "Two."},
                                                    {c.element, ""}};
        ViewFixture f(paragraphs);
        Setup(f);
        ScriptViewer& v = *f.view;
        PlaceCaret(f, 5, 0);
        if (c.height == 0) {
            v.SetSize(v.GetSize().x, v.ScriptPositionToPoint(At(f, 5, 0), true).y + v.LineHeight() * 2);
            v.ConstrainScrollPosition();
        }
        const wxPoint line = v.ScriptPositionToPoint(At(f, 5, 0), true);
        ASSERT_GT(line.y, 0);
        v.ShowCaret(true);
        if (c.element == Element::Character)
            ASSERT_TRUE(v.Input().SuggestAlternateSpeaker(f.Nth(5)));
        else
            v.CheckAutoComplete(At(f, 5, 0), true);
        const AutoComplete& popup = *v.GetAutoComplete();
        ASSERT_TRUE(popup.IsShown());
        const wxRect list = popup.GetRect();
        const int bottom = line.y + v.GetCaretMarkHeight();
        EXPECT_EQ(list.x, line.x);
        if (c.above) {
            EXPECT_LE(list.GetBottom(), line.y);
        } else {
            EXPECT_GE(list.y, bottom);
            // The lines written above stay in sight.
            EXPECT_GE(list.y, v.ScriptPositionToPoint(At(f, 4, 0), true).y + v.LineHeight());
        }
    }
}

}  // namespace

namespace {

void SettleWindow()
{
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

// Keys typed on the real window: the list opens under the word being typed,
// with its left edge at the word's start, wherever the word is in the view.
TEST_F(AutoCompleteTest, TheListOpensUnderTheWordAtTheCaret)
{
    // The word is on the third page, the view scrolled down to it; Enter
    // and Tab make the new paragraph a cue, as a writer does.
    std::vector<FixtureParagraph> paragraphs = GeneratedParagraphs(3);
    paragraphs.push_back({Element::Action, "She waits."});
    ViewFixture f(paragraphs, kViewPage, wxSize(900, 700));
    Setup(f);
    ScriptViewer& v = *f.view;
    f.frame->Raise();
    SettleWindow();
    v.SetFocus();
    PlaceCaret(f, paragraphs.size() - 1, 10);
    v.ScrollToCaret(0);
    ASSERT_GT(v.GetScrollY(), 0);
    v.Refresh(false);
    v.Update();
    SettleWindow();
    ASSERT_EQ(wxWindow::FindFocus(), &v);

    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    SettleWindow();
    sim.Char(WXK_TAB);
    SettleWindow();
    Paragraph* cue = f.Nth(paragraphs.size());
    ASSERT_NE(cue, nullptr);
    ASSERT_TRUE(cue->style->IsBuiltinType(kCharacter));
    sim.Text("ma");
    SettleWindow();
    ASSERT_EQ(cue->GetText().Upper(), "MA");
    AutoComplete& popup = *v.GetAutoComplete();
    ASSERT_TRUE(popup.IsShown());
    ASSERT_NE(Rows(popup).Index("MARA"), wxNOT_FOUND);
    const wxPoint word = v.ScriptPositionToPoint(ScriptPosition(cue, 0), false);
    ASSERT_GT(word.x, 50);
    ASSERT_GT(word.y, 100);
    const wxPoint at = popup.GetPosition();
    EXPECT_EQ(at.x, word.x);
    EXPECT_GE(at.y, word.y + v.LineHeight() / 2);
    EXPECT_LE(at.y, word.y + 2 * v.LineHeight());
    // On the screen too: the toolkit placed the pop-up where it was moved.
    EXPECT_EQ(popup.GetScreenPosition(), v.ClientToScreen(at));
}

}  // namespace

namespace {

// The stage, radio and graphic-novel templates turn an empty cue into
// Action on Tab, and an empty Action line into a cue: a name typed after
// that Tab is the cue, not an addition to a name offered before it.
TEST_F(AutoCompleteTest, ANameTypedAfterTabOnAnEmptyCueIsTheWholeCue)
{
    ViewFixture f({{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                   {Element::Character, "LINE THREE"},
                   {Element::Dialogue, "One."},
                   {Element::Character, "MARA"},
                   {Element::Dialogue, "Two."}});
    Setup(f);
    Screenplay& s = f.script();
    s.characters.Add("LINE THREE");
    s.styles[kCharacter]->style_tab_before = "Action";
    s.styles[kAction]->style_tab_before = "Character";
    s.styles[kDialogue]->style_enter = "Character";
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 4, 4);
    SendChar(v, WXK_RETURN, WXK_RETURN);
    ASSERT_TRUE(f.Nth(5) != nullptr && f.Nth(5)->style->IsBuiltinType(kCharacter));
    SendChar(v, WXK_TAB, WXK_TAB);
    EXPECT_EQ(f.Nth(5)->GetText(), "LINE THREE") << "Tab takes the offered speaker";
    TypeText(v, "LINE SIX");
    EXPECT_EQ(f.Nth(5)->GetText(), "LINE SIX");

    // Taken and gone on with, the name stays: typing after a move adds.
    PlaceCaret(f, 3, 4);
    SendChar(v, WXK_END, WXK_END);
    TypeText(v, "A");
    EXPECT_EQ(f.Nth(3)->GetText(), "MARAA");
}

}  // namespace
