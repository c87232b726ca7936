#include "interchange/fountainimport.h"

#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "model/paginator.h"
#include "model/fountaintext.h"
#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class FountainToParagraphsTest : public ::testing::Test {
protected:
    std::vector<ElementText> Read(const char* fountain)
    {
        FountainToParagraphs(wxString::FromUTF8(fountain), made.list, *screenplay);
        return Describe(made.list);
    }
    Paragraph& At(size_t i) { return *made.list.at(i); }

    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
    OwnedParagraphs made;
};

struct ElementCase {
    const char* name;
    const char* fountain;
    std::vector<ElementText> expected;
};

class FountainElementTest : public FountainToParagraphsTest,
                            public ::testing::WithParamInterface<ElementCase> {};

TEST_P(FountainElementTest, ReadsElementsByShapeAndMarkers)
{
    EXPECT_EQ(Read(GetParam().fountain), GetParam().expected) << GetParam().name;
}

const ElementCase kElementCases[] = {
    {"heading between blank lines", "\nINT. KITCHEN - NIGHT\n\nSteam rises.\n",
     {{1, "INT. KITCHEN - NIGHT"}, {2, "Steam rises."}}},
    {"heading prefix ignores case", "\nint. kitchen - night\n\n", {{1, "int. kitchen - night"}}},
    {"I/E qualifies", "\nI/E HOUSE\n\nx\n", {{1, "I/E HOUSE"}, {2, "x"}}},
    {"heading under action joins it", "A kettle.\nINT. KITCHEN - NIGHT\n\n",
     {{2, "A kettle.\nINT. KITCHEN - NIGHT"}}},
    {"heading above text is a cue", "\nINT. KITCHEN - NIGHT\nHello.\n",
     {{3, "INT. KITCHEN - NIGHT"}, {5, "Hello."}}},
    {"forced heading", "\n.FLASHBACK\n\n", {{1, "FLASHBACK"}}},
    {"ellipsis is no heading", "\n...and then\n\n", {{2, "...and then"}}},
    {"cue and dialogue", "\nBOB\nHi there.\n", {{3, "BOB"}, {5, "Hi there."}}},
    {"lone capitals are action", "\nBOB\n\n", {{2, "BOB"}}},
    {"second capitals line is dialogue", "\nBOB\nNO WAY\n", {{3, "BOB"}, {5, "NO WAY"}}},
    {"extension in lower case is still capitals", "\nBOB (v.o.)\nHi.\n",
     {{3, "BOB (v.o.)"}, {5, "Hi."}}},
    {"continuation mark dropped", "\nBOB (CONT'D)\nStill me.\n", {{3, "BOB"}, {5, "Still me."}}},
    {"forced character", "\n@McCLANE\nYippee.\n", {{3, "McCLANE"}, {5, "Yippee."}}},
    {"long capitals line is action",
     "\nTHIS LINE OF CAPITALS IS MUCH TOO LONG TO BE ANY CUE\nnext\n",
     {{2, "THIS LINE OF CAPITALS IS MUCH TOO LONG TO BE ANY CUE\nnext"}}},
    {"parenthetical", "\nANNA\n(quietly)\nGo.\n", {{3, "ANNA"}, {4, "quietly"}, {5, "Go."}}},
    {"empty parentheses are dialogue", "\nANNA\n()\n", {{3, "ANNA"}, {5, "()"}}},
    {"dialogue lines stay apart", "\nANNA\nOne.\nTwo.\n", {{3, "ANNA"}, {5, "One."}, {5, "Two."}}},
    {"action lines join", "\nRain falls.\nIt stops.\n", {{2, "Rain falls.\nIt stops."}}},
    {"transition by TO:", "\nCUT TO:\n\n", {{6, "CUT TO:"}}},
    {"forced transition", "\n> FADE OUT.\n\n", {{6, "FADE OUT."}}},
    {"forced action", "\n!SCREAMS\nloud\n", {{2, "SCREAMS\nloud"}}},
    {"lyric is dialogue", "\n~La la la\n\n", {{5, "La la la"}}},
    {"backslash at the start is dropped", "\n\\!not forced\n\n", {{2, "!not forced"}}},
    {"two blanks join the next line", "\nANNA\nOne.\n  \nTwo.\n", {{3, "ANNA"}, {5, "One."}, {5, "\nTwo."}}},
    {"boneyard text stays in the script", "\nShe /* waits */ leaves.\n\n",
     {{2, "She /* waits */ leaves."}}},
    {"lone markers stay literal", "\n/*\nKept.\n*/\n", {{2, "/*\nKept.\n*/"}}},
    {"angle brackets stay literal", "\nA <b> tag.\n\n", {{2, "A <b> tag."}}},
    {"escapes", "\nA \\*star\\* and \\_under\\_ and end\\.\n\n", {{2, "A *star* and _under_ and end."}}},
    {"any line ends, blanks at the ends of lines", "\r\nANNA  \r\nHi there.\t\r\n\r\n  Indented.\r\r",
     {{3, "ANNA"}, {5, "Hi there."}, {2, "  Indented."}}},
    {"entities in plain text read as markup", "\nTom &amp; Jerry & co.\n\n", {{2, "Tom & Jerry & co."}}},
};

