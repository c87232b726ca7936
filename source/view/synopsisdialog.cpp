#include "view/synopsisdialog.h"

#include "foundation/colours.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

wxArrayString ColourLabels()
{
    wxArrayString labels;
    for (const char* label : {"Blue", "Green", "Red", "Tangerine", "Purple", "Cyan", "Magenta", "Yellow"})
        labels.Add(wxGetTranslation(label));
    return labels;
}

}  // namespace

SynopsisDialog::SynopsisDialog(wxWindow* parent, Screenplay* screenplay, Paragraph* paragraph)
    : m_screenplay(screenplay), m_paragraph(paragraph)
{
    Create(parent, wxID_ANY, _("Synopsis"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "Synopsis dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_text = new VLTextCtrl(this, ID_SYNOPSIS_TEXT, paragraph->synopsis, wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(240, 150)), wxTE_MULTILINE, wxDefaultValidator,
                            "Synopsis text");
    sizer->Add(m_text, 1, wxEXPAND | wxALL, 4);
    m_colour = new wxChoice(this, ID_SYNOPSIS_COLOUR, wxDefaultPosition, wxDefaultSize, ColourLabels(), 0,
                            wxDefaultValidator, "Color button");
    for (int i = 0; i < kColourLabels; ++i) {
        if (GetSynopsisColour(i) == paragraph->synopsis_color)
            m_colour->SetSelection(i);
    }
    m_colour->Bind(wxEVT_CHOICE, &SynopsisDialog::OnColour, this);
    sizer->Add(m_colour, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "OK button");
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Cancel button");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 4);
    for (wxWindow* control : {static_cast<wxWindow*>(m_text), static_cast<wxWindow*>(ok),
                              static_cast<wxWindow*>(cancel), static_cast<wxWindow*>(m_colour)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    SetSizerAndFit(sizer);
    if (paragraph->has_synopsis)
        TintText();
    m_text->SetFocus();
}

SynopsisDialog::~SynopsisDialog() = default;

wxString SynopsisDialog::GetText() const
{
    return m_text->GetValue();
}

void SynopsisDialog::SetText(const wxString& text)
{
    m_text->SetValue(text);
}

void SynopsisDialog::ChooseColour(int index)
{
    if (index < 0 || index >= kColourLabels)
        return;
    m_colour->SetSelection(index);
    m_paragraph->synopsis_color = GetSynopsisColour(index);
    TintText();
    ShowColourInView();
}

wxColour SynopsisDialog::GetTextTint() const
{
    return m_text->GetBackgroundColour();
}

int SynopsisDialog::ShowModal()
{
    if (auto* view = m_screenplay != nullptr ? dynamic_cast<ScriptViewer*>(m_screenplay->viewer) : nullptr)
        view->Repaint();
    return VLDialog::ShowModal();
}

void SynopsisDialog::TintText()
{
    m_text->SetBackgroundColour(BlendColours(m_paragraph->GetSynopsisColour(), *wxWHITE, 0.25));
    m_text->Refresh();
}

void SynopsisDialog::ShowColourInView()
{
    auto* view = m_screenplay != nullptr ? dynamic_cast<ScriptViewer*>(m_screenplay->viewer) : nullptr;
    if (view == nullptr)
        return;
    m_screenplay->InvalidatePagesForRange(ScriptRange(ScriptPosition(m_paragraph, 0)));
    view->Repaint();
    if (view->GetHost() != nullptr)
        view->GetHost()->RefreshNavigatorPageInfo();
}

void SynopsisDialog::OnColour(wxCommandEvent& event)
{
    ChooseColour(event.GetSelection());
}
