// The File menu's commands driven through their identifiers on the real
// main window: the file dialogs they show (title, filter, start folder,
// proposed name), what they do to the documents, the settings and the
// files, and the messages they give, word for word.
#include "aids/sessiondialog.h"
#include "app/commandids.h"
#include "app/filecommands.h"
#include "app/launch.h"
#include "app/mainframe.h"
#include "view/animationmanager.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/folders.h"
#include "frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "interchange/pdf_test_files.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <functional>
#include <vector>

namespace {

void SettleFileCommands()
{
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

// What a file dialog showed when it was answered.
struct SeenFileDialog {
    wxString title;
    wxString filter;
    wxString folder;
    wxString name;
};

// Answers the next file dialog with path (empty: Cancel) and keeps what
// the dialog showed; on_show runs first.
void AnswerFileDialog(ScopedModalAnswers& answers, const wxString& path, SeenFileDialog* seen,
                      std::function<void()> on_show = {})
{
    answers.AnswerNextDialog([path, seen, on_show](wxDialog& dialog) {
        if (on_show)
            on_show();
        auto& files = dynamic_cast<wxFileDialog&>(dialog);
        if (seen != nullptr)
            *seen = {files.GetMessage(), files.GetWildcard(), files.GetDirectory(),
                     files.GetFilename()};
        if (path.empty())
            return static_cast<int>(wxID_CANCEL);
        files.Show();
        TakeChooserPath(files, path);
        files.Hide();
        return static_cast<int>(wxID_OK);
    });
}

// A shared session that is always connected; the lock is granted or not.
class FileCommandsSession : public NoSession {
public:
    bool IsConnected() const override { return true; }
    bool LockForEditing() override
    {
        ++lock_requests;
        return grant_lock;
    }
    void UnlockForEditing() override { ++unlocks; }
    void SendSync(bool /*with_settings*/) override { ++syncs; }

    bool grant_lock = true;
    int lock_requests = 0;
    int unlocks = 0;
    int syncs = 0;
};

class FileCommandsTest : public FrameCommandsFixture {
protected:
    wxString MakeNativeFile(const wxString& name, const std::string& text,
                            const wxString& where = wxString())
    {
        return MakeNative(name, {{Element::Action, text}}, where);
    }

    Document* OpenNative(const wxString& name, const std::string& text)
    {
        return FrameCommandsFixture::OpenNative(name, {{Element::Action, text}});
    }
};

// ---- The command tables

TEST(FileCommandTables, ReaderIsChosenByTheFileNameIgnoringCase)
{
    const struct {
        int id;
        const char* name;
        ImportReader reader;
    } cases[] = {
        {ID_IMPORT_CELTX, "script.CXSCRIPT", ImportReader::Html},
        {ID_IMPORT_CELTX, "script.cxscript", ImportReader::Html},
        {ID_IMPORT_CELTX, "script.celtx", ImportReader::Celtx},
        {ID_IMPORT_FINAL_DRAFT, "old.FDT", ImportReader::FinalDraftOld},
        {ID_IMPORT_FINAL_DRAFT, "old.fdr", ImportReader::FinalDraftOld},
        {ID_IMPORT_FINAL_DRAFT, "new.fdxt", ImportReader::FinalDraftXml},
        {ID_IMPORT_FINAL_DRAFT, "new.fdx", ImportReader::FinalDraftXml},
        {ID_IMPORT_FOUNTAIN, "a.txt", ImportReader::Fountain},
        {ID_IMPORT_OSF, "a.xml", ImportReader::Xml},
        {ID_RECOVER_BACKUP, "a.autosave", ImportReader::Autosave},
    };
    for (const auto& c : cases) {
        const ImportCommand* command = FindImportCommand(c.id);
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(ChooseImportReader(*command, c.name), c.reader) << c.name;
    }
}

TEST(FileCommandTables, ExportProposesTheDocumentNameWithTheFormatsExtension)
{
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {ID_EXPORT_SCHEDULING, "Pilot-scheduling.xml"}, {ID_EXPORT_OSF, "Pilot.xml"},
        {ID_EXPORT_FOUNTAIN, "Pilot.fountain"},         {ID_EXPORT_EPUB, "Pilot.epub"},
        {ID_EXPORT_SCRIVENER, "Pilot.rtf"},             {ID_EXPORT_AVID, "Pilot.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFileName(*FindExportCommand(c.id), "Pilot"), c.name);
    EXPECT_EQ(ExportCommands().size(), 11u);
}

// ---- Documents

TEST_F(FileCommandsTest, NewCancelsAPendingSplashAndOpensAnUntitledDocument)
{
    frame->GetStartupWork().splash_pending = true;
    ASSERT_TRUE(Run(wxID_NEW));
    EXPECT_FALSE(frame->GetStartupWork().splash_pending);
    ASSERT_NE(frame->GetCurrentDocument(), nullptr);
    EXPECT_EQ(frame->GetCurrentDocument()->GetName(), "Untitled");
}

// With no document open the main window itself holds the keyboard: a menu
// key pressed there goes on to the menu bar (Ctrl+N opens a document) while
// any other key stops at the window.
TEST_F(FileCommandsTest, TheWindowPassesMenuKeysOnToTheMenuBar)
{
    ASSERT_EQ(frame->GetCurrentDocument(), nullptr);
    const struct {
        int key;
        bool control;
        bool passed_on;
    } cases[] = {{'N', true, true}, {'S', true, true}, {'A', false, false}, {WXK_SPACE, false, false}};
    for (const auto& c : cases) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.SetControlDown(c.control);
        key.SetEventObject(frame);
        frame->ProcessWindowEvent(key);
        EXPECT_EQ(key.GetSkipped(), c.passed_on) << c.key;
    }
}

TEST_F(FileCommandsTest, OpenShowsTheDocumentDialogAndRemembersItsFolder)
{
    const wxString other = MakeTestFolder();
    const wxString path = MakeNativeFile("elsewhere.orvane", "Elsewhere.", other);
    ScopedPref directory("Document directory", folder);
    ScopedModalAnswers answers;
    SeenFileDialog seen;
    AnswerFileDialog(answers, path, &seen);
    ASSERT_TRUE(Run(wxID_OPEN));
    EXPECT_EQ(seen.title, "Open document");
    EXPECT_EQ(seen.filter, "Orvane documents (*.orvane)|*.orvane|All files (*.*)|*.*");
    EXPECT_EQ(seen.folder, folder);
    EXPECT_EQ(seen.name, "");
    ASSERT_NE(frame->GetCurrentDocument(), nullptr);
    EXPECT_EQ(frame->GetCurrentDocument()->GetFilePath(), path);
    EXPECT_EQ(GetPrefs().GetString("Document directory"), other);
}

TEST_F(FileCommandsTest, OpenRecentOfAMissingFileSaysSoAndDropsEveryEqualEntry)
{
    const wxString kept = MakeNativeFile("kept.orvane", "Kept.");
    const wxString missing = folder + "/gone.orvane";
    wxArrayString recent;
    for (const wxString& entry : {missing, kept, missing})
        recent.Add(entry);
    GetPrefs().SetStringList("Recent documents/", recent);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(Run(ID_OPEN_RECENT_FIRST + 2));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "The document '" + missing + "' cannot be found.");
    EXPECT_EQ(answers.Messages()[0].caption, "Orvane");
    EXPECT_EQ(answers.Messages()[0].style, wxOK | wxICON_EXCLAMATION);
    EXPECT_EQ(frame->GetCurrentDocument(), nullptr);
    const wxArrayString after = GetPrefs().GetStringList("Recent documents/");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], kept);

    // The entry that exists opens.
    ASSERT_TRUE(Run(ID_OPEN_RECENT_FIRST));
    ASSERT_NE(frame->GetCurrentDocument(), nullptr);
    EXPECT_EQ(frame->GetCurrentDocument()->GetFilePath(), kept);

    ASSERT_TRUE(Run(ID_CLEAR_RECENT));
    EXPECT_TRUE(GetPrefs().GetStringList("Recent documents/").empty());
}

