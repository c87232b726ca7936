#include "model/spelling.h"
#include "model/spellthread.h"
#include "model/scriptchange.h"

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
    p->SetMisspellings({{0, 2}, {8, 10}, {15, 17}});
    p->spelling_checked = true;
    ClearMisspellings(p, 9);
    ASSERT_EQ(p->Extras().misspellings.size(), 1u);
    EXPECT_EQ(p->Extras().misspellings[0].last, 2);
    EXPECT_FALSE(p->spelling_checked);
    ClearMisspellings(p, 0);
    EXPECT_TRUE(p->Extras().misspellings.empty());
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

// The windows learn that a dictionary is being read and when it has been
// read; a name whose files are missing loads nothing and announces nothing.
TEST(SpellingInterface, LoadingADictionaryIsAnnouncedFromStartToEnd)
{
    auto screenplay = BuildScreenplay({{Element::Action, "x"}});
    SpellingInterface& spelling = *screenplay->spelling_interface;
    const wxString name = WriteTestDictionary("xx_NOTICE", {"the"});
    std::vector<ScriptChange::Kind> seen;
    Subscription watch = screenplay->changes.Subscribe([&](const ScriptChange& change) {
        if (change.kind == ScriptChange::Kind::DictionaryLoading || change.kind == ScriptChange::Kind::DictionaryLoaded)
            seen.push_back(change.kind);
    });
    EXPECT_FALSE(spelling.ChangeDictionary("xx_NOTICE_MISSING"));
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(spelling.ChangeDictionary(name));
    EXPECT_EQ(seen, (std::vector<ScriptChange::Kind>{ScriptChange::Kind::DictionaryLoading,
                                                     ScriptChange::Kind::DictionaryLoaded}));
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
    p->SetMisspellings({{0, 2}, {15, 17}});
    RemoveMisspellingAt(ScriptPosition(p, 17));
    ASSERT_EQ(p->Extras().misspellings.size(), 1u);
    EXPECT_EQ(p->Extras().misspellings[0].first, 0);
    RemoveMisspellingAt(ScriptPosition(p, 3));
    EXPECT_EQ(p->Extras().misspellings.size(), 1u);
}

}  // namespace

namespace {

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

// "global.dict" is read line by line whatever its line ends and encoding,
// empty lines included, and written back as UTF-8 lines ended by CR LF.
TEST(GlobalDictionary, ReadsEveryLineInAnyEncodingAndWritesCrLfUtf8)
{
    const wxString path = GetGlobalDictionaryPath();
    const struct {
        const char* name;
        std::string bytes;
        wxArrayString words;
    } cases[] = {
        {"LF, an empty line, last line end", "one\n\ntwo\n", Strings({"one", "", "two"})},
        {"CR LF and CR", "one\r\ntwo\rthree", Strings({"one", "two", "three"})},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" "caf\xC3\xA9\n", Strings({"café"})},
        {"UTF-16 LE with a mark", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\n\0", 12), Strings({"café"})},
        {"no mark, not UTF-8", "caf\xE9\n", Strings({"café"})},
        {"blanks kept", " spaced \n", Strings({" spaced "})},
    };
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        wxArrayString words = Strings({"old"});
        ReadGlobalDictionary(words);
        EXPECT_EQ(words, c.words) << c.name;
    }
    wxRemoveFile(path);
    wxArrayString kept = Strings({"old"});
    ReadGlobalDictionary(kept);
    EXPECT_EQ(kept, Strings({"old"})) << "a missing file leaves the list";

    wxArrayString& global = GetGlobalDictionary();
    const wxArrayString before = global;
    global = Strings({"café", "", "Zorg"});
    ASSERT_TRUE(WriteGlobalDictionary());
    EXPECT_EQ(ReadBytes(path), "caf\xC3\xA9\r\n\r\nZorg\r\n");
    global = before;
    wxRemoveFile(path);
}

TEST(GlobalDictionary, AWriteThatFailsIsReportedAndKeepsTheWords)
{
    // A regular file where the user data folder's file would need a folder.
    const wxString blocker = wxFileName(MakeTestFolder(), "file").GetFullPath();
    WriteBytes(blocker, "x");
    const wxString data = wxGetenv("XDG_DATA_HOME");
    wxSetEnv("XDG_DATA_HOME", blocker);
    wxArrayString& global = GetGlobalDictionary();
    const wxArrayString before = global;
    global = Strings({"kept"});
    EXPECT_FALSE(WriteGlobalDictionary());
    EXPECT_EQ(global, Strings({"kept"}));
    global = before;
    wxSetEnv("XDG_DATA_HOME", data);
}

TEST(SpellingInterface, TheGlobalListAcceptsWordsEvenWithoutADictionary)
{
    auto screenplay = BuildScreenplay({{Element::Action, "x"}});
    SpellingInterface& spelling = *screenplay->spelling_interface;
    EXPECT_FALSE(spelling.ChangeDictionary("xx_NONE_HERE"));
    wxArrayString& global = GetGlobalDictionary();
    const wxArrayString before = global;
    global = Strings({"Zorg"});
    EXPECT_TRUE(spelling.CheckWord("zORG"));
    global = before;
    EXPECT_FALSE(spelling.CheckWord("zORG"));
}

// English suggestions never offer the blocked word, but do offer the
// ordinary word that begins with it; other languages are left alone.
TEST(SpellingInterface, EnglishSuggestionsLeaveOutTheBlockedWord)
{
    const wxString dictionary = WriteTestDictionary("en_XX", {"niggard", "niggas", "nigh"});
    WriteTestDictionary("fr_XX", {"niggard", "niggas", "nigh"});
    auto screenplay = BuildScreenplay({{Element::Action, "x"}});
    SpellingInterface& spelling = *screenplay->spelling_interface;
    wxArrayString offered = Strings({"Niggas", "niggard", "nigh", "NiggardLY"});
    ASSERT_TRUE(spelling.ChangeDictionary(dictionary));
    spelling.FilterSuggestions(offered);
    EXPECT_EQ(offered, Strings({"niggard", "nigh", "NiggardLY"}));
    // A language whose files are missing changes nothing: the English
    // dictionary and its filter stay in use.
    EXPECT_FALSE(spelling.ChangeDictionary("fr_MISSING"));
    EXPECT_EQ(spelling.GetLanguage(), dictionary);
    EXPECT_EQ(screenplay->language, dictionary);
    wxArrayString again = Strings({"Niggas", "nigh"});
    spelling.FilterSuggestions(again);
    EXPECT_EQ(again, Strings({"nigh"}));
    ASSERT_TRUE(spelling.ChangeDictionary("fr_XX"));
    wxArrayString french = Strings({"Niggas", "nigh"});
    spelling.FilterSuggestions(french);
    EXPECT_EQ(french, Strings({"Niggas", "nigh"}));
}

}  // namespace
