// Labels the main window's menus take from the current document and the
// current shortcut keys: the element items show the screenplay's names for
// the built-in elements, and pop-up menus show each command's key.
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

void EnableEveryItem(wxMenu* menu, bool enable)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (!item->IsSeparator())
            item->Enable(enable);
    }
}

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

void MainFrame::UpdateEditMenu(const ScriptViewer* view)
{
    wxMenu* edit = m_menus.edit;
    if (edit == nullptr)
        return;
    const Screenplay* screenplay = view != nullptr ? &view->GetScreenplay() : nullptr;
    const bool locked = view != nullptr && view->IsLockedForEditing();
    // The index cards take the clipboard items while they show; they are
    // not built, so the script always has them.
    const bool usable = view != nullptr && !locked && !view->IndexCardsShown();
    EnableEveryItem(edit, usable);
    edit->Enable(wxID_PREFERENCES, true);
    if (screenplay != nullptr && !locked) {
        // The current document's history names the Undo and Redo items.
        if (screenplay->command_processor != nullptr &&
            screenplay->command_processor->GetEditMenu() == edit)
            screenplay->command_processor->SetMenuStrings();
        edit->Enable(wxID_UNDO, screenplay->CanUndo());
        edit->Enable(wxID_REDO, screenplay->CanRedo());
        const bool selection = screenplay->HasSelection();
        for (const int id : {static_cast<int>(wxID_DELETE), static_cast<int>(wxID_CUT),
                             static_cast<int>(wxID_COPY)})
            edit->Enable(id, selection);
        edit->Enable(wxID_PASTE, screenplay->CanPaste());
        if (m_menus.fountain != nullptr) {
            const ScriptPosition caret = view->GetCaretPosition();
            const ScriptRange range = view->GetSelectionRange();
            const bool editable = caret.IsValid() || (range.start.IsValid() && range.end.IsValid() &&
                                                      !PositionBefore(range.end, range.start));
            m_menus.fountain->Enable(ID_COPY_AS_FOUNTAIN, selection);
            m_menus.fountain->Enable(ID_PASTE_AS_FOUNTAIN, screenplay->CanPasteText());
            m_menus.fountain->Enable(ID_EDIT_AS_FOUNTAIN, editable);
        }
        // Find Next and Find Previous repeat the last search, once one has run.
        edit->Enable(ID_FIND_NEXT, !m_last_find.text.empty());
        edit->Enable(ID_FIND_PREVIOUS, !m_last_find.text.empty());
    }
    edit->Enable(ID_GO_TO, screenplay != nullptr && screenplay->IsShowingScript() &&
                               !view->IndexCardsShown());
}

void MainFrame::UpdateViewMenu(const ScriptViewer* view)
{
    wxMenu* menu = m_menus.view;
    if (menu == nullptr)
        return;
    const size_t pages = m_notebook != nullptr ? m_notebook->GetPageCount() : 0;
    for (int mode = 0; mode < 4; ++mode) {
        menu->Enable(ID_VIEW_MODE_FIRST + mode, view != nullptr);
        menu->Check(ID_VIEW_MODE_FIRST + mode, view != nullptr && view->GetViewMode() == mode);
    }
    for (const int id : {static_cast<int>(ID_SPLIT_TAB), static_cast<int>(ID_JOIN_TAB)})
        menu->Enable(id, view != nullptr && pages > 1 && !m_minimal_full_screen);
    for (const int id :
         {static_cast<int>(ID_NEXT_DOCUMENT), static_cast<int>(ID_PREVIOUS_DOCUMENT)})
        menu->Enable(id, view != nullptr && pages > 1);
    // Minimal full screen leaves the panes where they were.
    for (wxMenuItem* item : {m_menus.layout_item, m_menus.side_pages_item}) {
        if (item != nullptr)
            item->Enable(!m_minimal_full_screen);
    }
    menu->Enable(ID_NAVIGATOR_PANE, !m_minimal_full_screen);
    menu->Enable(ID_TOOLBAR_PANE, !m_minimal_full_screen);
    menu->Enable(ID_LAYOUT_LAST,
                 !GetPrefs().GetString("Application window/User layout").empty());
    menu->Enable(ID_DOCUMENT_LIST, view != nullptr);
    if (m_menus.zoom_item != nullptr)
        m_menus.zoom_item->Enable(view != nullptr);
    // The view's look: custom colours and invisibles are settings, focus
    // mode is the view's own.
    for (const int id : {static_cast<int>(ID_CUSTOM_VIEW_COLOURS),
                         static_cast<int>(ID_FOCUS_CURRENT_TEXT),
                         static_cast<int>(ID_SHOW_INVISIBLES)})
        menu->Enable(id, view != nullptr);
    menu->Check(ID_CUSTOM_VIEW_COLOURS,
                view != nullptr && GetPrefs().GetBool("Colors/Custom colors"));
    menu->Check(ID_FOCUS_CURRENT_TEXT, view != nullptr && view->GetFocusMode());
    menu->Check(ID_SHOW_INVISIBLES, GetPrefs().GetBool("Show invisibles"));
    menu->Check(ID_FULL_SCREEN, IsFullScreen() && !m_minimal_full_screen);
    menu->Check(ID_FULL_SCREEN_MINIMAL, IsFullScreen() && m_minimal_full_screen);
    menu->Enable(ID_FULL_SCREEN_MINIMAL,
                 m_notebook != nullptr && !m_notebook->IsEmptyPageShown());
    menu->Check(ID_NAVIGATOR_PANE, m_aui.GetPane("navigator_notebook").IsShown());
    menu->Check(ID_TOOLBAR_PANE, m_aui.GetPane("toolbar_panel").IsShown());
    // The shown side page is checked while the format pane shows.
    const bool format_shown = m_aui.GetPane("format_notebook").IsShown();
    const int side_page = m_format_notebook != nullptr ? m_format_notebook->GetSelection() : -1;
    for (int n = 0; n < 4; ++n)
        menu->Check(ID_SIDE_PAGE_FIRST + n, format_shown && n == side_page);
    if (view == nullptr || m_menus.zoom == nullptr)
        return;
    // The first preset equal to the zoom is checked; Other when none is.
    static const double kPresets[] = {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.5, 3.5, 5.0};
    bool found = false;
    for (int n = 0; n < 9; ++n) {
        const bool equal = !found && std::abs(view->GetZoom() - kPresets[n]) < 0.0001;
        m_menus.zoom->Check(ID_ZOOM_PRESET_FIRST + n, equal);
        found = found || equal;
    }
    m_menus.zoom->Check(ID_ZOOM_OTHER, !found);
    m_menus.zoom->Enable(ID_ZOOM_TO_FIT, view->GetViewMode() != 3);
}

