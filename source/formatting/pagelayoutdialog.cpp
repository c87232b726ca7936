#include "formatting/pagelayoutdialog.h"

#include "foundation/dialogparts.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/units.h"
#include "model/layoutsettings.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmndata.h>
#include <wx/intl.h>
#include <wx/paper.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstdlib>

namespace {

enum {
    ID_PAPER_CHOICE = 6400,
    ID_WIDTH_TEXT,
    ID_HEIGHT_TEXT,
};

// The papers of the list after "Custom size", in list order.
constexpr wxPaperSize kPapers[] = {wxPAPER_LETTER, wxPAPER_LEGAL, wxPAPER_A4};

constexpr double kLineSpacings[] = {6.5, 6.0, 5.5};
constexpr double kElementSpacings[] = {0.75, 0.85, 1.0, 1.15, 1.3};

const wxPrintPaperType* Paper(size_t n)
{
    return wxThePrintPaperDatabase != nullptr ? wxThePrintPaperDatabase->FindPaperType(kPapers[n]) : nullptr;
}

VLTextCtrl* NewLengthField(wxWindow* parent, wxWindowID id, const wxString& name, int width)
{
    auto* field = new VLTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), 0,
                                 wxDefaultValidator, name);
    AddToTabOrder(field, &VLDialog::OnControlKeyDown);
    return field;
}

wxChoice* NewListChoice(wxWindow* parent, wxWindowID id, const wxArrayString& items, const wxString& name,
                        int width = -1)
{
    auto* choice =
        new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1), items, 0, wxDefaultValidator, name);
    AddToTabOrder(choice, &VLDialog::OnControlKeyDown);
    return choice;
}

// A label above its field, as one cell of a grid.
wxSizer* LabelAbove(wxStaticText* label, wxWindow* field, int border)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, border);
    column->Add(field, 0, wxALL, border);
    return column;
}

}  // namespace

wxBEGIN_EVENT_TABLE(PageLayoutDialog, VLDialog)
    EVT_CHOICE(ID_PAPER_CHOICE, PageLayoutDialog::OnPaperChoice)
    EVT_TEXT(ID_WIDTH_TEXT, PageLayoutDialog::OnSizeText)
    EVT_TEXT(ID_HEIGHT_TEXT, PageLayoutDialog::OnSizeText)
    EVT_BUTTON(wxID_OK, PageLayoutDialog::OnOK)
wxEND_EVENT_TABLE()