TEST_F(FileCommandsTest, ClosingTheLastDocumentShowsTheEmptyPageAndStaysInTheWindow)
{
    OpenNative("close.orvane", "Close me.");
    int minimal_commands = 0;
    frame->Bind(
        wxEVT_MENU, [&minimal_commands](wxCommandEvent&) { ++minimal_commands; },
        ID_FULL_SCREEN_MINIMAL);
    ASSERT_TRUE(Run(wxID_CLOSE));
    SettleFileCommands();
    EXPECT_TRUE(frame->Panes().GetNotebook()->IsEmptyPageShown());
    // Only minimal full screen is left when the last document closes.
    EXPECT_FALSE(frame->IsMinimalFullScreen());
    EXPECT_EQ(minimal_commands, 0);
}

TEST_F(FileCommandsTest, InMinimalFullScreenSaveShowsItsNoticeAndClosingTheLastDocumentLeavesIt)
{
    Document* document = OpenNative("minimal.orvane", "Quiet.");
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    document->SetModified(true);
    ASSERT_TRUE(Run(wxID_SAVE));
    EXPECT_TRUE(view->GetAnimations().GetWindows().empty()) << "no notice in the normal window";

    ASSERT_TRUE(Run(ID_FULL_SCREEN_MINIMAL));
    ASSERT_TRUE(frame->IsMinimalFullScreen());
    document->SetModified(true);
    ASSERT_TRUE(Run(wxID_SAVE));
    ASSERT_EQ(view->GetAnimations().GetWindows().size(), 1u);
    EXPECT_EQ(static_cast<AnimatedMessageBase*>(view->GetAnimations().GetWindows()[0])->GetText(), "Saved.");

    ASSERT_TRUE(Run(wxID_CLOSE));
    SettleFileCommands();
    EXPECT_TRUE(frame->Panes().GetNotebook()->IsEmptyPageShown());
    EXPECT_FALSE(frame->IsMinimalFullScreen());
}

