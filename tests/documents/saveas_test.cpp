// Save As (native, by extension, refused, failed), Save as Template with its
// install offer, and applying a template's formatting.
#include "documents/document_fixture.h"
#include "documents/notebook_fixture.h"
#include "foundation/globalhook.h"
#include "harness/fake_document_shell.h"
#include "harness/modal_answers.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

// What the document asks of the window around it.
struct RecordingShell : FakeDocumentShell {
    RecordingShell() : previous(GlobalHook<DocumentShell>::Set(this)) {}
    ~RecordingShell() override { GlobalHook<DocumentShell>::Set(previous); }
    void AddRecentDocument(const wxString& path) override { recent.Add(path); }
    void SetTabToolTip(wxWindow* /*view*/, const wxString& text) override { tooltip = text; }

    DocumentShell* previous;
    wxArrayString recent;
    wxString tooltip;
};

class SaveAsTest : public OpenDocumentsTest {
protected:
    RecordingShell shell;
};

TEST_F(SaveAsTest, NameWithoutExtensionSavesNativeAndRenamesTheDocument)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    shell.recent.clear();
    document->SetModified(true);
    ASSERT_TRUE(document->SaveToChosenPath(folder + "/Notes", false, false));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/Notes.orvane"));
    EXPECT_EQ(document->GetFilePath(), folder + "/Notes.orvane");
    EXPECT_EQ(document->GetName(), "Notes");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(shell.tooltip, folder + "/Notes.orvane");
    ASSERT_EQ(shell.recent.size(), 1u);
    EXPECT_EQ(shell.recent[0], folder + "/Notes.orvane");
    EXPECT_EQ(GetPrefs().GetString("Document directory"), folder);
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(SaveAsTest, SaveAsSetsThePathOnlyAfterTheSaveSucceeded)
{
    const wxString original = MakeNativeFile("Pilot");
    Document* document = Open(original);
    shell.recent.clear();
    document->SetModified(true);
    const wxString blocker = folder + "/file";
    wxFFile(blocker, "w").Write("x");
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(document->SaveToChosenPath(blocker + "/Moved", false, false));
    EXPECT_EQ(document->GetFilePath(), original);
    EXPECT_EQ(document->GetName(), "Pilot");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(shell.tooltip, original);
    EXPECT_TRUE(shell.recent.empty());
}

TEST_F(SaveAsTest, ExtensionDecidesBetweenExportUnknownQuestionAndNative)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    document->SetModified(true);
    const wxString own = document->GetFilePath();

    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(document->SaveToChosenPath(folder + "/Copy.FOUNTAIN", false, false));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/Copy.FOUNTAIN"));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Export a copy to Fountain instead of saving as '.orvane'?");
    EXPECT_EQ(answers.Messages()[0].caption, "Save As");
    EXPECT_EQ(document->GetFilePath(), own) << "an export changes nothing of the document";
    EXPECT_EQ(document->GetName(), "Pilot");
    EXPECT_TRUE(document->IsModified());

    answers.AnswerNextMessage(wxID_CANCEL);
    EXPECT_FALSE(document->SaveToChosenPath(folder + "/Other.txt", false, false));
    EXPECT_FALSE(wxFileName::FileExists(folder + "/Other.txt"));

    // The native extension is compared case-sensitively.
    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(document->SaveToChosenPath(folder + "/Loud.ORVANE", false, false));
    ASSERT_EQ(answers.Messages().size(), 3u);
    EXPECT_EQ(answers.Messages()[2].message, "Save with an extension other than '.orvane'?");
    EXPECT_EQ(answers.Messages()[2].caption, "Unknown File Extension");
    EXPECT_EQ(document->GetFilePath(), folder + "/Loud.ORVANE");
    EXPECT_EQ(document->GetName(), "Loud");
    EXPECT_FALSE(document->IsModified());
}

TEST_F(SaveAsTest, PathOfADocumentOpenInAnotherTabIsRefused)
{
    const wxString first = MakeNativeFile("First");
    Open(first);
    Document* second = Open(MakeNativeFile("Second"));
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(second->SaveToChosenPath(first, false, false));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "The document '" + first + "' is currently open in this application.");
    EXPECT_EQ(answers.Messages()[0].caption, "Unable to Save");
    EXPECT_EQ(second->GetName(), "Second");
    EXPECT_TRUE(second->SaveToChosenPath(second->GetFilePath(), false, false))
        << "its own path is allowed";
}

