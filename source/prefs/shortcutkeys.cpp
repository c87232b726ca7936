#include "prefs/shortcutkeys.h"

#include "foundation/applog.h"
#include "foundation/folders.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/tokenzr.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

struct KeyName {
    const char* name;
    int code;
};

// Keys named by a word; printable character keys are named by themselves.
const KeyName kKeyNames[] = {
    {"Back", WXK_BACK},
    {"Tab", WXK_TAB},
    {"Enter", WXK_RETURN},
    {"Esc", WXK_ESCAPE},
    {"Space", WXK_SPACE},
    {"Del", WXK_DELETE},
    {"Ins", WXK_INSERT},
    {"Home", WXK_HOME},
    {"End", WXK_END},
    {"PgUp", WXK_PAGEUP},
    {"PgDn", WXK_PAGEDOWN},
    {"Left", WXK_LEFT},
    {"Up", WXK_UP},
    {"Right", WXK_RIGHT},
    {"Down", WXK_DOWN},
    {"F1", WXK_F1},
    {"F2", WXK_F2},
    {"F3", WXK_F3},
    {"F4", WXK_F4},
    {"F5", WXK_F5},
    {"F6", WXK_F6},
    {"F7", WXK_F7},
    {"F8", WXK_F8},
    {"F9", WXK_F9},
    {"F10", WXK_F10},
    {"F11", WXK_F11},
    {"F12", WXK_F12},
    {"NumPad0", WXK_NUMPAD0},
    {"NumPad1", WXK_NUMPAD1},
    {"NumPad2", WXK_NUMPAD2},
    {"NumPad3", WXK_NUMPAD3},
    {"NumPad4", WXK_NUMPAD4},
    {"NumPad5", WXK_NUMPAD5},
    {"NumPad6", WXK_NUMPAD6},
    {"NumPad7", WXK_NUMPAD7},
    {"NumPad8", WXK_NUMPAD8},
    {"NumPad9", WXK_NUMPAD9},
    {"NumPadEnter", WXK_NUMPAD_ENTER},
    {"NumPadDel", WXK_NUMPAD_DELETE},
    {"NumPad*", WXK_NUMPAD_MULTIPLY},
    {"NumPad+", WXK_NUMPAD_ADD},
    {"NumPad-", WXK_NUMPAD_SUBTRACT},
    {"NumPad.", WXK_NUMPAD_DECIMAL},
    {"NumPad/", WXK_NUMPAD_DIVIDE},
};

// Words the accelerator texts of menu labels may use for the same keys.
const KeyName kKeyAliases[] = {
    {"Return", WXK_RETURN}, {"Escape", WXK_ESCAPE}, {"Delete", WXK_DELETE},
    {"Insert", WXK_INSERT}, {"PageUp", WXK_PAGEUP}, {"PageDown", WXK_PAGEDOWN},
    {"Backspace", WXK_BACK},
};

const char kPathSeparator[] = " > ";

ShortcutTable g_current;
ShortcutTable g_default;

// The accelerator text of a label: what follows its tab.
wxString AcceleratorPart(const wxString& label)
{
    const int tab = label.Find('\t');
    return tab == wxNOT_FOUND ? wxString() : label.Mid(static_cast<size_t>(tab) + 1);
}

wxString WithoutEllipsis(wxString name)
{
    name.Replace("...", "");
    return name;
}

void AddMenuEntries(const wxMenu& menu, const wxString& path)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString name = path + WithoutEllipsis(item->GetItemLabelText());
        if (item->IsSubMenu()) {
            AddMenuEntries(*item->GetSubMenu(), name + kPathSeparator);
            continue;
        }
        int key = 0;
        int modifiers = 0;
        ParseShortcutText(AcceleratorPart(item->GetItemLabel()), &key, &modifiers);
        AddDefaultShortcutKey(item->GetId(), name, key, modifiers, 0, kShortcutFromMenu);
    }
}

