#include "interchange/rtfimport.h"

#include "foundation/applog.h"
#include "harness/modal_answers.h"
#include "interchange/rtfexport.h"
#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RTFImportTest : public ::testing::Test {
protected:
    bool Import(const std::string& content)
    {
        screenplay = std::make_unique<Screenplay>(nullptr);
        RTFImporter importer(*screenplay, WriteTestFile("in.rtf", content));
        return importer.Run();
    }
    std::vector<ElementText> Script(const std::string& content)
    {
        EXPECT_TRUE(Import(content)) << content;
        return DescribeScript(*screenplay);
    }
    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
};

TEST_F(RTFImportTest, ElementsFromTextIndentAndNeighbours)
{
    using E = std::vector<ElementText>;
    // Text before the first paragraph word is the first paragraph's.
    EXPECT_EQ(Script("{\\rtf1 Hello}"), (E{{kAction, "Hello"}}));
    EXPECT_EQ(Script("{\\rtf1\\ansi First paragraph.\\par Second paragraph.\\par}"),
              (E{{kAction, "First paragraph."}, {kAction, "Second paragraph."}, {kNormalText, ""}}));
    EXPECT_EQ(Script("{\\rtf1{\\fonttbl{\\f0 Courier;}}{\\info{\\title T}} Body\\line two\\par}"),
              (E{{kAction, "Body\ntwo"}, {kNormalText, ""}}));
    EXPECT_EQ(Script("{\\rtf1\\pard Hello\\par}"), (E{{kAction, "Hello"}, {kNormalText, ""}}));
    EXPECT_EQ(Script("{\\rtf1\\pard INT. HOUSE - DAY\\par\n"
                     "\\pard\\li3600 JOHN\\par\n"
                     "\\pard\\li2000 (beat)\\par\n"
                     "\\pard Hello there.\\par\n"
                     "\\pard\\li6000 CUT TO:\\par\n"
                     "\\pard\\li2880 JOHN\\par\n"
                     "\\pard\\li3600 JOHN (CONT'D)\\par\n"
                     "\\pard\\li2880 JOHN}"),
              (E{{kSceneHeading, "INT. HOUSE - DAY"},
                 {kCharacter, "JOHN"},
                 {kParenthetical, "(beat)"},
                 {kDialogue, "Hello there."},
                 {kTransition, "CUT TO:"},
                 {kAction, "JOHN"},
                 {kCharacter, "JOHN "},
                 {kDialogue, "JOHN"}}));
}

// Groups before the first paragraph word hold the first paragraph's text at
// any depth; only the header's tables hold none.
TEST_F(RTFImportTest, TextInGroupsBeforeTheFirstParagraphIsKept)
{
    using E = std::vector<ElementText>;
    EXPECT_EQ(Script("{\\rtf1\\ansi {hello}}"), (E{{kAction, "hello"}}));
    EXPECT_EQ(Script("{\\rtf1\\ansi {{{deep}}} text}"), (E{{kAction, "deep text"}}));
    EXPECT_EQ(Script("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}{\\stylesheet{\\ql Normal;}}{\\info{\\title T}}"
                     "{\\colortbl;\\red0;}{first} line\\par next\\par}"),
              (E{{kAction, "first line"}, {kAction, "next"}, {kNormalText, ""}}));

    ASSERT_TRUE(Import("{\\rtf1\\ansi {\\b hello} world}"));
    const Paragraph* p = screenplay->root;
    EXPECT_EQ(p->GetText(), "hello world");
    ASSERT_EQ(p->GetLeafCount(), 2u);
    EXPECT_EQ(p->GetLeaf(0)->text, "hello");
    EXPECT_EQ(p->GetLeaf(0)->format->weight, kWeightBold);
    EXPECT_EQ(p->GetLeaf(1)->format->weight, kWeightNormal);
}

