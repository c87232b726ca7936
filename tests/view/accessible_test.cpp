// What a screen reader is told after each caret movement or selection
// change of the view, and what the navigator's list tells it.
#include "harness/wx_test_environment.h"
#include "fixtures/key_events.h"
#include "model/paragraph.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"
#include "mouse_fixture.h"
#include "view/viewaccessible.h"

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <string>

namespace {

// The ATK object of the widget that has the keyboard focus in window's
// top-level window: what a screen reader that follows the focus reads.
AtkObject* FocusedAccessible(wxWindow* window)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(wxGetTopLevelParent(window)->m_widget));
    return focus != nullptr ? gtk_widget_get_accessible(focus) : nullptr;
}

bool HasState(AtkObject* object, AtkStateType state)
{
    AtkStateSet* states = atk_object_ref_state_set(object);
    const bool has = atk_state_set_contains_state(states, state);
    g_object_unref(states);
    return has;
}

wxString TakeText(gchar* text)
{
    const wxString result = text != nullptr ? wxString::FromUTF8(text) : wxString();
    g_free(text);
    return result;
}

// Lets the view's hand-over timer run until done() or a generous limit: on
// a loaded machine the view's first paints can hold the timer up for
// seconds.
void WaitFor(const std::function<bool()>& done)
{
    const wxLongLong until = wxGetLocalTimeMillis() + 100 * WindowAccessible::kExposeDelayMs;
    while (!done() && wxGetLocalTimeMillis() < until) {
        wxMilliSleep(5);
        wxTheApp->Yield(true);
    }
}

TEST(ScriptViewerAccessible, EachChangeIsSpokenOnceAsACharacterAWordOrTheSelection)
{
    ViewFixture f({{Element::Action, "Hello there"}, {Element::Action, "Second line"}});
    ScriptViewer& v = *f.view;
    ScriptViewerAccessible& a = v.GetAccessible();
    EXPECT_EQ(ScriptViewerAccessible::GetName(), "Screenplay");

    // From another paragraph into the middle of "Hello": the letter and
    // its word; asking again without a change gives nothing.
    PlaceCaret(f, 1, 3);
    a.GetValue();
    PlaceCaret(f, 0, 2);
    EXPECT_EQ(a.GetLastAnnounced(), "l in word Hello");
    EXPECT_EQ(a.GetValue(), "");

    // One character on: the character now right of the caret.
    PressKey(v, WXK_RIGHT);
    EXPECT_EQ(a.GetLastAnnounced(), "l");

    // To the start of a word of another paragraph: just the word.
    PlaceCaret(f, 1, 7);
    EXPECT_EQ(a.GetLastAnnounced(), "line");

    // Typing changes the paragraph's length: nothing is spoken back.
    TypeText(v, "x");
    v.UpdateCaret(false);
    EXPECT_EQ(a.GetLastAnnounced(), "");

    // Selecting with Shift+arrows speaks the whole selection each time.
    PlaceCaret(f, 0, 0);
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_EQ(a.GetLastAnnounced(), "H");
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_EQ(a.GetLastAnnounced(), "He");
}

// An empty selection, or the caret in an empty paragraph, says nothing: not
// the newline that the selection's own text of it is.
TEST(ScriptViewerAccessible, AnEmptySelectionOrEmptyParagraphSpeaksNothing)
{
    ViewFixture f({{Element::Action, "Hello there"}, {Element::Action, ""}, {Element::Action, "End"}});
    ScriptViewer& v = *f.view;
    ScriptViewerAccessible& a = v.GetAccessible();
    PlaceCaret(f, 0, 3);
    v.SetSelectionRange(ScriptRange(At(f, 0, 2)));
    v.UpdateCaret(false);
    EXPECT_EQ(a.GetLastAnnounced(), "");
    PlaceCaret(f, 1, 0);
    EXPECT_EQ(a.GetLastAnnounced(), "");
}

