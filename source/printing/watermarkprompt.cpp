#include "printing/watermarkprompt.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(WatermarkPrompt, VLDialog)
    EVT_BUTTON(WatermarkPrompt::ID_PRINT, WatermarkPrompt::OnPrint)
wxEND_EVENT_TABLE()

WatermarkPrompt::WatermarkPrompt(wxWindow* parent)
{
    Create(parent, wxID_ANY, _("Batch Watermark"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "watermarks");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* message = new wxStaticText(
        this, wxID_ANY, _("Enter one or more watermarks. A copy will be generated for each line."));
    message->Wrap(360);
    top->Add(message, 0, wxALL, 8);
    m_text = new wxTextCtrl(this, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(360, 160),
                            wxTE_MULTILINE);
    top->Add(m_text, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, _("PDF")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, ID_PRINT, _("Print")), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Centre();
}

wxString WatermarkPrompt::GetText() const
{
    return m_text->GetValue();
}

void WatermarkPrompt::SetText(const wxString& text)
{
    m_text->SetValue(text);
}

void WatermarkPrompt::OnPrint(wxCommandEvent& /*event*/)
{
    EndModal(ID_PRINT);
}
