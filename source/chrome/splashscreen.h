// The picture that fades in over the main window at start-up, holds for a
// moment and dissolves again. It blends itself: just before it shows it
// copies the screen it is about to cover and from then on draws the picture
// over that copy with a rising or falling opacity. A click, a key, the loss
// of its focus or its owner closing it ends it early; however it ends, its
// owner hears of it once, so a start page that waited for it comes next.
// Keys typed on it go on to its owner.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

class wxDC;

// What the splash tells the window it was shown over.
class SplashOwner {
public:
    virtual ~SplashOwner() = default;
    // The splash has gone; start_page_after_close is what it was handed.
    virtual void OnSplashClosed(bool start_page_after_close) = 0;
};

class SplashScreen : public wxFrame {
public:
    static constexpr int kShowDelayMs = 250;
    static constexpr int kDisplayMs = 2500;
    static constexpr int kHoldAgainMs = 1000;
    static constexpr int kBlendMs = 500;
    static constexpr int kOpacityTickMs = 50;

    // Hidden at first; it shows itself kShowDelayMs later. The parent is
    // told of the close when it is a SplashOwner.
    explicit SplashScreen(wxWindow* parent);
    ~SplashScreen() override;
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    // Set by the owner when the start-up step waits for the splash.
    void SetStartPageAfterClose(bool set) { m_start_page_after_close = set; }
    bool GetStartPageAfterClose() const { return m_start_page_after_close; }

    // The timers' work, one call each: the show timer copies the screen
    // and shows the window; each opacity tick moves the opacity by the
    // step; the hold timer starts the dissolve (or holds once more while
    // the opacity has not reached 1).
    void OnShowTimer();
    void OnOpacityTimer();
    void OnHoldTimer();

    double GetOpacity() const { return m_opacity; }
    double GetOpacityStep() const { return m_step; }
    const wxTimer& GetShowTimer() const { return m_show_timer; }
    const wxTimer& GetHoldTimer() const { return m_hold_timer; }
    const wxTimer& GetOpacityTimer() const { return m_opacity_timer; }
    // Whether the close handling has run (the window is then being destroyed).
    bool IsClosing() const { return m_closing; }

    // Paints the picture over the copied screen at the current opacity.
    void Draw(wxDC& dc);
    // Input from the writer: a click or a key closes it (once).
    void CloseOnInput();

private:
    void OnTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    wxBitmap m_picture;
    wxBitmap m_background;
    wxTimer m_show_timer;
    wxTimer m_hold_timer;
    wxTimer m_opacity_timer;
    int m_display_ms = kDisplayMs;
    int m_blend_ms = kBlendMs;
    bool m_close_on_input = true;
    double m_opacity = 0;
    double m_step;
    bool m_start_page_after_close = false;
    bool m_closing = false;

    wxDECLARE_EVENT_TABLE();
};
