#include "document_fixture.h"

#include "documents/documentstreams.h"
#include "documents/filestream.h"
#include "documents/passworddialog.h"
#include "foundation/globalhook.h"
#include "foundation/xmltree.h"
#include "sync_recorder.h"
#include "foundation/folders.h"
#include "harness/fake_document_shell.h"
#include "harness/password_entry.h"
#include "model/screenplay.h"
#include "model/spellthread.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>

namespace {

const char kIncorrectPassword[] =
    "The password is incorrect. Please check to make sure you have entered it correctly.";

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

TEST_F(DocumentSaveLoadTest, TemporaryFileIsPrivateAndNamedAfterItsDocument)
{
    const wxString target = Path("barn.orvane");
    wxString first;
    wxString second;
    const int a = CreateExclusiveTempFile(target, first);
    const int b = CreateExclusiveTempFile(target, second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    close(a);
    close(b);
    EXPECT_NE(first, second);
    EXPECT_EQ(wxFileName(first).GetPath(), m_folder);
    EXPECT_TRUE(wxFileName(first).GetFullName().StartsWith(".barn.orvane.saving-")) << first;
    struct stat info {};
    ASSERT_EQ(stat(first.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A save leaves nothing in the shared temporary folder.
    const wxString shared = MakeTestFolder();
    ScopedEnv temp("TMPDIR", shared);
    wxRemoveFile(first);
    wxRemoveFile(second);
    auto document = NewDocument();
    ASSERT_TRUE(document->Save(target));
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(shared, &files), 0u);

    // The longest file name still leaves room for the temporary name.
    const wxString longest = Path(wxString('n', 248) + ".orvane");
    ASSERT_TRUE(document->Save(longest));
    EXPECT_TRUE(wxFileName::FileExists(longest));
}

// A save killed before its rename leaves its temporary file; the next save
// of the same document removes it, and leaves other documents' alone.
TEST_F(DocumentSaveLoadTest, NextSaveRemovesTheTemporaryFileOfAKilledSave)
{
    const wxString path = Path("barn.orvane");
    auto document = SavedRichDocument(path);
    wxString killed;
    close(CreateExclusiveTempFile(path, killed));
    const wxString others[] = {Path(".other.orvane.saving-Ab12Cd"),
                               Path(".barn.orvane.saving-notes.txt"), Path("barn.orvane.saving-x")};
    for (const wxString& other : others)
        WriteFileBytes(other, "keep");
    ASSERT_TRUE(wxFileName::FileExists(killed));
    ASSERT_TRUE(document->Save(path));
    EXPECT_FALSE(wxFileName::FileExists(killed));
    for (const wxString& other : others)
        EXPECT_EQ(ReadFileBytes(other), "keep") << other;
}

// A bare file name (Save As in a program started in the folder) is a file
// of the current folder: saved there, flushed there, nothing said.
TEST_F(DocumentSaveLoadTest, ABareFileNameIsSavedInTheCurrentFolder)
{
    auto document = NewDocument("Rel");
    FillRichDocument(*document);
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_folder));
    ScopedModalAnswers answers;
    const bool saved = document->Save("rel.orvane");
    wxSetWorkingDirectory(previous);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(wxFileName::FileExists(Path("rel.orvane")));
    wxArrayString left;
    wxDir::GetAllFiles(m_folder, &left, "*.saving-*", wxDIR_FILES | wxDIR_HIDDEN);
    wxDir::GetAllFiles("/", &left, ".rel.orvane.saving-*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty()) << "the temporary file went beside the target, not to the root";
}

// Opening a document (at start-up too) removes the temporary files that
// killed saves of that document left over an hour ago, and nothing else: on
// a shared folder a younger one, or one of another document, may be a save
// in progress.
TEST_F(DocumentSaveLoadTest, OpeningADocumentRemovesOnlyItsOwnOldTemporaryFiles)
{
    const wxString path = Path("barn.orvane");
    SavedRichDocument(path);
    const auto temp_file = [](const wxString& target, long age_seconds) {
        wxString made;
        close(CreateExclusiveTempFile(target, made));
        const wxDateTime when = wxDateTime::Now() - wxTimeSpan::Seconds(age_seconds);
        EXPECT_TRUE(wxFileName(made).SetTimes(&when, &when, nullptr));
        return made;
    };
    const wxString old_here = temp_file(path, kOldTempFileSeconds + 60);
    const wxString young_here = temp_file(path, kOldTempFileSeconds - 60);
    const wxString old_other = temp_file(Path("never saved.orvane"), 10 * kOldTempFileSeconds);
    const wxString others[] = {Path(".barn.orvane.saving-notes.txt"), Path("barn.orvane.saving-Ab12Cd"),
                               Path(".saving-Ab12Cd"), Path("notes.txt")};
    for (const wxString& other : others)
        WriteFileBytes(other, "keep");
    ASSERT_TRUE(NewDocument("Barn")->Load(path));
    EXPECT_FALSE(wxFileName::FileExists(old_here));
    EXPECT_TRUE(wxFileName::FileExists(young_here));
    EXPECT_TRUE(wxFileName::FileExists(old_other));
    for (const wxString& other : others)
        EXPECT_EQ(ReadFileBytes(other), "keep") << other;
}

// The new file is flushed to the disk, then renamed over the old one in
// one step, then the folder is flushed: at no moment does the document's
// path hold anything but one whole version.
TEST_F(DocumentSaveLoadTest, NewFileReachesTheDiskBeforeItReplacesTheOldOne)
{
    const wxString path = Path("barn.orvane");
    auto document = SavedRichDocument(path);
    const std::string folder(m_folder.fn_str());
    for (int save = 0; save < 2; ++save) {
        std::vector<SyncEvent> events;
        {
            SyncRecording recording;
            ASSERT_TRUE(document->Save(path));
            events = recording.EventsBelow(folder);
        }
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].call, "fsync");
        EXPECT_NE(events[0].path.find("/.barn.orvane.saving-"), std::string::npos)
            << events[0].path;
        EXPECT_EQ(events[1].call, "rename");
        EXPECT_EQ(events[1].path, events[0].path);
        EXPECT_EQ(events[1].to, std::string(path.fn_str()));
        EXPECT_EQ(events[2].call, "fsync");
        EXPECT_EQ(events[2].path, folder);
    }
}

