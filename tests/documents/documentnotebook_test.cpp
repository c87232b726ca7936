// The document notebook on the test display: the empty page, opening into
// tabs (native files, readers by extension, the text-kind question, new
// untitled documents), closing tabs with each answer of the save question,
// and the open-document list kept for the next start.
#include "fixtures/screenplay_builder.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "documents/notebook_fixture.h"
#include "harness/fake_main_window.h"
#include "foundation/applog.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <vector>

namespace {

const wxString kBullet = wxString::FromUTF8("\xE2\x80\xA2");

void WriteText(const wxString& path, const char* text)
{
    wxFFile file(path, "w");
    file.Write(wxString::FromUTF8(text));
}

class DocumentNotebookTest : public NotebookTest {
protected:
    wxString MakeFountainFile(const wxString& name)
    {
        const wxString path = folder + "/" + name;
        WriteText(path, "INT. KITCHEN - NIGHT\n\nThe kettle screams.\n\nMAEVE\nNot now.\n");
        return path;
    }
};

TEST_F(DocumentNotebookTest, EmptyPageIsTheOnlyPageAndNoDocumentIsCurrent)
{
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(notebook->GetPageText(0), "(No document)");
    EXPECT_EQ(notebook->GetWindowStyleFlag() & (wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_CLOSE_BUTTON |
                                                wxAUI_NB_WINDOWLIST_BUTTON),
              0);
    EXPECT_EQ(notebook->GetCurrentScriptViewer(), nullptr);
    EXPECT_EQ(notebook->GetCurrentDocument(), nullptr);
    EXPECT_EQ(notebook->GetDocument(0), nullptr);
    EXPECT_FALSE(notebook->ShowEmptyPage());
    EXPECT_FALSE(notebook->ClosePage(0, false));
    EXPECT_EQ(notebook->GetPageCount(), 1u);
}

TEST(DocumentNotebookReaders, ExtensionsPickTheirReaderInAnyLetterCase)
{
    const struct {
        const char* extension;
        ImportFunction expected;
    } cases[] = {
        {"fountain", &Document::ImportFountain}, {"FOUNTAIN", &Document::ImportFountain},
        {"md", &Document::ImportFountain},       {"spmd", &Document::ImportFountain},
        {"highland", &Document::ImportHighland}, {"xml", &Document::LoadXML},
        {"Autosave", &Document::LoadAutosave},   {"txt", nullptr},
        {"fdr", &Document::ImportFDR},           {"FDT", &Document::ImportFDR},
        {"orvane", nullptr},                     {"", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(FindImportFunction(c.extension) == c.expected) << c.extension;
    EXPECT_TRUE(TextImportFunction(0) == &Document::ImportFormattedText);
    EXPECT_TRUE(TextImportFunction(1) == &Document::ImportUnformattedText);
    EXPECT_TRUE(TextImportFunction(2) == &Document::ImportFountain);
    EXPECT_TRUE(TextImportFunction(-1) == nullptr);
}

TEST(DocumentNotebookReaders, UntitledNamesSkipEveryTitleThatBeginsWithTheCandidate)
{
    const struct {
        std::vector<wxString> titles;
        const char* expected;
    } cases[] = {
        {{}, "Untitled"},
        {{"(No document)"}, "Untitled"},
        {{"Untitled"}, "Untitled 2"},
        {{kBullet + "Untitled"}, "Untitled 2"},
        {{"Untitled draft"}, "Untitled 2"},
        {{"Untitled", "Untitled 2", "Untitled 4"}, "Untitled 3"},
    };
    for (const auto& c : cases) {
        wxArrayString titles;
        for (const wxString& title : c.titles)
            titles.Add(title);
        EXPECT_EQ(FindUntitledName(titles), c.expected);
    }
    wxArrayString all;
    all.Add("Untitled");
    for (int n = 2; n <= 16; ++n)
        all.Add(wxString::Format("Untitled %d", n));
    EXPECT_EQ(FindUntitledName(all), "");
}

TEST_F(DocumentNotebookTest, NewUntitledWhenAllNamesAreTakenSaysSo)
{
    for (int n = 0; n < 16; ++n)
        ASSERT_TRUE(notebook->NewUntitled());
    EXPECT_EQ(notebook->GetPageText(15), "Untitled 16");
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(notebook->NewUntitled());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "No more untitled documents can be opened. Save or close one first.");
    EXPECT_EQ(notebook->GetPageCount(), 16u);
}

TEST_F(DocumentNotebookTest, FountainFileIsImportedIntoAModifiedTab)
{
    const wxString path = MakeFountainFile("kitchen.fountain");
    ASSERT_TRUE(notebook->OpenDocument(path));
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    Document* document = notebook->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetName(), "kitchen");
    EXPECT_TRUE(document->GetFilePath().empty());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetScreenplay()->root->GetText(), "INT. KITCHEN - NIGHT");
    EXPECT_FALSE(notebook->IsEmptyPageShown());
    EXPECT_FALSE(notebook->IsLoading());
}