void MainFrame::UpdateFormatMenu(Screenplay* screenplay)
{
    wxMenu* menu = m_menus.format;
    if (menu == nullptr)
        return;
    const bool usable = screenplay != nullptr;
    EnableEveryItem(menu, usable);
    static const int kChecks[] = {wxID_BOLD,          wxID_ITALIC,         wxID_UNDERLINE,
                                  ID_STRIKETHROUGH,   wxID_JUSTIFY_LEFT,   wxID_JUSTIFY_CENTER,
                                  wxID_JUSTIFY_RIGHT, wxID_JUSTIFY_FILL,   ID_DUAL_DIALOGUE,
                                  ID_KEEP_WITH_NEXT,  ID_PAGE_BREAK_BEFORE};
    if (!usable) {
        for (int index = 0; index < 8; ++index)
            menu->Check(ID_ELEMENT_FIRST + index, false);
        for (const int id : kChecks)
            menu->Check(id, false);
        return;
    }
    // The caret's paragraph decides; without a valid caret the first one.
    ScriptPosition position;
    if (const ScriptViewer* view = GetScriptViewer()) {
        const ScriptRange selection = view->GetSelectionRange();
        position = selection.IsValid() && !selection.IsEmpty() ? selection.start : view->GetCaretPosition();
    }
    if (!position.IsValid())
        position = ScriptPosition(screenplay->root, 0);
    // A paragraph's own style names the element style it follows.
    const ScriptStyle* own = screenplay->GetParagraphStyleAt(position);
    const wxString element = own->basestyle.empty() ? own->name : own->basestyle;
    const ScriptStyle* style = screenplay->GetStyleByName(element);
    for (int32_t index = 0; index < 8; ++index)
        menu->Check(ID_ELEMENT_FIRST + index, element == ScriptStyle::GetBuiltinName(index));
    menu->Enable(ID_DELETE_ELEMENT, screenplay->styles.size() > 8);
    static const int kAlignments[] = {wxID_JUSTIFY_LEFT, wxID_JUSTIFY_CENTER, wxID_JUSTIFY_RIGHT,
                                      wxID_JUSTIFY_FILL};
    for (int32_t align = 1; align <= 4; ++align)
        menu->Check(kAlignments[align - 1], screenplay->IsSelectionAlignment(align));
    // Dual dialogue belongs to a character cue in a single column.
    const ScriptStyle effective = screenplay->ResolveStyle(*own);
    menu->Enable(ID_DUAL_DIALOGUE, effective.IsBuiltinType(3) && effective.column == 0);
    menu->Check(ID_DUAL_DIALOGUE, effective.dualdialogue);
    menu->Check(ID_KEEP_WITH_NEXT, style != nullptr && style->keepwithnext);
    menu->Check(ID_PAGE_BREAK_BEFORE, style != nullptr && style->pagebreakbefore);
    menu->Check(ID_LINE_FIRST, position.paragraph != nullptr && IsAdjustedLine(position.paragraph));
}

const ScriptViewer* MainFrame::ReadyViewForMenus() const
{
    const ScriptViewer* view = m_ready ? GetScriptViewer() : nullptr;
    return view != nullptr && view->IsReady() ? view : nullptr;
}

bool MainFrame::MenusFollowReadyView() const
{
    const ScriptViewer* view = ReadyViewForMenus();
    return (view != nullptr ? &view->GetScreenplay() : nullptr) == m_menus_screenplay;
}

void MainFrame::UpdateMenus(wxMenu* menu, bool force)
{
    const ScriptViewer* view = ReadyViewForMenus();
    // A document turning modified or saved refreshes the whole bar.
    const Screenplay* screenplay = view != nullptr ? &view->GetScreenplay() : nullptr;
    const bool modified = screenplay != nullptr && screenplay->IsModified();
    if (screenplay != m_menus_screenplay || modified != m_menus_modified)
        force = true;
    m_menus_screenplay = screenplay;
    m_menus_modified = modified;
    const bool document = menu != nullptr && menu == m_menus.document;
    const bool production = menu != nullptr && menu == m_menus.production;
    if (force || (!document && !production))
        UpdateMenus();
    if (force || document)
        UpdateDocumentMenu(view);
    if (force || production)
        UpdateProductionMenu(view);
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
