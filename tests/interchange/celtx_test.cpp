#include "interchange/celtximport.h"

#include "harness/modal_answers.h"
#include "html_test_helpers.h"
#include "interchange/ziparchive.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>

#include <memory>

namespace {

// A project list as the format describes it: the documents as direct
// children of the root, each naming its entry, its title and its kinds.
std::string ProjectRdf(const std::string& documents)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<RDF:RDF xmlns:RDF=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
           "xmlns:cx=\"http://example.org/project#\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n" +
           documents + "</RDF:RDF>\n";
}

std::string CeltxDocumentEntry(const std::string& attributes, const std::string& kind)
{
    return "  <cx:Document " + attributes + ">\n    <cx:doctype RDF:resource=\"http://example.org/" +
           kind + "\"/>\n  </cx:Document>\n";
}

const std::string kScriptA =
    "<html><body><p class=\"sceneheading\">INT. SHIP - NIGHT</p>"
    "<p class=\"action\">Engines <b>hum</b>.</p><p class=\"character\">CAPTAIN</p>"
    "<p class=\"dialog\">Hold course.</p></body></html>";
const std::string kScriptB = "<html><body><p class=\"scene\">EXT. MOON</p></body></html>";

class CeltxImportTest : public ::testing::Test {
protected:
    bool Import(const ZipEntries& entries, const char* name = "project.celtx")
    {
        const wxString path = WriteZip(wxFileName(MakeTestFolder(), name).GetFullPath(), entries);
        CeltxImporter importer(*screenplay, path);
        return importer.Run();
    }

    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
};

TEST_F(CeltxImportTest, AProjectWithOneScriptImportsItWithoutAsking)
{
    for (const char* name : {"one.celtx", "one.cxscript"}) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        ScopedModalAnswers answers;  // a dialog here would fail the test
        ASSERT_TRUE(Import({{"project.rdf", ProjectRdf(CeltxDocumentEntry("cx:localFile=\"script-1.html\" "
                                                                "dc:title=\"Voyage\"",
                                                                "ScriptDocument") +
                                                       CeltxDocumentEntry("cx:localFile=\"notes.html\" dc:title=\"Notes\"",
                                                                "TextDocument"))},
                            {"script-1.html", kScriptA},
                            {"notes.html", kScriptB}},
                           name));
        EXPECT_EQ(DescribeScript(*screenplay),
                  (std::vector<ElementText>{{kSceneHeading, "INT. SHIP - NIGHT"},
                                            {kAction, "Engines hum."},
                                            {kCharacter, "CAPTAIN"},
                                            {kDialogue, "Hold course."}}))
            << name;
    }
}

TEST_F(CeltxImportTest, SeveralScriptsAreOfferedByTitleInProjectOrder)
{
    const ZipEntries project = {
        {"project.rdf", ProjectRdf(CeltxDocumentEntry("cx:localFile=\"a.html\" dc:title=\"Voyage\"", "ScriptDocument") +
                                   CeltxDocumentEntry("dc:title=\"No file\"", "ScriptDocument") +
                                   CeltxDocumentEntry("cx:localFile=\"b.html\"", "TheatreDocument"))},
        {"a.html", kScriptA},
        {"b.html", kScriptB},
    };
    ScopedModalAnswers answers;
    wxArrayString offered;
    wxString caption;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto& chooser = dynamic_cast<wxSingleChoiceDialog&>(dialog);
        caption = chooser.GetTitle();
        return wxID_CANCEL;
    });
    EXPECT_FALSE(Import(project));
    EXPECT_EQ(caption, "Import Celtx Screenplay");

    CeltxScripts scripts;
    ASSERT_TRUE(ReadCeltxProject(project[0].second, scripts));
    EXPECT_EQ(scripts.titles, (wxArrayString{2, std::array<wxString, 2>{"Voyage", ""}.data()}));
    EXPECT_EQ(scripts.entries, (wxArrayString{2, std::array<wxString, 2>{"a.html", "b.html"}.data()}));

    answers.AnswerNextDialog([](wxDialog& dialog) {
        dynamic_cast<wxSingleChoiceDialog&>(dialog).SetSelection(1);
        return wxID_OK;
    });
    ASSERT_TRUE(Import(project));
    EXPECT_EQ(DescribeScript(*screenplay), (std::vector<ElementText>{{kSceneHeading, "EXT. MOON"}}));
}