TEST_F(FileCommandsTest, SaveAllSelectsEachUntitledTabForItsDialogAndReturnsToTheFirst)
{
    Document* named = OpenNative("named.orvane", "Named.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->NewUntitled());
    ASSERT_TRUE(frame->Panes().GetNotebook()->NewUntitled());
    ASSERT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        Document* document = frame->Panes().GetNotebook()->GetDocument(n);
        FillScreenplay(*document->GetScreenplay(), {{Element::Action, "Changed."}});
        document->SetModified(true);
    }
    frame->Panes().GetNotebook()->SetSelection(0);
    std::vector<int> selected_at_dialog;
    ScopedModalAnswers answers;
    for (const wxString& target : {folder + "/first.orvane", wxString()}) {
        AnswerFileDialog(answers, target, nullptr, [this, &selected_at_dialog] {
            selected_at_dialog.push_back(frame->Panes().GetNotebook()->GetSelection());
        });
    }
    ASSERT_TRUE(Run(ID_SAVE_ALL));
    EXPECT_EQ(selected_at_dialog, (std::vector<int>{1, 2}));
    EXPECT_EQ(frame->Panes().GetNotebook()->GetSelection(), 0);
    EXPECT_FALSE(named->IsModified());
    EXPECT_TRUE(wxFileName::FileExists(folder + "/first.orvane"));
    // The cancelled one stays modified; the loop did not stop before it.
    EXPECT_TRUE(frame->Panes().GetNotebook()->GetDocument(2)->IsModified());
}

