#include "foundation/keyboardlayout.h"

#include <gdk/gdk.h>
#include <wx/event.h>

#include <cctype>

int UnshiftedKeyCode(const wxKeyEvent& event)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkKeymap* keymap = display != nullptr ? gdk_keymap_get_for_display(display) : nullptr;
    guint keyval = 0;
    if (keymap == nullptr ||
        !gdk_keymap_translate_keyboard_state(keymap, event.GetRawKeyFlags(), GdkModifierType(0), 0,
                                             &keyval, nullptr, nullptr, nullptr))
        return event.GetKeyCode();
    const guint32 character = gdk_keyval_to_unicode(keyval);
    if (character <= ' ' || character >= 0x7f)
        return event.GetKeyCode();
    return std::toupper(static_cast<int>(character));
}
