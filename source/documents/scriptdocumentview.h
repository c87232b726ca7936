// The script view as the view of a Document: the real ScriptViewer, told
// about its document through ViewDocument and offered to the Document as
// its DocumentView. RegisterScriptDocumentViews makes every new Document
// get one.
#pragma once

#include "documents/documentview.h"
#include "view/scriptviewer.h"
#include "view/viewdocument.h"

class Document;
class ScriptDocumentView;

// What the view asks of its document, answered by the Document.
class DocumentLink : public ViewDocument {
public:
    explicit DocumentLink(Document& document) : m_document(document) {}

    wxString GetFilePath() const override;
    wxString GetDisplayName() const override;
    bool IsModified() const override;
    bool ChangedOnDisk() override;
    void Autosave(bool force) override;
    bool Revert() override;
    wxString GetDirectory() const override;
    void SetDirectory(const wxString& folder) override;
    wxString GetPassword() const override;
    wxString GetPasswordHint() const override;
    void SetPassword(const wxString& password, const wxString& hint) override;
    bool AskNewPassword(const wxString& caption, wxString& password, wxString& hint) override;

private:
    Document& m_document;
};

// What the Document asks of its view, answered by the script view.
class ScriptViewPart : public DocumentView {
public:
    explicit ScriptViewPart(ScriptDocumentView& view) : m_view(view) {}

    Screenplay* GetScreenplay() const override;
    ScriptEditor* GetEditor() const override;
    wxWindow* GetWindow() override;
    void DestroyView() override;
    void UpdateRulerVisibility() override;
    void SetInitialPosition() override;
    void StopTypingTimer() override;
    void HideFloatingFrames() override;
    void LeaveCollaboration() override;
    void UpdateChatTitle() override;

private:
    ScriptDocumentView& m_view;
};

class ScriptDocumentView : public ScriptViewer {
public:
    ScriptDocumentView(wxWindow* parent, Document& document, ViewHost* host);

    Document& GetOwnerDocument() const { return m_owner; }
    DocumentView& GetDocumentView() { return m_part; }

    // The title of the notebook tab that shows this view.
    void SetDocumentTabText(const wxString& text) override;

private:
    Document& m_owner;
    DocumentLink m_link;
    ScriptViewPart m_part;
};

// The Document behind a notebook page, or null for a page that is not a
// document's script view.
Document* DocumentOfPage(wxWindow* page);
ScriptViewer* ScriptViewerOfPage(wxWindow* page);

// Registers the factory that gives every new Document a ScriptDocumentView.
void RegisterScriptDocumentViews();
