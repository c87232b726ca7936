// Autosave copies, their pruning and the crash-recovery index.
#include "documents/notebook_fixture.h"
#include "documents/sync_recorder.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/dialog.h>
#include <wx/filefn.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

void Touch(const wxString& path)
{
    wxFFile(path, "w").Write("x");
}

// A copy name of the stem for the year, older than any copy written now.
wxString OldCopy(const wxString& stem, int year)
{
    return wxString::Format("%s-%04d0101120000.orvane.autosave", stem, year);
}

TEST_F(OpenDocumentsTest, AutosaveWritesACopyOnlyAfterAChangeUnlessForced)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->Autosave(false)) << "unmodified";
    EXPECT_TRUE(ListAutosaveCopies(autosave_folder, AutosaveCopyStem(document->GetFilePath()))
                    .empty());

    ASSERT_TRUE(document->Autosave(true));
    const wxString copy = document->last_autosave_path;
    EXPECT_TRUE(wxFileName::FileExists(copy));
    EXPECT_EQ(wxFileName(copy).GetPath(), autosave_folder);
    EXPECT_TRUE(wxFileName(copy).GetFullName().StartsWith("Pilot-"));
    EXPECT_TRUE(copy.EndsWith(".orvane.autosave"));
    EXPECT_FALSE(document->IsModified()) << "a copy leaves the document's state alone";

    // An edit after the last copy, both in the past.
    const int64_t now = std::time(nullptr);
    document->SetModified(true);
    document->last_autosave_time = now - 10;
    document->GetScreenplay()->last_change_time = now - 5;
    wxRemoveFile(copy);
    EXPECT_TRUE(document->Autosave(false));
    EXPECT_TRUE(wxFileName::FileExists(document->last_autosave_path));
    const wxString second = document->last_autosave_path;
    wxRemoveFile(second);
    EXPECT_FALSE(document->Autosave(false)) << "no edit since the last copy";
    EXPECT_FALSE(wxFileName::FileExists(second));
    EXPECT_EQ(document->GetFilePath(), folder + "/Pilot.orvane");
}

TEST_F(OpenDocumentsTest, PruningKeepsTheNewestTwentyCopiesOfTheDocumentAlone)
{
    const wxString other_folder = MakeTestFolder();
    Document* document = Open(MakeNativeFile("Pilot"));
    const wxString stem = AutosaveCopyStem(document->GetFilePath());
    const wxString namesake_stem = AutosaveCopyStem(other_folder + "/Pilot.orvane");
    ASSERT_NE(stem, namesake_stem);
    for (int year = 2000; year < 2025; ++year)
        Touch(autosave_folder + "/" + OldCopy(stem, year));
    for (int year = 2000; year < 2003; ++year)
        Touch(autosave_folder + "/" + OldCopy(namesake_stem, year));
    Touch(autosave_folder + "/Pilot.orvane.autosave");  // the older naming
    Touch(autosave_folder + "/Pilot-notes.txt");

    ASSERT_TRUE(document->Autosave(true));
    const wxArrayString kept = ListAutosaveCopies(autosave_folder, stem);
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(autosave_folder + "/" + kept[0], document->last_autosave_path);
    EXPECT_EQ(kept.Last(), OldCopy(stem, 2006)) << "the oldest went first";
    EXPECT_EQ(ListAutosaveCopies(autosave_folder, namesake_stem).size(), 3u)
        << "a document of the same name in another folder keeps its copies";
    EXPECT_FALSE(wxFileName::FileExists(autosave_folder + "/Pilot.orvane.autosave"));
    EXPECT_TRUE(wxFileName::FileExists(autosave_folder + "/Pilot-notes.txt"));
}

TEST_F(OpenDocumentsTest, IndexListsModifiedDocumentsWithACopyUntilTheyAreSaved)
{
    Document* listed = Open(MakeNativeFile("Listed"));
    Document* no_copy = Open(MakeNativeFile("NoCopy"));
    ASSERT_TRUE(listed->Autosave(true));
    listed->SetModified(true);
    no_copy->SetModified(true);
    WriteUnsavedIndex(notebook);
    EXPECT_EQ(IndexText(), listed->GetFilePath() + "\t" + listed->last_autosave_path + "\r\n");

    // Saving makes it unmodified and announces it; the main window, which
    // follows the announcements, rewrites the index then.
    Screenplay& screenplay = *listed->GetScreenplay();
    const Subscription follow = screenplay.changes.Subscribe([&](const ScriptChange& change) {
        if (change.kind == ScriptChange::Kind::Modified && !screenplay.IsModified())
            WriteUnsavedIndex(notebook);
    });
    ASSERT_TRUE(listed->Save(listed->GetFilePath()));
    EXPECT_TRUE(wxFileName::FileExists(autosave_folder + "/unsaved.index"));
    EXPECT_EQ(IndexText(), "");
}

