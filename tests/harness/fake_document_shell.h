// A complete DocumentShell for document tests: harmless answers that a test
// overrides where it checks what a document asks of the window around it.
#pragma once

#include "documents/documentview.h"

class FakeDocumentShell : public DocumentShell {
public:
    bool IsOpeningStartupDocuments() const override { return false; }
    void AddRecentDocument(const wxString& /*path*/) override {}
    void SetTabToolTip(wxWindow* /*view*/, const wxString& /*text*/) override {}
    void SetQuestionShown(bool /*shown*/) override {}
    void FocusMainWindow() override {}
    bool SaveWithDialog(Document& /*document*/) override { return false; }
};
