// wxCustomButton: the program's owner-drawn button. This build carries
// what its users need so far: a text label and a picture (normal, pressed
// and disabled) in one of four label positions, the push-button and toggle
// kinds, a flat one-pixel frame or none, the hot look under the pointer or
// with the focus and the pressed look while held or latched. A completed click of a push button sends a
// button command event with the button's identifier; a toggle button flips
// its value and sends a toggle-button event carrying the new value. Both
// reach the parent.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>

class WindowAccessible;

// Label position bits (at most one).
constexpr long wxCUSTBUT_LABEL_LEFT = 0x0001;
constexpr long wxCUSTBUT_LABEL_RIGHT = 0x0002;
constexpr long wxCUSTBUT_LABEL_ABOVE = 0x0004;
constexpr long wxCUSTBUT_LABEL_BELOW = 0x0008;
// Kind bits (at most one).
constexpr long wxCUSTBUT_NOTOGGLE = 0x0100;
constexpr long wxCUSTBUT_PUSHBUTTON = 0x0200;
constexpr long wxCUSTBUT_TOGGLEBUTTON = 0x0400;
constexpr long wxCUSTBUT_PUSH_DCLICK_TOGGLES = 0x0800;
constexpr long wxCUSTBUT_TOGGLE_DCLICK_PUSHES = 0x1000;
// A flat one-pixel frame instead of the three-dimensional one.
constexpr long wxCUSTBUT_FLATLOOK = 0x2000;

class wxCustomButton : public wxControl {
public:
    wxCustomButton();
    ~wxCustomButton() override;

    // The button style (label position, kind, look; wxBORDER_NONE for no
    // frame) is kept apart from the window style. False when the control
    // cannot be made or the style names two positions or two kinds.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long button_style = wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_LABEL_BELOW,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "wxCustomButton");
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxBitmap& bitmap,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long button_style = wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_LABEL_BELOW,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "wxCustomButton");

    // Stores the style; false (asserting) for two label positions or two
    // kinds, and then nothing is set.
    bool SetButtonStyle(long style);
    long GetButtonStyle() const { return m_button_style; }
    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label_text; }

    // 0 is up; bit 0 set is the pressed look.
    int GetPressedCount() const { return m_pressed; }
    // The latched state: a toggle button's value, or a push button shown
    // pressed by its owner. Setting it sends nothing.
    void SetValue(bool value);
    bool GetValue() const { return m_value; }

    // The picture drawn in the normal state, in the pressed state (the
    // normal one when null) and while disabled (a grey copy of the normal
    // one when null). The button lays itself out again.
    void SetBitmapLabel(const wxBitmap& bitmap);
    void SetBitmapSelected(const wxBitmap& bitmap);
    void SetBitmapDisabled(const wxBitmap& bitmap);
    const wxBitmap& GetBitmapLabel() const { return m_bitmap_label; }
    const wxBitmap& GetBitmapSelected() const { return m_bitmap_selected; }
    const wxBitmap& GetBitmapDisabled() const { return m_bitmap_disabled; }
    // The grey copy of a picture that shows a disabled button; invalid for
    // an invalid picture.
    static wxBitmap CreateBitmapDisabled(const wxBitmap& bitmap);
    // The space kept around the picture; with fit the button takes its best
    // size for it.
    void SetBitmapMargin(const wxSize& margin, bool fit);
    wxSize GetBitmapMargin() const { return m_bitmap_margin; }
    wxPoint GetBitmapPosition() const { return m_bitmap_position; }
    wxPoint GetLabelPosition() const { return m_label_position; }
    // Keeps a picture-only button plain when hot or pressed instead of
    // lightening it like a labelled one.
    void SetKeepPlainHighlight(bool keep) { m_keep_plain_highlight = keep; }
    bool IsHot() const { return m_hot; }
    void SetHot(bool hot) { m_hot = hot; }
    // The background the current state paints with.
    wxColour GetStateBackgroundColour() const;

protected:
    wxSize DoGetBestSize() const override;
    virtual void Paint(wxDC& dc);
    virtual void NotifyClick();
    virtual void ComputeLayout(bool refresh);

private:
    void Init();
    void Redraw();
    wxSize LabelExtent() const;
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnCaptureLost(wxMouseCaptureLostEvent&) {}

    // The picture for the current state, or null.
    const wxBitmap& GetStateBitmap() const;

    wxString m_label_text;
    int m_pressed = 0;
    bool m_value = false;
    wxBitmap m_bitmap_label;
    wxBitmap m_bitmap_selected;
    wxBitmap m_bitmap_disabled;
    wxBitmap m_bitmap_greyed;  // made once from the label picture when needed
    bool m_keep_plain_highlight = false;
    wxSize m_bitmap_margin{0, 0};
    wxPoint m_bitmap_position;
    bool m_hot = false;
    long m_button_style = wxCUSTBUT_TOGGLEBUTTON | wxCUSTBUT_LABEL_BELOW;
    bool m_highlight_on_focus = true;
    wxSize m_label_margin{4, 4};
    wxPoint m_label_position;
    wxEventType m_reported_type = wxEVT_LEFT_UP;
    // What a screen reader reads of the button: its name, kind and state.
    std::unique_ptr<WindowAccessible> m_accessible;

    wxDECLARE_DYNAMIC_CLASS(wxCustomButton);
    wxDECLARE_EVENT_TABLE();
};