INSTANTIATE_TEST_SUITE_P(Table, FountainElementTest, ::testing::ValuesIn(kElementCases));

TEST_F(FountainToParagraphsTest, EmptyTextGivesNoParagraphs)
{
    EXPECT_TRUE(Read("").empty());
    EXPECT_TRUE(Read("\n\n\n").empty());
}

TEST_F(FountainToParagraphsTest, CentredTextAndPageBreaks)
{
    Read("\n> THE END <\n\n===\n\nINT. HALL - DAY\n\n");
    ASSERT_EQ(made.list.size(), 2u);
    EXPECT_EQ(ElementOf(At(0)), kAction);
    EXPECT_EQ(At(0).GetText(), "THE END");
    EXPECT_EQ(At(0).style->align, kAlignCentre);
    EXPECT_TRUE(At(0).style->IsSet(kStyleAlign));
    EXPECT_TRUE(At(1).style->pagebreakbefore);
    EXPECT_FALSE(At(0).style->pagebreakbefore);
}

TEST_F(FountainToParagraphsTest, EqualsSignsWithTextAreASynopsis)
{
    Read("\nINT. HALL - DAY\n\n===x\n= They meet.\n");
    ASSERT_EQ(made.list.size(), 1u);
    EXPECT_TRUE(At(0).has_synopsis);
    EXPECT_EQ(At(0).Extras().synopsis, "==x\n\nThey meet.");
    EXPECT_EQ(At(0).Extras().synopsis_color, wxColour("#40A0FF"));
    EXPECT_FALSE(At(0).style->pagebreakbefore);
}

TEST_F(FountainToParagraphsTest, SynopsisBeforeAnyParagraphIsDropped)
{
    EXPECT_EQ(Read("= Nothing yet.\n\nINT. HALL - DAY\n\n"),
              (std::vector<ElementText>{{1, "INT. HALL - DAY"}}));
    EXPECT_FALSE(At(0).has_synopsis);
}

TEST_F(FountainToParagraphsTest, SectionsFoldIntoTheNextHeadingWithOutlineLevels)
{
    Read("# Act One\n= The setup.\n\nINT. HALL - DAY\n\nA.\n\nEXT. YARD - DAY\n\n"
         "## Turn\n\nINT. CELLAR - NIGHT\n\n");
    ASSERT_EQ(Describe(made.list), (std::vector<ElementText>{{1, "INT. HALL - DAY"},
                                                             {2, "A."},
                                                             {1, "EXT. YARD - DAY"},
                                                             {1, "INT. CELLAR - NIGHT"}}));
    EXPECT_EQ(At(0).Extras().synopsis, "# Act One\n\n= The setup.");
    EXPECT_EQ(At(0).outline_level, 0);
    EXPECT_EQ(At(2).outline_level, 1);
    EXPECT_FALSE(At(2).has_synopsis);
    EXPECT_EQ(At(3).Extras().synopsis, "## Turn");
    EXPECT_EQ(At(3).outline_level, 1);
}

