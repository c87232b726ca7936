// The pop-up menus of the main window: the editor context menu, the menus
// of the margin markers and the document tab's menu. Each is composed into
// a wxMenu first and shown afterwards, so the composition can be checked
// without opening anything.
#include "app/contextmenus.h"
#include "aids/extensions.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "app/commandids.h"
#include "app/commandregistry.h"
#include "app/mainframe.h"
#include "chrome/toolbarpanel.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/messagebox.h"
#include "foundation/numberlabel.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"
#include "model/titlepage.h"
#include "prefs/prefs.h"
#include "prefs/shortcutkeys.h"
#include "view/synopsiscolours.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace {

wxString Tr(const char* text) { return wxGetTranslation(wxString::FromUTF8(text)); }

// The caret, or the selection start when the caret is not in the script.
ScriptPosition ContextPosition(const ScriptViewer& view)
{
    const ScriptPosition caret = view.GetCaretPosition();
    return caret.IsValid() ? caret : view.GetSelectionRange().start;
}

void ReadSpelling(ScriptViewer& view, const ScriptPosition& caret, EditorContextState& state)
{
    Screenplay& screenplay = view.GetScreenplay();
    if (!caret.IsValid() || !GetPrefs().GetBool("Spell checking") ||
        screenplay.spelling_interface == nullptr)
        return;
    // The caret paragraph's marks are made current first, the word at the
    // caret included; the background check then goes on where it was.
    if (SpellingThread* checker = screenplay.spelling_thread.get()) {
        Paragraph* resume = checker->GetNextParagraph();
        checker->MarkDirty(caret.paragraph, false);
        checker->SpellThread(true);
        checker->MarkDirty(nullptr, false);
        view.Repaint();
        if (resume != nullptr)
            checker->MarkDirty(resume, false);
    }
    const wxString word = GetMisspelledWordAt(caret);
    if (word.empty())
        return;
    state.misspelt = true;
    state.suggestions = screenplay.spelling_interface->GetSuggestions(word);
    state.learn_globally = wxGetKeyState(WXK_ALT) || wxGetKeyState(WXK_SHIFT);
}

void ReadCaretParagraph(Screenplay& screenplay, ScriptPosition caret, EditorContextState& state)
{
    state.caret_valid = caret.IsValid();
    state.script_showing = screenplay.IsShowingScript();
    state.title_page_open = screenplay.title_page != nullptr && screenplay.title_page->IsOpen();
    if (!state.caret_valid)
        return;
    const Paragraph& paragraph = *caret.paragraph;
    state.scene_versions = !paragraph.Nested().scene_versions.empty();
    state.alternates = !paragraph.Nested().alts.empty();
    state.note = paragraph.has_note;
    state.synopsis = paragraph.has_synopsis;
    state.synopsis_colour = paragraph.GetSynopsisColour();
    state.bookmark = paragraph.Extras().bookmark;
    state.omitted = paragraph.Nested().omitted != nullptr;
    state.a_page = screenplay.pages_locked &&
                   ContainsNonDigit(paragraph.page_label, screenplay.pagenumber_mode);
    state.double_slash = paragraph.GetText().Contains("//");
    const TextLeaf* leaf = paragraph.GetLeafAt(caret.offset);
    state.image_at_caret = leaf != nullptr && leaf->IsImage();
    // A paragraph's own style names the element style it follows.
    const ScriptStyle* style = screenplay.GetParagraphStyleAt(caret);
    wxString element;
    if (style != nullptr)
        element = style->basestyle.empty() ? wxString(style->name) : wxString(style->basestyle);
    for (size_t index = 0; style != nullptr && index < screenplay.styles.size(); ++index) {
        if (screenplay.styles[index]->name == element) {
            state.caret_style = static_cast<int32_t>(index);
            break;
        }
    }
}

}  // namespace