// The new file takes the mode of the file it replaces; a new file the
// usual mode under the file mode mask.
TEST_F(DocumentSaveLoadTest, SaveKeepsTheModeOfTheFileItReplaces)
{
    auto document = NewDocument();
    struct Case {
        mode_t old_mode;  // 0: no file there yet
        mode_t mask;
        mode_t expected;
    } cases[] = {
        {0644, 022, 0644}, {0640, 022, 0640}, {0664, 077, 0664},
        {0, 022, 0644},    {0, 027, 0640},    {0, 077, 0600},
    };
    for (const Case& c : cases) {
        const wxString path = Path("mode.orvane");
        wxRemoveFile(path);
        if (c.old_mode != 0) {
            ASSERT_TRUE(document->Save(path));
            chmod(path.fn_str(), c.old_mode);
        }
        const mode_t old_mask = umask(c.mask);
        EXPECT_TRUE(document->Save(path));
        umask(old_mask);
        struct stat info {};
        ASSERT_EQ(stat(path.fn_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expected) << std::oct << c.old_mode << " " << c.mask;
    }
}

// Saving to a symbolic link replaces the file the link names; the link
// stays a link.
TEST_F(DocumentSaveLoadTest, SavingThroughALinkReplacesTheFileItNames)
{
    const wxString real = Path("real.orvane");
    auto document = SavedRichDocument(real);
    const wxString subfolder = Path("links");
    ASSERT_TRUE(wxFileName::Mkdir(subfolder));
    struct Case {
        const char* what;
        wxString link;
        wxString points_to;  // as stored in the link
        wxString file;       // the file that must hold the new version
    } cases[] = {
        {"absolute link", Path("absolute.orvane"), real, real},
        {"relative link in another folder", subfolder + "/relative.orvane", "../real.orvane", real},
        {"link to a link", Path("twice.orvane"), "absolute.orvane", real},
        {"link to a file not made yet", Path("dangling.orvane"), "later.orvane",
         Path("later.orvane")},
    };
    for (Case& c : cases)
        ASSERT_EQ(symlink(c.points_to.fn_str(), c.link.fn_str()), 0) << c.what;
    int round = 0;
    for (const Case& c : cases) {
        const wxString text = wxString::Format("INT. ROOM %d - DAY", ++round);
        document->GetScreenplay()->root->GetLeaf(0)->text = text;
        ASSERT_TRUE(document->Save(c.link)) << c.what;
        struct stat info {};
        ASSERT_EQ(lstat(c.link.fn_str(), &info), 0) << c.what;
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.what;
        auto opened = NewDocument();
        ASSERT_TRUE(opened->Load(c.file)) << c.what;
        EXPECT_EQ(opened->GetScreenplay()->root->GetLeaf(0)->text, text) << c.what;
    }

    // Links that go round in a circle are no file to save to.
    const wxString loop = Path("loop.orvane");
    ASSERT_EQ(symlink(loop.fn_str(), loop.fn_str()), 0);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(document->Save(loop));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              wxString::Format("Unable to save document '%s'.\n\n%s.", loop,
                               wxSysErrorMsgStr(ELOOP)));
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
    struct StartingShell : FakeDocumentShell {
        bool IsOpeningStartupDocuments() const override { return true; }
    } shell;
    DocumentShell* previous = GlobalHook<DocumentShell>::Set(&shell);
    const wxString path = Path("secret.orvane");
    auto original = NewDocument();
    original->SetPassword("Hayloft", wxString());
    ASSERT_TRUE(original->Save(path));
    auto document = NewDocument();
    EXPECT_FALSE(document->Load(path));
    EXPECT_TRUE(document->failure_reported);
    GlobalHook<DocumentShell>::Set(previous);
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

// Other zip tools write folder entries; the toolkit hands their names over
// without the trailing "/". They are skipped, wherever they stand.
TEST_F(DocumentSaveLoadTest, FolderEntriesWrittenByZipToolsAreSkipped)
{
    const wxString folder = MakeTestFolder();
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/before"));
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/after"));
    WriteTestImage(folder + "/barn.png", 10);
    auto source = NewDocument();
    FillScreenplay(*source->GetScreenplay(), {{Element::Action, "Hay everywhere."}});
    WriteFileBytes(folder + "/document.xml", DocumentXmlOf(*source));
    const wxString path = Path("zipped.orvane");
    ASSERT_EQ(RunTool("zip -q -r " + path + " before document.xml after barn.png", folder).first,
              0);
    ASSERT_NE(RunTool("unzip -l " + path).second.Find("after/"), wxNOT_FOUND);

    auto document = NewDocument();
    ASSERT_TRUE(document->Load(path));
    EXPECT_EQ(document->GetScreenplay()->root->GetLeaf(0)->text, "Hay everywhere.");
    const wxString cache = document->GetCacheFolder();
    EXPECT_FALSE(wxFileName::Exists(cache + "/after"));
    EXPECT_FALSE(wxFileName::Exists(cache + "/before"));
    EXPECT_EQ(ReadFileBytes(cache + "/barn.png"), ReadFileBytes(folder + "/barn.png"));

    wxRemoveFile(cache + "/barn.png");
    ASSERT_TRUE(document->ReloadFromFile(path));
    EXPECT_FALSE(wxFileName::Exists(cache + "/before"));
}

// A reload frees the chain: no place the view remembered may still point
// into it (a shared session's resync reloads while the writer works).
TEST_F(DocumentSaveLoadTest, ReloadForgetsEveryPlaceInTheOldChain)
{
    auto document = NewDocument();
    FillScreenplay(*document->GetScreenplay(), {{Element::Action, "Hay."}, {Element::Action, "Straw."}});
    const wxString path = Path("reloaded.orvane");
    ASSERT_TRUE(document->Save(path));
    EditState& edit = document->GetScreenplay()->edit;
    Paragraph* old = document->GetScreenplay()->root->GetNext();
    edit.active_end = ScriptPosition(old, 1);
    edit.last_caret = ScriptPosition(old, 2);
    edit.last_selection = ScriptRange(ScriptPosition(old, 0), ScriptPosition(old, 3));
    edit.cards.selected = edit.last_selection;
    edit.note_drag = old;
    // As another writer's inserted paragraphs leave it.
    SpellingThread& spelling = *document->GetScreenplay()->spelling_thread;
    spelling.SetTypingParagraphs(old, old);
    ASSERT_TRUE(document->ReloadFromFile(path));
    EXPECT_EQ(spelling.GetTypingRange().start.paragraph, nullptr);
    EXPECT_EQ(spelling.GetTypingRange().end.paragraph, nullptr);
    for (const ScriptPosition& place : {edit.anchor.start, edit.anchor.end, edit.active_end, edit.last_caret,
                                        edit.last_selection.start, edit.last_selection.end,
                                        edit.cards.selected.start, edit.cards.selected.end}) {
        if (place.paragraph != nullptr) {
            EXPECT_TRUE(place.paragraph->IsInDocument());
        }
    }
    EXPECT_EQ(edit.note_drag, nullptr);
}

// A small archive whose entries expand without bound is refused before it
// fills the disk or the memory, and says so.
TEST_F(DocumentSaveLoadTest, ArchiveThatExpandsBeyondItsBoundsIsRefused)
{
    const std::string xml = DocumentRoot("Open Screenplay Format document", "42");
    const std::string over_entry(kMaxEntryBytes + 1, '\0');
    struct Case {
        const char* what;
        std::vector<std::pair<wxString, const std::string*>> entries;
    } cases[] = {
        {"one image beyond the entry bound", {{"document.xml", &xml}, {"big.png", &over_entry}}},
        {"document.xml beyond the entry bound", {{"document.xml", &over_entry}}},
    };
    for (const Case& c : cases) {
        const wxString path = Path("bomb.orvane");
        {
            wxFileOutputStream file(path);
            wxZipOutputStream zip(file, 1);
            for (const auto& [name, bytes] : c.entries) {
                zip.PutNextEntry(name);
                zip.Write(bytes->data(), bytes->size());
            }
        }
        ASSERT_LT(wxFileName::GetSize(path), wxULongLong(1 << 20)) << c.what;
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        auto document = NewDocument();
        EXPECT_FALSE(document->Load(path)) << c.what;
        EXPECT_TRUE(document->failure_reported) << c.what;
        ASSERT_EQ(answers.Messages().size(), 1u) << c.what;
        EXPECT_EQ(answers.Messages()[0].message, ExpansionRefusedMessage()) << c.what;
        wxArrayString cached;
        wxDir::GetAllFiles(document->GetCacheFolder(), &cached);
        EXPECT_TRUE(cached.empty()) << c.what;
    }

    // The whole document's bound: what is left of it bounds the next entry.
    ExpansionBudget budget;
    EXPECT_EQ(budget.EntryLimit(), kMaxEntryBytes);
    budget.Spend(kMaxDocumentBytes - 1000);
    EXPECT_EQ(budget.EntryLimit(), 1000u);
    budget.Spend(2000);
    EXPECT_EQ(budget.EntryLimit(), 0u);
}

// The document XML is refused when it is not well-formed or nests too
// deeply.
TEST(ParseDocumentXml, RefusesMalformedAndTooDeepTexts)
{
    for (const char* bad : {"", "<r>", "<r></s>", "no xml", "<r/><r/>", "<!-- only -->"})
        EXPECT_EQ(ParseDocumentXml(std::string(bad)), nullptr) << bad;
    const auto nested = [](int depth) {
        std::string text;
        for (int k = 0; k < depth; ++k)
            text += "<e>";
        for (int k = 0; k < depth; ++k)
            text += "</e>";
        return text;
    };
    EXPECT_NE(ParseDocumentXml(nested(kMaxXmlDepth)), nullptr);
    EXPECT_EQ(ParseDocumentXml(nested(kMaxXmlDepth + 1)), nullptr);
}

// An encoding the parser does not know is mapped byte by byte; one whose
// characters take more than a byte reads nothing beyond each byte (a
// sanitizer build sees any over-read) and leaves the text unreadable.
TEST(ParseDocumentXml, UnknownMultiByteEncodingIsRefusedWithoutReadingPastItsBytes)
{
    for (const char* text : {"<?xml version='1.0' encoding='UTF16'?><r/>",
                             "<?xml version='1.0' encoding='UCS-4'?><r/>"})
        EXPECT_EQ(ParseDocumentXml(std::string(text)), nullptr) << text;
    std::unique_ptr<XmlTree> parsed = ParseDocumentXml(std::string("<?xml version='1.0' encoding='KOI8-R'?><r>\xC1</r>"));
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->GetRoot()->GetChildren()->GetContent(), wxString::FromUTF8("\xD0\xB0"));
}

