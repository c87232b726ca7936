// The main window's menu bar: every command of the program with its label,
// accelerator and picture. The accelerators written here are also the
// program's default shortcut keys (prefs/shortcutkeys.h derives them from
// the finished bar).
#include "app/commandids.h"
#include "aids/extensions.h"
#include "app/mainframe.h"
#include "foundation/charclass.h"
#include "foundation/colours.h"
#include "foundation/messagebox.h"
#include "prefs/prefs.h"
#include "view/synopsiscolours.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <initializer_list>

namespace {

enum class EntryKind { Normal, Check, Separator, Submenu };

// One entry of a menu table. A check item with a picture may also have the
// picture of its checked state: the same name with "_sel" before ".png".
struct Entry {
    EntryKind kind;
    int id;
    const char* label;
    const char* icon;
    bool checked_icon;
    wxMenu* submenu;
    wxMenuItem** carrier;
};

Entry Item(int id, const char* label, const char* icon = nullptr)
{
    return {EntryKind::Normal, id, label, icon, false, nullptr, nullptr};
}

Entry Check(int id, const char* label, const char* icon = nullptr, bool checked_icon = false)
{
    return {EntryKind::Check, id, label, icon, checked_icon, nullptr, nullptr};
}

Entry Separator() { return {EntryKind::Separator, 0, nullptr, nullptr, false, nullptr, nullptr}; }

Entry Sub(const char* title, wxMenu* menu, wxMenuItem** carrier = nullptr)
{
    return {EntryKind::Submenu, wxID_ANY, title, nullptr, false, menu, carrier};
}

wxString Translated(const char* text) { return wxGetTranslation(wxString::FromUTF8(text)); }

wxString CheckedIconName(const wxString& icon)
{
    return icon.BeforeLast('.') + "_sel." + icon.AfterLast('.');
}

void Append(MainFrame& frame, wxMenu* menu, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries) {
        switch (entry.kind) {
        case EntryKind::Separator:
            menu->AppendSeparator();
            break;
        case EntryKind::Submenu: {
            wxMenuItem* item = menu->AppendSubMenu(entry.submenu, Translated(entry.label));
            if (entry.carrier != nullptr)
                *entry.carrier = item;
            break;
        }
        case EntryKind::Normal:
        case EntryKind::Check: {
            const wxItemKind kind = entry.kind == EntryKind::Check ? wxITEM_CHECK : wxITEM_NORMAL;
            const wxString label = Translated(entry.label);
            if (entry.icon == nullptr) {
                menu->Append(entry.id, label, wxString(), kind);
                break;
            }
            const wxString icon = entry.icon;
            frame.AppendIconItem(menu, entry.id, icon, label, kind,
                                 entry.checked_icon ? CheckedIconName(icon) : wxString());
            break;
        }
        }
    }
}

wxMenu* NewMenu() { return new wxMenu(0L); }

}  // namespace

wxMenuItem* MainFrame::AppendIconItem(wxMenu* menu, int id, const wxString& icon,
                                      const wxString& label, wxItemKind kind,
                                      const wxString& checked_icon)
{
    auto* item = new wxMenuItem(menu, id, label, wxString(), kind);
    m_commands.SetPicture(id, icon, checked_icon);
    SetMenuItemIcon(item, icon, kind == wxITEM_CHECK ? checked_icon : wxString());
    return menu->Append(item);
}

wxMenuBar* MainFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    bar->Append(CreateFileMenu(), _("&File"));
    bar->Append(CreateEditMenu(), _("&Edit"));
    bar->Append(CreateViewMenu(), _("&View"));
    bar->Append(CreateFormatMenu(), _("F&ormat"));
    bar->Append(CreateDocumentMenu(), _("&Document"));
    // Built before Collaborate, shown after it.
    wxMenu* production = CreateProductionMenu();
    bar->Append(CreateCollaborateMenu(), _("&Collaborate"));
    bar->Append(production, _("&Production"));
    bar->Append(CreateHelpMenu(), _("&Help"));
    return bar;
}

