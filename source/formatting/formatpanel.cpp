#include "formatting/formatpanel.h"

#include "app/mainframe.h"
#include "chrome/custombutton.h"
#include "commands/scripteditor.h"
#include "documents/documentnotebook.h"
#include "foundation/displayscale.h"
#include "foundation/theme.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "view/scriptviewer.h"

#include <wx/aui/auibook.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

wxDEFINE_EVENT(FormatPanelReselectEvent, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatPanel, VLPanel)
    EVT_SET_FOCUS(FormatPanel::OnSetFocus)
    EVT_KILL_FOCUS(FormatPanel::OnKillFocus)
    EVT_SIZE(FormatPanel::OnSize)
    EVT_CHAR(FormatPanel::OnChar)
    EVT_LIST_ITEM_DESELECTED(FormatPanel::kStyleListId, FormatPanel::OnItemDeselected)
    EVT_LIST_ITEM_SELECTED(FormatPanel::kStyleListId, FormatPanel::OnItemSelected)
    EVT_LIST_ITEM_ACTIVATED(FormatPanel::kStyleListId, FormatPanel::OnItemActivated)
    EVT_TIMER(FormatPanel::kReleaseTimerId, FormatPanel::OnTimer)
    EVT_COMMAND(FormatPanel::kStyleListId, FormatPanelReselectEvent, FormatPanel::OnReselect)
    EVT_TOGGLEBUTTON(wxID_ANY, FormatPanel::OnToggle)
    EVT_BUTTON(FormatPanel::kLineLengthId, FormatPanel::OnLineLength)
    EVT_BUTTON(FormatPanel::kChangeCaseId, FormatPanel::OnChangeCase)
    EVT_BUTTON(FormatPanel::kFontButtonId, FormatPanel::OnFont)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

struct ButtonSpec {
    int id;
    long kind;
    const char* tooltip;
    const char* name;
    const char* bitmap;
};

// The ten picture buttons, in creation (and tab) order.
const ButtonSpec kButtons[] = {
    {FormatPanel::kBoldId, wxCUSTBUT_TOGGLEBUTTON, wxTRANSLATE("Bold"), wxTRANSLATE("Bold button"),
     "text_bold_btn.png"},
    {FormatPanel::kItalicId, wxCUSTBUT_TOGGLEBUTTON, wxTRANSLATE("Italic"), wxTRANSLATE("Italic button"),
     "text_italic_btn.png"},
    {FormatPanel::kUnderlineId, wxCUSTBUT_TOGGLEBUTTON, wxTRANSLATE("Underline"), wxTRANSLATE("Underline button"),
     "text_underline_btn.png"},
    {FormatPanel::kStrikethroughId, wxCUSTBUT_TOGGLEBUTTON, wxTRANSLATE("Strikethrough"),
     wxTRANSLATE("Strikethrough button"), "text_strikethrough_btn.png"},
    {FormatPanel::kLeftId, wxCUSTBUT_TOGGLEBUTTON, wxTRANSLATE("Left align"), wxTRANSLATE("Left align button"),
     "text_align_btn_left.png"},
    {FormatPanel::kCentreId, wxCUSTBUT_TOGGLEBUTTON, wxTRANSLATE("Center"), wxTRANSLATE("Center align button"),
     "text_align_btn_center.png"},
    {FormatPanel::kRightId, wxCUSTBUT_TOGGLEBUTTON, wxTRANSLATE("Right align"), wxTRANSLATE("Right align button"),
     "text_align_btn_right.png"},
    {FormatPanel::kJustifyId, wxCUSTBUT_TOGGLEBUTTON, wxTRANSLATE("Justify"), wxTRANSLATE("Justify button"),
     "text_align_btn_justify.png"},
    {FormatPanel::kChangeCaseId, wxCUSTBUT_PUSHBUTTON, wxTRANSLATE("Change case"), wxTRANSLATE("Change case button"),
     "change_case_btn.png"},
    {FormatPanel::kLineLengthId, wxCUSTBUT_PUSHBUTTON, wxTRANSLATE("Adjust line length"),
     wxTRANSLATE("Line length button"), "arrows_btn.png"},
};

// A copy of the picture with every pixel black, its transparency kept.
wxBitmap Silhouette(const wxBitmap& bitmap)
{
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return wxNullBitmap;
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    std::fill(image.GetData(), image.GetData() + pixels * 3, static_cast<unsigned char>(0));
    return wxBitmap(image, -1, bitmap.GetScaleFactor());
}

}  // namespace