EditorContextState ReadEditorContext(ScriptViewer& view)
{
    EditorContextState state;
    Screenplay& screenplay = view.GetScreenplay();
    const ScriptPosition caret = ContextPosition(view);
    ReadSpelling(view, caret, state);
    state.has_selection = screenplay.HasSelection();
    const ScriptEditor& editor = view.GetEditor();
    state.can_paste = editor.CanPaste();
    state.can_paste_text = editor.CanPasteText();
    state.fountain_enabled = GetPrefs().GetBool("Tools/Fountain enabled");
    const ScriptRange selection = view.GetSelectionRange();
    state.can_edit_as_fountain = caret.IsValid() || selection.IsValid();
    state.formattable = selection.IsValid() && !selection.IsEmpty();
    state.custom_tool = !GetPrefs().GetString("Tools/Custom tool URL").empty();
    state.selection_is_link = state.formattable && editor.IsSelectionLink();
    state.selection_linkable = state.formattable && !state.selection_is_link;
    for (size_t index = 0; index < 8 && index < screenplay.styles.size(); ++index)
        state.element_names.Add(screenplay.styles[index]->name);
    state.more_styles = screenplay.styles.size() > 8;
    ReadCaretParagraph(screenplay, caret, state);
    return state;
}

// ---- Composing

wxMenuItem* MainFrame::AppendCommandItem(wxMenu* menu, int id, const wxString& label,
                                         wxItemKind kind)
{
    auto* item = new wxMenuItem(menu, id, label, wxString(), kind);
    if (const CommandEntry* entry = m_commands.Find(id); entry != nullptr && !entry->icon.empty())
        SetMenuItemIcon(item, entry->icon, entry->checked_icon);
    return menu->Append(item);
}

void MainFrame::AppendSpellingItems(wxMenu& menu, const EditorContextState& state)
{
    if (!state.misspelt)
        return;
    const size_t shown = std::min<size_t>(state.suggestions.size(), 5);
    for (size_t n = 0; n < shown; ++n)
        menu.Append(ID_SPELLING_SUGGESTION_FIRST + static_cast<int>(n), state.suggestions[n]);
    if (shown > 0)
        menu.AppendSeparator();
    menu.Append(ID_IGNORE_SPELLING, _("Ignore Spelling"));
    if (state.learn_globally)
        menu.Append(ID_LEARN_SPELLING_GLOBALLY, _("Learn Spelling &Globally"));
    else
        menu.Append(ID_LEARN_SPELLING, _("&Learn Spelling"));
    menu.AppendSeparator();
}

void MainFrame::AppendClipboardItems(wxMenu& menu, const EditorContextState& state)
{
    AppendCommandItem(&menu, wxID_CUT, _("Cu&t"));
    AppendCommandItem(&menu, wxID_COPY, _("&Copy"));
    AppendCommandItem(&menu, wxID_PASTE, _("&Paste"));
    menu.Enable(wxID_CUT, state.has_selection);
    menu.Enable(wxID_COPY, state.has_selection);
    menu.Enable(wxID_PASTE, state.can_paste);
    if (!state.fountain_enabled)
        return;
    auto* fountain = new wxMenu;
    fountain->Append(ID_COPY_AS_FOUNTAIN, _("&Copy as Fountain"));
    fountain->Append(ID_PASTE_AS_FOUNTAIN, _("&Paste as Fountain"));
    AppendCommandItem(fountain, ID_EDIT_AS_FOUNTAIN, _("&Edit as Fountain..."));
    fountain->Enable(ID_COPY_AS_FOUNTAIN, state.has_selection);
    fountain->Enable(ID_PASTE_AS_FOUNTAIN, state.can_paste_text);
    fountain->Enable(ID_EDIT_AS_FOUNTAIN, state.can_edit_as_fountain);
    ApplyShortcutKeysToMenu(fountain, ID_COPY_AS_FOUNTAIN);
    ApplyShortcutKeysToMenu(fountain, ID_PASTE_AS_FOUNTAIN);
    menu.AppendSubMenu(fountain, _("Fou&ntain"));
}

