#include "interchange/scrivener.h"

#include "harness/modal_answers.h"
#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>

#include <map>
#include <vector>
#include <memory>
#include <unistd.h>

namespace {

using Files = std::map<std::string, std::string>;  // relative path, content

// Writes the files of a project below a new folder; returns the folder.
wxString WriteTree(const wxString& folder, const Files& files)
{
    for (const auto& [relative, content] : files) {
        const wxFileName name(folder + "/" + wxString::FromUTF8(relative));
        wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile file(name.GetFullPath(), "wb");
        file.Write(content.data(), content.size());
    }
    return folder;
}

std::string Binder(const std::string& version, const std::string& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ScrivenerProject Version=\"" + version +
           "\">\n<Binder>\n" + items + "</Binder>\n<Collections/>\n</ScrivenerProject>\n";
}

std::string Item(const std::string& type, const std::string& key, const std::string& id,
                 const std::string& title, const std::string& children = std::string())
{
    return "<BinderItem " + key + "=\"" + id + "\" Type=\"" + type + "\"><Title>" + title + "</Title>" +
           (children.empty() ? std::string() : "<Children>" + children + "</Children>") + "</BinderItem>\n";
}

const char kSceneRTF[] = "{\\rtf1\\ansi\\pard INT. HALL - DAY\\par\\pard Anna waits.}";

class ScrivenerTest : public ::testing::Test {
protected:
    bool Import(const wxString& path)
    {
        screenplay = std::make_unique<Screenplay>(nullptr);
        importer = std::make_unique<ScrivenerImporter>(*screenplay, path);
        return importer->ImportProject();
    }
    // Answers the choice of items with these rows, keeping the offered
    // titles.
    void Choose(ScopedModalAnswers& answers, const std::vector<int>& chosen)
    {
        wxArrayInt rows;
        for (int row : chosen)
            rows.Add(row);
        answers.AnswerNextDialog([this, rows](wxDialog& dialog) {
            auto& choice = dynamic_cast<wxMultiChoiceDialog&>(dialog);
            offered_caption = choice.GetTitle();
            choice.SetSelections(rows);
            choice.TransferDataFromWindow();
            return rows.empty() ? wxID_CANCEL : wxID_OK;
        });
    }