TEST_F(FileCommandsTest, RevertAsksOnlyForAModifiedDocumentWithAFile)
{
    const wxString question = "Do you wish to revert to the saved version of this document?\n\n"
                              "Any changes made since last saving will be lost.";
    {
        ScopedModalAnswers answers;
        ASSERT_TRUE(frame->Panes().GetNotebook()->NewUntitled());
        frame->GetCurrentDocument()->SetModified(true);
        ASSERT_TRUE(Run(ID_REVERT));  // no file: nothing, no question
        Document* saved = OpenNative("revert.orvane", "Saved words.");
        ASSERT_TRUE(Run(ID_REVERT));  // no changes: nothing
        EXPECT_TRUE(answers.Messages().empty());
        FillScreenplay(*saved->GetScreenplay(), {{Element::Action, "Changed words."}});
        saved->SetModified(true);

        answers.AnswerNextMessage(wxID_NO);
        ASSERT_TRUE(Run(ID_REVERT));
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, question);
        EXPECT_EQ(answers.Messages()[0].caption, "Orvane");
        EXPECT_EQ(answers.Messages()[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
        EXPECT_EQ(CurrentText(), "Changed words.");

        answers.AnswerNextMessage(wxID_YES);
        ASSERT_TRUE(Run(ID_REVERT));
        EXPECT_EQ(CurrentText(), "Saved words.");
    }
}

TEST_F(FileCommandsTest, RevertOfAPaginatedScriptPutsTheCaretOnTheReloadedText)
{
    Document* document = OpenNative("paged.orvane", "Saved words.");
    document->GetScreenplay()->paginator->Finish();
    FillScreenplay(*document->GetScreenplay(), {{Element::Action, "Changed words."}});
    document->SetModified(true);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_YES);
    ASSERT_TRUE(Run(ID_REVERT));
    EXPECT_EQ(CurrentText(), "Saved words.");
    EXPECT_EQ(frame->GetScriptViewer()->GetCaretPosition().paragraph, frame->GetScreenplay()->root);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(FileCommandsTest, RevertInASharedSessionTakesTheLockAndResyncsTheOthers)
{
    Document* document = OpenNative("shared.orvane", "Saved words.");
    FillScreenplay(*document->GetScreenplay(), {{Element::Action, "Changed words."}});
    document->SetModified(true);
    FileCommandsSession session;
    frame->GetScriptViewer()->SetCollaboration(&session);

    // The lock refused: nothing else happens, and nothing is said here.
    session.grant_lock = false;
    {
        ScopedModalAnswers answers;
        ASSERT_TRUE(Run(ID_REVERT));
        EXPECT_TRUE(answers.Messages().empty());
    }
    EXPECT_EQ(session.lock_requests, 1);
    EXPECT_EQ(CurrentText(), "Changed words.");

    session.grant_lock = true;
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        ASSERT_TRUE(Run(ID_REVERT));
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message,
                  "Reverting to the saved version will force all collaborators to resync.\n\n"
                  "Any changes made since last saving will be lost.");
        EXPECT_EQ(answers.Messages()[0].style, wxOK | wxCANCEL | wxICON_EXCLAMATION);
    }
    EXPECT_EQ(CurrentText(), "Saved words.");
    EXPECT_EQ(session.syncs, 1);
    EXPECT_EQ(session.unlocks, 1);
    frame->GetScriptViewer()->SetCollaboration(nullptr);
}

// ---- Templates

