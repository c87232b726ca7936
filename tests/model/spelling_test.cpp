#include "model/spelling.h"
#include "model/spellthread.h"

#include "fixtures/screenplay_builder.h"
#include "foundation/folders.h"
#include "harness/string_arrays.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(SpellingThread, MarkDirtyMovesTheCheckBackUnlessItIsAlreadyEarlier)
{
    auto screenplay = BuildScreenplay({{Element::Action, "one"}, {Element::Action, "two"},
                                       {Element::Action, "three"}});
    const std::vector<Paragraph*> p = ChainOf(screenplay->root);
    SpellingThread& check = *screenplay->spelling_thread;
    for (Paragraph* q : p)
        q->spelling_checked = true;

    check.MarkDirty(p[2], false);
    EXPECT_EQ(check.GetNextParagraph(), p[2]);
    EXPECT_FALSE(p[2]->spelling_checked);
    check.MarkDirty(p[1], true);
    EXPECT_EQ(check.GetNextParagraph(), p[1]) << "p[1] comes earlier";
    check.MarkDirty(p[2], true);
    EXPECT_EQ(check.GetNextParagraph(), p[1]) << "the check stays at the earlier paragraph";
    EXPECT_FALSE(p[2]->spelling_checked) << "but the paragraph is checked again";
    check.MarkDirty(p[2], false);
    EXPECT_EQ(check.GetNextParagraph(), p[2]);
    check.MarkDirty(nullptr, false);
    EXPECT_EQ(check.GetNextParagraph(), nullptr);
    EXPECT_TRUE(p[0]->spelling_checked);
}

TEST(Misspellings, ClearedFromAnOffsetOn)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Teh cat sat on teh mat"}});
    Paragraph* p = screenplay->root;
    p->misspellings = {{0, 2}, {8, 10}, {15, 17}};
    p->spelling_checked = true;
    ClearMisspellings(p, 9);
    ASSERT_EQ(p->misspellings.size(), 1u);
    EXPECT_EQ(p->misspellings[0].last, 2);
    EXPECT_FALSE(p->spelling_checked);
    ClearMisspellings(p, 0);
    EXPECT_TRUE(p->misspellings.empty());
    ClearMisspellings(nullptr, 0);
}

}  // namespace

#include "fixtures/test_dictionary.h"