// What a screen reader that follows the focus finds: the focused widget is
// the script's text, named, in the four states, with the whole script as
// its text, the caret's offset and the selection.
TEST(ScriptViewerAccessible, TheFocusedWidgetIsTheNamedScriptTextWithItsCaretAndSelection)
{
    ViewFixture f({{Element::Action, "Hello there"}, {Element::Action, "Second line"}});
    ScriptViewer& v = *f.view;
    v.SetFocus();
    AtkObject* atk = FocusedAccessible(&v);
    ASSERT_NE(atk, nullptr);
    EXPECT_EQ(atk_object_get_role(atk), ATK_ROLE_TEXT);
    EXPECT_STREQ(atk_object_get_name(atk), "Screenplay");
    for (AtkStateType state : {ATK_STATE_FOCUSABLE, ATK_STATE_FOCUSED, ATK_STATE_SELECTABLE, ATK_STATE_SELECTED,
                               ATK_STATE_SHOWING})
        EXPECT_TRUE(HasState(atk, state)) << atk_state_type_get_name(state);

    ASSERT_TRUE(ATK_IS_TEXT(atk));
    AtkText* text = ATK_TEXT(atk);
    EXPECT_EQ(atk_text_get_character_count(text), 23);
    EXPECT_EQ(TakeText(atk_text_get_text(text, 0, -1)), "Hello there\nSecond line");
    PlaceCaret(f, 1, 7);
    EXPECT_EQ(atk_text_get_caret_offset(text), 19);
    EXPECT_EQ(atk_text_get_character_at_offset(text, 19), gunichar('l'));
    gint start = -1;
    gint end = -1;
    EXPECT_EQ(TakeText(atk_text_get_string_at_offset(text, 19, ATK_TEXT_GRANULARITY_WORD, &start, &end)), "line");
    EXPECT_EQ(start, 19);
    EXPECT_EQ(end, 23);
    EXPECT_EQ(TakeText(atk_text_get_string_at_offset(text, 3, ATK_TEXT_GRANULARITY_PARAGRAPH, &start, &end)),
              "Hello there\n");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 12);

    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    v.SetSelectionRange(ScriptRange(At(f, 0, 4)));
    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    v.SetSelectionRange(ScriptRange(At(f, 0, 6), At(f, 1, 6)));
    ASSERT_EQ(atk_text_get_n_selections(text), 1);
    EXPECT_EQ(TakeText(atk_text_get_selection(text, 0, &start, &end)), "there\nSecond");
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 18);
}

// Caret moves and selection changes are signalled on the object once a
// burst rests, so that a screen reader reads the new place.
TEST(ScriptViewerAccessible, CaretMovesAndSelectionChangesAreSignalledToTheDesktop)
{
    ViewFixture f({{Element::Action, "Hello there"}, {Element::Action, "Second line"}});
    ScriptViewer& v = *f.view;
    v.SetFocus();
    AtkObject* atk = FocusedAccessible(&v);
    ASSERT_NE(atk, nullptr);
    struct Heard {
        int caret = -1;
        int selections = 0;
    } heard;
    const gulong moved = g_signal_connect(atk, "text-caret-moved",
                                          G_CALLBACK(+[](AtkText*, gint offset, gpointer data) {
                                              static_cast<Heard*>(data)->caret = offset;
                                          }),
                                          &heard);
    const gulong selected = g_signal_connect(atk, "text-selection-changed",
                                             G_CALLBACK(+[](AtkText*, gpointer data) {
                                                 ++static_cast<Heard*>(data)->selections;
                                             }),
                                             &heard);
    PlaceCaret(f, 1, 2);
    WaitFor([&] { return heard.caret == 14; });
    EXPECT_EQ(heard.caret, 14);
    PressKey(v, WXK_RIGHT, kKeyShift);
    WaitFor([&] { return heard.selections > 0; });
    EXPECT_GT(heard.selections, 0);
    g_signal_handler_disconnect(atk, moved);
    g_signal_handler_disconnect(atk, selected);
}