TEST_F(FountainToParagraphsTest, SceneNumbersAreStoredAndLockNumbering)
{
    Read("\nINT. HALL - DAY #12A#\n\n");
    ASSERT_EQ(made.list.size(), 1u);
    EXPECT_EQ(At(0).GetText(), "INT. HALL - DAY");
    EXPECT_EQ(At(0).Extras().number, "12A");
    EXPECT_TRUE(screenplay->styles[kSceneHeading]->numbering);
    EXPECT_TRUE(screenplay->styles[kSceneHeading]->number_locked);
}

TEST_F(FountainToParagraphsTest, NotesAreCutOutAndAttached)
{
    Read("\nShe runs [[check the stunt]] fast.\n\n[[about the next]]\n\nHe follows.\n\n"
         "Line [[one\nand two]] end.\n\n[[last word]]\n");
    ASSERT_EQ(Describe(made.list), (std::vector<ElementText>{{2, "She runs  fast."},
                                                             {2, "He follows."},
                                                             {2, "Line  end."}}));
    EXPECT_EQ(At(0).Extras().note, "check the stunt");
    EXPECT_EQ(At(1).Extras().note, "about the next");
    EXPECT_EQ(At(2).Extras().note, "one\nand two\n\nlast word");
}

TEST_F(FountainToParagraphsTest, UnterminatedNoteStaysText)
{
    EXPECT_EQ(Read("\nA [[note that never\n\nends.\n"),
              (std::vector<ElementText>{{2, "A [[note that never"}, {2, "ends."}}));
    EXPECT_FALSE(At(0).has_note);
}

TEST_F(FountainToParagraphsTest, ANoteAloneIsKept)
{
    Read("[[only a note]]\n");
    ASSERT_EQ(made.list.size(), 1u);
    EXPECT_EQ(At(0).GetText(), "");
    EXPECT_EQ(At(0).Extras().note, "only a note");
}

TEST_F(FountainToParagraphsTest, NoteBeforeASectionGoesOnToTheNextParagraph)
{
    Read("[[keep me]]\n# Part\n\nINT. HALL - DAY\n\n");
    ASSERT_EQ(made.list.size(), 1u);
    EXPECT_EQ(At(0).Extras().note, "keep me");
}

TEST_F(FountainToParagraphsTest, EmphasisBecomesRunFormats)
{
    Read("\nA **bold** and *italic* and _under_ and ***both*** end.\n\n");
    ASSERT_EQ(made.list.size(), 1u);
    Paragraph& p = At(0);
    EXPECT_EQ(p.GetText(), "A bold and italic and under and both end.");
    struct Run {
        const char* text;
        int weight;
        int slant;
        int underline;
    };
    const Run expected[] = {{"A ", 400, 90, 0},      {"bold", 700, 90, 0}, {" and ", 400, 90, 0},
                            {"italic", 400, 93, 0}, {" and ", 400, 90, 0}, {"under", 400, 90, 1},
                            {" and ", 400, 90, 0},   {"both", 700, 93, 0}, {" end.", 400, 90, 0}};
    std::vector<Run> runs;
    for (size_t r = 0; r < p.GetLeafCount(); ++r) {
        if (p.GetLeaf(r)->text.empty())
            continue;
        EXPECT_EQ(p.GetLeaf(r)->text, expected[runs.size()].text);
        EXPECT_EQ(p.GetLeaf(r)->format->weight, expected[runs.size()].weight) << p.GetLeaf(r)->text.ToString();
        EXPECT_EQ(p.GetLeaf(r)->format->slant, expected[runs.size()].slant) << p.GetLeaf(r)->text.ToString();
        EXPECT_EQ(p.GetLeaf(r)->format->underline, expected[runs.size()].underline) << p.GetLeaf(r)->text.ToString();
        runs.push_back(expected[runs.size()]);
    }
    EXPECT_EQ(runs.size(), std::size(expected));
}