wxMenu* MainFrame::CreateFileMenu()
{
    MenuReferences& refs = m_menus;
    refs.file = NewMenu();
    refs.open_recent = NewMenu();
    m_recent_menu = refs.open_recent;
    auto* templates = NewMenu();
    Append(*this, templates,
           {Item(ID_NEW_FROM_TEMPLATE, "&New from Template...\tCtrl+Shift+N", "template.png"),
            Item(ID_MANAGE_TEMPLATES, "&Manage Templates..."),
            Item(ID_APPLY_TEMPLATE, "&Apply Template..."),
            Item(ID_SAVE_AS_TEMPLATE, "&Save as Template...")});
    refs.import = NewMenu();
    Append(*this, refs.import,
           {Item(ID_IMPORT_ADOBE_STORY, "&Adobe Story (.astx)"),
            Item(ID_IMPORT_CELTX, "&Celtx (.celtx or .cxscript)"),
            Item(ID_IMPORT_FINAL_DRAFT, "&Final Draft (.fdx or .fdr)"),
            Item(ID_IMPORT_FORMATTED_TEXT, "F&ormatted Text (.txt)"),
            Item(ID_IMPORT_FOUNTAIN, "Fo&untain (.fountain)"),
            Item(ID_IMPORT_HIGHLAND, "Hi&ghland (.highland)"),
            Item(ID_IMPORT_HTML, "&HTML (.html)"),
            Item(ID_IMPORT_RTF, "&Rich Text Format (.rtf)"),
            Item(ID_IMPORT_PDF, "Screenplay &PDF (.pdf)"),
            Item(ID_IMPORT_SCRIVENER, "Scri&vener (.scriv)"),
            Item(ID_IMPORT_UNFORMATTED_TEXT, "Unformatted &Text (.txt)"),
            Item(ID_IMPORT_OSF, "&XML (Open Screenplay Format) (.xml)")});
    refs.export_menu = NewMenu();
    Append(*this, refs.export_menu,
           {Item(ID_EXPORT_AVID, "&Avid Script-Based Editing (.txt)"),
            Item(ID_EXPORT_EPUB, "&Ebook (.epub)"),
            Item(ID_EXPORT_FINAL_DRAFT, "F&inal Draft (.fdx)"),
            Item(ID_EXPORT_FORMATTED_TEXT, "F&ormatted Text (.txt)"),
            Item(ID_EXPORT_FOUNTAIN, "Fo&untain (.fountain)"),
            Item(ID_EXPORT_HTML, "&HTML (.html)"),
            Item(ID_EXPORT_SCHEDULING, "O&pen Scheduling Format (.xml)"),
            Item(ID_EXPORT_RTF, "&Rich Text Format (.rtf)"),
            Item(ID_EXPORT_SCRIVENER, "Scri&vener (Import and Split) (.rtf)"),
            Item(ID_EXPORT_UNFORMATTED_TEXT, "Unformatted &Text (.txt)"),
            Item(ID_EXPORT_OSF, "&XML (Open Screenplay Format) (.xml)")});
    auto* extract = NewMenu();
    Append(*this, extract,
           {Item(ID_EXTRACT_PAGES, "&Extract Pages...", "page_extract.png"),
            Item(ID_APPEND_PAGES, "&Append Pages...", "page_append.png"), Separator(),
            Item(ID_JOIN_FILES, "&Join Files...")});
    Append(*this, refs.file,
           {Item(wxID_NEW, "&New\tCtrl+N", "page.png"),
            Item(wxID_OPEN, "&Open...\tCtrl+O", "folder_open.png"),
            Sub("Open &Recent", refs.open_recent, &refs.open_recent_item),
            Item(wxID_CLOSE, "&Close\tCtrl+W"), Separator(), Sub("&Templates", templates),
            Separator(), Item(wxID_SAVE, "&Save\tCtrl+S", "disk.png"),
            Item(wxID_SAVEAS, "S&ave As...\tCtrl+Shift+S"),
            Item(ID_SAVE_ALL, "Save A&ll", "disk_multiple.png"), Separator(),
            Item(ID_REVERT, "Revert to Sa&ved"), Separator(),
            Sub("I&mport", refs.import, &refs.import_item),
            Sub("&Export", refs.export_menu, &refs.export_item), Separator(),
            Sub("Extract and &Join", extract), Separator(),
            Item(ID_FIND_FILE_LOCATION, "Fin&d File Location"),
            Item(ID_RECOVER_BACKUP, "Recover &Backup...", "backups.png"), Separator(),
            Item(ID_PASSWORD, "Pass&word...", "lock.png"), Separator(),
            Item(ID_CREATE_PDF, "Create PD&F...", "pdf.png"),
            Item(ID_BATCH_WATERMARK, "Batch Watermar&k..."), Separator(),
            Item(wxID_PAGE_SETUP, "Print Set&up..."),
            Item(ID_PRINT_PREVIEW, "Print Prev&iew", "print_preview.png"),
            Item(wxID_PRINT, "&Print...\tCtrl+P", "printer.png"), Separator(),
            Item(ID_THIS_SESSION, "T&his Session...\tCtrl+Shift+I", "clock_edit.png"),
            Separator(), Item(wxID_EXIT, "E&xit")});
    return refs.file;
}

