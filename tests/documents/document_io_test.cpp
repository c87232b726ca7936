#include "document_fixture.h"

#include "documents/documentstreams.h"
#include "documents/filestream.h"
#include "documents/passworddialog.h"
#include "foundation/folders.h"
#include "model/screenplay.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>

namespace {

const char kIncorrectPassword[] =
    "The password is incorrect. Please check to make sure you have entered it correctly.";

// Stands in for the password dialog's loop: types the password and
// confirms, as a user would.
std::function<int(wxDialog&)> EnterPassword(const wxString& password)
{
    return [password](wxDialog& dialog) {
        auto* field = wxDynamicCast(dialog.FindWindow(PasswordDialog::ID_PASSWORD), wxTextCtrl);
        if (field == nullptr)
            return static_cast<int>(wxID_CANCEL);
        field->SetValue(password);
        return static_cast<int>(wxID_OK);
    };
}

// Writes beyond the limit fail as on a full disk.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_old_handler);
    }

private:
    rlimit m_old{};
    void (*m_old_handler)(int) = nullptr;
};

class DocumentSaveLoadTest : public DocumentTest {
protected:
    // A saved rich document and the XML it had when saved.
    std::unique_ptr<Document> SavedRichDocument(const wxString& path)
    {
        auto document = NewDocument("Barn");
        FillRichDocument(*document);
        m_saved_xml = DocumentXmlOf(*document);
        EXPECT_TRUE(document->Save(path));
        return document;
    }

    std::string m_saved_xml;
};

TEST_F(DocumentSaveLoadTest, RichDocumentOpensAgainEqual)
{
    const wxString path = Path("barn.orvane");
    auto original = SavedRichDocument(path);
    EXPECT_FALSE(original->IsModified());
    EXPECT_EQ(original->GetFilePath(), wxString()) << "a save never sets the path";

    auto opened = NewDocument();
    ASSERT_TRUE(opened->Load(path));
    EXPECT_EQ(FirstXmlDifference(DocumentXmlOf(*opened), m_saved_xml), "");
    EXPECT_EQ(opened->GetFilePath(), path);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_EQ(opened->GetFileFormatVersion(), 42);
    EXPECT_EQ(opened->GetDiskTime(), wxFileModificationTime(path));
    EXPECT_EQ(TestViewOf(*opened).initial_positions, 1);
    EXPECT_EQ(TestViewOf(*opened).typing_timer_stops, 1);
    for (const wxString& image : {wxString("barn.png"), CafeImageName()})
        EXPECT_EQ(ReadFileBytes(opened->GetCacheFolder() + wxFILE_SEP_PATH + image),
                  ReadFileBytes(original->GetCacheFolder() + wxFILE_SEP_PATH + image));

    const wxString second = Path("second.orvane");
    ASSERT_TRUE(opened->Save(second));
    std::vector<ArchiveEntry> a = ReadArchiveEntries(path);
    std::vector<ArchiveEntry> b = ReadArchiveEntries(second);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(a[0].name, "document.xml");
    EXPECT_EQ(a[0].bytes, b[0].bytes);
    EXPECT_EQ(FirstXmlDifference(a[0].bytes, m_saved_xml), "");
}

TEST_F(DocumentSaveLoadTest, PlainSaveIsAStandardZipThatZipToolsCanRewrite)
{
    const wxString path = Path("barn.orvane");
    SavedRichDocument(path);
    const auto [code, listing] = RunTool("unzip -l " + path);
    ASSERT_EQ(code, 0) << listing;
    const int xml_at = listing.Find("document.xml");
    ASSERT_NE(xml_at, wxNOT_FOUND);
    EXPECT_LT(xml_at, listing.Find("barn.png"));
    EXPECT_LT(listing.Find("barn.png"), listing.Find(CafeImageName()));
    EXPECT_EQ(RunTool("unzip -tq " + path).first, 0);

    // Unpacked and packed again by the zip tool, images deflated too.
    const wxString unpacked = MakeTestFolder();
    ASSERT_EQ(RunTool("unzip -q " + path + " -d " + unpacked).first, 0);
    const wxString repacked = Path("repacked.orvane");
    ASSERT_EQ(RunTool("zip -q -9 -X " + repacked + " document.xml barn.png " + CafeImageName(),
                      unpacked)
                  .first,
              0);
    auto opened = NewDocument();
    ASSERT_TRUE(opened->Load(repacked));
    EXPECT_EQ(FirstXmlDifference(DocumentXmlOf(*opened), m_saved_xml), "");
    EXPECT_EQ(ReadFileBytes(opened->GetCacheFolder() + wxFILE_SEP_PATH + "barn.png"),
              ReadFileBytes(unpacked + wxFILE_SEP_PATH + "barn.png"));
}

