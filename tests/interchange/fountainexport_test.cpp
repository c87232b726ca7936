#include "interchange/fountainexport.h"

#include "interchange/fdximport.h"
#include "interchange/fountainimport.h"
#include "model/fountaintext.h"
#include "model/selection.h"
#include "html_test_helpers.h"
#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

wxString Fountain(const Screenplay& screenplay)
{
    wxArrayString lines;
    ParagraphsToFountain(screenplay, lines, nullptr, nullptr);
    wxString text;
    for (const wxString& line : lines)
        text << line << '\n';
    return text;
}

struct MarkerCase {
    Element element;
    const char* text;
    const char* fountain;
};

TEST(FountainExportTest, ElementsGetTheMarkersTheReaderNeeds)
{
    const MarkerCase cases[] = {
        {Element::SceneHeading, "EXT. BEACH", "EXT. BEACH\n"},
        {Element::SceneHeading, "underwater - continuous", ".UNDERWATER - CONTINUOUS\n"},
        {Element::SceneHeading, "I/E CAR", "I/E CAR\n"},
        {Element::SceneHeading, "int. house", "INT. HOUSE\n"},
        {Element::Action, "BANG!", "!BANG!\n"},
        {Element::Action, "Quiet now.", "Quiet now.\n"},
        {Element::Transition, "CUT TO:", "CUT TO:\n"},
        {Element::Transition, "DISSOLVE", "> DISSOLVE\n"},
        {Element::Transition, "cut to:", "> CUT TO:\n"},
        {Element::Shot, "wide on the bay", "WIDE ON THE BAY\n"},
        {Element::NormalText, "plain", "plain\n"},
        {Element::Action, "a * and _ here", "a \\* and \\_ here\n"},
        {Element::Action, "keep /* this */", "keep /* this */\n"},
    };
    for (const MarkerCase& c : cases) {
        auto screenplay = BuildScreenplay({{c.element, c.text}});
        EXPECT_EQ(Fountain(*screenplay), wxString::FromUTF8(c.fountain)) << c.text;
    }
}

TEST(FountainExportTest, SpeechesDualDialogueAndParentheses)
{
    auto screenplay = BuildScreenplay({{Element::Character, "brick"},
                                       {Element::Dialogue, "Go."},
                                       {Element::Character, "STEEL"},
                                       {Element::Parenthetical, "sighs"},
                                       {Element::Dialogue, "No."},
                                       {Element::Character, "ANNA"},
                                       {Element::Parenthetical, "(beat)"}});
    Paragraph* first_cue = screenplay->root;
    first_cue->style.Change([&](ScriptStyle& changed) {
        changed.dualdialogue = true;
        changed.set_mask |= kStyleDualDialogue;
    });
    EXPECT_EQ(Fountain(*screenplay),
              "BRICK\nGo.\n\nSTEEL ^\n(sighs)\nNo.\n\nANNA\n(beat)\n");
}

TEST(FountainExportTest, CentringPageBreaksNotesSynopsesAndNumbers)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HALL - DAY"},
                                       {Element::Action, "THE END"},
                                       {Element::Action, "Line one\nline two"}});
    Paragraph* heading = screenplay->root;
    Paragraph* centred = heading->GetNext();
    Paragraph* broken = centred->GetNext();
    heading->SetNumber("12");
    heading->has_synopsis = true;
    heading->SetSynopsis("# Act One\n\n= The setup.\n\nThey meet.\nAgain.");
    screenplay->styles[kSceneHeading]->numbering = true;
    centred->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });
    broken->style.Change([&](ScriptStyle& changed) {
        changed.pagebreakbefore = true;
        changed.set_mask |= kStylePageBreakBefore;
    });
    broken->has_note = true;
    broken->SetNote("fix");
    EXPECT_EQ(Fountain(*screenplay),
              "# Act One\n\n= The setup.\n\nINT. HALL - DAY #12#\n\n= They meet.\n= Again.\n\n"
              ">THE END<\n\n===\n\nLine one  \nline two[[fix]]\n");
}

