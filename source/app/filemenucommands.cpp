// The File menu's commands on documents: new documents, recent documents,
// saving, reverting, import and export, and the file's folder.
#include "app/filemenucommands.h"

#include "app/commandregistry.h"
#include "app/commandids.h"
#include "app/filecommands.h"
#include "app/launch.h"
#include "app/mainframe.h"
#include "view/animationmanager.h"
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

bool HasDocument(const CommandFacts& f) { return f.screenplay != nullptr; }

}  // namespace

void FileMenuCommands::Define(CommandRegistry& c)
{
    const auto call = [this](void (FileMenuCommands::*method)(wxCommandEvent&)) -> CommandHandler {
        return [this, method](wxCommandEvent& event) { (this->*method)(event); };
    };
    c.Define(wxID_NEW, call(&FileMenuCommands::OnNew));
    c.Define(wxID_OPEN, call(&FileMenuCommands::OnOpen));
    for (int id = ID_OPEN_RECENT_FIRST; id <= ID_OPEN_RECENT_LAST; ++id)
        c.Define(id, call(&FileMenuCommands::OnOpenRecent));
    c.Define(ID_CLEAR_RECENT, call(&FileMenuCommands::OnClearRecent));
    for (const int id : {static_cast<int>(wxID_CLOSE), static_cast<int>(ID_CLOSE_ALT)})
        c.Define(id, call(&FileMenuCommands::OnClose), HasDocument);
    c.Define(ID_NEW_FROM_TEMPLATE, call(&FileMenuCommands::OnNewFromTemplate));
    c.Define(ID_MANAGE_TEMPLATES, call(&FileMenuCommands::OnManageTemplates));
    c.Define(ID_APPLY_TEMPLATE, call(&FileMenuCommands::OnApplyTemplate), HasDocument);
    c.Define(ID_SAVE_AS_TEMPLATE, call(&FileMenuCommands::OnSaveAsTemplate), HasDocument);
    c.Define(wxID_SAVE, call(&FileMenuCommands::OnSave), HasDocument);
    c.Define(wxID_SAVEAS, call(&FileMenuCommands::OnSaveAs), HasDocument);
    c.Define(ID_SAVE_ALL, call(&FileMenuCommands::OnSaveAll), HasDocument);
    c.Define(ID_REVERT, call(&FileMenuCommands::OnRevert), HasDocument);
    for (const int id : {ID_IMPORT_OSF, ID_IMPORT_ADOBE_STORY, ID_IMPORT_CELTX, ID_IMPORT_FINAL_DRAFT,
                         ID_IMPORT_FOUNTAIN, ID_IMPORT_HIGHLAND, ID_IMPORT_HTML, ID_IMPORT_MOVIE_MAGIC,
                         ID_IMPORT_PDF, ID_IMPORT_RTF, ID_IMPORT_SCRIVENER, ID_IMPORT_FORMATTED_TEXT,
                         ID_IMPORT_UNFORMATTED_TEXT, ID_RECOVER_BACKUP})
        c.Define(id, call(&FileMenuCommands::OnImport));
    for (const ExportCommand& command : ExportCommands())
        c.Define(command.id, call(&FileMenuCommands::OnExport), HasDocument);
    c.Define(ID_FIND_FILE_LOCATION, call(&FileMenuCommands::OnFindFileLocation),
             [this](const CommandFacts&) {
                 const Document* document = m_frame.GetCurrentDocument();
                 return document != nullptr && !document->GetFilePath().empty();
             });
    // Printing, the PDF and the password work on the current view's
    // document: without one they have nothing to act on.
    for (const int id : {static_cast<int>(ID_PASSWORD), static_cast<int>(ID_CREATE_PDF),
                         static_cast<int>(ID_BATCH_WATERMARK), static_cast<int>(wxID_PAGE_SETUP),
                         static_cast<int>(ID_PRINT_PREVIEW), static_cast<int>(wxID_PRINT)})
        c.Define(id, call(&FileMenuCommands::OnOutput), HasView);
}

// ---- Documents

void FileMenuCommands::OnNew(wxCommandEvent& /*event*/)
{
    m_frame.CloseTransientWindow();
    if (m_frame.IsReady())
        m_frame.Panes().GetNotebook()->NewUntitled(wxString(), false);
}

