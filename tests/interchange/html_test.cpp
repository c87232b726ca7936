#include "interchange/htmlentities.h"
#include "interchange/htmlexport.h"
#include "interchange/htmlimport.h"

#include "foundation/folders.h"
#include "html_test_helpers.h"

#include "harness/modal_answers.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/time.h>

#include <memory>

namespace {

// ---- Character references

TEST(HtmlEntitiesTest, ReferencesDecodeAsTheTableAndTheNumericRulesSay)
{
    const struct {
        const char* text;
        const char* decoded;  // UTF-8
    } cases[] = {
        {"&#65;&#x41;", "AA"},
        {"&#8212;&#x2014;", "\xE2\x80\x94\xE2\x80\x94"},
        // Six characters between "&#" and ";" stay, and the search goes on.
        {"&#128512; &#x1F600; &#66;", "&#128512; &#x1F600; B"},
        // No ";" after the reference: it and every later numeric one stay,
        // while the named pass still runs.
        {"&#65 &#66 &amp;", "&#65 &#66 &"},
        {"&AMP; &Eacute;&eacute;", "&AMP; \xC3\x89\xC3\xA9"},
        {"&amp;lt;", "<"},
        {"&amp;#65;", "&#65;"},
        {"&hellip; &euro;", "&hellip; &euro;"},
        {"&nbsp;&yuml;&trade;&quot;&gt;", "\xC2\xA0\xC3\xBF\xE2\x84\xA2\">"},
        // References without digits, or for a code no text holds, stay.
        {"&#; &#x; &#X41; &#0; &#xD800;", "&#; &#x; &#X41; &#0; &#xD800;"},
        {"&#x00e9;&#233;", "\xC3\xA9\xC3\xA9"},
    };
    for (const auto& c : cases) {
        wxString text = wxString::FromUTF8(c.text);
        DecodeHtmlEntities(text);
        EXPECT_EQ(std::string(text.utf8_str()), c.decoded) << c.text;
    }
}

TEST(HtmlEntitiesTest, TheTableHoldsTheLatinOneSetThePunctuationAndTheMarkupCharacters)
{
    size_t rows = 0;
    while (HtmlEntityTable[rows].entity[0] != 0)
        ++rows;
    EXPECT_EQ(rows, 109u);
    EXPECT_EQ(HtmlEntityTable[rows].code, 0);
    for (size_t i = 0; i < 96; ++i)
        EXPECT_EQ(HtmlEntityTable[i].code, 160 + i) << i;
    EXPECT_STREQ(HtmlEntityTable[198 - 160].entity, L"&AElig;");
    EXPECT_STREQ(HtmlEntityTable[105].entity, L"&quot;");
    EXPECT_STREQ(HtmlEntityTable[106].entity, L"&amp;");
}

// ---- Export

class HtmlExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetProgramDataFolder(SourceTreePath("resources"));
        viewer.document_name = "Fish & <Chips>";
        screenplay = std::make_unique<Screenplay>(&viewer, &viewer);
    }
    void TearDown() override { SetProgramDataFolder(m_previous); }

    wxString Export()
    {
        const wxString path = wxFileName(MakeTestFolder(), "out.html").GetFullPath();
        HTMLExporter exporter(*screenplay, path);
        EXPECT_TRUE(exporter.Run());
        return path;
    }

    FakeViewer viewer;
    std::unique_ptr<Screenplay> screenplay;

private:
    wxString m_previous;
};

