#include "formatting/fontdialog.h"

#include "app/mainwindowservices.h"
#include "chrome/vlhtmlwindow.h"
#include "formatting/colourswatch.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "prefs/prefs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/fontdlg.h>
#include <wx/fontenum.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr int kMinimumSize = 2;
constexpr int kMaximumSize = 200;
constexpr int kFaceListId = wxID_HIGHEST + 1;
constexpr int kSizeListId = wxID_HIGHEST + 2;
constexpr int kFaceFieldId = wxID_HIGHEST + 3;
constexpr int kSizeFieldId = wxID_HIGHEST + 4;
constexpr int kSwatchId = wxID_HIGHEST + 5;
constexpr uint32_t kFontBits = kStyleFace | kStyleSize | kStyleWeight | kStyleSlant | kStyleUnderline;

bool Has(uint64_t mixed, uint32_t bit)
{
    return (static_cast<uint32_t>(mixed & 0xFFFFFFFFu) & bit) != 0;
}

// The C library's reading of a decimal integer: leading blanks and a sign,
// digits up to the first other character, 0 without digits. Values past
// the int range stay past the accepted sizes.
int ReadDecimal(const wxString& text)
{
    const std::string bytes = text.utf8_string();
    errno = 0;
    const long value = std::strtol(bytes.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

wxFont FontOfStyle(const ScriptStyle& style, int size)
{
    return wxFont(size > 0 ? size : 12, wxFONTFAMILY_DEFAULT,
                  style.slant > kSlantUpright ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  style.weight > kWeightNormal ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, style.underline != 0,
                  wxString(style.font));
}

// A label over its field over its list, the list taking the height; a
// wide column also takes the width, the field with it.
wxFlexGridSizer* LabelledColumn(wxWindow* label, wxWindow* field, wxWindow* list, bool wide, int border)
{
    auto* column = new wxFlexGridSizer(1, 0, 0);
    if (wide)
        column->AddGrowableCol(0);
    column->AddGrowableRow(2);
    column->Add(label, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL, border);
    column->Add(field, 0, wxALL | wxALIGN_CENTER_VERTICAL | (wide ? wxEXPAND : 0), border);
    column->Add(list, 0, wxALL | wxEXPAND, border);
    return column;
}

// The item of the list equal to the text in any case, or wxNOT_FOUND.
int FindSizeItem(const wxListBox& list, const wxString& text)
{
    for (unsigned int n = 0; n < list.GetCount(); ++n) {
        if (list.GetString(n).IsSameAs(text, false))
            return static_cast<int>(n);
    }
    return wxNOT_FOUND;
}

// A face name as HTML text: a name is the system's, and one holding markup
// must show as itself, not change the row.
wxString EscapeFaceName(const wxString& face)
{
    wxString out;
    out.reserve(face.length());
    for (const wxUniChar c : face) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

wxArrayString InstalledFaces()
{
    wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    faces.Sort();
    return faces;
}

}  // namespace

// ---- FontHtmlListBox

// clang-format off
wxBEGIN_EVENT_TABLE(FontHtmlListBox, VLHtmlListBox)
    EVT_MOUSEWHEEL(FontHtmlListBox::OnMouseWheel)
wxEND_EVENT_TABLE()
// clang-format on

FontHtmlListBox::FontHtmlListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name)
    : VLHtmlListBox(parent, id, pos, size, style, name)
{
}

FontHtmlListBox::~FontHtmlListBox() = default;

void FontHtmlListBox::OnMouseWheel(wxMouseEvent& event)
{
    PassVerticalWheelOnly(event);
}

void FontHtmlListBox::SetFaces(const wxArrayString& list)
{
    faces = list;
    SetItemCount(faces.size());
    Refresh();
}

wxString FontHtmlListBox::GetFace(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= faces.size())
        return wxString();
    return faces[static_cast<size_t>(index)];
}

