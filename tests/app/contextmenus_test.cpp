// The pop-up menus of the main window composed for caret states (without
// showing them), the Document and Production menus following the current
// view, and one marker menu chosen with the keyboard on the real window.
#include "app/commandids.h"
#include "model/spelling.h"
#include "app/contextmenus.h"
#include "app/mainframe.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "fixtures/test_dictionary.h"
#include "foundation/colours.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "menu_dump.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The top level of a menu: labels without their keys, "-" for a separator,
// a "!" before a disabled item and "*" before a checked one.
std::vector<std::string> TopLevel(const wxMenu& menu)
{
    std::vector<std::string> out;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            out.push_back("-");
            continue;
        }
        wxString text = item->GetItemLabel().BeforeFirst('\t');
        if (item->IsCheckable() && item->IsChecked())
            text = "*" + text;
        if (!item->IsEnabled())
            text = "!" + text;
        out.push_back(text.ToStdString(wxConvUTF8));
    }
    return out;
}

const wxMenu* Submenu(const wxMenu& menu, const wxString& label)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu() && item->GetItemLabel() == label)
            return item->GetSubMenu();
    }
    return nullptr;
}

EditorContextState PlainState()
{
    EditorContextState state;
    state.fountain_enabled = true;
    for (int index = 0; index < 8; ++index)
        state.element_names.Add(ScriptStyle::GetBuiltinName(index));
    return state;
}