TEST_F(DocumentSaveLoadTest, SavingOverAFileLeavesNoBackupAndNoTemporaryFile)
{
    const wxString path = Path("barn.orvane");
    auto document = SavedRichDocument(path);
    document->GetScreenplay()->root->GetLeaf(0)->text = "EXT. FIELD - DAY";
    document->SetModified(true);
    ASSERT_TRUE(document->Save(path));
    wxArrayString files;
    wxDir::GetAllFiles(m_folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], path);
}

TEST_F(DocumentSaveLoadTest, TemporaryFileIsPrivateToTheTargetsFolder)
{
    wxString first;
    wxString second;
    const int a = CreateExclusiveTempFile(m_folder, first);
    const int b = CreateExclusiveTempFile(m_folder, second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    close(a);
    close(b);
    EXPECT_NE(first, second);
    EXPECT_EQ(wxFileName(first).GetPath(), m_folder);
    struct stat info {};
    ASSERT_EQ(stat(first.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A save leaves nothing in the shared temporary folder.
    const wxString shared = MakeTestFolder();
    ScopedEnv temp("TMPDIR", shared);
    wxRemoveFile(first);
    wxRemoveFile(second);
    auto document = NewDocument();
    ASSERT_TRUE(document->Save(Path("barn.orvane")));
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(shared, &files), 0u);
}

TEST_F(DocumentSaveLoadTest, CopiesKeepTheModifiedStateAndSnapshotsLeaveImagesOut)
{
    auto document = NewDocument();
    FillRichDocument(*document);
    document->SetModified(true);
    ASSERT_TRUE(document->Save(Path("autosave.orvane"), true, false));
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(document->Save(Path("snapshot.orvane"), true, true));
    EXPECT_TRUE(document->IsModified());
    std::vector<ArchiveEntry> entries = ReadArchiveEntries(Path("snapshot.orvane"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "document.xml");

    auto recovered = NewDocument();
    ASSERT_TRUE(recovered->LoadAutosave(Path("autosave.orvane")));
    EXPECT_TRUE(recovered->IsModified());
    EXPECT_EQ(recovered->GetFilePath(), wxString());
}

TEST_F(DocumentSaveLoadTest, PasswordProtectedDocumentOpensOnlyWithItsPassword)
{
    const wxString path = Path("secret.orvane");
    const wxString hint = wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e an \xE2\x82\xAC");
    auto original = NewDocument();
    FillRichDocument(*original);
    original->SetPassword("Hayloft", hint);
    const std::string xml = DocumentXmlOf(*original);
    ASSERT_TRUE(original->Save(path));
    EXPECT_EQ(ReadFileBytes(path).substr(0, 6), "ORVANE");

    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog(EnterPassword("Hayloft"));
        auto opened = NewDocument();
        ASSERT_TRUE(opened->Load(path));
        EXPECT_EQ(FirstXmlDifference(DocumentXmlOf(*opened), xml), "");
        EXPECT_EQ(opened->GetPassword(), "Hayloft");
        EXPECT_EQ(opened->GetHint(), hint);
        EXPECT_TRUE(answers.Messages().empty());
        EXPECT_TRUE(wxFileName::FileExists(opened->GetCacheFolder() + wxFILE_SEP_PATH +
                                           CafeImageName()));
    }
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog(EnterPassword("hayloft"));
        answers.AnswerNextMessage(wxID_OK);
        auto refused = NewDocument();
        EXPECT_FALSE(refused->Load(path));
        EXPECT_TRUE(refused->failure_reported);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, kIncorrectPassword);
        EXPECT_EQ(answers.Messages()[0].caption, "Incorrect Password");
    }
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        auto cancelled = NewDocument();
        EXPECT_FALSE(cancelled->Load(path));
        EXPECT_TRUE(cancelled->failure_reported);
        EXPECT_TRUE(answers.Messages().empty());
    }
}

