// Autosave copies, their pruning and the crash-recovery index.
#include "documents/notebook_fixture.h"
#include "view/scriptviewer.h"

#include <wx/dialog.h>
#include <wx/filefn.h>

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
    WriteUnsavedIndex();
    EXPECT_EQ(IndexText(), listed->GetFilePath() + "\t" + listed->last_autosave_path + "\r\n");

    // Saving makes it unmodified, and the model's refresh rewrites the index.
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
    WriteUnsavedIndex();
    EXPECT_EQ(IndexText(), document->GetFilePath() + "\t" + good + "\r\n");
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

TEST_F(OpenDocumentsTest, AutosaveCopyOpensAsAnUntitledModifiedDocument)
{
    Document* document = Open(MakeNativeFile("Pilot", "Recovered words."));
    ASSERT_TRUE(document->Autosave(true));
    const wxString copy = document->last_autosave_path;
    // Unmodified, a recovered copy would close without the save question.
    Document* recovered = Open(copy);
    ASSERT_NE(recovered, document);
    EXPECT_TRUE(recovered->GetFilePath().empty());
    EXPECT_TRUE(recovered->IsModified());
    EXPECT_TRUE(recovered->GetName().StartsWith("Pilot-"));
}

TEST_F(OpenDocumentsTest, UntitledAutosaveWaitsASecondWhileAModalDialogIsOpen)
{
    ASSERT_TRUE(notebook->NewUntitled());
    Document* document = notebook->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    document->SetModified(true);
    wxDialog dialog(main.frame, wxID_ANY, "Preferences");
    main.current_dialog = &dialog;
    ScriptViewer* view = notebook->GetCurrentScriptViewer();
    view->GetAutosaveTimer().Stop();
    EXPECT_FALSE(document->Autosave(true));
    main.current_dialog = nullptr;
    EXPECT_TRUE(view->GetAutosaveTimer().IsRunning());
    EXPECT_EQ(view->GetAutosaveTimer().GetInterval(), 1000);
    EXPECT_TRUE(document->last_autosave_path.empty());
    EXPECT_TRUE(answers.Messages().empty()) << "no Save As while another dialog runs";
}

}  // namespace
