// Finding the next misspelt word in a range: what counts as a word, and
// where the search stops.
#include "model/spelling.h"
#include "fixtures/screenplay_builder.h"
#include "fixtures/test_dictionary.h"
#include "model/paragraph.h"

#include <gtest/gtest.h>

namespace {

TEST(FindNextMisspelling, WordsAreLettersWithInnerApostrophesAndEndWithinTheRange)
{
    const struct {
        const char* text;
        int32_t from;
        int32_t range_end;  // -1: the paragraph's end
        const char* found;  // empty: none
    } cases[] = {
        {"the cat", 0, -1, ""},
        {"the cta", 0, -1, "cta"},
        {"don't stop", 0, -1, "stop"},
        {"cats' tails", 0, -1, "cats"},
        {"well-knwn 2nd", 0, -1, "knwn"},
        {"2nd", 0, -1, "nd"},
        {"the cta", 5, -1, "ta"},
        {"the cta", 0, 6, ""},  // "cta" would end past the range
        {"the cta", 0, 7, "cta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = BuildScreenplay({{Element::Action, c.text}});
        SpellingInterface& spelling = *s->spelling_interface;
        ASSERT_TRUE(spelling.ChangeDictionary(WriteTestDictionary("xx_FIND", {"the", "cat", "don't", "well", "tails"})));
        Paragraph* p = s->root;
        const int32_t end = c.range_end < 0 ? p->GetLength() : c.range_end;
        ScriptRange found;
        const bool any = spelling.FindNextMisspelling(ScriptRange(ScriptPosition(p, 0), ScriptPosition(p, end)),
                                                      ScriptPosition(p, c.from), found);
        const wxString word = any ? p->GetText().Mid(static_cast<size_t>(found.start.offset),
                                                     static_cast<size_t>(found.end.offset - found.start.offset + 1))
                                  : wxString();
        EXPECT_EQ(word, wxString::FromUTF8(c.found));
    }
}

TEST(FindNextMisspelling, GoesOnInLaterParagraphsAndChecksAllCapsUpperCased)
{
    auto s = BuildScreenplay({{Element::Action, "the cat"}, {Element::SceneHeading, "int. kitchen kitchn"}});
    SpellingInterface& spelling = *s->spelling_interface;
    ASSERT_TRUE(spelling.ChangeDictionary(WriteTestDictionary("xx_CAPS", {"the", "cat", "INT", "KITCHEN"})));
    Paragraph* last = s->root->GetNext();
    ScriptRange found;
    ASSERT_TRUE(spelling.FindNextMisspelling(
        ScriptRange(ScriptPosition(s->root, 0), ScriptPosition(last, last->GetLength())),
        ScriptPosition(s->root, 0), found));
    EXPECT_EQ(found.start, ScriptPosition(last, 13));
    EXPECT_EQ(found.end, ScriptPosition(last, 18));
    EXPECT_FALSE(spelling.FindNextMisspelling(ScriptRange(), ScriptPosition(s->root, 0), found));
}

}  // namespace