TEST_F(CeltxImportTest, BrokenProjectsImportNothing)
{
    const std::string one = ProjectRdf(CeltxDocumentEntry("cx:localFile=\"a.html\" dc:title=\"A\"", "ScriptDocument"));
    const std::string bomb =
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<r><cx:Document cx:localFile=\"&c;\"><cx:doctype RDF:resource=\"ScriptDocument\"/></cx:Document></r>";
    const struct {
        const char* what;
        ZipEntries entries;
    } cases[] = {
        {"no project list", {{"a.html", kScriptA}}},
        {"no script kind", {{"project.rdf", ProjectRdf(CeltxDocumentEntry("cx:localFile=\"a.html\"", "TextDocument"))},
                            {"a.html", kScriptA}}},
        {"list is no XML", {{"project.rdf", "<RDF:RDF><cx:Document"}, {"a.html", kScriptA}}},
        {"list in a folder", {{"sub/project.rdf", one}, {"a.html", kScriptA}}},
        {"chosen entry missing", {{"project.rdf", one}}},
        {"script without blocks", {{"project.rdf", one}, {"a.html", "<html>nothing</html>"}}},
        // Entities are not expanded: the name stays short and names no entry.
        {"entity bomb", {{"project.rdf", bomb}, {"a.html", kScriptA}}},
        // Listed names only pick entries of the archive: a path of the
        // file system is never opened.
        {"listed absolute path", {{"project.rdf", ProjectRdf(CeltxDocumentEntry("cx:localFile=\"/etc/hostname\"", "ScriptDocument"))}}},
        {"listed climbing path", {{"project.rdf", ProjectRdf(CeltxDocumentEntry("cx:localFile=\"../../etc/hostname\"", "ScriptDocument"))}}},
    };
    for (const auto& c : cases) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        EXPECT_FALSE(Import(c.entries)) << c.what;
    }
    // Not an archive, a truncated archive, no file.
    const std::string good = ReadFileBytes(
        WriteZip(wxFileName(MakeTestFolder(), "good.celtx").GetFullPath(), {{"project.rdf", one}, {"a.html", kScriptA}}));
    for (const std::string& bytes : {std::string("not a zip"), good.substr(0, good.size() / 2), good.substr(0, 40)}) {
        screenplay = std::make_unique<Screenplay>(nullptr);
        CeltxImporter importer(*screenplay, WriteTestFile("bad.celtx", bytes));
        EXPECT_FALSE(importer.Run()) << bytes.size();
    }
    CeltxImporter missing(*screenplay, "/nonexistent/x.celtx");
    EXPECT_FALSE(missing.Run());
}

TEST_F(CeltxImportTest, AnEntryThatInflatesBeyondTheBoundIsRefused)
{
    const std::string one = ProjectRdf(CeltxDocumentEntry("cx:localFile=\"a.html\" dc:title=\"A\"", "ScriptDocument"));
    std::string huge = "<p class=\"scene\">x</p>";
    huge.resize(kMaxZipEntryBytes + 1, ' ');
    const wxString path = WriteZip(wxFileName(MakeTestFolder(), "bomb.celtx").GetFullPath(),
                                   {{"project.rdf", one}, {"a.html", huge}});
    EXPECT_LT(ReadFileBytes(path).size(), 1000000u) << "the archive itself is small";
    CeltxImporter importer(*screenplay, path);
    EXPECT_FALSE(importer.Run());
}

}  // namespace
