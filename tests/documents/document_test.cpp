#include "document_fixture.h"

#include "foundation/folders.h"
#include "foundation/globalhook.h"
#include "harness/fake_document_shell.h"
#include "model/screenplay.h"
#include "model/xml_fixtures.h"
#include "prefs/prefs.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <ctime>
#include <utime.h>

namespace {

void SetModificationTime(const wxString& path, time_t when)
{
    utimbuf times{when, when};
    utime(path.fn_str(), &times);
}

TEST_F(DocumentTest, NewDocumentHasAPrivateRandomCacheFolderThatGoesWithIt)
{
    auto first = NewDocument("One");
    auto second = NewDocument("Two");
    const wxString folder = first->GetCacheFolder();
    EXPECT_EQ(wxFileName(folder).GetPath(), GetApplicationCacheFolder());
    const wxString name = wxFileName(folder).GetFullName();
    EXPECT_EQ(name.length(), 15u);
    EXPECT_EQ(name.Upper(), name);
    EXPECT_NE(folder, second->GetCacheFolder());
    EXPECT_EQ(first->GetFormatVersion(), 42);
    EXPECT_EQ(first->GetFileFormatVersion(), 0);
    EXPECT_EQ(first->GetFilePath(), wxString());
    EXPECT_LE(std::time(nullptr) - first->GetDiskTime(), 2);

    first.reset();
    EXPECT_FALSE(wxFileName::DirExists(folder));
    EXPECT_TRUE(wxFileName::DirExists(second->GetCacheFolder()));
    EXPECT_TRUE(wxFileName::DirExists(GetApplicationCacheFolder()));
}

TEST_F(DocumentTest, CacheFolderThatCannotBeMadeIsReportedAndNeverShared)
{
    // The user data folder lies below a regular file: no folder can be made.
    const wxString file = m_folder + "/file";
    WriteFileBytes(file, "x");
    ScopedEnv data_home("XDG_DATA_HOME", file);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextMessage(wxID_OK);
    {
        auto document = NewDocument("Stray");
        EXPECT_EQ(document->GetCacheFolder(), wxString());
    }
    ASSERT_GE(answers.Messages().size(), 1u);
    EXPECT_TRUE(answers.Messages()[0].message.StartsWith(
        "Unable to create a cache folder for the document 'Stray'"));
}

TEST_F(DocumentTest, ChangedOnDiskReportsAChangeOnceAndIgnoresOneSecond)
{
    const wxString path = Path("disk.orvane");
    auto document = NewDocument();
    ASSERT_TRUE(document->Save(path));
    document->SetFilePath(path);
    const time_t seen = 1700000000;
    document->SetDiskTime(seen);
    SetModificationTime(path, seen + 1);
    EXPECT_FALSE(document->ChangedOnDisk());
    SetModificationTime(path, seen + 3);
    EXPECT_TRUE(document->ChangedOnDisk());
    EXPECT_FALSE(document->ChangedOnDisk());
    EXPECT_EQ(document->GetDiskTime(), seen + 3);

    wxRemoveFile(path);
    EXPECT_FALSE(document->ChangedOnDisk());
    EXPECT_EQ(document->GetDiskTime(), seen + 3);
}

TEST_F(DocumentTest, ConfirmClose)
{
    struct Shell : FakeDocumentShell {
        bool SaveWithDialog(Document&) override
        {
            ++save_as;
            return false;
        }
        int save_as = 0;
    } shell;
    DocumentShell* previous = GlobalHook<DocumentShell>::Set(&shell);
    auto document = NewDocument("Draft");
    EXPECT_TRUE(document->ConfirmClose(false)) << "unmodified";
    document->SetModified(true);
    EXPECT_TRUE(document->ConfirmClose(true)) << "forced: never asks";
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_CANCEL);
        answers.AnswerNextMessage(wxID_NO);
        answers.AnswerNextMessage(wxID_YES);
        EXPECT_FALSE(document->ConfirmClose(false));
        EXPECT_TRUE(document->ConfirmClose(false));
        // An untitled document goes to Save As; cancelling it keeps the tab.
        EXPECT_FALSE(document->ConfirmClose(false));
        EXPECT_EQ(shell.save_as, 1);
        ASSERT_EQ(answers.Messages().size(), 3u);
        EXPECT_EQ(answers.Messages()[0].message,
                  "The document 'Draft' has been modified. Do you wish to save it before "
                  "closing?");
        EXPECT_EQ(answers.Messages()[0].caption, "Document Modified");
    }
    document->SetFilePath(Path("draft.orvane"));
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_YES);
        EXPECT_TRUE(document->ConfirmClose(false));
        EXPECT_TRUE(wxFileName::FileExists(Path("draft.orvane")));
        EXPECT_FALSE(document->IsModified());
    }
    GlobalHook<DocumentShell>::Set(previous);
}

TEST_F(DocumentTest, SetDirectoryIsTheStartFolderOfFileDialogs)
{
    auto document = NewDocument();
    document->SetDirectory(m_folder);
    EXPECT_EQ(document->GetDirectory(), m_folder);
    EXPECT_EQ(GetPrefs().GetString("Document directory"), m_folder);
}

