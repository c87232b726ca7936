#include "navigation/navigatorstatus.h"

#include <wx/intl.h>
#include <wx/sizer.h>

NavigatorStatusLine::NavigatorStatusLine(wxWindow* page)
    : wxStaticText(page, ID_STATUS_LINE, wxString(), wxDefaultPosition, wxDefaultSize,
                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, _("Status line"))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(this, 0, wxEXPAND | wxALL, page->FromDIP(4));
    page->SetSizer(sizer);
}

void NavigatorStatusLine::SetStatusText(const wxString& text)
{
    if (GetLabelText() == text)
        return;
    SetLabelText(text);
    Update();
}