// Moves each anchored entry, in the order of addition, to follow the
// entries of its anchor command and the entries already moved there. An
// entry whose anchor has no entry stays after the entry it followed.
void MoveToAnchors(ShortcutTable& table)
{
    struct Placed {
        ShortcutKey entry;
        size_t added;
    };
    std::vector<Placed> placed;
    for (size_t n = 0; n < table.size(); ++n) {
        if (table[n].anchor == 0)
            placed.push_back({table[n], n});
    }
    for (size_t n = 0; n < table.size(); ++n) {
        const ShortcutKey& entry = table[n];
        if (entry.anchor == 0)
            continue;
        size_t place = 0;
        bool anchored = false;
        for (size_t p = 0; p < placed.size(); ++p) {
            if (placed[p].entry.id == entry.anchor) {
                place = p + 1;
                anchored = true;
            }
        }
        if (!anchored) {
            while (place < placed.size() && placed[place].added < n)
                ++place;
        } else if (entry.anchor != entry.id) {
            // Past the entries already moved after the same command.
            while (place < placed.size() && placed[place].entry.anchor == entry.anchor &&
                   placed[place].entry.id != entry.anchor)
                ++place;
        }
        placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(place), {entry, n});
    }
    for (size_t n = 0; n < table.size(); ++n)
        table[n] = placed[n].entry;
}

void NameFromAnchors(ShortcutTable& table)
{
    for (size_t n = 0; n < table.size(); ++n) {
        ShortcutKey& entry = table[n];
        if (entry.anchor == 0)
            continue;
        const auto anchor = std::find_if(table.begin(), table.end(), [&](const ShortcutKey& e) {
            return e.id == entry.anchor;
        });
        if (anchor == table.end() || &*anchor == &entry)
            continue;
        if (entry.name.empty())
            entry.name = anchor->name;
        else if (!entry.name.Contains(kPathSeparator)) {
            const size_t last = anchor->name.rfind(kPathSeparator);
            if (last != wxString::npos)
                entry.name = anchor->name.Left(last + 3) + entry.name;
        }
        if (entry.anchor == entry.id) {
            const auto place = std::count_if(table.begin(), table.begin() + static_cast<long>(n) + 1,
                                             [&](const ShortcutKey& e) { return e.id == entry.id; });
            entry.name += wxString::Format(":%d", static_cast<int>(place));
        }
    }
}

wxMenuItem* FindIn(wxMenu* menu, int id) { return menu->FindItem(id); }
wxMenuItem* FindIn(wxMenuBar* bar, int id) { return bar->FindItem(id); }

template <class Menus>
void ApplyTo(Menus* menus, int id)
{
    if (menus == nullptr)
        return;
    const auto apply = [menus](int command) {
        wxMenuItem* item = FindIn(menus, command);
        if (item == nullptr || item->IsSubMenu())
            return;
        wxString label = item->GetItemLabel().BeforeFirst('\t');
        if (const ShortcutKey* entry = FindShortcutKey(command); entry && entry->key != 0)
            label += "\t" + ShortcutText(entry->key, entry->modifiers);
        if (label != item->GetItemLabel())
            item->SetItemLabel(label);
    };
    if (id != 0) {
        apply(id);
        return;
    }
    for (const ShortcutKey& entry : g_current) {
        if ((entry.flags & kShortcutFromMenu) != 0)
            apply(entry.id);
    }
}

}  // namespace

ShortcutKey::ShortcutKey(int id_, const wxString& name_, int key_, int modifiers_, int anchor_,
                         int flags_)
    : id(id_), name(name_), key(key_), modifiers(modifiers_), anchor(anchor_), flags(flags_)
{
    if (modifiers > 32 || (anchor >= 1 && anchor <= 4998)) {
        AppLog(wxString::Format("ShortcutKey initialization error for %d, '%s', %d, %02x", id,
                                name, key, modifiers));
    }
}

ShortcutTable& GetShortcutKeys() { return g_current; }
ShortcutTable& GetDefaultShortcutKeys() { return g_default; }

wxString KeyNameFromCode(int code)
{
    for (const KeyName& key : kKeyNames) {
        if (key.code == code)
            return key.name;
    }
    if (code > 32 && code < 127)
        return wxString(static_cast<wxChar>(code));
    return wxString();
}