void MainFrame::AppendFormattingItems(wxMenu& menu, const ScriptEditor* editor)
{
    menu.AppendSeparator();
    const struct {
        int id;
        const char* label;
    } kFormats[] = {{wxID_BOLD, "&Bold"},
                    {wxID_ITALIC, "&Italic"},
                    {wxID_UNDERLINE, "&Underline"},
                    {ID_STRIKETHROUGH, "Strikethrough Te&xt"}};
    for (const auto& format : kFormats)
        AppendCommandItem(&menu, format.id, Tr(format.label), wxITEM_CHECK);
    menu.AppendSeparator();
    AppendCommandItem(&menu, ID_FORMAT_FONT, _("&Font..."));
    menu.Append(ID_FONT_COLOUR, _("F&ont Color..."));
    auto* highlighting = new wxMenu;
    highlighting->AppendCheckItem(ID_HIGHLIGHT, _("&Highlight"));
    highlighting->AppendSeparator();
    for (int colour = 0; colour < 8; ++colour) {
        // The colour name arrives translated.
        AppendCommandItem(highlighting, ID_HIGHLIGHT_COLOUR_FIRST + colour,
                          "&" + GetHighlightColourName(colour), wxITEM_CHECK);
    }
    highlighting->AppendSeparator();
    highlighting->AppendCheckItem(ID_HIGHLIGHT_COLOUR_LAST, _("&Custom..."));
    menu.AppendSubMenu(highlighting, _("&Highlighting"));
    if (editor != nullptr)
        UpdateTextFormatItems(&menu, *editor);
}

void MainFrame::AppendLookUpItems(wxMenu& menu, const EditorContextState& state)
{
    menu.AppendSeparator();
    auto* look_up = new wxMenu;
    look_up->Append(ID_LOOKUP_FIRST, _("&Dictionary"));
    look_up->Append(ID_LOOKUP_FIRST + 1, _("&Thesaurus"));
    if (state.custom_tool)
        look_up->Append(ID_LOOKUP_FIRST + 2, _("&Custom Tool"));
    menu.AppendSubMenu(look_up, _("Loo&k Up"));
    auto* extensions = new wxMenu;
    VLExtension::AddExtensionsToMenu(extensions);
    menu.AppendSubMenu(extensions, _("E&xtensions"));
}

void MainFrame::AppendAddItems(wxMenu& menu, const EditorContextState& state)
{
    const bool has_everything = state.scene_versions && state.alternates && state.synopsis &&
                                state.note && !state.bookmark.empty();
    if (has_everything && !state.selection_linkable)
        return;
    auto* add = new wxMenu;
    const struct {
        bool wanted;
        int id;
        const char* label;
    } kItems[] = {
        {!state.scene_versions && state.script_showing, ID_SCENE_VERSIONS, "Scene &Version..."},
        {!state.alternates, ID_ALTERNATE_FIRST, "&Alt"},
        {!state.note, ID_NOTE_FIRST, "&Note..."},
        {!state.synopsis, ID_SYNOPSIS_FIRST, "S&ynopsis..."},
        {state.bookmark.empty() && state.script_showing, ID_BOOKMARK_FIRST, "&Bookmark..."},
        {state.selection_linkable, ID_LINK_FIRST, "&Link..."}};
    for (const auto& item : kItems) {
        if (item.wanted)
            AppendCommandItem(add, item.id, Tr(item.label));
    }
    if (m_menus.document != nullptr && m_menus.document->FindItem(ID_INSERT_IMAGE) != nullptr) {
        if (add->GetMenuItemCount() > 0)
            add->AppendSeparator();
        AppendCommandItem(add, ID_INSERT_IMAGE, _("&Image..."));
    }
    menu.AppendSubMenu(add, _("&Add"));
}

