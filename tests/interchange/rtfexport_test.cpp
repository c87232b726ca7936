#include "interchange/rtfexport.h"

#include "harness/modal_answers.h"
#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/utils.h>

#include <memory>

namespace {

class RTFExportTest : public ::testing::Test {
protected:
    RTFExportTest()
    {
        // Numbering is a question of its own (NumberedStylesAskOnce).
        for (ScriptStyle* style : screenplay->styles)
            style->numbering = false;
    }
    // The exported file as text.
    std::string Export(bool scrivener = false)
    {
        std::unique_ptr<RTFExporter> exporter =
            scrivener ? std::make_unique<ScrivenerRTFExporter>(*screenplay, path)
                      : std::make_unique<RTFExporter>(*screenplay, path);
        EXPECT_TRUE(exporter->Run());
        return ReadFileBytes(path);
    }
    // The paragraph lines of the main script (after the title page).
    std::vector<std::string> BodyLines(const std::string& file)
    {
        const size_t start = file.find("\\line\\page\n");
        std::vector<std::string> lines;
        const wxArrayString all = wxSplit(wxString::FromUTF8(file.substr(start + 11)), '\n', '\0');
        for (const wxString& line : all) {
            if (line.StartsWith("\\pard"))
                lines.push_back(std::string(line.utf8_str()));
        }
        return lines;
    }
    ScriptStyle& Style(Element element) { return *screenplay->styles[static_cast<size_t>(element)]; }

    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
    wxString path = wxFileName(MakeTestFolder(), "out.rtf").GetFullPath();
};

TEST_F(RTFExportTest, PageSizeMarginsAndStyleSheetHead)
{
    struct Case {
        int width, height;
        const char* line;
    };
    const Case cases[] = {
        {2159, 2794, "\\psz1\\paperw12240\\paperh15840"},
        {2100, 2970, "\\psz9\\paperw11905\\paperh16837"},
        {2159, 3556, "\\psz5\\paperw12240\\paperh20160"},
        {1234, 2345, "\\psz1\\paperw6995\\paperh13294"},
    };
    screenplay->margin_left = 381;
    screenplay->margin_right = screenplay->margin_top = screenplay->margin_bottom = 254;
    FillScreenplay(*screenplay, {{Element::Action, "Go."}});
    for (const Case& c : cases) {
        screenplay->page_width = c.width;
        screenplay->page_height = c.height;
        const std::string file = Export();
        EXPECT_EQ(file.rfind("{\\rtf1\\ansi\n{\\fonttbl\\f0 ", 0), 0u);
        EXPECT_NE(file.find(std::string("\n") + c.line + "\n\\margl2160\\margr1440\\margt1440\\margb1440\n"
                                                         "\\deftab720\n\n{\\stylesheet{\\f0 \\sbasedon222\\snext0 Normal;}\n"),
                  std::string::npos)
            << c.line << "\n"
            << file;
    }
    const std::string file = Export();
    // Every element has its line, numbered 1 to 7 and named in capitals.
    for (const char* name : {"SCENE HEADING", "ACTION", "CHARACTER", "PARENTHETICAL", "DIALOGUE",
                             "TRANSITION", "SHOT"})
        EXPECT_NE(file.find(std::string(" ") + name + ";}\n"), std::string::npos) << name;
    EXPECT_NE(file.find("{\\s3\\f0"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 2), "}\n");
}

TEST_F(RTFExportTest, StyleFormattingTable)
{
    struct Case {
        double spacebefore, linespacing;
        int leftindent;
        int align;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, 0, kAlignLeft, "\\s0\\f0\\fs24\\sb240\\sl240\\ql"},
        {1, 1.5, 0, kAlignLeft, "\\s0\\f0\\fs24\\sb0\\sl360\\ql"},
        {2, 1.5, 254, kAlignCentre, "\\s0\\f0\\fs24\\sb480\\sl360\\li1440\\qc"},
        {0, 1, 0, kAlignRight, "\\s0\\f0\\fs24\\sb0\\sl240\\qr"},
        {0, 1, -254, kAlignJustify, "\\s0\\f0\\fs24\\sb0\\sl240\\qj"},
    };
    for (const Case& c : cases) {
        ScriptStyle style;
        style.size = 12;
        style.spacebefore = c.spacebefore;
        style.linespacing = c.linespacing;
        style.leftindent = c.leftindent;
        style.align = c.align;
        EXPECT_EQ(RTFExporter::GetStyleFormatting(style), c.expected);
    }
    ScriptStyle all;
    all.size = 10;
    all.weight = kWeightBold;
    all.slant = kSlantItalic;
    all.underline = 1;
    all.AddEffects(kEffectAllCaps | kEffectStrikethrough);
    all.firstlineindent = 127;
    all.rightindent = 254;
    all.pagebreakbefore = true;
    EXPECT_EQ(RTFExporter::GetStyleFormatting(all),
              "\\s0\\f0\\caps\\fs20\\sb0\\sl200\\b\\i\\ul\\strike\\fi720\\ri1440\\ql\\page");
    EXPECT_EQ(RTFExporter::GetStyleFormatting(Style(Element::Shot)).substr(0, 6),
              "\\s7\\f0");
}