TEST_F(HtmlExportTest, EveryParagraphBecomesAClassedLineOfValidHtml)
{
    const auto made = FillScreenplay(*screenplay, {
        {Element::SceneHeading, "int. kitchen - day"},
        {Element::Action, "Fish & Chips <hot>"},
        {Element::Character, "JOHN"},
        {Element::Parenthetical, "whispering"},
        {Element::Dialogue, "Hello."},
        {Element::Parenthetical, "(aside)"},
        {Element::Character, "John"},
        {Element::Dialogue, "Again."},
        {Element::Transition, "CUT TO:"},
        {Element::Shot, "ANGLE"},
        {Element::NormalText, "Note"},
        {Element::SceneHeading, "ext. yard"},
        {Element::Character, "JOHN"},
    });
    made[1]->FromMarkedText("Fish &amp; <b>Chips</b> <font=\"Arial\">&lt;hot&gt;</font> <strike>gone</strike>");
    made[4]->FromMarkedText("Hel<color=\"#FF0000\">lo</color>.<br/>Two");
    made[10]->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });
    screenplay->dialogue_continues = true;
    screenplay->cont_text = "(CONT'D)";
    screenplay->SetTitlePageField("Title", "NEVER SHOWN");

    const wxString path = Export();
    const std::string html = ReadFileBytes(path);
    EXPECT_EQ(HtmlParserComplaints(path), "");
    EXPECT_NE(html.find("<title>Fish &amp; &lt;Chips&gt;</title>"), std::string::npos);
    const char* lines[] = {
        "<p class=\"sceneheader\">INT. KITCHEN - DAY</p>\n",
        "<p class=\"action\">Fish &amp; <b>Chips</b> &lt;hot&gt; <strike>gone</strike></p>\n",
        "<p class=\"character\">JOHN</p>\n",
        "<p class=\"parenthetical\">(whispering)</p>\n",
        "<p class=\"dialogue\">Hello.<br/>Two</p>\n",
        "<p class=\"parenthetical\">(aside)</p>\n",
        "<p class=\"character\">JOHN (CONT'D)</p>\n",
        "<p class=\"dialogue\">Again.</p>\n",
        "<p class=\"transition\" style=\"text-align: right;\">CUT TO:</p>\n",
        "<p class=\"shot\">ANGLE</p>\n",
        "<p class=\"action\" style=\"text-align: center;\">Note</p>\n",
        "<p class=\"sceneheader\">EXT. YARD</p>\n",
        "<p class=\"character\">JOHN</p>\n",
    };
    std::string expected;
    for (const char* line : lines)
        expected += line;
    EXPECT_NE(html.find(expected), std::string::npos) << html;
    EXPECT_EQ(html.find("NEVER SHOWN"), std::string::npos);
    EXPECT_EQ(html.find("Content placeholder"), std::string::npos);
}

TEST_F(HtmlExportTest, AnEmptyCueAfterASceneHeadingMatchesTheForgottenSpeaker)
{
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. A"}, {Element::Character, ""}});
    screenplay->dialogue_continues = true;
    screenplay->cont_text = "(MORE)";
    EXPECT_NE(ReadFileBytes(Export()).find("<p class=\"character\"> (MORE)</p>"), std::string::npos);
}

TEST_F(HtmlExportTest, TheTemplateDecidesWhereTheParagraphsGoAndAMissingOneFailsTheExport)
{
    FillScreenplay(*screenplay, {{Element::Action, "Text."}});
    const wxString data = MakeTestFolder();
    ASSERT_TRUE(wxFileName::Mkdir(data + "/templates"));
    const wxString template_path = data + "/templates/HTML.html.template";
    const wxString target = wxFileName(MakeTestFolder(), "kept.html").GetFullPath();
    const wxString previous = SetProgramDataFolder(data);
    {
        HTMLExporter exporter(*screenplay, target);
        EXPECT_FALSE(exporter.Run());
        EXPECT_FALSE(wxFileExists(target));
    }
    wxFFile(template_path, "wb").Write(wxString("<body>\n"));
    {
        HTMLExporter exporter(*screenplay, target);
        EXPECT_TRUE(exporter.Run());
        EXPECT_EQ(ReadFileBytes(target), "<body>\n<p class=\"action\">Text.</p>\n");
    }
    // A target that cannot be written fails and leaves nothing behind.
    const wxString nowhere = data + "/missing/x.html";
    HTMLExporter exporter(*screenplay, nowhere);
    EXPECT_FALSE(exporter.Run());
    EXPECT_FALSE(wxFileExists(nowhere));
    SetProgramDataFolder(previous);
}

// ---- Import

class HtmlImportTest : public ::testing::Test {
protected:
    bool Import(const std::string& html, const char* name = "in.html")
    {
        screenplay = std::make_unique<Screenplay>(nullptr);
        HTMLImporter importer(*screenplay, WriteTestFile(name, html));
        return importer.Run();
    }

    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
};

