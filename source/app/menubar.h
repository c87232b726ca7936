// The menus and items of the main window's menu bar that the menu update
// and the command handlers reach later; the builder (menubar.cpp) fills
// them as it creates each one. A reference stays null where the bar has no
// such menu (the Fountain submenu while "Tools/Fountain enabled" is off).
#pragma once

class wxMenu;
class wxMenuItem;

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
    wxMenu* collaborate = nullptr;
    wxMenu* help = nullptr;
};