TEST_F(OpenDocumentsTest, FailedAutosaveCopyIsNotRecordedAsTheRecoveryCopy)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    ASSERT_TRUE(document->Autosave(true));
    const wxString good = document->last_autosave_path;
    const int64_t good_time = document->last_autosave_time;
    document->SetModified(true);

    // The autosave folder now lies below a regular file: no copy can be made.
    const wxString blocker = MakeTestFolder() + "/file";
    Touch(blocker);
    wxString data_home;
    wxGetEnv("XDG_DATA_HOME", &data_home);
    wxSetEnv("XDG_DATA_HOME", blocker + "/data");
    ForgetAutosaveFolder();
    answers.AnswerNextMessage(wxID_OK);
    const bool saved = document->Autosave(true);
    wxSetEnv("XDG_DATA_HOME", data_home);
    ForgetAutosaveFolder();
    CleanAutosaveFolder();

    EXPECT_FALSE(saved);
    EXPECT_EQ(document->last_autosave_path, good);
    EXPECT_EQ(document->last_autosave_time, good_time) << "the next tick tries again";
    WriteUnsavedIndex(notebook);
    EXPECT_EQ(IndexText(), document->GetFilePath() + "\t" + good + "\r\n");
}

// Autosave fails at every tick while the disk is full: the writer is told
// once per document, about the document and not the copy's own path, and
// again only after a save has succeeded.
TEST_F(OpenDocumentsTest, AFailingAutosaveIsToldOnceUntilASaveSucceeds)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    const wxString blocker = MakeTestFolder() + "/file";
    Touch(blocker);
    wxString data_home;
    wxGetEnv("XDG_DATA_HOME", &data_home);
    const auto failing_ticks = [&](int ticks) {
        wxSetEnv("XDG_DATA_HOME", blocker + "/data");
        ForgetAutosaveFolder();
        for (int k = 0; k < ticks; ++k) {
            document->SetModified(true);
            EXPECT_FALSE(document->Autosave(true));
        }
        wxSetEnv("XDG_DATA_HOME", data_home);
        ForgetAutosaveFolder();
        CleanAutosaveFolder();
    };
    answers.AnswerNextMessage(wxID_OK);
    failing_ticks(3);
    ASSERT_EQ(answers.Messages().size(), 1u);
    const wxString message = answers.Messages()[0].message;
    EXPECT_NE(message.Find("'Pilot'"), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find(wxSysErrorMsgStr(ENOTDIR)), wxNOT_FOUND) << message;
    EXPECT_EQ(message.Find("autosave"), wxNOT_FOUND) << message;
    EXPECT_EQ(message.Find(blocker), wxNOT_FOUND) << message;

    ASSERT_TRUE(document->Save(document->GetFilePath()));
    answers.AnswerNextMessage(wxID_OK);
    failing_ticks(2);
    EXPECT_EQ(answers.Messages().size(), 2u) << "told again after a save succeeded";
}

// The recovery index is flushed to the disk before it replaces the old one.
TEST_F(OpenDocumentsTest, TheRecoveryIndexReachesTheDiskBeforeItReplacesTheOldOne)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    document->SetModified(true);
    const std::string index(wxString(autosave_folder + "/unsaved.index").fn_str());
    std::vector<SyncEvent> events;
    {
        SyncRecording recording;
        ASSERT_TRUE(document->Autosave(true));
        events = recording.EventsBelow(std::string(autosave_folder.fn_str()));
    }
    const auto renamed = std::find_if(events.begin(), events.end(),
                                      [&](const SyncEvent& e) { return e.call == "rename" && e.to == index; });
    ASSERT_NE(renamed, events.end());
    const auto flushed = std::find_if(events.begin(), renamed, [&](const SyncEvent& e) {
        return e.call == "fsync" && e.path == renamed->path;
    });
    EXPECT_NE(flushed, renamed) << "the new index is flushed before the rename";
    EXPECT_EQ(IndexText(), document->GetFilePath() + "\t" + document->last_autosave_path + "\r\n");
}

TEST_F(OpenDocumentsTest, AutosaveCopyDoesNotHideAChangeOfTheFileOnDisk)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    const time_t now = std::time(nullptr);
    document->SetDiskTime(now - 100);
    const wxDateTime changed(static_cast<time_t>(now - 50));
    ASSERT_TRUE(wxFileName(document->GetFilePath()).SetTimes(nullptr, &changed, nullptr));
    ASSERT_TRUE(document->Autosave(true));
    EXPECT_TRUE(document->ChangedOnDisk());
}