wxMenu* MainFrame::CreateEditMenu()
{
    MenuReferences& refs = m_menus;
    refs.edit = NewMenu();
    m_edit_menu = refs.edit;
    Append(*this, refs.edit,
           {Item(wxID_UNDO, "&Undo\tCtrl+Z", "arrow_undo.png"),
            Item(wxID_REDO, "&Redo\tCtrl+Y", "arrow_redo.png"), Separator(),
            Item(wxID_CUT, "Cu&t\tCtrl+X", "cut.png"),
            Item(wxID_COPY, "&Copy\tCtrl+C", "page_copy.png"),
            Item(wxID_PASTE, "&Paste\tCtrl+V", "page_paste.png")});
    // An empty label: the toolkit gives the item its own stock label.
    refs.edit->Append(wxID_DELETE, wxString());
    refs.edit->AppendSeparator();
    refs.fountain = nullptr;
    if (GetPrefs().GetBool("Tools/Fountain enabled")) {
        refs.fountain = NewMenu();
        Append(*this, refs.fountain,
               {Item(ID_COPY_AS_FOUNTAIN, "Cop&y as Fountain\tCtrl+Shift+C"),
                Item(ID_PASTE_AS_FOUNTAIN, "Pa&ste as Fountain\tCtrl+Shift+V"),
                Item(ID_EDIT_AS_FOUNTAIN, "Ed&it as Fountain...", "fountain.png")});
        Append(*this, refs.edit, {Sub("F&ountain", refs.fountain), Separator()});
    }
    auto* extensions = NewMenu();
    VLExtension::AddExtensionsToMenu(extensions);
    Append(*this, refs.edit,
           {Item(wxID_SELECTALL, "Select &All\tCtrl+A"), Separator(),
            Item(wxID_FIND, "&Find...\tCtrl+F", "find.png"),
            Item(wxID_REPLACE, "Find and Rep&lace...\tCtrl+Shift+F", "find_replace.png"),
            Item(ID_FIND_NEXT, "Find &Next\tCtrl+G"),
            Item(ID_FIND_PREVIOUS, "Find Pre&vious\tCtrl+Shift+G"), Separator(),
            Item(ID_GO_TO, "&Go To...\tCtrl+T", "goto.png"), Separator(),
            Sub("E&xtensions", extensions), Separator(),
            Item(wxID_PREFERENCES, "Pr&eferences...\tCtrl+,", "cog.png")});
    return refs.edit;
}