TEST_F(SaveAsTest, SaveAsTemplateWritesACopyAndOffersToInstallIt)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    document->SetModified(true);
    const wxString chosen = folder + "/Look.orvane.template.orvane.template";
    answers.AnswerNextMessage(wxID_YES);
    ASSERT_TRUE(document->SaveToChosenPath(chosen, true, true));
    const wxString saved = folder + "/Look.orvane.template";
    EXPECT_TRUE(wxFileName::FileExists(saved));
    EXPECT_FALSE(wxFileName::FileExists(chosen));
    EXPECT_EQ(document->GetFilePath(), folder + "/Pilot.orvane");
    EXPECT_EQ(document->GetName(), "Pilot");
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(document->GetScreenplay()->saving_as_template);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Automatically install saved template?");
    const wxString installed = GetUserDataPath("templates") + "/Look.orvane.template";
    EXPECT_TRUE(wxFileName::FileExists(installed));

    // Saved again elsewhere: the installed one is replaced only on OK.
    const wxString elsewhere = MakeTestFolder() + "/Look.orvane.template";
    answers.AnswerNextMessage(wxID_YES);
    answers.AnswerNextMessage(wxID_CANCEL);
    ASSERT_TRUE(document->SaveToChosenPath(elsewhere, true, true));
    ASSERT_EQ(answers.Messages().size(), 3u);
    EXPECT_EQ(answers.Messages()[2].message, "Replace existing '" + installed + "'?");

    // Saved straight into the user's templates folder: no offer.
    ASSERT_TRUE(document->SaveToChosenPath(GetUserDataPath("templates") + "/Direct.orvane.template",
                                           true, true));
    EXPECT_EQ(answers.Messages().size(), 3u);
    wxRemoveFile(installed);
    wxRemoveFile(GetUserDataPath("templates") + "/Direct.orvane.template");
}

// End to end with the real keyboard state: Shift held at Save as Template
// asks about the fonts, and Cancel leaves no font-less saving behind.
TEST_F(SaveAsTest, CancelAtTheFontsQuestionLeavesLaterSavesWithFonts)
{
    Document* document = Open(MakeNativeFile("Pilot"));
    wxUIActionSimulator simulator;
    simulator.KeyDown(WXK_SHIFT);
    for (int i = 0; i < 100 && !wxGetKeyState(WXK_SHIFT); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    ASSERT_TRUE(wxGetKeyState(WXK_SHIFT));
    answers.AnswerNextMessage(wxID_CANCEL);
    const bool saved = document->SaveWithDialog(true, true);
    simulator.KeyUp(WXK_SHIFT);
    for (int i = 0; i < 100 && wxGetKeyState(WXK_SHIFT); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Save as a template without saving element style fonts?");
    EXPECT_EQ(answers.Messages()[0].caption, "Save as Template");
    EXPECT_FALSE(document->GetScreenplay()->template_without_fonts);
}

TEST_F(SaveAsTest, ApplyTemplateTakesTheFormattingAndKeepsTheText)
{
    Document* source = Open(MakeNativeFile("Source", "Styled."));
    source->GetScreenplay()->more_text = "(KEEP GOING)";
    answers.AnswerNextMessage(wxID_NO);
    ASSERT_TRUE(source->SaveToChosenPath(folder + "/Look.orvane.template", true, true));
    MakePrivateFolder(GetUserDataPath("templates"));
    ASSERT_TRUE(wxCopyFile(folder + "/Look.orvane.template",
                           GetUserDataPath("templates") + "/Look.orvane.template"));

    Document* target = Open(MakeNativeFile("Target", "My words."));
    const int version = target->GetFormatVersion();
    ASSERT_TRUE(target->ApplyTemplate("Look", true));
    EXPECT_EQ(target->GetScreenplay()->more_text, "(KEEP GOING)");
    EXPECT_EQ(target->GetFormatVersion(), version);
    EXPECT_TRUE(target->IsModified());
    EXPECT_NE(DocumentXmlOf(*target).find("My words."), std::string::npos);

    target->SetModified(false);
    ASSERT_TRUE(target->ApplyTemplate(wxString(), false)) << "the built-in formatting";
    EXPECT_TRUE(target->IsModified());

    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(target->ApplyTemplate("Missing", true));
    ASSERT_FALSE(answers.Messages().empty());
    EXPECT_EQ(answers.Messages().back().message, "Unable to load template 'Missing'.");
    EXPECT_EQ(answers.Messages().back().caption, "Apply Template");
    wxRemoveFile(GetUserDataPath("templates") + "/Look.orvane.template");
}

TEST_F(SaveAsTest, SaveAsThroughTheFileDialogSuggestsTheNameInTheDocumentFolder)
{
    ASSERT_TRUE(notebook->NewUntitled());
    Document* document = notebook->GetCurrentDocument();
    GetPrefs().SetString("Document directory", folder);
    const wxString target = folder + "/Chosen.orvane";
    wxString suggested;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto& files = static_cast<wxFileDialog&>(dialog);
        suggested = files.GetDirectory() + "/" + files.GetFilename();
        files.Show();
        TakeChooserPath(files, target);
        files.Hide();
        return wxID_OK;
    });
    ASSERT_TRUE(document->SaveWithDialog(false, false));
    EXPECT_EQ(suggested, folder + "/Untitled.orvane");
    EXPECT_TRUE(wxFileName::FileExists(target));
    EXPECT_EQ(document->GetName(), "Chosen");
}

}  // namespace