namespace {

TEST(SpellingInterface, AcceptsDictionaryWordsAndTheScreenplaysWordLists)
{
    auto screenplay = BuildScreenplay({{Element::Action, "x"}});
    SpellingInterface& spelling = *screenplay->spelling_interface;
    ASSERT_TRUE(spelling.ChangeDictionary(WriteTestDictionary("xx_LISTS", {"the", "receive"})));
    EXPECT_EQ(screenplay->language, "xx_LISTS");
    screenplay->scene_intros = Strings({"INT."});
    screenplay->ignored = Strings({"Zorg"});
    const struct {
        const char* word;
        bool accepted;
    } cases[] = {
        {"the", true}, {"The", true}, {"teh", false}, {"int", true}, {"ZORG", true}, {"\u2019", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spelling.CheckWord(wxString::FromUTF8(c.word)), c.accepted) << c.word;

    EXPECT_TRUE(spelling.AddWord("Blorp", screenplay->user_dictionary));
    EXPECT_TRUE(spelling.AddWord("Blorp", screenplay->user_dictionary));
    EXPECT_EQ(screenplay->user_dictionary, Strings({"Blorp"})) << "added once";
    EXPECT_TRUE(spelling.CheckWord("Blorp"));
    spelling.AddWord(wxString('a', 125), screenplay->user_dictionary);
    screenplay->user_dictionary.Clear();
    EXPECT_FALSE(spelling.CheckWord(wxString('a', 125))) << "too long to look up";
}

TEST(SpellingInterface, SuggestsInTheDictionarysOrderAndWithoutADictionaryOnlyListsCount)
{
    auto screenplay = BuildScreenplay({{Element::Action, "x"}});
    SpellingInterface& spelling = *screenplay->spelling_interface;
    ASSERT_TRUE(spelling.ChangeDictionary(WriteTestDictionary("xx_SUGGEST", {"the", "receive", "don't"})));
    EXPECT_EQ(spelling.GetSuggestions("teh"), Strings({"the"}));
    EXPECT_EQ(spelling.GetSuggestions("recieve"), Strings({"receive"}));
    EXPECT_TRUE(spelling.CheckWord(wxString::FromUTF8("don\u2019t"))) << "a curly apostrophe is looked up straight";

    auto other = BuildScreenplay({{Element::Action, "x"}});
    SpellingInterface& missing = *other->spelling_interface;
    EXPECT_FALSE(missing.ChangeDictionary("xx_MISSING"));
    EXPECT_FALSE(missing.IsDictionaryLoaded());
    EXPECT_FALSE(missing.CheckWord("the"));
    EXPECT_TRUE(missing.GetSuggestions("teh").empty());
    other->user_dictionary.Add("the");
    EXPECT_TRUE(missing.CheckWord("THE"));
    EXPECT_FALSE(missing.ChangeDictionary("../xx_SUGGEST")) << "a dictionary name is a plain file name";
}

// The dictionaries the system's spelling packages install are found, after
// the user's own and the program's.
TEST(SpellingInterface, FindsDictionariesInTheSystemsFolders)
{
    const wxString first = MakeTestFolder();
    const wxString second = MakeTestFolder();
    WriteTestDictionaryIn(second, "xx_SYSTEM", {"cat"});
    WriteTestDictionaryIn(first, "xx_SHADOW", {"cat"});
    WriteTestDictionaryIn(second, "xx_SHADOW", {"dog"});
    const std::vector<wxString> previous = SetSystemDictionaryFolders({first, second});
    const wxArrayString listed = ListBuiltInDictionaries();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "xx_SYSTEM"), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "xx_SHADOW"), 1) << "listed once, though in two folders";

    auto screenplay = BuildScreenplay({{Element::Action, "x"}});
    SpellingInterface& spelling = *screenplay->spelling_interface;
    ASSERT_TRUE(spelling.ChangeDictionary("xx_SYSTEM"));
    EXPECT_TRUE(spelling.CheckWord("cat"));
    ASSERT_TRUE(spelling.ChangeDictionary("xx_SHADOW"));
    EXPECT_TRUE(spelling.CheckWord("cat")) << "the first system folder comes first";
    EXPECT_FALSE(spelling.CheckWord("dog"));

    WriteTestDictionary("xx_SYSTEM", {"dog"});
    ASSERT_TRUE(spelling.ChangeDictionary("xx_SYSTEM"));
    EXPECT_TRUE(spelling.CheckWord("dog")) << "the user's dictionary comes before the system's";
    EXPECT_FALSE(spelling.CheckWord("cat"));
    SetSystemDictionaryFolders(previous);
}

// The English dictionary of Debian's hunspell-en-us (installed with the
// build's dependencies) serves a new screenplay, whose language is en_US.
TEST(SpellingInterface, ANewScreenplayChecksWithTheInstalledEnglishDictionary)
{
    const std::vector<wxString> previous = SetSystemDictionaryFolders(StandardSystemDictionaryFolders());
    auto screenplay = BuildScreenplay({{Element::Action, "This is fnie."}});
    SpellingInterface& spelling = *screenplay->spelling_interface;
    EXPECT_TRUE(spelling.CheckWord("This"));
    EXPECT_TRUE(spelling.IsDictionaryLoaded());
    EXPECT_FALSE(spelling.CheckWord("fnie"));
    const wxArrayString suggestions = spelling.GetSuggestions("Thsi");
    EXPECT_NE(suggestions.Index("This"), wxNOT_FOUND);
    SetSystemDictionaryFolders(previous);
}

TEST(Misspellings, RemovedWhereTheyHoldThePosition)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Teh cat sat on teh mat"}});
    Paragraph* p = screenplay->root;
    p->misspellings = {{0, 2}, {15, 17}};
    RemoveMisspellingAt(ScriptPosition(p, 17));
    ASSERT_EQ(p->misspellings.size(), 1u);
    EXPECT_EQ(p->misspellings[0].first, 0);
    RemoveMisspellingAt(ScriptPosition(p, 3));
    EXPECT_EQ(p->misspellings.size(), 1u);
}

}  // namespace