// The document reader leaves out the indentation between elements, and
// keeps every text a reader takes as content.
TEST(ParseDocumentXml, BlanksBetweenElementsLeaveNoNodes)
{
    const struct {
        const char* text;
        const char* tree;  // the root's children: element names, [text], {cdata}
    } cases[] = {
        {"<r>\n  <a/>\n  <b/>\n</r>", "a b"},
        {"<r>\t<a> </a>\r\n</r>", "a( )"},
        {"<r> </r>", "[ ]"},
        {"<r>\n</r>", "[\n]"},
        {"<r> x <a/> y </r>", "[ x ] a [ y ]"},
        // A comment, though left out, stands between the blanks and the
        // element.
        {"<r> <!-- c --> <a/></r>", "[ ] a"},
        {"<r><a/> <!-- c --> </r>", "a [ ]"},
        {"<r><a/> <?pi x?> </r>", "a [ ]"},
        {"<r><a/> <![CDATA[ ]]> <b/></r>", "a { } b"},
        {"<r><a/><![CDATA[  ]]><b/></r>", "a {  } b"},
        {"<r><a/>&#32;&amp;<b/></r>", "a [ &] b"},
        {"<r><a/> &#32; </r>", "a"},
    };
    const auto describe = [](const XmlTreeNode* root) {
        std::string out;
        for (const XmlTreeNode* n = root->GetChildren(); n != nullptr; n = n->GetNext()) {
            if (!out.empty())
                out += ' ';
            const std::string content(n->Content().View());
            switch (n->GetType()) {
            case XmlNodeType::kElement:
                out += n->GetName().View();
                if (n->GetChildren() != nullptr)
                    out += "(" + std::string(n->GetChildren()->Content().View()) + ")";
                break;
            case XmlNodeType::kText: out += "[" + content + "]"; break;
            case XmlNodeType::kCdata: out += "{" + content + "}"; break;
            }
        }
        return out;
    };
    for (const auto& c : cases) {
        std::unique_ptr<XmlTree> parsed = ParseDocumentXml(std::string(c.text));
        ASSERT_NE(parsed, nullptr) << c.text;
        EXPECT_EQ(describe(parsed->GetRoot()), c.tree) << c.text;
    }
}

