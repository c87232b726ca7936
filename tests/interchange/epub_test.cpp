#include "interchange/epubexport.h"

#include "foundation/folders.h"
#include "html_test_helpers.h"
#include "harness/modal_answers.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>
#include <wx/filefn.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <map>
#include <memory>

namespace {

class EpubExportTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetProgramDataFolder(SourceTreePath("resources")); }
    void TearDown() override { SetProgramDataFolder(m_previous); }

    wxString Script(EPUBExporter::Layout layout)
    {
        EPUBExporter exporter(*screenplay, "unused.epub");
        exporter.SetLayout(layout);
        return exporter.WriteScript();
    }

    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);

private:
    wxString m_previous;
};

// Every entry of the archive by name, in the archive's order.
std::vector<std::pair<wxString, std::string>> ReadArchive(const wxString& path)
{
    std::vector<std::pair<wxString, std::string>> entries;
    wxFFileInputStream file(path, "rb");
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry != nullptr) {
        std::string bytes;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        entries.emplace_back(entry->GetName(wxPATH_UNIX), bytes);
    }
    return entries;
}

TEST_F(EpubExportTest, TheBookLayoutJoinsSpeechAndMakesQuotesAndDashesTypographic)
{
    const auto made = FillScreenplay(*screenplay, {
        {Element::SceneHeading, "int. hall"},
        {Element::Character, "JOHN"},
        {Element::Parenthetical, "quietly"},
        {Element::Dialogue, "Hello."},
        {Element::Dialogue, "Again."},
        {Element::Action, "She said \"no\" -- twice. Don't (\"ok\")."},
    });
    made[0]->FromMarkedText("int. <b>big</b> hall");
    EXPECT_EQ(std::string(Script(EPUBExporter::kBook).utf8_str()),
              "<p><b>INT. BIG HALL</b></p>"
              "<p>JOHN: <i>(quietly)</i> Hello.</p>"
              "<p>Again.</p>"
              "<p>She said \xE2\x80\x9Cno\xE2\x80\x9D &mdash; twice. Don\xE2\x80\x99t (\xE2\x80\x9Cok\xE2\x80\x9D).</p>");
    EXPECT_EQ(Script(EPUBExporter::kNoLayout), "");
}

TEST_F(EpubExportTest, TheScriptLayoutKeepsOneClassedParagraphPerScriptParagraph)
{
    const auto made = FillScreenplay(*screenplay, {
        {Element::SceneHeading, "INT. A"},
        {Element::Character, "ANNA"},
        {Element::Parenthetical, "beat"},
        {Element::Dialogue, "Fish & chips."},
        {Element::Character, "anna"},
        {Element::Transition, "cut to:"},
        {Element::Dialogue, "Alone."},
    });
    made[6]->FromMarkedText("<strike>Alone</strike>.");
    made[5]->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.pagebreakbefore = true;
        changed.set_mask |= kStyleAlign | kStylePageBreakBefore;
    });
    screenplay->styles[kDialogue]->underline = 1;
    screenplay->styles[kDialogue]->set_mask |= kStyleUnderline;
    screenplay->dialogue_continues = true;
    screenplay->cont_text = "(CONT'D)";
    EXPECT_EQ(std::string(Script(EPUBExporter::kScript).utf8_str()),
              "<p class=\"sceneheader\">INT. A</p>"
              "<p class=\"character\">ANNA</p>"
              "<p class=\"parenthetical\">(beat)</p>"
              "<p class=\"dialogue\"><u>Fish &amp; chips.</u></p>"
              "<p class=\"character\">ANNA (CONT'D)</p>"
              "<p class=\"transition\" style=\"text-align: center;page-break-before: always;\">CUT TO:</p>"
              "<p class=\"dialogue\"><u><s>Alone</s>.</u></p>");
    // The Book layout underlines a paragraph of its own the same way, and
    // a struck-through run is "s" in both: XHTML5 has no "strike".
    EXPECT_TRUE(Script(EPUBExporter::kBook).EndsWith("<p><u><s>Alone</s>.</u></p>"));
}

