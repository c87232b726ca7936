#include "view/imagedialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <cmath>

ImageDialog::ImageDialog(wxWindow* parent, double scale)
{
    Create(parent, wxID_ANY, _("Image Size"), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("Scale (%):")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    const int percent = scale > 0.0 ? static_cast<int>(std::lround(scale * 100.0)) : 100;
    m_percent = new wxSpinCtrl(this, ID_IMAGE_SCALE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxSP_ARROW_KEYS, 1, 1000, percent);
    row->Add(m_percent, 1, wxALL, 4);
    sizer->Add(row, 0, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(sizer);
    CentreOnParent();
}

ImageDialog::~ImageDialog() = default;

double ImageDialog::GetScale() const
{
    return m_percent->GetValue() / 100.0;
}

void ImageDialog::SetPercent(int percent)
{
    m_percent->SetValue(percent);
}
