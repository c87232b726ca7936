#include "interchange/fdximport.h"

#include "fdx_test_helpers.h"
#include "harness/string_arrays.h"
#include "foundation/units.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "interchange/fdxformat.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FDXImportTest : public ::testing::Test {
protected:
    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);

    bool Import(const std::string& content)
    {
        FDXImporter importer(*screenplay, WriteTestFile("in.fdx", content));
        return importer.Run();
    }
    const ScriptStyle& Style(size_t index) const { return *screenplay->styles[index]; }
};

TEST_F(FDXImportTest, AWholeShortScriptOpensWithItsElementsTextAndLayout)
{
    const ScriptStyle parenthetical = Style(kParenthetical);
    FDXImporter importer(*screenplay, SourceTreePath("tests/interchange/fixtures/short_script.fdx"));
    ASSERT_TRUE(importer.Run());

    const std::vector<ElementText> expected = {
        {kSceneHeading, "EXT. LIGHTHOUSE - NIGHT"},
        {kAction, "Waves hit the rocks. The lamp is dark, and the rain is cold; the old sign says OPEN."},
        {kCharacter, "MARA"},
        {kParenthetical, "shouting"},
        {kDialogue, "Who turned it off?"},
        {kCharacter, "TOM"},
        {kDialogue, "Not me."},
        {kCharacter, "ELLIS"},
        {kDialogue, "Nor me."},
        {kTransition, "CUT TO:"},
        {kSceneHeading, "INT. LAMP ROOM - CONTINUOUS"},
        {kShot, "ON THE BULB"},
        {kNormalText, "Row, row the boat"},
        {kNormalText, "THE END"},
    };
    EXPECT_EQ(DescribeScript(*screenplay), expected);
    const std::vector<Paragraph*> chain = ChainOf(screenplay->root);
    ASSERT_EQ(chain.size(), expected.size());

    // Scene numbers lock the scene heading's numbering; the summary and
    // the note land on their paragraphs.
    EXPECT_EQ(chain[0]->Extras().number, "1");
    EXPECT_EQ(chain[10]->Extras().number, "2");
    EXPECT_TRUE(Style(kSceneHeading).numbering && Style(kSceneHeading).number_locked);
    EXPECT_TRUE(chain[0]->has_synopsis);
    EXPECT_EQ(chain[0]->Extras().synopsis, "The keeper finds the lamp dark.");
    EXPECT_TRUE(chain[1]->has_note);
    EXPECT_EQ(chain[1]->Extras().note, "Check the tide tables.");

    // Character styles of the runs.
    EXPECT_EQ(RunSummary(*chain[1]), "Waves hit the rocks. The lamp is |dark[BU]|, and the rain is |cold[I]|"
                                     "; the old sign says |OPEN[S]|.");
    EXPECT_EQ(chain[4]->GetLeaf(0)->format->color, StyleColour(255, 0, 0));
    EXPECT_TRUE(chain[4]->GetLeaf(0)->format->IsSet(kStyleColour));

    // Dual dialogue: both speakers carry the mark, the wrapper is gone.
    EXPECT_FALSE(chain[2]->style->IsSet(kStyleDualDialogue));
    EXPECT_TRUE(chain[5]->style->dualdialogue && chain[5]->style->IsSet(kStyleDualDialogue));
    EXPECT_TRUE(chain[7]->style->dualdialogue && chain[7]->style->IsSet(kStyleDualDialogue));

    // The user style "Lyrics" is made from its settings and named by type.
    ASSERT_EQ(screenplay->styles.size(), 9u);
    EXPECT_EQ(Style(8).name, "Lyrics");
    EXPECT_EQ(chain[12]->style->GetBaseStyle(), screenplay->styles[8]);
    EXPECT_EQ(Style(8).align, kAlignCentre);
    EXPECT_EQ(Style(8).slant, kSlantItalic);
    EXPECT_EQ(chain[13]->style->align, kAlignCentre);

    // Element settings: the default face, bold all-caps headings.
    EXPECT_EQ(Style(kNormalText).font, GetPrefs().GetString("Default font"));
    EXPECT_EQ(Style(kSceneHeading).weight, kWeightBold);
    EXPECT_TRUE(Style(kSceneHeading).HasEffect(kEffectAllCaps));
    EXPECT_EQ(Style(kSceneHeading).spacebefore, 2.0);

    // Page layout: A4, margins from "General", indents re-based on them.
    EXPECT_EQ(screenplay->page_width, 2100);
    EXPECT_EQ(screenplay->page_height, 2970);
    EXPECT_EQ(screenplay->margin_left, 381);
    EXPECT_EQ(screenplay->margin_right, 2100 - 1905);
    EXPECT_EQ(Style(kDialogue).leftindent, 254);
    EXPECT_EQ(Style(kDialogue).rightindent, 381);
    EXPECT_EQ(Style(kSceneHeading).leftindent, 0);
    // An element the file gives no settings for keeps its indents.
    EXPECT_EQ(Style(kParenthetical).leftindent, parenthetical.leftindent);
    EXPECT_EQ(Style(kParenthetical).rightindent, parenthetical.rightindent);
    EXPECT_EQ(screenplay->margin_top, 190);
    EXPECT_EQ(screenplay->normal_linesperinch, 6.5);
    EXPECT_FALSE(screenplay->break_on_sentences);

    // The title page, its first line's page-edge indents made margins.
    EXPECT_EQ(TitlePageTexts(*screenplay), "THE KEEPER|written by|Ada Quill");
    const Paragraph* title = screenplay->title_page->GetRoot();
    EXPECT_EQ(title->style->align, kAlignCentre);
    EXPECT_FALSE(title->style->IsSet(kStyleLeftIndent | kStyleRightIndent));
    EXPECT_EQ(RunSummary(*title), "THE KEEPER[U]");

    // What the file anchors at text positions lands where it was made: the
    // deleted-text mark after "Waves ", the note in the dialogue, the
    // locked page "1A" at the transition after the dual dialogue.
    ASSERT_EQ(chain[1]->Extras().marks.size(), 1u);
    EXPECT_EQ(chain[1]->Extras().marks[0].at, 6);
    EXPECT_EQ(chain[1]->Extras().marks[0].revision, 1u);
    EXPECT_TRUE(chain[4]->has_note);
    EXPECT_EQ(chain[4]->Extras().note, "Is the lamp really off?");
    EXPECT_TRUE(screenplay->pages_locked);
    EXPECT_EQ(chain[0]->Extras().page_number, "1");
    EXPECT_EQ(chain[9]->Extras().page_number, "1A");
    ASSERT_GE(screenplay->revision_names.size(), 2u);
    EXPECT_EQ(screenplay->revision_names[1], "Blue Rev.");
    EXPECT_EQ(screenplay->revision, 1u);

    // The run's revision level and tag.
    const ScriptStyle& run = chain[4]->GetLeaf(0)->format;
    EXPECT_EQ(run.revision, 1u);
    EXPECT_EQ(run.tag_label, "the lamp");
    EXPECT_EQ(run.tag_category, "6a1d2c5e-0000-4000-8000-00000000abcd");
    ASSERT_FALSE(screenplay->tag_categories.empty());
    EXPECT_EQ(screenplay->tag_categories.back().name, "Lamps");

    // Header and footer, MORE and CONT'D, the word lists.
    EXPECT_EQ(screenplay->page_header, "Page #.");
    EXPECT_EQ(screenplay->page_footer, "{Filename}");
    EXPECT_FALSE(screenplay->header_first_page);
    EXPECT_TRUE(screenplay->footer_first_page);
    EXPECT_EQ(screenplay->more_text, "(MORE)");
    EXPECT_FALSE(screenplay->scenes_continue);
    EXPECT_EQ(screenplay->characters, Strings({"ELLIS", "MARA", "TOM"}));
    EXPECT_EQ(screenplay->locations, Strings({"LAMP ROOM", "LIGHTHOUSE"}));
    EXPECT_EQ(screenplay->scene_intros, Strings({"EXT.", "INT."}));
    EXPECT_EQ(screenplay->ignored, Strings({"Ellis"}));
}

