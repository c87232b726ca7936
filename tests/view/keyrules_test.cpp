#include "harness/wx_test_environment.h"
#include "view/keyrules.h"
#include "view/wordbounds.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

namespace {

TEST(KeyRules, AccentKeysArmTheirAccentAndComposeOnlyTheLettersTheyTake)
{
    EXPECT_EQ(AccentForKey('\'', false), wxUniChar('\''));
    EXPECT_EQ(AccentForKey('6', true), wxUniChar('^'));
    EXPECT_EQ(AccentForKey('6', false), wxUniChar(0));
    EXPECT_EQ(AccentForKey(';', true), wxUniChar(':'));
    EXPECT_EQ(AccentForKey('`', false), wxUniChar('`'));
    EXPECT_EQ(AccentForKey('~', true), wxUniChar('~'));
    struct Case {
        char accent;
        char letter;
        wchar_t composed;
    };
    const Case cases[] = {{'\'', 'e', L'\u00E9'}, {'\'', 'Y', L'\u00DD'}, {'^', 'o', L'\u00F4'},
                          {'`', 'a', L'\u00E0'},  {'~', 'n', L'\u00F1'},  {':', 'y', L'\u00FF'},
                          {',', 'C', L'\u00C7'},  {'\'', 'b', 0},         {'~', 'e', 0},
                          {',', 'a', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%c%c", c.accent, c.letter));
        EXPECT_EQ(ComposeAccent(c.accent, c.letter), wxUniChar(c.composed));
    }
}

TEST(KeyRules, KeypadAndControlFormsOfKeysBecomeTheMainKeys)
{
    EXPECT_EQ(NormaliseKeyCode(10, kKeyCtrl), WXK_RETURN);
    EXPECT_EQ(NormaliseKeyCode(10, 0), 10);
    EXPECT_EQ(NormaliseKeyCode(WXK_NUMPAD_ENTER, kKeyShift), WXK_RETURN);
    EXPECT_EQ(NormaliseKeyCode(WXK_NUMPAD_DELETE, 0), WXK_DELETE);
    EXPECT_EQ(NormaliseKeyCode(WXK_NUMPAD_LEFT, kKeyShift), WXK_LEFT);
    EXPECT_EQ(NormaliseKeyCode('a', 0), 'a');
}

TEST(KeyRules, SentenceStartsAfterSentenceEndsButNotAfterAbbreviations)
{
    struct Case {
        const char* text;  // the paragraph after typing its last character
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"A", true, false},          {"Go.", false, true},       {"Go. ", true, true},
        {"Go!", false, true},        {"Why?", false, true},      {"Go..", false, false},
        {"at 5 p.m.", false, false}, {"at 5 A.M.", false, false}, {"e.g", false, false},
        {"Go. x", true, false},      {"x", false, false},        {"Go,", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString text(c.text);
        const wxUniChar last = text.Last();
        EXPECT_EQ(SentenceStartAfter(c.before, last, text, static_cast<int>(text.length())), c.after);
    }
}

TEST(KeyRules, TabCompletesTheSceneTimeSeparatorAsFarAsItIsMissing)
{
    wxArrayString times;
    times.Add("DAY");
    times.Add("NIGHT");
    struct Case {
        const char* text;
        bool applies;
        const char* typed;
    };
    const Case cases[] = {{"INT. HOUSE", true, " - "},      {"INT. HOUSE -", true, " "},
                          {"INT. HOUSE - DAY", false, ""}, {"INT. HOUSE - night", false, ""},
                          {"INT. ", false, ""},            {"INT.", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString text(c.text);
        wxString typed;
        EXPECT_EQ(SceneTimeCompletion(text, static_cast<int>(text.length()), " - ", times, typed), c.applies);
        EXPECT_EQ(typed, wxString(c.typed));
    }
    wxString typed;
    EXPECT_FALSE(SceneTimeCompletion("INT. HOUSE", 10, "", times, typed));
}

TEST(KeyRules, TabAfterAWholeSeparatorTypesNoSecondSeparator)
{
    wxArrayString times;
    times.Add("DAY");
    wxString typed = "x";
    EXPECT_TRUE(SceneTimeCompletion("INT. HOUSE - ", 13, " - ", times, typed));
    EXPECT_EQ(typed, wxString());
}

TEST(WordBounds, ApostrophesBelongToAWordOnlyBetweenLettersOrDigits)
{
    struct Case {
        const char* text;
        int offset;
        int start;
        int end;
    };
    const Case cases[] = {
        {"I don't know", 4, 2, 7},  // inside "don't"
        {"I don't know", 6, 2, 7},
        {"say 'tis so", 6, 5, 8},   // a leading apostrophe is not part of it
        {"rock' on", 2, 0, 4},      // nor a trailing one
        {"hello, world", 5, 5, 6},  // a separator is its own one-character stretch
        {"hello", 5, 0, 5},         // the end of the text belongs to the last word
        {"the dogs'", 9, 4, 9},     // with an apostrophe that ends the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%s @%d", c.text, c.offset));
        EXPECT_EQ(WordStartIn(c.text, c.offset), c.start);
        EXPECT_EQ(WordEndIn(c.text, c.offset), c.end);
    }
}

}  // namespace
