// Key events for the script view as the toolkit delivers them: a key-down
// event, then (unless it was swallowed) a character event.
#pragma once

#include "view/keyrules.h"
#include "view/scriptviewer.h"

#include <wx/event.h>
#include <wx/string.h>

inline wxKeyEvent MakeKeyEvent(wxEventType type, ScriptViewer& view, int key, wxUniChar ch, int modifiers)
{
    wxKeyEvent event(type);
    event.SetEventObject(&view);
    event.m_keyCode = key;
    event.m_uniChar = ch;
    event.SetAltDown((modifiers & kKeyAlt) != 0);
    event.SetControlDown((modifiers & kKeyCtrl) != 0);
    event.SetShiftDown((modifiers & kKeyShift) != 0);
    event.SetMetaDown((modifiers & kKeyMeta) != 0);
    return event;
}

// A character event alone; true when the view let it go on (skipped it).
inline bool SendChar(ScriptViewer& view, int key, wxUniChar ch, int modifiers = 0)
{
    wxKeyEvent event = MakeKeyEvent(wxEVT_CHAR, view, key, ch, modifiers);
    view.HandleWindowEvent(event);
    return event.GetSkipped();
}

// A key press: key down, and the character event when key down let it go
// on. Keys without a character (navigation, function keys) carry none.
inline void PressKey(ScriptViewer& view, int key, int modifiers = 0)
{
    const wxUniChar ch = key < WXK_START ? wxUniChar(key) : wxUniChar(WXK_NONE);
    wxKeyEvent down = MakeKeyEvent(wxEVT_KEY_DOWN, view, key, ch, modifiers);
    view.HandleWindowEvent(down);
    if (down.GetSkipped())
        SendChar(view, key, ch, modifiers);
}

// Types the text one character event each, as the keyboard does.
inline void TypeText(ScriptViewer& view, const wxString& text)
{
    for (const wxUniChar c : text)
        SendChar(view, c.GetValue() < 256 ? static_cast<int>(c.GetValue()) : 0, c);
}