TEST_F(OpenDocumentsTest, RecoveredCopyKeepsItsDocumentsNameAndAsksBeforeReplacingTheFile)
{
    const wxString path = MakeNativeFile("Pilot", "Saved words.");
    Document* document = Open(path);
    FillScreenplay(*document->GetScreenplay(), {{Element::Action, "Recovered words."}});
    ASSERT_TRUE(document->Autosave(true));
    const wxString copy = document->last_autosave_path;
    ASSERT_TRUE(notebook->ClosePage(0, true));

    ASSERT_TRUE(notebook->OpenRecoveryCopy(copy, path));
    Document* recovered = notebook->GetCurrentDocument();
    ASSERT_NE(recovered, nullptr);
    EXPECT_EQ(recovered->GetFilePath(), path);
    EXPECT_EQ(recovered->GetName(), "Pilot");
    EXPECT_EQ(recovered->GetDirectory(), folder);
    EXPECT_TRUE(recovered->IsModified()) << "closing it asks to save";
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()),
              wxString::FromUTF8("\xE2\x80\xA2") + "Pilot");
    EXPECT_FALSE(recovered->ChangedOnDisk()) << "the file as it is is no change to report";

    // The first save asks; refusing leaves the file alone.
    answers.AnswerNextMessage(wxID_CANCEL);
    EXPECT_FALSE(recovered->SaveOrSaveAs());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_NE(answers.Messages()[0].message.Find(path), wxNOT_FOUND);
    Document reread(main.frame, "reread");
    ASSERT_TRUE(reread.Load(path));
    EXPECT_EQ(reread.GetScreenplay()->root->GetText(), "Saved words.");

    answers.AnswerNextMessage(wxID_YES);
    ASSERT_TRUE(recovered->SaveOrSaveAs());
    ASSERT_TRUE(reread.Load(path));
    EXPECT_EQ(reread.GetScreenplay()->root->GetText(), "Recovered words.");
    EXPECT_TRUE(recovered->SaveOrSaveAs());
    EXPECT_EQ(answers.Messages().size(), 2u) << "asked once only";
}

// Untitled and imported documents get their copies and index lines like
// any other, without a dialog, also while another dialog is open; their
// copies are named after them and stay apart from their namesakes'.
TEST_F(OpenDocumentsTest, UntitledDocumentsGetACopyAndAnIndexLineWithoutADialog)
{
    ASSERT_TRUE(notebook->NewUntitled());
    Document* untitled = notebook->GetCurrentDocument();
    FillScreenplay(*untitled->GetScreenplay(), {{Element::Action, "Unsaved words."}});
    untitled->SetModified(true);
    wxDialog dialog(main.frame, wxID_ANY, "Preferences");
    main.current_dialog = &dialog;
    EXPECT_TRUE(untitled->Autosave(true));
    main.current_dialog = nullptr;
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(untitled->GetFilePath().empty());
    const wxString copy = untitled->last_autosave_path;
    ASSERT_TRUE(wxFileName::FileExists(copy));
    EXPECT_EQ(AutosaveCopyDocumentName(copy), untitled->GetName());
    EXPECT_EQ(IndexText(), "\t" + copy + "\r\n");

    // A namesake (another import of "Pilot") never prunes this one's copy.
    const wxString fountain = folder + "/Pilot.fountain";
    wxFFile(fountain, "w").Write("INT. HOUSE - DAY\n\nWords.\n");
    ASSERT_TRUE(notebook->OpenDocument(fountain));
    Document* imported = notebook->GetCurrentDocument();
    ASSERT_TRUE(imported->GetFilePath().empty());
    ASSERT_TRUE(imported->Autosave(true));
    const wxString imported_copy = imported->last_autosave_path;
    ASSERT_TRUE(notebook->NewUntitled());
    Document* namesake = notebook->GetCurrentDocument();
    namesake->SetName("Pilot");
    namesake->SetModified(true);
    for (int n = 0; n < 21; ++n) {
        namesake->last_autosave_time = 0;
        ASSERT_TRUE(namesake->Autosave(true));
        wxRenameFile(namesake->last_autosave_path,
                     namesake->last_autosave_path.BeforeLast('-') +
                         wxString::Format("-2000%02d01000000.orvane.autosave", n + 1));
    }
    EXPECT_TRUE(wxFileName::FileExists(imported_copy));
    EXPECT_EQ(AutosaveCopyDocumentName(imported_copy), "Pilot");

    // Recovered, an untitled copy stays untitled under its name.
    ASSERT_TRUE(notebook->OpenRecoveryCopy(copy, wxString()));
    Document* recovered = notebook->GetCurrentDocument();
    EXPECT_TRUE(recovered->GetFilePath().empty());
    EXPECT_EQ(recovered->GetName(), untitled->GetName());
    EXPECT_EQ(recovered->GetScreenplay()->root->GetText(), "Unsaved words.");
    EXPECT_TRUE(recovered->IsModified());
}

}  // namespace
