// What the script view tells a screen reader: its name ("Screenplay"), its
// role (text), its states, its text with its formats, the caret, the
// selection, its lines as laid out and where each character is, and,
// after each caret movement or selection change, the text to speak (the
// selected text, the character passed over, or the word at the caret).
// The navigator's list tells its rows, where they are, what they describe
// and which of them are selected; other windows that draw their parts
// (the toolbar) or themselves (the program's buttons) name them. The
// toolkit has no accessibility bridge on GTK, so these plain classes hold
// the answers and a platform object of their own (viewaccessible_atk.cpp)
// publishes them through the ATK object of the widget that takes the
// window's focus.
#pragma once

#include "model/position.h"

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <memory>
#include <utility>
#include <vector>

class Paragraph;
class PlatformAccessible;
class Screenplay;
class ScriptViewer;
class wxWindow;

// What a window's screen-reader object does whatever it speaks for: it
// gives the window's rectangle on the screen and says whether a screen
// point hits it, publishes the window's name, role and states through the
// platform's accessible object, and hands that object each value to speak
// and each change to signal.
class WindowAccessible {
public:
    // Text: the script's text. List and ToolBar: a window that draws its
    // parts (rows, tools) itself and offers them as parts. PushButton and
    // ToggleButton: a button drawn by the program.
    enum class Role { Text, List, ToolBar, PushButton, ToggleButton };

    // A part of the window as a screen reader reads it.
    struct Part {
        enum class Kind { Item, PushButton, ToggleButton, Separator };
        Kind kind = Kind::Item;
        wxString name;
        wxString description;
        wxRect rect;  // client coordinates of the window; empty when not shown
        bool enabled = true;
        bool checked = false;
        bool selected = false;
        bool focused = false;
    };

    WindowAccessible(wxWindow* window, Role role);
    virtual ~WindowAccessible();
    WindowAccessible(const WindowAccessible&) = delete;
    WindowAccessible& operator=(const WindowAccessible&) = delete;

    wxRect GetLocation() const;
    bool HitTest(const wxPoint& screen) const;
    // What the platform's accessible object of the window says now: its
    // description (empty where the platform has none).
    wxString GetPlatformDescription() const;
    wxWindow* GetWindow() const { return m_window; }
    Role GetRole() const { return m_role; }
    // The window's name as a screen reader says it.
    virtual wxString GetAccessibleName() const = 0;
    // Whether the window has the keyboard focus: only then is it focused
    // for a screen reader, whatever else claims the focus.
    bool HasFocus() const;
    // The parts: how many, and one of them (false out of range).
    virtual int GetPartCount() const { return 0; }
    virtual bool GetPart(int /*index*/, Part* /*part*/) const { return false; }
    // A toggle button's latched state, and the signal that it changed.
    virtual bool IsChecked() const { return false; }
    void CheckedChanged();
    // The client rectangle on the screen.
    wxRect ClientToScreen(const wxRect& client) const;

    // Once a burst of changes has waited this long, its last value goes to
    // the platform.
    static constexpr int kExposeDelayMs = 100;

protected:
    // Publishes the window through the platform's accessible object of
    // the widget that takes its focus; called once the object is built.
    void AttachToPlatform();
    // Hands value (when not empty) and the window's changes to the
    // platform after a short rest; the last value of a burst wins.
    void ExposeLater(const wxString& value);
    // Tells the platform object what changed since the last hand-over;
    // nothing for a window that hands nothing over.
    virtual void SignalChanges(PlatformAccessible& /*platform*/) {}
    // For a window whose parts come and go and change their states by
    // themselves (the toolbar's tools): called when they may have changed,
    // so that, after a short rest, parts added or removed, renamed,
    // enabled or disabled, latched or released are signalled.
    void PartsMayHaveChanged();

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
    void SignalPartChanges(PlatformAccessible& platform);

    // The parts as last signalled, once PartsMayHaveChanged was called.
    struct SignalledPart {
        Part::Kind kind;
        wxString name;
        bool enabled;
        bool checked;
    };
    std::vector<SignalledPart> m_signalled_parts;
    bool m_watches_parts = false;

