#include "view/synopsiscolours.h"

#include "foundation/charclass.h"
#include "foundation/colours.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "prefs/prefs.h"

#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/menu.h>

void AppendSynopsisColorMenu(wxMenu* menu, const wxColour& current, int first)
{
    // In the order of the synopsis colour table.
    static const char* const kNames[] = {"Blue",   "Green", "Red",     "Tangerine",
                                         "Purple", "Cyan",  "Magenta", "Yellow"};
    bool found = false;
    for (int index = 0; index < 8; ++index) {
        const wxString name = kNames[index];
        // The picture goes on before the item joins the menu: the toolkit
        // takes it at that moment.
        auto* item = new wxMenuItem(menu, first + index, wxGetTranslation("&" + name),
                                    wxString(), wxITEM_CHECK);
        const wxString icon = "synopsis_" + LowerCase(name);
        SetMenuItemIcon(item, icon + ".png", icon + "_sel.png");
        menu->Append(item);
        const bool equal = !found && current.IsOk() && current == GetSynopsisColour(index);
        item->Check(equal);
        found = found || equal;
    }
    menu->AppendSeparator();
    menu->AppendCheckItem(first + 8, _("&Custom..."))->Check(!found);
}

bool AskCustomSynopsisColour(wxWindow* parent, DialogHost* host, const wxColour& current, wxColour& chosen)
{
    wxColourData data = GetPrefs().GetColourData();
    data.SetColour(current);
    wxColourDialog dialog(parent, &data);
    dialog.Centre(wxBOTH);
    if (ShowModalDialog(host, &dialog) != wxID_OK)
        return false;
    GetPrefs().SetColourData(dialog.GetColourData());
    chosen = dialog.GetColourData().GetColour();
    return true;
}