// Whether every run of the paragraph holding text is upright, of normal
// weight and not underlined, then bold and underlined.
std::string RunFaces(const Paragraph& p)
{
    std::string out;
    for (size_t r = 0; r < p.GetLeafCount(); ++r) {
        const ScriptStyle& format = p.GetLeaf(r)->format;
        if (p.GetLeaf(r)->text.empty())
            continue;
        out += format.weight == kWeightBold ? "B" : "-";
        out += format.slant == kSlantItalic ? "I" : "-";
        out += format.underline != 0 ? "U" : "-";
        out += ' ';
    }
    return out;
}

TEST_F(FountainToParagraphsTest, EscapedAsterisksAtTheStartOfALineStayLiteral)
{
    Read("\n\\*Not italic\\* here.\n\n");
    ASSERT_EQ(made.list.size(), 1u);
    EXPECT_EQ(At(0).GetText(), "*Not italic* here.");
    EXPECT_EQ(RunFaces(At(0)), "--- ");

    Read("\n>_**BRICK & STEEL**_<\n\n");
    ASSERT_EQ(made.list.size(), 1u);
    EXPECT_EQ(At(0).GetText(), "BRICK & STEEL");
    EXPECT_EQ(RunFaces(At(0)), "B-U ");
}

TEST_F(FountainToParagraphsTest, LiteralAsterisksSurviveTheProgramsOwnExport)
{
    Read("\nSINGER\n~\\*hums\\* la la *softly*\n\n");
    ASSERT_EQ(made.list.size(), 2u);
    const wxString spoken = At(1).GetText();
    EXPECT_EQ(spoken, "*hums* la la softly");
    wxArrayString lines;
    for (const Paragraph* p : made.list)
        ParagraphsToFountain(*screenplay, lines, p, p);
    // The export's own lines read back as the same speech.
    OwnedParagraphs again;
    wxString text;
    for (const wxString& line : lines)
        text << line << '\n';
    FountainToParagraphs(text, again.list, *screenplay);
    ASSERT_EQ(again.list.size(), 2u) << text;
    EXPECT_EQ(again.list[1]->GetText(), spoken) << text;
    EXPECT_EQ(RunFaces(*again.list[1]), RunFaces(At(1))) << text;
}

TEST_F(FountainToParagraphsTest, CaretMarksTheEarlierCueAsFirstSpeaker)
{
    Read("\nBRICK\nScrew retirement.\n\nSTEEL ^\n(sighs)\nFine.\n\n");
    ASSERT_EQ(Describe(made.list), (std::vector<ElementText>{{3, "BRICK"},
                                                             {5, "Screw retirement."},
                                                             {3, "STEEL"},
                                                             {4, "sighs"},
                                                             {5, "Fine."}}));
    EXPECT_TRUE(At(0).style->dualdialogue);
    EXPECT_FALSE(At(2).style->dualdialogue);
}

TEST_F(FountainToParagraphsTest, LongLineAndBinaryJunkGiveAScript)
{
    std::string line(400000, 'a');
    for (size_t i = 0; i < line.size(); i += 7)
        line[i] = "*_[]#<>\\ "[i % 9];
    Read(line.c_str());
    EXPECT_EQ(made.list.size(), 1u);

    std::string junk;
    for (int i = 1; i < 5000; ++i)
        junk += static_cast<char>((i * 37) % 255 + 1);
    for (Paragraph* p : made.list)
        delete p;
    made.list.clear();
    FountainToParagraphs(wxString(junk.data(), wxConvISO8859_1, junk.size()),
                                           made.list, *screenplay);
    EXPECT_FALSE(made.list.empty());
}