PageLayoutDialog::PageLayoutDialog(wxWindow* parent, Screenplay& screenplay, PageLayoutSettings& settings)
    : m_parent(parent), m_screenplay(screenplay), m_settings(settings)
{
    Create(parent, wxID_ANY, _("Page Layout"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           _("Page Layout dialog"));
    BuildControls();
    FillControls();
}

void PageLayoutDialog::BuildControls()
{
    const int b = ScaledPixels(this, 5);
    const int field_width = ConvertDialogToPixels(wxSize(40, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* size_group = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Page size"));
    wxStaticBox* size_box = size_group->GetStaticBox();
    wxArrayString papers;
    papers.Add(_("Custom size"));
    for (size_t n = 0; n < std::size(kPapers); ++n) {
        if (const wxPrintPaperType* paper = Paper(n))
            papers.Add(paper->GetName());
    }
    m_paper = NewListChoice(size_box, ID_PAPER_CHOICE, papers, _("Paper choice"),
                            ConvertDialogToPixels(wxSize(100, 0)).x);
    size_group->Add(m_paper, 0, wxALL | wxALIGN_BOTTOM, b);
    m_width_label = new wxStaticText(size_box, wxID_ANY, _("Page &width:"), wxDefaultPosition, wxDefaultSize, 0,
                                     "ID_STATICTEXTWIDTH");
    m_width = NewLengthField(size_box, ID_WIDTH_TEXT, _("Page width text"), field_width);
    size_group->Add(LabelAbove(m_width_label, m_width, b));
    m_height_label = new wxStaticText(size_box, wxID_ANY, _("Page &height:"), wxDefaultPosition, wxDefaultSize, 0,
                                      "ID_STATICTEXTHEIGHT");
    m_height = NewLengthField(size_box, ID_HEIGHT_TEXT, _("Page height text"), field_width);
    size_group->Add(LabelAbove(m_height_label, m_height, b));
    top->Add(size_group, 0, wxALL | wxEXPAND, b);

    auto* margin_group = new wxStaticBoxSizer(wxVERTICAL, this, _("Margins"));
    wxStaticBox* margin_box = margin_group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(2);
    const auto margin = [&](const wxString& label, const wxString& label_name, const wxString& name,
                            wxStaticText*& label_out) {
        label_out = new wxStaticText(margin_box, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, label_name);
        return NewLengthField(margin_box, wxID_ANY, name, field_width);
    };
    m_top = margin(_("&Top:"), "ID_STATICTEXTTOP", _("Top text"), m_top_label);
    m_left = margin(_("&Left:"), "ID_STATICTEXT_LEFT", _("Left text"), m_left_label);
    m_right = margin(_("&Right:"), "ID_STATICTEXT_RIGHT", _("Right text"), m_right_label);
    m_bottom = margin(_("&Bottom:"), "ID_STATICTEXT_BOTTOM", _("Bottom text"), m_bottom_label);
    m_picture = new wxStaticBitmap(margin_box, wxID_ANY, LoadResourceBitmap("96x128_page.png", "icons"),
                                   wxDefaultPosition, wxDefaultSize, 0, "ID_STATICBITMAP");
    grid->AddStretchSpacer();
    grid->Add(LabelAbove(m_top_label, m_top, b), 0, wxALIGN_CENTER);
    grid->AddStretchSpacer();
    grid->Add(LabelAbove(m_left_label, m_left, b), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    grid->Add(m_picture, 0, wxALL | wxALIGN_CENTER, b);
    grid->Add(LabelAbove(m_right_label, m_right, b), 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    grid->AddStretchSpacer();
    grid->Add(LabelAbove(m_bottom_label, m_bottom, b), 0, wxALIGN_CENTER);
    grid->AddStretchSpacer();
    margin_group->Add(grid, 1, wxEXPAND);
    top->Add(margin_group, 0, wxLEFT | wxRIGHT | wxEXPAND, b);

    auto* spacing_row = new wxBoxSizer(wxHORIZONTAL);
    auto* line_group = new wxStaticBoxSizer(wxVERTICAL, this, _("Line handling"));
    wxStaticBox* line_box = line_group->GetStaticBox();
    wxArrayString line_items;
    line_items.Add(_("Tight spacing"));
    line_items.Add(_("Normal spacing"));
    line_items.Add(_("Loose spacing"));
    m_line_spacing = NewListChoice(line_box, wxID_ANY, line_items, _("Line spacing choice"));
    line_group->Add(m_line_spacing, 0, wxALL | wxEXPAND, b);
    m_break = new wxCheckBox(line_box, wxID_ANY, _("&Break on sentences"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, _("Break on sentences checkbox"));
    AddToTabOrder(m_break, &VLDialog::OnControlKeyDown);
    line_group->Add(m_break, 0, wxALL, b);
    spacing_row->Add(line_group, 1, wxRIGHT | wxEXPAND, b);
    auto* element_group = new wxStaticBoxSizer(wxVERTICAL, this, _("Element spacing"));
    wxStaticBox* element_box = element_group->GetStaticBox();
    wxArrayString element_items;
    element_items.Add(_("Very tight spacing"));
    element_items.Add(_("Tight spacing"));
    element_items.Add(_("Normal spacing"));
    element_items.Add(_("Loose spacing"));
    element_items.Add(_("Very loose spacing"));
    m_element_spacing = NewListChoice(element_box, wxID_ANY, element_items, _("Element spacing choice"));
    element_group->Add(m_element_spacing, 0, wxALL | wxEXPAND, b);
    spacing_row->Add(element_group, 1, wxLEFT | wxEXPAND, b);
    top->Add(spacing_row, 0, wxALL | wxEXPAND, b);

    const OKCancelRow buttons = MakeOKCancelRow(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    AddToTabOrder(m_ok, &VLDialog::OnControlKeyDown);
    AddToTabOrder(m_cancel, &VLDialog::OnControlKeyDown);
    top->Add(buttons.sizer, 0, wxALL | wxALIGN_RIGHT, b);
    m_ok->SetDefault();
    m_ok->SetFocus();
    SetSizerAndFit(top);
    CentreOnParent();
}

bool PageLayoutDialog::Run()
{
    return ShowModal() == wxID_OK;
}

void PageLayoutDialog::FillControls()
{
    const int unit = GetMeasurementUnit();
    // SetValue, not ChangeValue: the size fields' events pick the paper.
    m_width->SetValue(FormatMeasurement(m_settings.page_width, unit));
    m_height->SetValue(FormatMeasurement(m_settings.page_height, unit));
    m_top->SetValue(FormatMeasurement(m_settings.margin_top, unit));
    m_left->SetValue(FormatMeasurement(m_settings.margin_left, unit));
    m_right->SetValue(FormatMeasurement(m_settings.margin_right, unit));
    m_bottom->SetValue(FormatMeasurement(m_settings.margin_bottom, unit));

    const double lines = m_screenplay.normal_linesperinch;
    m_line_spacing->SetSelection(NearlyEqual(lines, 6.5) ? 0 : NearlyEqual(lines, 5.5) ? 2 : 1);
    int element = 2;
    for (int n : {0, 1, 3, 4}) {
        if (NearlyEqual(m_screenplay.element_spacing, kElementSpacings[n]))
            element = n;
    }
    m_element_spacing->SetSelection(element);
    m_break->SetValue(m_settings.break_on_sentences);
}

void PageLayoutDialog::OnSizeText(wxCommandEvent&)
{
    if (m_width == nullptr || m_height == nullptr || m_paper == nullptr)
        return;
    const int unit = GetMeasurementUnit();
    const int width = ParseMeasurement(m_width->GetValue(), unit);
    const int height = ParseMeasurement(m_height->GetValue(), unit);
    int selection = 0;
    for (size_t n = 0; n < std::size(kPapers) && selection == 0; ++n) {
        const wxPrintPaperType* paper = Paper(n);
        if (paper == nullptr || width == kInvalidMeasurement || height == kInvalidMeasurement)
            continue;
        if (std::abs(paper->GetWidth() - width) <= 10 && std::abs(paper->GetHeight() - height) <= 10)
            selection = static_cast<int>(n) + 1;
    }
    m_paper->SetSelection(selection);
}

void PageLayoutDialog::OnPaperChoice(wxCommandEvent&)
{
    const int selection = m_paper->GetSelection();
    if (selection < 1)
        return;
    const wxPrintPaperType* paper = Paper(static_cast<size_t>(selection - 1));
    if (paper == nullptr)
        return;
    const int unit = GetMeasurementUnit();
    m_width->SetValue(FormatMeasurement(paper->GetWidth(), unit));
    m_height->SetValue(FormatMeasurement(paper->GetHeight(), unit));
}

void PageLayoutDialog::OnOK(wxCommandEvent&)
{
    const int unit = GetMeasurementUnit();
    const int width = ParseMeasurement(m_width->GetValue(), unit);
    const int height = ParseMeasurement(m_height->GetValue(), unit);
    const int top = ParseMeasurement(m_top->GetValue(), unit);
    const int bottom = ParseMeasurement(m_bottom->GetValue(), unit);
    const int left = ParseMeasurement(m_left->GetValue(), unit);
    const int right = ParseMeasurement(m_right->GetValue(), unit);
    struct Check {
        int value;
        int most;
        wxTextCtrl* field;
        wxString message;
    };
    const Check checks[] = {
        {width, 10000, m_width, _("Page width is not a valid value.")},
        {height, 10000, m_height, _("Page height is not a valid value.")},
        {top, height, m_top, _("Top margin is not a valid value.")},
        {bottom, height, m_bottom, _("Bottom margin is not a valid value.")},
        {left, width, m_left, _("Left margin is not a valid value.")},
        {right, width, m_right, _("Right margin is not a valid value.")},
    };
    for (const Check& check : checks) {
        if (check.value < 0 || check.value > check.most) {
            ShowMessageBox(check.message, _("Page Layout Error"), wxOK | wxICON_EXCLAMATION, m_parent);
            check.field->SetFocus();
            return;
        }
    }
    m_settings.page_width = width;
    m_settings.page_height = height;
    m_settings.margin_top = top;
    m_settings.margin_bottom = bottom;
    m_settings.margin_left = left;
    m_settings.margin_right = right;
    const int lines = m_line_spacing->GetSelection();
    m_settings.normal_linesperinch = lines >= 0 && lines < 3 ? kLineSpacings[lines] : 6.0;
    const int element = m_element_spacing->GetSelection();
    m_settings.element_spacing = element >= 0 && element < 5 ? kElementSpacings[element] : 1.0;
    m_settings.break_on_sentences = m_break->GetValue();
    EndDialog(wxID_OK);
}
