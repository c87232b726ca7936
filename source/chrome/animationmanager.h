// Short notices that float over a script view without taking the focus
// ("Saved."): each grows from transparent to nearly opaque, stays a while,
// dims away and is destroyed; a click dismisses it at once. Every view owns
// one manager, which stacks its notices in the view's lower right corner
// and ages them all from one timer.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

class AnimationManager;

// What the creator of a notice chooses; the notice keeps a copy.
struct AnimationSettings {
    AnimationSettings(double appear, double stay, double vanish);

    wxFont font;
    wxColour text_colour = *wxBLACK;
    wxColour background = wxColour("#e0e0e0");
    double max_opacity = 0.9;
    double appear_time;
    double stay_time;
    double vanish_time;
};

// A plain message: borderless, a tool window of its owner.
class AnimatedMessage : public wxFrame {
public:
    enum Phase { kAppearing = 0, kShowing = 1, kVanishing = 2, kFinished = 3 };

    AnimatedMessage(wxWindow* owner, const wxString& text, const AnimationSettings& settings);

    // Moves the notice on by one tick of `step` seconds: its phase and
    // opacity (0 to 255) follow from the time it has lived.
    void Age(double step);
    Phase GetPhase() const { return m_phase; }
    int GetAlpha() const { return m_alpha; }
    const wxString& GetText() const { return m_text; }
    void Finish() { m_phase = kFinished; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    wxWindow* m_owner;
    AnimationSettings m_settings;
    wxString m_text;
    Phase m_phase;
    long m_elapsed_ms = 0;
    int m_alpha = 0;
};

class AnimationManager {
public:
    static constexpr int kTickMs = 50;

    explicit AnimationManager(wxWindow* owner);
    ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // The ordinary message, on a pale blue ground; it stays two seconds
    // and one more for every 25 characters.
    void ShowMessage(const wxString& text);
    // One tick: shows or hides the notices with the owner, places them,
    // ages them and removes those that have finished.
    void Update();
    // Stacks the messages upwards from the owner's lower right corner.
    void PositionWindows();
    // Destroys every notice and stops the timer.
    void ClearMessages();

    const std::vector<AnimatedMessage*>& GetWindows() const { return m_windows; }
    bool IsRunning() const { return m_timer.IsRunning(); }

private:
    class Timer : public wxTimer {
    public:
        explicit Timer(AnimationManager& manager) : m_manager(manager) {}
        void Notify() override { m_manager.Update(); }

    private:
        AnimationManager& m_manager;
    };

    void RemoveWindow(AnimatedMessage* window);

    wxWindow* m_owner;
    std::vector<AnimatedMessage*> m_windows;
    Timer m_timer;
    bool m_shown = true;
};
