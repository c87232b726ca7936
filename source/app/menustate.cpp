// Labels the main window's menus take from the recent documents and the
// current shortcut keys: Open Recent lists the recent documents, and pop-up
// menus show each command's key.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "commands/scriptcommandprocessor.h"
#include "documents/documentnotebook.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "prefs/prefs.h"
#include "prefs/shortcutkeys.h"
#include "view/scriptviewer.h"
#include "view/viewpositions.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>

void MainFrame::ShortcutLabel(wxMenu* menu)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu()) {
            ShortcutLabel(item->GetSubMenu());
            continue;
        }
        if (item->IsSeparator() || item->GetItemLabel().Contains("\t"))
            continue;
        const ShortcutKey* entry = FindShortcutKey(item->GetId());
        if (entry == nullptr || entry->key <= 0 || KeyNameFromCode(entry->key).empty())
            continue;
        item->SetItemLabel(item->GetItemLabel() + "\t" +
                           ShortcutText(entry->key, entry->modifiers));
    }
}

void MainFrame::RebuildOpenRecent()
{
    wxMenu* menu = m_menus.open_recent;
    if (menu == nullptr)
        return;
    const wxArrayString recent = GetPrefs().GetStringList("Recent documents/");
    const size_t count = std::min<size_t>(recent.size(), 20);
    std::vector<std::pair<int, wxString>> items;
    for (size_t place = 0; place < count; ++place) {
        // A missing file leaves a gap: numbers and identifiers follow the
        // list's positions.
        if (recent[place].empty() || !wxFileName::FileExists(recent[place]))
            continue;
        wxString label = wxFileName(recent[place]).GetFullName();
        label.Replace("&", "&&");
        const size_t number = place + 1;
        if (number <= 10) {
            const wxString mnemonic = wxString::Format(
                "%s&%d", number == 10 ? "1" : "", static_cast<int>(number % 10));
            label = wxString::Format("%s %s", mnemonic, label);
        }
        items.emplace_back(ID_OPEN_RECENT_FIRST + static_cast<int>(place), label);
    }
    m_recent_count = count;
    if (m_menus.open_recent_item != nullptr)
        m_menus.open_recent_item->Enable(count > 0);
    // Rebuilding the submenu is the dearest part of a refresh: only a
    // changed list does it.
    if (items == m_open_recent_items && menu->GetMenuItemCount() == items.size() + 2)
        return;
    m_open_recent_items = items;
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
    for (const auto& [id, label] : items)
        menu->Append(id, label, wxString());
    menu->AppendSeparator();
    menu->Append(ID_CLEAR_RECENT, _("&Clear Recent Documents"));
}

void MainFrame::ApplyContextShortcuts()
{
    for (const ContextItemTexts& texts : m_menus.context) {
        const ShortcutKey* entry = FindShortcutKey(texts.id);
        if (entry == nullptr)
            continue;
        SetContextShortcut(texts.id, entry->key > 0 ? "\t" + ShortcutText(entry->key, entry->modifiers)
                                                    : wxString());
    }
}
