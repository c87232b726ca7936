// A document notebook on the test display with real script views, for the
// tests of commands that open, make and close document tabs.
#pragma once

#include "fixtures/screenplay_builder.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/documentview.h"
#include "documents/scriptdocumentview.h"
#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>

#include <string>
#include <vector>

class NotebookTest : public ::testing::Test {
protected:
    NotebookTest() : m_previous_factory(GetDocumentViewFactory())
    {
        RegisterScriptDocumentViews();
    }
    ~NotebookTest() override { SetDocumentViewFactory(m_previous_factory); }

    void SetUp() override
    {
        notebook = new DocumentNotebook(main.frame, wxID_ANY, wxDefaultPosition, wxSize(600, 500),
                                        wxAUI_NB_DEFAULT_STYLE);
        main.document_notebook = notebook;
        notebook->ShowEmptyPage();
        folder = MakeTestFolder();
    }
    void TearDown() override
    {
        main.document_notebook = nullptr;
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

    FakeMainWindow main;
    ScopedModalAnswers answers;
    DocumentNotebook* notebook = nullptr;
    wxString folder;

private:
    DocumentViewFactory m_previous_factory;
};

// The texts of a chain, one per paragraph.
inline std::vector<wxString> ChainTexts(const Paragraph* first)
{
    std::vector<wxString> texts;
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext())
        texts.push_back(p->GetText());
    return texts;
}