void MainFrame::AppendMarkerItems(wxMenu& menu, const EditorContextState& state)
{
    if (state.script_showing) {
        if (state.omitted)
            menu.Append(ID_OMIT_SCENE, _("U&nomit Scene"));
        else if (state.scene_versions)
            AppendCommandItem(&menu, ID_SCENE_VERSIONS, _("Scene &Versions..."));
        if (state.a_page)
            menu.Append(ID_APAGE_REVISION, _("A-Page Revision..."));
    }
    if (state.alternates)
        menu.AppendSubMenu(ComposeAltsMenu().release(), _("A&lternates"));
    else if (state.double_slash)
        menu.Append(ID_ALTERNATE_FIRST + 5, _("S&eparate Alts"));
    if (state.note) {
        AppendCommandItem(&menu, ID_NOTE_FIRST, _("&Edit Note..."));
        AppendCommandItem(&menu, ID_NOTE_FIRST + 1, _("De&lete Note"));
    }
    if (state.synopsis) {
        wxMenu* synopsis = ComposeSynopsisMenu(true, state.synopsis_colour).release();
        menu.AppendSubMenu(synopsis, _("S&ynopsis"));
    }
    if (state.selection_is_link) {
        menu.Append(ID_LINK_LAST, _("&Follow Link"));
        AppendCommandItem(&menu, ID_LINK_FIRST, _("Edit &Link..."));
        AppendCommandItem(&menu, ID_LINK_FIRST + 1, _("&Remove Link"));
    }
    if (!state.bookmark.empty() && state.script_showing) {
        if (!state.title_page_open)
            AppendCommandItem(&menu, ID_BOOKMARK_FIRST, _("Edit B&ookmark"));
        AppendCommandItem(&menu, ID_BOOKMARK_FIRST + 1, _("Delete Boo&kmark"));
    }
    if (state.title_page_open) {
        static const char* const kFields[][2] = {
            {"T&itle Bookmark", "Title"},         {"&Subtitle Bookmark", "Subtitle"},
            {"&Author Bookmark", "Author"},       {"&Copyright Bookmark", "Copyright"},
            {"C&ontact Bookmark", "Contact"},     {"&Draft Bookmark", "Draft"}};
        auto* fields = new wxMenu;
        for (int n = 0; n < 6; ++n) {
            fields->AppendCheckItem(ID_TITLE_PAGE_FIRST + 1 + n, Tr(kFields[n][0]))
                ->Check(state.bookmark == kFields[n][1]);
        }
        menu.AppendSubMenu(fields, _("T&itle Page Bookmarks"));
    }
}

void MainFrame::AppendElementItems(wxMenu& menu, const EditorContextState& state)
{
    menu.AppendSeparator();
    auto* elements = new wxMenu;
    for (int index = 1; index < 8 && index < static_cast<int>(state.element_names.size());
         ++index) {
        // The screenplay's own name, as written.
        wxString name = state.element_names[static_cast<size_t>(index)];
        name.Replace("&", "&&");
        elements->AppendCheckItem(ID_REFORMAT_FIRST + index, name)
            ->Check(state.caret_style == index);
    }
    elements->AppendCheckItem(ID_REFORMAT_FIRST, _("Unformatted Text"))
        ->Check(state.caret_style == 0);
    if (state.more_styles)
        elements->AppendCheckItem(ID_APPLY_ELEMENT, _("&Other..."))->Check(state.caret_style >= 8);
    menu.AppendSubMenu(elements, _("Ele&ment"));
    if (state.caret_valid && state.image_at_caret) {
        menu.AppendSeparator();
        menu.Append(ID_IMAGE_SIZE, _("Image Si&ze..."));
    }
}

std::unique_ptr<wxMenu> MainFrame::ComposeEditorContextMenu(const EditorContextState& state,
                                                             const ScriptEditor* editor)
{
    auto menu = std::make_unique<wxMenu>();
    AppendSpellingItems(*menu, state);
    AppendClipboardItems(*menu, state);
    if (state.formattable)
        AppendFormattingItems(*menu, editor);
    AppendLookUpItems(*menu, state);
    if (state.caret_valid) {
        menu->AppendSeparator();
        AppendAddItems(*menu, state);
        AppendMarkerItems(*menu, state);
    }
    AppendElementItems(*menu, state);
    return menu;
}

