#include "app/collaborationcommands.h"

#include "collab/collaboration.h"
#include "collab/collaborationdialogs.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/dialoghost.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/vlwindows.h"
#include "prefs/prefpanel.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

namespace {

// The name for editing is needed to take part; the writer may give it in
// the preferences. False when it stays empty.
bool EnsureEditingName(wxWindow* parent)
{
    if (!GetPrefs().GetString("Name").empty())
        return true;
    if (ShowMessageBox(_("Your name for editing cannot be blank. Please set it in Preferences."),
                       _("Name For Editing"), wxOK | wxCANCEL) == wxOK) {
        PrefPanel dialog(parent, PrefPanel::kGeneralPage);
        dialog.ShowModal();
    }
    return !GetPrefs().GetString("Name").empty();
}

// A session needs the security word that the writer and the relay share;
// there is no word everybody knows. The writer may give it in the
// preferences' Collaboration page. False when it stays empty.
bool EnsureSecurityWord(wxWindow* parent)
{
    if (!Collaboration::SecurityWord().empty())
        return true;
    if (ShowMessageBox(_("A shared session needs a security word, the same for everyone in it and for the "
                         "server. Please set it in Preferences."),
                       _("Security Word"), wxOK | wxCANCEL) == wxOK) {
        PrefPanel dialog(parent, PrefPanel::kCollaborationPage);
        dialog.ShowModal();
    }
    return !Collaboration::SecurityWord().empty();
}

// The shared session works on a new copy of the document: it loses its
// path, takes today's date on its name and is saved under a name the writer
// picks. When the writer cancels, the old name comes back and the session
// goes on unsaved.
void SaveAsSharedCopy(Document* document, DocumentNotebook* notebook)
{
    if (document == nullptr)
        return;
    const wxString previous = document->GetName();
    document->SetFilePath(wxString());
    if (notebook != nullptr)
        if (const int page = notebook->FindDocumentPage(document); page >= 0)
            notebook->SetTabToolTip(static_cast<size_t>(page), wxString());
    document->SetModified(true);
    const wxDateTime today = wxDateTime::Now();
    document->SetName(previous + wxString::Format("-%04d%02d%02d", today.GetYear(),
                                                  static_cast<int>(today.GetMonth()) + 1, today.GetDay()));
    if (!document->SaveOrSaveAs())
        document->SetName(previous);
}

}  // namespace

bool IsCollaborating(const ScriptViewer* view)
{
    if (view == nullptr)
        return false;
    const CollaborationServices* session = view->GetCollaboration();
    return session != nullptr && session->IsConnected();
}

bool StartCollaboration(ScriptViewer& view, wxWindow* parent, DocumentNotebook* notebook)
{
    Collaboration& session = Collaboration::Of(view);
    if (session.IsConnected()) {
        AppLog("StartCollaboration(): Error: already connected");
        return false;
    }
    if (!EnsureEditingName(parent) || !EnsureSecurityWord(parent) || !ShowCollaborationNotice())
        return false;
    SaveAsSharedCopy(session.GetDocument(), notebook);
    if (!session.Host(Collaboration::SecurityWord())) {
        ShowMessageBox(_("Unable to start a collaboration. Please check your network connection."),
                       _("Collaboration Error"), wxOK);
        return false;
    }
    return true;
}

wxString CleanSessionId(const wxString& typed)
{
    // A pasted invitation line.
    return typed.StartsWith("Session ID: ") ? typed.Mid(12) : typed;
}

bool JoinCollaboration(ScriptViewer& view, const wxString& session_id, const wxString& security_word)
{
    Collaboration& session = Collaboration::Of(view);
    if (session.IsConnected()) {
        AppLog("JoinCollaboration(): Error: already connected");
        return false;
    }
    if (session.Join(session_id, security_word))
        return true;
    ShowMessageBox(_("Unable to join collaboration. Please check your network connection."),
                   _("Collaboration Error"), wxOK);
    return false;
}

void JoinCollaboration(DocumentNotebook& notebook, wxWindow* parent)
{
    if (!ShowCollaborationNotice() || !EnsureEditingName(parent) || !EnsureSecurityWord(parent))
        return;
    wxString typed;
    wxString word;
    {
        JoinCollaborationDialog dialog(parent);
        if (ShowModalDialog(GetDialogHost(), &dialog) != wxID_OK)
            return;
        typed = dialog.GetSessionId();
        word = dialog.GetSecurityWord();
    }
    // The label comes off before the spaces do: a box that holds only the
    // pasted label is blank.
    const wxString id = CleanSessionId(typed.Strip(wxString::leading)).Strip(wxString::both);
    if (id.empty()) {
        ShowMessageBox(_("Session ID cannot be blank."), _("Invalid Session ID"), wxOK);
        return;
    }
    if (!notebook.NewUntitled())
        return;
    ScriptViewer* view = notebook.GetCurrentScriptViewer();
    if (view == nullptr || !JoinCollaboration(*view, id, word))
        notebook.CloseCurrentPage(true);
}

void CollaborationStatus(ScriptViewer& view)
{
    Collaboration* session = Collaboration::Find(view);
    if (session == nullptr || !session->IsConnected())
        return;
    CollaborationStatusDialog dialog(GetDialogHost() != nullptr ? GetDialogHost()->GetWindow() : nullptr, *session);
    ShowModalDialog(GetDialogHost(), &dialog);
}

void CollaborationResync(ScriptViewer& view)
{
    Collaboration* session = Collaboration::Find(view);
    if (session == nullptr || !session->IsConnected())
        return;
    if (ShowMessageBox(_("Would you like to manually resync your copy to the collaboration version?"),
                       _("Resync This Copy"), wxOK | wxCANCEL) == wxOK)
        session->RequestResync();
}
