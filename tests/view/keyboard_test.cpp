// The script view's keyboard: synthesised key events on a view in a frame,
// checked against the model.
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "fixtures/key_events.h"
#include "typed_scene.h"
#include "model/paragraph.h"
#include "prefs/shortcutkeys.h"
#include "view/scriptinputcontroller.h"
#include "view_fixture.h"

#include <wx/choicdlg.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Script = ScriptContents;

// A view on one empty paragraph of the element, the caret in it.
struct BlankView {
    explicit BlankView(Element element = Element::SceneHeading) : f({{element, ""}})
    {
        f.view->SetCaretPosition(ScriptPosition(f.Nth(0), 0));
    }
    ScriptViewer& view() { return *f.view; }
    ViewFixture f;
};

TEST(ScriptViewerKeys, EnterAndTabWalkTheElementsOfAScene)
{
    BlankView b;
    ScriptViewer& v = b.view();
    TypeTheScene([&v](const char* text) { TypeText(v, text); }, [&v](int code) { PressKey(v, code); });
    EXPECT_EQ(Contents(b.f.script()), TypedScene());
    EXPECT_EQ(v.GetCaretPosition().paragraph, b.f.Nth(6));
    ExpectUndoTakesTheSceneBack(b.f.script());
}

TEST(ScriptViewerKeys, ShiftEnterBreaksTheLineAndCtrlEnterStartsAScene)
{
    BlankView b(Element::Action);
    ScriptViewer& v = b.view();
    TypeText(v, "One");
    PressKey(v, WXK_RETURN, kKeyShift);
    TypeText(v, "two");
    SendChar(v, 10, 10, kKeyCtrl);  // Ctrl+Enter as a line feed
    EXPECT_EQ(Contents(b.f.script()), (Script{{"Action", "One\ntwo"}, {"Scene Heading", ""}}));
    PressKey(v, WXK_NUMPAD_ENTER, kKeyShift);  // the keypad's Enter acts as Enter
    EXPECT_EQ(v.GetCaretPosition().paragraph->GetText(), "\n");
}

TEST(ScriptViewerKeys, AMenuItemsKeyIsLeftToTheMenu)
{
    BlankView b(Element::Action);
    ScriptViewer& v = b.view();
    TypeText(v, "a");
    const ShortcutTable saved = GetShortcutKeys();
    GetShortcutKeys().emplace_back(6125, "View > Zoom Out", '-', kShortcutCtrl, 0, kShortcutFromMenu);
    GetShortcutKeys().emplace_back(6124, "View > Zoom In", '+', kShortcutCtrl, 0, kShortcutFromMenu);
    GetShortcutKeys().emplace_back(6137, "View > Full Screen", WXK_RETURN, kShortcutAlt, 0, kShortcutFromMenu);
    // Handed on (skipped) so that the menu's shortcut takes them; the plus
    // comes with Shift on most keyboards.
    EXPECT_TRUE(SendChar(v, '-', '-', kKeyCtrl));
    EXPECT_TRUE(SendChar(v, '+', '+', kKeyCtrl | kKeyShift));
    EXPECT_TRUE(SendChar(v, WXK_RETURN, WXK_RETURN, kKeyAlt));
    EXPECT_EQ(Contents(b.f.script()), (Script{{"Action", "A"}}));
    GetShortcutKeys() = saved;
    // A key no menu item has is typed as before.
    SendChar(v, '-', '-', kKeyCtrl);
    EXPECT_EQ(Contents(b.f.script()), (Script{{"Action", "A-"}}));
}

TEST(ScriptViewerKeys, BackspaceAndDeleteJoinOnlyParagraphsOfOneElement)
{
    ViewFixture f({{Element::Character, "MARA"},
                   {Element::Dialogue, "Hello there."},
                   {Element::Action, "She sits."},
                   {Element::Action, "He stands."}});
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 1, 0);
    PressKey(v, WXK_BACK);
    EXPECT_EQ(f.Nth(0)->GetText(), "MARA");
    EXPECT_EQ(f.Nth(1)->GetText(), "Hello there.");
    PlaceCaret(f, 1, 12);
    PressKey(v, WXK_DELETE);
    EXPECT_EQ(f.Nth(2)->GetText(), "She sits.");
    PlaceCaret(f, 3, 0);
    PressKey(v, WXK_BACK);
    EXPECT_EQ(f.Nth(2)->GetText(), "She sits.He stands.");
    EXPECT_EQ(f.Nth(3), nullptr);
    PlaceCaret(f, 2, 3);
    PressKey(v, WXK_DELETE);
    PressKey(v, WXK_BACK);
    EXPECT_EQ(f.Nth(2)->GetText(), "Shsits.He stands.");
}