TEST_F(RTFImportTest, CharactersFromEscapesAndCodePages)
{
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1\\pard caf\\'e9}", "caf\xc3\xa9"},
        {"{\\rtf1\\pard a\\'93b}", "ab"},
        {"{\\rtf1\\ansi\\ansicpg1252\\pard \\'93q\\'94}", "\xe2\x80\x9cq\xe2\x80\x9d"},
        {"{\\rtf1\\ansi\\ansicpg1251\\pard \\'c4\\'e0}", "\xd0\x94\xd0\xb0"},
        {"{\\rtf1\\ansicpg99999\\pard \\'e9}", "\xc3\xa9"},
        {"{\\rtf1\\pard \\u8220?x}", "\xe2\x80\x9cx"},
        {"{\\rtf1\\pard \\u8220\\'93x}", "\xe2\x80\x9cx"},
        {"{\\rtf1\\pard \\u8220 \\'93x}", "\xe2\x80\x9cx"},
        // The fallback is one character unless "\\uc" says otherwise.
        {"{\\rtf1\\pard it\\u8217's}", "it\xe2\x80\x99s"},
        {"{\\rtf1\\pard a\\u160  b}", "a\xc2\xa0" "b"},
        {"{\\rtf1\\uc2\\pard \\u8220\\'81\\'40x}", "\xe2\x80\x9cx"},
        {"{\\rtf1\\uc0\\pard \\u8220 x}", "\xe2\x80\x9cx"},
        {"{\\rtf1\\pard \\u-4064?}", "\xef\x80\xa0"},
        {"{\\rtf1\\pard a\\u8232?b}", "a\nb"},
        {"{\\rtf1\\pard \\u-10179?\\u-8704?}", "\xf0\x9f\x98\x80"},
        {"{\\rtf1\\pard \\u-10179?x}", "\xef\xbf\xbdx"},
        {"{\\rtf1\\pard \\u99999999999999?x}", "\xef\xbf\xbdx"},
        {"{\\rtf1\\pard \\endash\\emdash\\lquote\\rquote\\ldblquote\\rdblquote\\emspace}",
         "\xe2\x80\x93\xe2\x80\x94\xe2\x80\x98\xe2\x80\x99\xe2\x80\x9c\xe2\x80\x9d\xc2\xa0"},
        {"{\\rtf1\\pard a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"{\\rtf1\\pard ab\\caps cd}", "abCD"},
    };
    for (const Case& c : cases) {
        const auto script = Script(c.rtf);
        ASSERT_FALSE(script.empty());
        EXPECT_EQ(script[0].second, c.text) << c.rtf;
    }
}

TEST_F(RTFImportTest, RunsTakeCharacterFormatsAndGroupsEndThem)
{
    ASSERT_TRUE(Import("{\\rtf1\\pard {\\b bold} plain \\i it \\b0 more{\\ul u}\\strike s\\strike0 t\\par"
                       "\\pard \\b bold \\i more}"));
    const Paragraph* p = screenplay->root;
    ASSERT_EQ(p->GetLeafCount(), 6u);
    struct Run {
        const char* text;
        bool bold, italic, underline, strike;
    };
    const Run runs[] = {{"bold", true, false, false, false}, {" plain ", false, false, false, false},
                        {"it more", false, true, false, false}, {"u", false, true, true, false},
                        {"s", false, true, false, true},      {"t", false, true, false, false}};
    for (size_t n = 0; n < 6; ++n) {
        const TextLeaf& run = *p->GetLeaf(n);
        EXPECT_EQ(run.text, runs[n].text);
        EXPECT_EQ(run.format->weight == kWeightBold, runs[n].bold) << n;
        EXPECT_EQ(run.format->slant == kSlantItalic, runs[n].italic) << n;
        EXPECT_EQ(run.format->underline != 0, runs[n].underline) << n;
        EXPECT_EQ((run.format->effects & kEffectStrikethrough) != 0, runs[n].strike) << n;
    }
    // A word changes one attribute and keeps the others.
    const Paragraph* second = p->GetNext();
    ASSERT_EQ(second->GetLeafCount(), 2u);
    EXPECT_EQ(second->GetLeaf(1)->text, "more");
    EXPECT_EQ(second->GetLeaf(1)->format->weight, kWeightBold);
    EXPECT_EQ(second->GetLeaf(1)->format->slant, kSlantItalic);
}

TEST_F(RTFImportTest, DropsDestinationsPicturesFieldsAndKeepsTableText)
{
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}{\\*\\generator Writer x;}"
        "{\\info{\\title Not text}}\n"
        "{\\headerr \\pard Page head\\par}\\pard Before "
        "{\\*\\shppict{\\pict\\pngblip 89504e47{}}}{\\pict\\wmetafile8 0100}"
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}after\\par\n"
        "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row\n"
        "\\pard{\\header \\pard Head\\par}{\\footer Foot}end\\par}";
    EXPECT_EQ(Script(rtf), (std::vector<ElementText>{
                               {kAction, "Before after"}, {kAction, "A"}, {kAction, "B"}, {kAction, "end"}, {kNormalText, ""}}));
}