TEST_F(DocumentSaveLoadTest, CancellingTheNewerVersionQuestionOfAProtectedFileIsNoWrongPassword)
{
    const wxString path = Path("newer.orvane");
    {
        VLFileOutputStream stream(path, "Hayloft", wxString());
        WriteTestArchiveTo(stream, DocumentRoot("Open Screenplay Format document", "45"));
    }
    ScopedModalAnswers answers;
    answers.AnswerNextDialog(EnterPassword("Hayloft"));
    answers.AnswerNextMessage(wxID_CANCEL);
    auto document = NewDocument();
    EXPECT_FALSE(document->Load(path));
    EXPECT_TRUE(document->failure_reported);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Newer Version Import");
}

TEST_F(DocumentSaveLoadTest, ProtectedDocumentIsNotAskedForWhileStartupDocumentsOpen)
{
    struct StartingShell : DocumentShell {
        bool IsOpeningStartupDocuments() const override { return true; }
    } shell;
    DocumentShell* previous = SetDocumentShell(&shell);
    const wxString path = Path("secret.orvane");
    auto original = NewDocument();
    original->SetPassword("Hayloft", wxString());
    ASSERT_TRUE(original->Save(path));
    auto document = NewDocument();
    EXPECT_FALSE(document->Load(path));
    EXPECT_TRUE(document->failure_reported);
    SetDocumentShell(previous);
}

// ---- Failures of a load: each gives its message (or leaves it to the
// opening caller) and changes nothing on disk.

TEST_F(DocumentSaveLoadTest, DamagedFilesFailToLoad)
{
    const wxString good = Path("good.orvane");
    SavedRichDocument(good);
    const std::string bytes = ReadFileBytes(good);
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"not a zip", "This is plain text, not a document archive.\n"},
        {"truncated in document.xml", bytes.substr(0, 200)},
        {"truncated in an image", bytes.substr(0, bytes.size() - 300)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const wxString path = Path("damaged.orvane");
        WriteFileBytes(path, c.content);
        auto document = NewDocument();
        EXPECT_FALSE(document->Load(path)) << c.what;
        // The opening caller reports an unprotected file that does not read.
        EXPECT_FALSE(document->failure_reported) << c.what;
        EXPECT_EQ(document->GetFilePath(), wxString()) << c.what;
        EXPECT_EQ(ReadFileBytes(path), c.content) << c.what;
    }
}

TEST_F(DocumentSaveLoadTest, ArchivesWithoutDocumentXmlFirstFailToLoad)
{
    const wxString folder = MakeTestFolder();
    WriteTestImage(folder + "/barn.png", 10);
    WriteFileBytes(folder + "/document.xml", DocumentRoot("Open Screenplay Format document", "42"));
    struct Case {
        const char* what;
        const char* files;
    } cases[] = {
        {"no document.xml", "barn.png"},
        {"image before document.xml", "barn.png document.xml"},
    };
    for (const Case& c : cases) {
        const wxString path = Path("archive.orvane");
        wxRemoveFile(path);
        ASSERT_EQ(RunTool(wxString("zip -q ") + path + " " + c.files, folder).first, 0);
        auto document = NewDocument();
        EXPECT_FALSE(document->Load(path)) << c.what;
    }
}

TEST_F(DocumentSaveLoadTest, MissingFileIsReported)
{
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    auto document = NewDocument();
    EXPECT_FALSE(document->Load(Path("nowhere.orvane")));
    EXPECT_TRUE(document->failure_reported);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "The specified file does not exist.");
    EXPECT_EQ(answers.Messages()[0].caption, "Orvane");
}