// Runs of blanks only, a line break, markup characters and text beyond the
// Basic Multilingual Plane read back as written, from the indented file as
// saved and from the same body with the blank run written as CDATA or as
// character references.
TEST_F(DocumentSaveLoadTest, RunTextsReadBackFromEveryFormOfTheirText)
{
    auto source = NewDocument();
    auto made = FillScreenplay(*source->GetScreenplay(), {{Element::Action, "Start"}});
    ScriptStyle bold;
    bold.weight = kWeightBold;
    bold.set_mask |= kStyleWeight;
    const wxString texts[] = {"Start", "  ", "a<&>\"'b", wxString::FromUTF8("\xF0\x9F\x98\x80 x"), " "};
    made[0]->GetLeaf(0)->text = texts[0];
    for (size_t k = 1; k < std::size(texts); ++k)
        made[0]->AppendLeaf(TextLeaf(texts[k], k % 2 == 1 ? bold : ScriptStyle()));
    const std::string xml = DocumentXmlOf(*source);
    const size_t blank_run = xml.find(">  </text>");
    ASSERT_NE(blank_run, std::string::npos) << xml;
    std::string as_cdata = xml;
    as_cdata.replace(blank_run, 4, "><![CDATA[  ]]><");
    std::string as_references = xml;
    as_references.replace(blank_run, 4, ">&#32;&#x20;<");

    for (const std::string& body : {xml, as_cdata, as_references}) {
        const wxString path = Path("runs.orvane");
        WriteTestArchive(path, body);
        auto opened = NewDocument();
        ASSERT_TRUE(opened->Load(path));
        const Paragraph* p = opened->GetScreenplay()->root;
        ASSERT_EQ(p->GetLeafCount(), std::size(texts)) << body;
        for (size_t k = 0; k < std::size(texts); ++k)
            EXPECT_EQ(p->GetLeaf(k)->text, texts[k]) << k;
        EXPECT_EQ(FirstXmlDifference(DocumentXmlOf(*opened), xml), "");
    }
}

