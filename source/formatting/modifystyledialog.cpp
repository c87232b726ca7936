#include "formatting/modifystyledialog.h"

#include "commands/scripteditor.h"
#include "formatting/fontdialog.h"
#include "foundation/charclass.h"
#include "foundation/dialogparts.h"
#include "foundation/displayscale.h"
#include "foundation/locale.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "foundation/units.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cmath>

namespace {

enum {
    ID_ELEMENT_CHOICE = 6300,
    ID_FONT_BUTTON,
    ID_UPPERCASE,
    ID_BASE_CHOICE,
};

bool HasCapitals(const ScriptStyle& style)
{
    return ((style.effects_set | style.effects) & kEffectAllCaps) != 0;
}

wxFont FontOf(const ScriptStyle& style)
{
    wxFontInfo info(style.size > 0 ? style.size : 12);
    info.FaceName(style.font).Bold(style.weight >= kWeightBold).Italic(style.slant == kSlantItalic);
    info.Underlined(style.underline != 0);
    return wxFont(info);
}

// The sample of the element's font: its face and size written in that
// font, on white. It takes neither focus nor clicks.
class StylePreview : public wxWindow {
public:
    explicit StylePreview(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "ID_FONT_PREVIEW")
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &StylePreview::OnPaint, this);
    }

    void SetStyle(const ScriptStyle& style)
    {
        m_font = FontOf(style);
        Refresh();
    }
    void SetSampleText(const wxString& text)
    {
        m_text = text;
        Refresh();
    }
    const wxString& GetSampleText() const { return m_text; }
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(m_font);
        dc.SetTextForeground(GetForegroundColour());
        const wxSize size = GetClientSize();
        const wxSize extent = dc.GetTextExtent(m_text);
        dc.DrawText(m_text, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
    }

    wxFont m_font;
    wxString m_text;
};

wxStaticText* NewLabel(wxWindow* parent, const wxString& label, const wxString& name)
{
    return new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, name);
}

wxChoice* NewChoice(wxWindow* parent, wxWindowID id, const wxString& name, int width,
                    const wxArrayString& items = wxArrayString())
{
    auto* choice =
        new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1), items, 0, wxDefaultValidator, name);
    AddToTabOrder(choice, &VLDialog::OnControlKeyDown);
    return choice;
}

VLTextCtrl* NewField(wxWindow* parent, const wxString& name, int width = -1)
{
    auto* field = new VLTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(width, -1), 0,
                                 wxDefaultValidator, name);
    AddToTabOrder(field, &VLDialog::OnControlKeyDown);
    return field;
}

wxCheckBox* NewBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& name)
{
    auto* box = new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    AddToTabOrder(box, &VLDialog::OnControlKeyDown);
    return box;
}

// A label and its control as one row of a two-column grid.
void AddPair(wxFlexGridSizer* grid, wxWindow* label, wxWindow* control, int border)
{
    grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    grid->Add(control, 1, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, border);
}

wxFlexGridSizer* NewTwoColumns()
{
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    return grid;
}

// Sets value and its set-mask bit when they differ.
template <typename T>
void Store(ScriptStyle& style, T& field, const T& value, uint32_t bit)
{
    if (field != value) {
        field = value;
        style.set_mask |= bit;
    }
}

}  // namespace

wxBEGIN_EVENT_TABLE(ModifyStyleDialog, VLDialog)
    EVT_BUTTON(wxID_OK, ModifyStyleDialog::OnOK)
    EVT_CHOICE(ID_ELEMENT_CHOICE, ModifyStyleDialog::OnElementChoice)
    EVT_BUTTON(ID_FONT_BUTTON, ModifyStyleDialog::OnFont)
    EVT_CHECKBOX(ID_UPPERCASE, ModifyStyleDialog::OnUppercase)
    EVT_CHOICE(ID_BASE_CHOICE, ModifyStyleDialog::OnBaseElementChoice)
wxEND_EVENT_TABLE()

