#include "formatting/highlightpicker.h"

#include "app/mainwindowservices.h"
#include "foundation/modaldialog.h"
#include "prefs/prefs.h"

#include <wx/colordlg.h>

bool PickHighlightColour(wxColour& colour)
{
    Prefs& prefs = GetPrefs();
    wxColourData data = prefs.GetColourData();
    data.SetColour(prefs.GetColour("Colors/Highlight"));
    MainWindowServices* main_window = GetMainWindow();
    wxColourDialog dialog(main_window != nullptr ? main_window->GetWindow() : nullptr, &data);
    if (ShowModalDialog(main_window, &dialog) != wxID_OK)
        return false;
    prefs.SetColourData(dialog.GetColourData());
    colour = dialog.GetColourData().GetColour();
    return true;
}
