// The one menu handler and the state of the menu items and toolbar buttons:
// each chosen identifier runs its registry entry, each update-UI event the
// toolkit sends for an item of the menu bar is answered from the entry's
// rules, and the toolbar's buttons copy the state of their menu items.
#include "app/commandids.h"
#include "app/commandregistry.h"
#include "app/mainframe.h"
#include "commands/scriptcommandprocessor.h"
#include "chrome/toolbarpanel.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "prefs/shortcutkeys.h"
#include "view/scriptviewer.h"

#include <wx/menu.h>
#include <wx/time.h>

#include <algorithm>

namespace {

// The longest time the menu items go without a refresh while nothing
// announced a change.
constexpr long kCommandStatesRefreshMilliseconds = 1000;

bool IsNonEmpty(const ScriptRange& s)
{
    return s.start.IsValid() && s.end.IsValid() &&
           (s.start.paragraph->index < s.end.paragraph->index ||
            (s.start.paragraph == s.end.paragraph && s.start.offset < s.end.offset));
}

// The menu bar's menus and their submenus take their state from the
// registry (the toolbar copies it from their items); other windows' update-UI
// events pass on.
bool TakesCommandState(const wxObject* source)
{
    if (const auto* menu = dynamic_cast<const wxMenu*>(source))
        return menu->GetMenuBar() != nullptr;
    return false;
}

}  // namespace

CommandFacts MainFrame::ReadCommandFacts() const
{
    CommandFacts facts;
    if (!m_ready)
        return facts;
    facts.current = GetScriptViewer();
    facts.screenplay = GetScreenplay();
    facts.editor = GetEditor();
    const ScriptViewer* view = facts.current;
    if (view == nullptr)
        return facts;
    facts.locked = view->IsLockedForEditing();
    if (!view->IsReady())
        return facts;
    facts.view = view;
    const Screenplay& screenplay = view->GetScreenplay();
    facts.title_page = screenplay.title_page != nullptr && screenplay.title_page->IsOpen();
    facts.selection = view->GetSelectionRange();
    facts.selection_nonempty = IsNonEmpty(facts.selection);
    facts.position = view->GetCaretPosition();
    const ScriptRange& s = facts.selection;
    if (!facts.position.IsValid() && s.start.IsValid() && s.start.paragraph == s.end.paragraph)
        facts.position = s.start;
    return facts;
}

void MainFrame::OnCommand(wxCommandEvent& event)
{
    const CommandEntry* entry = m_commands.Find(event.GetId());
    if (entry == nullptr || !entry->handler) {
        event.Skip();
        return;
    }
    // A view the shared session holds read-only refuses the editing
    // commands also from a key or button whose item has not been disabled
    // yet (the items follow at the next idle time).
    if (entry->enabled && m_ready) {
        const CommandFacts facts = ReadCommandFacts();
        if (facts.locked && !entry->enabled(facts))
            return;
    }
    // A command may change what any rule reads.
    m_refreshed.stale = true;
    entry->handler(event);
}

bool MainFrame::IsSubmenuEnabled(const wxMenu& menu, const CommandFacts& facts) const
{
    // A submenu without a rule of its own is usable while one of its
    // commands is.
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu()) {
            if (IsSubmenuEnabled(*item->GetSubMenu(), facts))
                return true;
            continue;
        }
        const CommandEntry* entry = m_commands.Find(item->GetId());
        if (entry == nullptr || !entry->enabled || entry->enabled(facts))
            return true;
    }
    return false;
}

void MainFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    if (!TakesCommandState(event.GetEventObject())) {
        event.Skip();
        return;
    }
    const CommandFacts facts = m_refresh_facts != nullptr ? *m_refresh_facts : ReadCommandFacts();
    const int id = event.GetId();
    if (const CommandEntry* entry = m_commands.Find(id)) {
        event.Enable(!entry->enabled || entry->enabled(facts));
        if (entry->needs_view && facts.view == nullptr)
            return;
        if (entry->checked)
            event.Check(entry->checked(facts));
        if (entry->text || (entry->name && facts.view != nullptr)) {
            // Set here rather than through the event, which would set the
            // label again at every refresh.
            auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
            wxMenuItem* item = menu != nullptr ? menu->FindItem(id) : nullptr;
            if (item == nullptr)
                return;
            const wxString old_label = item->GetItemLabel();
            wxString label;
            if (entry->text)
                label = entry->text(facts);
            else
                label = entry->name(facts) + old_label.Mid(std::min(old_label.find('\t'), old_label.size()));
            if (label != old_label)
                item->SetItemLabel(label);
        }
        return;
    }
    auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
    wxMenuItem* item = menu != nullptr ? menu->FindItem(id) : nullptr;
    if (item == nullptr || !item->IsSubMenu()) {
        event.Skip();
        return;
    }
    const CommandRule* rule = m_commands.FindSubmenuRule(id);
    event.Enable(rule != nullptr ? (*rule)(facts) : IsSubmenuEnabled(*item->GetSubMenu(), facts));
}

