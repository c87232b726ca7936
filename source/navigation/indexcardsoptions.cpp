#include "navigation/indexcardsoptions.h"

#include "foundation/displayscale.h"
#include "navigation/indexcards.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

IndexCardsOptions::IndexCardsOptions(wxWindow* parent, const IndexCards& view)
{
    Create(parent, wxID_ANY, _("Index Cards View Options"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, _("Index Cards View Options dialog"));
    auto* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            _("OK button"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, _("Cancel button"));
    ok->SetDefault();
    m_sort = new wxCheckBox(this, ID_SORT, _("Sort in Navigator folders"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Sort folders checkbox"));
    m_sort->SetValue(view.GetOrganizeByFolders());
    m_colours = new wxCheckBox(this, ID_COLOURS, _("Use synopsis colors for card colors"), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, _("Use colors checkbox"));
    m_colours->SetValue(view.GetUseSynopsisColours());
    m_page_info = new wxCheckBox(this, ID_PAGE_INFO, _("Show page number/length"), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, _("Show page info checkbox"));
    m_page_info->SetValue(view.GetShowPageInfo());
    AddToTabOrder(ok, &VLDialog::OnControlKeyDown);
    AddToTabOrder(cancel, &VLDialog::OnControlKeyDown);

    const double s = GetDisplayScaleFactor(this);
    const int small = static_cast<int>(5 * s);
    const int large = static_cast<int>(10 * s);
    auto* boxes = new wxFlexGridSizer(1);
    boxes->Add(m_sort, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    boxes->Add(m_colours, 0, wxALL | wxALIGN_CENTER_VERTICAL, small);
    boxes->Add(m_page_info, 0, wxALL | wxALIGN_CENTER_VERTICAL, small);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    auto* top = new wxFlexGridSizer(1);
    top->Add(boxes, 0, wxALL | wxALIGN_CENTER_VERTICAL, large);
    top->Add(buttons, 0, wxTOP | wxLEFT | wxBOTTOM | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, large);
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    CentreOnParent();
}

bool IndexCardsOptions::GetOrganize() const
{
    return m_sort->GetValue();
}

bool IndexCardsOptions::GetUseColours() const
{
    return m_colours->GetValue();
}

bool IndexCardsOptions::GetShowPageInfo() const
{
    return m_page_info->GetValue();
}
