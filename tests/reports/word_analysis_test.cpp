// The Statistics report's word analysis and the small report texts it
// shares: how text splits into words, the extension letters of cues, the
// common words, profanity entries and stems, ties at the frequency list's
// end, the Action/Dialogue Index's bands and whole percentages.
#include "fixtures/screenplay_builder.h"
#include "reports/reporttext.h"
#include "reports/wordanalysis.h"

#include <gtest/gtest.h>

namespace {

// The frequency list as "word count" items joined by ", ".
wxString Listed(const WordAnalysis& analysis)
{
    wxString listed;
    for (const WordFrequency& entry : analysis.FrequencyList())
        listed += wxString::Format("%s%s %u", listed.empty() ? "" : ", ", entry.word, entry.count);
    return listed;
}

struct SplitCase {
    const char* text;
    bool limit;
    bool omit;
    const char* expected;
};

TEST(WordAnalysisTest, SplitsCleansAndCountsWords)
{
    const SplitCase cases[] = {
        // Brackets are punctuation, the apostrophe stays inside the word,
        // the empty token between comma and blank is skipped.
        {"(Don't go), she said.", true, false, "don't 1, go 1, said 1, she 1"},
        {"Well-known", true, false, "known 1, well 1"},
        {"Well-known", true, true, "known 1"},
        {"Door, DOOR and door", true, true, "door 3"},
        {"Door, DOOR and door", true, false, "door 3, and 1"},
        // Cue extensions: the first letter falls away without the limit.
        {"JOHN (V.O.)", false, false, "john 1, o 1"},
        {"JOHN (V.O.)", true, false, "john 1, o 1, v 1"},
        {"MARY (O.S.) ANN (o.c.)", false, false, "ann 1, c 1, mary 1, s 1"},
        {"v. o", false, false, "o 1, v 1"},
        // Tabs, colons and semicolons are no delimiters; slashes and
        // question marks are.
        {"yes/no?maybe\ttwo:three;", true, false, "maybe\ttwo:three 1, no 1, yes 1"},
        {"...!!", true, false, ""},
        {"", true, false, ""},
        {"\"Élan\" ÉLAN", true, false, "élan 2"},
    };
    for (const SplitCase& c : cases) {
        WordAnalysis analysis(c.limit, c.omit, true);
        analysis.AddText(wxString::FromUTF8(c.text));
        EXPECT_EQ(Listed(analysis), wxString::FromUTF8(c.expected)) << c.text;
    }
}

TEST(WordAnalysisTest, LimitTakesOnlyActionDialogueAndParentheticalParagraphs)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                                       {Element::Action, "Steam rises."},
                                       {Element::Character, "JOHN (V.O.)"},
                                       {Element::Parenthetical, "(softly)"},
                                       {Element::Dialogue, "Steam again."},
                                       {Element::Transition, "CUT TO:"}});
    WordAnalysis limited(true, false, true);
    limited.AddScript(screenplay->root);
    EXPECT_EQ(Listed(limited), "steam 2, again 1, rises 1, softly 1");
    WordAnalysis whole(false, false, true);
    whole.AddScript(screenplay->root);
    EXPECT_EQ(Listed(whole), "steam 2, again 1, cut 1, int 1, john 1, kitchen 1, night 1, o 1, rises 1, softly 1, "
                             "to 1");
}

TEST(WordAnalysisTest, ProfanityCountsForTheFirstMatchingEntry)
{
    WordAnalysis analysis(true, false, true);
    // Whole words only: bitchy, damnation, cocktail and assholes begin like
    // an entry but are other words; a stem entry counts its stem alone.
    analysis.AddText("bitches bitchy bitch Bitch! hello damnation cocktail damn asshat assholes");
    const std::vector<std::wstring>& list = WordAnalysis::ProfanityList();
    ASSERT_EQ(list.size(), 56u);
    ASSERT_EQ(WordAnalysis::CommonWords().size(), 102u);
    auto count = [&](const wchar_t* entry) {
        const auto at = std::find(list.begin(), list.end(), std::wstring(entry));
        return analysis.ProfanityCounts()[static_cast<size_t>(at - list.begin())];
    };
    EXPECT_EQ(count(L"bitches"), 1u);
    EXPECT_EQ(count(L"bitch"), 2u);
    EXPECT_EQ(count(L"bitch*"), 0u);
    EXPECT_EQ(count(L"damn*"), 1u);
    EXPECT_EQ(count(L"asshat*"), 1u);
    EXPECT_EQ(count(L"asshole*"), 0u);
    EXPECT_EQ(count(L"cock"), 0u);
    EXPECT_TRUE(analysis.FoundProfanity());
    EXPECT_EQ(analysis.ProfanityHtml(),
              "<p><font size=\"+1\"><b><u>Profanity</u></b></font></p><p></p>\n"
              "<p>Number of uses of profanity:</p><p></p>\n"
              "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\n"
              "<tr><td>asshat</td><td>1</td></tr>\n"
              "<tr><td>bitch</td><td>2</td></tr>\n"
              "<tr><td>bitches</td><td>1</td></tr>\n"
              "<tr><td>damn</td><td>1</td></tr>\n"
              "</table>\n");
    EXPECT_EQ(analysis.ProfanityCsv(), "\"Profanity\",\"Uses\"\n\"asshat\",1\n\"bitch\",2\n\"bitches\",1\n"
                                       "\"damn\",1\n\n");
}