int FontHtmlListBox::FindFace(const wxString& face) const
{
    for (size_t n = 0; n < faces.size(); ++n) {
        if (faces[n] == face)
            return static_cast<int>(n);
    }
    return wxNOT_FOUND;
}

int FontHtmlListBox::FindFaceOrPrefix(const wxString& text) const
{
    const int exact = FindFace(text);
    if (exact != wxNOT_FOUND)
        return exact;
    for (size_t n = 0; n < faces.size(); ++n) {
        if (CompareText(faces[n].Left(text.length()), text, false) == 0)
            return static_cast<int>(n);
    }
    return wxNOT_FOUND;
}

wxString FontHtmlListBox::FormatFaceName(const wxString& face)
{
    const wxString text = EscapeFaceName(face);
    wxString html = "<font size=\"+2\"";
    if (!face.empty() && face != _("(none)"))
        html += " face=\"" + text + "\"";
    return html + ">" + text + "</font>";
}

wxString FontHtmlListBox::OnGetItem(size_t n) const
{
    if (faces.empty() || n >= faces.size())
        return wxString();
    return FormatFaceName(faces[n]);
}

// ---- FontPreviewCtrl

// clang-format off
wxBEGIN_EVENT_TABLE(FontPreviewCtrl, wxWindow)
    EVT_PAINT(FontPreviewCtrl::OnPaint)
    EVT_LEFT_DOWN(FontPreviewCtrl::OnLeftDown)
wxEND_EVENT_TABLE()
// clang-format on

FontPreviewCtrl::FontPreviewCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, name)
{
    InitSamples();
}

FontPreviewCtrl::~FontPreviewCtrl() = default;

void FontPreviewCtrl::InitSamples()
{
    m_samples = GetSampleQuotations(3);
    const bool smart = GetPrefs().GetBool("Smart quotes");
    for (size_t n = 0; n < m_samples.size() && n < 4; ++n) {
        wxString& sample = m_samples[n];
        if (smart) {
            sample.Replace("'", wxString(wxUniChar(0x2019)));
            sample = wxString(wxUniChar(0x201C)) + sample + wxString(wxUniChar(0x201D));
        } else {
            sample = "\"" + sample + "\"";
        }
    }
    wxString characters = "ABCDEFGHIJabcdefghij1234567890\n,.!?'()\"<>:;--/";
    characters << wxUniChar(0x2014) << "&#$%^*" << wxUniChar(0x2018) << wxUniChar(0x2019) << "{}[]"
               << wxUniChar(0x201C) << wxUniChar(0x201D);
    m_samples.Add(characters);
    m_sample_index = -1;
    SetForegroundColour(*wxBLACK);
    SetBackgroundColour(*wxWHITE);
}

void FontPreviewCtrl::SetSampleText(const wxString& text)
{
    m_samples.Insert(text, 0);
    m_sample_index = 0;
    Refresh();
}

void FontPreviewCtrl::SetStyle(const ScriptStyle& style)
{
    m_style = style;
    m_font = FontOfStyle(style, style.size);
    const wxColour colour = style.color;
    SetForegroundColour(colour.IsOk() ? colour : *wxBLACK);
    Refresh();
}

wxString FontPreviewCtrl::GetShownText() const
{
    wxString text = m_sample_index >= 0 && static_cast<size_t>(m_sample_index) < m_samples.size()
                        ? m_samples[static_cast<size_t>(m_sample_index)]
                        : wxString(_("ABCDEFGHIJabcdefghij1234567890"));
    if (m_style.HasEffect(1))
        text.MakeUpper();
    return text;
}

