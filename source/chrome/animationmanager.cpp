#include "chrome/animationmanager.h"

#include "foundation/displayscale.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTickSeconds = AnimationManager::kTickMs / 1000.0;

int Scaled(double value)
{
    return static_cast<int>(value * GetDisplayScaleFactor());
}

// Keeps the focus where it was while notices are shown and hidden.
class FocusKeeper {
public:
    FocusKeeper() : m_focus(wxWindow::FindFocus()) {}
    ~FocusKeeper()
    {
        if (m_focus != nullptr && wxWindow::FindFocus() != m_focus)
            m_focus->SetFocus();
    }
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    wxWindow* m_focus;
};

}  // namespace

AnimationSettings::AnimationSettings(double appear, double stay, double vanish)
    : font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL),
      appear_time(appear),
      stay_time(stay),
      vanish_time(vanish)
{
}

AnimatedMessage::AnimatedMessage(wxWindow* owner, const wxString& text, const AnimationSettings& settings)
    : wxFrame(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | wxTRANSPARENT_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW |
                  wxFRAME_NO_TASKBAR,
              "frame"),
      m_owner(owner),
      m_settings(settings),
      m_text(text),
      m_phase(settings.appear_time > 0 ? kAppearing : settings.stay_time > 0 ? kShowing : kVanishing)
{
    SetFont(settings.font);
    SetForegroundColour(settings.text_colour);
    SetBackgroundColour(settings.background);
    Bind(wxEVT_PAINT, &AnimatedMessage::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &AnimatedMessage::OnMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &AnimatedMessage::OnMouseDown, this);
    Bind(wxEVT_SET_FOCUS, &AnimatedMessage::OnSetFocus, this);
    const wxSize extent = GetTextExtent(text);
    SetClientSize(extent.x + Scaled(20), extent.y + Scaled(20));
}

void AnimatedMessage::Age(double step)
{
    // Counted in whole milliseconds: tenths added up as doubles would let
    // a notice stay one tick too long.
    const AnimationSettings& s = m_settings;
    const auto ms = [](double seconds) { return static_cast<long>(std::lround(seconds * 1000)); };
    const long elapsed = m_elapsed_ms;
    const long appear = ms(s.appear_time);
    const long stay = ms(s.stay_time);
    const long vanish = ms(s.vanish_time);
    double opacity = 0;
    if (m_phase == kFinished || elapsed >= appear + stay + vanish) {
        m_phase = kFinished;
    } else if (elapsed < appear) {
        m_phase = kAppearing;
        opacity = static_cast<double>(elapsed) / appear * s.max_opacity;
    } else if (elapsed < appear + stay) {
        m_phase = kShowing;
        opacity = s.max_opacity;
    } else {
        m_phase = kVanishing;
        opacity = s.max_opacity - static_cast<double>(elapsed - appear - stay) / vanish * s.max_opacity;
    }
    m_alpha = static_cast<int>(opacity * 255) & 0xFF;
    if (CanSetTransparent())
        SetTransparent(static_cast<wxByte>(m_alpha));
    if (m_phase != kFinished)
        m_elapsed_ms += ms(step);
}

void AnimatedMessage::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_settings.background));
    dc.DrawRectangle(wxPoint(0, 0), size);
    if (m_settings.max_opacity == 0)
        return;
    dc.SetPen(wxPen(wxColour(160, 160, 160), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), size);
    dc.SetFont(m_settings.font);
    dc.SetTextForeground(m_settings.text_colour);
    dc.DrawText(m_text, Scaled(10), Scaled(10));
}

// A click dismisses the notice and acts on the script beneath it.
void AnimatedMessage::OnMouseDown(wxMouseEvent& event)
{
    m_phase = kFinished;
    if (m_owner == nullptr)
        return;
    m_owner->SetFocus();
    wxMouseEvent passed(event);
    passed.SetPosition(m_owner->ScreenToClient(ClientToScreen(event.GetPosition())));
    passed.SetEventObject(m_owner);
    m_owner->GetEventHandler()->ProcessEvent(passed);
}

void AnimatedMessage::OnSetFocus(wxFocusEvent& /*event*/)
{
    if (m_owner != nullptr)
        m_owner->SetFocus();
}

AnimationManager::AnimationManager(wxWindow* owner) : m_owner(owner), m_timer(*this) {}

AnimationManager::~AnimationManager()
{
    m_timer.Stop();
    for (AnimatedMessage* window : m_windows)
        window->Destroy();
}

void AnimationManager::ShowMessage(const wxString& text)
{
    AnimationSettings settings(0.25, 5, 0.5);
    settings.background = wxColour("#D8E8FF");
    settings.stay_time = static_cast<double>(text.length() / 25 + 2);
    FocusKeeper focus;
    m_windows.push_back(new AnimatedMessage(m_owner, text, settings));
    if (!m_timer.IsRunning())
        m_timer.Start(kTickMs);
}

void AnimationManager::Update()
{
    const bool visible = m_owner->IsShownOnScreen();
    FocusKeeper focus;
    if (visible != m_shown) {
        m_shown = visible;
        for (AnimatedMessage* window : m_windows)
            window->Show(visible);
    }
    PositionWindows();
    // A copy: finished notices leave the list while it is walked.
    const std::vector<AnimatedMessage*> windows = m_windows;
    for (AnimatedMessage* window : windows) {
        if (m_shown && !window->IsShown())
            window->Show();
        window->Age(kTickSeconds);
        if (window->GetPhase() == AnimatedMessage::kFinished)
            RemoveWindow(window);
    }
}

void AnimationManager::PositionWindows()
{
    const int gap = Scaled(5);
    int height = 0;
    for (const AnimatedMessage* window : m_windows)
        height += window->GetSize().y + gap;
    if (height > 0)
        height += Scaled(20);
    const wxRect client(m_owner->GetClientAreaOrigin(), m_owner->GetClientSize());
    int top = client.y + client.height - 1 - height;
    for (AnimatedMessage* window : m_windows) {
        const wxSize size = window->GetSize();
        const wxPoint place(client.x + client.width - 1 - size.x - Scaled(20), top);
        const wxPoint screen = m_owner->ClientToScreen(place);
        if (window->GetPosition() != screen)
            window->Move(screen);
        top += size.y + gap;
    }
}

void AnimationManager::RemoveWindow(AnimatedMessage* window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    window->Hide();
    window->Destroy();
    if (m_windows.empty())
        m_timer.Stop();
}

void AnimationManager::ClearMessages()
{
    for (AnimatedMessage* window : m_windows)
        window->Destroy();
    m_windows.clear();
    m_timer.Stop();
}