wxMenu* MainFrame::CreateViewMenu()
{
    MenuReferences& refs = m_menus;
    auto* layout = NewMenu();
    Append(*this, layout,
           {Item(ID_LAYOUT_FIRST, "Layout &Left", "layout_left.png"),
            Item(ID_LAYOUT_FIRST + 1, "Layout &Right", "layout_right.png"),
            Item(ID_LAYOUT_FIRST + 2, "Layout &Top", "layout_top.png"),
            Item(ID_LAYOUT_FIRST + 3, "Layout &Bottom", "layout_bottom.png"), Separator(),
            Item(ID_LAYOUT_FIRST + 4, "Layout Split L&eft"),
            Item(ID_LAYOUT_FIRST + 5, "Layout Split R&ight"), Separator(),
            Item(ID_LAYOUT_FIRST + 7, "&Custom Layout"),
            Item(ID_LAYOUT_FIRST + 6, "&Save Custom Layout")});
    auto* side_pages = NewMenu();
    Append(*this, side_pages,
           {Check(ID_SIDE_PAGE_FIRST, "&Format\tCtrl+Alt+F"),
            Check(ID_SIDE_PAGE_FIRST + 1, "&Characters\tCtrl+Alt+C"),
            Check(ID_SIDE_PAGE_FIRST + 2, "&Locations\tCtrl+Alt+L"),
            Check(ID_SIDE_PAGE_FIRST + 3, "&Other Lists\tCtrl+Alt+O")});
    refs.zoom = NewMenu();
    Append(*this, refs.zoom,
           {Item(ID_ZOOM_IN, "Zoom &In\tCtrl++", "zoom_in.png"),
            Item(ID_ZOOM_OUT, "Zoom &Out\tCtrl+-", "zoom_out.png"),
            Item(ID_ZOOM_TO_FIT, "Zoom to &Fit", "zoom_fit.png"), Separator(),
            Check(ID_ZOOM_PRESET_FIRST, "50%"), Check(ID_ZOOM_PRESET_FIRST + 1, "75%"),
            Check(ID_ZOOM_PRESET_FIRST + 2, "&100%\tShift+Ctrl+Alt+0"),
            Check(ID_ZOOM_PRESET_FIRST + 3, "125%"), Check(ID_ZOOM_PRESET_FIRST + 4, "150%"),
            Check(ID_ZOOM_PRESET_FIRST + 5, "175%"), Check(ID_ZOOM_PRESET_FIRST + 6, "250%"),
            Check(ID_ZOOM_PRESET_FIRST + 7, "350%"), Check(ID_ZOOM_PRESET_FIRST + 8, "500%"),
            Check(ID_ZOOM_OTHER, "O&ther...")});
    refs.view = NewMenu();
    Append(*this, refs.view,
           {Check(ID_VIEW_MODE_FIRST, "&Normal", "view_normal.png", true),
            Check(ID_VIEW_MODE_FIRST + 1, "&Page View", "view_page.png", true),
            Check(ID_VIEW_MODE_FIRST + 2, "&Continuous", "view_continuous.png", true),
            Check(ID_VIEW_MODE_FIRST + 3, "&Side by Side", "view_multi.png", true), Separator(),
            Sub("&Layout", layout, &refs.layout_item), Separator(),
            Item(ID_SPLIT_TAB, "Split &Tab", "tab_split.png"),
            Item(ID_JOIN_TAB, "&Join Tab", "tab.png"), Separator(),
            Sub("&Format/Roster", side_pages, &refs.side_pages_item),
            Check(ID_NAVIGATOR_PANE, "N&avigator"), Check(ID_TOOLBAR_PANE, "T&oolbar"),
            Separator(), Item(ID_DOCUMENT_LIST, "&Document List\tShift+Alt+\\"),
            Item(ID_NEXT_DOCUMENT, "Ne&xt Document\tShift+Alt+]"),
            Item(ID_PREVIOUS_DOCUMENT, "Pre&vious Document\tShift+Alt+["), Separator(),
            Check(ID_CUSTOM_VIEW_COLOURS, "Custom View Colo&rs\tCtrl+Alt+R", "view_colors.png",
                  true),
            Check(ID_FOCUS_CURRENT_TEXT, "Focus Curr&ent Text\tCtrl+Alt+U", "focusmode.png",
                  true),
            Check(ID_SHOW_INVISIBLES, "Show &Invisibles\tCtrl+Alt+V", "invisibles.png", true),
            Separator(), Sub("&Zoom", refs.zoom, &refs.zoom_item), Separator(),
            Check(ID_FULL_SCREEN, "F&ull Screen\tAlt+Enter", "fullscreen.png", true),
            Check(ID_FULL_SCREEN_MINIMAL, "Full Screen &Minimal\tShift+Alt+Enter")});
    return refs.view;
}

