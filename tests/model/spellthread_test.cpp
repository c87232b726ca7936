// The background spell check, one paragraph a step: which words it marks,
// the word still being typed at the caret, the setting that stops it, and
// paragraphs deleted, inserted or skipped while a pass is under way.
#include "model/spelling.h"
#include "model/spellthread.h"
#include "fixtures/screenplay_builder.h"
#include "fixtures/test_dictionary.h"
#include "harness/scoped_pref.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>

#include <memory>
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

// Six paragraphs, each with one misspelled word ("teh") at its start.
std::unique_ptr<Screenplay> SixMisspeltParagraphs()
{
    auto s = BuildScreenplay({{Element::Action, "teh cat"},
                              {Element::Action, "teh cat"},
                              {Element::Action, "teh cat"},
                              {Element::Action, "teh cat"},
                              {Element::Action, "teh cat"},
                              {Element::Action, "teh cat"}});
    EXPECT_TRUE(s->spelling_interface->ChangeDictionary(WriteTestDictionary("xx_EDIT", {"the", "cat"})));
    return s;
}

// The paragraphs of the chain that the pass has not checked or not marked.
int UncheckedParagraphs(const Screenplay& s)
{
    int unchecked = 0;
    for (const Paragraph* p = s.root; p != nullptr; p = p->GetNext())
        if (!p->spelling_checked || Marks(p) != std::vector<std::pair<int, int>>{{0, 2}})
            ++unchecked;
    return unchecked;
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

// A change in the middle of a pass, made as commands make it: the pass
// still ends with every paragraph of the chain checked.
TEST(SpellThread, APassChangedMidwayStillChecksEveryParagraph)
{
    ScopedPref checking("Spell checking", true);
    struct Case {
        const char* change;
        // Returns a paragraph taken out of the chain, if any, to free
        // after the pass.
        std::unique_ptr<Paragraph> (*apply)(Screenplay& s, SpellingThread& checker);
    };
    const Case cases[] = {
        {"the paragraph checked next is deleted",
         [](Screenplay&, SpellingThread& checker) {
             delete checker.GetNextParagraph();
             return std::unique_ptr<Paragraph>();
         }},
        {"the paragraph checked next is taken out and kept",
         [](Screenplay& s, SpellingThread& checker) {
             std::unique_ptr<Paragraph> taken(checker.GetNextParagraph());
             taken->Unlink();
             s.root->RenumberFrom(0, true);
             return taken;
         }},
        {"a paragraph is inserted before the pass",
         [](Screenplay& s, SpellingThread& checker) {
             Paragraph* p = s.root->InsertAfter(new Paragraph(&s));
             p->InsertText(0, "teh cat");
             checker.MarkDirty(p, true);
             return std::unique_ptr<Paragraph>();
         }},
        {"a paragraph is inserted after the pass",
         [](Screenplay& s, SpellingThread& checker) {
             Paragraph* p = GetLastInChain(s.root)->InsertAfter(new Paragraph(&s));
             p->InsertText(0, "teh cat");
             checker.MarkDirty(p, true);
             return std::unique_ptr<Paragraph>();
         }},
        {"the pass is sent ahead to a later paragraph",
         [](Screenplay& s, SpellingThread& checker) {
             checker.MarkDirty(GetLastInChain(s.root), false);
             return std::unique_ptr<Paragraph>();
         }},
        {"the pass is stopped and resumed further on",
         [](Screenplay& s, SpellingThread& checker) {
             checker.MarkDirty(nullptr, false);
             EXPECT_FALSE(checker.SpellThread(false));
             checker.MarkDirty(GetLastInChain(s.root)->GetPrevious(), false);
             return std::unique_ptr<Paragraph>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto s = SixMisspeltParagraphs();
        SpellingThread& checker = *s->spelling_thread;
        checker.MarkDirty(s->root, false);
        ASSERT_TRUE(checker.SpellThread(false));
        ASSERT_TRUE(checker.SpellThread(false));
        ASSERT_NE(checker.GetNextParagraph(), nullptr);
        const std::unique_ptr<Paragraph> taken = c.apply(*s, checker);
        RunPass(checker, false);
        EXPECT_EQ(checker.GetNextParagraph(), nullptr);
        EXPECT_EQ(UncheckedParagraphs(*s), 0);
    }
}

}  // namespace
