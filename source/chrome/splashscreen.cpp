#include "chrome/splashscreen.h"

#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/intl.h>

#include <gtk/gtk.h>

namespace {

// The three timers' identifiers, reserved once from the toolkit's allocator
// in the order show, hold, opacity.
struct SplashTimerIds {
    int show = wxWindow::NewControlId();
    int hold = wxWindow::NewControlId();
    int opacity = wxWindow::NewControlId();
};

const SplashTimerIds& TimerIds()
{
    static const SplashTimerIds ids;
    return ids;
}

// Without its picture the splash still shows the program's name, on the
// same dark ground, so start-up looks the same apart from the artwork.
wxBitmap PlainSplashPicture()
{
    wxBitmap bitmap(480, 270);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0x1f, 0x35, 0x52)));
    dc.Clear();
    dc.SetFont(wxFont(40, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    dc.SetTextForeground(wxColour(0xf4, 0xef, 0xe3));
    const wxString name = "Orvane";
    const wxSize extent = dc.GetTextExtent(name);
    dc.DrawText(name, (480 - extent.x) / 2, (270 - extent.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A key typed on the splash belongs to the main window beneath it: with no
// window manager the keyboard follows the pointer, and the splash covers
// the middle of the main window. The key closes the splash and goes on to
// the main window as if typed there, so that a shortcut runs its command
// and the words typed after it land in the script.
gboolean PassKeyToOwner(GtkWidget* /*widget*/, GdkEvent* event, gpointer data)
{
    if (event->type != GDK_KEY_PRESS && event->type != GDK_KEY_RELEASE)
        return FALSE;
    auto* splash = static_cast<SplashScreen*>(data);
    wxWindow* owner = splash->GetParent();
    GtkWidget* target = owner != nullptr && !owner->IsBeingDeleted() ? owner->GetHandle() : nullptr;
    GdkWindow* window = target != nullptr ? gtk_widget_get_window(target) : nullptr;
    if (window == nullptr)
        return FALSE;
    if (event->type == GDK_KEY_PRESS)
        splash->CloseOnInput();
    // The toolkit drops a key whose window is hidden: it goes on as one
    // typed on the main window.
    GdkEvent* passed = gdk_event_copy(event);
    g_object_unref(passed->key.window);
    passed->key.window = GDK_WINDOW(g_object_ref(window));
    gtk_widget_event(target, passed);
    gdk_event_free(passed);
    return TRUE;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(SplashScreen, wxFrame)
    EVT_TIMER(wxID_ANY, SplashScreen::OnTimer)
    EVT_PAINT(SplashScreen::OnPaint)
    EVT_ERASE_BACKGROUND(SplashScreen::OnEraseBackground)
    EVT_CLOSE(SplashScreen::OnCloseWindow)
    EVT_MOUSE_EVENTS(SplashScreen::OnMouse)
    EVT_CHAR(SplashScreen::OnChar)
    EVT_KILL_FOCUS(SplashScreen::OnKillFocus)
wxEND_EVENT_TABLE()
// clang-format on

SplashScreen::SplashScreen(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Orvane", wxPoint(0, 0), wxSize(100, 100),
              wxBORDER_NONE | wxTRANSPARENT_WINDOW | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR,
              _("Splash screen")),
      m_picture(LoadResourceBitmap("splash.png", "graphics")),
      m_show_timer(this, TimerIds().show),
      m_hold_timer(this, TimerIds().hold),
      m_opacity_timer(this, TimerIds().opacity),
      m_step(1.0 / (kBlendMs * 20.0 / 1000.0))
{
    AppLog(wxString::Format("Creating splashscreen (%p)", static_cast<void*>(this)));
    if (!m_picture.IsOk())
        m_picture = PlainSplashPicture();
    const wxSize size = m_picture.GetLogicalSize();
    SetClientSize(size);
    // On the screen, not on the main window, whose place and size are not
    // settled yet at start-up.
    CentreOnScreen(wxBOTH);
    m_background.Create(m_picture.GetWidth(), m_picture.GetHeight());
    m_background.SetScaleFactor(m_picture.GetScaleFactor());
    m_show_timer.StartOnce(kShowDelayMs);
    // Ahead of the toolkit's own key handling, which would keep the key.
    g_signal_connect(GetHandle(), "event", G_CALLBACK(PassKeyToOwner), this);
}

SplashScreen::~SplashScreen()
{
    AppLog(wxString::Format("Destroying splashscreen (%p)", static_cast<void*>(this)));
    m_opacity_timer.Stop();
    m_hold_timer.Stop();
    m_show_timer.Stop();
    g_signal_handlers_disconnect_by_data(GetHandle(), this);
}

void SplashScreen::OnTimer(wxTimerEvent& event)
{
    const SplashTimerIds& ids = TimerIds();
    if (event.GetId() == ids.show)
        OnShowTimer();
    else if (event.GetId() == ids.hold)
        OnHoldTimer();
    else if (event.GetId() == ids.opacity)
        OnOpacityTimer();
}

void SplashScreen::OnShowTimer()
{
    if (m_closing)
        return;
    // The copy of the screen is what the picture is blended into.
    const wxSize size = m_picture.GetLogicalSize();
    const wxPoint origin = GetScreenPosition();
    {
        wxScreenDC screen;
        wxMemoryDC memory(m_background);
        memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    m_opacity = 0;
    m_step = 1.0 / (m_blend_ms * 20.0 / 1000.0);
    // Painted by the handler alone from its first paint on: the toolkit's
    // own background would flash as a light box before the fade starts.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Show();
    m_opacity_timer.Start(kOpacityTickMs);
    m_hold_timer.StartOnce(m_display_ms);
}

void SplashScreen::OnOpacityTimer()
{
    if (m_closing)
        return;
    m_opacity += m_step;
    if (m_opacity > 1) {
        m_opacity = 1;
    } else if (m_opacity < 0) {
        m_opacity_timer.Stop();
        m_hold_timer.Stop();
        Close(true);
        return;
    }
    if (IsShown()) {
        // GTK 3 paints only from its draw signal: the new opacity is drawn
        // at once through the paint handler.
        Refresh(false);
        Update();
    }
}

void SplashScreen::OnHoldTimer()
{
    if (m_closing)
        return;
    if (m_opacity < 1) {
        // The program was too busy for the blend to finish: hold the whole
        // picture a while before it dissolves.
        m_opacity_timer.Stop();
        m_opacity = 1;
        m_hold_timer.StartOnce(kHoldAgainMs);
        if (IsShown()) {
            Refresh(false);
            Update();
        }
        return;
    }
    m_opacity_timer.Stop();
    m_hold_timer.Stop();
    m_step = -0.15;
    m_opacity_timer.Start(kOpacityTickMs);
}

void SplashScreen::Draw(wxDC& dc)
{
    // Before the picture rises (and after it has dissolved) the window
    // shows what it covers.
    if (m_opacity <= 0) {
        if (m_background.IsOk())
            dc.DrawBitmap(m_background, 0, 0, false);
        return;
    }
    wxImage image = m_picture.ConvertToImage();
    if (image.HasAlpha()) {
        unsigned char* alpha = image.GetAlpha();
        const size_t count = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
        for (size_t n = 0; n < count; ++n)
            alpha[n] = static_cast<unsigned char>(alpha[n] * m_opacity);
    }
    if (IsMainFrameDoubleBuffered() && CanSetTransparent()) {
        // The window's own transparency does the blending.
        dc.DrawBitmap(m_background, 0, 0, false);
        SetTransparent(static_cast<wxByte>(m_opacity * 255));
        dc.DrawBitmap(m_picture, 0, 0, true);
        return;
    }
    // No window transparency here (X without a compositor): the picture
    // is mixed into the copy of the screen in memory.
    wxBitmap composed;
    composed.CreateWithDIPSize(m_background.GetLogicalSize(), m_background.GetScaleFactor());
    {
        wxMemoryDC memory(composed);
        memory.DrawBitmap(m_background, 0, 0, false);
        wxBitmap faded(image, -1, m_picture.GetScaleFactor());
        memory.DrawBitmap(faded, 0, 0, true);
    }
    dc.DrawBitmap(composed, 0, 0, true);
}

void SplashScreen::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void SplashScreen::OnEraseBackground(wxEraseEvent& event)
{
    if (wxDC* dc = event.GetDC())
        Draw(*dc);
}

void SplashScreen::OnCloseWindow(wxCloseEvent& /*event*/)
{
    if (m_closing)
        return;
    m_closing = true;
    m_opacity_timer.Stop();
    m_hold_timer.Stop();
    m_show_timer.Stop();
    if (CanSetTransparent())
        SetTransparent(0);
    // Taken down once the events already queued for it are handled: keys
    // typed on it go on to the owner, and the toolkit would drop those of
    // a hidden window.
    CallAfter([this] {
        Hide();
        Destroy();
    });
    if (auto* owner = dynamic_cast<SplashOwner*>(GetParent()))
        owner->OnSplashClosed(m_start_page_after_close);
}

void SplashScreen::OnMouse(wxMouseEvent& event)
{
    if (m_close_on_input && (event.LeftDown() || event.RightDown()))
        Close(true);
    // Every other mouse event is swallowed: moving over the picture keeps it.
}

void SplashScreen::OnChar(wxKeyEvent& /*event*/)
{
    CloseOnInput();
}

void SplashScreen::CloseOnInput()
{
    if (m_close_on_input && !m_closing)
        Close(true);
}

void SplashScreen::OnKillFocus(wxFocusEvent& /*event*/)
{
    if (m_close_on_input)
        Close(true);
}
