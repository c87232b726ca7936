#include "view/animationmanager.h"

#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "view/scriptviewer.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTickSeconds = AnimationManager::kTickMs / 1000.0;

int Scaled(double value)
{
    return static_cast<int>(value * GetDisplayScaleFactor());
}

// A script view's scroll position in zoomed pixels; nothing for another
// owner.
wxPoint ZoomedScroll(const wxWindow* owner)
{
    const auto* view = dynamic_cast<const ScriptViewer*>(owner);
    if (view == nullptr)
        return wxPoint(0, 0);
    return wxPoint(static_cast<int>(view->GetScrollX() * view->GetZoom()),
                   static_cast<int>(view->GetScrollY() * view->GetZoom()));
}

bool IsMainMenuOpen()
{
    const DialogHost* main = GetDialogHost();
    return main != nullptr && main->IsMenuOpen();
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

// clang-format off
wxBEGIN_EVENT_TABLE(AnimatedWindow, wxFrame)
    EVT_SET_FOCUS(AnimatedWindow::OnSetFocus)
    EVT_LEFT_DOWN(AnimatedWindow::OnMouseDown)
    EVT_RIGHT_DOWN(AnimatedWindow::OnMouseDown)
    EVT_PAINT(AnimatedWindow::OnPaint)
wxEND_EVENT_TABLE()
// clang-format on

AnimatedWindow::AnimatedWindow(wxWindow* owner, const AnimationSettings& settings)
    : wxFrame(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
              wxBORDER_NONE | wxTRANSPARENT_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW |
                  wxFRAME_NO_TASKBAR,
              "frame"),
      m_owner(owner),
      m_replace(settings.replace),
      m_settings(settings),
      m_phase(settings.appear_time > 0 ? kAppearing : settings.stay_time > 0 ? kShowing : kVanishing)
{
    SetFont(settings.font);
    SetForegroundColour(settings.text_colour);
    SetBackgroundColour(settings.background);
}

void AnimatedWindow::Age(double step)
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

void AnimatedWindow::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_settings.background));
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    Draw(dc);
}

// A click dismisses the notice and acts on the script beneath it.
void AnimatedWindow::OnMouseDown(wxMouseEvent& event)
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

void AnimatedWindow::OnSetFocus(wxFocusEvent& /*event*/)
{
    if (m_owner != nullptr)
        m_owner->SetFocus();
}

AnimatedMessageBase::AnimatedMessageBase(wxWindow* owner, const wxString& text,
                                         const AnimationSettings& settings)
    : AnimatedWindow(owner, settings), m_text(text)
{
    m_kind = kMessage;
    const wxSize extent = GetTextExtent(text);
    SetClientSize(extent.x + Scaled(20), extent.y + Scaled(20));
}