TEST(FountainExportTest, RunFormatsBecomeEmphasisMarkers)
{
    auto screenplay = BuildScreenplay({{Element::Action, ""}});
    Paragraph* p = screenplay->root;
    ScriptStyle plain(nullptr, 0);
    ScriptStyle bold_italic = plain;
    bold_italic.weight = kWeightBold;
    bold_italic.slant = kSlantItalic;
    ScriptStyle underlined = plain;
    underlined.underline = 1;
    p->ClearText();
    *p->GetLeaf(0) = TextLeaf("A ", plain);
    p->AppendLeaf(TextLeaf("loud", bold_italic));
    p->AppendLeaf(TextLeaf(" and ", plain));
    p->AppendLeaf(TextLeaf("low", underlined));
    EXPECT_EQ(ParagraphFountainText(*p), "A ***loud*** and _low_");
}

// What the syntax reads otherwise: a speech line opening with "(" is a
// parenthetical, a lone "." is action, emphasis ends at a line break. The
// text written keeps to those rules and reads back as it was.
TEST(FountainExportTest, SpeechInParenthesesEmptyHeadingsAndEmphasisOverLines)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HALL - DAY"},
                                       {Element::Character, "ANNA"},
                                       {Element::Dialogue, "(To Bob) Come here."},
                                       {Element::Dialogue, "(whispers)"},
                                       {Element::SceneHeading, ""},
                                       {Element::Action, "Rain."},
                                       {Element::Action, ""}});
    Paragraph* lyric = screenplay->root;
    for (int n = 0; n < 6; ++n)
        lyric = lyric->GetNext();
    ScriptStyle italic(nullptr, 0);
    italic.slant = kSlantItalic;
    *lyric->GetLeaf(0) = TextLeaf("Row, row\nyour boat\n\ngently", italic);
    const wxString written = Fountain(*screenplay);
    EXPECT_EQ(written, "INT. HALL - DAY\n\nANNA\n\\(To Bob) Come here.\n\\(whispers)\n\nRain.\n\n"
                       "*Row, row*  \n*your boat*  \n  \n*gently*\n");

    Selection back(screenplay.get());
    back.SetFromFountainString(written);
    EXPECT_EQ(Describe(back.paragraphs), (std::vector<ElementText>{{kSceneHeading, "INT. HALL - DAY"},
                                                                  {kCharacter, "ANNA"},
                                                                  {kDialogue, "(To Bob) Come here."},
                                                                  {kDialogue, "(whispers)"},
                                                                  {kAction, "Rain."},
                                                                  {kAction, "Row, row\nyour boat\n\ngently"}}));
    ASSERT_EQ(back.paragraphs.size(), 6u);
    const Paragraph& read = *back.paragraphs[5];
    for (size_t r = 0; r < read.GetLeafCount(); ++r) {
        const TextLeaf& run = *read.GetLeaf(r);
        EXPECT_TRUE(run.text.ToString().Strip(wxString::both).empty() || run.format->slant == kSlantItalic)
            << run.text.ToString();
    }
}

TEST(FountainSelectionTest, CopyAsFountainAndPasteBack)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HALL - DAY"},
                                       {Element::Character, "ANNA"},
                                       {Element::Dialogue, "Hi."}});
    Selection copy(screenplay.get());
    copy.CopyFrom(ScriptRange(ScriptPosition(screenplay->root, 0),
                              ScriptPosition(screenplay->GetLastParagraph(), 3)));
    const wxString text = copy.GetFountainText();
    EXPECT_EQ(text, "INT. HALL - DAY\n\nANNA\nHi.\n");
    for (const Paragraph* p : copy.paragraphs)
        EXPECT_TRUE(p->GetNext() == nullptr && p->GetPrevious() == nullptr);

    Selection back(screenplay.get());
    back.SetFromFountainString(text);
    EXPECT_EQ(Describe(back.paragraphs),
              (std::vector<ElementText>{{1, "INT. HALL - DAY"}, {3, "ANNA"}, {5, "Hi."}}));
    EXPECT_FALSE(back.leading);
    Selection one(screenplay.get());
    one.SetFromFountainString("Just words.");
    EXPECT_TRUE(one.leading);
    EXPECT_TRUE(Selection(screenplay.get()).GetFountainText().empty());
}

// Empties the five title-page fields of the default title page.
void ClearTitlePage(Screenplay& screenplay)
{
    for (const char* field : {"Title", "Author", "Draft", "Copyright", "Contact"})
        screenplay.SetTitlePageField(field, wxString());
}

class FountainFileTest : public ::testing::Test {
protected:
    FountainFileTest() { ClearTitlePage(*screenplay); }

    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
    wxString path = wxFileName(MakeTestFolder(), "out.fountain").GetFullPath();
};