// Another program's file goes to its reader without the archive reader's
// complaints in the log; a native file cut short is called damaged, and a
// file of an unknown kind is still called that.
TEST_F(DocumentNotebookTest, OpeningTellsADamagedDocumentFromAFileOfAnotherKind)
{
    {
        ScopedEnv data_home("XDG_DATA_HOME", MakeTestFolder());
        ApplicationLog log;
        gApplicationLog = &log;
        ASSERT_TRUE(notebook->OpenDocument(MakeFountainFile("kitchen.fountain")));
        gApplicationLog = nullptr;
        wxString text;
        wxFFile(log.GetPath(), "rb").ReadAll(&text, wxConvUTF8);
        EXPECT_EQ(text.Lower().Find("zip"), wxNOT_FOUND) << text;
    }

    std::string bytes;
    {
        wxFFile file(MakeNativeFile("whole"), "rb");
        ASSERT_TRUE(file.IsOpened());
        bytes.resize(static_cast<size_t>(file.Length()));
        ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
    }
    const wxString cut = folder + "/cut.orvane";
    const wxString other = folder + "/notes.xyz";
    wxFFile(cut, "wb").Write(bytes.data(), bytes.size() / 2);
    WriteText(other, "Plain notes.\n");
    for (const wxString& path : {cut, other}) {
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(notebook->OpenDocument(path));
    }
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_NE(answers.Messages()[0].message.Find("damaged"), wxNOT_FOUND) << answers.Messages()[0].message;
    EXPECT_EQ(answers.Messages()[0].message.Find("unknown type"), wxNOT_FOUND);
    EXPECT_NE(answers.Messages()[1].message.Find("unknown type"), wxNOT_FOUND) << answers.Messages()[1].message;
}

// A new document's page table is laid out before the import replaces its
// script (on A4 paper, which new documents may get from the settings, as on
// Letter): pagination afterwards reads only the imported script.
TEST_F(DocumentNotebookTest, PagesOfTheNewDocumentAreLaidOutAgainFromTheImportedScript)
{
    const wxString path = MakeFountainFile("kitchen.fountain");
    for (const int size : {3, 0}) {
        ScopedPref page_size("Default pagesize", size);
        ASSERT_TRUE(notebook->OpenDocument(path));
        Screenplay& screenplay = *notebook->GetCurrentDocument()->GetScreenplay();
        screenplay.paginator->Finish();
        ASSERT_GE(screenplay.paginator->GetPages().GetCount(), 1u);
        EXPECT_EQ(screenplay.paginator->GetPages().Item(0).start.paragraph, screenplay.root) << size;
        notebook->GetCurrentDocument()->SetModified(false);
        ASSERT_TRUE(notebook->CloseCurrentPage(true));
    }
}

