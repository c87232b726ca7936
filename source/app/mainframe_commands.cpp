// The menu bar and the command handlers of the main window.
#include "app/commandids.h"
#include "app/filecommands.h"
#include "app/mainframe.h"
#include "documents/document.h"
#include "foundation/applog.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/menu.h>

bool MainFrame::SaveWithDialog(Document& document)
{
    return document.SaveWithDialog(false, false);
}

void MainFrame::OnLaterCommand(wxCommandEvent& event)
{
    AppLog(wxString::Format("MainFrame: command %d is not available yet", event.GetId()));
}
