#include "view/linkdialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

LinkDialog::LinkDialog(wxWindow* parent, const wxString& link)
{
    Create(parent, wxID_ANY, _("Link"), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Bookmark name or web address:")), 0, wxALL, 4);
    m_text = new wxTextCtrl(this, ID_LINK_TEXT, link, wxDefaultPosition, wxSize(320, -1));
    sizer->Add(m_text, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(sizer);
    CentreOnParent();
}

LinkDialog::~LinkDialog() = default;

wxString LinkDialog::GetLink() const
{
    return m_text->GetValue().Strip(wxString::both);
}

void LinkDialog::SetLink(const wxString& link)
{
    m_text->SetValue(link);
}