TEST(ScriptViewerKeys, WordDeletionsStopAtWordsAndTheForwardOneAtTheParagraphEnd)
{
    ScopedPref smart("Smart selection", false);
    ViewFixture f({{Element::Action, "Rain hammers the window"}, {Element::Action, "Kettle sings."}});
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 13);  // before "the"
    PressKey(v, WXK_DELETE, kKeyCtrl);
    EXPECT_EQ(f.Nth(0)->GetText(), "Rain hammers window");
    PlaceCaret(f, 0, 13);  // before "window"
    PressKey(v, WXK_DELETE, kKeyCtrl);
    EXPECT_EQ(f.Nth(0)->GetText(), "Rain hammers ");
    EXPECT_EQ(f.Nth(1)->GetText(), "Kettle sings.");
    PlaceCaret(f, 1, 0);
    PressKey(v, WXK_BACK, kKeyCtrl);  // back into the previous paragraph
    EXPECT_EQ(f.Nth(0)->GetText(), "Rain Kettle sings.");
}

TEST(ScriptViewerKeys, AccentKeysComposeTheNextLetterAndDropWhatTheyCannotTake)
{
    BlankView b(Element::Action);
    ScriptViewer& v = b.view();
    ScopedPref caps("Autocapitalize", false);
    TypeText(v, "x");
    PressKey(v, '\'', kKeyCtrl);
    TypeText(v, "e");
    PressKey(v, '6', kKeyCtrl | kKeyShift);
    TypeText(v, "o");
    PressKey(v, '\'', kKeyCtrl);
    TypeText(v, "b");
    EXPECT_EQ(b.f.Nth(0)->GetText(), wxString::FromUTF8("x\u00E9\u00F4"));
    // Backspace leaves an armed accent for the next letter.
    PressKey(v, '\'', kKeyCtrl);
    PressKey(v, WXK_BACK);
    EXPECT_EQ(v.Input().GetPendingAccent(), wxUniChar('\''));
    TypeText(v, "a");
    EXPECT_EQ(b.f.Nth(0)->GetText(), wxString::FromUTF8("x\u00E9\u00E1"));
}

TEST(ScriptViewerKeys, NoBreakSpaceAndHyphenEvenWithCapitalisationOn)
{
    BlankView b(Element::Action);
    ScriptViewer& v = b.view();
    SendChar(v, ' ', ' ', kKeyAlt);
    SendChar(v, '-', '-', kKeyCtrl | kKeyShift);
    EXPECT_EQ(b.f.Nth(0)->GetText(), wxString::FromUTF8("\u00A0\u2011"));
    // Function keys, Meta and Alt letters type nothing and go on.
    EXPECT_TRUE(SendChar(v, WXK_F5, WXK_NONE));
    EXPECT_TRUE(SendChar(v, 'q', 'q', kKeyMeta));
    EXPECT_TRUE(SendChar(v, 'q', 'q', kKeyAlt));
    EXPECT_EQ(b.f.Nth(0)->GetLength(), 2);
}

TEST(ScriptViewerKeys, TextCommittedByAnInputMethodIsTypedAsThatText)
{
    // An input method's commit reaches the view as one character event per
    // character, with no key code for characters beyond Latin-1.
    BlankView b(Element::Action);
    ScriptViewer& v = b.view();
    ScopedPref caps("Autocapitalize", false);
    const wxString committed = wxString::FromUTF8("\u65E5\u672C\u8A9E caf\u00E9");
    TypeText(v, committed);
    EXPECT_EQ(b.f.Nth(0)->GetText(), committed);
    EXPECT_EQ(v.GetCaretPosition().offset, static_cast<int>(committed.length()));
}

