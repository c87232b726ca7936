#include "revisions/changenamedialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

ChangeNameDialog::ChangeNameDialog(wxWindow* parent, Screenplay& /*screenplay*/, const wxString& current,
                                   const wxString& renamed)
{
    Create(parent, wxID_ANY, _("Change Character Name"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Current name:")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_current = new VLTextCtrl(this, wxID_ANY, current);
    sizer->Add(m_current, 0, wxEXPAND | wxALL, 8);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("New name:")), 0, wxLEFT | wxRIGHT, 8);
    m_new = new VLTextCtrl(this, wxID_ANY, renamed);
    sizer->Add(m_new, 0, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    AddToTabOrder(m_current, &VLDialog::OnControlKeyDown);
    AddToTabOrder(m_new, &VLDialog::OnControlKeyDown);
    CentreOnParent();
}