    wxWindow* m_window;
    Role m_role;
    wxString m_pending;  // the value the timer hands over
    std::unique_ptr<PlatformAccessible> m_platform;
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
    wxString GetAccessibleName() const override { return GetName(); }

    // The script as a screen reader's text interface reads it: the
    // paragraphs of the shown chain joined by newlines. Offsets count
    // characters of that text.
    int GetCharacterCount() const;
    // The text from start up to end (end excluded; negative: to the end).
    wxString GetText(int start, int end) const;
    // The caret's offset; -1 without a caret in the script.
    int GetCaretOffset() const;
    // The selection's ends; false when nothing is selected (an empty
    // selection selects nothing).
    bool GetSelectionOffsets(int* start, int* end) const;
    enum class TextUnit { Character, Word, Line, Paragraph };
    // The unit of text around offset: [*start, *end). A paragraph takes its
    // newline; a word is the view's word at that place; a line is the line
    // as laid out on the page, the paragraph's newline with its last line
    // (the whole paragraph where it is not laid out).
    void GetUnitAt(int offset, TextUnit unit, int* start, int* end) const;
    // The character at offset on the screen; false where it is not laid out.
    bool GetCharacterExtents(int offset, wxRect* screen) const;
    // The run of one format around offset, [*start, *end) (a paragraph's
    // newline goes with its last run), and that format as text attributes
    // by their names on the desktop's accessibility interface
    // ("family-name", "size", "weight", "style", "underline",
    // "strikethrough", "justification").
    using Attributes = std::vector<std::pair<wxString, wxString>>;
    Attributes GetRunAttributes(int offset, int* start, int* end) const;

protected:
    void SignalChanges(PlatformAccessible& platform) override;

private:
    wxString RangeText(const ScriptRange& range) const;
    Paragraph* FirstParagraph() const;
    int OffsetOf(const ScriptPosition& position) const;
    ScriptPosition PositionAt(int offset) const;

    ScriptViewer* m_view;
    ScriptRange m_range;
    ScriptPosition m_pos;
    int m_len = 0;
    wxString m_announced;
    // What the platform was last told.
    int m_signalled_caret = -1;
    int m_signalled_start = -1;
    int m_signalled_end = -1;
};

// What the navigator's list offers its accessible object.
class NavigatorAccessibleRows {
public:
    virtual ~NavigatorAccessibleRows() = default;
    virtual int GetCurrentRow() const = 0;
    virtual int GetRowCount() const = 0;
    virtual const Paragraph* GetRowParagraph(int row) const = 0;
    virtual bool IsRowSelected(int row) const = 0;
    // What the row shows besides its heading (scene number, page, length,
    // synopsis), one line of text; empty when nothing.
    virtual wxString GetRowDescription(int /*row*/) const { return wxString(); }
    // The row's rectangle in the list's client coordinates.
    virtual wxRect GetRowRect(int /*row*/) const { return wxRect(); }
};

class NavigatorControlAccessible : public WindowAccessible {
public:
    NavigatorControlAccessible(wxWindow* window, const NavigatorAccessibleRows* rows);
    static wxString GetName();
    wxString GetAccessibleName() const override { return GetName(); }
    int GetChildCount() const { return m_rows->GetRowCount(); }
    // A row's text as a screen reader names the row; empty out of range.
    wxString GetRowText(int row) const;
    bool IsRowSelected(int row) const;
    int GetCurrentRow() const { return m_rows->GetCurrentRow(); }
    // The selected rows, top to bottom.
    std::vector<int> GetSelectedRows() const;
    // The current row's text when the row changed since the last call.
    wxString GetValue();
    int GetPartCount() const override { return GetChildCount(); }
    bool GetPart(int index, Part* part) const override;
    // Called by the list when its current row may have changed, and with
    // forget when it gets the focus so that the row is read again.
    void Announce(bool forget = false);

protected:
    void SignalChanges(PlatformAccessible& platform) override;

private:
    const NavigatorAccessibleRows* m_rows;
    int m_lastrow = -1;
    int m_signalled_row = -1;
};