FormatPanel::FormatPanel(wxWindow* parent, MainFrame& frame)
    : m_frame(frame)
{
    Create(parent, kPanelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
           _("Format panel"));
    const double scale = GetDisplayScaleFactor(this);
    m_button_size = static_cast<int>(16 * scale);
    m_button_gap = static_cast<int>(4 * scale);
    CreateControls();
    ApplyColours();
    if (auto* notebook = wxDynamicCast(parent, wxAuiNotebook))
        notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &FormatPanel::OnNotebookPageChanged, this);
}

FormatPanel::~FormatPanel()
{
    m_changes.Reset();
    if (auto* notebook = wxDynamicCast(GetParent(), wxAuiNotebook))
        notebook->Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &FormatPanel::OnNotebookPageChanged, this);
}

void FormatPanel::CreateControls()
{
    const int s = m_button_size;
    const int g = m_button_gap;
    const int left = ConvertDialogToPixels(wxSize(8, 0)).x;
    const int top = ConvertDialogToPixels(wxSize(0, 8)).y;
    m_list = new wxListCtrl(this, kStyleListId, wxPoint(left, top), wxSize(16, 16),
                            wxLC_LIST | wxLC_SINGLE_SEL | wxBORDER_NONE, wxDefaultValidator, _("Style list"));
    AddToTabOrder(m_list, &VLPanel::OnControlKeyDown);
    m_list->Bind(wxEVT_CONTEXT_MENU, &FormatPanel::OnStyleListContextMenu, this);
    m_list->Bind(wxEVT_LEFT_UP, &FormatPanel::OnStyleListLeftUp, this);
    // The generic list takes its clicks in an inner window.
    for (wxWindow* inner : m_list->GetChildren())
        inner->Bind(wxEVT_LEFT_UP, &FormatPanel::OnStyleListLeftUp, this);

    wxCustomButton** slots[] = {&m_bold,  &m_italic, &m_underline, &m_strikethrough, &m_left,
                                &m_centre, &m_right, &m_justify,   &m_change_case,   &m_line_length};
    int x = left;
    for (size_t n = 0; n < std::size(kButtons); ++n) {
        const ButtonSpec& spec = kButtons[n];
        // Left align and change case open a group two buttons wide.
        if (spec.id == kLeftId || spec.id == kChangeCaseId)
            x += 2 * s - (s + g);
        auto* button = new wxCustomButton();
        button->Create(this, spec.id, wxString(), wxPoint(x, top), wxSize(s, s), spec.kind | wxBORDER_NONE,
                       wxDefaultValidator, wxGetTranslation(spec.name));
        button->SetToolTip(wxGetTranslation(spec.tooltip));
        AddToTabOrder(button, &VLPanel::OnControlKeyDown);
        *slots[n] = button;
        x += s + g;
    }
    m_font_button = new wxCustomButton();
    m_font_button->Create(this, kFontButtonId, _("Font..."), wxPoint(left, top),
                          wxSize(ConvertDialogToPixels(wxSize(40, 0)).x, -1), wxCUSTBUT_PUSHBUTTON | wxBORDER_NONE,
                          wxDefaultValidator, _("Font button"));
    AddToTabOrder(m_font_button, &VLPanel::OnControlKeyDown);
    m_font_label = new wxStaticText(this, kFontLabelId, wxString(), wxPoint(left, top), wxSize(216, 32),
                                    wxST_NO_AUTORESIZE, "ID_STATICTEXT_FONT");
}

wxCustomButton* FormatPanel::GetButton(int id) const
{
    return id == kFontButtonId ? m_font_button : dynamic_cast<wxCustomButton*>(FindWindow(id));
}

int32_t FormatPanel::RowToStyleIndex(long row)
{
    if (row < 0)
        return -1;
    if (row < 7)
        return static_cast<int32_t>(row + 1);
    if (row == 7)
        return kNormalText;
    return static_cast<int32_t>(row);
}

long FormatPanel::StyleIndexToRow(int32_t index)
{
    if (index < 0)
        return -1;
    if (index == kNormalText)
        return 7;
    if (index <= 7)
        return index - 1;
    return index;
}

ScriptViewer* FormatPanel::GetView() const
{
    return m_frame.GetScriptViewer();
}