std::unique_ptr<wxMenu> MainFrame::ComposeAltsMenu()
{
    auto menu = std::make_unique<wxMenu>();
    AppendCommandItem(menu.get(), ID_ALTERNATE_FIRST, _("&Add Alt for Element"));
    menu->Append(ID_ALTERNATE_FIRST + 1, _("&Delete Alt"));
    menu->AppendSeparator();
    menu->Append(ID_ALTERNATE_FIRST + 2, _("&Next Alt"));
    menu->Append(ID_ALTERNATE_FIRST + 3, _("&Previous Alt"));
    menu->AppendSeparator();
    menu->Append(ID_ALTERNATE_FIRST + 4, _("&Show All Alts for Element"));
    menu->Append(ID_ALTERNATE_FIRST + 5, _("Sepa&rate Alts"));
    menu->AppendSeparator();
    menu->Append(ID_ALTERNATE_LAST, _("&Edit Alts..."));
    return menu;
}

std::unique_ptr<wxMenu> MainFrame::ComposeBookmarkMenu(bool title_page_open)
{
    auto menu = std::make_unique<wxMenu>();
    AppendCommandItem(menu.get(), ID_BOOKMARK_FIRST, _("&Edit Bookmark"));
    AppendCommandItem(menu.get(), ID_BOOKMARK_FIRST + 1, _("&Delete Bookmark"));
    menu->Enable(ID_BOOKMARK_FIRST, !title_page_open);
    return menu;
}

std::unique_ptr<wxMenu> MainFrame::ComposeNoteMenu()
{
    auto menu = std::make_unique<wxMenu>();
    AppendCommandItem(menu.get(), ID_NOTE_FIRST, _("&Edit Note"));
    AppendCommandItem(menu.get(), ID_NOTE_FIRST + 1, _("&Delete Note"));
    return menu;
}

std::unique_ptr<wxMenu> MainFrame::ComposeSceneMenu(const Paragraph& paragraph)
{
    auto menu = std::make_unique<wxMenu>();
    if (paragraph.Nested().omitted != nullptr)
        menu->Append(ID_OMIT_SCENE, _("&Unomit Scene"));
    else
        AppendCommandItem(menu.get(), ID_SCENE_VERSIONS, _("Scene &Versions"));
    return menu;
}

std::unique_ptr<wxMenu> MainFrame::ComposeSynopsisMenu(bool with_colours, const wxColour& colour)
{
    auto menu = std::make_unique<wxMenu>();
    AppendCommandItem(menu.get(), ID_SYNOPSIS_FIRST, _("&Edit Synopsis..."));
    AppendCommandItem(menu.get(), ID_SYNOPSIS_FIRST + 1, _("&Delete Synopsis"));
    if (with_colours) {
        menu->AppendSeparator();
        AppendSynopsisColorMenu(menu.get(), colour, ID_SYNOPSIS_COLOUR_FIRST);
    }
    return menu;
}

std::unique_ptr<wxMenu> MainFrame::ComposeDocumentTabMenu(bool has_file_path)
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(wxID_CLOSE, _("&Close"));
    menu->AppendSeparator();
    AppendCommandItem(menu.get(), wxID_SAVE, _("&Save"));
    // An empty label: the toolkit gives the item its own stock label.
    menu->Append(wxID_SAVEAS, wxString());
    if (has_file_path) {
        menu->AppendSeparator();
        menu->Append(ID_FIND_FILE_LOCATION, _("Fin&d File Location"));
    }
    menu->AppendSeparator();
    AppendCommandItem(menu.get(), wxID_PRINT, _("&Print..."));
    return menu;
}

