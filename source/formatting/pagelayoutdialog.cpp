#include "formatting/pagelayoutdialog.h"

#include "foundation/units.h"
#include "model/layoutsettings.h"
#include "prefs/prefs.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

int32_t* Lengths(PageLayoutSettings& s, int n)
{
    int32_t* fields[] = {&s.page_width, &s.page_height, &s.margin_top, &s.margin_left, &s.margin_right,
                         &s.margin_bottom};
    return fields[n];
}

int Unit()
{
    return static_cast<int>(GetPrefs().GetInt("Units of measurement"));
}

}  // namespace

PageLayoutDialog::PageLayoutDialog(wxWindow* parent, Screenplay& /*screenplay*/, PageLayoutSettings& settings)
    : m_settings(settings)
{
    Create(parent, wxID_ANY, _("Page Layout"));
    const wxString labels[] = {_("Page width:"), _("Page height:"), _("Top margin:"),
                               _("Left margin:"), _("Right margin:"), _("Bottom margin:")};
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    for (int n = 0; n < 6; ++n) {
        grid->Add(new wxStaticText(this, wxID_ANY, labels[n]), 0, wxALIGN_CENTER_VERTICAL);
        m_fields[n] = new VLTextCtrl(this, wxID_ANY, FormatMeasurement(*Lengths(settings, n), Unit()));
        grid->Add(m_fields[n], 1, wxEXPAND);
        AddToTabOrder(m_fields[n], &VLDialog::OnControlKeyDown);
    }
    m_sentences = new wxCheckBox(this, wxID_ANY, _("Break pages on sentences"));
    m_sentences->SetValue(settings.break_on_sentences);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 8);
    sizer->Add(m_sentences, 0, wxLEFT | wxRIGHT, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();
}

bool PageLayoutDialog::Run()
{
    if (ShowModal() != wxID_OK)
        return false;
    for (int n = 0; n < 6; ++n) {
        const int value = ParseMeasurement(m_fields[n]->GetValue(), Unit());
        if (value != kInvalidMeasurement && value >= 0)
            *Lengths(m_settings, n) = value;
    }
    m_settings.break_on_sentences = m_sentences->GetValue();
    return true;
}
