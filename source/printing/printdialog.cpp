#include "printing/printdialog.h"

#include "commands/scripteditor.h"

#include "foundation/messagebox.h"
#include "model/screenplay.h"
#include "view/viewdialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(PrintDialog, VLDialog)
    EVT_BUTTON(wxID_OK, PrintDialog::OnOK)
    EVT_RADIOBUTTON(PrintDialog::ID_ALL_PAGES, PrintDialog::OnRangeChoice)
    EVT_RADIOBUTTON(PrintDialog::ID_PAGE_RANGE, PrintDialog::OnRangeChoice)
    EVT_CHECKBOX(PrintDialog::ID_ELEMENT_HIGHLIGHTING, PrintDialog::OnElementHighlighting)
    EVT_BUTTON(PrintDialog::ID_CONFIGURE_HIGHLIGHTING, PrintDialog::OnConfigureHighlighting)
wxEND_EVENT_TABLE()

PrintDialog::PrintDialog(wxWindow* parent, ScriptEditor& editor, const wxString& caption,
                         bool pdf_mode)
    : m_editor(editor), m_screenplay(editor.Script()), m_pdf_mode(pdf_mode)
{
    Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "printdialog");
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

void PrintDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* pages = new wxStaticBoxSizer(wxVERTICAL, this, _("Pages"));
    wxWindow* box = pages->GetStaticBox();
    m_all = new wxRadioButton(box, ID_ALL_PAGES, _("&All pages"), wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP);
    m_range = new wxRadioButton(box, ID_PAGE_RANGE, _("Pa&ges from"));
    m_from = new wxSpinCtrl(box, ID_FROM, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS, 1, 9999, 1);
    m_to = new wxSpinCtrl(box, ID_TO, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, 1, 9999, 1);
    auto* range = new wxBoxSizer(wxHORIZONTAL);
    range->Add(m_range, 0, wxALIGN_CENTER_VERTICAL);
    range->Add(m_from, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    range->Add(new wxStaticText(box, wxID_ANY, _("to")), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    range->Add(m_to, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    pages->Add(m_all, 0, wxALL, 3);
    pages->Add(range, 0, wxALL, 3);
    m_title_page = new wxCheckBox(box, ID_TITLE_PAGE, _("&Include title page"));
    pages->Add(m_title_page, 0, wxALL, 3);
    top->Add(pages, 0, wxEXPAND | wxALL, 8);

    auto* options = new wxStaticBoxSizer(wxVERTICAL, this, _("Options"));
    box = options->GetStaticBox();
    auto* revisions = new wxBoxSizer(wxHORIZONTAL);
    revisions->Add(new wxStaticText(box, wxID_ANY, _("&Revisions:")), 0, wxALIGN_CENTER_VERTICAL);
    const wxString modes[] = {_("Marks on white paper"), _("Marks on revision colours"), _("No marks")};
    m_revisions = new wxChoice(box, ID_REVISIONS, wxDefaultPosition, wxDefaultSize, 3, modes);
    m_revisions->SetSelection(0);
    revisions->Add(m_revisions, 1, wxLEFT, 5);
    options->Add(revisions, 0, wxEXPAND | wxALL, 3);
    m_black_and_white = new wxCheckBox(box, ID_BLACK_AND_WHITE, _("&Black and white"));
    m_highlighting = new wxCheckBox(box, ID_HIGHLIGHTING, _("Include &highlighting"));
    m_highlighting->SetValue(true);
    m_tags = new wxCheckBox(box, ID_TAGS, _("Include &tags"));
    m_tags->SetValue(true);
    options->Add(m_black_and_white, 0, wxALL, 3);
    options->Add(m_highlighting, 0, wxALL, 3);
    options->Add(m_tags, 0, wxALL, 3);
    auto* element_row = new wxBoxSizer(wxHORIZONTAL);
    m_element_highlighting = new wxCheckBox(box, ID_ELEMENT_HIGHLIGHTING, _("&Element highlighting"));
    m_configure_highlighting = new wxButton(box, ID_CONFIGURE_HIGHLIGHTING, _("Con&figure..."));
    m_configure_highlighting->Enable(false);
    element_row->Add(m_element_highlighting, 0, wxALIGN_CENTER_VERTICAL);
    element_row->Add(m_configure_highlighting, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    options->Add(element_row, 0, wxALL, 3);
    if (m_pdf_mode) {
        m_links = new wxCheckBox(box, ID_LINKS, _("Include book&marks and links"));
        m_links->SetValue(true);
        options->Add(m_links, 0, wxALL, 3);
    }
    top->Add(options, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    m_watermark_label = new wxStaticText(this, wxID_ANY, wxEmptyString);
    top->Add(m_watermark_label, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    if (m_pdf_mode) {
        auto* grid = new wxFlexGridSizer(2, 5, 5);
        grid->AddGrowableCol(1);
        m_password = new wxTextCtrl(this, ID_PASSWORD, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, wxTE_PASSWORD);
        m_confirm = new wxTextCtrl(this, ID_CONFIRM, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_PASSWORD);
        grid->Add(new wxStaticText(this, wxID_ANY, _("&Password (optional):")), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(m_password, 1, wxEXPAND);
        grid->Add(new wxStaticText(this, wxID_ANY, _("&Confirm password:")), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(m_confirm, 1, wxEXPAND);
        top->Add(grid, 0, wxEXPAND | wxALL, 8);
    }

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
    m_all->SetValue(true);
    m_from->Enable(false);
    m_to->Enable(false);
}

wxString PrintDialog::MakeTitle() const
{
    if (m_batch)
        return m_pdf_mode ? _("Batch Watermark PDF") : _("Batch Watermark Print");
    return m_pdf_mode ? _("Create PDF") : _("Print");
}

uint32_t PrintDialog::ScriptPageCount() const
{
    m_screenplay.SuspendTitlePage();
    const uint32_t count = std::max<uint32_t>(1, m_screenplay.pagecount);
    m_screenplay.ResumeTitlePage();
    return count;
}

int PrintDialog::ShowModal()
{
    SetTitle(MakeTitle());
    m_watermark_label->SetLabel(m_batch ? wxString::Format(_("Watermark: %s"), m_watermark)
                                        : wxString());
    m_watermark_label->Show(m_batch);
    m_batch = false;
    const int count = static_cast<int>(ScriptPageCount());
    m_from->SetRange(1, count);
    m_to->SetRange(1, count);
    if (m_all->GetValue())
        m_to->SetValue(count);
    GetSizer()->SetSizeHints(this);
    return VLDialog::ShowModal();
}

void PrintDialog::OnRangeChoice(wxCommandEvent& /*event*/)
{
    const bool range = m_range->GetValue();
    m_from->Enable(range);
    m_to->Enable(range);
}

void PrintDialog::OnOK(wxCommandEvent& event)
{
    if (m_password != nullptr && m_password->GetValue() != m_confirm->GetValue()) {
        ShowMessageBox(_("The two passwords differ. Type the same password in both fields."),
                       GetTitle(), wxOK | wxICON_WARNING);
        m_confirm->SetFocus();
        return;
    }
    event.Skip();
}

void PrintDialog::OnElementHighlighting(wxCommandEvent& /*event*/)
{
    m_configure_highlighting->Enable(m_element_highlighting->GetValue());
}

void PrintDialog::OnConfigureHighlighting(wxCommandEvent& /*event*/)
{
    bool enabled = true;
    GetViewDialogs().ConfigureHighlighting(this, m_editor, enabled);
    if (!enabled) {
        m_element_highlighting->SetValue(false);
        m_configure_highlighting->Enable(false);
    }
}

uint32_t PrintDialog::GetPageCount() const
{
    if (m_all->GetValue())
        return ScriptPageCount();
    const int from = m_from->GetValue();
    const int to = std::min(m_to->GetValue(), static_cast<int>(ScriptPageCount()));
    return to >= from ? static_cast<uint32_t>(to - from + 1) : 0;
}

bool PrintDialog::IncludeTitlePage() const
{
    return m_title_page->GetValue();
}

bool PrintDialog::IsAllPages() const
{
    return m_all->GetValue();
}

PrintOptions PrintDialog::GetPrintOptions() const
{
    PrintOptions options;
    options.revisions_mode = std::max(0, m_revisions->GetSelection());
    options.black_and_white = m_black_and_white->GetValue();
    options.include_highlighting = m_highlighting->GetValue();
    options.include_tags = m_tags->GetValue();
    options.include_bookmarks_and_links = m_links != nullptr && m_links->GetValue();
    options.element_highlighting = m_element_highlighting->GetValue();
    return options;
}

OutputChoices PrintDialog::GetChoices() const
{
    OutputChoices choices;
    choices.all_pages = IsAllPages();
    choices.first_page = static_cast<uint32_t>(m_from->GetValue());
    choices.last_page = static_cast<uint32_t>(m_to->GetValue());
    choices.include_title_page = IncludeTitlePage();
    choices.options = GetPrintOptions();
    if (m_password != nullptr)
        choices.password = m_password->GetValue();
    return choices;
}
