#include "foundation/dialogparts.h"

#include "foundation/displayscale.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxFlexGridSizer* NewGrowingColumn()
{
    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    return grid;
}

int ScaledPixels(wxWindow* window, int pixels)
{
    return static_cast<int>(pixels * GetDisplayScaleFactor(window));
}

OKCancelRow MakeOKCancelRow(wxWindow* parent, const wxString& cancel_name)
{
    OKCancelRow row{new wxStdDialogButtonSizer(), nullptr, nullptr};
    row.ok = new wxButton(parent, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "OK button");
    row.cancel = new wxButton(parent, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, cancel_name);
    row.sizer->AddButton(row.ok);
    row.sizer->AddButton(row.cancel);
    row.sizer->Realize();
    return row;
}