class ContextMenuTest : public MenuFrameTest {
protected:
    void SetUp() override { Make(); }
    ScriptViewer* NewDocument()
    {
        wxCommandEvent make_new(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(make_new);
        return frame->GetScriptViewer();
    }

};

struct ContextCase {
    const char* name;
    std::function<void(EditorContextState&)> set;
    std::vector<std::string> expected;
};

TEST_F(ContextMenuTest, EditorMenuIsComposedForEachCaretState)
{
    const std::vector<std::string> tail = {"-", "Loo&k Up", "E&xtensions"};
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> clipboard = {"!Cu&t", "!&Copy", "!&Paste", "Fou&ntain"};
    const std::vector<std::string> element = {"-", "Ele&ment"};
    const ContextCase cases[] = {
        {"nothing at the caret", [](EditorContextState&) {},
         join(join(clipboard, tail), element)},
        {"seven suggestions",
         [](EditorContextState& s) {
             s.misspelt = true;
             for (const char* word : {"one", "two", "three", "four", "five", "six", "seven"})
                 s.suggestions.Add(word);
         },
         join(join(join({"one", "two", "three", "four", "five", "-", "Ignore Spelling",
                         "&Learn Spelling", "-"},
                        clipboard),
                   tail),
              element)},
        {"no suggestions, Shift held",
         [](EditorContextState& s) {
             s.misspelt = true;
             s.learn_globally = true;
         },
         join(join(join({"Ignore Spelling", "Learn Spelling &Globally", "-"}, clipboard), tail),
              element)},
        {"a selection to format",
         [](EditorContextState& s) {
             s.has_selection = s.formattable = s.can_paste = true;
             s.fountain_enabled = false;
         },
         join(join({"Cu&t", "&Copy", "&Paste", "-", "&Bold", "&Italic", "&Underline",
                    "Strikethrough Te&xt", "-", "&Font...", "F&ont Color...", "&Highlighting"},
                   tail),
              element)},
        {"a plain paragraph", [](EditorContextState& s) { s.caret_valid = true; },
         join(join(join(clipboard, tail), {"-", "&Add"}), element)},
        {"a paragraph with every mark",
         [](EditorContextState& s) {
             s.caret_valid = s.scene_versions = s.alternates = s.note = s.synopsis = true;
             s.bookmark = "Act one";
         },
         join(join(join(clipboard, tail),
                   {"-", "Scene &Versions...", "A&lternates", "&Edit Note...", "De&lete Note",
                    "S&ynopsis", "Edit B&ookmark", "Delete Boo&kmark"}),
              element)},
        {"an omitted scene, text with //, on an A-page",
         [](EditorContextState& s) {
             s.caret_valid = s.omitted = s.double_slash = s.a_page = true;
         },
         join(join(join(clipboard, tail),
                   {"-", "&Add", "U&nomit Scene", "A-Page Revision...", "S&eparate Alts"}),
              element)},
        {"a link selected",
         [](EditorContextState& s) {
             s.caret_valid = s.formattable = s.has_selection = s.selection_is_link = true;
             s.fountain_enabled = false;
         },
         join(join({"Cu&t", "&Copy", "!&Paste", "-", "&Bold", "&Italic", "&Underline",
                    "Strikethrough Te&xt", "-", "&Font...", "F&ont Color...", "&Highlighting"},
                   tail),
              join({"-", "&Add", "&Follow Link", "Edit &Link...", "&Remove Link"}, element))},
        {"the title page open",
         [](EditorContextState& s) {
             s.caret_valid = s.title_page_open = true;
             s.script_showing = false;
             s.bookmark = "Author";
         },
         join(join(join(clipboard, tail), {"-", "&Add", "T&itle Page Bookmarks"}), element)},
    };
    for (const ContextCase& c : cases) {
        EditorContextState state = PlainState();
        c.set(state);
        const std::unique_ptr<wxMenu> menu = frame->ComposeEditorContextMenu(state, nullptr);
        EXPECT_EQ(TopLevel(*menu), c.expected) << c.name;
    }
}

TEST_F(ContextMenuTest, EditorMenuSubmenusFollowTheCaret)
{
    EditorContextState state = PlainState();
    state.caret_valid = true;
    state.scene_versions = state.alternates = state.note = state.synopsis = true;
    state.bookmark = "Author";
    {
        // Every mark present and no selection: no Add submenu at all.
        const auto menu = frame->ComposeEditorContextMenu(state, nullptr);
        EXPECT_EQ(Submenu(*menu, "&Add"), nullptr);
    }
    // With text that is no link selected, Add offers the link and the image.
    state.formattable = state.selection_linkable = true;
    state.title_page_open = true;
    state.script_showing = false;
    state.element_names.Add("Montage");
    state.element_names.Add("Insert");
    state.more_styles = true;
    state.caret_style = 9;
    state.custom_tool = true;
    const auto menu = frame->ComposeEditorContextMenu(state, nullptr);
    ASSERT_NE(Submenu(*menu, "&Add"), nullptr);
    EXPECT_EQ(TopLevel(*Submenu(*menu, "&Add")),
              (std::vector<std::string>{"&Link...", "-", "&Image..."}));
    EXPECT_EQ(TopLevel(*Submenu(*menu, "T&itle Page Bookmarks")),
              (std::vector<std::string>{"T&itle Bookmark", "&Subtitle Bookmark",
                                        "*&Author Bookmark", "&Copyright Bookmark",
                                        "C&ontact Bookmark", "&Draft Bookmark"}));
    EXPECT_EQ(TopLevel(*Submenu(*menu, "Loo&k Up")),
              (std::vector<std::string>{"&Dictionary", "&Thesaurus", "&Custom Tool"}));
    const std::vector<std::string> elements = TopLevel(*Submenu(*menu, "Ele&ment"));
    ASSERT_EQ(elements.size(), 9u);
    EXPECT_EQ(elements[0], "Scene Heading");
    EXPECT_EQ(elements[7], "Unformatted Text");
    EXPECT_EQ(elements[8], "*&Other...");
    std::vector<std::string> synopsis;
    DumpMenu(*Submenu(*menu, "S&ynopsis"), 0, synopsis);
    EXPECT_EQ(synopsis.size(), 13u);
    EXPECT_EQ(synopsis.back(), RowText(0, 'C', ID_SYNOPSIS_COLOUR_LAST, "&Custom...", ""));
}

TEST_F(ContextMenuTest, MarkerMenusHoldTheirOwnItems)
{
    ScriptViewer* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Paragraph& heading = *view->GetScreenplay().root;
    Paragraph& omitted = heading;
    std::vector<std::string> alts, bookmark, note, scene, unomit, synopsis, colours;
    DumpMenu(*frame->ComposeAltsMenu(), 0, alts);
    bookmark = TopLevel(*frame->ComposeBookmarkMenu(true));
    DumpMenu(*frame->ComposeNoteMenu(), 0, note);
    scene = TopLevel(*frame->ComposeSceneMenu(heading));
    omitted.EditNested().omitted = &heading;  // only looked at, and put back at once
    unomit = TopLevel(*frame->ComposeSceneMenu(omitted));
    omitted.EditNested().omitted = nullptr;
    synopsis = TopLevel(*frame->ComposeSynopsisMenu(false, wxColour()));
    colours = TopLevel(*frame->ComposeSynopsisMenu(true, GetSynopsisColour(2)));
    EXPECT_EQ(alts, (std::vector<std::string>{
                        RowText(0, 'N', 6289, "&Add Alt for Element", ""),
                        RowText(0, 'N', 6290, "&Delete Alt", ""), RowText(0, 'S', 0, "", ""),
                        RowText(0, 'N', 6291, "&Next Alt", ""),
                        RowText(0, 'N', 6292, "&Previous Alt", ""), RowText(0, 'S', 0, "", ""),
                        RowText(0, 'N', 6293, "&Show All Alts for Element", ""),
                        RowText(0, 'N', 6294, "Sepa&rate Alts", ""), RowText(0, 'S', 0, "", ""),
                        RowText(0, 'N', 6295, "&Edit Alts...", "")}));
    EXPECT_EQ(bookmark, (std::vector<std::string>{"!&Edit Bookmark", "&Delete Bookmark"}));
    EXPECT_EQ(note, (std::vector<std::string>{RowText(0, 'N', 6221, "&Edit Note", ""),
                                              RowText(0, 'N', 6222, "&Delete Note", "")}));
    EXPECT_EQ(scene, std::vector<std::string>{"Scene &Versions"});
    EXPECT_EQ(unomit, std::vector<std::string>{"&Unomit Scene"});
    EXPECT_EQ(synopsis, (std::vector<std::string>{"&Edit Synopsis...", "&Delete Synopsis"}));
    EXPECT_EQ(colours, (std::vector<std::string>{"&Edit Synopsis...", "&Delete Synopsis", "-",
                                                 "&Blue", "&Green", "*&Red", "&Tangerine",
                                                 "&Purple", "&Cyan", "&Magenta", "&Yellow", "-",
                                                 "&Custom..."}));
}

TEST_F(ContextMenuTest, TabMenuOffersFindFileLocationOnlyWithAFile)
{
    EXPECT_EQ(TopLevel(*frame->ComposeDocumentTabMenu(false)),
              (std::vector<std::string>{"&Close", "-", "&Save", "Save &As...", "-", "&Print..."}));
    EXPECT_EQ(TopLevel(*frame->ComposeDocumentTabMenu(true)),
              (std::vector<std::string>{"&Close", "-", "&Save", "Save &As...", "-",
                                        "Fin&d File Location", "-", "&Print..."}));
}

TEST_F(ContextMenuTest, HighlightColourOutsideTheEightChecksOnlyCustom)
{
    ScriptViewer* view = NewDocument();
    ASSERT_NE(view, nullptr);
    const wxColour before = GetPrefs().GetColour("Colors/Highlight");
    for (const bool custom : {true, false}) {
        GetPrefs().SetColour("Colors/Highlight", custom ? wxColour(1, 2, 3) : wxColour("#FFFF00"));
        EditorContextState state = PlainState();
        state.formattable = true;
        const auto menu = frame->ComposeEditorContextMenu(state, &view->GetEditor());
        const wxMenu* highlighting = Submenu(*menu, "&Highlighting");
        ASSERT_NE(highlighting, nullptr);
        std::vector<int> checked;
        for (int id = ID_HIGHLIGHT_COLOUR_FIRST; id <= ID_HIGHLIGHT_COLOUR_LAST; ++id) {
            if (highlighting->IsChecked(id))
                checked.push_back(id);
        }
        EXPECT_EQ(checked, std::vector<int>{custom ? ID_HIGHLIGHT_COLOUR_LAST
                                                   : ID_HIGHLIGHT_COLOUR_FIRST});
        EXPECT_FALSE(menu->IsChecked(wxID_BOLD));  // nothing bold selected
    }
    GetPrefs().SetColour("Colors/Highlight", before);
}

TEST_F(ContextMenuTest, RealViewMenuNamesTheScreenplaysElementsAndChecksTheCaretsOne)
{
    ScopedPref spelling("Spell checking", false);
    ScriptViewer* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Screenplay& screenplay = view->GetScreenplay();
    screenplay.styles[3]->name = "Speaker & Co";
    ScriptPosition caret = view->GetCaretPosition();
    ASSERT_TRUE(caret.IsValid());
    caret.paragraph->has_note = true;
    const auto menu = frame->MakeEditorContextMenu(*view);
    EXPECT_EQ(TopLevel(*menu).front(), "!Cu&t");
    EXPECT_NE(menu->FindItem(ID_NOTE_FIRST + 1), nullptr);
    const wxMenu* elements = Submenu(*menu, "Ele&ment");
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(elements->FindItem(ID_REFORMAT_FIRST + 3)->GetItemLabel(), "Speaker && Co");
    const ScriptStyle* style = screenplay.GetParagraphStyleAt(caret);
    int checked = -1;
    for (int index = 0; index < 8; ++index) {
        if (elements->IsChecked(ID_REFORMAT_FIRST + index))
            checked = index;
    }
    ASSERT_GE(checked, 0);
    EXPECT_EQ(screenplay.styles[static_cast<size_t>(checked)]->name,
              style->basestyle.empty() ? wxString(style->name) : wxString(style->basestyle));
}

TEST_F(ContextMenuTest, DocumentAndProductionMenusFollowTheCaretParagraph)
{
    wxMenuBar& bar = *frame->GetMenuBar();
    frame->RefreshCommandStates();
    EXPECT_FALSE(bar.IsEnabled(ID_PAGE_LAYOUT));
    EXPECT_FALSE(bar.IsEnabled(ID_PAGE_NUMBERING));
    ScriptViewer* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Screenplay& screenplay = view->GetScreenplay();
    ScriptPosition caret = view->GetCaretPosition();
    Paragraph& paragraph = caret.IsValid() ? *caret.paragraph : *screenplay.root;
    const auto label = [&](int id) { return bar.FindItem(id)->GetItemLabel(); };
    frame->RefreshCommandStates();
    EXPECT_TRUE(bar.IsEnabled(ID_PAGE_LAYOUT));
    EXPECT_EQ(label(ID_SYNOPSIS_FIRST), "&Add Synopsis...\tCtrl+Alt+Y");
    EXPECT_EQ(label(ID_NOTE_FIRST), "&Create Note...\tCtrl+Alt+N");
    EXPECT_EQ(label(ID_BOOKMARK_FIRST), "Create &Bookmark...\tCtrl+Alt+B");
    EXPECT_EQ(label(ID_LINK_FIRST), "Create &Link...\tCtrl+Alt+/");
    EXPECT_FALSE(bar.IsEnabled(ID_LINK_FIRST));  // nothing selected
    EXPECT_FALSE(bar.IsEnabled(ID_SYNOPSIS_FIRST + 1));
    EXPECT_FALSE(bar.IsEnabled(ID_SYNOPSIS_COLOUR_FIRST));
    EXPECT_FALSE(bar.IsEnabled(ID_TITLE_PAGE_FIRST + 1));
    EXPECT_EQ(label(ID_LOCK_PAGE_NUMBERS), "&Lock Page Numbers");
    EXPECT_FALSE(bar.IsChecked(ID_LOCK_PAGE_NUMBERS));
    EXPECT_FALSE(bar.IsEnabled(ID_UNLOCK_CURRENT_PAGE));
    EXPECT_FALSE(bar.IsEnabled(ID_REVISION_NEXT));

    paragraph.has_synopsis = true;
    paragraph.SetSynopsisColour(GetSynopsisColour(4));
    paragraph.has_note = true;
    paragraph.SetBookmark("Midpoint");
    screenplay.hide_notes = true;
    screenplay.pages_locked = true;
    paragraph.SetPageNumber("12A");
    screenplay.has_revisions = true;
    frame->RefreshCommandStates();
    EXPECT_EQ(label(ID_SYNOPSIS_FIRST), "&Edit Synopsis...\tCtrl+Alt+Y");
    EXPECT_EQ(label(ID_NOTE_FIRST), "&Edit Note...\tCtrl+Alt+N");
    EXPECT_EQ(label(ID_BOOKMARK_FIRST), "Edit &Bookmark...\tCtrl+Alt+B");
    EXPECT_TRUE(bar.IsEnabled(ID_NOTE_FIRST + 1));
    EXPECT_TRUE(bar.IsChecked(ID_NOTE_LAST));
    EXPECT_TRUE(bar.IsChecked(ID_SYNOPSIS_COLOUR_FIRST + 4));
    EXPECT_FALSE(bar.IsChecked(ID_SYNOPSIS_COLOUR_LAST));
    EXPECT_EQ(label(ID_LOCK_PAGE_NUMBERS), "Re&lock/Unlock Page Numbers");
    EXPECT_TRUE(bar.IsChecked(ID_LOCK_PAGE_NUMBERS));
    EXPECT_TRUE(bar.IsEnabled(ID_UNLOCK_CURRENT_PAGE));
    EXPECT_TRUE(bar.IsEnabled(ID_REVISION_NEXT));
    EXPECT_FALSE(bar.IsEnabled(ID_MARK_REVISION));  // no revision level, no selection

    // A new key for a context item shows at the next refresh.
    frame->SetContextShortcut(ID_NOTE_FIRST, "\tCtrl+Shift+F9");
    frame->SetContextShortcut(ID_PAGE_LAYOUT, "\tCtrl+F9");  // not a context item
    frame->RefreshCommandStates();
    EXPECT_EQ(label(ID_NOTE_FIRST), "&Edit Note...\tCtrl+Shift+F9");
    EXPECT_EQ(label(ID_PAGE_LAYOUT), "&Page Layout...");

    view->SetLocked(true);
    frame->RefreshCommandStates();
    EXPECT_FALSE(bar.IsEnabled(ID_PAGE_LAYOUT));
    EXPECT_FALSE(bar.IsChecked(ID_LOCK_PAGE_NUMBERS));
    EXPECT_TRUE(frame->GetMenuReferences().reports_item->IsEnabled());
    view->SetLocked(false);
}

// A menu item's shortcut key works only while the item is enabled, and the
// toolkit refreshes a menu only as it opens: a document that becomes ready
// must enable the Document and Production items by the next idle time, or
// Ctrl+Shift+R does nothing until the writer has opened the Document menu.
TEST_F(ContextMenuTest, ADocumentThatBecomesReadyEnablesTheDocumentAndProductionKeys)
{
    wxMenuBar& bar = *frame->GetMenuBar();
    frame->RefreshCommandStates();
    ASSERT_FALSE(bar.IsEnabled(ID_TABLE_READ));
    ASSERT_NE(NewDocument(), nullptr);
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(bar.IsEnabled(ID_TABLE_READ));
    EXPECT_TRUE(bar.IsEnabled(ID_PAGE_LAYOUT));
    EXPECT_TRUE(bar.IsEnabled(ID_LOCK_PAGE_NUMBERS));
}

TEST_F(ContextMenuTest, MarkerMenuChosenWithTheKeyboardReachesTheFrame)
{
    ScriptViewer* view = NewDocument();
    ASSERT_NE(view, nullptr);
    std::vector<int> seen;
    frame->Bind(wxEVT_MENU, [&seen](wxCommandEvent& event) { seen.push_back(event.GetId()); },
                ID_NOTE_FIRST, ID_NOTE_FIRST + 1);
    frame->Raise();
    Settle();
    // The menu runs its own loop: the keys are sent from inside it.
    bool open_seen = false;
    wxTimer keys;
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        open_seen = frame->IsPopupMenuOpen();
        wxUIActionSimulator sim;
        sim.Char(WXK_DOWN);
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    keys.StartOnce(400);
    frame->BuildNoteMenu();
    Settle();
    EXPECT_TRUE(open_seen);
    EXPECT_FALSE(frame->IsPopupMenuOpen());
    EXPECT_EQ(seen, std::vector<int>{ID_NOTE_FIRST + 1});
}

}  // namespace