void FontPreviewCtrl::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    dc.SetUserScale(m_scale, m_scale);
    if (!m_font.IsOk())
        return;
    dc.SetFont(m_font);
    wxString text = GetShownText();
    const wxSize client = GetClientSize();
    const int width = static_cast<int>(client.x / m_scale);
    const int height = static_cast<int>(client.y / m_scale);
    const long style = GetWindowStyleFlag();
    if ((style & kPreviewNoWrap) == 0)
        text = WrapTextToWidth(dc, text, width - 4, -1);
    if ((style & kPreviewEllipsisBits) != 0)
        text = EllipsizeToWidth(dc, text, width - 4);
    wxCoord text_width = 0;
    wxCoord text_height = 0;
    dc.GetMultiLineTextExtent(text, &text_width, &text_height);
    int x = 2;
    if ((style & kPreviewCentreHorizontal) != 0)
        x = std::max(2, width / 2 - text_width / 2);
    else if ((style & kPreviewAlignRight) != 0)
        x = width - text_width - 2;
    const int y = (style & kPreviewCentreVertical) != 0 ? std::max(2, height / 2 - text_height / 2) : 2;
    dc.SetTextForeground(GetForegroundColour());
    dc.SetClippingRegion(2, 2, width - 4, height - 4);
    dc.DrawText(text, x, y);
    dc.DestroyClippingRegion();
}

void FontPreviewCtrl::OnLeftDown(wxMouseEvent& /*event*/)
{
    ++m_sample_index;
    if (m_sample_index >= static_cast<int>(m_samples.size()))
        m_sample_index = 0;
    Refresh();
}

// ---- FontDialog

// clang-format off
wxBEGIN_EVENT_TABLE(FontDialog, VLDialog)
    EVT_SIZE(FontDialog::OnSize)
    EVT_TEXT(wxID_ANY, FontDialog::OnText)
    EVT_LISTBOX(wxID_ANY, FontDialog::OnListBox)
    EVT_BUTTON(kSwatchId, FontDialog::OnControlChanged)
    EVT_CHECKBOX(wxID_ANY, FontDialog::OnControlChanged)
    EVT_BUTTON(wxID_OK, FontDialog::OnOK)
    EVT_BUTTON(wxID_MORE, FontDialog::OnMore)
wxEND_EVENT_TABLE()
// clang-format on

