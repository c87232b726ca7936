// The menus and items of the main window's menu bar that the menu update
// and the command handlers reach later; the builder (menubar.cpp) fills
// them as it creates each one. A reference stays null where the bar has no
// such menu (the Fountain submenu while "Tools/Fountain enabled" is off).
#pragma once

#include <wx/string.h>

#include <array>

class wxMenu;
class wxMenuItem;

// An item whose label changes with the current document: the first text
// while the thing it acts on is absent, the second while it is present,
// each followed by the shortcut text (a tab and the key, or empty).
struct ContextItemTexts {
    int id = 0;
    wxString first;
    wxString second;
    wxString shortcut;
};

struct MenuReferences {
    wxMenu* file = nullptr;
    wxMenu* open_recent = nullptr;
    wxMenuItem* open_recent_item = nullptr;
    wxMenu* import = nullptr;
    wxMenuItem* import_item = nullptr;
    wxMenu* export_menu = nullptr;
    wxMenuItem* export_item = nullptr;
    wxMenu* edit = nullptr;
    wxMenu* fountain = nullptr;
    wxMenu* view = nullptr;
    wxMenuItem* layout_item = nullptr;
    wxMenuItem* side_pages_item = nullptr;
    wxMenu* zoom = nullptr;
    wxMenuItem* zoom_item = nullptr;
    wxMenu* format = nullptr;
    wxMenu* highlighting = nullptr;
    wxMenu* element_styles = nullptr;
    wxMenu* line_length = nullptr;
    wxMenuItem* line_length_item = nullptr;
    wxMenu* document = nullptr;
    wxMenu* title_page = nullptr;
    wxMenu* synopsis = nullptr;
    wxMenuItem* synopsis_item = nullptr;
    wxMenu* notes = nullptr;
    wxMenu* bookmarks = nullptr;
    wxMenuItem* bookmarks_item = nullptr;
    wxMenu* images = nullptr;
    wxMenuItem* online_tools_item = nullptr;
    wxMenuItem* find_errors_item = nullptr;
    wxMenu* production = nullptr;
    wxMenu* alternates = nullptr;
    wxMenuItem* alternates_item = nullptr;
    wxMenuItem* reports_item = nullptr;
    wxMenu* collaborate = nullptr;
    wxMenu* help = nullptr;
    // Synopsis, note, link, bookmark, page numbers, scene numbers.
    std::array<ContextItemTexts, 6> context;
};