TEST(EmphasisPatternTest, RemovesMarkersAsTheLongestMatchFromTheLeft)
{
    const EmphasisPattern bold("**", " \\", "\\*", " \\");
    const EmphasisPattern italic("*", " \\", "\\*", " \\");
    const EmphasisPattern underline("_", " _\\", "_", " _\\");
    struct Case {
        const EmphasisPattern* pattern;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {&bold, "**Big** Title", "Big Title"},
        {&bold, "** not** bold", "** not** bold"},         // blank after the marker
        {&bold, "**a\\b**", "**a\\b**"},                   // backslash inside
        {&bold, "**one** and **two**", "one and two"},  // a blank ends the first match
        {&italic, "*x* y *z*", "x y z"},
        {&italic, "*a b*", "a b"},
        {&italic, "*a* b*", "a b*"},  // no blank may follow a "*" of the body
        {&italic, "a*b", "a*b"},
        {&underline, "_Under_ done", "Under done"},
        {&underline, "__", "__"},
        {&bold, "***both***", "*both*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pattern->RemoveAll(c.in), c.out) << c.in;
}

TEST(NoteLineTest, ProtectsBreaksInsideNotesAndClearsNoteLines)
{
    EXPECT_EQ(ProtectNoteLineBreaks("a [[b\nc]] d\ne [[f", "[[", "]]"), "a [[b{{{liN}}}c]] d\ne [[f");
    wxString only = "[[note]]";
    ClearNoteLine(only);
    EXPECT_TRUE(only.empty());
    wxString more = "[[note]] text";
    ClearNoteLine(more);
    EXPECT_EQ(more, "[[note]] text");
}

// ---- Importing files

class FountainImportTest : public ::testing::Test {
protected:
    bool ImportFile(const std::string& bytes, const char* name = "script.fountain")
    {
        FountainImporter importer(*screenplay, WriteTestFile(name, bytes));
        return importer.Run();
    }

    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
};

TEST_F(FountainImportTest, ATitleBothBoldAndUnderlinedLosesEveryMarker)
{
    ASSERT_TRUE(ImportFile("Title: _**BRICK & STEEL**_\nAuthor: Jo Doe\n\n_**BRICK & STEEL**_\n\nA door.\n"));
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "BRICK & STEEL");
    EXPECT_EQ(screenplay->root->GetText(), "BRICK & STEEL");
    EXPECT_EQ(RunFaces(*screenplay->root), "B-U ");

    // A value over several lines, as the format's own sample writes its
    // title: the markers of one line never pair with the next line's.
    ASSERT_TRUE(ImportFile("Title:\n    _**BRICK & STEEL**_\n    _**FULL RETIRED**_\nAuthor: Jo\n\nA door.\n"));
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "BRICK & STEEL\nFULL RETIRED");
}

TEST_F(FountainImportTest, TitlePageThenScript)
{
    ASSERT_TRUE(ImportFile("Title: **The Long Night**\nCredit: written by\nAuthor: Jo Doe\n"
                           "Source: a story\nDraft date: 1 May\nContact:\n\tJo Doe\n   12 Elm Row\n"
                           "Copyright: 2026\n\nINT. HALL - DAY\n\nA door.\n"));
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "The Long Night");
    EXPECT_EQ(screenplay->GetTitlePageField("Author"), "Jo Doe");
    EXPECT_EQ(screenplay->GetTitlePageField("Draft"), "1 May");
    EXPECT_EQ(screenplay->GetTitlePageField("Contact"), "Jo Doe\n12 Elm Row");
    EXPECT_EQ(screenplay->GetTitlePageField("Copyright"), "2026");
    const auto script = DescribeScript(*screenplay);
    ASSERT_GE(script.size(), 2u);
    EXPECT_EQ(script[0], (ElementText{1, "INT. HALL - DAY"}));
    EXPECT_EQ(script[1], (ElementText{2, "A door."}));
}