wxMenu* MainFrame::CreateFormatMenu()
{
    MenuReferences& refs = m_menus;
    refs.format = NewMenu();
    // The built-in elements 1 to 7 with Ctrl+1 to Ctrl+7, then element 0.
    static const char* const kElementLabels[] = {
        "U&nformatted Text\tCtrl+%d", "&Scene Heading\tCtrl+%d", "&Action\tCtrl+%d",
        "&Character\tCtrl+%d",        "&Parenthetical\tCtrl+%d", "&Dialogue\tCtrl+%d",
        "&Transition\tCtrl+%d",       "S&hot\tCtrl+%d"};
    for (const int element : {1, 2, 3, 4, 5, 6, 7, 0}) {
        refs.format->AppendCheckItem(
            ID_ELEMENT_FIRST + element,
            wxString::Format(Translated(kElementLabels[element]), element));
    }
    refs.element_styles = NewMenu();
    Append(*this, refs.element_styles,
           {Item(ID_MODIFY_ELEMENT, "&Modify Element Style...\tCtrl+Alt+E", "palette.png"),
            Item(ID_CREATE_ELEMENT, "&Create New Element..."),
            Item(ID_DELETE_ELEMENT, "&Delete Element..."), Separator(),
            Item(ID_APPLY_ELEMENT, "&Apply Element...\tCtrl+Shift+E"),
            Item(ID_INSERT_ELEMENT, "&Insert Element...\tCtrl+Shift+Enter")});
    auto* alignment = NewMenu();
    Append(*this, alignment,
           {Check(wxID_JUSTIFY_LEFT, "&Left Align\tCtrl+L", "text_align_left.png", true),
            Check(wxID_JUSTIFY_CENTER, "C&enter\tCtrl+E", "text_align_center.png", true),
            Check(wxID_JUSTIFY_RIGHT, "&Right Align\tCtrl+R", "text_align_right.png", true),
            Check(wxID_JUSTIFY_FILL, "&Justify", "text_align_justify.png", true)});
    refs.highlighting = NewMenu();
    Append(*this, refs.highlighting,
           {Check(ID_HIGHLIGHT, "&Highlight\tCtrl+Shift+H"), Separator(),
            Item(ID_HIGHLIGHT_NEXT, "Find &Next\tCtrl+Shift+."),
            Item(ID_HIGHLIGHT_PREVIOUS, "Find &Previous\tCtrl+Shift+,"), Separator()});
    for (int colour = 0; colour < 8; ++colour) {
        // The colour name arrives translated.
        const wxString name = GetHighlightColourName(colour);
        const wxString icon = "highlight_" + LowerCase(name) + ".png";
        AppendIconItem(refs.highlighting, ID_HIGHLIGHT_COLOUR_FIRST + colour, icon, "&" + name,
                       wxITEM_CHECK, CheckedIconName(icon));
    }
    Append(*this, refs.highlighting, {Separator(), Check(ID_HIGHLIGHT_COLOUR_LAST, "&Custom...")});
    refs.line_length = NewMenu();
    Append(*this, refs.line_length,
           {Check(ID_LINE_FIRST, "&Adjust Current Line\tCtrl+J"), Separator(),
            Item(ID_LINE_FIRST + 2, "&Increase Line Length\tCtrl+Shift+J"),
            Item(ID_LINE_FIRST + 1, "&Decrease Line Length\tCtrl+Alt+J"), Separator(),
            Item(ID_LINE_FIRST + 3, "A&uto Adjust Lines..."), Separator(),
            Item(ID_ADJUSTED_NEXT, "Find &Next\tCtrl+Alt+Shift+]"),
            Item(ID_ADJUSTED_PREVIOUS, "Find &Previous\tCtrl+Alt+Shift+[")});
    refs.format->AppendSeparator();
    Append(*this, refs.format,
           {Item(ID_QUICK_REFORMAT, "&Quick Reformat...\tCtrl+Shift+T", "page_edit.png"),
            Sub("Element St&yles", refs.element_styles), Separator(),
            Check(wxID_BOLD, "&Bold\tCtrl+B", "text_bold.png", true),
            Check(wxID_ITALIC, "&Italic\tCtrl+I", "text_italic.png", true),
            Check(wxID_UNDERLINE, "&Underline\tCtrl+U", "text_underline.png", true),
            Check(ID_STRIKETHROUGH, "Strikethrough Te&xt\tCtrl+Shift+X",
                  "text_strikethrough.png", true),
            Separator(), Sub("A&lignment", alignment), Separator(),
            Sub("Hi&ghlighting", refs.highlighting), Separator(),
            Item(ID_FORMAT_FONT, "&Format Font...", "font.png"),
            Item(ID_UPPER_LOWER, "Upper/L&ower Case\tCtrl+K", "change_case.png"), Separator(),
            Sub("Ad&just Line Length", refs.line_length, &refs.line_length_item),
            Check(ID_DUAL_DIALOGUE, "&Make Dual Dialogue\tCtrl+D", "dual_dialogue.png", true),
            Check(ID_KEEP_WITH_NEXT, "Keep &With Next"),
            Check(ID_PAGE_BREAK_BEFORE, "Page Brea&k Before")});
    return refs.format;
}

wxMenuItem* MainFrame::AppendContextItem(wxMenu* menu, size_t slot, int id, const char* first,
                                         const char* second, const char* shortcut,
                                         const char* icon)
{
    ContextItemTexts& texts = m_menus.context[slot];
    texts.id = id;
    texts.first = Translated(first);
    texts.second = Translated(second);
    texts.shortcut = shortcut;
    if (icon == nullptr)
        return menu->AppendCheckItem(id, texts.first);
    return AppendIconItem(menu, id, icon, texts.second + texts.shortcut, wxITEM_NORMAL,
                          wxString());
}

void MainFrame::SetContextShortcut(int id, const wxString& text)
{
    for (ContextItemTexts& texts : m_menus.context) {
        if (texts.id == id)
            texts.shortcut = text;
    }
}

