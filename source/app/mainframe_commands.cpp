// The menu bar and the command handlers of the main window.
#include "app/commandids.h"
#include "app/filecommands.h"
#include "app/mainframe.h"
#include "documents/document.h"
#include "foundation/applog.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/menu.h>

void MainFrame::UpdateMenus()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    // The Document and Production menus otherwise refresh only as they
    // open, but an item's shortcut key works only while it is enabled: a
    // view that has become ready (or another one) refreshes them at once.
    if (!MenusFollowReadyView()) {
        UpdateMenus(nullptr, true);
        return;
    }
    RebuildOpenRecent();
    const Screenplay* screenplay = m_ready ? GetScreenplay() : nullptr;
    for (const int id : {static_cast<int>(wxID_SAVE), static_cast<int>(wxID_SAVEAS),
                         static_cast<int>(ID_SAVE_ALL), static_cast<int>(ID_REVERT),
                         static_cast<int>(wxID_CLOSE)}) {
        bar->Enable(id, screenplay != nullptr);
    }
    for (const ExportCommand& command : ExportCommands())
        bar->Enable(command.id, screenplay != nullptr);
    ScriptViewer* view = m_ready ? GetScriptViewer() : nullptr;
    UpdateEditMenu(view);
    UpdateViewMenu(view != nullptr && view->IsReady() ? view : nullptr);
    UpdateFormatMenu(m_ready ? GetScreenplay() : nullptr);
}

bool MainFrame::SaveWithDialog(Document& document)
{
    return document.SaveWithDialog(false, false);
}

void MainFrame::OnLaterCommand(wxCommandEvent& event)
{
    AppLog(wxString::Format("MainFrame: command %d is not available yet", event.GetId()));
}