TEST(DocumentTabTitles, NamesThatTwoDocumentsShareSayWhichFileTheyAre)
{
    const struct {
        std::vector<TabNaming> documents;
        std::vector<wxString> titles;
    } cases[] = {
        {{{"lw", "/a/lw.fdx", false}, {"lw", "/a/lw.fountain", true}}, {"lw.fdx", kBullet + "lw.fountain"}},
        {{{"lw", "/a/lw.fdx", false}, {"barn", "/a/barn.fdx", false}}, {"lw", "barn"}},
        {{{"lw", "/a/lw.orvane", false}, {"lw", "/b/lw.orvane", false}, {"lw", "/b/lw.fdx", false}},
         {"lw.orvane (a)", "lw.orvane (b)", "lw.fdx"}},
        {{{"Untitled 2", "", true}, {"lw", "/a/lw.fdx", false}}, {kBullet + "Untitled 2", "lw"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(DocumentTabTitles(test.documents), test.titles) << test.titles.front();
}

// lw.fdx and lw.fountain open side by side: each tab says which it is, and
// once one closes the other is plain "lw" again.
TEST_F(DocumentNotebookTest, TabsOfTwoFilesWithOneNameShowTheirExtensions)
{
    const wxString fountain = folder + "/lw.fountain";
    WriteText(fountain, "INT. KITCHEN - NIGHT\n\nThe kettle screams.\n");
    const wxString fdx = folder + "/lw.fdx";
    WriteText(fdx, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                   "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"1\">\n<Content>\n"
                   "<Paragraph Type=\"Scene Heading\"><Text>INT. BARN - DAY</Text></Paragraph>\n"
                   "</Content>\n</FinalDraft>\n");
    ASSERT_TRUE(notebook->OpenDocument(fdx));
    EXPECT_EQ(notebook->GetPageText(0), kBullet + "lw");
    ASSERT_TRUE(notebook->OpenDocument(fountain));
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPageText(0), kBullet + "lw.fdx");
    EXPECT_EQ(notebook->GetPageText(1), kBullet + "lw.fountain");

    notebook->GetDocument(1)->SetModified(false);
    EXPECT_EQ(notebook->GetPageText(1), "lw.fountain");
    ASSERT_TRUE(notebook->ClosePage(0, true));
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(notebook->GetPageText(0), "lw");
}

TEST_F(DocumentNotebookTest, NativeFileReplacesALoneUnchangedUntitledTab)
{
    const wxString path = MakeNativeFile("barn", "Hay everywhere.");
    ASSERT_TRUE(notebook->NewUntitled());
    ASSERT_TRUE(notebook->OpenDocument(path));
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    Document* document = notebook->GetDocument(0);
    EXPECT_EQ(document->GetFilePath(), path);
    EXPECT_EQ(notebook->GetPageText(0), "barn");
    EXPECT_FALSE(document->IsModified());

    // Open again, unchanged: only the tab is selected.
    EXPECT_FALSE(notebook->OpenDocument(path));
    EXPECT_EQ(notebook->GetPageCount(), 1u);
}

TEST_F(DocumentNotebookTest, FailedOpeningRemovesItsOwnTabNotOneWithTheSameTitle)
{
    ASSERT_TRUE(notebook->NewUntitled());
    Document* other = notebook->GetDocument(0);
    other->SetName("broken");
    notebook->SetPageText(0, "broken");
    other->SetModified(true);
    const wxString path = folder + "/broken.orvane";
    WriteText(path, "not a zip archive");

    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(notebook->OpenDocument(path));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(answers.Messages()[0].message.StartsWith("Unable to open document '" + path));
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(notebook->GetDocument(0), other);
    EXPECT_EQ(notebook->GetPage(0), other->GetView()->GetWindow());
}

// A file that cannot be read is reported with the system's reason, never
// as a file of an unknown type. (Tests run as root, so an unreadable file
// is made by a path below a regular file, a folder, or a missing path.)
TEST_F(DocumentNotebookTest, UnreadableFileIsReportedWithTheReason)
{
    const wxString regular = folder + "/plain.orvane";
    WriteText(regular, "not a zip archive");
    const struct {
        wxString path;
        wxString reason;
    } cases[] = {
        {regular + "/inside.orvane", wxSysErrorMsgStr(ENOTDIR)},
        {folder, wxSysErrorMsgStr(EISDIR)},
        {folder + "/missing.orvane", wxSysErrorMsgStr(ENOENT)},
        {regular + "/inside.fountain", wxSysErrorMsgStr(ENOTDIR)},
    };
    for (const auto& c : cases) {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(notebook->OpenDocument(c.path));
        ASSERT_EQ(answers.Messages().size(), 1u) << c.path;
        const wxString message = answers.Messages()[0].message;
        EXPECT_TRUE(message.StartsWith("Unable to open document '" + c.path + "'.")) << message;
        EXPECT_NE(message.Find("cannot be read: " + c.reason), wxNOT_FOUND) << message;
        EXPECT_EQ(message.Find("unknown type"), wxNOT_FOUND) << message;
        EXPECT_TRUE(notebook->IsEmptyPageShown());
    }
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(notebook->ImportDocument(folder, &Document::ImportFountain));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_NE(answers.Messages()[0].message.Find(wxSysErrorMsgStr(EISDIR)), wxNOT_FOUND);
}

TEST_F(DocumentNotebookTest, CancellingTheTextKindQuestionIsACancelNotAFailure)
{
    const wxString path = folder + "/notes.txt";
    WriteText(path, "INT. HALL - DAY\n");
    ScopedPref fountain("Tools/Fountain enabled", true);
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_FALSE(notebook->OpenDocument(path));
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(notebook->IsEmptyPageShown());
    EXPECT_FALSE(notebook->IsLoading());
}

TEST_F(DocumentNotebookTest, TextKindQuestionPicksTheReader)
{
    const wxString path = folder + "/notes.txt";
    WriteText(path, "INT. HALL - DAY\n\nA door creaks.\n");
    {
        ScopedPref fountain("Tools/Fountain enabled", false);
        answers.AnswerNextDialog([](wxDialog&) { return wxID_NO; });  // "&Unformatted"
        ASSERT_TRUE(notebook->OpenDocument(path));
    }
    ScopedPref fountain("Tools/Fountain enabled", true);
    answers.AnswerNextDialog([](wxDialog& dialog) {
        static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(2);  // "Fountain"
        return wxID_OK;
    });
    ASSERT_TRUE(notebook->OpenDocument(path));
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    const Paragraph* unformatted = notebook->GetDocument(0)->GetScreenplay()->root;
    const Paragraph* fountain_first = notebook->GetDocument(1)->GetScreenplay()->root;
    EXPECT_FALSE(unformatted->style->IsBuiltinType(kSceneHeading));
    EXPECT_TRUE(fountain_first->style->IsBuiltinType(kSceneHeading));
    EXPECT_TRUE(answers.Messages().empty());
}

// Closing a modified, titled document with each answer of the save question.
TEST_F(DocumentNotebookTest, ClosingAModifiedDocumentFollowsTheAnswer)
{
    const struct {
        int answer;
        bool closed;
        bool saved;
    } cases[] = {
        {wxID_YES, true, true},
        {wxID_NO, true, false},
        {wxID_CANCEL, false, false},
    };
    for (const auto& c : cases) {
        const wxString path = MakeNativeFile(wxString::Format("answer%d", c.answer), "Before.");
        ASSERT_TRUE(notebook->OpenDocument(path));
        ASSERT_TRUE(notebook->NewUntitled());
        const int index = notebook->FindDocumentPage(notebook->GetDocument(0));
        Document* document = notebook->GetDocument(static_cast<size_t>(index));
        FillScreenplay(*document->GetScreenplay(), {{Element::Action, "After."}});
        document->SetModified(true);

        answers.AnswerNextMessage(c.answer);
        EXPECT_EQ(notebook->ClosePage(static_cast<size_t>(index), false), c.closed);
        EXPECT_EQ(notebook->FindDocumentPage(document) >= 0, !c.closed);
        if (!c.closed) {
            EXPECT_EQ(notebook->GetSelection(), index);
        }
        Document reread(main.frame, "reread");
        ASSERT_TRUE(reread.Load(path));
        EXPECT_EQ(reread.GetScreenplay()->root->GetText(), c.saved ? "After." : "Before.");
        while (notebook->GetPageCount() > 0 && !notebook->IsEmptyPageShown())
            ASSERT_TRUE(notebook->ClosePage(0, true));
    }
}

TEST_F(DocumentNotebookTest, ClosingTheOnlyDocumentShowsTheEmptyPage)
{
    ASSERT_TRUE(notebook->NewUntitled());
    ASSERT_TRUE(notebook->ClosePage(0, false));
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_TRUE(notebook->IsEmptyPageShown());
    EXPECT_EQ(notebook->GetCurrentDocument(), nullptr);
}

TEST_F(DocumentNotebookTest, ClosingAllStoresTheOpenDocuments)
{
    const wxString first = MakeNativeFile("first", "One.");
    const wxString third = MakeNativeFile("third", "Three.");
    const struct {
        bool load_all;
        const char* expected_form;  // %1 first, %3 third
    } cases[] = {{true, "first\n\nthird"}, {false, "third"}};
    for (const auto& c : cases) {
        ScopedPref load_all("Load all tabs", c.load_all);
        GetPrefs().SetString("Last document path", "");
        ASSERT_TRUE(notebook->OpenDocument(first));
        ASSERT_TRUE(notebook->NewUntitled());
        ASSERT_TRUE(notebook->OpenDocument(third));
        notebook->SetSelection(1);  // the untitled one is current
        ASSERT_TRUE(notebook->CloseAllDocuments());
        wxString expected = c.expected_form;
        expected.Replace("first", first);
        expected.Replace("third", third);
        EXPECT_EQ(GetPrefs().GetString("Last document path"), expected);
        EXPECT_EQ(notebook->GetPageCount(), 0u);
        notebook->ShowEmptyPage();
    }
}

TEST_F(DocumentNotebookTest, SecondCloseAllKeepsTheStoredDocumentList)
{
    const wxString path = MakeNativeFile("kept", "Kept.");
    ASSERT_TRUE(notebook->OpenDocument(path));
    ASSERT_TRUE(notebook->CloseAllDocuments());
    ASSERT_EQ(GetPrefs().GetString("Last document path"), path);
    notebook->ShowEmptyPage();
    EXPECT_TRUE(notebook->CloseAllDocuments());
    EXPECT_EQ(GetPrefs().GetString("Last document path"), path);
}

TEST_F(DocumentNotebookTest, ClosingAllWithNothingOpenStoresAnEmptyList)
{
    GetPrefs().SetString("Last document path", "/old/path.orvane");
    EXPECT_TRUE(notebook->CloseAllDocuments());
    EXPECT_EQ(GetPrefs().GetString("Last document path"), "");
}

TEST_F(DocumentNotebookTest, CancelledCloseAllKeepsTheTabAndForgetsTheList)
{
    const wxString path = MakeNativeFile("cancelled", "Text.");
    ASSERT_TRUE(notebook->OpenDocument(path));
    notebook->GetCurrentDocument()->SetModified(true);
    answers.AnswerNextMessage(wxID_CANCEL);
    EXPECT_FALSE(notebook->CloseAllDocuments());
    EXPECT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(GetPrefs().GetString("Last document path"), "");
    notebook->GetCurrentDocument()->SetModified(false);
}

}  // namespace
