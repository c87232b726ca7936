// What the keyboard layout says of a pressed key, beyond the toolkit's
// key event.
#pragma once

class wxKeyEvent;

// The character the pressed key makes without Shift, upper-cased where it
// is a letter: menu keys are named by it ("Shift+Ctrl+Alt+0",
// "Ctrl+Shift+,"), while the toolkit's key code follows the shifted
// character, and on keyboards with a key of its own for that character
// ("<") names that key instead. The event's own key code where the layout
// gives no plain printable character.
int UnshiftedKeyCode(const wxKeyEvent& event);