namespace {

TEST_F(ContextMenuTest, ElementItemsSetTheTypedParagraphOrReformatTheSelection)
{
    ScriptViewer* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Screenplay& screenplay = view->GetScreenplay();
    const std::vector<Paragraph*> paragraphs = FillScreenplay(
        screenplay, {{Element::Action, "A desk."}, {Element::Action, ""},
                     {Element::Action, "A lamp."}});
    ASSERT_EQ(paragraphs.size(), 3u);
    const auto element = [](const Paragraph* p) {
        return p->style->basestyle.empty() ? wxString(p->style->name) : wxString(p->style->basestyle);
    };
    const auto send = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    };
    // No selection: the empty paragraph being typed takes the element.
    view->SetCaretPosition(ScriptPosition(paragraphs[1], 0));
    view->SetSelectionRange(ScriptRange(ScriptPosition(paragraphs[1], 0)));
    send(ID_ELEMENT_FIRST + 3);
    EXPECT_EQ(element(paragraphs[1]), ScriptStyle::GetBuiltinName(3));
    EXPECT_EQ(element(paragraphs[0]), ScriptStyle::GetBuiltinName(2));
    // A selection over two paragraphs: both are reformatted.
    view->SetSelectionRange(
        ScriptRange(ScriptPosition(paragraphs[0], 0), ScriptPosition(paragraphs[1], 0)));
    send(ID_ELEMENT_FIRST + 7);
    EXPECT_EQ(element(paragraphs[0]), ScriptStyle::GetBuiltinName(7));
    EXPECT_EQ(element(paragraphs[1]), ScriptStyle::GetBuiltinName(7));
    EXPECT_EQ(element(paragraphs[2]), ScriptStyle::GetBuiltinName(2));
    // A user element that the document does not have does nothing.
    send(ID_ELEMENT_FIRST + 10);
    send(ID_REFORMAT_FIRST + 10);
    EXPECT_EQ(element(paragraphs[0]), ScriptStyle::GetBuiltinName(7));
}

}  // namespace

