// The shortcut keys the menus do not show: commands without a menu item,
// further keys of menu commands and the small groups of particular windows.
// They join the entries made from the menu bar before the default table is
// ordered and copied.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "prefs/shortcutkeys.h"

#include <wx/defs.h>
#include <wx/intl.h>

namespace {

constexpr int kAlt = kShortcutAlt;
constexpr int kCtrl = kShortcutCtrl;
constexpr int kShift = kShortcutShift;

void Add(int id, const wxString& name, const wxString& key, int modifiers, int anchor,
         int flags = 0)
{
    AddDefaultShortcutKey(id, name.empty() ? name : wxGetTranslation(name), key, modifiers,
                          anchor, flags);
}

void AddInGroup(const char* group, int id, const wxString& name, const wxString& key,
                int modifiers, int flags = 0)
{
    AddDefaultShortcutKey(id, wxGetTranslation(group) + " > " + wxGetTranslation(name), key,
                          modifiers, 0, flags);
}

void AddSeparator() { AddDefaultShortcutKey(kShortcutSeparator, wxString(), 0, 0); }

wxString Digit(int n) { return wxString::Format("%d", n); }
wxString NumPad(int n) { return wxString::Format("NumPad%d", n); }

// Further keys of the element commands and the reformat and custom-element
// commands, which have no menu items.
void AddElementKeys()
{
    for (int n = 1; n <= 7; ++n)
        Add(ID_ELEMENT_FIRST + n, "", NumPad(n), kCtrl, ID_ELEMENT_FIRST + n);
    Add(ID_ELEMENT_FIRST, "", "NumPad0", kCtrl, ID_ELEMENT_FIRST);
    static const char* const kReformat[] = {
        "Reformat Scene Heading", "Reformat Action",   "Reformat Character",
        "Reformat Parenthetical", "Reformat Dialogue", "Reformat Transition",
        "Reformat Shot"};
    for (int n = 1; n <= 7; ++n) {
        Add(ID_REFORMAT_FIRST + n, kReformat[n - 1], Digit(n), kCtrl | kAlt,
            n == 1 ? ID_ELEMENT_FIRST : ID_REFORMAT_FIRST + n - 1);
    }
    Add(ID_REFORMAT_FIRST, "Reformat Unformatted Text", "0", kCtrl | kAlt, ID_REFORMAT_FIRST + 7);
    for (int n = 0; n <= 7; ++n)
        Add(ID_REFORMAT_FIRST + n, "", NumPad(n), kCtrl | kAlt, ID_REFORMAT_FIRST + n);
    const int custom = ID_ELEMENT_FIRST + 8;
    const int reformat_custom = ID_REFORMAT_FIRST + 8;
    for (int n = 0; n < 8; ++n) {
        Add(custom + n, wxGetTranslation(wxString::Format("Custom Element %d", n + 1)),
            Digit(n + 1), kCtrl | kShift, n == 0 ? ID_REFORMAT_FIRST : custom + n - 1);
    }
    for (int n = 0; n < 8; ++n)
        Add(custom + n, "", NumPad(n + 1), kCtrl | kShift, custom + n);
    for (int n = 0; n < 8; ++n) {
        Add(reformat_custom + n,
            wxGetTranslation(wxString::Format("Reformat Custom Element %d", n + 1)), Digit(n + 1),
            kCtrl | kAlt | kShift, n == 0 ? custom + 7 : reformat_custom + n - 1);
    }
    for (int n = 0; n < 8; ++n)
        Add(reformat_custom + n, "", NumPad(n + 1), kCtrl | kAlt | kShift, reformat_custom + n);
    for (int n = 1; n <= 7; ++n)
        Add(ID_ELEMENT_FIRST + n, "", Digit(n), kAlt, ID_ELEMENT_FIRST + n);
    Add(ID_ELEMENT_FIRST, "", "0", kAlt, ID_ELEMENT_FIRST);
    for (int n = 0; n < 8; ++n)
        Add(custom + n, "", Digit(n + 1), kAlt | kShift, custom + n);
    for (int n = 0; n < 8; ++n)
        Add(custom + n, "", NumPad(n + 1), kAlt | kShift, custom + n);
}

void AddWindowGroups()
{
    AddSeparator();
    AddInGroup("Global", wxID_UNDO, "Undo", "Z", kCtrl, kShortcutGlobal);
    AddInGroup("Global", wxID_REDO, "Redo", "Y", kCtrl, kShortcutGlobal);
    AddInGroup("Global", wxID_REDO, "Redo:2", "Z", kCtrl | kShift, kShortcutGlobal);
    AddInGroup("Global", wxID_CUT, "Cut", "X", kCtrl, kShortcutGlobal);
    AddInGroup("Global", wxID_COPY, "Copy", "C", kCtrl, kShortcutGlobal);
    AddInGroup("Global", wxID_PASTE, "Paste", "V", kCtrl, kShortcutGlobal);
    AddSeparator();
    AddInGroup("Toolbar", ID_CUSTOMIZE_TOOLBAR, "Customize Toolbar", "", 0, kShortcutKeyOnly);
    AddSeparator();
    AddInGroup("Index Cards", ID_SHOW_SYNOPSIS_TEXT, "Show Synopsis/Scene Text", "I",
               kCtrl | kAlt | kShift);
    AddSeparator();
    AddInGroup("Navigator", ID_SHOW_SYNOPSIS_TEXT, "Flatten This Folder", "", 0, kShortcutKeyOnly);
    AddSeparator();
    AddInGroup("Preferences", ID_RESET_PREFERENCES, "Reset Preferences", "P",
               kCtrl | kAlt | kShift);
    static const char* const kToggles[] = {"Toggle Spell Checking", "Toggle Smart Quotes",
                                           "Toggle Keep Typing Centered",
                                           "Toggle Always Show Ruler", "Toggle Show Scroll Bars"};
    for (int n = 0; n < 5; ++n)
        AddInGroup("Preferences", ID_TOGGLE_FIRST + n, kToggles[n], "", 0, kShortcutKeyOnly);
    AddSeparator();
    AddInGroup("Utility", ID_ADDITIONAL_LOGGING, "Additional Logging", "A", kCtrl | kAlt | kShift);
    AddInGroup("Utility", ID_RESET_FONT_SUBSTITUTION, "Reset Font Substitution", "O",
               kCtrl | kAlt | kShift);
    AddInGroup("Utility", ID_NONBREAKING_SPACE, "Nonbreaking Space", "Space", kCtrl | kShift,
               kShortcutHidden);
    AddInGroup("Utility", ID_NONBREAKING_HYPHEN, "Nonbreaking Hyphen", "-", kCtrl | kShift,
               kShortcutHidden);
}

}  // namespace