wxMenu* MainFrame::CreateDocumentMenu()
{
    MenuReferences& refs = m_menus;
    refs.title_page = NewMenu();
    Append(*this, refs.title_page,
           {Check(ID_TITLE_PAGE_FIRST, "Show &Title Page\tCtrl+Alt+T", "titlepage.png", true),
            Separator(), Check(ID_TITLE_PAGE_FIRST + 1, "T&itle Bookmark"),
            Check(ID_TITLE_PAGE_FIRST + 2, "&Subtitle Bookmark"),
            Check(ID_TITLE_PAGE_FIRST + 3, "&Author Bookmark"),
            Check(ID_TITLE_PAGE_FIRST + 4, "&Copyright Bookmark"),
            Check(ID_TITLE_PAGE_FIRST + 5, "C&ontact Bookmark"),
            Check(ID_TITLE_PAGE_LAST, "&Draft Bookmark")});
    refs.synopsis = NewMenu();
    AppendContextItem(refs.synopsis, 0, ID_SYNOPSIS_FIRST, "&Add Synopsis...",
                      "&Edit Synopsis...", "\tCtrl+Alt+Y", "synopsis.png");
    Append(*this, refs.synopsis,
           {Item(ID_SYNOPSIS_FIRST + 1, "&Delete Synopsis", "synopsis_delete.png"), Separator(),
            Check(ID_SYNOPSIS_LAST, "&Hide Synopsis Icons"), Separator()});
    AppendSynopsisColorMenu(refs.synopsis, wxNullColour, ID_SYNOPSIS_COLOUR_FIRST);
    refs.notes = NewMenu();
    AppendContextItem(refs.notes, 1, ID_NOTE_FIRST, "&Create Note...", "&Edit Note...",
                      "\tCtrl+Alt+N", "note.png");
    Append(*this, refs.notes,
           {Item(ID_NOTE_FIRST + 1, "&Delete Note", "note_delete.png"), Separator(),
            Check(ID_NOTE_LAST, "&Hide Notes"), Separator(),
            Item(ID_NOTE_NEXT, "Find &Next\tCtrl+Alt+."),
            Item(ID_NOTE_PREVIOUS, "Find &Previous\tCtrl+Alt+,")});
    refs.bookmarks = NewMenu();
    Append(*this, refs.bookmarks, {Item(ID_LINK_LAST, "&Follow Link")});
    AppendContextItem(refs.bookmarks, 2, ID_LINK_FIRST, "Create &Link...", "Edit &Link...",
                      "\tCtrl+Alt+/", "link.png");
    Append(*this, refs.bookmarks,
           {Item(ID_LINK_FIRST + 1, "&Remove Link", "link_delete.png"), Separator()});
    AppendContextItem(refs.bookmarks, 3, ID_BOOKMARK_FIRST, "Create &Bookmark...",
                      "Edit &Bookmark...", "\tCtrl+Alt+B", "bookmark.png");
    Append(*this, refs.bookmarks,
           {Item(ID_BOOKMARK_FIRST + 1, "&Delete Bookmark", "bookmark_delete.png"), Separator(),
            Check(ID_BOOKMARK_LAST, "&Hide Bookmarks"), Separator(),
            Item(ID_BOOKMARK_NEXT, "Find &Next Bookmark\tCtrl+Alt+'"),
            Item(ID_BOOKMARK_PREVIOUS, "Find &Previous Bookmark\tCtrl+Alt+;")});
    refs.images = NewMenu();
    Append(*this, refs.images,
           {Item(ID_INSERT_IMAGE, "&Insert Image...", "image_add.png"),
            Item(ID_IMAGE_SIZE, "Image &Size...")});
    auto* lists = NewMenu();
    Append(*this, lists,
           {Item(ID_LIST_DIALOG_FIRST, "&Characters..."),
            Item(ID_LIST_DIALOG_FIRST + 1, "&Locations..."),
            Item(ID_LIST_DIALOG_LAST, "&Other...")});
    auto* online = NewMenu();
    Append(*this, online,
           {Item(ID_LOOKUP_FIRST, "&Dictionary"), Item(ID_LOOKUP_FIRST + 1, "&Thesaurus"),
            Item(ID_LOOKUP_FIRST + 2, "&Custom Tool"), Separator(),
            Item(ID_LOOKUP_LAST, "&Use Last Lookup\tCtrl+Alt+Shift+K")});
    auto* errors = NewMenu();
    Append(*this, errors,
           {Item(ID_ERROR_NEXT, "Find &Next Error\tCtrl+Alt+Shift+."),
            Item(ID_ERROR_PREVIOUS, "Find &Previous Error\tCtrl+Alt+Shift+,")});
    refs.document = NewMenu();
    Append(*this, refs.document,
           {Sub("&Title Page", refs.title_page), Separator(),
            Check(ID_INDEX_CARDS, "Inde&x Cards\tCtrl+Alt+I", "indexcards.png", true),
            Separator(), Item(ID_PAGE_LAYOUT, "&Page Layout...", "page_gear.png"),
            Item(ID_HEADER_FOOTER, "&Header and Footer...", "header.png"),
            Item(ID_MORE_CONTINUED, "&More and Continued...", "more_continued.png"),
            Separator(),
            Item(ID_CHANGE_DOCUMENT_FONT, "Change Document &Font...", "document_font.png"),
            Separator(), Sub("S&ynopsis", refs.synopsis, &refs.synopsis_item),
            Sub("&Notes", refs.notes), Sub("&Bookmarks and Links", refs.bookmarks, &refs.bookmarks_item),
            Separator(), Sub("Imag&es", refs.images), Separator(), Sub("M&anage Lists", lists),
            Item(ID_CHANGE_CHARACTER_NAME, "Chan&ge Character Name..."),
            Item(ID_DIALOGUE_TUNER, "D&ialogue Tuner...", "dialogue.png"), Separator(),
            Item(ID_CHECK_SPELLING, "Check &Spelling...\tCtrl+Alt+K", "spellcheck.png"),
            Sub("On&line Tools", online, &refs.online_tools_item), Separator(),
            Item(ID_COMPARE_TO_PREVIOUS, "Compare to Pre&vious..."),
            Sub("Find Err&ors", errors, &refs.find_errors_item), Separator(),
            Item(ID_TABLE_READ, "Table &Read...\tCtrl+Shift+R", "narration.png")});
    return refs.document;
}

