// PlatformAccessible: a window's object on the desktop's accessibility
// interface. On GTK it is the ATK object of the widget that takes the
// window's focus, made to answer from the window's WindowAccessible: its
// name, role and states, and for the script view the script's text with
// its formats, the caret, the selection and where each character is
// (AtkText), for the navigator's list and the toolbar their rows and tools
// as children with their places (AtkComponent), and for the list the
// selected rows (AtkSelection).
#pragma once

#include <wx/string.h>

#include <memory>
#include <vector>

struct _AtkObject;
class WindowAccessible;

class PlatformAccessible {
public:
    // The platform object of owner's window, answering from owner from now
    // on; null where the platform offers none.
    static std::unique_ptr<PlatformAccessible> Attach(WindowAccessible* owner);
    // The platform object stops answering from the owner and falls back to
    // the toolkit's own answers.
    ~PlatformAccessible();
    PlatformAccessible(const PlatformAccessible&) = delete;
    PlatformAccessible& operator=(const PlatformAccessible&) = delete;

    WindowAccessible* GetOwner() const { return m_owner; }
    void SetDescription(const wxString& value);
    wxString GetDescription() const;

    // Signals for the text of the script view.
    void CaretMoved(int offset);
    void TextSelectionChanged();
    // Signal for a toggle button.
    void CheckedChanged(bool checked);
    // Signals for the navigator's list: the selection changed and the
    // current row (-1 for none) is the active one.
    void CurrentRowChanged(int row);
    // Signals for the parts of a window (the toolbar's tools), by index:
    // one came or went at the end, now stands for another (its name and
    // role are read again), or was enabled, disabled, latched or released.
    void PartAdded(int index);
    void PartRemoved(int index);
    void PartRenamed(int index);
    void PartEnabledChanged(int index, bool enabled);
    void PartCheckedChanged(int index, bool checked);

    // The object of a part of the window (a row, a tool), made on first
    // use and kept while the window's object lives; null for a negative
    // index.
    _AtkObject* GetRowObject(int row);

private:
    PlatformAccessible(_AtkObject* object, WindowAccessible* owner);

    _AtkObject* m_object;  // referenced
    WindowAccessible* m_owner;
    std::vector<_AtkObject*> m_rows;  // referenced
};