// The shape of a word processor's file: tables of fonts, colours, lists
// and styles, document information, revision ids and fields around text.
TEST_F(RTFImportTest, AWordProcessorFileGivesItsTextAlone)
{
    const std::string rtf =
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033"
        "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;}{\\*\\defchp \\fs22}"
        "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\fs24\\lang1033 \\snext0 \\sqformat \\spriority0 Normal;}"
        "{\\s1\\ql \\keepn\\outlinelevel0 \\b\\fs28 \\sbasedon0 \\snext0 \\slink15 heading 1;}"
        "{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}}\n"
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}}}"
        "{\\*\\rsidtbl \\rsid123}{\\info{\\title Draft}{\\author Someone}{\\creatim\\yr2026}}"
        "{\\*\\xmlnstbl {\\xmlns1 http://example.org}}\\paperw12240\\paperh15840\\margl1440\n"
        "\\sectd \\linex0\\sectdefaultcl\\sftnbj {\\*\\pnseclvl1\\pnucrm\\pnstart1{\\pntxta .}}\n"
        "\\pard\\plain \\ltrpar\\s1\\ql \\li0\\ri0\\keepn\\rtlch\\fcs1 \\ab\\ltrch\\fcs0 \\b\\fs28\\insrsid123 "
        "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid123 Act\\~One}{\\*\\bkmkstart _Top}{\\*\\bkmkend _Top}\\par\n"
        "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\widctlpar{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid123 "
        "A long\\-er see{\\field{\\*\\fldinst {HYPERLINK \"http://x\"}}{\\fldrslt {\\ul link}}} "
        "and \\u8216\\'91quotes\\u8217\\'92 non\\_stop.}\\par\n"
        "{\\*\\themedata 504b0304}{\\*\\latentstyles\\lsdstimax376{\\lsdlockedexcept \\lsdqformat1 Normal;}}}";
    EXPECT_EQ(Script(rtf), (std::vector<ElementText>{{kAction, "Act\xc2\xa0One"},
                                                    {kAction, "A longer see and \xe2\x80\x98quotes\xe2\x80\x99 non-stop."},
                                                    {kNormalText, ""}}));
    EXPECT_EQ(screenplay->root->GetLeaf(0)->format->weight, kWeightBold);
}

TEST_F(RTFImportTest, StyleSheetNamesGiveElements)
{
    const std::string rtf =
        "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s10\\li0 Slugline;}{\\s11\\b Character Name;}"
        "{\\s12 Dialog;}{\\s13 Wryly;}{\\s14 Scene Number;}{\\s15 Heading 1;}}\n"
        "\\pard\\s10 x\\par\\pard\\s11\\qc Mary\\par\\pard\\s13 (a)\\par\\pard\\s12 Hi.\\par"
        "\\pard\\s15 INT. ROOM\\par\\pard\\s0 plain\\par\\pard\\s99 Also\\par}";
    const auto script = Script(rtf);
    // "Scene Number" is named later and takes the scene heading's number.
    EXPECT_EQ(script, (std::vector<ElementText>{{kAction, "x"},
                                                {kCharacter, "Mary"},
                                                {kParenthetical, "(a)"},
                                                {kDialogue, "Hi."},
                                                {kSceneHeading, "INT. ROOM"},
                                                {kNormalText, "plain"},
                                                {kAction, "Also"},
                                                {kNormalText, ""}}));
    // Centring is not taken for a cue.
    EXPECT_FALSE(screenplay->root->GetNext()->style->IsSet(kStyleAlign));
}

TEST_F(RTFImportTest, RefusesWhatIsNotRTFAndSurvivesBrokenFiles)
{
    EXPECT_FALSE(Import(""));
    EXPECT_FALSE(Import("{\\rt"));
    EXPECT_FALSE(Import("Hello {\\rtf1}"));
    {
        screenplay = std::make_unique<Screenplay>(nullptr);
        RTFImporter importer(*screenplay, wxFileName(MakeTestFolder(), "missing.rtf").GetFullPath());
        EXPECT_FALSE(importer.Run());
    }
    // Nesting far deeper than any stack would take, unclosed.
    std::string deep = "{\\rtf1\\pard ";
    for (int n = 0; n < 200000; ++n)
        deep += "{\\b ";
    deep += "deep";
    EXPECT_EQ(Script(deep), (std::vector<ElementText>{{kAction, "deep"}}));
    // Closed again, and one brace too many: the rest is still read.
    std::string closed = deep + std::string(200001, '}') + "\\par tail}";
    EXPECT_EQ(Script(closed).back().second, "tail");
    // Parameters beyond any integer, truncated escapes and words.
    EXPECT_EQ(Script("{\\rtf1\\pard\\li99999999999999999999 \\sb-99999999999999999 \\fs999999999999 A\\'4"),
              (std::vector<ElementText>{{kAction, "A"}}));
    EXPECT_EQ(Script("{\\rtf1\\pard x\\u"), (std::vector<ElementText>{{kAction, "x"}}));
    EXPECT_EQ(Script("{\\rtf1\\pard x\\"), (std::vector<ElementText>{{kAction, "x"}}));
    EXPECT_EQ(Script("{\\rtf1\\pard x{\\*\\skip {never}"), (std::vector<ElementText>{{kAction, "x"}}));
    EXPECT_EQ(Script(std::string("{\\rtf1\\pard x\0y}", 15)), (std::vector<ElementText>{{kAction, "x"}}));
}

