#include "chrome/custombutton.h"

#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "view/viewaccessible.h"

#include <wx/dcclient.h>
#include <wx/tglbtn.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxCustomButton, wxControl);

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomButton, wxControl)
    EVT_PAINT(wxCustomButton::OnPaint)
    EVT_ERASE_BACKGROUND(wxCustomButton::OnEraseBackground)
    EVT_MOUSE_EVENTS(wxCustomButton::OnMouse)
    EVT_CHAR(wxCustomButton::OnChar)
    EVT_SET_FOCUS(wxCustomButton::OnSetFocus)
    EVT_KILL_FOCUS(wxCustomButton::OnKillFocus)
    EVT_SIZE(wxCustomButton::OnSize)
    EVT_MOUSE_CAPTURE_LOST(wxCustomButton::OnCaptureLost)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// A button is read by its window name ("Bold button"), which its makers
// choose for that; a button left with the class's name is read by its
// label or, failing that, its tooltip.
class CustomButtonAccessible : public WindowAccessible {
public:
    explicit CustomButtonAccessible(wxCustomButton* button)
        : WindowAccessible(button, (button->GetButtonStyle() & wxCUSTBUT_TOGGLEBUTTON) != 0 ? Role::ToggleButton
                                                                                              : Role::PushButton),
          m_button(button)
    {
        AttachToPlatform();
    }

    wxString GetAccessibleName() const override
    {
        const wxString name = m_button->GetName();
        if (!name.empty() && name != "wxCustomButton")
            return name;
        const wxString label = wxControl::RemoveMnemonics(m_button->GetLabel());
        if (!label.empty())
            return label;
        return m_button->GetToolTipText();
    }
    bool IsChecked() const override { return m_button->GetValue(); }

private:
    wxCustomButton* m_button;
};

constexpr long kPositionBits =
    wxCUSTBUT_LABEL_LEFT | wxCUSTBUT_LABEL_RIGHT | wxCUSTBUT_LABEL_ABOVE | wxCUSTBUT_LABEL_BELOW;
constexpr long kKindBits = wxCUSTBUT_NOTOGGLE | wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_TOGGLEBUTTON |
                           wxCUSTBUT_PUSH_DCLICK_TOGGLES | wxCUSTBUT_TOGGLE_DCLICK_PUSHES;

int CountBits(long bits)
{
    int count = 0;
    for (; bits != 0; bits &= bits - 1)
        ++count;
    return count;
}

wxColour Lighter(const wxColour& colour, int amount)
{
    return wxColour(static_cast<unsigned char>(std::min(255, colour.Red() + amount)),
                    static_cast<unsigned char>(std::min(255, colour.Green() + amount)),
                    static_cast<unsigned char>(std::min(255, colour.Blue() + amount)));
}

}  // namespace

void wxCustomButton::Init()
{
    m_pressed = 0;
    m_hot = false;
    m_button_style = wxCUSTBUT_TOGGLEBUTTON | wxCUSTBUT_LABEL_BELOW;
}

wxCustomButton::wxCustomButton()
{
    Init();
}

wxCustomButton::~wxCustomButton()
{
    if (HasCapture())
        ReleaseMouse();
}

bool wxCustomButton::Create(wxWindow* parent, wxWindowID id, const wxString& label,
                            const wxPoint& position, const wxSize& size, long button_style,
                            const wxValidator& validator, const wxString& name)
{
    return Create(parent, id, label, wxNullBitmap, position, size, button_style, validator, name);
}

bool wxCustomButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap,
                            const wxPoint& position, const wxSize& size, long button_style,
                            const wxValidator& validator, const wxString& name)
{
    if (!wxControl::Create(parent, id, position, size, wxBORDER_NONE | wxCLIP_CHILDREN, validator,
                           name))
        return false;
    m_label_text = label;
    wxControl::SetLabel(label);
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(parent->GetForegroundColour());
    SetFont(parent->GetFont());
    if (bitmap.IsOk())
        m_bitmap_label = bitmap;
    if (!SetButtonStyle(button_style))
        return false;
    // The kinds that tell a click from a double click over a timer are not
    // needed by any user of the button yet.
    const long kind = button_style & kKindBits;
    if (kind == wxCUSTBUT_PUSH_DCLICK_TOGGLES || kind == wxCUSTBUT_TOGGLE_DCLICK_PUSHES) {
        AppLog("wxCustomButton: only push, toggle and inert buttons are made");
        return false;
    }
    ComputeLayout(false);
    const wxSize best = DoGetBestSize();
    SetSize(wxSize(size.x < 0 ? best.x : size.x, size.y < 0 ? best.y : size.y));
    SetInitialSize(GetSize());
    ComputeLayout(false);
    m_accessible = std::make_unique<CustomButtonAccessible>(this);
    return true;
}