// A burst of moves reaches the desktop's accessible object once it rests,
// with the burst's last value, not one slow hand-over per keystroke.
TEST(ScriptViewerAccessible, TheLastValueOfABurstReachesThePlatformAfterAShortRest)
{
    ViewFixture f({{Element::Action, "Hello there"}, {Element::Action, "Second line"}});
    ScriptViewer& v = *f.view;
    ScriptViewerAccessible& a = v.GetAccessible();
    PlaceCaret(f, 1, 3);
    PlaceCaret(f, 0, 0);
    PressKey(v, WXK_RIGHT, kKeyShift);
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_EQ(a.GetPlatformDescription(), "");
    const wxLongLong until = wxGetLocalTimeMillis() + 20 * ScriptViewerAccessible::kExposeDelayMs;
    while (a.GetPlatformDescription().empty() && wxGetLocalTimeMillis() < until) {
        wxMilliSleep(5);
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(a.GetPlatformDescription(), "He");
}

// Text attributes come by run: the run of one format around the offset,
// with that format's weight, slant and underline; a paragraph's newline
// goes with its last run.
TEST(ScriptViewerAccessible, TextAttributesGiveTheRunAroundTheOffset)
{
    ViewFixture f({{Element::Action, "One bold word"}, {Element::Action, "Plain"}});
    ScriptViewer& v = *f.view;
    Paragraph* first = f.Nth(0);
    first->SplitLeaf(8);
    TextLeaf* bold = first->SplitLeaf(4);
    bold->ChangeFormat([](ScriptStyle& style) {
        style.weight = kWeightBold;
        style.set_mask |= kStyleWeight;
    });
    v.SetFocus();
    AtkObject* atk = FocusedAccessible(&v);
    ASSERT_NE(atk, nullptr);
    ASSERT_TRUE(ATK_IS_TEXT(atk));
    const auto run = [&](int offset, int* start, int* end) {
        std::map<std::string, std::string> attributes;
        AtkAttributeSet* set = atk_text_get_run_attributes(ATK_TEXT(atk), offset, start, end);
        for (GSList* item = set; item != nullptr; item = item->next) {
            const auto* attribute = static_cast<AtkAttribute*>(item->data);
            attributes[attribute->name] = attribute->value;
        }
        atk_attribute_set_free(set);
        return attributes;
    };
    struct Case {
        int offset;
        int start;
        int end;
        const char* weight;
    };
    // "One " 0-4, "bold" 4-8, " word\n" 8-14, "Plain" 14-19.
    for (const Case& c : {Case{0, 0, 4, "400"}, Case{3, 0, 4, "400"}, Case{4, 4, 8, "700"}, Case{7, 4, 8, "700"},
                          Case{8, 8, 14, "400"}, Case{13, 8, 14, "400"}, Case{16, 14, 19, "400"}}) {
        gint start = -1;
        gint end = -1;
        const auto attributes = run(c.offset, &start, &end);
        EXPECT_EQ(start, c.start) << c.offset;
        EXPECT_EQ(end, c.end) << c.offset;
        EXPECT_EQ(attributes.at("weight"), c.weight) << c.offset;
        EXPECT_EQ(attributes.at("style"), "normal") << c.offset;
        EXPECT_EQ(attributes.at("underline"), "none") << c.offset;
        EXPECT_FALSE(attributes.at("family-name").empty()) << c.offset;
    }
}

// The extents of a character are where the page shows it: inside the view
// on the screen, one character wide, the next character to its right on
// the same line and the next paragraph's below.
TEST(ScriptViewerAccessible, CharacterExtentsAreTheCharactersOnTheScreen)
{
    ViewFixture f({{Element::Action, "Hello there"}, {Element::Action, "Second line"}});
    ScriptViewer& v = *f.view;
    v.SetFocus();
    PlaceCaret(f, 0, 1);
    AtkObject* atk = FocusedAccessible(&v);
    ASSERT_NE(atk, nullptr);
    AtkText* text = ATK_TEXT(atk);
    const int caret = atk_text_get_caret_offset(text);
    ASSERT_EQ(caret, 1);
    struct Box {
        gint x = 0, y = 0, width = 0, height = 0;
    };
    const auto extents = [&](int offset) {
        Box box;
        atk_text_get_character_extents(text, offset, &box.x, &box.y, &box.width, &box.height, ATK_XY_SCREEN);
        return box;
    };
    const Box at = extents(caret);
    const Box next = extents(caret + 1);
    const Box below = extents(12);
    const wxRect screen(v.ClientToScreen(wxPoint(0, 0)), v.GetClientSize());
    EXPECT_TRUE(screen.Contains(wxPoint(at.x, at.y))) << at.x << "," << at.y;
    EXPECT_GT(at.width, 1);
    EXPECT_LT(at.width, 3 * v.NormalCharWidth());
    EXPECT_GE(at.height, v.LineHeight() / 2);
    EXPECT_EQ(next.y, at.y);
    EXPECT_GE(next.x, at.x + at.width - 1);
    EXPECT_GT(below.y, at.y);
    const wxPoint client = v.ScriptPositionToPoint(v.GetCaretPosition(), false);
    EXPECT_EQ(wxPoint(at.x, at.y), v.ClientToScreen(client));

    // In the coordinates of the window the same rectangle moves by the
    // window's place on the screen; a character of nowhere has none.
    Box window;
    atk_text_get_character_extents(text, caret, &window.x, &window.y, &window.width, &window.height,
                                   ATK_XY_WINDOW);
    EXPECT_EQ(window.width, at.width);
    EXPECT_LE(window.x, at.x);
}

// The line at an offset is the line as laid out: a long paragraph gives
// several lines that join up to the paragraph, its newline with the last.
TEST(ScriptViewerAccessible, TheLineAtAnOffsetIsTheWrappedLine)
{
    const char* const long_action = "The rain comes down on the old house while the family sleeps upstairs, and "
                                    "nobody hears the door open below them in the dark of the night.";
    const wxString action = long_action;
    ViewFixture f({{Element::Action, long_action}, {Element::Action, "End"}});
    ScriptViewer& v = *f.view;
    v.SetFocus();
    AtkText* text = ATK_TEXT(FocusedAccessible(&v));
    wxString joined;
    int offset = 0;
    int lines = 0;
    while (offset <= static_cast<int>(action.length()) && lines < 10) {
        gint start = -1;
        gint end = -1;
        const wxString line =
            TakeText(atk_text_get_string_at_offset(text, offset, ATK_TEXT_GRANULARITY_LINE, &start, &end));
        ASSERT_EQ(start, offset) << lines;
        ASSERT_GT(end, start) << lines;
        EXPECT_LE(line.length(), 62u) << line;
        joined += line;
        offset = end;
        ++lines;
    }
    EXPECT_GE(lines, 3);
    EXPECT_EQ(joined, action + "\n");
}

// Only the window with the keyboard focus says it is focused: a screen
// reader that finds two focused windows reads the wrong one.
TEST(ScriptViewerAccessible, OnlyTheWindowWithTheKeyboardFocusIsFocused)
{
    ViewFixture f({{Element::Action, "Hello there"}});
    ScriptViewer& v = *f.view;
    v.SetSize(wxSize(600, 600));
    auto* other = new wxTextCtrl(f.frame, wxID_ANY, "x", wxPoint(650, 10), wxSize(100, 30));
    v.SetFocus();
    WaitFor([&] { return wxWindow::FindFocus() == &v; });
    AtkObject* atk = FocusedAccessible(&v);
    ASSERT_NE(atk, nullptr);
    EXPECT_TRUE(HasState(atk, ATK_STATE_FOCUSED));
    other->SetFocus();
    WaitFor([&] { return wxWindow::FindFocus() == other; });
    ASSERT_EQ(wxWindow::FindFocus(), other);
    EXPECT_FALSE(HasState(atk, ATK_STATE_FOCUSED));
    for (AtkStateType state : {ATK_STATE_FOCUSABLE, ATK_STATE_SELECTABLE, ATK_STATE_SELECTED})
        EXPECT_TRUE(HasState(atk, state)) << atk_state_type_get_name(state);
}

class Rows : public NavigatorAccessibleRows {
public:
    int GetCurrentRow() const override { return current; }
    int GetRowCount() const override { return static_cast<int>(paragraphs.size()); }
    const Paragraph* GetRowParagraph(int row) const override { return paragraphs[static_cast<size_t>(row)]; }

    bool IsRowSelected(int row) const override { return row == current; }

    int current = -1;
    std::vector<const Paragraph*> paragraphs;
};

TEST(NavigatorControlAccessible, RowChangesAreSpokenOnceAndNoRowSaysNothing)
{
    ViewFixture f(SmallScript());
    Rows rows;
    rows.paragraphs = {f.Nth(0), f.Nth(1), f.Nth(2)};
    NavigatorControlAccessible a(f.frame, &rows);
    EXPECT_EQ(a.GetChildCount(), 3);
    rows.current = 1;
    EXPECT_EQ(a.GetValue(), f.Nth(1)->GetText());
    EXPECT_EQ(a.GetValue(), "");
    rows.current = -1;
    EXPECT_EQ(a.GetValue(), "");
    rows.current = 1;
    EXPECT_EQ(a.GetValue(), f.Nth(1)->GetText());
    rows.current = 7;
    EXPECT_EQ(a.GetValue(), "");
}

TEST(ScriptViewerAccessible, LocationIsTheWindowOnTheScreenAndHitsItsInside)
{
    ViewFixture f(SmallScript());
    ScriptViewerAccessible& a = f.view->GetAccessible();
    const wxRect r = a.GetLocation();
    EXPECT_EQ(r.GetSize(), f.view->GetSize());
    EXPECT_TRUE(a.HitTest(r.GetTopLeft()));
    EXPECT_FALSE(a.HitTest(wxPoint(r.x + r.width, r.y)));
}

}  // namespace
