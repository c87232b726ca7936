#include "documents/scriptdocumentview.h"

#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/documenthost.h"
#include "documents/documentnotebook.h"
#include "documents/passworddialog.h"
#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "view/typingtimer.h"

#include <wx/aui/auibook.h>

wxString DocumentLink::GetFilePath() const
{
    return m_document.GetFilePath();
}

wxString DocumentLink::GetDisplayName() const
{
    return m_document.GetName();
}

bool DocumentLink::IsModified() const
{
    return m_document.IsModified();
}

bool DocumentLink::ChangedOnDisk()
{
    return m_document.ChangedOnDisk();
}

void DocumentLink::Autosave(bool force)
{
    m_document.Autosave(force);
}

bool DocumentLink::Revert()
{
    return m_document.Revert();
}

wxString DocumentLink::GetDirectory() const
{
    return m_document.GetDirectory();
}

void DocumentLink::SetDirectory(const wxString& folder)
{
    m_document.SetDirectory(folder);
}

wxString DocumentLink::GetPassword() const
{
    return m_document.GetPassword();
}

wxString DocumentLink::GetPasswordHint() const
{
    return m_document.GetHint();
}

void DocumentLink::SetPassword(const wxString& password, const wxString& hint)
{
    m_document.SetPassword(password, hint);
    m_document.SetModified(true);
}

bool DocumentLink::AskNewPassword(const wxString& caption, wxString& password, wxString& hint)
{
    DocumentHost* main = m_document.GetDocumentHost();
    PasswordDialog dialog(main != nullptr ? main->GetWindow() : nullptr, caption, password, true, true, hint);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    password = dialog.GetPassword();
    hint = dialog.GetHint();
    return true;
}

Screenplay* ScriptViewPart::GetScreenplay() const
{
    return &m_view.GetScreenplay();
}

ScriptEditor* ScriptViewPart::GetEditor() const
{
    return &m_view.GetEditor();
}

wxWindow* ScriptViewPart::GetWindow()
{
    return &m_view;
}

void ScriptViewPart::DestroyView()
{
    // A page still in its notebook is taken out first, so the notebook
    // never keeps a pointer to a destroyed window.
    if (auto* notebook = dynamic_cast<wxAuiNotebook*>(m_view.GetParent())) {
        const int index = notebook->GetPageIndex(&m_view);
        if (index != wxNOT_FOUND)
            notebook->RemovePage(static_cast<size_t>(index));
    }
    m_view.Destroy();
}

void ScriptViewPart::UpdateRulerVisibility()
{
    m_view.UpdateRulerVisibility();
}

void ScriptViewPart::SetInitialPosition()
{
    m_view.SetInitialPosition();
}

void ScriptViewPart::StopTypingTimer()
{
    m_view.GetTypingTimer().Stop();
}

void ScriptViewPart::HideFloatingFrames()
{
    m_view.HideFloatingFrames();
}

void ScriptViewPart::LeaveCollaboration()
{
    m_view.LeaveCollaboration();
}

void ScriptViewPart::UpdateChatTitle()
{
    if (CollaborationServices* session = m_view.GetCollaboration())
        session->DocumentRenamed();
}

ScriptDocumentView::ScriptDocumentView(wxWindow* parent, Document& document, ViewHost* host)
    : ScriptViewer(parent, &m_link, host), m_owner(document), m_link(document), m_part(*this)
{
}

void ScriptDocumentView::SetDocumentTabText(const wxString& text)
{
    // In the program's notebook the title also depends on the other tabs.
    if (auto* documents = dynamic_cast<DocumentNotebook*>(GetParent())) {
        documents->RefreshTabTitles();
        return;
    }
    auto* notebook = dynamic_cast<wxAuiNotebook*>(GetParent());
    if (notebook == nullptr)
        return;
    const int index = notebook->GetPageIndex(this);
    if (index != wxNOT_FOUND)
        notebook->SetPageText(static_cast<size_t>(index), text);
}

Document* DocumentOfPage(wxWindow* page)
{
    auto* view = dynamic_cast<ScriptDocumentView*>(page);
    return view != nullptr ? &view->GetOwnerDocument() : nullptr;
}

ScriptViewer* ScriptViewerOfPage(wxWindow* page)
{
    return dynamic_cast<ScriptDocumentView*>(page);
}

void RegisterScriptDocumentViews()
{
    SetDocumentViewFactory([](wxWindow* parent, Document& document) -> DocumentView* {
        // A view in a document notebook serves the notebook's main window,
        // whose Edit menu its undo history labels.
        auto* notebook = dynamic_cast<NotebookBase*>(parent);
        DocumentHost* host = notebook != nullptr ? notebook->GetDocumentHost() : nullptr;
        auto* view = new ScriptDocumentView(parent, document, host);
        if (host != nullptr)
            view->GetEditor().AttachEditMenu(host->GetEditMenu());
        return &view->GetDocumentView();
    });
}