bool wxCustomButton::SetButtonStyle(long style)
{
    if (CountBits(style & kPositionBits) > 1) {
        wxFAIL_MSG("Only one wxCustomButton label position allowed");
        return false;
    }
    wxCHECK_MSG(CountBits(style & kKindBits) < 2, false, "Only one wxCustomButton style allowed");
    m_button_style = style;
    if ((style & wxCUSTBUT_PUSHBUTTON) != 0)
        m_pressed = 0;
    return true;
}

void wxCustomButton::SetLabel(const wxString& label)
{
    m_label_text = label;
    InvalidateBestSize();
    wxControl::SetLabel(label);
    ComputeLayout(true);
}

// Labels may run over several lines (the start page's template names); the
// "&" of a keyboard mnemonic is not shown.
wxSize wxCustomButton::LabelExtent() const
{
    if (m_label_text.empty())
        return wxSize(0, 0);
    wxClientDC dc(const_cast<wxCustomButton*>(this));
    dc.SetFont(GetFont());
    return dc.GetMultiLineTextExtent(RemoveMnemonics(m_label_text));
}

wxSize wxCustomButton::DoGetBestSize() const
{
    wxSize label(0, 0);
    if (!m_label_text.empty()) {
        const wxSize text = LabelExtent();
        label = wxSize(text.x + 2 * m_label_margin.x, text.y + 2 * m_label_margin.y);
    }
    wxSize picture(0, 0);
    if (m_bitmap_label.IsOk()) {
        picture = wxSize(static_cast<int>(m_bitmap_label.GetLogicalWidth()) + 2 * m_bitmap_margin.x,
                         static_cast<int>(m_bitmap_label.GetLogicalHeight()) + 2 * m_bitmap_margin.y);
    }
    const bool both = label != wxSize(0, 0) && picture != wxSize(0, 0);
    if ((m_button_style & (wxCUSTBUT_LABEL_LEFT | wxCUSTBUT_LABEL_RIGHT)) == 0) {
        return wxSize(std::max(label.x, picture.x),
                      label.y + picture.y - (both ? std::min(m_label_margin.y, m_bitmap_margin.y) : 0));
    }
    return wxSize(label.x + picture.x - (both ? std::min(m_label_margin.x, m_bitmap_margin.x) : 0),
                  std::max(label.y, picture.y));
}

void wxCustomButton::ComputeLayout(bool refresh)
{
    const wxSize size = GetClientSize();
    const int w = size.x;
    const int h = size.y;
    const wxSize text = LabelExtent();
    const int tw = text.x;
    const int th = text.y;
    const wxSize LM = m_label_margin;
    const wxSize BM = m_bitmap_margin;
    if (!m_bitmap_label.IsOk()) {
        m_label_position = wxPoint((w - tw) / 2, (h - th) / 2);
    } else {
        const int bw = static_cast<int>(m_bitmap_label.GetLogicalWidth());
        const int bh = static_cast<int>(m_bitmap_label.GetLogicalHeight());
        if (m_label_text.empty()) {
            m_bitmap_position = wxPoint((w - bw) / 2, (h - bh) / 2);
        } else if ((m_button_style & wxCUSTBUT_LABEL_LEFT) != 0) {
            const int m = std::max(LM.x, BM.x);
            const int x0 = LM.x + (w - LM.x - BM.x - m - tw - bw) / 2;
            m_label_position = wxPoint(x0, (h - th) / 2);
            m_bitmap_position = wxPoint(x0 + m + tw, (h - bh) / 2);
        } else if ((m_button_style & wxCUSTBUT_LABEL_RIGHT) != 0) {
            const int m = std::max(LM.x, BM.x);
            const int x0 = BM.x + (w - LM.x - BM.x - m - tw - bw) / 2;
            m_bitmap_position = wxPoint(x0, (h - bh) / 2);
            m_label_position = wxPoint(x0 + m + bw, (h - th) / 2);
        } else if ((m_button_style & wxCUSTBUT_LABEL_ABOVE) != 0) {
            const int m = std::max(LM.y, BM.y);
            const int y0 = LM.y + (h - LM.y - BM.y - m - th - bh) / 2;
            m_label_position = wxPoint((w - tw) / 2, y0);
            m_bitmap_position = wxPoint((w - bw) / 2, y0 + m + th);
        } else {
            const int m = std::max(LM.y, BM.y);
            const int y0 = BM.y + (h - LM.y - BM.y - m - th - bh) / 2;
            m_bitmap_position = wxPoint((w - bw) / 2, y0);
            m_label_position = wxPoint((w - tw) / 2, y0 + m + bh);
        }
    }
    if (refresh)
        Refresh(false);
}

