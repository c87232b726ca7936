#include "view/stickynote.h"

#include "model/paragraph.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

StickyNote::StickyNote(wxWindow* parent, Screenplay* /*screenplay*/, Paragraph* paragraph)
{
    Create(parent, wxID_ANY, _("Note"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_text = new wxTextCtrl(this, ID_NOTE_TEXT, paragraph != nullptr ? paragraph->note.str() : wxString(),
                            wxDefaultPosition, wxSize(260, 160), wxTE_MULTILINE);
    m_text->SetBackgroundColour(wxColour(0xFF, 0xF8, 0xA0));
    m_text->SetForegroundColour(*wxBLACK);
    sizer->Add(m_text, 1, wxEXPAND | wxALL, 4);
    sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 4);
    SetSizerAndFit(sizer);
    m_text->SetFocus();
}

StickyNote::~StickyNote() = default;

wxString StickyNote::GetText() const
{
    return m_text->GetValue();
}

void StickyNote::SetText(const wxString& text)
{
    m_text->SetValue(text);
}