TEST(ScriptViewerKeys, CapitalisationFollowsTheSentenceRules)
{
    struct Case {
        const char* typed;
        const char* language;
        const char* result;
    };
    const Case cases[] = {
        {"go. now", "en_US", "Go. Now"},
        {"e.g. this", "en_US", "E.g. This"},
        {"e.gx", "en_US", "E.gx"},
        {"at 5 p.m. then", "en_US", "At 5 p.m. then"},
        {"wait.. then", "en_US", "Wait.. then"},
        {"so i said", "en_US", "So I said"},
        {"so i said", "de_DE", "So i said"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        BlankView b(Element::Action);
        b.f.script().language = c.language;
        TypeText(b.view(), c.typed);
        EXPECT_EQ(b.f.Nth(0)->GetText(), c.result);
    }
    BlankView paren(Element::Parenthetical);
    TypeText(paren.view(), "quietly");
    EXPECT_EQ(paren.f.Nth(0)->GetText(), "quietly");
}

TEST(ScriptViewerKeys, AnOpeningParenthesisAfterANameGetsItsSpace)
{
    struct Case {
        const char* typed;
        const char* result;
    };
    const Case cases[] = {{"MARA(V.O.)", "MARA (V.O.)"}, {"MARA (V.O.)", "MARA (V.O.)"}, {"(A)(B)", "(A)(B)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        BlankView b(Element::Character);
        TypeText(b.view(), c.typed);
        EXPECT_EQ(b.f.Nth(0)->GetText(), c.result);
    }
}

TEST(ScriptViewerKeys, ReformattingOnEnterAndSpace)
{
    struct Case {
        Element element;
        const char* typed;
        const char* element_after;
        const char* text_after;
    };
    const Case cases[] = {
        {Element::Action, "mara", "Character", "Mara"},
        {Element::Action, "cut to:", "Transition", "Cut to:"},
        {Element::Action, "orvane:", "Action", "ORVANE:"},
        {Element::Dialogue, "(softly)", "Parenthetical", "(softly)"},
        {Element::Dialogue, "(a very long aside that runs on far past the column width of dialogue)", "Dialogue",
         "(a very long aside that runs on far past the column width of dialogue)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        BlankView b(c.element);
        b.f.script().characters.Add("MARA");
        TypeText(b.view(), c.typed);
        PressKey(b.view(), WXK_RETURN);
        EXPECT_EQ(b.f.Nth(0)->style->GetBaseStyle()->name, c.element_after);
        EXPECT_EQ(b.f.Nth(0)->GetText(), c.text_after);
    }
    BlankView intro(Element::Action);
    TypeText(intro.view(), "int. ");
    EXPECT_EQ(intro.f.Nth(0)->style->GetBaseStyle()->name, "Scene Heading");
}

TEST(ScriptViewerKeys, AfterTheProgramsOwnNameTheNewParagraphStaysAnAction)
{
    // The Action element names no element for Enter: the paragraph after
    // it goes on as an Action, not as the default "Normal Text".
    BlankView b(Element::Action);
    TypeText(b.view(), "orvane:");
    PressKey(b.view(), WXK_RETURN);
    EXPECT_EQ(Contents(b.f.script()), (Script{{"Action", "ORVANE:"}, {"Action", ""}}));
}

TEST(ScriptViewerKeys, TabAtTheEndOfAHeadingTypesTheSceneTimeSeparator)
{
    BlankView b(Element::SceneHeading);
    ScriptViewer& v = b.view();
    TypeText(v, "INT. HOUSE");
    PressKey(v, WXK_TAB);
    EXPECT_EQ(b.f.Nth(0)->GetText(), "INT. HOUSE - ");
    TypeText(v, "DAY");
    PressKey(v, WXK_TAB);
    EXPECT_EQ(Contents(b.f.script()), (Script{{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", ""}}));
    // Tab inside the text does nothing; followed only by spaces it goes on
    // from the end of the text.
    ViewFixture f({{Element::Action, "Rain   "}});
    PlaceCaret(f, 0, 2);
    PressKey(*f.view, WXK_TAB);
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(0), 2));
    EXPECT_EQ(f.Nth(1), nullptr);
    PlaceCaret(f, 0, 4);
    PressKey(*f.view, WXK_TAB);
    EXPECT_EQ(f.Nth(0)->GetText(), "Rain   ");
    ASSERT_NE(f.Nth(1), nullptr);
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(1), 0));
}

TEST(ScriptViewerKeys, EnterOnABlankLineOffersTheElementChooser)
{
    ScopedPref menu("Blank line element menu", true);
    BlankView b(Element::Action);
    ScopedModalAnswers answers;
    wxString caption;
    answers.AnswerNextDialog([&caption](wxDialog& dialog) {
        caption = dialog.GetTitle();
        static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(kTransition);
        return wxID_OK;
    });
    PressKey(b.view(), WXK_RETURN);
    EXPECT_EQ(caption, "Apply Element");
    EXPECT_EQ(Contents(b.f.script()), (Script{{"Transition", ""}}));
}

TEST(ScriptViewerKeys, EscapeCollapsesASelectionToItsStart)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    v.SetCaretPosition(ScriptPosition());
    v.SetSelectionRange(ScriptRange(ScriptPosition(f.Nth(1), 5), ScriptPosition(f.Nth(1), 12)));
    PressKey(v, WXK_ESCAPE);
    EXPECT_EQ(v.GetCaretPosition(), ScriptPosition(f.Nth(1), 5));
    EXPECT_FALSE(v.GetSelectionRange().start.paragraph != nullptr &&
                 v.GetSelectionRange().start != v.GetSelectionRange().end);
    EXPECT_EQ(v.GetAnchor().start, v.GetCaretPosition());
}

TEST(ScriptViewerKeys, LockedViewsAndPrintingTypeNothing)
{
    BlankView b(Element::Action);
    ScriptViewer& v = b.view();
    v.SetLocked(true);
    TypeText(v, "abc");
    v.SetLocked(false);
    v.SetPrinting(true);
    PressKey(v, 'x');
    v.SetPrinting(false);
    EXPECT_EQ(b.f.Nth(0)->GetLength(), 0);
}

}  // namespace