// ---- The root, type and version of "document.xml"

struct VersionCase {
    const char* type;
    const char* version;
    bool accept_older;
    int answer;  // the button for a question, 0 when none is expected
    bool accepted;
    const char* caption;  // of the box shown, empty for none
};

class DocumentVersionTest : public DocumentTest,
                            public ::testing::WithParamInterface<VersionCase> {};

TEST_P(DocumentVersionTest, RootTypeAndVersionDecideAcceptance)
{
    const VersionCase& c = GetParam();
    auto document = NewDocument();
    wxXmlDocument xml;
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "document");
    if (c.type != nullptr)
        root->AddAttribute("type", c.type);
    if (c.version != nullptr)
        root->AddAttribute("version", c.version);
    xml.SetRoot(root);
    ScopedModalAnswers answers;
    if (c.answer != 0)
        answers.AnswerNextMessage(c.answer);
    EXPECT_EQ(document->ReadXml(ParseXml(root).root(), c.accept_older), c.accepted);
    const wxString caption = c.caption;
    if (caption.empty()) {
        EXPECT_TRUE(answers.Messages().empty());
    } else {
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].caption, caption);
    }
    EXPECT_EQ(document->failure_reported, !c.accepted && !caption.empty());
}

const char kWritten[] = "Open Screenplay Format document";

INSTANTIATE_TEST_SUITE_P(
    Table, DocumentVersionTest,
    ::testing::Values(VersionCase{kWritten, "42", false, 0, true, ""},
                      VersionCase{kWritten, "40", false, 0, true, ""},
                      VersionCase{"Open Screenplay Format", "42", false, 0, true, ""},
                      VersionCase{"Orvane document", " +41x", false, 0, true, ""},
                      VersionCase{"Screenplay", "42", false, 0, false, ""},
                      VersionCase{nullptr, "42", false, 0, false, ""},
                      VersionCase{kWritten, nullptr, false, wxID_OK, false, "Orvane"},
                      VersionCase{kWritten, "51", false, wxID_OK, false, "Orvane"},
                      VersionCase{kWritten, "50", false, wxID_OK, true, "Newer Version Import"},
                      VersionCase{kWritten, "43", false, wxID_CANCEL, false,
                                  "Newer Version Import"},
                      VersionCase{kWritten, "39", false, wxID_OK, true, "Older File Version"},
                      VersionCase{kWritten, "-3", false, wxID_CANCEL, false,
                                  "Older File Version"},
                      VersionCase{kWritten, "39", true, 0, true, ""}));

TEST_F(DocumentTest, ForeignRootIsRefused)
{
    auto document = NewDocument();
    wxXmlNode root(wxXML_ELEMENT_NODE, "screenplay");
    root.AddAttribute("type", kWritten);
    root.AddAttribute("version", "42");
    EXPECT_FALSE(document->ReadXml(ParseXml(&root).root(), false));
    EXPECT_FALSE(document->failure_reported);
}

TEST_F(DocumentTest, NewerFileIsWrittenBackAsTheCurrentVersion)
{
    const wxString path = Path("newer.orvane");
    WriteTestArchive(path, DocumentRoot(kWritten, "45"));
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    auto document = NewDocument();
    ASSERT_TRUE(document->Load(path));
    EXPECT_EQ(document->GetFileFormatVersion(), 45);
    EXPECT_EQ(document->GetFormatVersion(), 42);
    EXPECT_NE(DocumentXmlOf(*document).find("version=\"42\""), std::string::npos);
}

TEST_F(DocumentTest, OlderFileOpensAsAnUpdatedUntitledCopy)
{
    const wxString path = Path("older.orvane");
    WriteTestArchive(path, DocumentRoot(kWritten, "39"));
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        auto document = NewDocument("older");
        ASSERT_TRUE(document->Load(path));
        EXPECT_EQ(document->GetName(), "older-updated");
        EXPECT_EQ(document->GetFilePath(), wxString());
        EXPECT_TRUE(document->IsModified());
    }
    auto as_template = NewDocument("older");
    ASSERT_TRUE(as_template->Load(path, true));
    EXPECT_EQ(as_template->GetName(), "older");
    EXPECT_EQ(as_template->GetFilePath(), wxString());
}

TEST_F(DocumentTest, SaveAsXmlWritesTheBodyAloneWithAnExtension)
{
    auto document = NewDocument();
    FillScreenplay(*document->GetScreenplay(), {{Element::Action, "Plain XML."}});
    document->GetScreenplay()->selected_revisions.clear();
    const std::string xml = DocumentXmlOf(*document);
    ASSERT_TRUE(document->SaveAsXML(Path("export")));
    EXPECT_EQ(FirstXmlDifference(ReadFileBytes(Path("export.xml")), xml), "");

    auto imported = NewDocument();
    ASSERT_TRUE(imported->LoadXML(Path("export.xml")));
    EXPECT_TRUE(imported->IsModified());
    EXPECT_EQ(imported->GetFilePath(), wxString());
    EXPECT_EQ(FirstXmlDifference(DocumentXmlOf(*imported), xml), "");
}

}  // namespace