void FileMenuCommands::OnOpen(wxCommandEvent& /*event*/)
{
    m_frame.CloseTransientWindow();
    if (!m_frame.IsReady())
        return;
    const wxString filter =
        wxString::Format(_("%s documents (*%s)|*%s|All files (*.*)|*.*"), "Orvane",
                         kDocumentExtension, kDocumentExtension);
    VLFileDialog dialog(&m_frame, _("Open document"), GetPrefs().GetString("Document directory"),
                        wxString(), filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (ShowModalDialog(&m_frame, &dialog) != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    GetPrefs().SetString("Document directory", wxFileName(path).GetPath());
    m_frame.Panes().GetNotebook()->OpenDocument(path);
}

void FileMenuCommands::OnOpenRecent(wxCommandEvent& event)
{
    m_frame.CloseTransientWindow();
    Prefs& prefs = GetPrefs();
    wxArrayString recent = prefs.GetStringList("Recent documents/");
    const size_t place = static_cast<size_t>(event.GetId() - ID_OPEN_RECENT_FIRST);
    if (!m_frame.IsReady() || place >= recent.size())
        return;
    const wxString path = recent[place];
    if (wxFileName::FileExists(path)) {
        m_frame.Panes().GetNotebook()->OpenDocument(path);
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
    m_frame.RebuildOpenRecent();
}

void FileMenuCommands::OnClearRecent(wxCommandEvent& /*event*/)
{
    GetPrefs().SetStringList("Recent documents/", wxArrayString());
    GetPrefs().Save();
    m_frame.RebuildOpenRecent();
}

void FileMenuCommands::OnClose(wxCommandEvent& /*event*/)
{
    m_frame.CloseTransientWindow();
    if (m_frame.GetCurrentDocument() == nullptr)
        return;
    m_frame.Panes().GetNotebook()->CloseCurrentPage(false);
    if (!m_frame.Panes().GetNotebook()->IsEmptyPageShown())
        return;
    if (m_frame.IsMinimalFullScreen()) {
        wxCommandEvent leave(wxEVT_MENU, ID_FULL_SCREEN_MINIMAL);
        leave.SetEventObject(&m_frame);
        m_frame.GetEventHandler()->AddPendingEvent(leave);
    }
    m_frame.Panes().GetAuiManager().Update();
}

void FileMenuCommands::OnSave(wxCommandEvent& /*event*/)
{
    // Minimal full screen hides the tab's modified mark: a notice says the
    // save happened. The normal window shows none.
    Document* document = m_frame.GetCurrentDocument();
    if (document == nullptr || !document->SaveOrSaveAs() || !m_frame.IsMinimalFullScreen())
        return;
    if (ScriptViewer* view = m_frame.GetScriptViewer())
        view->GetAnimations().ShowMessage(_("Saved."));
}

void FileMenuCommands::OnSaveAs(wxCommandEvent& /*event*/)
{
    if (Document* document = m_frame.GetCurrentDocument())
        document->SaveWithDialog(false, false);
}

void FileMenuCommands::OnSaveAll(wxCommandEvent& /*event*/)
{
    if (m_frame.GetCurrentDocument() == nullptr)
        return;
    const int current = m_frame.Panes().GetNotebook()->GetSelection();
    for (size_t n = 0; n < m_frame.Panes().GetNotebook()->GetPageCount(); ++n) {
        Document* document = m_frame.Panes().GetNotebook()->GetDocument(n);
        if (document == nullptr || !document->IsModified())
            continue;
        // The Save As dialog that follows belongs visibly to its tab.
        if (document->GetFilePath().empty())
            m_frame.Panes().GetNotebook()->SetSelection(n);
        // A cancelled or failed save leaves the others to be saved.
        document->SaveOrSaveAs();
    }
    if (current >= 0 && static_cast<size_t>(current) < m_frame.Panes().GetNotebook()->GetPageCount())
        m_frame.Panes().GetNotebook()->SetSelection(static_cast<size_t>(current));
}

void FileMenuCommands::OnRevert(wxCommandEvent& /*event*/)
{
    Document* document = m_frame.GetCurrentDocument();
    if (document == nullptr || !document->GetScreenplay()->IsModified() ||
        document->GetFilePath().empty())
        return;
    ScriptViewer* view = m_frame.GetScriptViewer();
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

void FileMenuCommands::OnImport(wxCommandEvent& event)
{
    m_frame.CloseTransientWindow();
    const ImportCommand* command = FindImportCommand(event.GetId());
    if (!m_frame.IsReady() || command == nullptr)
        return;
    const wxString title = wxGetTranslation(command->title);
    const bool recover = command->id == ID_RECOVER_BACKUP;
    // Recovery starts where the autosave copies are, whatever folder the
    // writer used last, and does not change that folder.
    const wxString filter =
        (recover ? _("Autosave files") + " (*.autosave)|*.autosave"
                 : wxGetTranslation(command->filter)) +
        wxGetTranslation(kAllFilesFilter);
    const wxString folder =
        recover ? GetUserDataPath("autosave") : GetPrefs().GetString("Document directory");
    VLFileDialog dialog(&m_frame, title, folder, wxString(), filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(&m_frame, &dialog) != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    AppLog(title);
    const ImportFunction reader = ReaderFunction(ChooseImportReader(*command, path));
    if (!m_frame.Panes().GetNotebook()->ImportDocument(path, reader) || recover)
        return;
    if (Document* imported = m_frame.GetCurrentDocument())
        imported->SetDirectory(wxFileName(path).GetPath());
}

void FileMenuCommands::OnExport(wxCommandEvent& event)
{
    Document* document = m_frame.GetCurrentDocument();
    const ExportCommand* command = FindExportCommand(event.GetId());
    if (document == nullptr || command == nullptr)
        return;
    const wxString title = wxGetTranslation(command->title);
    VLFileDialog dialog(&m_frame, title, ExportStartFolder(*document),
                        ExportFileName(*command, document->GetName()),
                        wxGetTranslation(command->filter), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(&m_frame, &dialog) != wxID_OK)
        return;
    document->GetScreenplay()->paginator->Finish();
    // The folder is remembered for the next dialog; the document's own file
    // stays where it is.
    const wxString path = dialog.GetPath();
    document->SetDirectory(wxFileName(path).GetPath());
    AppLog(title);
    const bool written =
        command->entry != nullptr ? command->entry(*document, path) : (document->*command->write)(path);
    if (!written) {
        ShowMessageBox(wxString::Format(_("%s could not be completed."), title), "Orvane",
                       wxOK | wxICON_EXCLAMATION);
    }
}

// ---- The file's folder

void FileMenuCommands::OnFindFileLocation(wxCommandEvent& /*event*/)
{
    Document* document = m_frame.GetCurrentDocument();
    if (document != nullptr && !document->GetFilePath().empty())
        ShowFileInFileManager(document->GetFilePath());
}