TEST_F(RTFImportTest, UnderflowIsLoggedOnce)
{
    ScopedEnv data_home("XDG_DATA_HOME", MakeTestFolder());
    {
        ApplicationLog log;
        gApplicationLog = &log;
        EXPECT_EQ(Script("{\\rtf1\\pard a}}}b\\par}"), (std::vector<ElementText>{{kAction, "ab"}, {kNormalText, ""}}));
        gApplicationLog = nullptr;
        const std::string text = ReadFileBytes(log.GetPath());
        const std::string line = "RTFImporter::ImportRTFData(): RTF parser underflow";
        ASSERT_NE(text.find(line), std::string::npos);
        EXPECT_EQ(text.find(line), text.rfind(line));
    }
}

// Export and import again: the same paragraphs, elements and runs.
TEST_F(RTFImportTest, ExportReadsBackTheSameScript)
{
    auto original = std::make_unique<Screenplay>(nullptr);
    for (ScriptStyle* style : original->styles)
        style->numbering = false;
    const auto made = FillScreenplay(*original, {{Element::SceneHeading, "INT. CAF\xc3\x89 - NIGHT"},
                                                 {Element::Action, "Rain {hard} on \\glass\\."},
                                                 {Element::Character, "ANNA"},
                                                 {Element::Parenthetical, "(softly)"},
                                                 {Element::Dialogue, "It\xe2\x80\x99s late.\nToo late."},
                                                 {Element::Transition, "CUT TO:"},
                                                 {Element::Shot, "CLOSE ON THE CUP"},
                                                 {Element::NormalText, "THE END"}});
    // A title page of a title, a blank line and a credit.
    Paragraph* title = original->title_page->GetRoot();
    while (title->GetNext() != nullptr)
        delete title->GetNext();
    title->ClearText();
    title->GetLeaf(0)->text = "LAST ORDERS";
    (new Paragraph(original.get(), title))->GetLeaf(0)->text = "by A. Writer";
    new Paragraph(original.get(), title);
    made[1]->GetLeaf(0)->text = "Rain ";
    TextLeaf bold("hard", ScriptStyle());
    bold.EditFormat().weight = kWeightBold;
    bold.EditFormat().set_mask |= kStyleWeight;
    made[1]->AppendLeaf(bold);
    TextLeaf mixed(" on glass", ScriptStyle());
    mixed.EditFormat().slant = kSlantItalic;
    mixed.EditFormat().underline = 1;
    mixed.EditFormat().AddEffects(kEffectStrikethrough);
    mixed.EditFormat().set_mask |= kStyleSlant | kStyleUnderline;
    made[1]->AppendLeaf(mixed);
    const wxString path = wxFileName(MakeTestFolder(), "round.rtf").GetFullPath();
    RTFExporter exporter(*original, path);
    ASSERT_TRUE(exporter.Run());

    screenplay = std::make_unique<Screenplay>(nullptr);
    RTFImporter importer(*screenplay, path);
    ASSERT_TRUE(importer.Run());
    // The title page the export wrote is the title page again, and the line
    // break stays inside its speech; the file's last paragraph mark leaves
    // an empty paragraph.
    auto expected = DescribeScript(*original);
    expected.emplace_back(kNormalText, "");
    EXPECT_EQ(DescribeScript(*screenplay), expected);
    EXPECT_EQ(TitlePageTexts(*screenplay), "LAST ORDERS|by A. Writer");
    EXPECT_EQ(ChainOf(screenplay->title_page->GetRoot()).size(), 3u);
    const Paragraph* action = screenplay->root->GetNext();
    ASSERT_EQ(action->GetLeafCount(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        const ScriptStyle& want = made[1]->GetLeaf(n)->format;
        const ScriptStyle& got = action->GetLeaf(n)->format;
        EXPECT_EQ(got.weight, want.weight) << n;
        EXPECT_EQ(got.slant, want.slant) << n;
        EXPECT_EQ(got.underline != 0, want.underline != 0) << n;
        EXPECT_EQ(got.effects & kEffectStrikethrough, want.effects & kEffectStrikethrough) << n;
        EXPECT_EQ(got.set_mask & (kStyleWeight | kStyleSlant | kStyleUnderline),
                  want.set_mask & (kStyleWeight | kStyleSlant | kStyleUnderline))
            << n;
    }
}

}  // namespace