namespace {

// Whether name is the key name, case ignored. Every key name is ASCII: an
// ASCII name is compared without turning the key name into a string first,
// which start-up does for every default shortcut key.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsKeyName(const wxString& name, const char* key_name)
{
    const size_t length = std::strlen(key_name);
    if (name.length() != length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar::value_type c = name[i].GetValue();
        if (c >= 128)
            return name.CmpNoCase(key_name) == 0;
        if (AsciiLower(static_cast<char>(c)) != AsciiLower(key_name[i]))
            return false;
    }
    return true;
}

}  // namespace

int KeyCodeFromName(const wxString& name)
{
    if (name.length() == 1) {
        const auto c = static_cast<int>(name[0].GetValue());
        if (c > 32 && c < 127)
            return std::toupper(c);
    }
    for (const KeyName& key : kKeyNames) {
        if (IsKeyName(name, key.name))
            return key.code;
    }
    for (const KeyName& key : kKeyAliases) {
        if (IsKeyName(name, key.name))
            return key.code;
    }
    return 0;
}

wxString ShortcutText(int key, int modifiers)
{
    if (key == 0)
        return wxString();
    wxString text;
    if ((modifiers & kShortcutCtrl) != 0)
        text += "Ctrl+";
    if ((modifiers & kShortcutAlt) != 0)
        text += "Alt+";
    if ((modifiers & kShortcutShift) != 0)
        text += "Shift+";
    return text + KeyNameFromCode(key);
}

bool ParseShortcutText(const wxString& text, int* key, int* modifiers)
{
    *key = 0;
    *modifiers = 0;
    static const KeyName kModifiers[] = {
        {"Ctrl+", kShortcutCtrl}, {"Alt+", kShortcutAlt}, {"Shift+", kShortcutShift}};
    wxString rest = text;
    int found = 0;
    for (bool more = true; more;) {
        more = false;
        for (const KeyName& modifier : kModifiers) {
            const size_t length = std::strlen(modifier.name);
            if (rest.length() > length && rest.Left(length).CmpNoCase(modifier.name) == 0) {
                found |= modifier.code;
                rest = rest.Mid(length);
                more = true;
            }
        }
    }
    const int code = KeyCodeFromName(rest);
    if (code == 0)
        return false;
    *key = code;
    *modifiers = found;
    return true;
}

void AddDefaultShortcutKey(int id, const wxString& name, int key, int modifiers, int anchor,
                           int flags)
{
    g_current.emplace_back(id, WithoutEllipsis(name), key, modifiers, anchor, flags);
}

void AddDefaultShortcutKey(int id, const wxString& name, const wxString& key_name, int modifiers,
                           int anchor, int flags)
{
    AddDefaultShortcutKey(id, name, KeyCodeFromName(key_name), modifiers, anchor, flags);
}

void BuildDefaultShortcutKeysFromMenus(wxMenuBar* bar)
{
    for (size_t n = 0; n < bar->GetMenuCount(); ++n) {
        if (n > 0)
            AddDefaultShortcutKey(kShortcutSeparator, wxString(), 0, 0);
        AddMenuEntries(*bar->GetMenu(n),
                       WithoutEllipsis(bar->GetMenuLabelText(n)) + kPathSeparator);
    }
}

void InitializeDefaultShortcutKeys()
{
    MoveToAnchors(g_current);
    NameFromAnchors(g_current);
    g_default = g_current;
}

const ShortcutKey* FindShortcutKey(int id, int flag_mask)
{
    for (const ShortcutKey& entry : g_current) {
        if (entry.id == id && (flag_mask == 0 || (entry.flags & flag_mask) != 0))
            return &entry;
    }
    return nullptr;
}

void ApplyShortcutKeysToMenu(wxMenu* menu, int id) { ApplyTo(menu, id); }
void ApplyShortcutKeysToMenu(wxMenuBar* bar, int id) { ApplyTo(bar, id); }

