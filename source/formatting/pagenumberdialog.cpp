#include "formatting/pagenumberdialog.h"

#include "commands/scripteditor.h"
#include "formatting/numberingschemes.h"
#include "foundation/messagebox.h"
#include "model/screenplay.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Page numbers use the lettering schemes only, not the Roman ones.
constexpr int kPageSchemeCount = 4;
// Starts from 10000 on are refused: page labels have at most four digits.
constexpr long kFirstRefusedStart = 10000;

enum { ID_HEADER_FOOTER = wxID_HIGHEST + 1 };

}  // namespace

wxBEGIN_EVENT_TABLE(PageNumberDialog, VLDialog)
    EVT_BUTTON(wxID_OK, PageNumberDialog::OnOK)
    EVT_BUTTON(ID_HEADER_FOOTER, PageNumberDialog::OnHeaderFooter)
wxEND_EVENT_TABLE()

PageNumberDialog::PageNumberDialog(wxWindow* parent, ScriptEditor& editor)
    : m_editor(editor), m_screenplay(editor.Script())
{
    const Screenplay& screenplay = editor.Script();
    Create(parent, wxID_ANY, _("Page Numbering"));
    const int border = ScaledPixels(this, 5);

    m_mode_label = new wxStaticText(this, wxID_ANY, _("Page numbering mode:"), wxDefaultPosition,
                                    wxDefaultSize, 0, "ID_STATICTEXT_MODE");
    m_mode_choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, ConvertDialogToPixels(wxSize(120, -1)), 0,
                                 nullptr, 0, wxDefaultValidator, "ID_CHOICE_MODE");
    FillSchemeChoice(*m_mode_choice, kPageSchemeCount);
    m_mode_choice->SetSelection(ItemOfScheme(m_screenplay.pagenumber_mode, kPageSchemeCount));
    m_start_label = new wxStaticText(this, wxID_ANY, _("Start numbering from:"), wxDefaultPosition,
                                     wxDefaultSize, 0, "ID_STATICTEXT_START");
    m_start_field = new VLTextCtrl(this, wxID_ANY, screenplay.pagenumber_start, wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "ID_TEXTCTRL_START");
    m_header_footer_button = new wxButton(this, ID_HEADER_FOOTER, _("&Header and Footer Settings..."),
                                          wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                          "Header and footer settings button");

    auto* block = new wxBoxSizer(wxVERTICAL);
    block->Add(m_mode_label, 0, wxBOTTOM, border);
    block->Add(m_mode_choice, 0, wxEXPAND | wxBOTTOM, border);
    block->Add(m_start_label, 0, wxBOTTOM, border);
    block->Add(m_start_field, 0, wxEXPAND);
    block->AddSpacer(border);
    block->Add(m_header_footer_button, 0, wxEXPAND);

    const OKCancelRow row = SetBlockAndButtons(*this, block, border);
    m_ok_button = row.ok;
    m_cancel_button = row.cancel;
    Fit();

    for (wxWindow* control : std::initializer_list<wxWindow*>{m_ok_button, m_cancel_button, m_mode_choice,
                                                              m_start_field, m_header_footer_button})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    m_ok_button->SetFocus();
    CentreOnParent();
}

bool PageNumberDialog::Apply()
{
    const wxString start = m_start_field->GetValue();
    if (LeadingInteger(start) >= kFirstRefusedStart) {
        ShowMessageBox(_("Starting page number is not a valid number."), _("Page Number Error"),
                       wxOK | wxICON_EXCLAMATION, GetParent());
        m_start_field->SetFocus();
        return false;
    }
    const uint32_t mode = SchemeBitOfItem(m_mode_choice->GetSelection());
    m_editor.DoPageNumbering(start, static_cast<int>(mode));
    return true;
}

void PageNumberDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (Apply())
        FinishDialog(*this, wxID_OK);
}

void PageNumberDialog::OnHeaderFooter(wxCommandEvent& /*event*/)
{
    if (Apply())
        FinishDialog(*this, wxID_SETUP);
}