TEST_F(FDXImportTest, ElementTypesNameBuiltInOrUserStylesAndAnythingElseIsNormalText)
{
    ASSERT_TRUE(Import(FDXFile(R"(<ElementSettings Type="Song"/>)",
                               R"(<Paragraph Type="Action"><Text>a</Text></Paragraph>
                                  <Paragraph Type="Song"><Text>b</Text></Paragraph>
                                  <Paragraph Type="Cast List"><Text>c</Text></Paragraph>
                                  <Paragraph><Text>d</Text></Paragraph>
                                  <Paragraph Type="General"><Text>e</Text></Paragraph>
                                  <Paragraph Type="action"><Text>f</Text></Paragraph>)")));
    const std::vector<Paragraph*> chain = ChainOf(screenplay->root);
    ASSERT_EQ(chain.size(), 6u);
    const ScriptStyle* expected[] = {screenplay->styles[kAction], screenplay->styles[8],
                                     screenplay->styles[0],       screenplay->styles[0],
                                     screenplay->styles[0],       screenplay->styles[0]};
    for (size_t i = 0; i < chain.size(); ++i)
        EXPECT_EQ(chain[i]->style->GetBaseStyle(), expected[i]) << i;
}

TEST_F(FDXImportTest, CueSuffixesAndParenthesesComeOffAsTheFormatAddsThem)
{
    screenplay->cont_text = "(MORE)";
    const struct {
        const char* type;
        const char* text;  // UTF-8, the inside of the paragraph
        const char* expected;
    } cases[] = {
        {"Character", "<Text>MARA (CONT'D)</Text>", "MARA"},
        {"Character", "<Text>MARA (cont'd)</Text>", "MARA"},
        {"Character", "<Text>MARA (CONT\xE2\x80\x99" "D)</Text>", "MARA"},
        {"Character", "<Text>MARA  (more)</Text>", "MARA"},
        {"Character", "<Text>MARA (V.O.)</Text>", "MARA (V.O.)"},
        {"Parenthetical", "<Text>(beat)</Text>", "beat"},
        {"Parenthetical", "<Text>beat</Text>", "beat"},
        {"Parenthetical", "<Text>(a </Text><Text Style=\"Bold\">long</Text><Text> beat)</Text>",
         "a long beat"},
        {"Dialogue", "<Text>(not removed)</Text>", "(not removed)"},
        // A tab between words stands as a blank, never glues them.
        {"Action", "<Text>NAME\tROLE</Text>", "NAME ROLE"},
    };
    for (const auto& c : cases) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        screenplay->cont_text = "(MORE)";
        ASSERT_TRUE(Import(FDXFile("", std::string("<Paragraph Type=\"") + c.type + "\">" + c.text +
                                           "</Paragraph>")))
            << c.text;
        EXPECT_EQ(std::string(screenplay->root->GetText().utf8_str()), c.expected) << c.text;
    }
}

TEST_F(FDXImportTest, RunAttributesBecomeCharacterFormats)
{
    ASSERT_TRUE(Import(FDXFile("", R"(<Paragraph Type="Action">
        <Text Style="AllCaps+Bold">shout</Text>
        <Text Style="AllLower">QUIET</Text>
        <Text Font="Courier Final Draft" Size="0" Color="#000000000000" Background="#FFFFFFFFFFFF"> plain</Text>
        <Text Font="Nimbus Sans" Size="14" Background="#00000000FFFF" RevisionID="2"> set</Text>
        <Text RevisionID="-3"> none</Text>
      </Paragraph>)")));
    const Paragraph& p = *screenplay->root;
    // Capitals stay a style of the run, over the text as the file wrote it.
    EXPECT_EQ(p.GetText(), "shoutquiet plain set none");
    ASSERT_EQ(p.GetLeafCount(), 4u);
    EXPECT_EQ(p.GetLeaf(0)->format->weight, kWeightBold);
    EXPECT_NE(p.GetLeaf(0)->format->effects & kEffectAllCaps, 0u);
    EXPECT_EQ(p.GetLeaf(1)->format->effects & kEffectAllCaps, 0u);
    EXPECT_EQ(p.GetLeaf(1)->format->set_mask, 0u) << "the default face, no size, black on white";
    const ScriptStyle& set = p.GetLeaf(2)->format;
    EXPECT_EQ(set.font, "Nimbus Sans");
    EXPECT_EQ(set.size, 14);
    EXPECT_EQ(set.bgcolor, StyleColour(0, 0, 255));
    EXPECT_EQ(set.revision, 2u);
    EXPECT_TRUE(set.IsSet(kStyleFace | kStyleSize | kStyleBackground | kStyleRevision));
    EXPECT_EQ(p.GetLeaf(3)->format->revision, 0u);
}

TEST_F(FDXImportTest, NotesSummariesAndOmittedScenesKeepTheirLines)
{
    ASSERT_TRUE(Import(FDXFile("", R"(<Paragraph Type="Scene Heading" Number="3">
        <SceneProperties><Summary>
          <Paragraph><Text>first</Text></Paragraph><Paragraph><Text/></Paragraph>
          <Paragraph><Text>third</Text></Paragraph></Summary></SceneProperties>
        <ScriptNote><Paragraph><Text>one </Text><Text>note</Text></Paragraph></ScriptNote>
        <ScriptNote><Paragraph><Text>two</Text></Paragraph></ScriptNote>
        <Text>OMITTED</Text>
        <OmittedScene>
          <Paragraph Type="Scene Heading"><Text>INT. GONE - DAY</Text></Paragraph>
          <Paragraph Type="Action"><Text>Cut.</Text></Paragraph>
        </OmittedScene>
      </Paragraph>
      <Paragraph Type="Action"><Text>After.</Text></Paragraph>)")));
    const std::vector<Paragraph*> chain = ChainOf(screenplay->root);
    ASSERT_EQ(DescribeScript(*screenplay),
              (std::vector<ElementText>{{kSceneHeading, "OMITTED"}, {kAction, "After."}}));
    EXPECT_EQ(chain[0]->Extras().synopsis, "first\n\nthird");
    EXPECT_EQ(chain[0]->Extras().note, "one note\ntwo");
    EXPECT_EQ(Describe(ChainOf(chain[0]->Nested().omitted)),
              (std::vector<ElementText>{{kSceneHeading, "INT. GONE - DAY"}, {kAction, "Cut."}}));
}

TEST_F(FDXImportTest, ElementSettingsFollowTheFormatsUnits)
{
    ASSERT_TRUE(Import(FDXFile(R"(
        <ElementSettings Type="General">
          <ParagraphSpec LeftIndent="1.50" RightIndent="7.50"/></ElementSettings>
        <ElementSettings Type="Dialogue">
          <FontSpec Size="0" Style="Bold+Italic"/>
          <ParagraphSpec Alignment="Justified" LeftIndent="2.50" RightIndent="6.00" SpaceBefore="12" Spacing="2.0"/>
        </ElementSettings>
        <ElementSettings Type="Action"><FontSpec Style="Underline"/><ParagraphSpec SpaceBefore="18"/></ElementSettings>
        <ElementSettings Type="Character"><FontSpec Style=""/><ParagraphSpec SpaceBefore="14"/></ElementSettings>
        <ElementSettings Type="Transition"><ParagraphSpec Alignment="Right" StartsNewPage="Yes"/></ElementSettings>
        <ElementSettings><FontSpec Size="40"/></ElementSettings>)",
                               R"(<Paragraph Type="Dialogue" LeftIndent="1.50" RightIndent="6.50"><Text>x</Text></Paragraph>)")));
    const Screenplay& s = *screenplay;
    EXPECT_EQ(s.margin_left, 381);
    EXPECT_EQ(s.margin_right, 2159 - 1905);
    const ScriptStyle& dialogue = Style(kDialogue);
    EXPECT_EQ(dialogue.leftindent, 254);
    EXPECT_EQ(dialogue.rightindent, 1905 - 1524);
    EXPECT_EQ(dialogue.size, 12) << "a size of 0 leaves the style's";
    EXPECT_EQ(dialogue.weight, kWeightBold);
    EXPECT_EQ(dialogue.slant, kSlantItalic);
    EXPECT_EQ(dialogue.underline, 0);
    EXPECT_EQ(dialogue.align, kAlignLeft);
    EXPECT_EQ(dialogue.spacebefore, 2.0) << "12 points and one extra line of spacing";
    EXPECT_EQ(Style(kAction).spacebefore, 1.5);
    EXPECT_EQ(Style(kAction).underline, 1);
    EXPECT_EQ(Style(kCharacter).spacebefore, 1.0);
    EXPECT_FALSE(Style(kCharacter).HasEffect(kEffectAllCaps));
    EXPECT_EQ(Style(kTransition).align, kAlignRight);
    EXPECT_TRUE(Style(kTransition).pagebreakbefore);
    EXPECT_EQ(s.styles.size(), 8u) << "a setting without a type changes nothing";
    // The paragraph's own indents from the page's edge, re-based: its left
    // is the margin (no override), its right half an inch further in.
    const Paragraph& p = *s.root;
    EXPECT_FALSE(p.style->IsSet(kStyleLeftIndent));
    EXPECT_TRUE(p.style->IsSet(kStyleRightIndent));
    EXPECT_EQ(p.style->rightindent, 1905 - ToTenthsOfMillimetre(6.5, kUnitInches));
}

TEST_F(FDXImportTest, PageLayoutTakesMarginsInPointsAndOnlyTheA4PageSize)
{
    const struct {
        const char* layout;
        int32_t top;
        int32_t width;
        bool breaks;
        double leading;
    } cases[] = {
        {R"(<PageLayout TopMargin="54" BottomMargin="72"/>)", 190, 2159, false, 6.0},
        {R"(<PageLayout TopMargin="36" HeaderMargin="36"/>)", 254, 2159, false, 6.0},
        {R"(<PageLayout HeaderMargin="36"/>)", 254, 2159, false, 6.0},
        {R"(<PageLayout BreakDialogueAndActionAtSentences="Yes" DocumentLeading="VeryTight"/>)", -1, 2159,
         true, 6.5},
        {R"(<PageLayout DocumentLeading="Loose"><PageSize Height="11.69" Width="8.26"/></PageLayout>)", -1,
         2100, false, 5.5},
        {R"(<PageLayout DocumentLeading="Odd"><PageSize Height="11.00" Width="8.50"/></PageLayout>)", -1,
         2159, false, 6.0},
    };
    for (const auto& c : cases) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        const int32_t default_top = screenplay->margin_top;
        ASSERT_TRUE(Import(FDXFile(c.layout, "<Paragraph><Text>x</Text></Paragraph>"))) << c.layout;
        EXPECT_EQ(screenplay->margin_top, c.top < 0 ? default_top : c.top) << c.layout;
        EXPECT_EQ(screenplay->page_width, c.width) << c.layout;
        EXPECT_EQ(screenplay->break_on_sentences, c.breaks) << c.layout;
        EXPECT_EQ(screenplay->normal_linesperinch, c.leading) << c.layout;
    }
    EXPECT_EQ(ToTenthsOfMillimetre(72, kUnitPoints), 254);
}

// Whatever is wrong with a file, the import fails without a crash and
// without touching the screenplay it was to fill.
TEST_F(FDXImportTest, ABadFileFailsAndLeavesTheScreenplayAsItWas)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not xml", "INT. HOUSE - DAY\n\nA plain text file.\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"truncated", FDXFile("<PageLayout TopMargin=\"10\"/>", "<Paragraph><Text>cut").substr(0, 140)},
        {"another root", "<Script><Content><Paragraph><Text>x</Text></Paragraph></Content></Script>"},
        {"no content", "<FinalDraft><PageLayout TopMargin=\"10\"/></FinalDraft>"},
        {"content without paragraphs",
         "<FinalDraft><ElementSettings Type=\"Song\"/><PageLayout TopMargin=\"10\"/><Content/></FinalDraft>"},
        {"last content empty",
         "<FinalDraft><Content><Paragraph><Text>x</Text></Paragraph></Content><Content/></FinalDraft>"},
    };
    for (const auto& c : cases) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        const std::vector<ElementText> before = DescribeScript(*screenplay);
        const int32_t top = screenplay->margin_top;
        EXPECT_FALSE(Import(c.bytes)) << c.name;
        EXPECT_EQ(DescribeScript(*screenplay), before) << c.name;
        EXPECT_EQ(screenplay->styles.size(), 8u) << c.name;
        EXPECT_EQ(screenplay->margin_top, top) << c.name;
    }
}