TEST_F(HtmlImportTest, AnExportedScriptComesBackWithItsElementsFormatsAndAlignment)
{
    FakeViewer viewer;
    auto source = std::make_unique<Screenplay>(&viewer, &viewer);
    const auto made = FillScreenplay(*source, {
        {Element::SceneHeading, "INT. KITCHEN - DAY"},
        {Element::Action, "x"},
        {Element::Character, "JOHN"},
        {Element::Parenthetical, "quietly"},
        {Element::Dialogue, "x"},
        {Element::Character, "JOHN"},
        {Element::Dialogue, "Again & again."},
        {Element::Transition, "CUT TO:"},
        {Element::Shot, "ANGLE"},
        {Element::Action, "The end."},
    });
    made[1]->FromMarkedText("A <b>bold</b>, <i>italic</i>, <u>under</u> and <strike>struck</strike> &lt;b&gt;.");
    made[4]->FromMarkedText("One<br/>two");
    made[9]->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });
    source->dialogue_continues = true;
    source->cont_text = "(CONT'D)";
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    const wxString path = wxFileName(MakeTestFolder(), "round.html").GetFullPath();
    HTMLExporter exporter(*source, path);
    ASSERT_TRUE(exporter.Run());
    SetProgramDataFolder(previous);

    HTMLImporter importer(*screenplay, path);
    ASSERT_TRUE(importer.Run());
    const auto expected = DescribeMarkedScript(*source);
    auto got = DescribeMarkedScript(*screenplay);
    // The parenthetical comes back with the parentheses the export added.
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got[3], (std::pair<int, std::string>{kParenthetical, "(quietly)"}));
    got[3].second = "quietly";
    EXPECT_EQ(got, expected);
    const Paragraph* last = screenplay->GetLastParagraph();
    EXPECT_EQ(screenplay->ResolveStyle(last->style).align, kAlignCentre);
    EXPECT_EQ(screenplay->ResolveStyle(screenplay->root->style).align, kAlignLeft);
}

TEST_F(HtmlImportTest, HandWrittenScreenplayHtmlReadsClassesTagsAndSpans)
{
    const std::string html =
        "<html><head><title>t</title></head><body>\n"
        "<p class=\"SceneHeading\">INT. HALL</p>\n"
        "<p class=\"Scene_Heading\">EXT. YARD</p>\n"
        "<p class=\"action\">She <em>runs</em>, <strong>fast</strong>, <del>slow</del>\n  "
        "<strike>x</strike><s>y</s>.</p>\n"
        "<p class=\"Character\">ANNA (cont\xE2\x80\x99" "d)</p>\n"
        "<p class=\"Dialog\"><span style=\"font-weight: bold\">Loud</span> "
        "<span style=\"font-weight: bold; font-style: italic\">only bold</span> "
        "<span style=\"font-style:italic\">soft</span> "
        "<span style=\"text-decoration: line-through\">no</span></p>\n"
        "<p class=\"dialogue\"><span style=\"font-weight:bold\">a<span class=\"x\">b</span>c</span>d</p>\n"
        "<p class=\"shot\" style=\"text-align: right\">&lt;b&gt;not bold&lt;/b&gt; &amp; &eacute;</p>\n"
        "<p>Plain<br>two<br />three</p>\n"
        "<p class=\"transition\">CUT TO:</p>\n"
        "<div class=\"scene\">A div is read once no p is left</div>\n"
        "</body></html>\n";
    ASSERT_TRUE(Import(html));
    const std::vector<std::pair<int, std::string>> expected = {
        {kSceneHeading, "INT. HALL"},
        {kSceneHeading, "EXT. YARD"},
        // Line ends and tabs become blanks, which are not collapsed.
        {kAction, "She <i>runs</i>, <b>fast</b>, <strike>slow</strike>   <strike>x</strike><strike>y</strike>."},
        {kCharacter, "ANNA"},
        {kDialogue, "<b>Loud</b> <b>only bold</b> <i>soft</i> <strike>no</strike>"},
        // The unstyled span's end closes the bold the outer span opened.
        {kDialogue, "<b>ab</b>cd"},
        {kShot, "&lt;b&gt;not bold&lt;/b&gt; &amp; \xC3\xA9"},
        // A break written with a blank before its slash is no break here.
        {kNormalText, "Plain<br/>twothree"},
        {kTransition, "CUT TO:"},
        {kSceneHeading, "A div is read once no p is left"},
    };
    EXPECT_EQ(DescribeMarkedScript(*screenplay), expected);
    const Paragraph* shot = screenplay->root;
    while (ElementOf(*shot) != kShot)
        shot = shot->GetNext();
    EXPECT_EQ(screenplay->ResolveStyle(shot->style).align, kAlignRight);
}

