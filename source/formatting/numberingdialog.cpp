#include "formatting/numberingdialog.h"

#include "commands/numberingcommands.h"
#include "commands/scripteditor.h"
#include "formatting/numberingschemes.h"
#include "foundation/messagebox.h"
#include "foundation/numberlabel.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

constexpr int kSceneHeadingElement = 1;
constexpr int kParentheticalElement = 4;
// Elements from this index on are the writer's own.
constexpr int kFirstUserElement = 8;
// The element list starts at this style index.
constexpr int kFirstListedElement = 2;
constexpr long kLargestStart = 9999;

enum {
    ID_NUMBERED_ELEMENT = wxID_HIGHEST + 1,
    ID_SHOW_BOX,
    ID_FOLLOW_BOX,
    ID_LEFT_BOX,
    ID_RIGHT_BOX,
};

wxString TitleFor(const Screenplay& screenplay, int element)
{
    if (element == kSceneHeadingElement)
        return _("Scene Numbering");
    if (element < 0 || static_cast<size_t>(element) >= screenplay.styles.size())
        return _("Element Numbering");
    return screenplay.styles[element]->name.str() + _(" Numbering");
}

// Whether the start is one the numbering can count from: 1 to 9999, "0",
// or a negative number written as a minus sign and its digits.
bool IsValidStart(const wxString& trimmed, long n)
{
    if (n >= 1 && n <= kLargestStart)
        return true;
    if (trimmed == "0")
        return true;
    return n < 0 && trimmed == wxString::Format("%ld", n);
}

}  // namespace

wxBEGIN_EVENT_TABLE(NumberingDialog, VLDialog)
    EVT_BUTTON(wxID_OK, NumberingDialog::OnOK)
    EVT_CHOICE(ID_NUMBERED_ELEMENT, NumberingDialog::OnElementChoice)
    EVT_CHECKBOX(ID_SHOW_BOX, NumberingDialog::UpdateControls)
    EVT_CHECKBOX(ID_FOLLOW_BOX, NumberingDialog::UpdateControls)
    EVT_CHECKBOX(ID_LEFT_BOX, NumberingDialog::OnNumberSide)
    EVT_CHECKBOX(ID_RIGHT_BOX, NumberingDialog::OnNumberSide)
wxEND_EVENT_TABLE()

NumberingDialog::NumberingDialog(wxWindow* parent, ScriptEditor& editor, int element)
    : m_parent(parent), m_editor(editor), m_screenplay(editor.Script())
{
    for (const ScriptStyle* style : m_screenplay.styles)
        m_styles.push_back(*style);
    if (element >= 0)
        m_element = element;
    Create(parent, wxID_ANY, TitleFor(m_screenplay, element));
    CreateControls(element < 0);
    if (element < 0)
        FillElementChoice();
    FillSchemeChoice(*m_mode_choice, kNumberingSchemeCount);
    m_mode_choice->SetSelection(0);
    wxCommandEvent none;
    OnElementChoice(none);
    Layout();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void NumberingDialog::CreateControls(bool with_list)
{
    const int border = ScaledPixels(this, 5);
    auto* block = new wxBoxSizer(wxVERTICAL);
    if (with_list) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_element_label = new wxStaticText(this, wxID_ANY, _("&Element:"), wxDefaultPosition, wxDefaultSize, 0,
                                           "ID_STATICTEXT_ELEMENT");
        m_element_choice = new wxChoice(this, ID_NUMBERED_ELEMENT, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                        wxDefaultValidator, "Element choice");
        row->Add(m_element_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
        row->Add(m_element_choice, 1, wxEXPAND);
        block->Add(row, 0, wxEXPAND | wxBOTTOM, border);
        m_line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "ID_STATICLINE");
        block->Add(m_line, 0, wxEXPAND | wxBOTTOM, border);
    }
    m_show_box = new wxCheckBox(this, ID_SHOW_BOX, _("&Show numbering"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Show numbering checkbox");
    block->Add(m_show_box, 0, wxBOTTOM, border);

    auto* grid = new wxFlexGridSizer(2, border, border);
    auto pair = [&](const wxString& label, const char* label_name, wxWindow* control) {
        auto* text = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, label_name);
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 1, wxEXPAND);
        return text;
    };
    m_mode_choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, ConvertDialogToPixels(wxSize(90, -1)), 0,
                                 nullptr, 0, wxDefaultValidator, "Mode choice");
    m_mode_label = pair(_("&Numbering mode:"), "ID_STATICTEXT_MODE", m_mode_choice);
    m_start_field = new VLTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "Start text");
    m_start_label = pair(_("S&tart numbering from:"), "ID_STATICTEXT_START", m_start_field);
    m_format_field = new VLTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "Format text");
    m_format_label = pair(_("&Formatting:"), "ID_STATICTEXT_FORMAT", m_format_field);
    m_reset_choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                  wxDefaultValidator, "Reset after choice");
    m_reset_label = pair(_("Reset &after:"), "ID_STATICTEXT_RESET", m_reset_choice);
    grid->AddGrowableCol(1);
    block->Add(grid, 0, wxEXPAND | wxBOTTOM, border);

    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    m_left_box = new wxCheckBox(this, ID_LEFT_BOX, _("Number on &left"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Left checkbox");
    m_right_box = new wxCheckBox(this, ID_RIGHT_BOX, _("Number on &right"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "Right checkbox");
    sides->Add(m_left_box, 0, wxRIGHT, border);
    sides->Add(m_right_box);
    block->Add(sides, 0, wxBOTTOM, border);
    m_skip_box = new wxCheckBox(this, wxID_ANY, _("S&kip letters \"I\" and \"O\""), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "Skip I and O checkbox");
    block->Add(m_skip_box, 0, wxBOTTOM, border);
    m_follow_box = new wxCheckBox(this, ID_FOLLOW_BOX, _("Follo&w base element numbering"), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "Follow numbering checkbox");
    block->Add(m_follow_box, 0, wxBOTTOM, border);

    block->Add(CreateOmittedGroup(border), 0, wxEXPAND);

    const OKCancelRow row = SetBlockAndButtons(*this, block, border);
    m_ok_button = row.ok;
    m_cancel_button = row.cancel;

    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_ok_button, m_cancel_button, m_element_choice, m_show_box, m_mode_choice, m_start_field,
             m_reset_choice, m_skip_box, m_follow_box, m_omitted_field, m_placeholders_box})
        if (control)
            AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    m_ok_button->SetFocus();
}