TEST_F(FileCommandsTest, NewFromTemplateOffersTheTemplatesWithTheRememberedOneChosen)
{
    const wxString templates = GetUserDataPath("templates");
    wxFileName::Mkdir(templates, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    MakeNativeFile("Aaa.orvane.template", "From the template.", templates);
    ScopedPref remembered("Create new template", "Screenplay");
    ScopedModalAnswers answers;
    wxString title;
    int preselected = -1;
    answers.AnswerNextDialog([&title, &preselected](wxDialog& dialog) {
        auto& choice = dynamic_cast<wxSingleChoiceDialog&>(dialog);
        title = choice.GetTitle();
        preselected = choice.GetSelection();
        return static_cast<int>(wxID_CANCEL);
    });
    ASSERT_TRUE(Run(ID_NEW_FROM_TEMPLATE));
    EXPECT_EQ(title, "Select Template");
    // Sorted together with the shipped templates: Aaa, ..., Screenplay, ...
    wxArrayString offered = ListBuiltInTemplates();
    offered.Add("Aaa");
    offered.Sort();
    EXPECT_EQ(preselected, offered.Index("Screenplay"));
    EXPECT_EQ(frame->GetCurrentDocument(), nullptr);

    answers.AnswerNextDialog([](wxDialog& dialog) {
        dynamic_cast<wxSingleChoiceDialog&>(dialog).SetSelection(0);
        return static_cast<int>(wxID_OK);
    });
    ASSERT_TRUE(Run(ID_NEW_FROM_TEMPLATE));
    ASSERT_NE(frame->GetCurrentDocument(), nullptr);
    EXPECT_EQ(frame->GetCurrentDocument()->GetName(), "Untitled");
    EXPECT_TRUE(frame->GetCurrentDocument()->GetFilePath().empty());
    EXPECT_EQ(CurrentText(), "From the template.");
    wxRemoveFile(templates + "/Aaa.orvane.template");
}

TEST_F(FileCommandsTest, ApplyTemplateKeepsACopyOfTheDocumentFirst)
{
    Document* document = OpenNative("styled.orvane", "Styled.");
    ScopedModalAnswers answers;
    wxString title;
    answers.AnswerNextDialog([&title](wxDialog& dialog) {
        title = dialog.GetTitle();
        dynamic_cast<wxSingleChoiceDialog&>(dialog).SetSelection(0);
        return static_cast<int>(wxID_OK);
    });
    ASSERT_TRUE(Run(ID_APPLY_TEMPLATE));
    EXPECT_EQ(title, "Apply Template");
    ASSERT_FALSE(document->last_autosave_path.empty());
    EXPECT_TRUE(wxFileName::FileExists(document->last_autosave_path));
    EXPECT_TRUE(answers.Messages().empty()) << "the built-in template always applies";
}

TEST_F(FileCommandsTest, ManageTemplatesRunsTheTemplateFolderDialog)
{
    ScopedModalAnswers answers;
    wxString title;
    answers.AnswerNextDialog([&title](wxDialog& dialog) {
        title = dialog.GetTitle();
        return static_cast<int>(wxID_CANCEL);
    });
    ASSERT_TRUE(Run(ID_MANAGE_TEMPLATES));
    EXPECT_EQ(title, "Manage Templates");
}

TEST_F(FileCommandsTest, SaveAsTemplateWithoutADocumentFolderSaysTheLocationCannotOpen)
{
    OpenNative("template.orvane", "Text.");
    ScopedPref directory("Document directory", "");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(Run(ID_SAVE_AS_TEMPLATE));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Unable to open the requested location.");
    EXPECT_EQ(answers.Messages()[0].caption, "Save To Location");
}

// ---- Import and export

TEST_F(FileCommandsTest, ImportReadsTheChosenFileAndRemembersItsFolder)
{
    const wxString other = MakeTestFolder();
    const wxString path = other + "/Heist.fountain";
    ASSERT_TRUE(wxFile(path, wxFile::write).Write(wxString("INT. VAULT - NIGHT\n\nThe lock clicks.\n")));
    ScopedPref directory("Document directory", folder);
    ScopedModalAnswers answers;
    SeenFileDialog seen;
    AnswerFileDialog(answers, path, &seen);
    ASSERT_TRUE(Run(ID_IMPORT_FOUNTAIN));
    EXPECT_EQ(seen.title, "Import Fountain (.fountain)");
    EXPECT_EQ(seen.filter,
              "Fountain (*.fountain;*.txt)|*.fountain;*.md;*.spmd;*.txt|All files (*.*)|*.*");
    EXPECT_EQ(seen.folder, folder);
    Document* document = frame->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetName(), "Heist");
    EXPECT_TRUE(document->GetFilePath().empty());
    EXPECT_EQ(document->GetDirectory(), other);
    EXPECT_EQ(GetPrefs().GetString("Document directory"), other);
}