TEST_F(DocumentSaveLoadTest, EntryNamesThatLeaveTheCacheFolderAreRefused)
{
    const wxString folder = MakeTestFolder();
    const wxString path = Path("evil.orvane");
    WriteTestArchive(path, DocumentRoot("Open Screenplay Format", "42"),
                 {"../escaped.png", folder + "/absolute.png", "sub/dir.png", "fine.png"});
    auto document = NewDocument();
    ASSERT_TRUE(document->Load(path));
    const wxString cache = document->GetCacheFolder();
    EXPECT_TRUE(wxFileName::FileExists(cache + "/fine.png"));
    EXPECT_FALSE(wxFileName::FileExists(wxFileName(cache).GetPath() + "/escaped.png"));
    EXPECT_FALSE(wxFileName::FileExists(folder + "/absolute.png"));
    EXPECT_FALSE(wxFileName::DirExists(cache + "/sub"));

    // The same names are refused when the cache folder is filled again.
    ForceRmDir(cache, true);
    const wxString refilled = document->GetCacheFolder();
    EXPECT_NE(refilled, cache);
    EXPECT_TRUE(wxFileName::FileExists(refilled + "/fine.png"));
    EXPECT_FALSE(wxFileName::FileExists(wxFileName(refilled).GetPath() + "/escaped.png"));
    EXPECT_FALSE(wxFileName::FileExists(folder + "/absolute.png"));
}

