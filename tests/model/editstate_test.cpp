#include "model/editstate.h"

#include "fixtures/screenplay_builder.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>

namespace {

TEST(EditState, ASelectionIsClampedToTheTextOfItsParagraphs)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Rain."}, {Element::Action, "Wind on the barn."}});
    Paragraph* first = screenplay->root;
    Paragraph* second = first->GetNext();
    Paragraph loose(nullptr);  // in no screenplay: kept as it is
    struct Case {
        const char* what;
        ScriptRange set;
        ScriptRange kept;
    };
    const Case cases[] = {
        {"inside", {{first, 1}, {second, 4}}, {{first, 1}, {second, 4}}},
        {"past the end", {{first, 2}, {second, 40}}, {{first, 2}, {second, 17}}},
        {"before the start", {{first, -3}, {first, 5}}, {{first, 0}, {first, 5}}},
        {"none", {}, {}},
        {"no screenplay", {{&loose, -1}, {&loose, 9}}, {{&loose, -1}, {&loose, 9}}},
    };
    EditState edit;
    for (const Case& c : cases) {
        edit.SetSelection(c.set);
        EXPECT_EQ(edit.selection.start, c.kept.start) << c.what;
        EXPECT_EQ(edit.selection.end, c.kept.end) << c.what;
    }
}

TEST(EditState, PlacingTheCaretStartsTheAnchorThere)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Rain."}});
    EditState edit;
    edit.anchor = ScriptRange(ScriptPosition(screenplay->root, 0), ScriptPosition(screenplay->root, 5));
    edit.SetCaret(ScriptPosition(screenplay->root, 3));
    EXPECT_EQ(edit.caret, ScriptPosition(screenplay->root, 3));
    EXPECT_EQ(edit.anchor.start, edit.caret);
    EXPECT_EQ(edit.anchor.end, edit.caret);
}

TEST(EditState, SmartSelectionTakesOneBlankAfterWholeWords)
{
    auto screenplay = BuildScreenplay({{Element::Action, "one two  three x"},
                                       {Element::Action, "four five "}});
    Paragraph* first = screenplay->root;
    Paragraph* second = first->GetNext();
    struct Case {
        const char* what;
        Paragraph* start;
        int32_t from;
        Paragraph* end;
        int32_t to;
        int32_t expected_to;
    };
    const Case cases[] = {
        {"first word", first, 0, first, 3, 4},
        {"part of a word", first, 1, first, 3, 3},
        {"ends inside a word", first, 0, first, 2, 2},
        {"two blanks follow", first, 4, first, 7, 7},
        {"blank already taken", first, 0, first, 4, 4},
        {"word after a blank", first, 9, first, 14, 15},
        {"at the paragraph's end", first, 15, first, 16, 16},
        {"across paragraphs", first, 5, second, 4, 5},
        {"the blank ends the paragraph", second, 5, second, 9, 9},
        {"empty range", first, 3, first, 3, 3},
    };
    const bool was = GetPrefs().GetBool("Smart selection");
    GetPrefs().SetBool("Smart selection", true);
    for (const Case& c : cases) {
        const ScriptRange range(ScriptPosition(c.start, c.from), ScriptPosition(c.end, c.to));
        const ScriptRange smart = EditState::ApplySmartSelection(range);
        EXPECT_EQ(smart.start, range.start) << c.what;
        EXPECT_EQ(smart.end, ScriptPosition(c.end, c.expected_to)) << c.what;
    }
    GetPrefs().SetBool("Smart selection", false);
    const ScriptRange word(ScriptPosition(first, 0), ScriptPosition(first, 3));
    EXPECT_EQ(EditState::ApplySmartSelection(word).end, word.end) << "setting off";
    GetPrefs().SetBool("Smart selection", was);
}

}  // namespace
