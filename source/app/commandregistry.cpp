#include "app/commandregistry.h"

#include "foundation/applog.h"

#include <utility>

CommandEntry& CommandRegistry::Define(int id, CommandHandler handler, CommandRule enabled,
                                      CommandRule checked)
{
    CommandEntry& entry = m_entries[id];
    if (entry.handler) {
        m_refused.push_back(id);
        AppLog(wxString::Format("CommandRegistry: command %d is declared twice; the second is ignored", id));
        m_scratch = CommandEntry();
        return m_scratch;
    }
    entry.id = id;
    entry.handler = std::move(handler);
    entry.enabled = std::move(enabled);
    entry.checked = std::move(checked);
    return entry;
}

void CommandRegistry::Describe(int id, const wxString& label, const wxString& key)
{
    CommandEntry& entry = m_entries[id];
    entry.id = id;
    entry.label = label;
    entry.key = key;
}

void CommandRegistry::SetPicture(int id, const wxString& icon, const wxString& checked_icon)
{
    CommandEntry& entry = m_entries[id];
    entry.id = id;
    entry.icon = icon;
    entry.checked_icon = checked_icon;
}

void CommandRegistry::DefineSubmenu(int item_id, CommandRule enabled)
{
    m_submenus[item_id] = std::move(enabled);
}

const CommandEntry* CommandRegistry::Find(int id) const
{
    const auto found = m_entries.find(id);
    return found != m_entries.end() ? &found->second : nullptr;
}

CommandEntry* CommandRegistry::Find(int id)
{
    const auto found = m_entries.find(id);
    return found != m_entries.end() ? &found->second : nullptr;
}

const CommandRule* CommandRegistry::FindSubmenuRule(int item_id) const
{
    const auto found = m_submenus.find(item_id);
    return found != m_submenus.end() ? &found->second : nullptr;
}

CommandRule AllOf(CommandRule first, CommandRule second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    return [first = std::move(first), second = std::move(second)](const CommandFacts& facts) {
        return first(facts) && second(facts);
    };
}
