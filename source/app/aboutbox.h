// The about box: a borderless window showing a background picture with the
// version printed on it, the product logo fading in over it, and the
// credits scrolling upward inside a clipped area. A key (Escape or Return),
// a left or right click or a close request ends it.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/timer.h>

class wxDC;

class AboutBox : public wxDialog {
public:
    explicit AboutBox(wxWindow* parent);
    ~AboutBox() override;

    // Draws background, logo and credits on the DC and moves the credits
    // one step.
    void Draw(wxDC& dc);

    // 2 on a display scaled 200 % or more, else 1.
    static int ScaleForFactor(double factor);
    // The credits text, composed once at construction.
    static wxString ComposeCredits();

    const wxString& GetCredits() const { return m_credits; }
    double GetCreditsPosition() const { return m_credits_y; }
    int GetCreditsStartLine() const { return m_start_line; }
    int GetCreditsEndLine() const { return m_end_line; }
    double GetLogoOpacity() const { return m_opacity; }
    const wxTimer& GetTimer() const { return m_timer; }
    int GetScale() const { return m_scale; }

    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);

private:
    void PrepareBackground();
    void DrawLayers(wxDC& dc);
    void DrawCredits(wxDC& dc);
    void End();

    wxString m_credits;
    int m_start_line = 0;
    int m_end_line = 0;
    double m_credits_y = 0.0;
    double m_credits_step = 1.0;
    int m_credits_width = 0;
    int m_credits_height = 0;
    wxTimer m_timer;
    wxBitmap m_logo;
    wxBitmap m_background;
    int m_scale = 1;
    int m_appear_ms = 2000;
    double m_opacity = 0.0;
    double m_opacity_step = 0.0;

    wxDECLARE_EVENT_TABLE();
};
