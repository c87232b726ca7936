#include "revisions/modifyrevisionsdialog.h"

#include "foundation/dialogparts.h"
#include "model/screenplay.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

enum {
    ID_FROM_LABEL = 6000,
    ID_FROM = 6001,
    ID_TO_LABEL = 6002,
    ID_TO = 6003,
};

}  // namespace

wxBEGIN_EVENT_TABLE(ModifyRevisionsDialog, VLDialog)
    EVT_CHOICE(wxID_ANY, ModifyRevisionsDialog::OnChoice)
wxEND_EVENT_TABLE()

ModifyRevisionsDialog::ModifyRevisionsDialog(wxWindow* parent, Screenplay& screenplay)
{
    Create(parent, wxID_ANY, _("Modify Revisions"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "dialog");
    const int inner = ScaledPixels(this, 5);
    const int outer = ScaledPixels(this, 10);
    // A list without level 0 (which the set editor never deletes) still
    // offers the two whole-script entries.
    wxArrayString names = screenplay.revision_names;
    if (names.empty())
        names.Add(wxString());
    const int width = ConvertDialogToPixels(wxSize(90, 0)).x;

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, ID_FROM_LABEL, _("Change existing revisions &from:"), wxDefaultPosition,
                                 wxDefaultSize, 0, "ID_STATICTEXT_FROM"),
                0, wxALL, inner);
    names[0] = _("All revisions");
    m_from = new wxChoice(this, ID_FROM, wxDefaultPosition, wxSize(width, -1), names, 0, wxDefaultValidator,
                          "From choice");
    column->Add(m_from, 0, wxEXPAND | wxALL, inner);
    column->Add(new wxStaticText(this, ID_TO_LABEL, _("&To:"), wxDefaultPosition, wxDefaultSize, 0,
                                 "ID_STATICTEXT_TO"),
                0, wxALL, inner);
    names[0] = _("No revisions");
    m_to = new wxChoice(this, ID_TO, wxDefaultPosition, wxSize(width, -1), names, 0, wxDefaultValidator,
                        "To choice");
    column->Add(m_to, 0, wxEXPAND | wxALL, inner);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, outer);
    const OKCancelRow buttons = MakeOKCancelRow(this);
    m_ok = buttons.ok;
    wxButton* cancel = buttons.cancel;
    top->Add(buttons.sizer, 0, wxEXPAND | wxALL, outer);
    m_ok->Disable();
    cancel->SetDefault();
    cancel->SetFocus();
    SetSizerAndFit(top);
    for (wxWindow* control : {static_cast<wxWindow*>(m_from), static_cast<wxWindow*>(m_to),
                              static_cast<wxWindow*>(m_ok), static_cast<wxWindow*>(cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    CentreOnParent();
}

void ModifyRevisionsDialog::OnChoice(wxCommandEvent&)
{
    m_ok->Enable(m_from->GetSelection() != wxNOT_FOUND && m_to->GetSelection() != wxNOT_FOUND);
}