TEST_F(HtmlImportTest, NestedSpansCloseTheLastOpenedStyleEachTime)
{
    ASSERT_TRUE(Import("<p class=\"scene\">x</p><p class=\"action\">"
                       "<span style=\"font-style: italic\">i<span style=\"font-weight: bold\">b</span>"
                       "<span>p</span>j</span>k</p>"));
    EXPECT_EQ(DescribeMarkedScript(*screenplay)[1].second, "<i>i</i><b><i>b</i></b><i>p</i>jk");
}

TEST_F(HtmlImportTest, PreBlocksAreReadAsScriptTextWithWrappedDialogueJoined)
{
    const std::string html =
        "<html><body><h1>My script</h1><pre>\n"
        "INT. OFFICE - NIGHT\n\n"
        "Rain <b>hammers</b> the <a href=\"x\">glass</a>.\n\n"
        "                    MARY\n"
        "          I told you &amp; I\n"
        "          meant <s>it</s>.\n"
        "</pre></body></html>\n";
    ASSERT_TRUE(Import(html));
    const std::vector<std::pair<int, std::string>> expected = {
        {kSceneHeading, "INT. OFFICE - NIGHT"},
        {kAction, "Rain <b>hammers</b> the glass."},
        {kCharacter, "MARY"},
        {kDialogue, "I told you &amp; I meant <strike>it</strike>."},
    };
    auto got = DescribeMarkedScript(*screenplay);
    got.erase(std::remove_if(got.begin(), got.end(), [](const auto& p) { return p.second.empty(); }), got.end());
    EXPECT_EQ(got, expected);
}

TEST_F(HtmlImportTest, AnyOtherPageIsRenderedAndItsVisibleTextRead)
{
    ASSERT_TRUE(Import("<html><head><title>Hidden title</title><style>p{}</style></head><body>"
                       "<h1>EXT. BEACH - DAY</h1><p>Waves &amp; gulls.</p>"
                       "<img src=\"/etc/passwd\"></body></html>"));
    wxString all;
    for (const Paragraph* p = screenplay->root; p != nullptr; p = p->GetNext())
        all << p->GetText() << "|";
    EXPECT_TRUE(all.Contains("EXT. BEACH - DAY")) << all;
    EXPECT_TRUE(all.Contains("Waves & gulls.")) << all;
    EXPECT_FALSE(all.Contains("Hidden title")) << all;
}

TEST_F(HtmlImportTest, ALatinOnePageIsReadAsLatinOne)
{
    ASSERT_TRUE(Import("<p class=\"scene\">INT. CAF\xC9</p><p class=\"action\">Cr\xE8me.</p>"));
    EXPECT_EQ(DescribeScript(*screenplay),
              (std::vector<ElementText>{{kSceneHeading, "INT. CAF\xC3\x89"}, {kAction, "Cr\xC3\xA8me."}}));
}

TEST_F(HtmlImportTest, BadInputFailsQuietlyOrKeepsWhatWasRead)
{
    EXPECT_FALSE(Import(""));
    EXPECT_FALSE(Import("<html><body>   </body></html>"));
    EXPECT_FALSE(Import(std::string("\x00\x01\x02\x03\r\n", 6)));
    EXPECT_FALSE(HTMLImporter(*screenplay, "/nonexistent/x.html").Run());
    // A block whose closing tag is missing ends the reading; the blocks
    // before it stay.
    ASSERT_TRUE(Import("<p class=\"scene\">INT. A</p><p class=\"action\">cut off"));
    EXPECT_EQ(DescribeScript(*screenplay), (std::vector<ElementText>{{kSceneHeading, "INT. A"}}));
    // Entities are never expanded: a declared entity stays as written.
    auto other = std::make_unique<Screenplay>(nullptr);
    const std::string bomb = "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                             "<p class=\"scene\">&b;&b;&b;</p>";
    HTMLImporter importer(*other, WriteTestFile("bomb.html", bomb));
    ASSERT_TRUE(importer.Run());
    EXPECT_EQ(other->root->GetText(), "&b;&b;&b;");
}

// A file of many tags, references and blocks is read whole: a reader whose
// cost grew faster than the file would not end within the test's time.
TEST_F(HtmlImportTest, ManyTagsReferencesAndBlocksAreAllRead)
{
    std::string tags = "<p class=\"Character\">";
    std::string references = "<p class=\"action\">";
    std::string divs;
    for (int i = 0; i < 200000; ++i) {
        tags += "<x>a<b>";
        references += "&#65;&amp;";
    }
    for (int i = 0; i < 20000; ++i)
        divs += "<div class=\"action\">d</div>";
    ASSERT_TRUE(Import(tags + "</p>" + references + "</p>", "many.html"));
    const Paragraph* second = screenplay->root->GetNext();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetLength(), 400000);
    ASSERT_TRUE(Import("<p class=\"scene\">INT. A</p>" + divs, "divs.html"));
    EXPECT_EQ(DescribeScript(*screenplay).size(), 20001u);
}

