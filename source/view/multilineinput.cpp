#include "view/multilineinput.h"

#include "foundation/displayscale.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(MultilineInput, VLDialog)
    EVT_TEXT(MultilineInput::ID_TEXT, MultilineInput::OnText)
    EVT_BUTTON(wxID_APPLY, MultilineInput::OnSecondButton)
wxEND_EVENT_TABLE()

MultilineInput::MultilineInput(wxWindow* parent, const wxString& prompt, const wxString& caption,
                               bool require_text, const wxString& ok_label, const wxString& second_label)
    : m_require_text(require_text)
{
    Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "MultilineInput");
    const double scale = GetDisplayScaleFactor(this);
    const int five = static_cast<int>(5 * scale);
    const int ten = static_cast<int>(10 * scale);

    m_prompt = new wxStaticText(this, wxID_ANY, prompt, wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(150, 0)).GetWidth(), -1), 0, "ID_STATICTEXT");
    m_prompt->Wrap(m_prompt->GetSize().GetWidth());
    m_text = new VLTextCtrl(this, ID_TEXT, wxString(), wxDefaultPosition, ConvertDialogToPixels(wxSize(150, 80)),
                            wxTE_MULTILINE, wxDefaultValidator, _("Text input"));
    const wxString ok = ok_label.empty() ? _("OK") : ok_label;
    m_ok = new wxButton(this, wxID_OK, ok, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, ok);
    m_ok->SetDefault();
    if (!second_label.empty())
        m_second = new wxButton(this, wxID_APPLY, second_label, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, second_label);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Cancel button"));
    if (m_require_text) {
        m_ok->Enable(false);
        if (m_second != nullptr)
            m_second->Enable(false);
    }
    for (wxWindow* control : {static_cast<wxWindow*>(m_text), static_cast<wxWindow*>(m_ok),
                              static_cast<wxWindow*>(m_second), static_cast<wxWindow*>(m_cancel)})
        if (control != nullptr)
            AddToTabOrder(control, &VLDialog::OnControlKeyDown);

    auto* main = new wxFlexGridSizer(1, 0, 0);
    auto* fields = new wxFlexGridSizer(1, 0, 0);
    fields->Add(m_prompt, 0, wxALIGN_CENTER_VERTICAL | wxALL, five);
    fields->Add(m_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, five);
    main->Add(fields, 0, wxALIGN_CENTER_VERTICAL | wxALL, ten);
    // Three columns whether or not the second button is there.
    auto* buttons = new wxFlexGridSizer(3, 0, ten);
    buttons->Add(m_ok);
    if (m_second != nullptr)
        buttons->Add(m_second);
    buttons->Add(m_cancel);
    main->Add(buttons, 1, wxALIGN_RIGHT | wxALL, ten);
    main->Add(0, five, 1, wxALIGN_CENTER);
    SetSizer(main);
    main->SetSizeHints(this);
    Centre();
    m_text->SetFocus();
}

MultilineInput::~MultilineInput() = default;

void MultilineInput::OnText(wxCommandEvent& /*event*/)
{
    if (!m_require_text)
        return;
    // The raw text counts: blanks and line breaks alone enable the buttons,
    // and the caller reports what they mean.
    const bool filled = !m_text->GetValue().empty();
    m_ok->Enable(filled);
    if (m_second != nullptr)
        m_second->Enable(filled);
}

void MultilineInput::OnSecondButton(wxCommandEvent& /*event*/)
{
    EndModal(wxID_APPLY);
}
