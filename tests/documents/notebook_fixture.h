// A document notebook on the test display with real script views and a
// main window that keeps the recovery index as the program's does, for the
// tests of commands that open, make, save and close document tabs.
#pragma once

#include "documents/autosave.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/script_document_views.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/folders.h"
#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>
#include <unistd.h>
#include <vector>

class IndexKeepingMainWindow : public FakeMainWindow {
public:
    void WriteUnsavedIndex() override
    {
        ::WriteUnsavedIndex(dynamic_cast<DocumentNotebook*>(document_notebook));
    }
};

// A document notebook with the empty page in the main window.
class NotebookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        notebook = new DocumentNotebook(main.frame, &main, wxID_ANY, wxDefaultPosition,
                                        wxSize(600, 500), wxAUI_NB_DEFAULT_STYLE);
        main.document_notebook = notebook;
        notebook->ShowEmptyPage();
    }
    void TearDown() override
    {
        main.document_notebook = nullptr;
        main.view = nullptr;
        delete notebook;
    }

    // A new tab named name holding the paragraphs; it becomes current.
    Document& AddDocument(const wxString& name, const std::vector<FixtureParagraph>& paragraphs)
    {
        EXPECT_TRUE(notebook->NewUntitled());
        Document& document = *notebook->GetCurrentDocument();
        document.SetName(name);
        FillScreenplay(*document.GetScreenplay(), paragraphs);
        return document;
    }

    // Saves the paragraphs as a native file in the test folder.
    wxString SaveFile(const wxString& name, const std::vector<FixtureParagraph>& paragraphs)
    {
        const wxString path = folder + "/" + name + ".orvane";
        Document document(main.frame, name);
        FillScreenplay(*document.GetScreenplay(), paragraphs);
        EXPECT_TRUE(document.Save(path));
        return path;
    }

    // A native document holding one action paragraph with the text.
    wxString MakeNativeFile(const wxString& name, const std::string& text = "Text.")
    {
        return SaveFile(name, {{Element::Action, text}});
    }

    IndexKeepingMainWindow main;
    ScopedScriptDocumentViews views;
    ScopedModalAnswers answers;
    DocumentNotebook* notebook = nullptr;
    wxString folder = MakeTestFolder();
};

// Documents opened into the notebook, with a fresh autosave folder.
class OpenDocumentsTest : public NotebookTest {
protected:
    void SetUp() override
    {
        NotebookTest::SetUp();
        main.view = notebook;  // any window: the main window has a view
        ForgetAutosaveFolder();
        autosave_folder = CleanAutosaveFolder();
    }

    Document* Open(const wxString& path)
    {
        EXPECT_TRUE(notebook->OpenDocument(path));
        return notebook->GetCurrentDocument();
    }

    // Opens a foreign file whose import fails: the notebook says so with
    // the file's path, and the tabs and the current document are as before.
    void ExpectImportRefused(const wxString& path)
    {
        const size_t tabs = notebook->GetPageCount();
        const Document* current = notebook->GetCurrentDocument();
        const size_t messages = answers.Messages().size();
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE(notebook->OpenDocument(path));
        ASSERT_EQ(answers.Messages().size(), messages + 1);
        EXPECT_EQ(answers.Messages().back().message,
                  "Unable to import document '" + path +
                      "'.\n\nThe file may be of an incorrect or unknown type.");
        EXPECT_EQ(notebook->GetPageCount(), tabs);
        EXPECT_EQ(notebook->GetCurrentDocument(), current);
    }

    // The lines of the index that this process owns, without their owner
    // line.
    wxString IndexText() const
    {
        wxString text;
        wxFFile(autosave_folder + "/unsaved.index", "rb").ReadAll(&text, wxConvUTF8);
        text.Replace(wxString::Format("instance %ld\r\n", static_cast<long>(getpid())), "");
        return text;
    }

    wxString autosave_folder;
};

// The texts of a chain, one per paragraph.
inline std::vector<wxString> ChainTexts(const Paragraph* first)
{
    std::vector<wxString> texts;
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext())
        texts.push_back(p->GetText());
    return texts;
}
