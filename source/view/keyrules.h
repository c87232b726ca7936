// The keyboard's small rules that need no window: key normalisation, the
// program's own accent composition, when a typed character begins a
// sentence, and the completion of a scene heading's time separator.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/unichar.h>

#include <cstdint>

// Words typed since the writing timer last read the counter: one for each
// non-space character typed after a space or Enter.
extern uint32_t NewWordCount;

// Modifier bits of a key as the keyboard handler sees them.
enum KeyModifier : int {
    kKeyAlt = 1,
    kKeyCtrl = 2,
    kKeyShift = 4,
    kKeyMeta = 8,
};

// The key code that the key table acts on: Ctrl+Enter arriving as a line
// feed and the keypad's Enter become Enter, the keypad's Delete becomes
// Delete, and the keypad's navigation keys become the main ones.
int NormaliseKeyCode(int key, int modifiers);

// The accent that Ctrl plus the key arms (0: the key arms none).
wxUniChar AccentForKey(int key, bool shift);

// The letter with the armed accent; 0 when the accent does not take it.
wxUniChar ComposeAccent(wxUniChar accent, wxUniChar letter);

// Whether the next letter begins a sentence after ch was typed, given the
// paragraph's text after typing, the caret offset n after typing and
// whether the next letter began one before.
bool SentenceStartAfter(bool before, wxUniChar ch, const wxString& text, int n);

// What Tab types at the end of a scene heading to reach its time of day:
// the part of the separator the text does not already end with (nothing
// when it ends with all of it). False when the rule does not apply (the
// text ends with a scene time, has no space, its first space stands just
// before the caret, or there is no separator).
bool SceneTimeCompletion(const wxString& text, int caret, const wxString& separator,
                         const wxArrayString& scene_times, wxString& typed);