FontDialog::FontDialog(wxWindow* parent)
    : m_opener(parent)
{
    m_style.set_mask = 0;
    m_base.set_mask = 0;
    Create(parent, wxID_ANY, _("Font"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "Font dialog");
    CreateControls();
}

FontDialog::~FontDialog() = default;

void FontDialog::CreateControls()
{
    const int border = static_cast<int>(5 * GetDisplayScaleFactor(this));
    m_face_label = new wxStaticText(this, wxID_ANY, _("&Font name:"), wxDefaultPosition, wxDefaultSize, 0,
                                    "ID_STATICTEXT_FONT");
    m_face_field = new VLTextCtrl(this, kFaceFieldId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, _("Font name text control"));
    m_face_list = new FontHtmlListBox(this, kFaceListId, wxDefaultPosition,
                                      ConvertDialogToPixels(wxSize(180, 60)), wxBORDER_THEME,
                                      _("Font name list"));
    m_face_list->SetFaces(InstalledFaces());
    m_size_label = new wxStaticText(this, wxID_ANY, _("&Size:"), wxDefaultPosition, wxDefaultSize, 0,
                                    "ID_STATICTEXT_SIZE");
    m_size_field = new VLTextCtrl(this, kSizeFieldId, wxString(), wxDefaultPosition,
                                  wxSize(ConvertDialogToPixels(wxSize(30, 0)).x, -1), 0, wxDefaultValidator,
                                  _("Size text control"));
    wxArrayString sizes;
    for (int size = kMinimumSize; size <= kMaximumSize; size += 2)
        sizes.Add(wxString::Format("%d", size));
    m_size_list = new wxListBox(this, kSizeListId, wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(30, 0)).x, -1), sizes, wxLB_SINGLE,
                                wxDefaultValidator, _("Font size list"));
    const long three_state = wxCHK_3STATE;
    m_bold = new wxCheckBox(this, wxID_ANY, _("&Bold"), wxDefaultPosition, wxDefaultSize, three_state,
                            wxDefaultValidator, _("Bold checkbox"));
    m_italic = new wxCheckBox(this, wxID_ANY, _("&Italic"), wxDefaultPosition, wxDefaultSize, three_state,
                              wxDefaultValidator, _("Italic checkbox"));
    m_underline = new wxCheckBox(this, wxID_ANY, _("&Underline"), wxDefaultPosition, wxDefaultSize, three_state,
                                 wxDefaultValidator, _("Underline checkbox"));
    m_colour_label = new wxStaticText(this, wxID_ANY, _("&Color:"), wxDefaultPosition, wxDefaultSize, 0,
                                      "ID_STATICTEXT_COLOR");
    const int swatch = wxRound(24 * GetDisplayScaleFactor(this));
    m_swatch = new VLColorSwatch(this, kSwatchId, wxDefaultPosition, wxSize(swatch, swatch), wxBORDER_THEME,
                                 _("Color selector"));
    m_preview = new FontPreviewCtrl(this, wxID_ANY, wxDefaultPosition, ConvertDialogToPixels(wxSize(75, 40)),
                                    wxBORDER_NONE | kPreviewCentreHorizontal | kPreviewCentreVertical,
                                    "ID_STATIC_FONTPREVIEW");
    m_ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        _("OK button"));
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Cancel button"));
    m_more = new wxButton(this, wxID_MORE, _("&More..."), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          _("More button"));
    m_ok->SetDefault();
    m_more->Hide();
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_face_field, m_face_list, m_size_field, m_size_list,
                                                              m_swatch, m_ok, m_cancel, m_more})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);

    wxFlexGridSizer* face_column = LabelledColumn(m_face_label, m_face_field, m_face_list, true, border);
    wxFlexGridSizer* size_column = LabelledColumn(m_size_label, m_size_field, m_size_list, false, border);
    auto* face_and_size = new wxFlexGridSizer(2, 0, 0);
    face_and_size->AddGrowableCol(0);
    face_and_size->AddGrowableRow(0);
    face_and_size->Add(face_column, 1, wxEXPAND);
    face_and_size->Add(size_column, 1, wxEXPAND);

    auto* attributes = new wxFlexGridSizer(8, 0, 0);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL;
    attributes->Add(m_bold, 1, centred | wxALL, border);
    attributes->Add(border, border, 1, centred);
    attributes->Add(m_italic, 1, centred | wxALL, border);
    attributes->Add(border, border, 1, centred);
    attributes->Add(m_underline, 1, centred | wxALL, border);
    attributes->Add(border, border, 1, centred);
    attributes->Add(m_colour_label, 1, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, border);
    attributes->Add(m_swatch, 1, centred | wxALL, border);

    auto* preview = new wxFlexGridSizer(3, 0, 0);
    preview->AddGrowableCol(0);
    preview->Add(m_preview, 1, wxALL | wxEXPAND, border);

    auto* body = new wxFlexGridSizer(1, 0, 0);
    body->AddGrowableCol(0);
    body->AddGrowableRow(0);
    body->Add(face_and_size, 1, wxEXPAND);
    body->Add(attributes, 1, wxALIGN_CENTER_VERTICAL);
    body->Add(preview, 1, wxEXPAND | wxTOP, border);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(m_ok);
    buttons->AddButton(m_cancel);
    buttons->Realize();
    auto* button_row = new wxFlexGridSizer(3, 0, 0);
    button_row->AddGrowableCol(1);
    button_row->Add(m_more, 0, wxALIGN_CENTER_VERTICAL);
    button_row->Add(1, 1, 1, wxEXPAND | wxALL, border);
    button_row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);

    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(0);
    top->Add(body, 1, wxEXPAND | wxALL, border);
    top->Add(button_row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
    SetSizer(top);
    top->SetSizeHints(this);
    SetMinSize(GetSize());
    Centre(wxBOTH);
}