void FormatPanel::FocusView()
{
    if (ScriptViewer* view = GetView())
        view->SetFocus();
}

// ---- Following the screenplay

void FormatPanel::Follow(Screenplay* screenplay)
{
    m_changes.Reset();
    if (screenplay != nullptr)
        m_changes = screenplay->changes.Subscribe([this](const ScriptChange& change) { OnScriptChange(change); });
}

void FormatPanel::OnScriptChange(const ScriptChange& change)
{
    bool refill = false;
    switch (change.kind) {
    case ScriptChange::Kind::Styles:
        refill = true;
        break;
    case ScriptChange::Kind::Text:
    case ScriptChange::Kind::Indents:
    case ScriptChange::Kind::Ruler:
    case ScriptChange::Kind::CaretPlaced:
    case ScriptChange::Kind::CardsHidden:
        break;
    default:
        return;
    }
    // A command announces in the middle of its work and often more than
    // once: the panel reads the caret once the command is done.
    if (m_update_pending && !refill)
        return;
    m_update_pending = true;
    CallAfter([this, refill]() {
        m_update_pending = false;
        if (refill)
            UpdateFromSelection();
        else
            UpdateCurrentStyle();
    });
}

void FormatPanel::OnNotebookPageChanged(wxCommandEvent& event)
{
    event.Skip();
    UpdateFromSelection();
}

// ---- Showing the caret's state

void FormatPanel::UpdateFromSelection()
{
    BasicNotebook* notebook = m_frame.Panes().GetFormatNotebook();
    if (m_list == nullptr || notebook == nullptr || notebook->GetCurrentPage() != this)
        return;
    FillStyleList();
    ScriptViewer* view = GetView();
    if (view != nullptr && !view->IndexCardsShown()) {
        UpdateCurrentStyle();
        return;
    }
    for (int id = kBoldId; id <= kLineLengthId; ++id)
        SetToggle(GetButton(id), false);
    if (!m_font_label->GetLabel().empty())
        m_font_label->SetLabel(wxString());
    Disable();
}

void FormatPanel::FillStyleList()
{
    m_list->DeleteAllItems();
    ScriptViewer* view = GetView();
    if (view == nullptr || view->IndexCardsShown())
        return;
    Enable();
    const ScriptStyleArray& styles = view->GetScreenplay().styles;
    for (size_t i = 1; i < styles.size(); ++i) {
        const long row = StyleIndexToRow(static_cast<int32_t>(i));
        if (i <= 7)
            m_list->InsertItem(row, wxString::Format("%u ", static_cast<unsigned>(i)) + wxString(styles[i]->name));
        else
            m_list->InsertItem(row, wxString(styles[i]->name));
        if (i == 7)
            m_list->InsertItem(7, "0 " + _("Unformatted Text"));
    }
    ++m_control_updates;
    UpdateCurrentStyle();
    if (DocumentNotebook* documents = m_frame.Panes().GetNotebook(); documents != nullptr && documents->IsClosingAll())
        m_list->Update();
}

void FormatPanel::SetToggle(wxCustomButton* button, bool value)
{
    if (button == nullptr || button->GetValue() == value)
        return;
    button->SetValue(value);
    ++m_control_updates;
}

void FormatPanel::SelectRow(long row)
{
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    if (m_list->GetItemState(row, wxLIST_STATE_SELECTED) != 0)
        return;
    m_reselecting = true;
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_reselecting = false;
    ++m_control_updates;
}