TEST(WordAnalysisTest, OtherLanguagesHaveNeitherListButTheOmitHeadingStays)
{
    WordAnalysis analysis(true, true, false);
    analysis.AddText("the damn the");
    EXPECT_FALSE(analysis.FoundProfanity());
    EXPECT_EQ(analysis.Count("the"), 2u) << "nothing is omitted";
    EXPECT_EQ(analysis.ProfanityHtml(),
              "<p><font size=\"+1\"><b><u>Profanity</u></b></font></p><p></p>\n<p>None found.</p>\n");
    EXPECT_EQ(WordAnalysis::WordOccurrenceHtml(analysis.FrequencyList(), true),
              "<p><font size=\"+1\"><b><u>Word Occurrence</u></b></font></p><p></p>\n"
              "<p>2 most frequently used words (omitting commonly used words):</p><p></p>\n"
              "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\n"
              "<tr><td width=\"20%\" >the (2)</td><td width=\"20%\" >damn (1)</td></tr>\n"
              "</table>\n");
}

TEST(WordAnalysisTest, OnlyCommonWordsLeaveNoWordOccurrenceSection)
{
    WordAnalysis analysis(true, true, true);
    analysis.AddText("The man and the woman.");
    EXPECT_EQ(Listed(analysis), "woman 1");
    WordAnalysis common(true, true, true);
    common.AddText("The man, and the day.");
    EXPECT_TRUE(common.FrequencyList().empty());
    EXPECT_EQ(WordAnalysis::WordOccurrenceHtml(common.FrequencyList(), true), "");
}

// Words "a000".."aNNN" used count times each.
void AddWords(WordAnalysis& analysis, const char* prefix, int words, int count)
{
    wxString text;
    for (int w = 0; w < words; ++w) {
        for (int c = 0; c < count; ++c)
            text += wxString::Format("%s%03d ", prefix, w);
    }
    analysis.AddText(text);
}

TEST(WordAnalysisTest, FrequencyListTakesTheLastCountWhole)
{
    struct TieCase {
        int above;   // words used three times
        int tied;    // words used twice
        size_t expected;
    };
    const TieCase cases[] = {{145, 12, 157}, {150, 12, 150}, {149, 1, 150}, {10, 5, 55}, {0, 200, 200}};
    for (const TieCase& c : cases) {
        WordAnalysis analysis(true, false, true);
        AddWords(analysis, "x", c.above, 3);
        AddWords(analysis, "y", c.tied, 2);
        AddWords(analysis, "z", 40, 1);
        const std::vector<WordFrequency> list = analysis.FrequencyList();
        EXPECT_EQ(list.size(), c.expected) << c.above << " above, " << c.tied << " tied";
        for (size_t i = 1; i < list.size(); ++i) {
            const bool ordered = list[i - 1].count > list[i].count ||
                                 (list[i - 1].count == list[i].count && list[i - 1].word < list[i].word);
            EXPECT_TRUE(ordered) << list[i - 1].word << " before " << list[i].word;
        }
    }
    WordAnalysis few(true, false, true);
    AddWords(few, "w", 6, 1);
    EXPECT_EQ(WordAnalysis::WordOccurrenceHtml(few.FrequencyList(), false),
              "<p><font size=\"+1\"><b><u>Word Occurrence</u></b></font></p><p></p>\n"
              "<p>6 most frequently used words:</p><p></p>\n"
              "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\n"
              "<tr><td width=\"20%\" >w000 (1)</td><td width=\"20%\" >w001 (1)</td><td width=\"20%\" >w002 (1)</td>"
              "<td width=\"20%\" >w003 (1)</td><td width=\"20%\" >w004 (1)</td></tr>\n"
              "<tr><td width=\"20%\" >w005 (1)</td></tr>\n"
              "</table>\n");
}

TEST(ReportTextTest, ActionDialogueIndexBands)
{
    struct BandCase {
        double pa, pd;
        const char* description;
        const char* shown;
    };
    const BandCase cases[] = {
        {100, 0, "almost entirely weighted in favor of Action", "9.0"},
        {90, 10, "almost entirely weighted in favor of Action", "9.0"},
        {89, 11, "heavily weighted in favor of Action", "8.1"},
        {75, 25, "strongly weighted in favor of Action", "3.0"},
        {67, 33, "strongly weighted in favor of Action", "2.0"},
        {66, 34, "fairly weighted in favor of Action", "1.9"},
        {57, 43, "somewhat weighted in favor of Action", "1.3"},
        {55, 50, "evenly balanced between the two", "1.1"},
        {50, 50, "evenly balanced between the two", "1.0"},
        {45, 50, "evenly balanced between the two", "0.9"},
        {47, 53, "somewhat weighted in favor of Dialogue", "0.9"},
        {40, 60, "fairly weighted in favor of Dialogue", "0.7"},
        {30, 70, "strongly weighted in favor of Dialogue", "0.4"},
        {10, 90, "heavily weighted in favor of Dialogue", "0.1"},
        {9, 91, "almost entirely weighted in favor of Dialogue", "0.1"},
        {0, 100, "almost entirely weighted in favor of Dialogue", "0.1"},
    };
    for (const BandCase& c : cases) {
        double shown = -1;
        EXPECT_EQ(DescribeActionDialogueIndex(c.pa, c.pd, shown), c.description) << c.pa << "/" << c.pd;
        EXPECT_EQ(wxString::Format("%0.1f", shown), c.shown) << c.pa << "/" << c.pd;
    }
}

TEST(ReportTextTest, PercentagesRoundHalvesAwayFromZero)
{
    const struct {
        double n, total;
        unsigned expected;
    } cases[] = {{1, 3, 33}, {2, 3, 67}, {1, 8, 13}, {1, 200, 1}, {1, 400, 0}, {3, 0, 0}, {0, 0, 0}, {5, 5, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundedPercent(c.n, c.total), c.expected) << c.n << " of " << c.total;
}

}  // namespace
