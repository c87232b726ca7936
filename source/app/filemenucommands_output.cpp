// The File menu's output commands: each goes to the current view's
// printing, which keeps the writer's print choices for the life of the view,
// or, for the password, to the view itself.
#include "app/filemenucommands.h"

#include "app/commandids.h"
#include "app/mainframe.h"
#include "printing/viewprinting.h"
#include "view/scriptviewer.h"

void FileMenuCommands::OnOutput(wxCommandEvent& event)
{
    ScriptViewer* view = m_frame.GetScriptViewer();
    if (view == nullptr)
        return;
    ViewPrinting& printing = ViewPrinting::Of(*view);
    switch (event.GetId()) {
    case wxID_PRINT:
        printing.Print();
        break;
    case wxID_PAGE_SETUP:
        printing.PageSetup();
        break;
    case ID_PRINT_PREVIEW:
        printing.PrintPreview();
        break;
    case ID_CREATE_PDF:
        printing.CreatePDF();
        break;
    case ID_BATCH_WATERMARK:
        printing.BatchWatermark();
        break;
    case ID_PASSWORD:
        view->DocumentPassword();
        break;
    default:
        break;
    }
}