// The title page of an imported script holds the file's entries, the keys
// the program has no field of its own for included, and none of the
// placeholder texts of a new document's title page.
TEST_F(FountainImportTest, TheTitlePageHoldsWhatTheFileHoldsAndNothingElse)
{
    ASSERT_TRUE(ImportFile("Title: Night\nCredit: written by\nAuthors: Jo Doe\nSource: a story\n"
                           "Draft date: 1 May\nContact: Elm Row\nCopyright: 2026 Jo\nNotes:\n\tSecond draft\n"
                           "\tfor the studio\n\nINT. HALL - DAY\n\nA door.\n"));
    const struct {
        const char* bookmark;
        const char* text;
    } fields[] = {
        {"Title", "Night"},       {"Credit", "written by"}, {"Author", "Jo Doe"},
        {"Source", "a story"},    {"Draft", "1 May"},       {"Contact", "Elm Row"},
        {"Copyright", "2026 Jo"}, {"Notes", "Second draft\nfor the studio"},
    };
    for (const auto& field : fields)
        EXPECT_EQ(screenplay->GetTitlePageField(field.bookmark), field.text) << field.bookmark;
    EXPECT_EQ(TitlePageTexts(*screenplay),
              "Night|written by|Jo Doe|a story|2026 Jo|1 May|Elm Row|Second draft\nfor the studio");
    const Paragraph* title = FindParagraphByBookmark("Title", screenplay->title_page->GetRoot());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->style->align, kAlignCentre);
    EXPECT_GT(title->index, 10u) << "the title stands well down the page";

    screenplay = std::make_unique<Screenplay>(nullptr);
    ASSERT_TRUE(ImportFile("Title: Only a title\n\nINT. HALL - DAY\n\n"));
    EXPECT_EQ(TitlePageTexts(*screenplay), "Only a title");

    screenplay = std::make_unique<Screenplay>(nullptr);
    ASSERT_TRUE(ImportFile("INT. HALL - DAY\n\nA door.\n"));
    EXPECT_EQ(TitlePageTexts(*screenplay), "") << "no title page in the file, none in the script";
}

// A new screenplay may have its page table laid out before the import (a
// ready document on A4 paper does): the import replaces the paragraph its
// first page starts in, and pagination afterwards starts from the script
// the file gave, never from the paragraph that is gone.
TEST_F(FountainImportTest, PagesLaidOutBeforeTheImportAreLaidOutAgainFromTheNewScript)
{
    for (const int size : {3, 0}) {
        for (const bool ready : {true, false}) {
            ScopedPref page_size("Default pagesize", size);
            FakeViewer viewer;
            viewer.document_ready = ready;
            screenplay = std::make_unique<Screenplay>(&viewer);
            viewer.document_ready = true;
            screenplay->paginator->Finish();
            ASSERT_EQ(screenplay->paginator->GetPages().GetCount(), 1u);
            viewer.document_ready = ready;
            ASSERT_TRUE(ImportFile("INT. HALL - DAY\n\nA door.\n\nBOB\nHello.\n"));
            viewer.document_ready = true;
            screenplay->paginator->Finish();
            const PageInfoArray& pages = screenplay->paginator->GetPages();
            ASSERT_EQ(pages.GetCount(), 1u) << size << ready;
            EXPECT_EQ(pages.Item(0).start.paragraph, screenplay->root) << size << ready;
            screenplay.reset();
        }
    }
}

// The script ends with the file's last element: nothing follows it that a
// writer's next paragraph would take its element from.
TEST_F(FountainImportTest, TheScriptEndsWithTheFilesLastElement)
{
    for (const char* file : {"INT. HALL - DAY\n\nA door.\n", "Title: x\n\nINT. HALL - DAY\n\nA door.\n\n\n",
                             "INT. HALL - DAY\n\nA [[note\nacross lines]] door.\n"}) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        ASSERT_TRUE(ImportFile(file));
        const auto script = DescribeScript(*screenplay);
        ASSERT_EQ(script.size(), 2u) << file;
        EXPECT_EQ(script.back().first, 2) << file;
    }
}