void FormatPanel::UpdateCurrentStyle()
{
    if (!m_frame.IsReady() || m_list == nullptr)
        return;
    ScriptViewer* view = GetView();
    if (view == nullptr || view->IndexCardsShown())
        return;
    const Screenplay& screenplay = view->GetScreenplay();
    const ScriptEditor& editor = view->GetEditor();
    // A search's match stands selected without a caret: its start is
    // where the writer is.
    const ScriptPosition caret = view->GetStartingPoint();
    Paragraph* paragraph = caret.IsValid() ? caret.paragraph : nullptr;
    wxString label;
    if (paragraph != nullptr) {
        const ScriptStyle* element = paragraph->style->GetBaseStyle();
        long row = -1;
        for (size_t i = 0; i < screenplay.styles.size(); ++i) {
            if (screenplay.styles[i]->name == element->name)
                row = StyleIndexToRow(static_cast<int32_t>(i));
        }
        SelectRow(row);
        const ScriptStyle resolved = screenplay.ResolveStyle(paragraph->style);
        const ScriptStyle format = screenplay.GetCharacterFormatAt(caret);
        const wxString face = format.IsSet(kStyleFace) ? wxString(format.font) : wxString(resolved.font);
        const int32_t size = format.IsSet(kStyleSize) ? format.size : resolved.size;
        label = face + wxString::Format(" %d pt", static_cast<int>(size));
    }
    if (m_font_label->GetLabel() != label) {
        m_font_label->SetLabel(label);
        ++m_control_updates;
    }
    SetToggle(m_bold, editor.IsSelectionBold());
    SetToggle(m_italic, editor.IsSelectionItalic());
    SetToggle(m_underline, editor.IsSelectionUnderlined());
    SetToggle(m_strikethrough, editor.IsSelectionStrikethrough());
    SetToggle(m_left, editor.IsSelectionAlignment(kAlignLeft));
    SetToggle(m_centre, editor.IsSelectionAlignment(kAlignCentre));
    SetToggle(m_right, editor.IsSelectionAlignment(kAlignRight));
    SetToggle(m_justify, editor.IsSelectionAlignment(kAlignJustify));
    SetToggle(m_line_length,
              paragraph != nullptr && paragraph->style->IsSet(kStyleLeftIndent | kStyleRightIndent));
    SetToggle(m_change_case, false);
}

// ---- Colours and pictures

void FormatPanel::ApplyColours()
{
    SetBackgroundColour(GetThemeBackgroundColour());
    m_list->SetForegroundColour(GetThemeTextColour());
    m_list->SetBackgroundColour(GetThemeControlBackgroundColour());
    for (int id = kBoldId; id <= kFontButtonId; ++id) {
        if (wxCustomButton* button = GetButton(id)) {
            button->SetForegroundColour(GetThemeTextColour());
            button->SetBackgroundColour(GetThemeSecondaryBackgroundColour());
        }
    }
    const int theme = IsLightTheme() ? 1 : 0;
    if (m_bitmap_theme != theme) {
        bool loaded = true;
        for (const ButtonSpec& spec : kButtons) {
            wxCustomButton* button = GetButton(spec.id);
            SetButtonBitmap(button, spec.bitmap);
            loaded = loaded && button->GetBitmapLabel().IsOk();
        }
        // Pictures that could not be read are tried again next time.
        m_bitmap_theme = loaded ? theme : -1;
    }
    m_font_label->SetForegroundColour(GetThemeTextColour());
    m_list->Refresh();
    m_list->Update();
    Refresh();
}

void FormatPanel::SetButtonBitmap(wxCustomButton* button, const wxString& name)
{
    if (button == nullptr)
        return;
    const wxBitmap loaded = LoadResourceBitmap(name, "icons");
    if (!loaded.IsOk()) {
        button->SetBitmapLabel(wxNullBitmap);
        return;
    }
    const wxBitmap silhouette = Silhouette(loaded);
    if (IsLightTheme())
        button->SetBitmapLabel(silhouette);
    else
        button->SetBitmapLabel(loaded);
    button->SetBitmapSelected(silhouette);
    button->SetBitmapDisabled(wxCustomButton::CreateBitmapDisabled(silhouette));
}

// ---- Layout and keys

void FormatPanel::OnSize(wxSizeEvent& event)
{
    if (m_list == nullptr)
        return;
    const wxSize size = event.GetSize();
    const int s = m_button_size;
    const wxSize d8 = ConvertDialogToPixels(wxSize(8, 8));
    const int dux16 = ConvertDialogToPixels(wxSize(16, 0)).x;
    const int list_height = std::min(ConvertDialogToPixels(wxSize(0, 100)).y,
                                     std::max(size.y - ConvertDialogToPixels(wxSize(0, 65)).y,
                                              ConvertDialogToPixels(wxSize(0, 40)).y));
    // A panel narrower than its margins (while the panes are first laid
    // out) gives its children no width rather than a negative one.
    const int width = std::max(0, size.x - dux16);
    m_list->SetSize(d8.x, d8.y, width, list_height);
    for (const ButtonSpec& spec : kButtons) {
        if (wxCustomButton* button = GetButton(spec.id))
            button->Move(button->GetPosition().x, list_height + 2 * s);
    }
    m_font_button->Move(m_font_button->GetPosition().x, list_height + 4 * s);
    m_font_label->SetSize(d8.x, m_font_button->GetPosition().y + 2 * s, width, m_font_label->GetSize().y);
}