TEST_F(FountainFileTest, TitlePageKeysThenTwoEmptyLines)
{
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. HALL - DAY"}});
    screenplay->SetTitlePageField("Title", "Night");
    screenplay->SetTitlePageField("Draft", "First");
    screenplay->SetTitlePageField("Contact", "Jo\nElm Row\n");
    FountainExporter exporter(*screenplay, path);
    ASSERT_TRUE(exporter.Run());
    EXPECT_EQ(ReadFileBytes(path),
              "Title: Night\nDraft date: First\nContact:\n\tJo\n\tElm Row\n\n\nINT. HALL - DAY\n");
}

TEST_F(FountainFileTest, EmptyTitlePageStartsWithTheScript)
{
    FillScreenplay(*screenplay, {{Element::Action, "Rain."}});
    FountainExporter exporter(*screenplay, path);
    ASSERT_TRUE(exporter.Run());
    EXPECT_EQ(ReadFileBytes(path), "Rain.\n");
}

// What survives writing and reading back: the script, run formats, notes,
// synopses with their sections, numbers, page breaks, centring, dual
// dialogue and the title page fields.
TEST_F(FountainFileTest, RoundTripKeepsTheScript)
{
    const std::vector<FixtureParagraph> script = {
        {Element::SceneHeading, "INT. HALL - DAY"},
        {Element::Action, "Rain on the glass.\nThunder. A * and a _."},
        {Element::Character, "ANNA"},
        {Element::Parenthetical, "quietly"},
        {Element::Dialogue, "Who is there?"},
        {Element::Character, "BOB (V.O.)"},
        {Element::Dialogue, "Me."},
        {Element::Character, "ANNA"},
        {Element::Dialogue, "Go."},
        {Element::Transition, "CUT TO:"},
        {Element::SceneHeading, "EXT. YARD - NIGHT"},
        {Element::Action, "THE END"},
        {Element::Transition, "FADE OUT."},
        {Element::SceneHeading, "FLASHBACK"},
        {Element::Action, "BOOM!"},
    };
    std::vector<Paragraph*> made = FillScreenplay(*screenplay, script);
    made[5]->style.Change([&](ScriptStyle& changed) {
        changed.dualdialogue = true;
        changed.set_mask |= kStyleDualDialogue;
    });
    made[11]->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });
    made[10]->style.Change([&](ScriptStyle& changed) {
        changed.pagebreakbefore = true;
        changed.set_mask |= kStylePageBreakBefore;
    });
    made[10]->SetNumber("7");
    screenplay->styles[kSceneHeading]->numbering = true;
    made[0]->has_synopsis = true;
    made[0]->SetSynopsis("# Part\n\nThey meet.");
    made[4]->has_note = true;
    made[4]->SetNote("louder\nmuch");
    made[1]->GetLeaf(0)->text = "Rain on the glass.\nThunder. A * and a ";
    ScriptStyle bold(nullptr, 0);
    bold.weight = kWeightBold;
    made[1]->AppendLeaf(TextLeaf("_.", bold));
    screenplay->SetTitlePageFields({{"Title", "Night"}, {"Credit", "by"}, {"Author", "Jo"}, {"Source", "a tale"},
                                    {"Copyright", "2026"}, {"Notes", "First\nSecond"}});
    FountainExporter exporter(*screenplay, path);
    ASSERT_TRUE(exporter.Run());

    Screenplay back(nullptr);
    FountainImporter importer(back, path);
    ASSERT_TRUE(importer.Run());
    std::vector<ElementText> expected;
    for (const FixtureParagraph& p : script)
        expected.emplace_back(static_cast<int>(p.element), p.text);
    EXPECT_EQ(DescribeScript(back), expected);
    std::vector<Paragraph*> read;
    for (Paragraph* p = back.root; p != nullptr; p = p->GetNext())
        read.push_back(p);
    EXPECT_TRUE(read[5]->style->dualdialogue);
    EXPECT_EQ(read[11]->style->align, kAlignCentre);
    EXPECT_TRUE(read[10]->style->pagebreakbefore);
    EXPECT_EQ(read[10]->Extras().number, "7");
    EXPECT_EQ(read[0]->Extras().synopsis, "# Part\n\nThey meet.");
    EXPECT_EQ(read[4]->Extras().note, "louder\nmuch");
    int bold_runs = 0;
    for (size_t r = 0; r < read[1]->GetLeafCount(); ++r) {
        if (read[1]->GetLeaf(r)->format->weight == kWeightBold) {
            EXPECT_EQ(read[1]->GetLeaf(r)->text, "_.");
            ++bold_runs;
        }
    }
    EXPECT_EQ(bold_runs, 1);
    for (const char* field : {"Title", "Credit", "Author", "Source", "Copyright", "Notes"})
        EXPECT_EQ(back.GetTitlePageField(field), screenplay->GetTitlePageField(field)) << field;
    EXPECT_EQ(back.GetTitlePageField("Notes"), "First\nSecond");
}