void MainFrame::UpdateTextFormatItems(wxMenu* menu, const ScriptEditor& editor)
{
    const struct {
        int id;
        bool (ScriptEditor::*query)() const;
    } kChecks[] = {{wxID_BOLD, &ScriptEditor::IsSelectionBold},
                   {wxID_ITALIC, &ScriptEditor::IsSelectionItalic},
                   {wxID_UNDERLINE, &ScriptEditor::IsSelectionUnderlined},
                   {ID_STRIKETHROUGH, &ScriptEditor::IsSelectionStrikethrough},
                   {ID_HIGHLIGHT, &ScriptEditor::IsSelectionHighlighted}};
    for (const auto& check : kChecks) {
        if (wxMenuItem* item = menu->FindItem(check.id); item != nullptr && item->IsCheckable())
            item->Check((editor.*check.query)());
    }
    if (menu->FindItem(ID_HIGHLIGHT) != nullptr) {
        const wxColour current = GetPrefs().GetColour("Colors/Highlight");
        bool found = false;
        for (int colour = 0; colour < 8; ++colour) {
            const wxColour candidate = GetHighlightColour(colour);
            const bool equal = !found && candidate.IsOk() == current.IsOk() &&
                               candidate.GetRGBA() == current.GetRGBA();
            if (wxMenuItem* item = menu->FindItem(ID_HIGHLIGHT_COLOUR_FIRST + colour))
                item->Check(equal);
            found = found || equal;
        }
        if (wxMenuItem* item = menu->FindItem(ID_HIGHLIGHT_COLOUR_LAST))
            item->Check(!found);
    }
}

// ---- Showing

void MainFrame::PopupContextMenu(wxMenu& menu)
{
    m_popup_menu_open = true;
    ShortcutLabel(&menu);
    PopupMenu(&menu, wxDefaultPosition);
    m_popup_menu_open = false;
}

void MainFrame::ShowPopupMenu(wxMenu& menu) { PopupContextMenu(menu); }

std::unique_ptr<wxMenu> MainFrame::MakeEditorContextMenu(ScriptViewer& view)
{
    view.UnsetToolTip();
    const EditorContextState state = ReadEditorContext(view);
    // The suggestion items apply the view's list by their places.
    view.m_suggestions = state.suggestions;
    return ComposeEditorContextMenu(state, &view.GetEditor());
}

void MainFrame::BuildEditorContextMenu()
{
    ScriptViewer* view = m_ready && m_panes.GetNotebook() != nullptr ? GetScriptViewer() : nullptr;
    if (view == nullptr)
        return;
    std::unique_ptr<wxMenu> menu = MakeEditorContextMenu(*view);
    PopupContextMenu(*menu);
}

void MainFrame::BuildAltsMenu()
{
    if (GetScriptViewer() == nullptr)
        return;
    PopupContextMenu(*ComposeAltsMenu());
}

void MainFrame::BuildBookmarkMenu()
{
    const Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr)
        return;
    const bool open = screenplay->title_page != nullptr && screenplay->title_page->IsOpen();
    PopupContextMenu(*ComposeBookmarkMenu(open));
}

void MainFrame::BuildNoteMenu()
{
    if (GetScriptViewer() == nullptr)
        return;
    PopupContextMenu(*ComposeNoteMenu());
}

void MainFrame::BuildSceneMenu(Paragraph* paragraph)
{
    if (paragraph == nullptr || GetScriptViewer() == nullptr)
        return;
    PopupContextMenu(*ComposeSceneMenu(*paragraph));
}

void MainFrame::BuildSynopsisMenu(Paragraph* paragraph)
{
    if (GetScriptViewer() == nullptr)
        return;
    const wxColour colour = paragraph != nullptr ? paragraph->GetSynopsisColour() : wxColour();
    PopupContextMenu(*ComposeSynopsisMenu(paragraph != nullptr, colour));
}

void MainFrame::BuildDocumentTabMenu()
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    ScriptViewer* view = GetScriptViewer();
    Document* document = notebook != nullptr ? notebook->GetCurrentDocument() : nullptr;
    if (view == nullptr || document == nullptr)
        return;
    view->UnsetToolTip();
    PopupContextMenu(*ComposeDocumentTabMenu(!document->GetFilePath().empty()));
}

// ---- Spelling items

void MainFrame::OnSpelling(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    const int id = event.GetId();
    if (id >= ID_SPELLING_SUGGESTION_FIRST)
        view->SpellingChange(id - ID_SPELLING_SUGGESTION_FIRST);
    else if (id == ID_IGNORE_SPELLING)
        view->IgnoreSpelling();
    else if (id == ID_LEARN_SPELLING_GLOBALLY)
        view->SpellingLearn(GetGlobalDictionary());
    else
        view->SpellingLearn(view->GetScreenplay().user_dictionary);
}