    wxString folder = MakeTestFolder() + "/Play.scriv";
    std::unique_ptr<Screenplay> screenplay;
    std::unique_ptr<ScrivenerImporter> importer;
    wxString offered_caption;
};

TEST_F(ScrivenerTest, OlderLayoutOffersTextItemsOutsideTheTrash)
{
    WriteTree(folder, {{"Play.scrivx",
                        Binder("1.0", Item("DraftFolder", "ID", "0", "Draft",
                                           Item("Text", "ID", "12", "Opening") + Item("Text", "ID", "13", "Middle")) +
                                          Item("TrashFolder", "ID", "1", "Trash", Item("Text", "ID", "14", "Gone")))},
                       {"Files/Docs/12.rtf", kSceneRTF},
                       {"Files/Docs/13.rtf", "{\\rtf1\\pard EXT. YARD - NIGHT\\par}"},
                       {"Files/Docs/14.rtf", "{\\rtf1\\pard Trash\\par}"}});
    ScopedModalAnswers answers;
    Choose(answers, {0, 1});
    ASSERT_TRUE(Import(folder + "/Play.scrivx"));
    EXPECT_EQ(wxJoin(importer->ItemTitles(), '|'), "Opening|Middle");
    EXPECT_EQ(offered_caption, "Import Scrivener Screenplay");
    EXPECT_TRUE(answers.Messages().empty());
    // The second item starts in a paragraph of its own after the first.
    EXPECT_EQ(DescribeScript(*screenplay), (std::vector<ElementText>{{kSceneHeading, "INT. HALL - DAY"},
                                                                     {kAction, "Anna waits."},
                                                                     {kSceneHeading, "EXT. YARD - NIGHT"},
                                                                     {kNormalText, ""}}));
}

TEST_F(ScrivenerTest, NewerLayoutByFolderFileOrSearch)
{
    const Files files = {{"Play.scrivx", Binder("2.0", Item("Text", "UUID", "A1-B2", "Only"))},
                         {"Files/Data/A1-B2/content.rtf", kSceneRTF}};
    WriteTree(folder, files);
    const std::vector<ElementText> expected = {{kSceneHeading, "INT. HALL - DAY"}, {kAction, "Anna waits."}};
    ScopedModalAnswers answers;  // one item: nothing is asked
    for (const wxString& path : {folder, folder + "/", folder + "/Play.scrivx"}) {
        ASSERT_TRUE(Import(path)) << path;
        EXPECT_EQ(DescribeScript(*screenplay), expected) << path;
    }
    // A project file of another name is found inside the folder.
    const wxString other = MakeTestFolder() + "/Renamed.scriv";
    WriteTree(other, {{"Inner/Project.scrivx", files.at("Play.scrivx")},
                      {"Files/Data/A1-B2/content.rtf", kSceneRTF}});
    ASSERT_TRUE(Import(other));
    EXPECT_EQ(DescribeScript(*screenplay), expected);
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(ScrivenerTest, ElementsFromTheProjectsFormats)
{
    const std::string format =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ScriptFormat><Units>CM</Units><ScriptElements>"
        "<Element><Title>Character</Title><ParagraphFormat><Indent>5</Indent><SpaceBefore>1</SpaceBefore>"
        "</ParagraphFormat></Element>"
        "<Element><Title>Dialogue</Title><ParagraphFormat><Indent>2.5</Indent></ParagraphFormat></Element>"
        "<Element><Title>Unknown</Title><ParagraphFormat><Indent>9</Indent></ParagraphFormat></Element>"
        "</ScriptElements></ScriptFormat>";
    // 5 cm is 2835 twips; 2.5 cm 1418; a twip less is a tenth less.
    const std::string rtf = "{\\rtf1\\pard\\s0\\li2835\\sb240 anna\\par"
                            "\\pard\\s0\\li1418 <$ScrKeepWithNext>Hello.\\par"
                            "\\pard\\s0\\li2834\\sb240 not a cue\\par}";
    WriteTree(folder, {{"Play.scrivx", Binder("2.0", Item("Text", "UUID", "U1", "Scene"))},
                       {"Settings/scriptformat.xml", format},
                       {"Files/Data/U1/content.rtf", rtf}});
    ASSERT_TRUE(Import(folder));
    EXPECT_EQ(importer->ElementFormats()[kCharacter].leftindent, 500);
    EXPECT_EQ(importer->ElementFormats()[kCharacter].spacebefore, 1.0);
    EXPECT_EQ(importer->ElementFormats()[kDialogue].leftindent, 250);
    const auto script = DescribeScript(*screenplay);
    ASSERT_GE(script.size(), 3u);
    EXPECT_EQ(script[0], ElementText(kCharacter, "anna"));
    EXPECT_EQ(script[1], ElementText(kDialogue, "Hello."));
    EXPECT_NE(script[2].first, kCharacter);
    // The paragraphs take indent and spacing from their element.
    EXPECT_EQ(screenplay->root->style->set_mask, 0u);

    // Points: 72 are one inch.
    WriteTree(folder, {{"Settings/scriptformat.xml",
                        "<ScriptFormat><Units>Points</Units><ScriptElements><E><Title>Shot</Title>"
                        "<ParagraphFormat><Indent>72</Indent><KeepWithNext>Yes</KeepWithNext>"
                        "</ParagraphFormat></E></ScriptElements></ScriptFormat>"}});
    ASSERT_TRUE(Import(folder));
    EXPECT_EQ(importer->ElementFormats()[kShot].leftindent, 254);
    EXPECT_TRUE(importer->ElementFormats()[kShot].keepwithnext);
}

TEST_F(ScrivenerTest, MissingItemsCancelAndUnreadableProjects)
{
    WriteTree(folder, {{"Play.scrivx", Binder("1.0", Item("Text", "ID", "1", "One") + Item("Text", "ID", "2", "Two"))},
                       {"Files/Docs/2.rtf", kSceneRTF}});
    {
        ScopedModalAnswers answers;
        Choose(answers, {0, 1});
        answers.AnswerNextMessage(wxID_OK);
        ASSERT_TRUE(Import(folder));
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, "Empty items were skipped and not imported.");
        EXPECT_EQ(answers.Messages()[0].caption, "Empty Documents");
        EXPECT_EQ(DescribeScript(*screenplay)[0].second, "INT. HALL - DAY");
    }
    {
        ScopedModalAnswers answers;
        Choose(answers, {});
        EXPECT_FALSE(Import(folder));
        EXPECT_TRUE(importer->IsCancelled());
    }
    const wxString empty = MakeTestFolder() + "/Empty.scriv";
    WriteTree(empty, {{"Empty.scrivx", Binder("2.0", Item("Folder", "UUID", "F", "Folder"))}});
    EXPECT_FALSE(Import(empty));
    EXPECT_FALSE(importer->IsCancelled());
    const wxString broken = MakeTestFolder() + "/Broken.scriv";
    WriteTree(broken, {{"Broken.scrivx", "<ScrivenerProject><Binder>"}});
    EXPECT_FALSE(Import(broken));
    EXPECT_FALSE(Import(MakeTestFolder() + "/Nowhere.scriv"));
}

// Nothing outside the project folder is read: identifiers that climb out
// and links that lead out are refused with a message.
TEST_F(ScrivenerTest, PathsLeadingOutOfTheProjectAreRefused)
{
    const wxString outside = MakeTestFolder();
    WriteTree(outside, {{"secret.rtf", "{\\rtf1\\pard SECRET\\par}"},
                        {"Data/content.rtf", "{\\rtf1\\pard SECRET\\par}"},
                        {"Stolen.scrivx", Binder("1.0", Item("Text", "ID", "1", "One"))}});
    struct Case {
        std::string version, key, id;
        const char* link;  // made inside the project, to outside; may be null
    };
    const Case cases[] = {
        {"1.0", "ID", "../../../" + std::string(wxFileName(outside).GetFullName().utf8_str()) + "/secret", nullptr},
        {"1.0", "ID", std::string(outside.utf8_str()) + "/secret", nullptr},
        {"2.0", "UUID", "..", nullptr},
        {"2.0", "UUID", "L1", "Files/Data/L1"},
        {"1.0", "ID", "7", "Files/Docs/7.rtf"},
    };
    for (const Case& c : cases) {
        const wxString project = MakeTestFolder() + "/Play.scriv";
        WriteTree(project, {{"Play.scrivx", Binder(c.version, Item("Text", c.key, c.id, "Item"))}});
        if (c.link != nullptr) {
            const wxString target = c.version == "2.0" ? outside + "/Data" : outside + "/secret.rtf";
            const wxFileName link(project + "/" + c.link);
            wxFileName::Mkdir(link.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            ASSERT_EQ(symlink(target.fn_str(), link.GetFullPath().fn_str()), 0);
        }
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(Import(project)) << c.id;
        ASSERT_EQ(answers.Messages().size(), 1u) << c.id;
        EXPECT_NE(answers.Messages()[0].message.Find("outside its folder"), wxNOT_FOUND);
        for (const ElementText& paragraph : DescribeScript(*screenplay))
            EXPECT_EQ(paragraph.second.find("SECRET"), std::string::npos) << c.id;
    }
    // A project file found by the search through a link that leads out is
    // not taken.
    const wxString project = MakeTestFolder() + "/Linked.scriv";
    wxFileName::Mkdir(project, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_EQ(symlink((outside + "/Stolen.scrivx").fn_str(), (project + "/Other.scrivx").fn_str()), 0);
    ASSERT_EQ(symlink(outside.fn_str(), (project + "/Away").fn_str()), 0);
    EXPECT_FALSE(Import(project));
}

}  // namespace
