// The menu bar and the command handlers of the main window.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/version.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>

namespace {

struct ImportCommand {
    int id;
    const char* filter;
    ImportFunction import;
};

const ImportCommand kImports[] = {
    {ID_IMPORT_OSF, "Open Screenplay Format (*.xml)|*.xml", &Document::LoadXML},
    {ID_IMPORT_FOUNTAIN, "Fountain files (*.fountain)|*.fountain", &Document::ImportFountain},
    {ID_IMPORT_HIGHLAND, "Highland files (*.highland)|*.highland", &Document::ImportHighland},
    {ID_IMPORT_FORMATTED_TEXT, "Text files (*.txt)|*.txt", &Document::ImportFormattedText},
    {ID_IMPORT_UNFORMATTED_TEXT, "Text files (*.txt)|*.txt", &Document::ImportUnformattedText},
    {ID_RECOVER_BACKUP, "Autosave copies (*.orvane.autosave)|*.orvane.autosave",
     &Document::LoadAutosave},
};

using ExportFunction = bool (Document::*)(const wxString& path);

struct ExportCommand {
    int id;
    const char* name;
    const char* filter;
    ExportFunction run;
};

const ExportCommand kExports[] = {
    {ID_EXPORT_AVID, "Avid text export", "Text files (*.txt)|*.txt", &Document::ExportAsAvidText},
    {ID_EXPORT_FOUNTAIN, "Fountain export", "Fountain files (*.fountain)|*.fountain",
     &Document::ExportAsFountain},
    {ID_EXPORT_FORMATTED_TEXT, "Formatted text export", "Text files (*.txt)|*.txt",
     &Document::ExportAsFormattedText},
    {ID_EXPORT_UNFORMATTED_TEXT, "Unformatted text export", "Text files (*.txt)|*.txt",
     &Document::ExportAsUnformattedText},
};

const wxString kAllFiles = "|All files (*)|*";

wxString DocumentWildcard()
{
    return wxString::Format(_("%s documents (*%s)|*%s"), "Orvane", kDocumentExtension,
                            kDocumentExtension) +
           kAllFiles;
}

// The chosen path of a file dialog run as the main window's modal dialog;
// empty when cancelled.
wxString ChooseFile(MainFrame& frame, const wxString& title, const wxString& wildcard, long style,
                    const wxString& name = wxString())
{
    wxFileDialog dialog(&frame, title, GetPrefs().GetString("Document directory"), name, wildcard,
                        style);
    if (ShowModalDialog(&frame, &dialog) != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

}  // namespace

void MainFrame::UpdateMenus()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    RebuildOpenRecent();
    const Screenplay* screenplay = m_ready ? GetScreenplay() : nullptr;
    for (const int id : {static_cast<int>(wxID_SAVE), static_cast<int>(wxID_SAVEAS),
                         static_cast<int>(ID_SAVE_ALL), static_cast<int>(ID_REVERT),
                         static_cast<int>(wxID_CLOSE)}) {
        bar->Enable(id, screenplay != nullptr);
    }
    for (const ExportCommand& command : kExports)
        bar->Enable(command.id, screenplay != nullptr);
    UpdateEditMenu(screenplay);
    ScriptViewer* view = m_ready ? GetScriptViewer() : nullptr;
    UpdateViewMenu(view != nullptr && view->IsReady() ? view : nullptr);
    UpdateFormatMenu(m_ready ? GetScreenplay() : nullptr);
}

bool MainFrame::SaveWithDialog(Document& document)
{
    return document.SaveWithDialog(false, false);
}

// ---- File commands

void MainFrame::OnNew(wxCommandEvent& /*event*/)
{
    if (m_ready)
        m_notebook->NewUntitled();
}

void MainFrame::OnOpen(wxCommandEvent& /*event*/)
{
    if (!m_ready)
        return;
    const wxString path =
        ChooseFile(*this, _("Open"), DocumentWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path.empty())
        m_notebook->OpenDocument(path);
}

void MainFrame::OnOpenRecent(wxCommandEvent& event)
{
    const wxArrayString recent = GetPrefs().GetStringList("Recent documents/");
    const size_t place = static_cast<size_t>(event.GetId() - ID_OPEN_RECENT_FIRST);
    if (m_ready && place < recent.size())
        m_notebook->OpenDocument(recent[place]);
}

void MainFrame::OnClearRecent(wxCommandEvent& /*event*/)
{
    GetPrefs().SetStringList("Recent documents/", wxArrayString());
    UpdateMenus();
}

void MainFrame::OnSave(wxCommandEvent& /*event*/)
{
    Document* document = m_ready ? m_notebook->GetCurrentDocument() : nullptr;
    if (document != nullptr)
        document->SaveOrSaveAs();
}

void MainFrame::OnSaveAs(wxCommandEvent& /*event*/)
{
    if (Document* document = m_ready ? m_notebook->GetCurrentDocument() : nullptr)
        document->SaveWithDialog(false, false);
}

void MainFrame::OnSaveAll(wxCommandEvent& /*event*/)
{
    if (!m_ready)
        return;
    for (size_t n = 0; n < m_notebook->GetPageCount(); ++n) {
        Document* document = m_notebook->GetDocument(n);
        if (document == nullptr || !document->IsModified())
            continue;
        if (!document->SaveOrSaveAs())
            return;
    }
}

void MainFrame::OnClose(wxCommandEvent& /*event*/)
{
    if (m_ready && m_notebook->GetCurrentDocument() != nullptr)
        m_notebook->CloseCurrentPage(false);
}

void MainFrame::OnRevert(wxCommandEvent& /*event*/)
{
    if (Document* document = m_ready ? m_notebook->GetCurrentDocument() : nullptr)
        document->Revert();
}

void MainFrame::OnImport(wxCommandEvent& event)
{
    if (!m_ready)
        return;
    for (const ImportCommand& command : kImports) {
        if (command.id != event.GetId())
            continue;
        const wxString path = ChooseFile(*this, _("Import"), wxGetTranslation(command.filter) +
                                                                 kAllFiles,
                                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (path.empty())
            return;
        if (command.id == ID_RECOVER_BACKUP)
            m_notebook->OpenDocument(path);
        else
            m_notebook->ImportDocument(path, command.import);
        return;
    }
    OnLaterCommand(event);
}

void MainFrame::OnExport(wxCommandEvent& event)
{
    Document* document = m_ready ? m_notebook->GetCurrentDocument() : nullptr;
    if (document == nullptr)
        return;
    for (const ExportCommand& command : kExports) {
        if (command.id != event.GetId())
            continue;
        const wxString path =
            ChooseFile(*this, _("Export"), wxGetTranslation(command.filter) + kAllFiles,
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT, document->GetName());
        if (!path.empty() && !(document->*command.run)(path)) {
            ShowMessageBox(wxString::Format(_("%s could not be completed."),
                                            wxGetTranslation(command.name)),
                           "Orvane", wxOK | wxICON_WARNING);
        }
        return;
    }
    OnLaterCommand(event);
}

void MainFrame::OnExit(wxCommandEvent& /*event*/)
{
    Close(false);
}

// ---- View and help commands

void MainFrame::OnNextPrevDocument(wxCommandEvent& event)
{
    if (GetScriptViewer() == nullptr || m_notebook->GetPageCount() < 2)
        return;
    const int count = static_cast<int>(m_notebook->GetPageCount());
    const int step = event.GetId() == ID_NEXT_DOCUMENT ? 1 : count - 1;
    m_notebook->SetSelection(static_cast<size_t>((m_notebook->GetSelection() + step) % count));
}

void MainFrame::OnPanes(wxCommandEvent& event)
{
    wxAuiPaneInfo& pane =
        m_aui.GetPane(event.GetId() == ID_TOOLBAR_PANE ? "toolbar_panel" : "navigator_notebook");
    if (!pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    m_aui.Update();
}

void MainFrame::OnStartPage(wxCommandEvent& /*event*/)
{
    if (m_ready)
        ShowStartPage();
}

void MainFrame::OnAbout(wxCommandEvent& /*event*/)
{
    ShowAboutBox(this);
}

void MainFrame::OnLaterCommand(wxCommandEvent& event)
{
    AppLog(wxString::Format("MainFrame: command %d is not available yet", event.GetId()));
}