wxMenu* MainFrame::CreateProductionMenu()
{
    MenuReferences& refs = m_menus;
    auto* other = NewMenu();
    Append(*this, other,
           {Item(ID_ELEMENT_NUMBERING, "&Element Numbering..."),
            Item(ID_ELEMENT_LOCKING, "E&lement Locking..."),
            Item(ID_EDIT_ELEMENT_NUMBER, "E&dit Element Number..."),
            Item(ID_RENUMBER_ELEMENTS, "Re&number Elements...")});
    refs.alternates = NewMenu();
    Append(*this, refs.alternates,
           {Item(ID_ALTERNATE_FIRST, "&Add Alt for Element\tCtrl+Alt+Shift+=", "alts.png"),
            Item(ID_ALTERNATE_FIRST + 1, "&Delete Alt\tCtrl+Alt+Shift+-"), Separator(),
            Item(ID_ALTERNATE_FIRST + 2, "&Next Alt\tCtrl+Alt+="),
            Item(ID_ALTERNATE_FIRST + 3, "&Previous Alt\tCtrl+Alt+-"), Separator(),
            Item(ID_ALTERNATE_FIRST + 4, "&Show All Alts for Element"),
            Item(ID_ALTERNATE_FIRST + 5, "Sepa&rate Alts"), Separator(),
            Item(ID_ALTERNATE_LAST, "&Edit Alts...")});
    auto* reports = NewMenu();
    Append(*this, reports,
           {Item(ID_REPORT_FIRST, "&Scene Report"), Separator(),
            Item(ID_REPORT_FIRST + 1, "&Cast Report"),
            Item(ID_REPORT_FIRST + 2, "C&haracter Report"),
            Item(ID_REPORT_FIRST + 3, "&Dialogue Report"),
            Item(ID_REPORT_FIRST + 4, "&Gender Report"),
            Item(ID_REPORT_FIRST + 5, "&Location Report"), Separator(),
            Item(ID_REPORT_FIRST + 6, "&Notes Report"),
            Item(ID_REPORT_FIRST + 7, "S&ynopsis Report"),
            Item(ID_REPORT_FIRST + 8, "&Revisions Report"),
            Item(ID_REPORT_FIRST + 9, "T&agging Report"), Separator(),
            Item(ID_REPORT_FIRST + 10, "&Element Report"), Separator(),
            Item(ID_REPORT_LAST, "S&tatistics Report")});
    refs.production = NewMenu();
    wxMenu* menu = refs.production;
    Append(*this, menu, {Item(ID_PAGE_NUMBERING, "&Page Numbering...", "page_number.png")});
    AppendContextItem(menu, 4, ID_LOCK_PAGE_NUMBERS, "&Lock Page Numbers",
                      "Re&lock/Unlock Page Numbers", "", nullptr);
    Append(*this, menu,
           {Item(ID_UNLOCK_CURRENT_PAGE, "Unlock Current Pa&ge"),
            Item(ID_EDIT_PAGE_NUMBER, "&Edit Page Number..."),
            Item(ID_RENUMBER_PAGES, "Renu&mber Pages..."), Separator(),
            Item(ID_SCENE_NUMBERING, "Scene &Numbering...", "numbering.png")});
    AppendContextItem(menu, 5, ID_LOCK_SCENE_NUMBERS, "Lo&ck Scene Numbers",
                      "Relo&ck/Unlock Scene Numbers", "", nullptr);
    Append(*this, menu,
           {Item(ID_EDIT_SCENE_NUMBER, "Ed&it Scene Number..."),
            Item(ID_RENUMBER_SCENES, "Renum&ber Scenes..."), Separator(),
            Sub("Ot&her Numbering", other), Separator(),
            Item(ID_REVISIONS, "&Revisions...\tCtrl+Alt+Shift+M", "revisions.png"),
            Check(ID_REVISION_MODE, "Revision Mo&de\tCtrl+Shift+M", "revision_mode.png", true),
            Item(ID_MODIFY_REVISIONS, "Modi&fy Revisions..."),
            Item(ID_MARK_REVISION, "Mar&k Revision\tCtrl+]"),
            Item(ID_UNMARK_REVISION, "&Unmark Revision\tCtrl+["),
            Item(ID_REVISION_NEXT, "Ne&xt Revision\tCtrl+Alt+]"),
            Item(ID_REVISION_PREVIOUS, "Pre&vious Revision\tCtrl+Alt+["), Separator(),
            Item(ID_OMIT_SCENE, "&Omit Scene", "omit.png"),
            Item(ID_SCENE_VERSIONS, "&Scene Versions...", "scene_versions.png"), Separator(),
            Sub("&Alternates", refs.alternates, &refs.alternates_item), Separator(),
            Item(ID_TAGGING_WINDOW, "Tagging &Window...\tShift+Ctrl+A", "tagging.png"),
            Separator(), Sub("Repor&ts", reports, &refs.reports_item)});
    return menu;
}

