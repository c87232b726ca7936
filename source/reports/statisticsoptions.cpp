#include "reports/statisticsoptions.h"

#include "foundation/displayscale.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

bool StatisticsOptions::s_limit_word_analysis = true;
bool StatisticsOptions::s_word_frequency = true;
bool StatisticsOptions::s_omit_common_words = true;
bool StatisticsOptions::s_profanity_report = false;
bool StatisticsOptions::s_options_confirmed = false;

// clang-format off
wxBEGIN_EVENT_TABLE(StatisticsOptions, VLDialog)
    EVT_CHECKBOX(StatisticsOptions::ID_WORD_FREQUENCY, StatisticsOptions::OnWordFrequency)
    EVT_BUTTON(wxID_OK, StatisticsOptions::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

StatisticsOptions::StatisticsOptions(wxWindow* parent)
{
    Create(parent, wxID_ANY, _("Statistics Options"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "Statistics Options dialog");
    auto box = [this](int id, const wxString& label, const wxString& name, bool checked) {
        auto* check = new wxCheckBox(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
        check->SetValue(checked);
        return check;
    };
    wxCheckBox* standard = box(ID_STANDARD, _("&Standard statistics report"), "Standard checkbox", true);
    standard->Disable();
    auto* additional = new wxStaticText(this, ID_ADDITIONAL, _("Additional available word use statistics:"),
                                        wxDefaultPosition, wxDefaultSize, 0, "Additional checkbox");
    m_limit = box(ID_LIMIT, _("&Limit word analysis to action and dialogue"), "Elements checkbox",
                  s_limit_word_analysis);
    m_word_frequency = box(ID_WORD_FREQUENCY, _("&Analyze word frequency"), "Word frequency checkbox",
                           s_word_frequency);
    m_omit = box(ID_OMIT, _("&Omit common (English) words"), "Omit Checkbox", s_omit_common_words);
    m_omit->Enable(s_word_frequency);
    m_profanity = box(ID_PROFANITY, _("&Profanity report (English)"), "Profanity checkbox", s_profanity_report);
    auto* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "OK button");
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Cancel button");
    ok->SetDefault();

    const double scale = GetDisplayScaleFactor(this);
    const int border = static_cast<int>(5 * scale);
    const int outer = static_cast<int>(10 * scale);
    auto* inner = new wxFlexGridSizer(1);
    for (wxWindow* control : {static_cast<wxWindow*>(standard), static_cast<wxWindow*>(additional),
                              static_cast<wxWindow*>(m_limit), static_cast<wxWindow*>(m_word_frequency)})
        inner->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    auto* omit_row = new wxFlexGridSizer(3);
    omit_row->AddSpacer(static_cast<int>(15 * scale));
    omit_row->Add(m_omit, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    inner->Add(omit_row);
    inner->Add(m_profanity, 0, wxALL, border);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    auto* top = new wxFlexGridSizer(1);
    top->Add(inner, 0, wxALL, outer);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    SetSizerAndFit(top);
    Centre();
    for (wxWindow* control : {static_cast<wxWindow*>(standard), static_cast<wxWindow*>(m_limit),
                              static_cast<wxWindow*>(m_word_frequency), static_cast<wxWindow*>(m_omit),
                              static_cast<wxWindow*>(m_profanity), static_cast<wxWindow*>(ok),
                              static_cast<wxWindow*>(cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    ok->SetFocus();
}

void StatisticsOptions::OnOK(wxCommandEvent&)
{
    s_limit_word_analysis = m_limit->GetValue();
    s_word_frequency = m_word_frequency->GetValue();
    s_omit_common_words = m_omit->GetValue();
    s_profanity_report = m_profanity->GetValue();
    SetReturnCode(wxID_OK);
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void StatisticsOptions::OnWordFrequency(wxCommandEvent&)
{
    m_omit->Enable(m_word_frequency->GetValue());
}