void MainFrame::RefreshCommandStates()
{
    wxMenuBar* bar = GetMenuBar();
    if (bar == nullptr)
        return;
    const CommandFacts facts = ReadCommandFacts();
    // The history of a document that has just become current names Undo
    // and Redo; the history names them itself as it changes.
    if (facts.screenplay != m_menus_screenplay) {
        m_menus_screenplay = facts.screenplay;
        if (facts.editor != nullptr && facts.editor->Processor().GetEditMenu() == m_menus.edit)
            facts.editor->Processor().SetMenuStrings();
    }
    m_refresh_facts = &facts;
    for (size_t n = 0; n < bar->GetMenuCount(); ++n)
        bar->GetMenu(n)->UpdateUI();
    VLToolBarPanel* toolbar = m_panes.GetToolBarPanel();
    if (toolbar != nullptr)
        toolbar->UpdateToolStates();
    m_refresh_facts = nullptr;
    m_refreshed.facts = facts;
    m_refreshed.change_count = facts.screenplay != nullptr ? facts.screenplay->change_count : 0;
    m_refreshed.focus = wxWindow::FindFocus();
    m_refreshed.at = wxGetLocalTimeMillis();
    m_refreshed.stale = false;
}

bool MainFrame::CommandStatesMayHaveChanged() const
{
    if (m_refreshed.stale || wxGetLocalTimeMillis() - m_refreshed.at >= kCommandStatesRefreshMilliseconds ||
        wxWindow::FindFocus() != m_refreshed.focus)
        return true;
    const CommandFacts facts = ReadCommandFacts();
    const CommandFacts& was = m_refreshed.facts;
    return facts.current != was.current || facts.view != was.view || facts.screenplay != was.screenplay ||
           facts.editor != was.editor || facts.locked != was.locked || facts.title_page != was.title_page ||
           facts.position != was.position || facts.selection.start != was.selection.start ||
           facts.selection.end != was.selection.end || facts.selection_nonempty != was.selection_nonempty ||
           (facts.screenplay != nullptr && facts.screenplay->change_count != m_refreshed.change_count);
}

void MainFrame::DescribeMenu(const wxMenu& menu)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (item->IsSubMenu()) {
            DescribeMenu(*item->GetSubMenu());
            continue;
        }
        const wxString label = item->GetItemLabel();
        m_commands.Describe(item->GetId(), label.BeforeFirst('\t'), label.AfterFirst('\t'));
    }
}

void MainFrame::DescribeMenuBar()
{
    wxMenuBar* bar = GetMenuBar();
    for (size_t n = 0; n < bar->GetMenuCount(); ++n)
        DescribeMenu(*bar->GetMenu(n));
    // Keys of the commands without a menu item.
    for (const ShortcutKey& key : GetDefaultShortcutKeys()) {
        CommandEntry* entry = m_commands.Find(key.id);
        if (entry != nullptr && entry->key.empty() && key.key != 0)
            entry->key = ShortcutText(key.key, key.modifiers);
    }
    const MenuReferences& refs = m_menus;
    const CommandRule not_minimal = [this](const CommandFacts&) { return !m_minimal_full_screen; };
    m_commands.DefineSubmenu(refs.layout_item->GetId(), not_minimal);
    m_commands.DefineSubmenu(refs.side_pages_item->GetId(), not_minimal);
    m_commands.DefineSubmenu(refs.zoom_item->GetId(),
                             [](const CommandFacts& f) { return f.view != nullptr; });
    m_commands.DefineSubmenu(refs.open_recent_item->GetId(),
                             [this](const CommandFacts&) { return m_recent_count > 0; });
    // The errors and the reports read the script, not the title page; a
    // locked view still has its reports.
    m_commands.DefineSubmenu(refs.find_errors_item->GetId(), [](const CommandFacts& f) {
        return f.view != nullptr && !f.locked && !f.title_page;
    });
    m_commands.DefineSubmenu(refs.reports_item->GetId(), [](const CommandFacts& f) {
        return f.view != nullptr && (f.locked || !f.title_page);
    });
}
