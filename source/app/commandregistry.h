// The program's commands, one entry each: what the command does, when it can
// run and when its item shows checked, and what its menu item shows (label,
// picture, default shortcut key). The main window declares the behaviour of
// every command once; the menu builder records the label, picture and key
// of each item as it appends it, and the pop-up menus take the pictures of
// their items from here. One menu handler runs the entry of the
// chosen identifier, and the toolkit's update-UI events ask the rules for
// the state of menu items and toolbar buttons, so nothing has to push menu
// state when the document, the caret or the selection changes.
#pragma once

#include "model/position.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

class wxCommandEvent;
class MainFrame;
class Screenplay;
class ScriptEditor;
class ScriptViewer;

// What the rules read, taken from the main window once per refresh.
struct CommandFacts {
    // The current view, whether or not it has finished loading.
    const ScriptViewer* current = nullptr;
    // The current view once its document is ready; null otherwise.
    const ScriptViewer* view = nullptr;
    // The current document's screenplay (null before the window is ready).
    const Screenplay* screenplay = nullptr;
    // The editor of that screenplay (null with it).
    const ScriptEditor* editor = nullptr;
    // The view refuses edits (a collaboration lock, a read-only copy).
    bool locked = false;
    // The title page shows in place of the script.
    bool title_page = false;
    // The caret, or the start of a selection within one paragraph.
    ScriptPosition position;
    ScriptRange selection;
    // The selection holds at least one character.
    bool selection_nonempty = false;
};

// The rule of the commands that need a ready view.
inline bool HasView(const CommandFacts& f)
{
    return f.view != nullptr;
}

using CommandHandler = std::function<void(wxCommandEvent&)>;
using CommandRule = std::function<bool(const CommandFacts&)>;
using CommandText = std::function<wxString(const CommandFacts&)>;

struct CommandEntry {
    int id = 0;
    // What its menu item shows: the label without its key, the picture's
    // file name (and that of its checked state, for a check item) and the
    // default key ("Ctrl+S"); empty where it has none.
    wxString label;
    wxString icon;
    wxString checked_icon;
    wxString key;
    CommandHandler handler;
    // Empty rules: always enabled; never checked (a plain item).
    CommandRule enabled;
    CommandRule checked;
    // A label that follows the document, with its key; empty: fixed.
    CommandText text;
    // A label that follows the current view's document while the item keeps
    // the key it shows (the writer's own, once the shortcut keys are
    // applied); without a view the item keeps the label it has.
    CommandText name;
    // The check mark and the label follow the current view's document and
    // stay as the menu bar was built while there is none.
    bool needs_view = false;
};

class CommandRegistry {
public:
    // Declares what the command does and when. A second declaration of an
    // identifier is refused (and logged): one command, one handler; the
    // entry returned is then a scratch entry that nothing reads.
    CommandEntry& Define(int id, CommandHandler handler, CommandRule enabled = {},
                         CommandRule checked = {});
    // Records what the command's menu item shows. An identifier without a
    // declaration gets an entry without a handler, which the menu handler
    // passes on and the tests report.
    void Describe(int id, const wxString& label, const wxString& key);
    // Records the command's picture, and that of its checked state.
    void SetPicture(int id, const wxString& icon, const wxString& checked_icon = wxString());
    // The rule of a submenu item (a menu, not a command), by its item's
    // identifier.
    void DefineSubmenu(int item_id, CommandRule enabled);

    const CommandEntry* Find(int id) const;
    CommandEntry* Find(int id);
    const CommandRule* FindSubmenuRule(int item_id) const;
    const std::map<int, CommandEntry>& Entries() const { return m_entries; }
    // The identifiers declared more than once, in the order refused.
    const std::vector<int>& Refused() const { return m_refused; }

private:
    std::map<int, CommandEntry> m_entries;
    std::map<int, CommandRule> m_submenus;
    std::vector<int> m_refused;
    CommandEntry m_scratch;
};

// Both rules must hold; an empty rule holds.
CommandRule AllOf(CommandRule first, CommandRule second);