void AnimatedMessageBase::Draw(wxDC& dc)
{
    const AnimationSettings& settings = GetSettings();
    if (settings.max_opacity == 0)
        return;
    dc.SetPen(wxPen(wxColour(160, 160, 160), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    dc.SetFont(settings.font);
    dc.SetTextForeground(settings.text_colour);
    dc.DrawText(m_text, Scaled(10), Scaled(10));
}

AnimatedMessage::AnimatedMessage(wxWindow* owner, const wxString& text, const AnimationSettings& settings)
    : AnimatedMessageBase(owner, text, settings)
{
}

AnimatedPopup::AnimatedPopup(wxWindow* owner, const wxPoint& anchor, const wxString& text,
                             const AnimationSettings& settings)
    : AnimatedMessageBase(owner, text, settings)
{
    m_kind = kPopup;
    m_replace = true;
    // Held in zoomed document coordinates, so the popup follows the text
    // when the view scrolls.
    const wxPoint scroll = ZoomedScroll(owner);
    m_anchor = wxPoint(anchor.x + scroll.x, anchor.y + scroll.y);
}

AnimationManager::AnimationManager(wxWindow* owner) : m_owner(owner), m_timer(*this) {}

AnimationManager::~AnimationManager()
{
    for (AnimatedWindow* window : m_windows)
        window->Destroy();
    for (AnimatedWindow* window : m_retired)
        window->Destroy();
    m_timer.Stop();
}

void AnimationManager::AddWindow(AnimatedWindow* window)
{
    wxWindow* focus = wxWindow::FindFocus();
    m_windows.push_back(window);
    if (window->GetReplace()) {
        // Walked by index: a removal moves the next notice into this place.
        for (size_t n = 0; n < m_windows.size();) {
            AnimatedWindow* other = m_windows[n];
            if (other != window && other->GetKind() == window->GetKind())
                RemoveWindow(other);
            else
                ++n;
        }
    }
    if (!m_windows.empty() && !m_timer.IsRunning())
        m_timer.Start(kTickMs);
    if (focus != nullptr && !IsMainMenuOpen() && wxWindow::FindFocus() != focus)
        focus->SetFocus();
}

void AnimationManager::ShowMessage(const wxString& text)
{
    AnimationSettings settings(0.25, 5, 0.5);
    settings.background = wxColour("#D8E8FF");
    settings.stay_time = static_cast<double>(text.length() / 25 + 2);
    AddWindow(new AnimatedMessage(m_owner, text, settings));
}

void AnimationManager::Update()
{
    const bool visible = m_owner->IsShownOnScreen();
    if (visible != m_shown) {
        // A hidden view hides its notices; they keep ageing meanwhile and
        // are shown again below, once placed: a notice shown before it is
        // placed appears at the screen's corner first.
        FocusKeeper focus;
        m_shown = visible;
        if (!visible) {
            for (AnimatedWindow* window : m_windows)
                window->Hide();
        }
    }
    PositionWindows();
    FocusKeeper focus;
    // A copy: finished notices leave the list while it is walked.
    const std::vector<AnimatedWindow*> windows = m_windows;
    for (AnimatedWindow* window : windows) {
        if (m_shown && !window->IsShown())
            window->Show();
        window->Age(kTickSeconds);
        if (window->GetPhase() == AnimatedWindow::kFinished)
            RemoveWindow(window);
    }
}

void AnimationManager::PositionWindows()
{
    const int gap = Scaled(5);
    const int margin = Scaled(20);
    int height = 0;
    for (const AnimatedWindow* window : m_windows) {
        if (window->GetKind() == AnimatedWindow::kMessage)
            height += window->GetSize().y + gap;
    }
    if (height > 0)
        height += margin;
    const wxRect client(m_owner->GetClientAreaOrigin(), m_owner->GetClientSize());
    const wxPoint scroll = ZoomedScroll(m_owner);
    int top = client.y + client.height - 1 - height;
    for (AnimatedWindow* window : m_windows) {
        const wxSize size = window->GetSize();
        wxPoint place;
        if (window->GetKind() == AnimatedWindow::kMessage) {
            place = wxPoint(client.x + client.width - 1 - size.x - margin, top);
            top += size.y + gap;
        } else {
            // Pulled inside the view; the near edge wins when it is too small.
            place = window->GetAnchor() - scroll - wxPoint(0, Scaled(10));
            place.x = std::max(std::min(place.x, client.width - size.x - margin), margin);
            place.y = std::max(std::min(place.y, client.height - size.y - margin), margin);
        }
        const wxPoint screen = m_owner->ClientToScreen(place);
        if (window->GetPosition() != screen)
            window->Move(screen);
    }
}

void AnimationManager::RemoveWindow(AnimatedWindow* window)
{
    const auto found = std::find(m_windows.begin(), m_windows.end(), window);
    if (found == m_windows.end())
        return;
    m_windows.erase(found);
    if (IsMainMenuOpen()) {
        // Destroying a top-level window while a menu is open upsets the
        // menu: the notice turns invisible and waits for DestroyRetired.
        if (window->CanSetTransparent())
            window->SetTransparent(0);
        m_retired.push_back(window);
        return;
    }
    window->Hide();
    window->Destroy();
    if (m_windows.empty())
        m_timer.Stop();
}

void AnimationManager::ClearMessages()
{
    for (AnimatedWindow* window : m_windows)
        window->Destroy();
    m_windows.clear();
    m_timer.Stop();
}

void AnimationManager::DestroyRetired()
{
    for (AnimatedWindow* window : m_retired)
        window->Destroy();
    m_retired.clear();
    if (m_windows.empty())
        m_timer.Stop();
}
