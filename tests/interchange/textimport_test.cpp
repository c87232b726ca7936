#include "interchange/textimport.h"

#include "model/plaintext.h"

#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<ElementText> Plain(const char* text, bool join)
{
    Screenplay screenplay(nullptr);
    OwnedParagraphs made;
    PlainTextToParagraphs(wxString::FromUTF8(text), made.list, screenplay, join, false);
    return Describe(made.list);
}

TEST(PlainTextTest, GuessesElementsLineByLine)
{
    struct Case {
        const char* text;
        bool join;
        std::vector<ElementText> expected;
    };
    const Case cases[] = {
        {"INT. HOUSE - DAY\nint. house - day\nInterior of the house\nINTERIOR SHOT", false,
         {{1, "INT. HOUSE - DAY"}, {1, "int. house - day"}, {2, "Interior of the house"}, {1, "INTERIOR SHOT"}}},
        {"CUT TO:\nFADE OUT\nCut to:", false, {{6, "CUT TO:"}, {6, "FADE OUT"}, {2, "Cut to:"}}},
        {"JOHN (V.O.)\nHi.", false, {{3, "JOHN (V.O.)"}, {5, "Hi."}}},
        {"JOHN (cont'd)\nHi.\nJOHN (CONT'D)", false, {{3, "JOHN"}, {5, "Hi."}, {3, "JOHN"}}},
        {"DR. J.D.\nHELLO.", false, {{3, "DR. J.D."}, {2, "HELLO."}}},
        {"ANNA\n(quietly)\nGo on.", false, {{3, "ANNA"}, {4, "quietly"}, {5, "Go on."}}},
        {"ANNA\nOne.\nTwo.", false, {{3, "ANNA"}, {5, "One."}, {2, "Two."}}},
        {"ANNA\nOne.\nTwo.", true, {{3, "ANNA"}, {5, "One. Two."}}},
        {"ANNA\nOne.\n\nTwo.", true, {{3, "ANNA"}, {5, "One."}, {2, "Two."}}},
        {"ANNA\nBOB", false, {{3, "ANNA"}, {2, "BOB"}}},
        {"  \n \n", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plain(c.text, c.join), c.expected) << c.text;
}

std::vector<ElementText> Formatted(const char* text)
{
    Screenplay screenplay(nullptr);
    OwnedParagraphs made;
    FormattedTextToParagraphs(wxString::FromUTF8(text), made.list, screenplay);
    return Describe(made.list);
}

TEST(FormattedTextTest, ReadsTheShapeOfATypedScript)
{
    struct Case {
        const char* text;
        std::vector<ElementText> expected;
    };
    const Case cases[] = {
        {"INT. KITCHEN - NIGHT\n\nSteam.", {{1, "INT. KITCHEN - NIGHT"}, {2, "Steam."}}},
        {"Steam.\nINT. KITCHEN - NIGHT\n\nx", {{2, "Steam. INT. KITCHEN - NIGHT"}, {2, "x"}}},
        {"Steam.\n\nINT. KITCHEN - NIGHT\nHello.", {{2, "Steam."}, {3, "INT. KITCHEN - NIGHT"}, {5, "Hello."}}},
        {"\nint. kitchen\n\n", {{2, "int. kitchen"}}},
        {"MARY (CONT'D)\nHi.\n\nMARY (cont'd)\nYes.\n\nMARY (V.O.)\nNo.",
         {{3, "MARY"}, {5, "Hi."}, {3, "MARY"}, {5, "Yes."}, {3, "MARY (V.O.)"}, {5, "No."}}},
        {"ANNA\n(beat)\n()\nOne.\nTwo.\n\nThen she goes.",
         {{3, "ANNA"}, {4, "beat"}, {5, "() One. Two."}, {2, "Then she goes."}}},
        {"A CAPITALS LINE OF FIFTY CHARACTERS OR MORE GOES ON\nnext",
         {{2, "A CAPITALS LINE OF FIFTY CHARACTERS OR MORE GOES ON next"}}},
        {"CUT TO:\n\nCut to:", {{6, "CUT TO:"}, {2, "Cut to:"}}},
        // A word broken after its hyphen at a line end goes on without a
        // blank; a dash between words keeps its blanks.
        {"The soon-to-\nbe-born child.", {{2, "The soon-to-be-born child."}}},
        {"He waits -\nthen runs. A--\nB.", {{2, "He waits - then runs. A-- B."}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatted(c.text), c.expected) << c.text;
}

TEST(TextImportTest, UnformattedLinesBecomeNormalTextParagraphs)
{
    Screenplay screenplay(nullptr);
    UnformattedTextImporter importer(screenplay, WriteTestFile("a.txt", "INT. HOUSE\n\n  b  \n"));
    ASSERT_TRUE(importer.Run());
    const auto script = DescribeScript(screenplay);
    ASSERT_GE(script.size(), 3u);
    EXPECT_EQ(std::vector<ElementText>(script.begin(), script.begin() + 3),
              (std::vector<ElementText>{{0, "INT. HOUSE"}, {0, ""}, {0, "b"}}));
}

TEST(TextImportTest, FormattedImportAndAOneLineFile)
{
    Screenplay screenplay(nullptr);
    FormattedTextImporter importer(screenplay, WriteTestFile("a.txt", "    INT. HOUSE - DAY\n\n  Rain.\n"));
    ASSERT_TRUE(importer.Run());
    EXPECT_EQ(DescribeScript(screenplay)[0], (ElementText{1, "INT. HOUSE - DAY"}));
    EXPECT_EQ(DescribeScript(screenplay)[1], (ElementText{2, "Rain."}));

    Screenplay one(nullptr);
    FormattedTextImporter single(one, WriteTestFile("b.txt", "Only this.\n"));
    ASSERT_TRUE(single.Run());
    EXPECT_EQ(DescribeScript(one), (std::vector<ElementText>{{0, "Only this."}}));

    Screenplay empty(nullptr);
    FormattedTextImporter nothing(empty, WriteTestFile("c.txt", ""));
    ASSERT_TRUE(nothing.Run());
    EXPECT_EQ(DescribeScript(empty), (std::vector<ElementText>{{0, ""}}));
}

// A text file has no title page: the imported script's is empty, without
// the placeholder texts of a new document's.
TEST(TextImportTest, TheTitlePageStaysEmpty)
{
    Screenplay formatted(nullptr);
    FormattedTextImporter first(formatted, WriteTestFile("a.txt", "    INT. HOUSE - DAY\n"));
    ASSERT_TRUE(first.Run());
    EXPECT_EQ(TitlePageTexts(formatted), "");
    Screenplay plain(nullptr);
    UnformattedTextImporter second(plain, WriteTestFile("b.txt", "Words.\n"));
    ASSERT_TRUE(second.Run());
    EXPECT_EQ(TitlePageTexts(plain), "");
}

}  // namespace

#include "harness/modal_answers.h"
#include "interchange/fountainimport.h"
#include "interchange/rtfimport.h"

#include <wx/file.h>

namespace {

// A file of the text followed, past the bound every text reader keeps, by
// one blank.
wxString OversizedFile(const std::string& name, const std::string& text)
{
    const wxString path = WriteTestFile(name, text);
    wxFile file(path, wxFile::read_write);
    file.Seek(static_cast<wxFileOffset>(kMaxImportTextBytes) + 1);
    file.Write(" ", 1);
    return path;
}

TEST(TextImportTest, TextFountainAndRtfFilesBeyondAnyScriptAreRefusedWithAMessage)
{
    const wxString text = OversizedFile("large.txt", "INT. HALL - DAY\n");
    const wxString fountain = OversizedFile("large.fountain", "INT. HALL - DAY\n");
    const wxString rtf = OversizedFile("large.rtf", "{\\rtf1\\pard Hello\\par}");
    for (int reader = 0; reader < 3; ++reader) {
        Screenplay screenplay(nullptr);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        wxString path;
        bool imported = true;
        if (reader == 0) {
            path = text;
            imported = UnformattedTextImporter(screenplay, path).Run();
        } else if (reader == 1) {
            path = fountain;
            imported = FountainImporter(screenplay, path).Run();
        } else {
            path = rtf;
            imported = RTFImporter(screenplay, path).Run();
        }
        EXPECT_FALSE(imported) << path;
        ASSERT_EQ(answers.Messages().size(), 1u) << path;
        EXPECT_EQ(answers.Messages()[0].message, "Unable to import document '" + path +
                                                     "'.\n\nThe file is larger than 32 MB, more than any "
                                                     "script takes.");
    }
}

}  // namespace