ModifyStyleDialog::ModifyStyleDialog(wxWindow* parent, ScriptEditor& editor, int32_t index, ScriptStyle* record)
    : m_opener(parent), m_editor(editor), m_screenplay(editor.Script()), m_working(nullptr, 0), m_index(index),
      m_create(index >= static_cast<int32_t>(editor.Script().styles.size()))
{
    if (record != nullptr) {
        m_working = *record;
        m_working.set_mask |= kStyleName;
        m_current = record;
    }
    const wxString title = m_create ? _("Create Element") : _("Modify Element Style");
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
           title + " dialog");
    BuildControls();
    if (m_create) {
        m_element_label->Hide();
        m_element->Hide();
    } else {
        const int count = static_cast<int>(m_element->GetCount());
        m_element->SetSelection(m_index >= 0 && m_index < count ? m_index : 0);
        wxCommandEvent none;
        OnElementChoice(none);
    }
    FillControls();
    UpdatePreview();
    GetSizer()->SetSizeHints(this);
    Fit();
    CentreOnParent();
}

ModifyStyleDialog::~ModifyStyleDialog() = default;

void ModifyStyleDialog::BuildControls()
{
    const int b = ScaledPixels(this, 5);
    const int wide = ConvertDialogToPixels(wxSize(120, 0)).x;
    const int narrow = ConvertDialogToPixels(wxSize(60, 0)).x;
    const int element_width = ConvertDialogToPixels(wxSize(70, 0)).x;

    m_element_label = NewLabel(this, _("&Element to modify:"), "ID_STATICTEXT_ELEMENT");
    wxArrayString elements;
    for (size_t i = 0; i < m_screenplay.styles.size(); ++i)
        elements.Add(i == 0 ? _("Unformatted Text") : wxString(m_screenplay.styles[i]->name));
    m_element = NewChoice(this, ID_ELEMENT_CHOICE, _("Element choice"), wide, elements);
    m_name_label = NewLabel(this, _("&Name:"), "ID_STATICTEXT_NAME");
    m_name = NewField(this, _("Name text"), wide);
    m_line1 = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "ID_STATICLINE1");
    m_font = new wxButton(this, ID_FONT_BUTTON, _("&Font..."), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, _("Font button"));
    AddToTabOrder(m_font, &VLDialog::OnControlKeyDown);
    m_uppercase = NewBox(this, ID_UPPERCASE, _("&Uppercase"), _("Uppercase checkbox"));
    m_uppercase->SetValue(false);
    auto* preview = new StylePreview(this);
    preview->SetMinSize(wxSize(wide, ConvertDialogToPixels(wxSize(0, 24)).y));
    preview->Disable();
    m_preview = preview;
    m_line2 = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "ID_STATICLINE2");
    m_left_label = NewLabel(this, _("&Left indent:"), "ID_STATICTEXT_LEFT");
    m_left = NewField(this, _("Left indent text"));
    m_right_label = NewLabel(this, _("&Right indent:"), "ID_STATICTEXT_RIGHT");
    m_right = NewField(this, _("Right indent text"));
    m_first_label = NewLabel(this, _("First li&ne indent:"), "ID_STATICTEXT_FIRST");
    m_first = NewField(this, _("First line indent text"));
    m_align_label = NewLabel(this, _("Ali&gnment:"), "ID_STATICTEXT_ALIGNMENT");
    wxArrayString aligns;
    aligns.Add(_("Left"));
    aligns.Add(_("Center"));
    aligns.Add(_("Right"));
    aligns.Add(_("Justify"));
    m_align = NewChoice(this, wxID_ANY, _("Alignment choice"), narrow, aligns);
    m_column_label = NewLabel(this, _("&Column:"), "ID_STATICTEXT_COLUMN");
    wxArrayString columns;
    columns.Add(_("Default"));
    columns.Add(_("Left"));
    columns.Add(_("Right"));
    m_column = NewChoice(this, wxID_ANY, _("Column choice"), narrow, columns);
    m_space_before_label = NewLabel(this, _("S&pace before:"), "ID_STATICTEXT_SPACEBEFORE");
    wxArrayString spaces;
    for (const char* item : {"0", "0.5", "1", "1.5", "2"})
        spaces.Add(wxGetTranslation(item));
    m_space_before = NewChoice(this, wxID_ANY, _("Space before choice"), narrow, spaces);
    m_line_spacing_label = NewLabel(this, _("L&ine spacing:"), "ID_STATICTEXT_LINESPACING");
    wxArrayString spacings;
    for (const char* item : {"1", "1.5", "2"})
        spacings.Add(wxGetTranslation(item));
    m_line_spacing = NewChoice(this, wxID_ANY, _("Line spacing choice"), narrow, spacings);
    m_keep = NewBox(this, wxID_ANY, _("Keep &with next"), _("Keep with next checkbox"));
    m_page_break = NewBox(this, wxID_ANY, _("&Page break before"), _("Page break before checkbox"));
    m_act_break = NewBox(this, wxID_ANY, _("&Act break"), _("Act break checkbox"));
    m_line3 = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "ID_STATICLINE3");
    m_base_label = NewLabel(this, _("&Base element:"), "ID_STATICTEXT_BASESTYLE");
    m_base = NewChoice(this, ID_BASE_CHOICE, _("Base element choice"), element_width);
    m_enter_label = NewLabel(this, _("Enter &key:"), "ID_STATICTEXT_ENTERSTYLE");
    m_enter = NewChoice(this, wxID_ANY, _("Enter key choice"), element_width);
    m_tab_before_label = NewLabel(this, _("&Tab key before:"), "ID_STATICTEXT_TABBEFORE");
    m_tab_before = NewChoice(this, wxID_ANY, _("Tab key before choice"), element_width);
    m_tab_after_label = NewLabel(this, _("Tab ke&y after:"), "ID_STATICTEXT_TABAFTER");
    m_tab_after = NewChoice(this, wxID_ANY, _("Tab key after choice"), element_width);
    const OKCancelRow buttons = MakeOKCancelRow(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    AddToTabOrder(m_ok, &VLDialog::OnControlKeyDown);
    AddToTabOrder(m_cancel, &VLDialog::OnControlKeyDown);
    m_ok->SetDefault();
    m_ok->SetFocus();

    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    auto* names = NewTwoColumns();
    AddPair(names, m_element_label, m_element, b);
    AddPair(names, m_name_label, m_name, b);
    top->Add(names, 1, wxALL | wxEXPAND, 2 * b);
    top->Add(m_line1, 0, wxLEFT | wxRIGHT | wxEXPAND, 2 * b);

    auto* font_row = NewTwoColumns();
    auto* font_column = new wxFlexGridSizer(1, 0, 0);
    font_column->Add(m_font, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    font_column->Add(m_uppercase, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    font_row->Add(font_column, 0, wxALIGN_CENTER_VERTICAL);
    font_row->Add(m_preview, 1, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, b);
    top->Add(font_row, 1, wxALL | wxEXPAND, 2 * b);
    top->Add(m_line2, 0, wxLEFT | wxRIGHT | wxEXPAND, 2 * b);

    auto* paragraph_row = new wxBoxSizer(wxHORIZONTAL);
    auto* indents = NewTwoColumns();
    AddPair(indents, m_left_label, m_left, b);
    AddPair(indents, m_right_label, m_right, b);
    AddPair(indents, m_first_label, m_first, b);
    AddPair(indents, m_align_label, m_align, b);
    AddPair(indents, m_column_label, m_column, b);
    paragraph_row->Add(indents, 1, wxEXPAND);
    auto* right_column = new wxFlexGridSizer(1, 0, 0);
    auto* spacing = NewTwoColumns();
    AddPair(spacing, m_space_before_label, m_space_before, b);
    AddPair(spacing, m_line_spacing_label, m_line_spacing, b);
    right_column->Add(spacing, 0, wxEXPAND);
    auto* boxes = new wxFlexGridSizer(1, 0, 0);
    for (wxCheckBox* box : {m_keep, m_page_break, m_act_break})
        boxes->Add(box, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    right_column->Add(boxes, 0, wxEXPAND);
    paragraph_row->Add(right_column, 1, wxEXPAND);
    top->Add(paragraph_row, 1, wxALL | wxEXPAND, 2 * b);
    top->Add(m_line3, 0, wxLEFT | wxRIGHT | wxEXPAND, 2 * b);

    auto* follow_row = new wxBoxSizer(wxHORIZONTAL);
    auto* base_enter = NewTwoColumns();
    AddPair(base_enter, m_base_label, m_base, b);
    AddPair(base_enter, m_enter_label, m_enter, b);
    follow_row->Add(base_enter, 1, wxEXPAND);
    auto* tabs = NewTwoColumns();
    AddPair(tabs, m_tab_before_label, m_tab_before, b);
    AddPair(tabs, m_tab_after_label, m_tab_after, b);
    follow_row->Add(tabs, 1, wxEXPAND);
    top->Add(follow_row, 1, wxALL | wxEXPAND, 2 * b);

    top->Add(buttons.sizer, 0, wxALL | wxALIGN_RIGHT, 2 * b);
    top->AddSpacer(b);
    SetSizer(top);
}

bool ModifyStyleDialog::Run()
{
    return ShowModal() == wxID_OK;
}

void ModifyStyleDialog::FillControls()
{
    const int unit = GetMeasurementUnit();
    m_name->ChangeValue(!m_create && m_index == 0 ? _("Unformatted Text") : wxString(m_working.name));
    m_uppercase->SetValue(HasCapitals(m_working));
    m_left->ChangeValue(FormatMeasurement(m_working.leftindent, unit));
    m_right->ChangeValue(FormatMeasurement(m_working.rightindent, unit));
    m_first->ChangeValue(FormatMeasurement(m_working.firstlineindent, unit));

    int space = 0;
    const double spaces[] = {0.5, 1.0, 1.5, 2.0};
    for (int i = 0; i < 4; ++i) {
        if (NearlyEqual(m_working.spacebefore, spaces[i]))
            space = i + 1;
    }
    m_space_before->SetSelection(space);
    int spacing = 0;
    if (NearlyEqual(m_working.linespacing, 1.5))
        spacing = 1;
    else if (NearlyEqual(m_working.linespacing, 2.0))
        spacing = 2;
    m_line_spacing->SetSelection(spacing);
    const int align = m_working.align;
    m_align->SetSelection(align >= kAlignCentre && align <= kAlignJustify ? align - 1 : 0);
    const int column = m_working.column;
    m_column->SetSelection(column >= 0 && column < static_cast<int>(m_column->GetCount()) ? column : wxNOT_FOUND);
    m_keep->SetValue(m_working.keepwithnext);
    m_page_break->SetValue(m_working.pagebreakbefore);
    m_act_break->SetValue(m_working.actbreak);

    wxChoice* const followers[] = {m_enter, m_tab_before, m_tab_after};
    m_base->Clear();
    for (wxChoice* choice : followers)
        choice->Clear();
    const size_t count = m_screenplay.styles.size();
    for (size_t i = 0; i < count; ++i) {
        const wxString name = m_screenplay.styles[i]->name;
        if (i < static_cast<size_t>(kBuiltinCount))
            m_base->Append(name);
        for (wxChoice* choice : followers)
            choice->Append(name);
    }
    for (wxChoice* choice : followers) {
        choice->Append(" ");
        choice->SetSelection(wxNOT_FOUND);
    }
    m_base->SetSelection(m_base->IsEmpty() ? wxNOT_FOUND : 0);
    const wxString base_name = m_working.basestyle;
    const wxString follower_names[] = {m_working.style_enter, m_working.style_tab_before,
                                       m_working.style_tab_after};
    for (size_t i = 0; i < count; ++i) {
        const wxString name = m_screenplay.styles[i]->name;
        if (base_name == name)
            m_base->SetSelection(i < static_cast<size_t>(kBuiltinCount) ? static_cast<int>(i) : wxNOT_FOUND);
        for (int k = 0; k < 3; ++k) {
            if (follower_names[k] == name)
                followers[k]->SetSelection(static_cast<int>(i));
        }
    }
    for (wxChoice* choice : followers) {
        if (choice->GetSelection() == wxNOT_FOUND)
            choice->SetSelection(static_cast<int>(choice->GetCount()) - 1);
    }

    if (m_create) {
        m_index = static_cast<int32_t>(count);
        m_name->SetFocus();
        m_name->SelectAll();
    } else {
        m_index = m_element->GetSelection();
    }
    m_name->Enable(m_create || m_index != 0);
    m_base->Enable(m_index >= kBuiltinCount);
}

void ModifyStyleDialog::ReadControls(ScriptStyle& s)
{
    const wxString name = m_name->GetValue();
    if (m_index >= 1 && name != wxString(s.name)) {
        s.name = name;
        s.set_mask |= kStyleName;
    }
    // The box follows the working style: OnUppercase keeps them in step.
    if (m_uppercase->GetValue() != HasCapitals(s))
        m_uppercase->SetValue(HasCapitals(s));

    const int unit = GetMeasurementUnit();
    Store<int32_t>(s, s.leftindent, ParseMeasurement(m_left->GetValue(), unit), kStyleLeftIndent);
    Store<int32_t>(s, s.rightindent, ParseMeasurement(m_right->GetValue(), unit), kStyleRightIndent);
    Store<int32_t>(s, s.firstlineindent, ParseMeasurement(m_first->GetValue(), unit), kStyleFirstLineIndent);
    if (m_space_before->GetSelection() != wxNOT_FOUND)
        Store(s, s.spacebefore, ParseEnglishNumber(m_space_before->GetStringSelection()), kStyleSpaceBefore);
    if (m_line_spacing->GetSelection() != wxNOT_FOUND)
        Store(s, s.linespacing, ParseEnglishNumber(m_line_spacing->GetStringSelection()), kStyleLineSpacing);
    if (m_align->GetSelection() != wxNOT_FOUND)
        Store<int32_t>(s, s.align, m_align->GetSelection() + 1, kStyleAlign);
    if (m_column->GetSelection() != wxNOT_FOUND)
        Store<int32_t>(s, s.column, m_column->GetSelection(), kStyleColumn);
    Store(s, s.keepwithnext, m_keep->GetValue(), kStyleKeepWithNext);
    Store(s, s.pagebreakbefore, m_page_break->GetValue(), kStylePageBreakBefore);
    Store(s, s.actbreak, m_act_break->GetValue(), kStyleActBreak);

    const int count = static_cast<int>(m_screenplay.styles.size());
    const int base = m_base->GetSelection();
    if (m_index >= kBuiltinCount && base != wxNOT_FOUND && base < count) {
        const ScriptStyle& chosen = *m_screenplay.styles[static_cast<size_t>(base)];
        if (!(*s.GetBaseStyle() == chosen))
            s.SetBaseStyle(chosen);
    }
    const auto follower = [&](wxChoice* choice) -> wxString {
        const int selection = choice->GetSelection();
        const wxString text = choice->GetStringSelection();
        if (selection == wxNOT_FOUND || selection == m_index || text.empty() || text == " " || selection >= count)
            return wxString();
        return m_screenplay.styles[static_cast<size_t>(selection)]->name;
    };
    s.style_enter = follower(m_enter);
    s.style_tab_before = follower(m_tab_before);
    s.style_tab_after = follower(m_tab_after);
}

bool ModifyStyleDialog::HasChanged()
{
    if (m_current == nullptr)
        return false;
    ScriptStyle copy(m_working);
    ReadControls(copy);
    return !(wxString(copy.name) == wxString(m_current->name) && copy == *m_current);
}

bool ModifyStyleDialog::Validate()
{
    const wxString caption = _("Modify Element Error");
    const int count = static_cast<int>(m_screenplay.styles.size());
    if (m_index != 0) {
        const wxString name = TrimText(m_name->GetValue(), true);
        if (name.empty()) {
            ShowMessageBox(_("Element name cannot be empty."), caption, wxOK | wxICON_EXCLAMATION, m_opener);
            m_name->SetFocus();
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (i == m_index)
                continue;
            if (CompareText(name, m_screenplay.styles[static_cast<size_t>(i)]->name, false) == 0 ||
                CompareText(name, _("Unformatted Text"), false) == 0) {
                ShowMessageBox(_("Element name is already in use."), caption, wxOK | wxICON_EXCLAMATION, m_opener);
                m_name->SetFocus();
                return false;
            }
        }
    }
    const ScriptStyle* current = m_current;
    const bool font_changed = current == nullptr || wxString(m_working.font) != wxString(current->font) ||
                              m_working.size != current->size;
    if (font_changed && !IsMonospaceFontName(m_working.font, m_working.size, kSlantUpright, kWeightNormal, false)) {
        const int answer = ShowMessageBox(_("The selected font is not a standard screenplay font.\n\n"
                                            "Are you sure you wish to change the font?"),
                                          _("Nonstandard Font"), wxOK | wxCANCEL | wxICON_EXCLAMATION, m_opener);
        if (answer != wxOK) {
            m_font->SetFocus();
            return false;
        }
    }

    const wxString indent_caption = _("Modify Element Style Error");
    const int unit = GetMeasurementUnit();
    const int width = m_screenplay.page_width - m_screenplay.margin_right - m_screenplay.margin_left;
    const int left = ParseMeasurement(m_left->GetValue(), unit);
    const int right = ParseMeasurement(m_right->GetValue(), unit);
    const int first = ParseMeasurement(m_first->GetValue(), unit);
    const auto refuse = [&](const wxString& message, wxWindow* field) {
        ShowMessageBox(message, indent_caption, wxOK | wxICON_EXCLAMATION, m_opener);
        field->SetFocus();
        return false;
    };
    if (left < -m_screenplay.margin_left || left > width)
        return refuse(_("Left indent is not a valid value."), m_left);
    if (right < -m_screenplay.margin_right || right > width)
        return refuse(_("Right indent is not a valid value."), m_right);
    if (first > width)
        return refuse(_("First line indent is not a valid value."), m_first);
    const double remaining = static_cast<double>(width) - right - left;
    if (remaining <= 25.4)
        return refuse(_("Left and right indents together cannot be greater than the text width."), m_left);
    return true;
}

bool ModifyStyleDialog::Apply()
{
    ScriptStyle copy(m_working);
    ReadControls(copy);
    if (m_create)
        *m_current = copy;
    else
        m_editor.DoModifyStyle(m_index, copy, wxString());
    return true;
}

void ModifyStyleDialog::OnOK(wxCommandEvent&)
{
    // A new element is always checked, edited or not: its opener's name may
    // already be taken, and two elements of one name cannot be told apart.
    if (m_create || HasChanged()) {
        if (!Validate())
            return;
        Apply();
    }
    EndDialog(wxID_OK);
}

void ModifyStyleDialog::OnElementChoice(wxCommandEvent&)
{
    if (m_create)
        return;
    if (HasChanged()) {
        const wxString shown = m_screenplay.styles[static_cast<size_t>(m_index)]->name;
        const int answer = ShowMessageBox(wxString::Format(_("Do you want to save changes to %s?"), shown),
                                          _("Element Style Modified"), wxYES_NO | wxCANCEL);
        if (answer == wxCANCEL) {
            m_element->SetSelection(m_index);
            return;
        }
        // A save on switching passes the same checks as OK: values that OK
        // would refuse never reach the screenplay this way either.
        if (answer == wxYES) {
            if (!Validate()) {
                m_element->SetSelection(m_index);
                return;
            }
            Apply();
            // A saved new name shows in the list at once.
            if (m_index > 0)
                m_element->SetString(static_cast<unsigned>(m_index),
                                     m_screenplay.styles[static_cast<size_t>(m_index)]->name);
        }
    }
    const int selection = m_element->GetSelection();
    if (selection < 0 || selection >= static_cast<int>(m_screenplay.styles.size()))
        return;
    m_index = selection;
    m_current = m_screenplay.styles[static_cast<size_t>(selection)];
    m_working = *m_current;
    m_working.set_mask |= kStyleName;
    FillControls();
    UpdatePreview();
}

void ModifyStyleDialog::OnBaseElementChoice(wxCommandEvent&)
{
    if (!m_create)
        return;
    const int selection = m_base->GetSelection();
    if (selection < 0 || selection >= static_cast<int>(m_screenplay.styles.size()))
        return;
    const wxString name = m_name->GetValue();
    const ScriptStyle& base = *m_screenplay.styles[static_cast<size_t>(selection)];
    m_working = base;
    m_working.name = name;
    m_working.set_mask |= kStyleName;
    m_working.SetBaseStyle(base);
    m_working.builtin = 0;
    m_working.builtin_index = -1;
    FillControls();
    UpdatePreview();
}

void ModifyStyleDialog::OnFont(wxCommandEvent&)
{
    ScriptStyle copy(m_working);
    const ScriptStyle& base = *copy.GetBaseStyle();
    const uint32_t mixed = Screenplay::GetFormatDifferences(copy, base);
    const auto* view = dynamic_cast<const ScriptViewer*>(m_screenplay.viewer);
    const double zoom = view != nullptr ? view->GetZoom() : 1.0;
    if (ShowFontDialog(this, copy, wxString(), zoom, mixed, base)) {
        Screenplay::ApplyFormat(m_working, copy, 0, false);
        m_working.requested_font = wxString();
        m_working.set_mask |= copy.set_mask & (kStyleWeight | kStyleSlant | kStyleUnderline);
    }
    UpdatePreview();
}

void ModifyStyleDialog::OnUppercase(wxCommandEvent&)
{
    if (m_uppercase->GetValue()) {
        m_working.effects_set |= kEffectAllCaps;
        m_working.effects |= kEffectAllCaps;
        m_working.set_mask |= kStyleEffects;
    } else {
        m_working.effects_set &= ~static_cast<uint64_t>(kEffectAllCaps);
        m_working.effects &= ~static_cast<uint64_t>(kEffectAllCaps);
        if (m_working.effects == 0)
            m_working.set_mask &= ~static_cast<uint32_t>(kStyleEffects);
    }
    UpdatePreview();
}

void ModifyStyleDialog::UpdatePreview()
{
    wxString text = wxString(m_working.font) + wxString::Format(_(" %u pt"), static_cast<unsigned>(m_working.size));
    ScriptStyle shown(m_working);
    shown.size = static_cast<int32_t>(std::trunc(m_working.size * GetPrefs().GetDouble("Zoom")));
    shown.set_mask |= kStyleSize;
    auto* preview = static_cast<StylePreview*>(m_preview);
    preview->SetStyle(shown);
    if (HasCapitals(m_working))
        MakeUpperCase(text);
    preview->SetSampleText(text);
    preview->SetForegroundColour(m_working.color.IsOk() ? wxColour(m_working.color) : *wxBLACK);
    preview->SetBackgroundColour(*wxWHITE);
}

wxString ModifyStyleDialog::GetPreviewText() const
{
    return static_cast<const StylePreview*>(m_preview)->GetSampleText();
}