// A Final Draft title page names no fields: they are found by their place
// and wording, so that a Fountain copy keeps them.
TEST_F(FountainFileTest, TitlePageFromFinalDraftIsWrittenAsKeys)
{
    FDXImporter importer(*screenplay, SourceTreePath("tests/interchange/fixtures/title_page.fdx"));
    ASSERT_TRUE(importer.Run());
    FountainExporter exporter(*screenplay, path);
    ASSERT_TRUE(exporter.Run());
    EXPECT_EQ(ReadFileBytes(path), "Title: THE RIVER KING\n"
                                   "Credit: Screenplay by\n"
                                   "Author: Nora Vale\n"
                                   "Source: Based on the novel by Per Lund\n"
                                   "Draft date: Revised draft, March 3, 2026\n"
                                   "Contact: nora@example.org\n"
                                   "\n\n"
                                   "EXT. RIVER - DAY\n"
                                   "\n"
                                   "A fish the size of a boat turns under the water.\n");
}

TEST_F(FountainFileTest, ExportIntoAMissingFolderFails)
{
    FountainExporter exporter(*screenplay, wxFileName(path).GetPath() + "/missing/out.fountain");
    EXPECT_FALSE(exporter.Run());
}

}  // namespace

namespace {

// Each paragraph as the format can carry it: element, runs as marked text
// (in capitals for the elements the writer puts in capitals, as the
// format's readers expect them), then its scene number, synopsis, note,
// page break, alignment and dual-dialogue mark. A heading's number is the
// one it shows, stored or given by scene numbering.
std::vector<std::string> FountainView(const Screenplay& screenplay)
{
    std::vector<std::string> out;
    for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext()) {
        const int element = ElementOf(*p);
        wxString text = p->ToMarkedText();
        if (element == kSceneHeading || element == kCharacter || element == kTransition || element == kShot)
            text.MakeUpper().Replace("<BR/>", "<br/>");
        const ParagraphExtras& extras = p->Extras();
        out.push_back(std::to_string(element) + " " + std::string(text.utf8_str()) + " #" +
                      std::string((extras.number_label.empty() ? extras.number : extras.number_label)
                                      .str()
                                      .utf8_str()) +
                      " =" +
                      std::string(extras.synopsis.str().utf8_str()) + " [[" +
                      std::string(extras.note.str().utf8_str()) + "]] " +
                      (p->style->pagebreakbefore ? "break " : "") + std::to_string(p->style->align) +
                      (p->style->dualdialogue ? " dual" : ""));
    }
    return out;
}

// The hand-written file of Fountain's features comes back from an export
// paragraph by paragraph, element by element and run by run, with its
// title page, scene number, section, synopsis, note, page break, centred
// text and dual dialogue.
TEST(FountainFixtureTest, ImportExportImportGivesTheSameScript)
{
    std::unique_ptr<Screenplay> first = ReadFixture("features.fountain");
    const wxString path = wxFileName(MakeTestFolder(), "again.fountain").GetFullPath();
    FountainExporter exporter(*first, path);
    ASSERT_TRUE(exporter.Run());
    Screenplay second(nullptr);
    FountainImporter importer(second, path);
    ASSERT_TRUE(importer.Run());

    const std::vector<std::string> before = FountainView(*first);
    EXPECT_EQ(FountainView(second), before);
    EXPECT_EQ(TitlePageTexts(second), TitlePageTexts(*first));
    // The file is read as its writer meant it.
    EXPECT_EQ(TitlePageTexts(*first).substr(0, 27), "BRICK & STEEL\nFULL RETIRED|");
    std::string joined;
    for (const std::string& line : before)
        joined += line + "\n";
    for (const char* expected : {"*Not italic* here.", "<b><i>both</i></b>", "<u>underlined</u>", "#12A", "dual",
                                 "break", "[[Is this line funny? Decide later.]]", "=# ACT ONE"}) {
        EXPECT_NE(joined.find(expected), std::string::npos) << expected << "\n" << joined;
    }
}

}  // namespace
