// The File menu's commands: documents, recent documents, saving, reverting,
// import and export, the file's folder, the writing session and Exit.
#include "aids/sessiondialog.h"
#include "app/commandids.h"
#include "app/filecommands.h"
#include "app/launch.h"
#include "app/mainframe.h"
#include "view/animationmanager.h"
#include "chrome/splashscreen.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/vlwindows.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/collaborationlock.h"
#include "view/scriptviewer.h"

#include <wx/filename.h>
#include <wx/intl.h>

namespace {

const char kAllFilesFilter[] = "|All files (*.*)|*.*";

// Where an export dialog starts: the document's folder; for a document
// that has not been given one, the folder of its file, else the last
// folder the writer used.
wxString ExportStartFolder(const Document& document)
{
    if (!document.GetDirectory().empty())
        return document.GetDirectory();
    if (!document.GetFilePath().empty())
        return wxFileName(document.GetFilePath()).GetPath();
    return GetPrefs().GetString("Document directory");
}

}  // namespace

void MainFrame::CloseTransientWindow()
{
    // The splash screen is the only transient window; while none shows,
    // dismissing it cancels one that is still due.
    if (SplashScreen* splash = m_transient_window) {
        m_transient_window = nullptr;
        splash->Close();
    }
    m_startup.splash_pending = false;
}

Document* MainFrame::GetCurrentDocument() const
{
    return m_ready && m_notebook != nullptr ? m_notebook->GetCurrentDocument() : nullptr;
}

// ---- Documents

void MainFrame::OnNew(wxCommandEvent& /*event*/)
{
    CloseTransientWindow();
    if (m_ready)
        m_notebook->NewUntitled(wxString(), false);
}