wxMenu* MainFrame::CreateCollaborateMenu()
{
    m_menus.collaborate = NewMenu();
    Append(*this, m_menus.collaborate,
           {Item(ID_COLLABORATION_FIRST, "&Start New Collaboration...", "group_add.png"),
            Item(ID_COLLABORATION_FIRST + 1, "&Join Collaboration..."), Separator(),
            Item(ID_COLLABORATION_FIRST + 2, "&Collaboration Status"),
            Item(ID_COLLABORATION_FIRST + 4, "&Resync This Copy...", "arrow_refresh.png"),
            Separator(), Item(ID_COLLABORATION_FIRST + 3, "&Leave Collaboration"), Separator(),
            Check(ID_COLLABORATION_FIRST + 5, "C&hat"), Separator(),
            Item(ID_COLLABORATION_FIRST + 6, "Cl&ear Chat"),
            Item(ID_COLLABORATION_FIRST + 7, "C&opy Chat"),
            Item(ID_COLLABORATION_LAST, "S&ave Chat")});
    return m_menus.collaborate;
}

wxMenu* MainFrame::CreateHelpMenu()
{
    MenuReferences& refs = m_menus;
    refs.help = NewMenu();
    const wxString product = "Orvane";
    AppendIconItem(refs.help, wxID_HELP, "help.png",
                   wxString::Format(_("%s &Help\tF1"), product), wxITEM_NORMAL, wxString());
    refs.help->AppendSeparator();
    Append(*this, refs.help,
           {Item(ID_START_PAGE, "S&tart Page", "home.png"), Separator(),
            Item(ID_SHORTCUT_KEYS, "&Shortcut Keys"), Separator()});
    refs.help->Append(ID_WEB_PAGE_FIRST, wxString::Format(_("%s &Website"), product));
    Append(*this, refs.help,
           {Item(ID_WEB_PAGE_FIRST + 1, "S&upport Page"),
            Item(ID_WEB_PAGE_FIRST + 2, "&Knowledge Base"),
            Item(ID_RELEASE_NOTES, "Release &Notes"), Separator()});
    refs.help->Append(wxID_ABOUT, wxString::Format(_("&About %s"), product));
    return refs.help;
}
