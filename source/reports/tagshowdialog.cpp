#include "reports/tagshowdialog.h"

#include "foundation/displayscale.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(TagShowDialog, VLDialog)
    EVT_BUTTON(wxID_OK, TagShowDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, TagShowDialog::OnCancel)
    EVT_CHECKLISTBOX(TagShowDialog::ID_TAG_LIST, TagShowDialog::OnCheck)
    EVT_BUTTON(wxID_ANY, TagShowDialog::OnShowAllNone)
wxEND_EVENT_TABLE()

TagShowDialog::TagShowDialog(wxWindow* parent)
{
    Create(parent, wxID_ANY, _("Show Tags"), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
           "dialog");
    const double scale = GetDisplayScaleFactor(this);
    const auto px = [scale](int pixels) { return static_cast<int>(pixels * scale); };
    m_tag_list = new wxCheckListBox(this, ID_TAG_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(90, 90)), 0,
                                    nullptr, wxLB_SINGLE, wxDefaultValidator, "Tag list");
    m_show_all_button = new wxButton(this, ID_SHOW_ALL, _("Show &All"), wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "Show all button");
    m_show_none_button = new wxButton(this, ID_SHOW_NONE, _("Show &None"), wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "Show none button");
    m_ok_button = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               "OK button");
    m_cancel_button = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "Cancel button");
    m_ok_button->SetDefault();

    auto* side = new wxFlexGridSizer(1, 0, 0);
    side->Add(m_show_all_button, 0, wxEXPAND | wxALL, px(5));
    side->Add(m_show_none_button, 0, wxEXPAND | wxALL, px(5));
    auto* top = new wxFlexGridSizer(3, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(0);
    top->Add(m_tag_list, 1, wxEXPAND | wxALL, px(5));
    top->Add(side, 0, wxEXPAND);
    auto* standard = new wxStdDialogButtonSizer();
    standard->AddButton(m_ok_button);
    standard->AddButton(m_cancel_button);
    standard->Realize();
    auto* sizer = new wxFlexGridSizer(1, 0, 0);
    sizer->AddGrowableCol(0);
    sizer->AddGrowableRow(0);
    sizer->Add(top, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, px(10));
    sizer->Add(standard, 0, wxALL | wxALIGN_RIGHT, px(10));
    SetSizerAndFit(sizer);
    SetMinSize(GetSize());
    CentreOnParent();

    for (wxWindow* control : std::initializer_list<wxWindow*>{m_tag_list, m_show_all_button, m_show_none_button,
                                                              m_ok_button, m_cancel_button})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    m_ok_button->SetFocus();
}

TagShowDialog::~TagShowDialog() = default;

void TagShowDialog::OnOK(wxCommandEvent& /*event*/)
{
    EndModal(wxID_OK);
}

void TagShowDialog::OnCancel(wxCommandEvent& /*event*/)
{
    EndModal(wxID_CANCEL);
}

// A check mark changes nothing until OK.
void TagShowDialog::OnCheck(wxCommandEvent& /*event*/)
{
}

void TagShowDialog::OnShowAllNone(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id != ID_SHOW_ALL && id != ID_SHOW_NONE)
        return;
    for (unsigned row = 0; row < m_tag_list->GetCount(); ++row)
        m_tag_list->Check(row, id == ID_SHOW_ALL);
}