void FormatPanel::OnSetFocus(wxFocusEvent& /*event*/)
{
    if (m_list != nullptr)
        m_list->SetFocus();
}

void FormatPanel::OnKillFocus(wxFocusEvent& /*event*/) {}

void FormatPanel::OnChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        FocusView();
        return;
    }
    event.Skip();
}

// ---- The style list

void FormatPanel::OnItemDeselected(wxListEvent& event)
{
    m_current_row = event.GetIndex();
    wxCommandEvent reselect(FormatPanelReselectEvent, kStyleListId);
    wxPostEvent(this, reselect);
}

void FormatPanel::OnReselect(wxCommandEvent& /*event*/)
{
    if (m_list->GetItemCount() == 0 || m_list->GetSelectedItemCount() > 0)
        return;
    if (m_current_row < 0 || m_current_row >= m_list->GetItemCount())
        return;
    m_reselecting = true;
    m_list->SetItemState(m_current_row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_reselecting = false;
}

void FormatPanel::OnItemSelected(wxListEvent& event)
{
    // The list reports the panel's own selections too: they only show the
    // caret's element, apply nothing and need no look at the mouse.
    if (m_reselecting)
        return;
    ScriptViewer* view = GetView();
    if (view == nullptr)
        return;
    Screenplay& screenplay = view->GetScreenplay();
    const int32_t index = RowToStyleIndex(event.GetIndex());
    if (index < 0 || static_cast<size_t>(index) >= screenplay.styles.size())
        return;
    Paragraph* target = view->GetCaretPosition().paragraph;
    if (target == nullptr)
        target = view->GetSelection().start.paragraph;
    if (target == nullptr)
        return;
    const wxString name = screenplay.styles[static_cast<size_t>(index)]->name;
    const bool unchanged = name == wxString(target->style->GetBaseStyle()->name);
    if (unchanged)
        return;
    view->GetEditor().DoScriptStyleByName(name);
    if (wxGetMouseState().LeftIsDown()) {
        m_release_timer = std::make_unique<wxTimer>(this, kReleaseTimerId);
        m_release_timer->Start(100);
    }
}

void FormatPanel::OnTimer(wxTimerEvent& /*event*/)
{
    if (wxGetMouseState().LeftIsDown())
        return;
    m_release_timer.reset();
    FocusView();
}

void FormatPanel::OnItemActivated(wxListEvent& /*event*/)
{
    FocusView();
}

void FormatPanel::OnStyleListLeftUp(wxMouseEvent& event)
{
    event.Skip();
    FocusView();
}

void FormatPanel::OnStyleListContextMenu(wxContextMenuEvent& /*event*/) {}

// ---- Buttons

void FormatPanel::OnToggle(wxCommandEvent& event)
{
    if (auto* button = dynamic_cast<wxCustomButton*>(event.GetEventObject()))
        button->SetValue(event.IsChecked());
    ScriptViewer* view = GetView();
    if (view == nullptr)
        return;
    ScriptEditor& editor = view->GetEditor();
    switch (event.GetId()) {
    case kBoldId:
        editor.DoSelectionBold();
        break;
    case kItalicId:
        editor.DoSelectionItalic();
        break;
    case kUnderlineId:
        editor.DoSelectionUnderline();
        break;
    case kStrikethroughId:
        editor.DoSelectionStrikethrough();
        break;
    case kLeftId:
    case kCentreId:
    case kRightId:
    case kJustifyId:
        editor.DoAlignment(event.GetId() - kLeftId + kAlignLeft);
        break;
    default:
        break;
    }
    FocusView();
}

void FormatPanel::OnChangeCase(wxCommandEvent& /*event*/)
{
    const bool shift = wxGetKeyState(WXK_SHIFT);
    if (ScriptViewer* view = GetView())
        view->ChangeCase(shift ? 1 : 0);
    FocusView();
}

void FormatPanel::OnLineLength(wxCommandEvent& /*event*/)
{
    if (ScriptViewer* view = GetView())
        view->AdjustLineLength(0);
    UpdateCurrentStyle();
}

void FormatPanel::OnFont(wxCommandEvent& /*event*/)
{
    m_frame.SendFontCommand();
    m_font_button->Refresh();
    FocusView();
}