wxSizer* NumberingDialog::CreateOmittedGroup(int border)
{
    auto* omitted = new wxStaticBoxSizer(wxVERTICAL, this, _("Omitted elements"));
    auto* omitted_row = new wxBoxSizer(wxHORIZONTAL);
    m_omitted_label = new wxStaticText(omitted->GetStaticBox(), wxID_ANY, _("&Omitted text:"), wxDefaultPosition,
                                       wxDefaultSize, 0, "ID_STATICTEXT_OMITTED");
    m_omitted_field = new VLTextCtrl(omitted->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition,
                                     ConvertDialogToPixels(wxSize(60, -1)), 0, wxDefaultValidator, "Omitted text");
    omitted_row->Add(m_omitted_label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
    omitted_row->Add(m_omitted_field, 1, wxEXPAND);
    omitted->Add(omitted_row, 0, wxEXPAND | wxALL, border);
    m_placeholders_box = new wxCheckBox(omitted->GetStaticBox(), wxID_ANY,
                                        _("&Insert placeholders for omitted elements"), wxDefaultPosition,
                                        wxDefaultSize, 0, wxDefaultValidator, "Omitted placeholders checkbox");
    omitted->Add(m_placeholders_box, 0, wxLEFT | wxRIGHT | wxBOTTOM, border);
    return omitted;
}

void NumberingDialog::FillElementChoice()
{
    for (size_t n = kFirstListedElement; n < m_styles.size(); ++n)
        m_element_choice->Append(m_styles[n].name.str());
    const ScriptPosition caret =
        m_screenplay.viewer ? m_screenplay.edit.caret : ScriptPosition();
    if (caret.paragraph == nullptr)
        return;
    const int index = m_screenplay.GetStyleIndex(caret.paragraph->style->GetBaseStyle());
    m_element_choice->SetSelection(index >= kFirstListedElement ? index - kFirstListedElement : 0);
}

void NumberingDialog::OnElementChoice(wxCommandEvent& /*event*/)
{
    if (m_element_choice) {
        const int selection = m_element_choice->GetSelection();
        if (selection == wxNOT_FOUND)
            return;
        const int chosen = selection + kFirstListedElement;
        if (m_element >= 0 && chosen != m_element && !StoreControls()) {
            m_element_choice->SetSelection(m_element - kFirstListedElement);
            return;
        }
        m_element = chosen;
    }
    if (m_element < 0 || static_cast<size_t>(m_element) >= m_styles.size())
        return;
    LoadElement();
}

void NumberingDialog::LoadElement()
{
    const ScriptStyle& style = m_styles[m_element];
    m_mode_choice->SetSelection(ItemOfScheme(style.number_mode, kNumberingSchemeCount));
    m_start_field->ChangeValue(style.number_start.str());
    m_format_field->ChangeValue(style.number_format.str());
    m_left_box->SetValue((style.number_position & 1) != 0);
    m_right_box->SetValue((style.number_position & 2) != 0);
    m_skip_box->SetValue((style.number_mode & kNumberModeSkipIO) != 0);
    m_follow_box->SetValue(style.use_base_numbering);
    m_omitted_field->ChangeValue(style.omitted_text.str());
    m_placeholders_box->SetValue(style.autoomit);
    m_show_box->SetValue(style.numbering);
    FillResetChoice(style);
    wxCommandEvent none;
    OnNumberSide(none);
    EnableControls();
}

void NumberingDialog::FillResetChoice(const ScriptStyle& style)
{
    m_reset_choice->Clear();
    m_reset_choice->Append(wxString());
    for (size_t n = 1; n < m_styles.size(); ++n) {
        if (static_cast<int>(n) == m_element)
            continue;
        m_reset_choice->Append(m_styles[n].name.str());
        if (n == style.number_reset_after)
            m_reset_choice->SetSelection(static_cast<int>(m_reset_choice->GetCount()) - 1);
    }
}

void NumberingDialog::OnNumberSide(wxCommandEvent& /*event*/)
{
    if (!m_right_box->GetValue())
        m_left_box->SetValue(true);
    m_left_box->Enable(m_right_box->GetValue());
}

void NumberingDialog::UpdateControls(wxCommandEvent& /*event*/)
{
    EnableControls();
}

void NumberingDialog::EnableControls()
{
    if (m_element < 0 || static_cast<size_t>(m_element) >= m_styles.size())
        return;
    m_follow_box->Enable(m_element >= kFirstUserElement);
    m_show_box->Enable(!m_follow_box->GetValue());
    if (m_styles[m_element].IsBuiltinType(kParentheticalElement)) {
        m_follow_box->Enable(false);
        m_show_box->SetValue(false);
        m_show_box->Enable(false);
    }
    const bool numbered = m_show_box->GetValue() && !m_follow_box->GetValue();
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_mode_choice, m_start_field, m_format_field,
                                                              m_reset_choice, m_right_box, m_skip_box,
                                                              m_omitted_field, m_placeholders_box})
        control->Enable(numbered);
    // The left side stays fixed while it is the only side chosen.
    m_left_box->Enable(numbered && m_right_box->GetValue());
}