// The toolkit renders a page by recursion: one that nests deeper than any
// page does is not rendered, and imports nothing, rather than running the
// program out of stack.
TEST_F(HtmlImportTest, APageNestedTooDeepIsNotRendered)
{
    std::string deep;
    for (int i = 0; i < 30000; ++i)
        deep += "<b>";
    EXPECT_FALSE(Import(deep + "text", "deep.html"));
    // Wide but shallow, and within the bound of a page read as text.
    std::string wide = "<html><body>";
    for (int i = 0; i < 25000; ++i)
        wide += "<div><b>x</b><br><img src=\"x\"/></div>";
    ASSERT_TRUE(Import(wide + "</body></html>", "wide.html"));
    EXPECT_TRUE(screenplay->root->GetText().StartsWith("x"));
}

// Screenplay HTML is read block by block up to the file's bound; a page
// read as plain text (rendered, or in pre blocks) costs far more for each
// byte and is bounded far lower. A one-line page of 20 MB took minutes and
// gigabytes.
TEST_F(HtmlImportTest, FilesLargerThanTheirBoundAreRefusedWithAMessage)
{
    std::string big = "<p class=\"scene\">x</p>";
    big.resize(kMaxHtmlBytes + 1, ' ');
    std::string words;
    while (words.size() <= kMaxHtmlPageBytes)
        words += "lorem ipsum dolor sit amet ";
    const struct {
        const char* name;
        std::string html;
        const char* why;
    } cases[] = {
        {"big.html", big, "The file is larger than 32 MB, more than any script takes."},
        {"page.html", "<html><body><p>" + words + "</p></body></html>",
         "It is not marked up as a script, and as a page of plain text it is larger than 1 MB, more than any "
         "script takes."},
        {"pre.html", "<pre>" + words + "</pre>",
         "It is not marked up as a script, and as a page of plain text it is larger than 1 MB, more than any "
         "script takes."},
    };
    for (const auto& c : cases) {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(Import(c.html, c.name)) << c.name;
        ASSERT_EQ(answers.Messages().size(), 1u) << c.name;
        EXPECT_TRUE(answers.Messages()[0].message.EndsWith(wxString("'.\n\n") + c.why))
            << answers.Messages()[0].message;
    }
}

}  // namespace

namespace {

TEST(HtmlParagraphTest, AllCapitalsChangeTheTextNeverTheMarkup)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, ""}});
    Paragraph& p = *screenplay->root;
    ScriptStyle italic(nullptr, 0);
    italic.slant = kSlantItalic;
    italic.set_mask |= kStyleSlant;
    p.ClearText();
    *p.GetLeaf(0) = TextLeaf("int. ", ScriptStyle(nullptr, 0));
    p.AppendLeaf(TextLeaf(wxString::FromUTF8("caf\xc3\xa9 & bar"), italic));
    ASSERT_TRUE(p.style->HasEffect(kEffectAllCaps));
    const wxString html = ParagraphHtml(p);
    EXPECT_TRUE(html.Contains("<i>")) << html;
    EXPECT_TRUE(html.Contains("</i>")) << html;
    EXPECT_FALSE(html.Contains("<I>")) << html;
    EXPECT_TRUE(html.Contains(wxString::FromUTF8("INT. <i>CAF\xc3\x89 &amp; BAR</i>"))) << html;
}

}  // namespace

namespace {

// Every hand-written Final Draft fixture makes a page in which HTML Tidy
// finds no error.
TEST(HtmlExportFixtureTest, EveryHandWrittenFixtureMakesAPageTidyPasses)
{
    if (!TidyInstalled())
        GTEST_SKIP() << "HTML Tidy is not installed";
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    const wxString folder = MakeTestFolder();
    for (const char* name : HandWrittenFixtures()) {
        std::unique_ptr<Screenplay> script = ReadFixture(name);
        const wxString path = wxFileName(folder, wxString(name) + ".html").GetFullPath();
        HTMLExporter exporter(*script, path);
        ASSERT_TRUE(exporter.Run()) << name;
        EXPECT_EQ(TidyErrors(path), "") << name;
    }
    SetProgramDataFolder(previous);
}

}  // namespace