void MainFrame::OnOpen(wxCommandEvent& /*event*/)
{
    CloseTransientWindow();
    if (!m_ready)
        return;
    const wxString filter =
        wxString::Format(_("%s documents (*%s)|*%s|All files (*.*)|*.*"), "Orvane",
                         kDocumentExtension, kDocumentExtension);
    VLFileDialog dialog(this, _("Open document"), GetPrefs().GetString("Document directory"),
                        wxString(), filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (ShowModalDialog(this, &dialog) != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    GetPrefs().SetString("Document directory", wxFileName(path).GetPath());
    m_notebook->OpenDocument(path);
}

void MainFrame::OnOpenRecent(wxCommandEvent& event)
{
    CloseTransientWindow();
    Prefs& prefs = GetPrefs();
    wxArrayString recent = prefs.GetStringList("Recent documents/");
    const size_t place = static_cast<size_t>(event.GetId() - ID_OPEN_RECENT_FIRST);
    if (!m_ready || place >= recent.size())
        return;
    const wxString path = recent[place];
    if (wxFileName::FileExists(path)) {
        m_notebook->OpenDocument(path);
        return;
    }
    ShowMessageBox(wxString::Format(_("The document '%s' cannot be found."), path), "Orvane",
                   wxOK | wxICON_EXCLAMATION);
    // Every copy of the path goes, not only the one chosen.
    for (size_t n = recent.size(); n-- > 0;) {
        if (recent[n] == path)
            recent.RemoveAt(n);
    }
    prefs.SetStringList("Recent documents/", recent);
    prefs.Save();
    RebuildOpenRecent();
}

void MainFrame::OnClearRecent(wxCommandEvent& /*event*/)
{
    GetPrefs().SetStringList("Recent documents/", wxArrayString());
    GetPrefs().Save();
    RebuildOpenRecent();
}

void MainFrame::OnClose(wxCommandEvent& /*event*/)
{
    CloseTransientWindow();
    if (GetCurrentDocument() == nullptr)
        return;
    m_notebook->CloseCurrentPage(false);
    if (!m_notebook->IsEmptyPageShown())
        return;
    if (IsMinimalFullScreen()) {
        wxCommandEvent leave(wxEVT_MENU, ID_FULL_SCREEN_MINIMAL);
        leave.SetEventObject(this);
        GetEventHandler()->AddPendingEvent(leave);
    }
    m_aui.Update();
}

void MainFrame::OnSave(wxCommandEvent& /*event*/)
{
    // Minimal full screen hides the tab's modified mark: a notice says the
    // save happened. The normal window shows none.
    Document* document = GetCurrentDocument();
    if (document == nullptr || !document->SaveOrSaveAs() || !m_minimal_full_screen)
        return;
    if (ScriptViewer* view = GetScriptViewer())
        view->GetAnimations().ShowMessage(_("Saved."));
}

void MainFrame::OnSaveAs(wxCommandEvent& /*event*/)
{
    if (Document* document = GetCurrentDocument())
        document->SaveWithDialog(false, false);
}

void MainFrame::OnSaveAll(wxCommandEvent& /*event*/)
{
    if (GetCurrentDocument() == nullptr)
        return;
    const int current = m_notebook->GetSelection();
    for (size_t n = 0; n < m_notebook->GetPageCount(); ++n) {
        Document* document = m_notebook->GetDocument(n);
        if (document == nullptr || !document->IsModified())
            continue;
        // The Save As dialog that follows belongs visibly to its tab.
        if (document->GetFilePath().empty())
            m_notebook->SetSelection(n);
        // A cancelled or failed save leaves the others to be saved.
        document->SaveOrSaveAs();
    }
    if (current >= 0 && static_cast<size_t>(current) < m_notebook->GetPageCount())
        m_notebook->SetSelection(static_cast<size_t>(current));
}

void MainFrame::OnRevert(wxCommandEvent& /*event*/)
{
    Document* document = GetCurrentDocument();
    if (document == nullptr || !document->GetScreenplay()->IsModified() ||
        document->GetFilePath().empty())
        return;
    ScriptViewer* view = GetScriptViewer();
    CollaborationServices* session = view != nullptr ? view->GetCollaboration() : nullptr;
    if (session != nullptr && session->IsConnected()) {
        CollaborationLock lock(session);
        if (!lock.MayProceed())
            return;
        if (ShowMessageBox(_("Reverting to the saved version will force all collaborators to "
                             "resync.\n\nAny changes made since last saving will be lost."),
                           "Orvane", wxOK | wxCANCEL | wxICON_EXCLAMATION) != wxOK)
            return;
        if (document->Revert())
            session->SendSync(true);
        return;
    }
    if (ShowMessageBox(_("Do you wish to revert to the saved version of this document?\n\nAny "
                         "changes made since last saving will be lost."),
                       "Orvane", wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION) == wxYES)
        document->Revert();
}

// ---- Import and export

void MainFrame::OnImport(wxCommandEvent& event)
{
    CloseTransientWindow();
    const ImportCommand* command = FindImportCommand(event.GetId());
    if (!m_ready || command == nullptr)
        return;
    const wxString title = wxGetTranslation(command->title);
    if (!HasAnyReader(*command)) {
        ShowMessageBox(NotAvailableMessage(title), "Orvane", wxOK | wxICON_INFORMATION);
        return;
    }
    const bool recover = command->id == ID_RECOVER_BACKUP;
    // Recovery starts where the autosave copies are, whatever folder the
    // writer used last, and does not change that folder.
    const wxString filter =
        (recover ? _("Autosave files") + " (*.autosave)|*.autosave"
                 : wxGetTranslation(command->filter)) +
        wxGetTranslation(kAllFilesFilter);
    const wxString folder =
        recover ? GetUserDataPath("autosave") : GetPrefs().GetString("Document directory");
    VLFileDialog dialog(this, title, folder, wxString(), filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(this, &dialog) != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    AppLog(title);
    const ImportFunction reader = ReaderFunction(ChooseImportReader(*command, path));
    if (reader == nullptr) {
        ShowMessageBox(NotAvailableMessage(title), "Orvane", wxOK | wxICON_INFORMATION);
        return;
    }
    if (!m_notebook->ImportDocument(path, reader) || recover)
        return;
    if (Document* imported = GetCurrentDocument())
        imported->SetDirectory(wxFileName(path).GetPath());
}

void MainFrame::OnExport(wxCommandEvent& event)
{
    Document* document = GetCurrentDocument();
    const ExportCommand* command = FindExportCommand(event.GetId());
    if (document == nullptr || command == nullptr)
        return;
    const wxString title = wxGetTranslation(command->title);
    if (command->write == nullptr) {
        ShowMessageBox(NotAvailableMessage(title), "Orvane", wxOK | wxICON_INFORMATION);
        return;
    }
    VLFileDialog dialog(this, title, ExportStartFolder(*document),
                        ExportFileName(*command, document->GetName()),
                        wxGetTranslation(command->filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(this, &dialog) != wxID_OK)
        return;
    document->GetScreenplay()->paginator->Finish();
    // The folder is remembered for the next dialog; the document's own file
    // stays where it is.
    const wxString path = dialog.GetPath();
    document->SetDirectory(wxFileName(path).GetPath());
    AppLog(title);
    if (!(document->*command->write)(path)) {
        ShowMessageBox(wxString::Format(_("%s could not be completed."), title), "Orvane",
                       wxOK | wxICON_EXCLAMATION);
    }
}

// ---- The file's folder, the writing session, Exit

void MainFrame::OnFindFileLocation(wxCommandEvent& /*event*/)
{
    Document* document = GetCurrentDocument();
    if (document != nullptr && !document->GetFilePath().empty())
        ShowFileInFileManager(document->GetFilePath());
}

void MainFrame::OnThisSession(wxCommandEvent& /*event*/)
{
    if (m_session_dialog == nullptr) {
        m_session_dialog = new SessionDialog(this, [this] {
            return m_session_timer != nullptr ? m_session_timer->seconds : 0;
        });
    }
    m_session_dialog->UpdateFigures();
    ShowModalDialog(this, m_session_dialog);
}

void MainFrame::OnExit(wxCommandEvent& /*event*/)
{
    CloseTransientWindow();
    if (!m_ready || !CloseAllForExit())
        return;
    Close(false);
}