TEST_F(EpubExportTest, TheBookIsAValidContainerWithTheTitlePageFilledIn)
{
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. HALL"}, {Element::Action, "Rock & roll -- loud."}});
    screenplay->SetTitlePageFields(
        {{"Title", "Dawn\nRising"}, {"Subtitle", "Part One"}, {"Author", "A & <B>"}, {"Copyright", "First\n\nSecond"}});
    ASSERT_EQ(screenplay->GetTitlePageField("Subtitle"), "Part One");
    screenplay->language = "pt-BR";
    const wxString path = wxFileName(MakeTestFolder(), "book.epub").GetFullPath();
    for (const EPUBExporter::Layout layout : {EPUBExporter::kBook, EPUBExporter::kScript}) {
        EPUBExporter exporter(*screenplay, path);
        exporter.SetLayout(layout);
        ASSERT_TRUE(exporter.Run());
        const wxScopedCharBuffer file = path.utf8_str();
        EXPECT_EQ(ToolComplaints({"/usr/bin/unzip", "-tq", file.data()}), "");

        // The first entry is "mimetype", stored, its text right behind its
        // local header, as readers look for it.
        const std::string bytes = ReadFileBytes(path);
        ASSERT_GT(bytes.size(), 58u);
        EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
        EXPECT_EQ(bytes[8], 0) << "stored";
        EXPECT_EQ(bytes.substr(30, 28), "mimetypeapplication/epub+zip");

        const auto entries = ReadArchive(path);
        ASSERT_EQ(entries.size(), 7u);
        std::map<wxString, std::string> by_name(entries.begin(), entries.end());
        for (const auto& [name, text] : entries) {
            EXPECT_EQ(text.find("{{"), std::string::npos) << name;
            EXPECT_EQ(text.find("&nbsp;"), std::string::npos) << name;
            if (!name.EndsWith(".xml") && !name.EndsWith(".opf") && !name.EndsWith(".xhtml"))
                continue;
            wxMemoryInputStream in(text.data(), text.size());
            wxXmlDocument doc;
            EXPECT_TRUE(doc.Load(in)) << name << "\n" << text;
        }
        const std::string& opf = by_name["OEBPS/content.opf"];
        // Line breaks stay on the title page and go where only text may
        // stand.
        EXPECT_NE(opf.find("<dc:title>Dawn Rising: Part One</dc:title>"), std::string::npos) << opf;
        EXPECT_NE(opf.find("<dc:rights>First Second</dc:rights>"), std::string::npos) << opf;
        EXPECT_NE(by_name["OEBPS/nav.xhtml"].find("<title>Dawn Rising: Part One</title>"), std::string::npos);
        EXPECT_NE(by_name["OEBPS/title.xhtml"].find("Dawn <br/>Rising: Part One</h1>"), std::string::npos)
            << by_name["OEBPS/title.xhtml"];
        EXPECT_NE(opf.find("<dc:creator>A &amp; &lt;B&gt;</dc:creator>"), std::string::npos);
        EXPECT_NE(opf.find("<dc:language>pt</dc:language>"), std::string::npos);
        EXPECT_NE(by_name["OEBPS/title.xhtml"].find("First<br/>&#160;<br/>Second"), std::string::npos);
        const std::string& script = by_name["OEBPS/script.xhtml"];
        EXPECT_NE(script.find(layout == EPUBExporter::kBook ? "Rock &amp; roll &#8212; loud."
                                                            : "Rock &amp; roll -- loud."),
                  std::string::npos)
            << script;
        // One identifier for the whole book.
        const size_t id = opf.find("urn:uuid:");
        ASSERT_NE(id, std::string::npos);
        EXPECT_EQ(opf.substr(id + 9, 36).size(), 36u);
    }
}