namespace {

TEST_F(ContextMenuTest, SpellingItemsCorrectOrAcceptTheWordAtTheCaret)
{
    ScopedPref spelling("Spell checking", true);
    ScriptViewer* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Screenplay& screenplay = view->GetScreenplay();
    ASSERT_TRUE(screenplay.spelling_interface->ChangeDictionary(
        WriteTestDictionary("xx_MENUS", {"a", "A", "and", "desk", "lamp"})));
    const std::vector<Paragraph*> paragraphs =
        FillScreenplay(screenplay, {{Element::Action, "A dexk and a lanp."}});
    Paragraph* p = paragraphs[0];
    const auto misspell = [&] {
        p->SetMisspellings({{2, 5}, {13, 16}});
        p->spelling_checked = true;
    };
    // The menu checks the caret paragraph itself: nothing is marked yet.
    ASSERT_TRUE(p->Extras().misspellings.empty());
    view->SetCaretPosition(ScriptPosition(p, 3));
    view->SetSelectionRange(ScriptRange(ScriptPosition(p, 3)));
    const auto menu = frame->MakeEditorContextMenu(*view);
    const std::vector<std::string> top = TopLevel(*menu);
    ASSERT_GE(top.size(), 3u);
    EXPECT_EQ(top[0], "desk");
    ASSERT_FALSE(view->m_suggestions.empty());
    EXPECT_NE(menu->FindItem(ID_IGNORE_SPELLING), nullptr);
    wxCommandEvent change(wxEVT_MENU, ID_SPELLING_SUGGESTION_FIRST);
    frame->ProcessWindowEvent(change);
    EXPECT_EQ(p->GetText(), "A desk and a lanp.");

    // Ignore puts the word under the caret on the document's ignored list.
    misspell();
    p->SetMisspellings({{13, 16}});
    view->SetCaretPosition(ScriptPosition(p, 14));
    frame->MakeEditorContextMenu(*view);
    wxCommandEvent ignore(wxEVT_MENU, ID_IGNORE_SPELLING);
    frame->ProcessWindowEvent(ignore);
    EXPECT_NE(screenplay.ignored.Index("lanp"), wxNOT_FOUND);
    EXPECT_TRUE(p->Extras().misspellings.empty());
}

}  // namespace