void MainFrame::BuildCommandList()
{
    Add(ID_OPEN_RECENT_FIRST, "File > Open Recent > Most Recent Document", "", 0, wxID_OPEN);
    Add(ID_SAVE_ALL, "Save All", "S", kCtrl | kAlt, ID_SAVE_ALL);
    Add(ID_FIND_NEXT, "", "F3", 0, ID_FIND_NEXT);
    Add(ID_FIND_PREVIOUS, "", "F3", kShift, ID_FIND_PREVIOUS);
    Add(ID_CLEAR_HISTORY, "Clear History", "NumPadDel", kCtrl | kAlt | kShift, wxID_REDO);
    Add(ID_PASTE_UNFORMATTED, "Paste Unformatted", "V", kCtrl | kAlt | kShift,
        ID_PASTE_AS_FOUNTAIN);
    Add(ID_VIEW_MODE, "View Mode", "M", kCtrl | kAlt, ID_VIEW_MODE_LAST);
    // View Mode has no menu item; the toolbar still shows it by its picture.
    m_commands.SetPicture(ID_VIEW_MODE, "view_mode.png");
    Add(ID_REBUILD_CHARACTERS, "Rebuild Characters", "C", kCtrl | kAlt | kShift,
        ID_SIDE_PAGE_FIRST + 1);
    Add(ID_REBUILD_LOCATIONS, "Rebuild Locations", "L", kCtrl | kAlt | kShift,
        ID_SIDE_PAGE_FIRST + 2);
    Add(ID_NAVIGATOR_AT_CARET, "Navigator", "G", kCtrl | kAlt, ID_SIDE_PAGE_LAST);
    Add(ID_ZOOM_IN, "", "=", kCtrl, ID_ZOOM_IN);
    Add(ID_ZOOM_IN, "", "NumPad+", kCtrl, ID_ZOOM_IN);
    Add(ID_ZOOM_OUT, "", "NumPad-", kCtrl, ID_ZOOM_OUT);
    Add(ID_ZOOM_PRESET_FIRST + 2, "", "NumPad0", kCtrl | kAlt | kShift, ID_ZOOM_PRESET_FIRST + 2);
    Add(ID_FULL_SCREEN, "", "F11", 0, ID_FULL_SCREEN);
    Add(ID_FULL_SCREEN_MINIMAL, "", "F11", kShift, ID_FULL_SCREEN_MINIMAL);
    Add(ID_UPPER_LOWER_TITLE, "Upper/Lower/Title Case", "K", kCtrl | kShift, ID_UPPER_LOWER);
    Add(ID_FONT_COLOUR, "Font Color", "", 0, ID_FORMAT_FONT);
    AddElementKeys();
    Add(ID_NEXT_DOCUMENT, "", "F6", kCtrl, ID_NEXT_DOCUMENT);
    Add(ID_NEXT_DOCUMENT, "", "Tab", kCtrl, ID_NEXT_DOCUMENT);
    Add(ID_PREVIOUS_DOCUMENT, "", "F6", kCtrl | kShift, ID_PREVIOUS_DOCUMENT);
    Add(ID_PREVIOUS_DOCUMENT, "", "Tab", kCtrl | kShift, ID_PREVIOUS_DOCUMENT);
    Add(wxID_HELP, "", "F1", 0, wxID_HELP);
    AddWindowGroups();
    SetFrameAccelerators(this);
}

void MainFrame::BuildShortcutKeys()
{
    GetShortcutKeys().clear();
    BuildDefaultShortcutKeysFromMenus(GetMenuBar());
    BuildCommandList();
    InitializeDefaultShortcutKeys();
}