TEST_F(FDXImportTest, OddButValidFilesGiveAScript)
{
    const struct {
        const char* name;
        std::string content;
        std::vector<ElementText> expected;
    } cases[] = {
        {"only an empty dual-dialogue wrapper", "<Paragraph><DualDialogue/></Paragraph>", {{kNormalText, ""}}},
        {"wrapper first", "<Paragraph><DualDialogue><Paragraph Type=\"Character\"><Text>A</Text></Paragraph>"
                          "</DualDialogue></Paragraph><Paragraph Type=\"Action\"><Text>b</Text></Paragraph>",
         {{kCharacter, "A"}, {kAction, "b"}}},
        // A tab stands as a blank; a carriage return before a line feed goes.
        {"control characters", "<Paragraph><Text>a&#9;b\r\nc</Text></Paragraph>", {{kNormalText, "a b\nc"}}},
        {"unknown children", "<Paragraph Type=\"Action\" Odd=\"1\"><Blob/><Text>x</Text><Tagged/></Paragraph>",
         {{kAction, "x"}}},
    };
    for (const auto& c : cases) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        ASSERT_TRUE(Import(FDXFile("", c.content))) << c.name;
        EXPECT_EQ(DescribeScript(*screenplay), c.expected) << c.name;
    }
}

TEST_F(FDXImportTest, FilesBeyondAnyScriptAreRefusedWithAMessage)
{
    const wxString large = WriteTestFile("large.fdx", FDXFile("", "<Paragraph><Text>x</Text></Paragraph>"));
    {
        wxFile file(large, wxFile::read_write);
        file.Seek(static_cast<wxFileOffset>(kMaxFDXFileBytes) + 1);
        file.Write(" ", 1);
    }
    std::string deep = "<FinalDraft><Content><Paragraph><Text>x</Text></Paragraph>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    // Every run is a character format of its own: a paragraph of more runs
    // than a whole script holds would take gigabytes.
    std::string runs;
    runs.reserve((kMaxFDXTextElements + 1) * 20);
    for (size_t i = 0; i <= kMaxFDXTextElements; ++i)
        runs += i % 2 == 0 ? "<Text>a</Text>" : "<Text Style=\"Bold\">b</Text>";
    const struct {
        const char* name;
        wxString path;
        const char* why;
    } cases[] = {
        {"large", large, "The file is larger than 32 MB, more than any script takes."},
        {"deep", WriteTestFile("deep.fdx", deep), "Its elements are nested more deeply than any script's."},
        {"runs", WriteTestFile("runs.fdx", FDXFile("", "<Paragraph>" + runs + "</Paragraph>")),
         "It holds more pieces of text than any script does."},
    };
    for (const auto& c : cases) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        FDXImporter importer(*screenplay, c.path);
        EXPECT_FALSE(importer.Run()) << c.name;
        ASSERT_EQ(answers.Messages().size(), 1u) << c.name;
        EXPECT_EQ(answers.Messages()[0].message,
                  "Unable to import document '" + c.path + "'.\n\n" + c.why);
    }
}

}  // namespace