namespace {

TEST_F(ContextMenuTest, ViewAndFormatChecksFollowTheViewsLookAndTheCue)
{
    wxMenuBar& bar = *frame->GetMenuBar();
    frame->RefreshCommandStates();
    EXPECT_FALSE(bar.IsEnabled(ID_FOCUS_CURRENT_TEXT));
    EXPECT_FALSE(bar.IsEnabled(ID_FULL_SCREEN_MINIMAL));  // no document open
    ScriptViewer* view = NewDocument();
    ASSERT_NE(view, nullptr);
    Screenplay& screenplay = view->GetScreenplay();
    const std::vector<Paragraph*> paragraphs =
        FillScreenplay(screenplay, {{Element::Action, "A desk."}, {Element::Character, "ANNA"}});
    for (const bool on : {true, false}) {
        ScopedPref invisibles("Show invisibles", on);
        ScopedPref colours("Colors/Custom colors", !on);
        view->SetFocusMode(on);
        frame->RefreshCommandStates();
        EXPECT_EQ(bar.IsChecked(ID_SHOW_INVISIBLES), on);
        EXPECT_EQ(bar.IsChecked(ID_CUSTOM_VIEW_COLOURS), !on);
        EXPECT_EQ(bar.IsChecked(ID_FOCUS_CURRENT_TEXT), on);
    }
    EXPECT_TRUE(bar.IsEnabled(ID_FULL_SCREEN_MINIMAL));
    view->SetCaretPosition(ScriptPosition(paragraphs[0], 0));
    view->SetSelectionRange(ScriptRange(ScriptPosition(paragraphs[0], 0)));
    frame->RefreshCommandStates();
    EXPECT_FALSE(bar.IsEnabled(ID_DUAL_DIALOGUE));  // not a cue
    view->SetCaretPosition(ScriptPosition(paragraphs[1], 0));
    view->SetSelectionRange(ScriptRange(ScriptPosition(paragraphs[1], 0)));
    frame->RefreshCommandStates();
    EXPECT_TRUE(bar.IsEnabled(ID_DUAL_DIALOGUE));
    EXPECT_FALSE(bar.IsChecked(ID_DUAL_DIALOGUE));
}

}  // namespace
