#include "chrome/startpage.h"

#include <wx/button.h>
#include <wx/accel.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

VLStartPage::VLStartPage(wxWindow* parent)
{
    Create(parent, wxID_ANY, _("Start Page"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Welcome to Orvane")), 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kNewDocument, _("&New Document")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, kOpenDocument, _("&Open Document...")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALL, 5);
    SetSizerAndFit(sizer);
    Bind(wxEVT_BUTTON, &VLStartPage::OnButton, this, kNewDocument);
    Bind(wxEVT_BUTTON, &VLStartPage::OnButton, this, kOpenDocument);
    Bind(wxEVT_MENU, &VLStartPage::OnButton, this, kNewDocument);
    Bind(wxEVT_MENU, &VLStartPage::OnButton, this, kOpenDocument);
    CentreOnParent();
}

void VLStartPage::OnButton(wxCommandEvent& event)
{
    EndModal(event.GetId());
}

void VLStartPage::TakeMenuKeys(const wxMenuBar& menus)
{
    std::vector<wxAcceleratorEntry> keys;
    for (const int id : {kNewDocument, kOpenDocument}) {
        const wxMenuItem* item = menus.FindItem(id);
        const std::unique_ptr<wxAcceleratorEntry> key(item != nullptr ? item->GetAccel() : nullptr);
        if (key != nullptr)
            keys.emplace_back(key->GetFlags(), key->GetKeyCode(), id);
    }
    if (!keys.empty())
        SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}
