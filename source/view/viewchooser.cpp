#include "view/viewchooser.h"

#include "foundation/dialoghost.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/windowplacement.h"

#include <wx/choicdlg.h>

int RunViewChooser(wxWindow* parent, const wxString& message, const wxString& caption,
                   const wxArrayString& names, int selected)
{
    wxSingleChoiceDialog chooser(parent, message, caption, names);
    PrepareChoiceDialog(chooser);
    if (selected >= 0 && static_cast<size_t>(selected) < names.size())
        chooser.SetSelection(selected);
    if (ShowModalDialog(GetDialogHost(), &chooser) != wxID_OK || names.IsEmpty())
        return -1;
    return chooser.GetSelection();
}
