#include "interchange/adobestoryimport.h"

#include "html_test_helpers.h"
#include "interchange/ziparchive.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A script as the format describes it: body streams of sections of scenes
// of paragraphs, each a list of formatted text runs and breaks.
std::string Story(const std::string& body, const std::string& other_streams = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AdobeStory version=\"1\">\n <document>\n" +
           other_streams + "  <stream name=\"body\">\n" + body + "  </stream>\n </document>\n</AdobeStory>\n";
}

std::string Para(const std::string& element, const std::string& runs, const std::string& extra = "")
{
    return "<paragraph element=\"" + element + "\"" + extra + ">" + runs + "</paragraph>";
}

std::string TextRun(const std::string& text, const std::string& attributes = "")
{
    return "<textRun" + attributes + ">" + text + "</textRun>";
}

class AdobeStoryImportTest : public ::testing::Test {
protected:
    bool Import(const std::string& bytes, const char* name = "script.astx")
    {
        screenplay = std::make_unique<Screenplay>(nullptr);
        AdobeStoryImporter importer(*screenplay, WriteTestFile(name, bytes));
        return importer.Run();
    }
    bool ImportZipped(const ZipEntries& entries)
    {
        screenplay = std::make_unique<Screenplay>(nullptr);
        const wxString path = WriteZip(wxFileName(MakeTestFolder(), "script.stdoc").GetFullPath(), entries);
        AdobeStoryImporter importer(*screenplay, path);
        return importer.Run();
    }

    std::unique_ptr<Screenplay> screenplay;
};

const std::string kScript = Story(
    "   <section><scene sceneNumber=\"12A\">"
    + Para("SceneHeading", TextRun("INT. LAB - DAY")) +
    Para("Action", TextRun("Sparks ") + TextRun("fly", " fontBold=\"true\" fontItalic=\"true\"") +
                             TextRun(" and ") + TextRun("hiss", " fontUnderline=\"true\" fontStrikeThrough=\"true\"") +
                             TextRun("!")) +
    Para("Character", TextRun("EVA (CONT'D)")) +
    Para("Parenthetical", TextRun("(grim)")) +
    Para("Dialog", TextRun("One.") + "<break/>" + TextRun("two", " fontCaps=\"true\"")) +
    Para("Action", TextRun("OMITTED")) +
    Para("Transition", TextRun("CUT TO:"), " alignHorizontal=\"center\"") +
    "</scene></section>\n"
    "   <section><scene>" + Para("Shot", TextRun("ANGLE")) + Para("Montage", TextRun("Odd")) +
    "</scene></section>\n",
    "  <stream name=\"notes\"><section><scene>" + Para("Action", TextRun("A note")) + "</scene></section></stream>\n");

TEST_F(AdobeStoryImportTest, AZippedScriptAndTheBareXmlImportAlike)
{
    ASSERT_TRUE(ImportZipped({{"meta.xml", "<x/>"}, {"document.xml", kScript}}));
    const auto zipped = DescribeMarkedScript(*screenplay);
    ASSERT_TRUE(Import(kScript));
    EXPECT_EQ(DescribeMarkedScript(*screenplay), zipped);
    const std::vector<std::pair<int, std::string>> expected = {
        {kSceneHeading, "INT. LAB - DAY"},
        {kAction, "Sparks <b><i>fly</i></b> and <u><strike>hiss</strike></u>!"},
        {kCharacter, "EVA "},
        {kParenthetical, "grim"},
        {kDialogue, "One.<br/>TWO"},
        {kTransition, "CUT TO:"},
        {kShot, "ANGLE"},
        {kNormalText, "Odd"},
    };
    EXPECT_EQ(zipped, expected);
    EXPECT_EQ(wxString(screenplay->root->Extras().number), "12A");
    EXPECT_TRUE(screenplay->styles[kSceneHeading]->numbering);
    EXPECT_TRUE(screenplay->styles[kSceneHeading]->number_locked);
    const Paragraph* transition = screenplay->root;
    while (ElementOf(*transition) != kTransition)
        transition = transition->GetNext();
    EXPECT_EQ(screenplay->ResolveStyle(transition->style).align, kAlignCentre);
    // Equal neighbours merge; different formats stay separate runs.
    EXPECT_EQ(screenplay->root->GetNext()->GetLeafCount(), 5u);
}

TEST_F(AdobeStoryImportTest, ElementsNameUserStylesAndTheFirstParagraphIsNeverDropped)
{
    const std::string story = Story("<section><scene sceneNumber=\"\">" +
                                    Para("Action", TextRun("OMITTED")) +
                                    Para("Flashback", TextRun("Then.")) +
                                    Para("Character", TextRun("AL") + TextRun(" (MORE)")) +
                                    "</scene></section>");
    screenplay = std::make_unique<Screenplay>(nullptr);
    const int32_t flashback = AddUserStyle(*screenplay, "Flashback", "Action");
    screenplay->cont_text = "(MORE)";
    AdobeStoryImporter importer(*screenplay, WriteTestFile("user.astx", story));
    ASSERT_TRUE(importer.Run());
    EXPECT_EQ(DescribeScript(*screenplay),
              (std::vector<ElementText>{{kAction, "OMITTED"}, {kAction, "Then."}, {kCharacter, "AL "}}));
    EXPECT_EQ(screenplay->root->GetNext()->style->GetBaseStyle(), screenplay->styles[flashback]);
    EXPECT_TRUE(screenplay->styles[kSceneHeading]->numbering) << "an empty number switches numbering on";
}

TEST_F(AdobeStoryImportTest, FilesThatAreNoScriptImportNothing)
{
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE AdobeStory ["
                             "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>" +
                             Story("<section><scene>" + Para("Action", TextRun("&c;&c;&c;")) + "</scene></section>")
                                 .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size());
    ASSERT_TRUE(Import(bomb)) << "the script itself reads";
    EXPECT_EQ(screenplay->root->GetText(), "") << "entities are never expanded";

    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<a>";
    const std::string zipped = ReadFileBytes(
        WriteZip(wxFileName(MakeTestFolder(), "z.astx").GetFullPath(), {{"document.xml", kScript}}));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not xml", "plain text"},
        {"other root", "<FinalDraft><stream name=\"body\"/></FinalDraft>"},
        {"no body stream", Story("").replace(Story("").find("body"), 4, "title")},
        {"no sections", Story("")},
        {"too deep", deep},
        {"truncated archive", zipped.substr(0, zipped.size() - 30)},
        {"archive header only", zipped.substr(0, 40)},
        {"UTF-16 bytes", std::string("\xFF\xFE<\0A\0", 6)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Import(c.bytes)) << c.what;
    EXPECT_FALSE(ImportZipped({{"other.xml", kScript}}));
    AdobeStoryImporter missing(*screenplay, "/nonexistent/x.astx");
    EXPECT_FALSE(missing.Run());
}

TEST_F(AdobeStoryImportTest, AScriptEntryThatInflatesBeyondTheBoundIsRefused)
{
    std::string huge = kScript;
    huge.resize(kMaxZipEntryBytes + 1, ' ');
    EXPECT_FALSE(ImportZipped({{"document.xml", huge}}));
}

}  // namespace