void wxCustomButton::SetBitmapMargin(const wxSize& margin, bool fit)
{
    m_bitmap_margin = margin;
    InvalidateBestSize();
    ComputeLayout(true);
    if (fit)
        SetSize(DoGetBestSize());
}

void wxCustomButton::SetValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    if (m_accessible)
        m_accessible->CheckedChanged();
    Refresh(false);
}

void wxCustomButton::SetBitmapLabel(const wxBitmap& bitmap)
{
    m_bitmap_label = bitmap;
    m_bitmap_greyed = wxNullBitmap;
    InvalidateBestSize();
    ComputeLayout(true);
}

void wxCustomButton::SetBitmapSelected(const wxBitmap& bitmap)
{
    m_bitmap_selected = bitmap;
    Refresh(false);
}

void wxCustomButton::SetBitmapDisabled(const wxBitmap& bitmap)
{
    m_bitmap_disabled = bitmap;
    Refresh(false);
}

wxBitmap wxCustomButton::CreateBitmapDisabled(const wxBitmap& bitmap)
{
    wxCHECK_MSG(bitmap.IsOk(), wxNullBitmap, "invalid bitmap");
    return BitmapAtScaleOf(bitmap.ConvertToImage().ConvertToGreyscale(0.15, 0.293, 0.057), bitmap);
}

const wxBitmap& wxCustomButton::GetStateBitmap() const
{
    if (!IsEnabled() && m_bitmap_disabled.IsOk())
        return m_bitmap_disabled;
    if (((m_pressed & 1) != 0 || m_value) && m_bitmap_selected.IsOk())
        return m_bitmap_selected;
    return m_bitmap_label;
}

wxColour wxCustomButton::GetStateBackgroundColour() const
{
    const wxColour colour = GetBackgroundColour();
    if (!IsEnabled())
        return colour;
    // A picture alone shows its state by a stronger lightening.
    if ((m_hot || m_pressed != 0) && m_bitmap_label.IsOk() && m_label_text.empty() && !m_keep_plain_highlight)
        return Lighter(colour, 45);
    if (m_pressed == 0 && !m_value)
        return m_hot ? Lighter(colour, 20) : colour;
    // A latched button shows darker than the pane on a light theme, where
    // a lighter shade would hardly show.
    if (m_value && colour.GetLuminance() > 0.5)
        return colour.ChangeLightness(80);
    return Lighter(colour, 10);
}