bool NumberingDialog::ValidateNumbering(uint32_t mode)
{
    const wxString trimmed = TrimText(m_start_field->GetValue(), true);
    long n = LeadingInteger(trimmed);
    if (mode & (kNumberModeRomanUpper | kNumberModeRomanLower)) {
        // Roman numerals of either case; a lettered suffix is ignored.
        n = LeadingInteger(RomanLabelToArabic(trimmed.Upper()));
        if (n >= 1 && n <= kLargestStart)
            m_start_field->ChangeValue(
                ArabicLabelToRoman(wxString::Format("%ld", n), (mode & kNumberModeRomanUpper) != 0));
    }
    if (!IsValidStart(trimmed, n)) {
        Refuse(_("Starting number is not a valid number."), _("Number Error"), m_start_field);
        return false;
    }
    wxString format = m_format_field->GetValue();
    format.Replace("\\#", wxString());
    if (!format.Contains("#")) {
        Refuse(_("Number format must contain '#' for the number. (The default format is simply: #)"),
               _("Number Format"), m_format_field);
        return false;
    }
    return true;
}

void NumberingDialog::Refuse(const wxString& message, const wxString& caption, wxTextCtrl* field)
{
    ShowMessageBox(message, caption, wxOK | wxICON_EXCLAMATION, m_parent);
    field->SetFocus();
}

bool NumberingDialog::StoreControls()
{
    if (m_element < 0 || static_cast<size_t>(m_element) >= m_styles.size())
        return false;
    uint32_t mode = SchemeBitOfItem(m_mode_choice->GetSelection());
    if (m_skip_box->GetValue())
        mode |= kNumberModeSkipIO;
    if (m_show_box->GetValue() && !m_follow_box->GetValue() && !ValidateNumbering(mode))
        return false;

    ScriptStyle& style = m_styles[m_element];
    style.set_mask |= kStyleNumbering;
    style.numbering = m_show_box->GetValue();
    style.use_base_numbering = m_follow_box->GetValue();
    style.autoomit = m_placeholders_box->GetValue();
    style.number_start = m_start_field->GetValue();
    style.number_format = m_format_field->GetValue();
    style.omitted_text = m_omitted_field->GetValue();
    style.number_position = (m_left_box->GetValue() ? 1 : 0) + (m_right_box->GetValue() ? 2 : 0);
    style.number_mode = mode;
    style.number_reset_after = 0;
    const wxString reset = m_reset_choice->GetStringSelection();
    for (size_t n = 1; !reset.empty() && n < m_styles.size(); ++n) {
        if (m_styles[n].name.str() == reset) {
            style.number_reset_after = static_cast<uint32_t>(n);
            break;
        }
    }
    return true;
}

void NumberingDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (!StoreControls())
        return;
    std::vector<NumberingInfo> changed;
    const size_t first = m_element_choice ? 0 : static_cast<size_t>(m_element);
    const size_t last = m_element_choice ? m_styles.size() : first + 1;
    for (size_t n = first; n < last && n < m_styles.size(); ++n)
        if (m_styles[n] != *m_screenplay.styles[n])
            changed.push_back(NumberingInfo::From(m_styles[n], static_cast<int32_t>(n)));
    m_editor.DoElementNumbering(changed, GetTitle());
    FinishDialog(*this, wxID_OK);
}