TEST_F(RTFExportTest, EscapesTextAsAscii)
{
    struct Case {
        const char* text;
        bool upper;
        const char* expected;
    };
    const Case cases[] = {
        {"a{b}c\\d", false, "a\\{b\\}c\\\\d"},
        // Each Unicode character carries the one ASCII character that a
        // reader without Unicode shows.
        {"caf\xc3\xa9", false, "caf\\u233e"},
        {"caf\xc3\xa9", true, "CAF\\u201E"},
        {"it\xe2\x80\x99s", false, "it\\u8217's"},
        {"\xe2\x80\x9cHi\xe2\x80\x9d \xe2\x80\x94 \xe2\x80\x93", false, "\\u8220\"Hi\\u8221\" \\u8212- \\u8211-"},
        {"a\xc2\xa0" "b", false, "a\\u160  b"},
        {"\xef\x80\xa0", false, "\\u-4064?"},
        // A line break inside a paragraph is "\\line": a backslash before a
        // line end would start a new paragraph.
        {"a\nb", false, "a\\line b"},
        {"\xf0\x9f\x98\x80", false, "\\u-10179?\\u-8704?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RTFExporter::EscapeText(wxString::FromUTF8(c.text), c.upper).utf8_string(), c.expected)
            << c.text;
}

TEST_F(RTFExportTest, RunsCarryCharacterFormatsFromTheDefault)
{
    const auto made = FillScreenplay(*screenplay, {{Element::Action, "Bold"}, {Element::Action, "All bold"}});
    made[0]->GetLeaf(0)->EditFormat().weight = kWeightBold;
    TextLeaf plain(" plain ", ScriptStyle());
    made[0]->AppendLeaf(plain);
    TextLeaf rest("it ul st", ScriptStyle());
    rest.EditFormat().slant = kSlantItalic;
    rest.EditFormat().underline = 1;
    rest.EditFormat().AddEffects(kEffectStrikethrough);
    made[0]->AppendLeaf(rest);
    made[0]->AppendLeaf(TextLeaf("end", ScriptStyle()));
    made[1]->GetLeaf(0)->EditFormat().weight = kWeightBold;
    const auto lines = BodyLines(Export());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" \\b Bold\\b0  plain \\i \\ul \\strike it ul st\\i0 \\ulnone \\strike0 end\\par"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(" \\b All bold\\par"), std::string::npos) << lines[1];
}

TEST_F(RTFExportTest, ElementRulesContinuedParenthesesAndFirstPageBreak)
{
    screenplay->cont_text = "(CONT'D)";
    screenplay->dialogue_continues = true;
    Style(Element::SceneHeading).pagebreakbefore = true;
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. A"},
                                 {Element::Character, "MARY"},
                                 {Element::Dialogue, "Hi."},
                                 {Element::Character, "mary"},
                                 {Element::Parenthetical, "beat"},
                                 {Element::SceneHeading, "INT. B"},
                                 {Element::Character, "MARY"}});
    const auto lines = BodyLines(Export());
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].find("\\page"), std::string::npos);
    EXPECT_NE(lines[5].find("\\page"), std::string::npos);
    EXPECT_NE(lines[1].find(" MARY\\par"), std::string::npos);
    EXPECT_NE(lines[3].find(" MARY (CONT'D)\\par"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find(" (beat)\\par"), std::string::npos) << lines[4];
    EXPECT_NE(lines[6].find(" MARY\\par"), std::string::npos) << lines[6];
}

