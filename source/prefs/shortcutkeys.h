// The program's shortcut keys: one program-wide table of entries, each a
// command with its key, named by its menu path ("File > Save All"). Most
// entries come from the accelerators of the menu bar; the rest (second keys,
// commands without a menu item) are added by the main window. A copy of the
// finished table is kept as the default table; the writer's own keys are
// stored as the entries that differ from it, named by menu path, so stored
// keys never depend on command numbers.
#pragma once

#include <wx/string.h>

#include <vector>

class wxFrame;
class wxMenu;
class wxMenuBar;

// Modifier bits of an entry.
enum ShortcutModifier : int { kShortcutAlt = 1, kShortcutCtrl = 2, kShortcutShift = 4 };

// Flag bits of an entry.
enum ShortcutFlag : int {
    kShortcutFromMenu = 1,  // shown in a menu label; the menu itself carries the key
    kShortcutGlobal = 2,    // a key of the Global group (Undo, Redo, Cut, Copy, Paste)
    kShortcutHidden = 4,    // not listed for editing
    kShortcutKeyOnly = 8,   // compared by key and modifiers alone
};

// The identifier of a separator line of the table.
inline constexpr int kShortcutSeparator = -2;

struct ShortcutKey {
    // Logs "ShortcutKey initialization error ..." for modifiers above 32 or
    // an anchor from 1 to 4998; the entry is made all the same.
    ShortcutKey(int id, const wxString& name, int key, int modifiers, int anchor, int flags);

    int id;            // command identifier, or kShortcutSeparator
    wxString name;     // menu path, levels joined by " > "
    int key;           // the toolkit's key code; 0 for none
    int modifiers;     // ShortcutModifier bits
    int anchor;        // the command this entry is listed after; 0 for none
    int flags;         // ShortcutFlag bits
};

using ShortcutTable = std::vector<ShortcutKey>;

// The current table (what the keys do now) and the default table.
ShortcutTable& GetShortcutKeys();
ShortcutTable& GetDefaultShortcutKeys();

// ---- Key names
// The key's name ("F3", "NumPad+", "Enter"; a printable character key is
// its character); empty for a key the table does not know.
wxString KeyNameFromCode(int code);
// The code of a key name (letters in either case); 0 when unknown.
int KeyCodeFromName(const wxString& name);
// "Ctrl+", "Alt+", "Shift+" (those present, in that order) and the key's
// name; empty without a key.
wxString ShortcutText(int key, int modifiers);
// Reads an accelerator text ("Ctrl+Shift+N", "Shift+Alt+\\", "Ctrl++"),
// modifiers in any order. False (key and modifiers 0) when the text names
// no known key.
bool ParseShortcutText(const wxString& text, int* key, int* modifiers);

// ---- Building the table
// Removes every "..." from the name and appends the entry to the current table.
void AddDefaultShortcutKey(int id, const wxString& name, int key, int modifiers, int anchor = 0,
                           int flags = 0);
void AddDefaultShortcutKey(int id, const wxString& name, const wxString& key_name, int modifiers,
                           int anchor = 0, int flags = 0);
// One entry (flag 1) per item of the bar, menu by menu in bar order, named
// by its menu path, key from its accelerator text; a separator entry before
// every menu but the first.
void BuildDefaultShortcutKeysFromMenus(wxMenuBar* bar);
// Moves each anchored entry after the entries of its anchor command, names
// it from its anchor, numbers further keys of one command (":2", ":3"),
// then copies the current table into the default table.
void InitializeDefaultShortcutKeys();
// The first entry of the command (with a flag in the mask, when not 0);
// null when none.
const ShortcutKey* FindShortcutKey(int id, int flag_mask = 0);

// Whether the key with the modifiers (ShortcutModifier bits) is the current
// shortcut of a menu item. A punctuation key typed with Shift also matches
// the shortcut without Shift, since Shift is what makes that character.
bool IsMenuShortcutKey(int key, int modifiers);
// The command of the menu item whose current shortcut is exactly the key
// (a letter in either case) with the modifiers; 0 when none.
int FindMenuShortcutCommand(int key, int modifiers);

// ---- Applying
// Rewrites the accelerator text of the command's item from the current
// table; with id 0 of every item whose entry came from a menu.
void ApplyShortcutKeysToMenu(wxMenu* menu, int id);
void ApplyShortcutKeysToMenu(wxMenuBar* bar, int id);
// The frame's accelerator table: every entry with a key and without flag 1.
void SetFrameAccelerators(wxFrame* frame);
// Both of the above for the frame and its menu bar.
void ApplyShortcutKeys(wxFrame* frame);

// ---- The writer's own keys
// The file of the writer's keys in the user data folder.
wxString GetShortcutKeysFilePath();
// Writes the entries whose key differs from the default table, one line
// each: the menu path, a tab, the shortcut text (empty for a removed key).
bool SaveShortcutKeys(const wxString& path);
// Starts from the default table and sets each named entry's key from the
// file; lines naming no entry, or no known key, are skipped and logged.
// False when the file is missing or unreadable (the table is then the
// default table).
bool LoadShortcutKeys(const wxString& path);
bool LoadCurrentShortcutKeys();
bool SaveCurrentShortcutKeys();