TEST_F(FileCommandsTest, ScreenplayPdfImportReadsThePagesIntoANewScript)
{
    const wxString path = folder + "/Kitchen.pdf";
    const std::string pdf =
        MinimalPdf({PdfPage({{108, "INT. KITCHEN - NIGHT"}, {108, ""}, {108, "The kettle screams."}}),
                    PdfTextAt(504, 48, "2.") + PdfPage({{108, "Steam fills the room."}})});
    ASSERT_TRUE(wxFile(path, wxFile::write).Write(pdf.data(), pdf.size()));
    ScopedModalAnswers answers;
    SeenFileDialog seen;
    AnswerFileDialog(answers, path, &seen);
    ASSERT_TRUE(Run(ID_IMPORT_PDF));
    EXPECT_EQ(seen.title, "Import Screenplay PDF (.PDF)");
    EXPECT_TRUE(answers.Messages().empty());
    Document* document = frame->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetName(), "Kitchen");
    const Paragraph* first = document->GetScreenplay()->root;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText(), "INT. KITCHEN - NIGHT");
    EXPECT_TRUE(first->style->IsBuiltinType(kSceneHeading));
    ASSERT_NE(first->GetNext(), nullptr);
    EXPECT_EQ(first->GetNext()->GetText(), "The kettle screams.");
    ASSERT_NE(first->GetNext()->GetNext(), nullptr);
    EXPECT_EQ(first->GetNext()->GetNext()->GetText(), "Steam fills the room.");
}

TEST_F(FileCommandsTest, FinalDraftImportAndExportGoThroughTheFinalDraftXmlReaderAndWriter)
{
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    const wxString path = folder + "/Keeper.fdx";
    ASSERT_TRUE(wxFile(path, wxFile::write)
                    .Write(wxString("<FinalDraft><Content><Paragraph Type=\"Action\"><Text>The lamp is dark."
                                    "</Text></Paragraph></Content></FinalDraft>")));
    ScopedModalAnswers answers;
    SeenFileDialog seen;
    AnswerFileDialog(answers, path, &seen);
    ASSERT_TRUE(Run(ID_IMPORT_FINAL_DRAFT));
    EXPECT_EQ(seen.title, "Import Final Draft (.fdx or .fdr)");
    ASSERT_NE(frame->GetCurrentDocument(), nullptr);
    EXPECT_EQ(frame->GetCurrentDocument()->GetName(), "Keeper");
    EXPECT_EQ(CurrentText(), "The lamp is dark.");

    const wxString exported = MakeTestFolder() + "/Keeper.fdx";
    AnswerFileDialog(answers, exported, &seen);
    ASSERT_TRUE(Run(ID_EXPORT_FINAL_DRAFT));
    SetProgramDataFolder(previous);
    EXPECT_EQ(seen.title, "Export Final Draft (.fdx)");
    EXPECT_EQ(seen.filter, "Final Draft (*.fdx)|*.fdx");
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(wxFileName::FileExists(exported));
}

TEST_F(FileCommandsTest, FinalDraftImportTakesAnOlderFileThroughTheOlderReader)
{
    const wxString path = folder + "/Keeper.FDR";
    const std::string bytes = std::string("\xFD\0\0\0", 4) + "The lamp is dark.\r";
    ASSERT_TRUE(wxFile(path, wxFile::write).Write(bytes.data(), bytes.size()));
    ScopedModalAnswers answers;
    AnswerFileDialog(answers, path, nullptr);
    ASSERT_TRUE(Run(ID_IMPORT_FINAL_DRAFT));
    EXPECT_TRUE(answers.Messages().empty());
    ASSERT_NE(frame->GetCurrentDocument(), nullptr);
    EXPECT_EQ(frame->GetCurrentDocument()->GetName(), "Keeper");
    EXPECT_EQ(CurrentText(), "The lamp is dark.");
}

TEST_F(FileCommandsTest, RecoverBackupStartsInTheAutosaveFolderAndForgetsNoFolder)
{
    const wxString autosave = GetUserDataPath("autosave");
    wxFileName::Mkdir(autosave, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString copy = MakeNativeFile("Pilot.orvane.autosave", "Recovered.");
    ScopedPref directory("Document directory", folder);
    ScopedModalAnswers answers;
    SeenFileDialog seen;
    AnswerFileDialog(answers, copy, &seen);
    ASSERT_TRUE(Run(ID_RECOVER_BACKUP));
    EXPECT_EQ(seen.title, "Recover Backup (.autosave)");
    EXPECT_EQ(seen.filter, "Autosave files (*.autosave)|*.autosave|All files (*.*)|*.*");
    EXPECT_EQ(seen.folder, autosave);
    Document* document = frame->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->GetFilePath().empty());
    EXPECT_EQ(CurrentText(), "Recovered.");
    EXPECT_EQ(GetPrefs().GetString("Document directory"), folder);
}