TEST_F(RTFExportTest, ScrivenerVariantSeparatesScenesAndActs)
{
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. A"},
                                 {Element::Action, "One."},
                                 {Element::SceneHeading, "INT. B"},
                                 {Element::SceneHeading, "INT. C"},
                                 {Element::Action, "Two."},
                                 {Element::Shot, "ACT TWO"}});
    screenplay->root->GetNext()->GetNext()->GetNext()->GetNext()->GetNext()->style.Change([&](ScriptStyle& changed) {
        changed.actbreak = true;
        changed.set_mask |= kStyleActBreak;
    });
    std::vector<std::string> marks;
    for (const std::string& line : BodyLines(Export(true)))
        marks.push_back(line == "\\pard\\plain \\qc #\\par" ? "#" : line.substr(line.rfind(' ') + 1));
    const std::vector<std::string> expected = {"A\\par", "One.\\par", "#", "B\\par", "C\\par", "Two.\\par", "#", "TWO\\par"};
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(BodyLines(Export()).size(), 6u);
}

TEST_F(RTFExportTest, NumberedStylesAskOnceAndWrapTheNumber)
{
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. A"}, {Element::Action, "Go."}});
    screenplay->root->SetNumber("12");
    {
        ScopedModalAnswers answers;
        Export(true);
        EXPECT_TRUE(answers.Messages().empty());
    }
    Style(Element::SceneHeading).numbering = true;
    Style(Element::Action).numbering = true;
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_YES);
    const auto lines = BodyLines(Export(true));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Include scene/element numbers?");
    EXPECT_EQ(answers.Messages()[0].caption, "Export As RTF");
    EXPECT_NE(lines[0].find(" {\\listnum 12}  INT. A\\par"), std::string::npos) << lines[0];
    answers.AnswerNextMessage(wxID_NO);
    EXPECT_EQ(BodyLines(Export())[0].find("listnum"), std::string::npos);
}

// The file opens in a word processor with its text and character styles.
TEST_F(RTFExportTest, LibreOfficeReadsTheExport)
{
    wxString soffice;
    wxString search_path;
    wxGetEnv("PATH", &search_path);
    wxFindFileInPath(&soffice, search_path, "soffice");
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. HALL - DAY"},
                                 {Element::Character, "ANNA"},
                                 {Element::Dialogue, "Caf\xc3\xa9 {now}"}});
    screenplay->root->GetNext()->GetNext()->GetLeaf(0)->EditFormat().weight = kWeightBold;
    const std::string file = Export();
    if (soffice.empty()) {
        // Without a word processor: the groups balance and nothing but
        // ASCII is written.
        int depth = 0;
        for (size_t i = 0; i < file.size(); ++i) {
            EXPECT_LT(static_cast<unsigned char>(file[i]), 0x80u);
            if (file[i] == '\\')
                ++i;
            else if (file[i] == '{')
                ++depth;
            else if (file[i] == '}') {
                EXPECT_GE(--depth, 0);
            }
        }
        EXPECT_EQ(depth, 0);
        GTEST_SKIP() << "LibreOffice is not installed; the file was checked by its groups";
    }
    // A profile of its own (the writer's may be open or broken) and a time
    // limit: a word processor that hangs fails the test instead of the run.
    const wxString folder = wxFileName(path).GetPath();
    const wxString profile = wxFileName::DirName(folder + "/soffice-profile").GetPath();
    const wxString command = wxString::Format(
        "timeout 120 \"%s\" \"-env:UserInstallation=file://%s\" --headless --convert-to html --outdir \"%s\" \"%s\"",
        soffice, profile, folder, path);
    wxArrayString output, errors;
    ASSERT_EQ(wxExecute(command, output, errors, wxEXEC_SYNC), 0);
    const std::string html = ReadFileBytes(wxFileName(folder, "out.html").GetFullPath());
    EXPECT_NE(html.find("INT. HALL - DAY"), std::string::npos);
    EXPECT_NE(html.find("<b>Caf"), std::string::npos) << html;
}

}  // namespace