bool IsMenuShortcutKey(int key, int modifiers)
{
    if (key <= 0)
        return false;
    const auto same_key = [key](int other) {
        return other == key || (key < 128 && other < 128 && wxToupper(other) == wxToupper(key));
    };
    const bool punctuation = key < 128 && wxIspunct(key);
    for (const ShortcutKey& entry : g_current) {
        if (entry.key == 0 || entry.id == kShortcutSeparator || (entry.flags & kShortcutFromMenu) == 0 ||
            !same_key(entry.key))
            continue;
        if (entry.modifiers == modifiers ||
            (punctuation && (modifiers & kShortcutShift) != 0 && entry.modifiers == (modifiers & ~kShortcutShift)))
            return true;
    }
    return false;
}

int FindMenuShortcutCommand(int key, int modifiers)
{
    if (key <= 0)
        return 0;
    const auto upper = [](int code) { return code < 128 ? std::toupper(code) : code; };
    const int wanted = upper(key);
    for (const ShortcutKey& entry : g_current) {
        if (entry.key == 0 || entry.id == kShortcutSeparator || (entry.flags & kShortcutFromMenu) == 0)
            continue;
        if (upper(entry.key) == wanted && entry.modifiers == modifiers)
            return entry.id;
    }
    return 0;
}

void SetFrameAccelerators(wxFrame* frame)
{
    std::vector<wxAcceleratorEntry> entries;
    for (const ShortcutKey& entry : g_current) {
        if (entry.key != 0 && entry.id != kShortcutSeparator &&
            (entry.flags & kShortcutFromMenu) == 0)
            entries.emplace_back(entry.modifiers, entry.key, entry.id);
    }
    frame->SetAcceleratorTable(
        wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}

void ApplyShortcutKeys(wxFrame* frame)
{
    ApplyShortcutKeysToMenu(frame->GetMenuBar(), 0);
    SetFrameAccelerators(frame);
}

wxString GetShortcutKeysFilePath() { return GetUserDataPath("shortcut keys.txt"); }

bool SaveShortcutKeys(const wxString& path)
{
    wxString text;
    for (const ShortcutKey& entry : g_current) {
        if (entry.id == kShortcutSeparator)
            continue;
        const auto same = std::find_if(g_default.begin(), g_default.end(),
                                       [&](const ShortcutKey& e) { return e.name == entry.name; });
        if (same != g_default.end() && same->key == entry.key &&
            same->modifiers == entry.modifiers)
            continue;
        text += entry.name + "\t" + ShortcutText(entry.key, entry.modifiers) + "\n";
    }
    const wxString folder = wxFileName(path).GetPath();
    if (!folder.empty() && !wxFileName::DirExists(folder))
        MakePrivateFolder(folder);
    const wxString temporary = path + ".new";
    wxFFile file(temporary, "wb");
    if (!file.IsOpened() || !file.Write(text, wxConvUTF8) || !file.Close() ||
        !wxRenameFile(temporary, path, true)) {
        AppLog("Could not store the shortcut keys in " + path);
        wxRemoveFile(temporary);
        return false;
    }
    return true;
}

bool LoadShortcutKeys(const wxString& path)
{
    if (!g_default.empty())
        g_current = g_default;
    wxString text;
    wxFFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, "rb") ||
        !file.ReadAll(&text, wxConvUTF8))
        return false;
    AppLog("Loading shortcut keys from " + path);
    wxStringTokenizer lines(text, "\n");
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken().Trim();
        const wxString name = line.BeforeFirst('\t');
        const wxString keys = line.AfterFirst('\t');
        auto entry = std::find_if(g_current.begin(), g_current.end(), [&](const ShortcutKey& e) {
            return e.id != kShortcutSeparator && e.name == name;
        });
        int key = 0;
        int modifiers = 0;
        if (entry == g_current.end() || (!keys.empty() && !ParseShortcutText(keys, &key, &modifiers))) {
            AppLog("Shortcut keys: skipped the line '" + line + "'");
            continue;
        }
        entry->key = key;
        entry->modifiers = modifiers;
    }
    return true;
}

bool LoadCurrentShortcutKeys() { return LoadShortcutKeys(GetShortcutKeysFilePath()); }
bool SaveCurrentShortcutKeys() { return SaveShortcutKeys(GetShortcutKeysFilePath()); }