TEST_F(FileCommandsTest, ExportIntoAnotherFolderLeavesTheDocumentsOwnFileWhereItIs)
{
    Document* document = OpenNative("Pilot.orvane", "The door opens.");
    const wxString original = document->GetFilePath();
    const wxString other = MakeTestFolder();
    {
        ScopedModalAnswers answers;
        SeenFileDialog seen;
        AnswerFileDialog(answers, other + "/Pilot.fountain", &seen);
        ASSERT_TRUE(Run(ID_EXPORT_FOUNTAIN));
        EXPECT_TRUE(answers.Messages().empty());
        EXPECT_EQ(seen.title, "Export Fountain (.fountain)");
        EXPECT_EQ(seen.filter, "Fountain (*.fountain)|*.fountain");
        EXPECT_EQ(seen.name, "Pilot.fountain");
        EXPECT_EQ(seen.folder, folder);
    }
    EXPECT_TRUE(wxFileName::FileExists(other + "/Pilot.fountain"));
    EXPECT_EQ(document->GetFilePath(), original);
    EXPECT_EQ(GetPrefs().GetString("Document directory"), other);

    FillScreenplay(*document->GetScreenplay(), {{Element::Action, "The door closes."}});
    document->SetModified(true);
    ASSERT_TRUE(Run(wxID_SAVE));
    EXPECT_FALSE(wxFileName::FileExists(other + "/Pilot.orvane"));
    Document reread(frame, "reread");
    ASSERT_TRUE(reread.Load(original));
    EXPECT_EQ(reread.GetScreenplay()->root->GetText(), "The door closes.");
}

TEST_F(FileCommandsTest, AFailedXmlExportSaysItCouldNotBeCompleted)
{
    OpenNative("Pilot.orvane", "Text.");
    // A folder stands where the file would go, so the file cannot be
    // written there.
    const wxString blocked = MakeTestFolder() + "/Pilot.xml";
    ASSERT_TRUE(wxFileName::Mkdir(blocked));
    ScopedModalAnswers answers;
    AnswerFileDialog(answers, blocked, nullptr);
    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(Run(ID_EXPORT_OSF));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Export XML could not be completed.");
    EXPECT_EQ(answers.Messages()[0].caption, "Orvane");
    EXPECT_EQ(answers.Messages()[0].style, wxOK | wxICON_EXCLAMATION);
}

TEST_F(FileCommandsTest, TheSchedulingExportWritesItsFileThroughTheExportCommand)
{
    OpenNative("Pilot.orvane", "The door opens.");
    const wxString other = MakeTestFolder();
    ScopedModalAnswers answers;
    SeenFileDialog seen;
    AnswerFileDialog(answers, other + "/Pilot-scheduling.xml", &seen);
    ASSERT_TRUE(Run(ID_EXPORT_SCHEDULING));
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_EQ(seen.name, "Pilot-scheduling.xml");
    wxXmlDocument written;
    ASSERT_TRUE(written.Load(other + "/Pilot-scheduling.xml"));
    EXPECT_EQ(written.GetRoot()->GetAttribute("type"), "Open Scheduling Export Format");
}

// ---- The file's folder, the writing session, Exit

TEST_F(FileCommandsTest, FindFileLocationHandsTheFolderToTheFileManagerAsOneArgument)
{
    ASSERT_TRUE(frame->Panes().GetNotebook()->NewUntitled());
    ASSERT_TRUE(Run(ID_FIND_FILE_LOCATION));
    EXPECT_TRUE(launches.empty()) << "an untitled document has no folder";

    // A name that a shell would act on reaches the launcher unchanged.
    const wxString odd = MakeTestFolder() + "/it's \"odd\"; $(touch x)";
    ASSERT_TRUE(wxFileName::Mkdir(odd));
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(MakeNativeFile("Odd.orvane", "Odd.", odd)));
    ASSERT_TRUE(Run(ID_FIND_FILE_LOCATION));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], "folder:" + odd);
}