TEST_F(EpubExportTest, TheLayoutIsAskedForAndCancelWritesNothing)
{
    FillScreenplay(*screenplay, {{Element::Action, "x"}});
    const wxString path = wxFileName(MakeTestFolder(), "asked.epub").GetFullPath();
    ScopedModalAnswers answers;
    wxString caption;
    wxArrayString offered;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto& chooser = dynamic_cast<wxSingleChoiceDialog&>(dialog);
        caption = chooser.GetTitle();
        EXPECT_EQ(chooser.GetSelection(), 0);
        return wxID_CANCEL;
    });
    EPUBExporter cancelled(*screenplay, path);
    EXPECT_FALSE(cancelled.Run());
    EXPECT_EQ(caption, "EPUB Format");
    EXPECT_FALSE(wxFileExists(path));

    answers.AnswerNextDialog([](wxDialog& dialog) {
        dynamic_cast<wxSingleChoiceDialog&>(dialog).SetSelection(1);
        return wxID_OK;
    });
    EPUBExporter chosen(*screenplay, path);
    EXPECT_TRUE(chosen.Run());
    bool classed = false;
    for (const auto& [name, text] : ReadArchive(path))
        classed = classed || text.find("<p class=\"action\">x</p>") != std::string::npos;
    EXPECT_TRUE(classed);
}

TEST_F(EpubExportTest, AMissingTemplateFailsAndAnEmptyOneGivesAnEmptyBook)
{
    FillScreenplay(*screenplay, {{Element::Action, "x"}});
    const wxString data = MakeTestFolder();
    ASSERT_TRUE(wxFileName::Mkdir(data + "/templates"));
    SetProgramDataFolder(data);
    const wxString path = wxFileName(MakeTestFolder(), "x.epub").GetFullPath();
    {
        EPUBExporter exporter(*screenplay, path);
        exporter.SetLayout(EPUBExporter::kBook);
        EXPECT_FALSE(exporter.Run());
        EXPECT_FALSE(wxFileExists(path));
    }
    WriteZip(data + "/templates/EPUB - Book.epub.template", {});
    EPUBExporter exporter(*screenplay, path);
    exporter.SetLayout(EPUBExporter::kBook);
    EXPECT_TRUE(exporter.Run());
    EXPECT_TRUE(ReadArchive(path).empty());
}

}  // namespace

namespace {

TEST_F(EpubExportTest, ABookWithoutTitleAuthorOrCopyrightTakesItsNameAndLeavesOutTheEmpty)
{
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. HALL"}, {Element::Action, "Quiet."}});
    screenplay->SetTitlePageFields({});
    const wxString path = wxFileName(MakeTestFolder(), "Quiet Hours.epub").GetFullPath();
    EPUBExporter exporter(*screenplay, path);
    exporter.SetLayout(EPUBExporter::kScript);
    ASSERT_TRUE(exporter.Run());
    const auto entries = ReadArchive(path);
    std::map<wxString, std::string> by_name(entries.begin(), entries.end());
    const std::string& opf = by_name["OEBPS/content.opf"];
    EXPECT_NE(opf.find("<dc:title>Quiet Hours</dc:title>"), std::string::npos) << opf;
    EXPECT_EQ(opf.find("dc:creator"), std::string::npos) << opf;
    EXPECT_EQ(opf.find("dc:rights"), std::string::npos) << opf;
    for (const char* name : {"OEBPS/script.xhtml", "OEBPS/title.xhtml", "OEBPS/nav.xhtml"})
        EXPECT_NE(by_name[name].find("<title>Quiet Hours</title>"), std::string::npos) << name;

    if (!EpubCheckInstalled())
        GTEST_SKIP() << "epubcheck is not installed";
    EXPECT_EQ(EpubCheckErrors(path), "");
}

// Every hand-written Final Draft fixture makes a book that epubcheck
// passes, in either layout.
TEST_F(EpubExportTest, EveryHandWrittenFixtureMakesAValidBook)
{
    if (!EpubCheckInstalled())
        GTEST_SKIP() << "epubcheck is not installed";
    const wxString folder = MakeTestFolder();
    for (const char* name : HandWrittenFixtures()) {
        std::unique_ptr<Screenplay> script = ReadFixture(name);
        for (const auto layout : {EPUBExporter::kScript, EPUBExporter::kBook}) {
            const wxString path =
                wxFileName(folder, wxString::Format("%s-%d.epub", name, static_cast<int>(layout))).GetFullPath();
            EPUBExporter exporter(*script, path);
            exporter.SetLayout(layout);
            ASSERT_TRUE(exporter.Run()) << name;
            EXPECT_EQ(EpubCheckErrors(path), "") << name << ", layout " << static_cast<int>(layout);
        }
    }
}

}  // namespace
