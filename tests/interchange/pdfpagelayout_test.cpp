#include "interchange/pdfpagelayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Words of a page in Courier at 12 points (7.2 points a character): each
// (x, baseline from the top, text), split at its spaces into words as
// Poppler reports them.
struct Shown {
    double x;
    double y;
    std::string text;
};

PdfPageLayout Page(const std::vector<Shown>& shown)
{
    PdfPageLayout page;
    for (const Shown& s : shown) {
        const wxString text = wxString::FromUTF8(s.text);
        size_t start = 0;
        while (start < text.length()) {
            size_t end = text.find(' ', start);
            if (end == wxString::npos)
                end = text.length();
            const double left = s.x + 7.2 * static_cast<double>(start);
            const double right = s.x + 7.2 * static_cast<double>(end);
            page.AddWord({text.Mid(start, end - start), left, right, s.y + 3, 12, end < text.length()});
            start = end + 1;
            while (start < text.length() && text[start] == ' ')
                ++start;
        }
    }
    return page;
}

// Each line as its text, with its baseline.
std::vector<std::string> Describe(const std::vector<PdfPageLine>& lines)
{
    std::vector<std::string> out;
    for (const PdfPageLine& line : lines)
        out.push_back(std::to_string(static_cast<int>(line.baseline - 3)) + " " +
                      std::string(line.Text().utf8_str()));
    return out;
}

TEST(PdfPageLayoutTest, LinesStandInTheOrderOfThePageWhateverOrderTheyWereDrawnIn)
{
    // The cue drawn after its speech, a line's words drawn right to left,
    // and a word a little off its line's foot.
    PdfPageLayout page = Page({{180, 96, "Prove it."}, {266, 84, "BRIAN"}, {180, 108, "Now."},
                               {108, 60, "pockets."}, {108, 48, "He turns out his"}});
    page.AddWord({"Go.", 200, 221.6, 123 + 1.5, 12, false});
    page.AddWord({"Yes.", 170, 198.8, 123, 12, true});
    std::vector<PdfDualDialogue> dual;
    const std::vector<std::string> expected = {"48 He turns out his", "60 pockets.", "84 BRIAN",
                                               "96 Prove it.", "108 Now.", "120 Yes. Go."};
    EXPECT_EQ(Describe(page.Lines(dual)), expected);
    EXPECT_TRUE(dual.empty());
}

TEST(PdfPageLayoutTest, SpeechesSideBySideComeOneAfterTheOther)
{
    // The program's layout: the right-hand column starts 0.525 of six
    // inches further right; the left-hand dialogue runs close to it.
    const double r = 226.8;
    PdfPageLayout page = Page({{108, 60, "She waits."},
                               {180, 84, "TOM"}, {180 + r, 84, "ANNA (O.S.)"},
                               {108, 96, "I told you we should"}, {108 + r, 96, "Not now."},
                               {108, 108, "never come back."}, {144 + r, 108, "(beat)"},
                               {108 + r, 120, "Later."},
                               {108, 144, "They part."}});
    std::vector<PdfDualDialogue> dual;
    const std::vector<std::string> expected = {
        "60 She waits.", "84 TOM", "96 I told you we should", "108 never come back.",
        "132 ANNA (O.S.)", "144 Not now.", "156 (beat)", "168 Later.", "192 They part."};
    EXPECT_EQ(Describe(page.Lines(dual)), expected);
    ASSERT_EQ(dual.size(), 1u);
    EXPECT_EQ(dual[0].first_cue, "TOM");
    EXPECT_EQ(dual[0].second_cue, "ANNA (O.S.)");
}

TEST(PdfPageLayoutTest, TextSetApartOnOneLineIsNoDualDialogue)
{
    struct Case {
        const char* name;
        std::vector<Shown> shown;
    };
    const std::vector<Case> cases = {
        {"a scene heading with its numbers", {{72, 60, "12"}, {108, 60, "INT. HALL - DAY"}, {540, 60, "12"},
                                              {108, 72, "Empty."}}},
        {"a cue with a transition beside it", {{266, 60, "JOHN"}, {460, 60, "CUT TO:"}, {180, 72, "Hi."}}},
        {"two cues with nothing below the right one", {{180, 60, "TOM"}, {407, 60, "ANNA"}, {108, 72, "Hi."}}},
        {"a speech with a blank line below the cues", {{180, 60, "TOM"}, {407, 60, "ANNA"}, {108, 84, "Hi."},
                                                       {335, 84, "Yes."}}},
    };
    for (const Case& c : cases) {
        std::vector<PdfDualDialogue> dual;
        Page(c.shown).Lines(dual);
        EXPECT_TRUE(dual.empty()) << c.name;
    }
}

TEST(PdfPageLayoutTest, AFirstPageWithCentredLinesAndNoScriptIsATitlePage)
{
    // Centred on a Letter page: x = 306 - 3.6 * characters.
    const auto centred = [](double y, const std::string& text) {
        return Shown{306 - 3.6 * static_cast<double>(text.size()), y, text};
    };
    struct Case {
        const char* name;
        std::vector<Shown> shown;
        bool title_page;
        PdfTitleFields fields;
    };
    const std::vector<Case> cases = {
        {"title, credit, author, source and the lower fields",
         {centred(240, "THE LAST LIGHT"), centred(276, "Written by"), centred(300, "Jane Roe"),
          centred(336, "Based on the play by Sam Hale"), {108, 600, "Jane Roe"}, {108, 612, "jane@example.com"},
          {432, 600, "First Draft"}, {108, 650, "(c) 2026 Jane Roe"}},
         true,
         {{"Title", "THE LAST LIGHT"}, {"Credit", "Written by"}, {"Author", "Jane Roe"},
          {"Source", "Based on the play by Sam Hale"}, {"Contact", "Jane Roe\njane@example.com"},
          {"Draft", "First Draft"}, {"Copyright", "(c) 2026 Jane Roe"}}},
        {"a title over two lines, the credit and author in one block, no credit line",
         {centred(240, "THE LAST"), centred(252, "LIGHT"), centred(276, "by"), centred(288, "Jane Roe")},
         true,
         {{"Title", "THE LAST\nLIGHT"}, {"Credit", "by"}, {"Author", "Jane Roe"}}},
        {"a title and an author", {centred(240, "DUSK"), centred(276, "Jane Roe")}, true,
         {{"Title", "DUSK"}, {"Author", "Jane Roe"}}},
        {"a page with a scene heading",
         {centred(240, "DUSK"), {108, 300, "INT. HALL - DAY"}, {108, 324, "Rain."}}, false, {}},
        {"a page with a speech", {centred(240, "DUSK"), {266, 300, "JOHN"}, {180, 312, "Hello."}}, false, {}},
        {"a page of action", {{108, 72, "Rain falls on the town."}, {108, 96, "It does not stop."}}, false, {}},
        {"an act heading over short lines of action",
         {centred(72, "TEASER"), {108, 108, "Black."}, {108, 132, "A phone rings."}, {108, 156, "Silence."}},
         false,
         {}},
    };
    for (const Case& c : cases) {
        PdfTitleFields fields;
        EXPECT_EQ(Page(c.shown).ReadTitlePage(fields), c.title_page) << c.name;
        if (c.title_page) {
            EXPECT_EQ(fields, c.fields) << c.name;
        }
    }
}

}  // namespace