TEST_F(FileCommandsTest, ThisSessionMakesItsDialogOnceAndShowsItEachTime)
{
    ScopedModalAnswers answers;
    frame->GetSessionTimer().seconds = 3725;
    wxString shown_time;
    for (int i = 0; i < 2; ++i) {
        answers.AnswerNextDialog([&shown_time](wxDialog& dialog) {
            shown_time = dynamic_cast<SessionDialog&>(dialog).GetTimeText();
            return static_cast<int>(wxID_OK);
        });
    }
    ASSERT_TRUE(Run(ID_THIS_SESSION));
    SessionDialog* first = frame->GetSessionDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shown_time, "01:02:05");
    frame->GetSessionTimer().seconds = 3726;
    ASSERT_TRUE(Run(ID_THIS_SESSION));
    EXPECT_EQ(frame->GetSessionDialog(), first);
    EXPECT_EQ(shown_time, "01:02:06");
}

TEST_F(FileCommandsTest, CancellingASaveQuestionDuringExitKeepsTheProgramRunning)
{
    Document* first = OpenNative("one.orvane", "One.");
    Document* second = OpenNative("two.orvane", "Two.");
    first->SetModified(true);
    second->SetModified(true);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    ASSERT_TRUE(Run(wxID_EXIT));
    EXPECT_EQ(gMainFrame, frame);
    EXPECT_TRUE(frame->IsShown());
    // The last tab was asked first; the other was never asked and stays.
    EXPECT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 2u);
}

// Keys on the real window: a new document, typed text, Ctrl+Shift+S and a
// chosen name leave the text in that file.
TEST_F(FileCommandsTest, SaveAsFromTheKeyboardLeavesTheTypedTextInTheChosenFile)
{
    frame->Raise();
    SettleFileCommands();
    ASSERT_TRUE(Run(wxID_NEW));
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    view->SetFocus();
    SettleFileCommands();
    wxUIActionSimulator sim;
    sim.Text("hello");
    SettleFileCommands();
    ASSERT_EQ(CurrentText().Lower(), "hello");

    const wxString target = folder + "/typed.orvane";
    ScopedModalAnswers answers;
    AnswerFileDialog(answers, target, nullptr);
    sim.Char('s', wxMOD_CONTROL | wxMOD_SHIFT);
    SettleFileCommands();
    ASSERT_TRUE(wxFileName::FileExists(target));
    EXPECT_EQ(frame->GetCurrentDocument()->GetFilePath(), target);
    Document reread(frame, "reread");
    ASSERT_TRUE(reread.Load(target));
    EXPECT_EQ(reread.GetScreenplay()->root->GetText().Lower(), "hello");
}

// Minimal full screen hides the menu bar, yet its keys still work there:
// Ctrl+S saves, and Undo with nothing to undo leaves the text alone.
TEST_F(FileCommandsTest, InMinimalFullScreenTheMenuKeysStillWork)
{
    frame->Raise();
    Document* document = OpenNative("keys.orvane", "Quiet.");
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Run(ID_FULL_SCREEN_MINIMAL));
    ASSERT_TRUE(frame->IsMinimalFullScreen());
    SettleFileCommands();
    frame->Raise();
    view->SetFocus();
    SettleFileCommands();
    wxUIActionSimulator sim;
    sim.Char('z', wxMOD_CONTROL);
    SettleFileCommands();
    EXPECT_EQ(CurrentText(), "Quiet.");
    sim.Text("x");
    SettleFileCommands();
    ASSERT_TRUE(document->IsModified());
    sim.Char('s', wxMOD_CONTROL);
    SettleFileCommands();
    EXPECT_FALSE(document->IsModified());
    Document reread(frame, "reread");
    ASSERT_TRUE(reread.Load(document->GetFilePath()));
    EXPECT_EQ(reread.GetScreenplay()->root->GetText(), CurrentText());
    EXPECT_NE(CurrentText(), "Quiet.");
    ASSERT_TRUE(Run(ID_FULL_SCREEN_MINIMAL));
    SettleFileCommands();
}

}  // namespace