TEST_F(FountainImportTest, AFirstLineWithAColonThatIsNoTitleKeyStaysInTheScript)
{
    ASSERT_TRUE(ImportFile("FADE IN:\n\nINT. CAFE - 10:30\n\nCoffee.\n"));
    const auto script = DescribeScript(*screenplay);
    ASSERT_GE(script.size(), 3u);
    EXPECT_EQ(script[0], (ElementText{2, "FADE IN:"}));
    EXPECT_EQ(script[1], (ElementText{1, "INT. CAFE - 10:30"}));

    screenplay = std::make_unique<Screenplay>(nullptr);
    ASSERT_TRUE(ImportFile("Title: Night\nNotes: private\n\nCUT TO:\n\nINT. CAFE - DAY\n\n"));
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "Night");
    EXPECT_EQ(DescribeScript(*screenplay)[0], (ElementText{6, "CUT TO:"}));
}

TEST_F(FountainImportTest, ALeadingColonEndsTheTitlePage)
{
    ASSERT_TRUE(ImportFile(":Title: no\n\nINT. HALL - DAY\n\n"));
    EXPECT_EQ(TitlePageTexts(*screenplay), "");
    EXPECT_EQ(DescribeScript(*screenplay)[0], (ElementText{2, ":Title: no"}));
}

// A file's lines are read as they are unless a note runs across them; both
// kinds must read as the same text would.
TEST_F(FountainImportTest, FileLinesReadAsTheirText)
{
    const char* plain = "INT. HALL - DAY\r\n\r\nA door.  \r\n  \r\nIt opens.\r\n\r\nANNA\r\nHi.\r\n\r\n\r\n";
    ASSERT_TRUE(ImportFile(plain));
    EXPECT_EQ(DescribeScript(*screenplay),
              (std::vector<ElementText>{
                  {1, "INT. HALL - DAY"}, {2, "A door.\n\nIt opens."}, {3, "ANNA"}, {5, "Hi."}}));

    screenplay = std::make_unique<Screenplay>(nullptr);
    ASSERT_TRUE(ImportFile("INT. HALL - DAY\n\nLine [[one\nand two]] end.\n"));
    const auto script = DescribeScript(*screenplay);
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[1], (ElementText{2, "Line  end."}));
    EXPECT_EQ(screenplay->root->GetNext()->Extras().note, "one\nand two");
}

TEST_F(FountainImportTest, DamagedFilesGiveAScriptOrFalse)
{
    EXPECT_TRUE(ImportFile(""));
    EXPECT_EQ(DescribeScript(*screenplay), (std::vector<ElementText>{{0, ""}}));

    screenplay = std::make_unique<Screenplay>(nullptr);
    std::string junk("\x00\xff\xfe\x01\x80\x9f\r\r\n\x1b[[", 12);
    for (int i = 0; i < 2000; ++i)
        junk += static_cast<char>(i % 256);
    {
        // Binary data (NUL bytes) is no text file: refused with a message.
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(ImportFile(junk));
        EXPECT_EQ(answers.Messages().size(), 1u);
    }
    std::replace(junk.begin(), junk.end(), '\0', '\x01');
    EXPECT_TRUE(ImportFile(junk));

    screenplay = std::make_unique<Screenplay>(nullptr);
    EXPECT_TRUE(ImportFile("Title: x\n\nA [[note\nthat goes on\n"));
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "x");

    screenplay = std::make_unique<Screenplay>(nullptr);
    EXPECT_TRUE(ImportFile(std::string(100000, 'W') + ": " + std::string(100000, '*')));

    screenplay = std::make_unique<Screenplay>(nullptr);
    std::string entries;
    for (int i = 0; i < 50000; ++i)
        entries += "Title: x\n";
    EXPECT_TRUE(ImportFile(entries + "\nINT. HALL - DAY\n\n"));
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "x");

    FountainImporter missing(*screenplay, wxFileName(MakeTestFolder(), "none.fountain").GetFullPath());
    EXPECT_FALSE(missing.Run());
}

TEST_F(FountainImportTest, Latin1FileFallsBack)
{
    ASSERT_TRUE(ImportFile("\nCaf\xe9 noir.\n\n"));
    EXPECT_EQ(DescribeScript(*screenplay)[0].second, "Caf\xc3\xa9 noir.");
}

}  // namespace