void wxCustomButton::Paint(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const wxColour text = IsEnabled() ? GetForegroundColour() : wxColour(128, 128, 128);
    const wxColour background = GetStateBackgroundColour();
    const wxBrush brush(background);
    dc.SetBackground(brush);
    dc.SetBrush(brush);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxBitmap* picture = &GetStateBitmap();
    if (picture->IsOk() && !IsEnabled() && !m_bitmap_disabled.IsOk()) {
        if (!m_bitmap_greyed.IsOk())
            m_bitmap_greyed = CreateBitmapDisabled(*picture);
        picture = &m_bitmap_greyed;
    }
    if (picture->IsOk())
        dc.DrawBitmap(*picture, m_bitmap_position, true);
    if (!m_label_text.empty()) {
        dc.SetFont(GetFont());
        dc.SetTextBackground(background);
        dc.SetTextForeground(text);
        const wxString shown = RemoveMnemonics(m_label_text);
        if ((m_button_style & (wxCUSTBUT_LABEL_LEFT | wxCUSTBUT_LABEL_RIGHT)) == 0) {
            dc.DrawLabel(shown, wxRect(0, m_label_position.y, size.x, size.y - m_label_position.y),
                         wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
        } else {
            dc.DrawText(shown, m_label_position);
        }
    }
    if (!picture->IsOk() && (m_button_style & wxBORDER_NONE) == 0 && (m_button_style & wxCUSTBUT_FLATLOOK) != 0) {
        const bool down = (m_pressed & 1) != 0 || m_value;
        dc.SetPen(wxPen(down ? wxColour(160, 160, 160) : wxColour(128, 128, 128)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        if (!down)
            dc.DrawRectangle(0, 0, size.x - 1, size.y - 1);
        else
            dc.DrawRectangle(1, 1, size.x - 1, size.y - 1);
    }
    dc.SetBackground(wxNullBrush);
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

void wxCustomButton::Redraw()
{
    if (!IsShownOnScreen())
        return;
    wxClientDC dc(this);
    Paint(dc);
}

void wxCustomButton::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    Paint(dc);
}

void wxCustomButton::NotifyClick()
{
    const bool toggle = (m_button_style & wxCUSTBUT_TOGGLEBUTTON) != 0;
    if (toggle) {
        m_value = !m_value;
        if (m_accessible)
            m_accessible->CheckedChanged();
        Redraw();
    }
    wxCommandEvent event(toggle ? wxEVT_TOGGLEBUTTON : wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    if (toggle)
        event.SetInt(m_value ? 1 : 0);
    event.SetExtraLong(static_cast<long>(m_reported_type));
    GetEventHandler()->ProcessEvent(event);
}

void wxCustomButton::OnMouse(wxMouseEvent& event)
{
    if ((m_button_style & wxCUSTBUT_NOTOGGLE) != 0)
        return;
    const wxSize size = GetClientSize();
    const bool inside = wxRect(0, 0, size.x, size.y).Contains(event.GetPosition());
    const bool captured = HasCapture();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        if (!captured)
            CaptureMouse();
        ++m_pressed;
        Redraw();
    } else if (type == wxEVT_LEFT_DCLICK) {
        ++m_pressed;
        Redraw();
    } else if (type == wxEVT_LEFT_UP) {
        if (captured)
            ReleaseMouse();
        m_reported_type = wxEVT_LEFT_UP;
        if (inside && m_pressed > 0) {
            m_pressed = 0;
            Redraw();
            NotifyClick();
            return;
        }
        Redraw();
    } else if (type == wxEVT_ENTER_WINDOW) {
        m_hot = true;
        if (event.LeftIsDown() && captured)
            ++m_pressed;
        Redraw();
    } else if (type == wxEVT_LEAVE_WINDOW) {
        m_hot = false;
        if (event.LeftIsDown() && captured)
            --m_pressed;
        Redraw();
    } else if (captured && !inside && m_pressed != 0) {
        m_hot = false;
        if (event.LeftIsDown()) {
            --m_pressed;
            Redraw();
        }
    } else if (captured && inside && m_pressed == 0) {
        m_hot = true;
        if (event.LeftIsDown()) {
            m_pressed = 1;
            Redraw();
        }
    }
}

void wxCustomButton::OnChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE) {
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent mouse(type);
            mouse.SetPosition(wxPoint(0, 0));
            mouse.SetEventObject(this);
            GetEventHandler()->ProcessEvent(mouse);
        }
    }
    event.Skip();
}

void wxCustomButton::OnSetFocus(wxFocusEvent& event)
{
    if (m_highlight_on_focus) {
        m_hot = true;
        Redraw();
    }
    event.Skip();
}

void wxCustomButton::OnKillFocus(wxFocusEvent& event)
{
    m_hot = false;
    Redraw();
    event.Skip();
}

void wxCustomButton::OnSize(wxSizeEvent& event)
{
    ComputeLayout(true);
    event.Skip();
}
