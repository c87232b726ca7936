// The background spell check, one paragraph a step: which words it marks,
// the word still being typed at the caret, and the setting that stops it.
#include "model/spelling.h"
#include "model/spellthread.h"
#include "fixtures/screenplay_builder.h"
#include "fixtures/test_dictionary.h"
#include "harness/scoped_pref.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> Marks(const Paragraph* p)
{
    std::vector<std::pair<int, int>> marks;
    for (const ParagraphRange& range : p->Extras().misspellings)
        marks.emplace_back(range.first, range.last);
    return marks;
}

// Steps until the pass is over; the number of steps taken.
int RunPass(SpellingThread& checker, bool force)
{
    int steps = 1;
    while (checker.SpellThread(force) && steps < 100)
        ++steps;
    return steps;
}

TEST(SpellThread, APassMarksEveryParagraphsMisspeltWordsAndThenStops)
{
    ScopedPref checking("Spell checking", true);
    auto s = BuildScreenplay({{Element::Action, "the cta sat"},
                              {Element::Action, ""},
                              {Element::Action, "teh cat satt"}});
    ASSERT_TRUE(s->spelling_interface->ChangeDictionary(WriteTestDictionary("xx_PASS", {"the", "cat", "sat"})));
    SpellingThread& checker = *s->spelling_thread;
    Paragraph* first = s->root;
    Paragraph* last = first->GetNext()->GetNext();
    checker.MarkDirty(first, false);
    EXPECT_EQ(RunPass(checker, false), 3);
    EXPECT_EQ(Marks(first), (std::vector<std::pair<int, int>>{{4, 6}}));
    EXPECT_EQ(Marks(last), (std::vector<std::pair<int, int>>{{0, 2}, {8, 11}}));
    EXPECT_TRUE(first->spelling_checked);
    EXPECT_TRUE(last->spelling_checked);
    EXPECT_EQ(checker.GetNextParagraph(), nullptr);

    // A checked paragraph is passed over; a marked one is checked again.
    first->SetMisspellings({});
    checker.MarkDirty(last, false);
    RunPass(checker, false);
    EXPECT_TRUE(first->Extras().misspellings.empty());

    // With checking off a step does nothing.
    ScopedPref off("Spell checking", false);
    last->SetMisspellings({});
    checker.MarkDirty(last, false);
    EXPECT_FALSE(checker.SpellThread(false));
    EXPECT_TRUE(last->Extras().misspellings.empty());
}

TEST(SpellThread, TheWordTheCaretEndsWaitsUnlessForced)
{
    ScopedPref checking("Spell checking", true);
    FakeViewer viewer;
    auto s = BuildScreenplay({{Element::Action, "the cta"}}, &viewer);
    ASSERT_TRUE(s->spelling_interface->ChangeDictionary(WriteTestDictionary("xx_CARET", {"the", "cat"})));
    Paragraph* p = s->root;
    s->edit.caret = ScriptPosition(p, 7);  // just after "cta"
    SpellingThread& checker = *s->spelling_thread;
    checker.MarkDirty(p, false);
    RunPass(checker, false);
    EXPECT_TRUE(p->Extras().misspellings.empty()) << "still being typed";
    EXPECT_FALSE(p->spelling_checked);

    checker.MarkDirty(p, false);
    RunPass(checker, true);
    EXPECT_EQ(Marks(p), (std::vector<std::pair<int, int>>{{4, 6}}));
    EXPECT_TRUE(p->spelling_checked);
}

}  // namespace