TEST_F(DocumentSaveLoadTest, ASaveNeverReadsAnImageFromOutsideTheCacheFolder)
{
    const wxString outside = m_folder + "/private.png";
    WriteTestImage(outside, 1);
    auto document = NewDocument();
    Screenplay& s = *document->GetScreenplay();
    FillScreenplay(s, {{Element::Action, "Look"}});
    s.root->AppendLeaf(ImageRun("fine.png"));
    WriteTestImage(document->GetCacheFolder() + "/fine.png", 5);
    ASSERT_TRUE(document->Save(Path("out.orvane")));
    // The reader refuses such names in the body, so the list is set by hand.
    s.used_images.Add("../../" + wxFileName(outside).GetFullName());
    s.used_images.Add(outside);
    wxFileOutputStream sink(Path("images.zip"));
    wxZipOutputStream zip(sink);
    EXPECT_TRUE(document->WriteResources(zip));
    zip.Close();
    sink.Close();
    std::vector<ArchiveEntry> entries = ReadArchiveEntries(Path("images.zip"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "fine.png");
}

// A stream that takes the first bytes and then fails, as a full disk does.
class FailingOutputStream : public wxOutputStream {
public:
    explicit FailingOutputStream(size_t capacity) : m_capacity(capacity) {}

protected:
    size_t OnSysWrite(const void* /*buffer*/, size_t size) override
    {
        const size_t taken = std::min(size, m_capacity - m_written);
        m_written += taken;
        if (taken < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return taken;
    }

private:
    size_t m_capacity;
    size_t m_written = 0;
};

TEST_F(DocumentSaveLoadTest, ErrorWhileCopyingAnImageFailsTheSave)
{
    auto document = NewDocument();
    Screenplay& s = *document->GetScreenplay();
    FillScreenplay(s, {{Element::Action, "Look"}});
    s.root->AppendLeaf(ImageRun("large.png"));
    std::string bytes;
    for (int k = 0; k < 400000; ++k)
        bytes += static_cast<char>((k * 31) % 251);
    WriteFileBytes(document->GetCacheFolder() + "/large.png", bytes);
    s.used_images.Add("large.png");

    FailingOutputStream sink(100000);
    wxZipOutputStream zip(sink);
    EXPECT_FALSE(document->WriteResources(zip));
}

// ---- Failures of a save: the message, the old file intact, the document
// still modified, no temporary file left.

class DocumentSaveFailureTest : public DocumentSaveLoadTest {
protected:
    void SetUp() override
    {
        m_path = Path("barn.orvane");
        m_document = SavedRichDocument(m_path);
        m_old_bytes = ReadFileBytes(m_path);
        m_document->GetScreenplay()->root->GetLeaf(0)->text = "EXT. FIELD - NIGHT";
        m_document->SetModified(true);
    }

    void ExpectNothingLost(const wxString& target)
    {
        EXPECT_EQ(ReadFileBytes(m_path), m_old_bytes);
        EXPECT_TRUE(m_document->IsModified());
        wxArrayString files;
        wxDir::GetAllFiles(m_folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_EQ(files.size(), 1u) << "only the old file is left";
        (void)target;
    }

    wxString m_path;
    std::unique_ptr<Document> m_document;
    std::string m_old_bytes;
};

TEST_F(DocumentSaveFailureTest, FolderThatCannotBeWrittenOrIsMissing)
{
    const wxString below_file = m_path + "/inside.orvane";
    const wxString missing = m_folder + "/missing/barn.orvane";
    for (const wxString& target : {below_file, missing}) {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(m_document->Save(target)) << target;
        ASSERT_EQ(answers.Messages().size(), 1u) << target;
        EXPECT_EQ(answers.Messages()[0].message,
                  wxString::Format("Unable to save document '%s'.", target));
        EXPECT_EQ(answers.Messages()[0].caption, "Orvane");
        ExpectNothingLost(target);
    }
    wxArrayString left;
    wxDir::GetAllFiles(GetUserDataPath(), &left, ".vl-*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty()) << "no temporary file is left in the user data folder";
}

TEST_F(DocumentSaveFailureTest, DiskThatFills)
{
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    {
        ScopedFileSizeLimit limit(1000);
        EXPECT_FALSE(m_document->Save(m_path));
    }
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              wxString::Format("Unable to save document '%s'.", m_path));
    ExpectNothingLost(m_path);
}

TEST_F(DocumentSaveFailureTest, IntegrityCheckCountsZeroBytes)
{
    const wxString checked = Path("check.zip");
    std::string bytes(100, 'x');
    for (int k = 0; k < 49; ++k)
        bytes[k * 2] = '\0';
    WriteFileBytes(checked, bytes);
    EXPECT_TRUE(m_document->CheckFileIntegrity(checked));

    bytes[99] = '\0';
    WriteFileBytes(checked, bytes);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(m_document->CheckFileIntegrity(checked));
    EXPECT_FALSE(wxFileName::FileExists(checked)) << "the checked file is deleted";
    // A file that cannot be read back is reported too, not passed over.
    WriteFileBytes(checked, "short");
    EXPECT_FALSE(m_document->CheckFileIntegrity(checked));
    ASSERT_EQ(answers.Messages().size(), 2u);
    for (const ShownMessage& shown : answers.Messages())
        EXPECT_EQ(shown.message,
                  wxString::Format("Unexpected error saving to '%s'. File integrity check failed.",
                                   checked));
}

// ---- Revert and reload

TEST_F(DocumentSaveLoadTest, RevertReadsTheFileAgain)
{
    const wxString path = Path("barn.orvane");
    SavedRichDocument(path);
    auto document = NewDocument();
    ASSERT_TRUE(document->Load(path));
    document->GetScreenplay()->root->GetLeaf(0)->text = "EXT. FIELD - NIGHT";
    document->SetModified(true);
    ASSERT_TRUE(document->Revert());
    EXPECT_EQ(FirstXmlDifference(DocumentXmlOf(*document), m_saved_xml), "");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(TestViewOf(*document).floating_frames_hidden, 1);
    EXPECT_TRUE(TestViewOf(*document).painting);

    wxRemoveFile(path);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(document->Revert());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Revert To Saved");
    EXPECT_EQ(answers.Messages()[0].message,
              wxString::Format("Unable to revert document '%s'.\n\nThe file may no longer exist "
                               "on disk.",
                               path));
}

TEST_F(DocumentSaveLoadTest, ReloadRefusesWhatALoadRefusesAndSaysSo)
{
    const wxString protected_path = Path("secret.orvane");
    auto secret = NewDocument();
    secret->SetPassword("Hayloft", wxString());
    ASSERT_TRUE(secret->Save(protected_path));

    const wxString foreign = Path("foreign.orvane");
    WriteTestArchive(foreign, DocumentRoot("Screenplay", "42"));
    auto document = NewDocument();
    FillScreenplay(*document->GetScreenplay(), {{Element::Action, "Keep me."}});
    const std::string before = DocumentXmlOf(*document);
    for (const wxString& path : {protected_path, foreign}) {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(document->ReloadFromFile(path)) << path;
        ASSERT_EQ(answers.Messages().size(), 1u) << path;
        EXPECT_TRUE(answers.Messages()[0].message.StartsWith(
            wxString::Format("Unable to reload document '%s'.", path)));
        EXPECT_EQ(DocumentXmlOf(*document), before) << path;
    }
}

}  // namespace