void FontDialog::SetStyle(const ScriptStyle& style, uint64_t mixed, const ScriptStyle& base, bool editing_style)
{
    m_style = style;
    m_base = base;
    m_mixed = mixed;

    if (style.IsSet(kStyleFace) && Has(mixed, kStyleFace)) {
        m_face_field->ChangeValue(wxString());
        m_face_list->SetSelection(wxNOT_FOUND);
    } else {
        const wxString face = style.IsSet(kStyleFace) ? wxString(style.font) : wxString(base.font);
        m_face_field->SetValue(face);
        // The exact face decides, not the prefix the field's change chose.
        m_face_list->SetSelection(m_face_list->FindFace(face));
    }
    if (editing_style)
        m_face_field->SelectAll();

    if (style.IsSet(kStyleSize) && Has(mixed, kStyleSize)) {
        m_size_field->ChangeValue(wxString());
        m_size_list->SetSelection(wxNOT_FOUND);
    } else {
        const wxString size = wxString::Format("%d", style.IsSet(kStyleSize) ? style.size : base.size);
        m_size_field->SetValue(size);
        m_size_list->SetSelection(FindSizeItem(*m_size_list, size));
    }

    const struct {
        wxCheckBox* box;
        uint32_t bit;
        bool value;
    } boxes[] = {{m_bold, kStyleWeight, style.weight > kWeightNormal},
                 {m_italic, kStyleSlant, style.slant > kSlantUpright},
                 {m_underline, kStyleUnderline, style.underline != 0}};
    for (const auto& entry : boxes) {
        if (Has(mixed, entry.bit)) {
            entry.box->SetWindowStyleFlag(entry.box->GetWindowStyleFlag() | wxCHK_ALLOW_3RD_STATE_FOR_USER);
            entry.box->Set3StateValue(editing_style ? (entry.value ? wxCHK_CHECKED : wxCHK_UNCHECKED)
                                                    : wxCHK_UNDETERMINED);
        } else {
            entry.box->Set3StateValue(entry.value ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        }
    }

    m_swatch->SetColor(Has(mixed, kStyleColour) ? wxColour() : wxColour(style.color));
    UpdatePreview();
}

int FontDialog::ReadSize() const
{
    return ReadDecimal(m_size_field->GetValue());
}

ScriptStyle FontDialog::GetStyle() const
{
    ScriptStyle result;
    result.set_mask = 0;
    const int face = m_face_list->GetSelection();
    if (face != wxNOT_FOUND) {
        result.font = m_face_list->GetFace(face);
        result.set_mask |= kStyleFace;
    }
    const int size = ReadSize();
    if (size >= kMinimumSize && size <= kMaximumSize) {
        result.size = size;
        result.set_mask |= kStyleSize;
    }
    // A box left undetermined gives nothing; checked sets the attribute;
    // unchecked sets it only where the text mixed it.
    const auto take = [&](const wxCheckBox* box, uint32_t bit, auto& field, auto on, auto off) {
        const wxCheckBoxState state = box->Get3StateValue();
        if (state == wxCHK_UNDETERMINED)
            return;
        field = state == wxCHK_CHECKED ? on : off;
        if (state == wxCHK_CHECKED || Has(m_mixed, bit))
            result.set_mask |= bit;
    };
    take(m_bold, kStyleWeight, result.weight, kWeightBold, kWeightNormal);
    take(m_italic, kStyleSlant, result.slant, kSlantItalic, kSlantUpright);
    take(m_underline, kStyleUnderline, result.underline, 1, 0);
    if (m_swatch->GetColor().IsOk()) {
        result.color = m_swatch->GetColor();
        result.set_mask |= kStyleColour;
    }
    return result;
}

void FontDialog::UpdatePreview()
{
    if (m_preview != nullptr)
        m_preview->SetStyle(GetStyle());
}

void FontDialog::OnText(wxCommandEvent& event)
{
    if (event.GetId() == kFaceFieldId) {
        const int found = m_face_list->FindFaceOrPrefix(m_face_field->GetValue());
        m_face_list->SetSelection(found);
        if (found != wxNOT_FOUND && !m_face_list->IsRowVisible(static_cast<size_t>(found)))
            m_face_list->ScrollToRow(static_cast<size_t>(found));
    } else if (event.GetId() == kSizeFieldId) {
        const int found = FindSizeItem(*m_size_list, m_size_field->GetValue());
        m_size_list->SetSelection(found);
        if (found != wxNOT_FOUND)
            m_size_list->EnsureVisible(found);
    } else {
        return;
    }
    UpdatePreview();
}

void FontDialog::OnListBox(wxCommandEvent& event)
{
    if (event.GetId() == kFaceListId) {
        const int selected = m_face_list->GetSelection();
        m_face_field->ChangeValue(selected != wxNOT_FOUND ? m_face_list->GetFace(selected) : wxString());
    } else if (event.GetId() == kSizeListId) {
        const int selected = m_size_list->GetSelection();
        m_size_field->ChangeValue(selected != wxNOT_FOUND ? m_size_list->GetString(static_cast<unsigned>(selected))
                                                          : wxString());
    }
    UpdatePreview();
}

void FontDialog::OnControlChanged(wxCommandEvent& /*event*/)
{
    UpdatePreview();
}

void FontDialog::OnSize(wxSizeEvent& event)
{
    if (!IsMainFrameDoubleBuffered() && m_preview != nullptr)
        m_preview->Refresh();
    event.Skip();
}

void FontDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (m_face_field->GetValue().empty() && !Has(m_mixed, kStyleFace)) {
        ShowMessageBox(_("Font name cannot be blank."), _("Invalid Font Name"), wxOK | wxICON_WARNING, m_opener);
        m_face_field->SetFocus();
        return;
    }
    const int size = ReadSize();
    if ((size < kMinimumSize || size > kMaximumSize) && !Has(m_mixed, kStyleSize)) {
        ShowMessageBox(_("Font size must be between 2 and 200 points."), _("Invalid Font Size"),
                       wxOK | wxICON_WARNING, m_opener);
        m_size_field->SetFocus();
        return;
    }
    // A face or size that only repeats the base stays unset in the result.
    if (!m_style.IsSet(kStyleFace) && m_face_field->GetValue() == wxString(m_base.font)) {
        m_face_field->ChangeValue(wxString());
        m_face_list->SetSelection(wxNOT_FOUND);
    }
    if (!m_style.IsSet(kStyleSize) && size == m_base.size) {
        m_size_field->ChangeValue(wxString());
        m_size_list->SetSelection(wxNOT_FOUND);
    }
    // Ends a modal run; shown otherwise (as by a test), it hides with the
    // answer kept.
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void FontDialog::OnMore(wxCommandEvent& /*event*/)
{
    ScriptStyle style = GetStyle();
    wxFontData data;
    data.SetInitialFont(FontOfStyle(style, style.size));
    data.SetColour(wxColour(style.color));
    wxFontDialog dialog(this, data);
    if (ShowModalDialog(GetMainWindow(), &dialog) != wxID_OK)
        return;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return;
    style.size = chosen.GetPointSize();
    style.slant = chosen.GetStyle() == wxFONTSTYLE_NORMAL ? kSlantUpright : kSlantItalic;
    style.weight = chosen.GetWeight() >= wxFONTWEIGHT_BOLD ? kWeightBold : kWeightNormal;
    style.underline = chosen.GetUnderlined() ? 1 : 0;
    style.font = chosen.GetFaceName();
    style.set_mask |= kFontBits;
    SetStyle(style, 0, gDefaultScriptStyle, false);
}

bool ShowFontDialog(wxWindow* parent, ScriptStyle& style, const wxString& sample, double scale, uint64_t mixed,
                    const ScriptStyle& base, bool editing_style)
{
    FontDialog dialog(parent);
    dialog.SetStyle(style, mixed, base, editing_style);
    dialog.GetPreview()->SetScale(scale);
    if (!sample.empty())
        dialog.GetPreview()->SetSampleText(sample);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    style = dialog.GetStyle();
    return true;
}