// A document with one huge comment and one huge text opens (the reader no
// longer rescans the comment with every kilobyte, nor copies the text).
TEST_F(DocumentSaveLoadTest, DocumentWithAHugeCommentAndTextOpens)
{
    auto source = NewDocument();
    FillScreenplay(*source->GetScreenplay(), {{Element::Action, "Hay everywhere."}});
    std::string xml = DocumentXmlOf(*source);
    const size_t root_end = xml.find("?>") + 2;
    xml.insert(root_end, "<!--" + std::string(1 << 20, 'c') + "-->");
    const wxString path = Path("comment.orvane");
    WriteTestArchive(path, xml);
    ASSERT_LT(wxFileName::GetSize(path), wxULongLong(100 << 10));
    auto document = NewDocument();
    ASSERT_TRUE(document->Load(path));
    EXPECT_EQ(document->GetScreenplay()->root->GetLeaf(0)->text, "Hay everywhere.");

    const std::string text(1 << 20, 't');
    const std::string long_text = "<r>" + text + "</r>";
    std::unique_ptr<XmlTree> parsed = ParseDocumentXml(long_text);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->GetRoot()->GetChildren()->GetContent().length(), text.size());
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

// The message says why the save failed, in the system's words.
wxString SaveFailedBecause(const wxString& path, int error)
{
    return wxString::Format("Unable to save document '%s'.\n\n%s.", path, wxSysErrorMsgStr(error));
}

