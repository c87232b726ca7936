// What the script view tells a screen reader: its name ("Screenplay"), its
// role (text) and, after each caret movement or selection change, the text
// to speak (the selected text, the character passed over, or the word at
// the caret). The toolkit has no accessibility bridge on GTK, so these
// plain classes hold the answers and the view hands the name, role and
// each spoken value to its widget's ATK object.
#pragma once

#include "model/position.h"

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

class Paragraph;
class Screenplay;
class ScriptViewer;
class wxWindow;

// What a window's screen-reader object does whatever it speaks for: it
// gives the window's rectangle on the screen and says whether a screen
// point hits it, and it hands each value to speak to the widget's own
// accessible object, with the window's name and role given once.
class WindowAccessible {
public:
    enum class Role { Text, List };

    WindowAccessible(wxWindow* window, Role role);
    virtual ~WindowAccessible();
    WindowAccessible(const WindowAccessible&) = delete;
    WindowAccessible& operator=(const WindowAccessible&) = delete;

    wxRect GetLocation() const;
    bool HitTest(const wxPoint& screen) const;
    // What the platform's accessible object of the window says now: its
    // description (empty where the platform has none).
    wxString GetPlatformDescription() const;

    // Once a burst of changes has waited this long, its last value goes to
    // the platform.
    static constexpr int kExposeDelayMs = 100;

protected:
    // The window's name as a screen reader says it.
    virtual wxString GetAccessibleName() const = 0;
    // Hands value to the platform after a short rest; the last value of a
    // burst wins.
    void ExposeLater(const wxString& value);

private:
    // Handing a value to the platform's accessible object costs about
    // 5 ms (the object signals the change towards the desktop's
    // accessibility bus), a thousand times what a caret move takes, so the
    // value is handed over from a timer rather than on every change.
    class ExposeTimer : public wxTimer {
    public:
        explicit ExposeTimer(WindowAccessible* owner) : m_owner(owner) {}
        void Notify() override { m_owner->ExposeToPlatform(); }

    private:
        WindowAccessible* m_owner;
    };

    void ExposeToPlatform();

    wxWindow* m_window;
    Role m_role;
    wxString m_pending;  // the value the timer hands over
    bool m_exposed = false;
    ExposeTimer m_expose_timer{this};
};

class ScriptViewerAccessible : public WindowAccessible {
public:
    explicit ScriptViewerAccessible(ScriptViewer* view);

    static wxString GetName();
    // What has changed since the last call; empty when nothing has.
    wxString GetValue();
    // Called by the view after a caret or selection change: works out the
    // value and gives it to the platform's accessible object.
    void Announce();
    // The value worked out by the last Announce.
    const wxString& GetLastAnnounced() const { return m_announced; }

protected:
    wxString GetAccessibleName() const override { return GetName(); }

private:
    wxString RangeText(const ScriptRange& range) const;

    ScriptViewer* m_view;
    ScriptRange m_range;
    ScriptPosition m_pos;
    int m_len = 0;
    wxString m_announced;
};

// What the navigator's list offers its accessible object.
class NavigatorAccessibleRows {
public:
    virtual ~NavigatorAccessibleRows() = default;
    virtual int GetCurrentRow() const = 0;
    virtual int GetRowCount() const = 0;
    virtual const Paragraph* GetRowParagraph(int row) const = 0;
};

class NavigatorControlAccessible : public WindowAccessible {
public:
    NavigatorControlAccessible(wxWindow* window, const NavigatorAccessibleRows* rows)
        : WindowAccessible(window, Role::List), m_rows(rows)
    {
    }
    static wxString GetName();
    int GetChildCount() const { return m_rows->GetRowCount(); }
    // The current row's text when the row changed since the last call.
    wxString GetValue();
    // Called by the list when its current row may have changed, and with
    // forget when it gets the focus so that the row is read again.
    void Announce(bool forget = false);

protected:
    wxString GetAccessibleName() const override { return GetName(); }

private:
    const NavigatorAccessibleRows* m_rows;
    int m_lastrow = -1;
};
