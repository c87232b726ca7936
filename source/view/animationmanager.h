// Short notices that float over a script view without taking the focus:
// plain messages ("Saved.") stacked in the view's lower right corner, and
// popups anchored at a point of the script. Each grows from transparent to
// nearly opaque, stays a while, dims away and is destroyed; a click
// dismisses it at once. Every view owns one manager, which places its
// notices and ages them all from one timer. While a menu of the main window
// is open no notice window is destroyed: finished ones turn invisible and
// wait for DestroyRetired.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

class AnimationManager;
class wxDC;

// What the creator of a notice chooses; the notice keeps a copy.
struct AnimationSettings {
    AnimationSettings(double appear, double stay, double vanish);

    // Adding the notice removes the other live notices of its kind.
    bool replace = false;
    wxFont font;
    wxColour text_colour = *wxBLACK;
    wxColour background = wxColour("#e0e0e0");
    double max_opacity = 0.9;
    double appear_time;
    double stay_time;
    double vanish_time;
};

// A notice window: borderless, floating on its owner view, never keeping
// the focus.
class AnimatedWindow : public wxFrame {
public:
    enum Phase { kAppearing = 0, kShowing = 1, kVanishing = 2, kFinished = 3 };
    enum Kind { kMessage = 1, kPopup = 2 };

    AnimatedWindow(wxWindow* owner, const AnimationSettings& settings);

    bool SetTransparent(wxByte alpha) override { return wxFrame::SetTransparent(alpha); }
    // Paints the notice over its cleared background.
    virtual void Draw(wxDC& dc) = 0;

    // Moves the notice on by one tick of `step` seconds: its phase and
    // opacity (0 to 255) follow from the time it has lived.
    void Age(double step);
    int GetKind() const { return m_kind; }
    bool GetReplace() const { return m_replace; }
    Phase GetPhase() const { return m_phase; }
    int GetAlpha() const { return m_alpha; }
    // Popups: the anchor in zoomed document coordinates.
    wxPoint GetAnchor() const { return m_anchor; }
    void Finish() { m_phase = kFinished; }

protected:
    const AnimationSettings& GetSettings() const { return m_settings; }

    wxWindow* m_owner;
    int m_kind = kMessage;
    bool m_replace;
    wxPoint m_anchor;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    AnimationSettings m_settings;
    Phase m_phase;
    long m_elapsed_ms = 0;
    int m_alpha = 0;

    wxDECLARE_EVENT_TABLE();
};

// A notice showing one line of text in a grey border.
class AnimatedMessageBase : public AnimatedWindow {
public:
    AnimatedMessageBase(wxWindow* owner, const wxString& text, const AnimationSettings& settings);
    void Draw(wxDC& dc) override;
    const wxString& GetText() const { return m_text; }

private:
    wxString m_text;
};

// The plain message of the view's lower right corner.
class AnimatedMessage : public AnimatedMessageBase {
public:
    AnimatedMessage(wxWindow* owner, const wxString& text, const AnimationSettings& settings);
};

// A notice at a point of the script, following it as the view scrolls; a
// new popup takes the place of the view's other popups.
class AnimatedPopup : public AnimatedMessageBase {
public:
    // anchor: in the owner's client coordinates.
    AnimatedPopup(wxWindow* owner, const wxPoint& anchor, const wxString& text,
                  const AnimationSettings& settings);
};

class AnimationManager {
public:
    static constexpr int kTickMs = 50;

    explicit AnimationManager(wxWindow* owner);
    ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Takes over a notice built with the owner as its parent and starts
    // the timer; the focus stays where it was.
    void AddWindow(AnimatedWindow* window);
    // The ordinary message, on a pale blue ground; it stays two seconds
    // and one more for every 25 characters.
    void ShowMessage(const wxString& text);
    // One tick: shows or hides the notices with the owner, places them,
    // ages them and removes those that have finished.
    void Update();
    // Stacks the messages upwards from the owner's lower right corner and
    // puts each popup at its anchor, inside the owner.
    void PositionWindows();
    // Takes one notice off the live list: destroyed, or while a menu of
    // the main window is open made invisible and kept for DestroyRetired.
    void RemoveWindow(AnimatedWindow* window);
    // Destroys every live notice and stops the timer.
    void ClearMessages();
    // Destroys the notices that finished while a menu was open.
    void DestroyRetired();

    const std::vector<AnimatedWindow*>& GetWindows() const { return m_windows; }
    bool HasRetired() const { return !m_retired.empty(); }
    bool IsRunning() const { return m_timer.IsRunning(); }

private:
    class Timer : public wxTimer {
    public:
        explicit Timer(AnimationManager& manager) : m_manager(manager) {}
        void Notify() override { m_manager.Update(); }

    private:
        AnimationManager& m_manager;
    };

    wxWindow* m_owner;
    std::vector<AnimatedWindow*> m_windows;
    std::vector<AnimatedWindow*> m_retired;
    Timer m_timer;
    bool m_shown = true;
};