TEST_F(DocumentSaveFailureTest, FolderThatCannotBeWrittenOrIsMissing)
{
    const wxString below_file = m_path + "/inside.orvane";
    const wxString missing = m_folder + "/missing/barn.orvane";
    const std::pair<wxString, int> cases[] = {{below_file, ENOTDIR}, {missing, ENOENT}};
    for (const auto& [target, error] : cases) {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(m_document->Save(target)) << target;
        ASSERT_EQ(answers.Messages().size(), 1u) << target;
        EXPECT_EQ(answers.Messages()[0].message, SaveFailedBecause(target, error));
        EXPECT_EQ(answers.Messages()[0].caption, "Orvane");
        ExpectNothingLost(target);
    }
    wxArrayString left;
    wxDir::GetAllFiles(GetUserDataPath(), &left, "*.saving-*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(left.empty()) << "no temporary file is left in the user data folder";
}

// A file whose mode forbids writing is not replaced. The write bits are
// what count, so the refusal holds for root too, whom the system lets
// write anything.
TEST_F(DocumentSaveFailureTest, FileMarkedReadOnlyIsRefused)
{
    for (const mode_t mode : {0444, 0400, 0000}) {
        chmod(m_path.fn_str(), mode);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(m_document->Save(m_path));
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message,
                  wxString::Format("Unable to save document '%s'.\n\nThe file is read-only.",
                                   m_path));
        ExpectNothingLost(m_path);
        struct stat info {};
        ASSERT_EQ(stat(m_path.fn_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
    }
}

// With no room left (a file size limit of 0 bytes, or one met in the
// middle) the save fails with its reason; nothing crashes, nothing is lost.
TEST_F(DocumentSaveFailureTest, DiskThatFills)
{
    for (const wxString& password : {wxString(), wxString("Hayloft")}) {
        m_document->SetPassword(password, "barn");
        for (const rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(1000)}) {
            ScopedModalAnswers answers;
            answers.AnswerNextMessage(wxID_OK);
            {
                ScopedFileSizeLimit file_size_limit(limit);
                EXPECT_FALSE(m_document->Save(m_path)) << limit;
            }
            ASSERT_EQ(answers.Messages().size(), 1u) << limit;
            EXPECT_EQ(answers.Messages()[0].message, SaveFailedBecause(m_path, EFBIG)) << limit;
            ExpectNothingLost(m_path);
        }
    }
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
