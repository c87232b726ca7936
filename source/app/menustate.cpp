// Labels the main window's menus take from the current document and the
// current shortcut keys: the element items show the screenplay's names for
// the built-in elements, Open Recent lists the recent documents, and pop-up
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

namespace {

// The menu labels of the built-in elements 0 to 7.
const char* const kElementMenuLabels[] = {
    "U&nformatted Text", "&Scene Heading", "&Action",     "&Character",
    "&Parenthetical",    "&Dialogue",      "&Transition", "S&hot"};

bool IsBuiltinName(int32_t index, const wxString& name)
{
    if (name == wxGetTranslation(ScriptStyle::GetBuiltinName(index)))
        return true;
    return index == 0 && name == wxGetTranslation("Unformatted Text");
}

}  // namespace

void MainFrame::UpdateElementMenuItems(const Screenplay* screenplay)
{
    // A document loading behind the current one leaves the items alone.
    const Screenplay* current = m_ready ? GetScreenplay() : nullptr;
    if (screenplay == nullptr || (current != nullptr && current != screenplay))
        return;
    for (int32_t index = 0; index < 8; ++index)
        UpdateElementMenuItem(index, screenplay);
}

void MainFrame::UpdateElementMenuItem(int32_t index, const Screenplay* screenplay)
{
    if (screenplay == nullptr || index < 0 || index >= 8 || m_menus.format == nullptr ||
        static_cast<size_t>(index) >= screenplay->styles.size())
        return;
    wxMenuItem* item = m_menus.format->FindItem(ID_ELEMENT_FIRST + index);
    if (item == nullptr)
        return;
    const wxString name = screenplay->styles[static_cast<size_t>(index)]->name;
    wxString label;
    if (IsBuiltinName(index, name)) {
        label = wxGetTranslation(kElementMenuLabels[index]);
    } else {
        // The writer's name as written: an ampersand is shown, not taken as
        // the mnemonic mark.
        label = name;
        label.Replace("&", "&&");
    }
    const wxString old_label = item->GetItemLabel();
    const int tab = old_label.Find('\t');
    if (tab != wxNOT_FOUND)
        label += old_label.Mid(static_cast<size_t>(tab));
    if (label != old_label)
        item->SetItemLabel(label);
}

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
