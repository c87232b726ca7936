// The main window's menu bar against the menus as written down by hand
// (label, identifier, kind, shortcut), the default shortcut table made from
// it, and accelerator keys reaching the frame's commands.
#include "app/commandids.h"
#include "app/commandregistry.h"
#include "commands/scripteditor.h"
#include "menu_dump.h"
#include "app/mainframe.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "model/screenplay.h"
#include "model/position.h"
#include "model/scriptstyle.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "prefs/prefs.h"
#include "prefs/shortcutkeys.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

#include "menubar_expected.inc"

using MenuBarTest = MenuFrameTest;

TEST_F(MenuBarTest, BarHoldsEveryItemAsWrittenDown)
{
    Make();
    wxMenuBar& bar = *frame->GetMenuBar();
    ASSERT_EQ(bar.GetMenuCount(), 8u);
    EXPECT_EQ(Dump(bar, 0, 4), Texts(kExpectedMenus));
    EXPECT_EQ(Dump(bar, 4, 5), Texts(kExpectedDocumentMenu));
    EXPECT_EQ(Dump(bar, 5, 6), Texts(kExpectedCollaborateMenu));
    EXPECT_EQ(Dump(bar, 6, 7), Texts(kExpectedProductionMenu));
    EXPECT_EQ(Dump(bar, 7, 8), Texts(kExpectedHelpMenu));
    const MenuReferences& refs = frame->GetMenuReferences();
    EXPECT_EQ(refs.file, bar.GetMenu(0));
    EXPECT_EQ(refs.edit, bar.GetMenu(1));
    EXPECT_EQ(refs.view, bar.GetMenu(2));
    EXPECT_EQ(refs.format, bar.GetMenu(3));
    EXPECT_EQ(refs.open_recent_item->GetSubMenu(), refs.open_recent);
    EXPECT_EQ(refs.zoom_item->GetSubMenu(), refs.zoom);
    EXPECT_NE(refs.fountain, nullptr);
    EXPECT_EQ(refs.line_length_item->GetSubMenu(), refs.line_length);
    EXPECT_EQ(refs.layout_item->GetItemLabel(), "&Layout");
    EXPECT_EQ(refs.side_pages_item->GetItemLabel(), "&Format/Roster");
    EXPECT_EQ(refs.document, bar.GetMenu(4));
    EXPECT_EQ(refs.collaborate, bar.GetMenu(5));
    EXPECT_EQ(refs.production, bar.GetMenu(6));
    EXPECT_EQ(refs.help, bar.GetMenu(7));
    EXPECT_EQ(refs.synopsis_item->GetSubMenu(), refs.synopsis);
    EXPECT_EQ(refs.bookmarks_item->GetSubMenu(), refs.bookmarks);
    EXPECT_EQ(refs.alternates_item->GetSubMenu(), refs.alternates);
    EXPECT_EQ(refs.online_tools_item->GetItemLabel(), "On&line Tools");
    EXPECT_EQ(refs.find_errors_item->GetItemLabel(), "Find Err&ors");
    EXPECT_EQ(refs.reports_item->GetItemLabel(), "Repor&ts");
    EXPECT_EQ(refs.title_page->FindItemByPosition(0)->GetId(), ID_TITLE_PAGE_FIRST);
    EXPECT_EQ(refs.notes->FindItemByPosition(0)->GetId(), ID_NOTE_FIRST);
    EXPECT_EQ(refs.images->FindItemByPosition(0)->GetId(), ID_INSERT_IMAGE);
    // With no colour given, Custom is the one colour item checked.
    for (int id = ID_SYNOPSIS_COLOUR_FIRST; id <= ID_SYNOPSIS_COLOUR_LAST; ++id)
        EXPECT_EQ(bar.IsChecked(id), id == ID_SYNOPSIS_COLOUR_LAST) << id;
    // Pictures are recorded in the registry for the toolbar and the pop-up
    // menus, View Mode's without a menu item.
    const CommandRegistry& commands = frame->GetCommands();
    EXPECT_EQ(commands.Find(wxID_NEW)->icon, "page.png");
    EXPECT_EQ(commands.Find(ID_HIGHLIGHT_COLOUR_FIRST)->icon, "highlight_yellow.png");
    EXPECT_EQ(commands.Find(ID_HIGHLIGHT_COLOUR_FIRST)->checked_icon, "highlight_yellow_sel.png");
    EXPECT_EQ(commands.Find(ID_VIEW_MODE)->icon, "view_mode.png");
}

TEST_F(MenuBarTest, WithoutFountainTheEditMenuHasNoFountainSubmenu)
{
    ScopedPref fountain("Tools/Fountain enabled", false);
    Make();
    std::vector<std::string> edit;
    DumpMenu(*frame->GetMenuBar()->GetMenu(1), 0, edit);
    ASSERT_GE(edit.size(), 10u);
    const std::vector<std::string> head(edit.begin(), edit.begin() + 10);
    const std::vector<std::string> expected = {
        RowText(0, 'N', wxID_UNDO, "&Undo", "Ctrl+Z"), RowText(0, 'N', wxID_REDO, "&Redo", "Ctrl+Y"),
        RowText(0, 'S', 0, "", ""),                    RowText(0, 'N', wxID_CUT, "Cu&t", "Ctrl+X"),
        RowText(0, 'N', wxID_COPY, "&Copy", "Ctrl+C"), RowText(0, 'N', wxID_PASTE, "&Paste", "Ctrl+V"),
        edit[6],                                       RowText(0, 'S', 0, "", ""),
        RowText(0, 'N', wxID_SELECTALL, "Select &All", "Ctrl+A"), RowText(0, 'S', 0, "", "")};
    EXPECT_EQ(head, expected);
    EXPECT_EQ(frame->GetMenuReferences().fountain, nullptr);
}

TEST_F(MenuBarTest, DefaultShortcutTableHoldsTheMenusAndTheCommandList)
{
    Make();
    const ShortcutTable& table = GetDefaultShortcutKeys();
    size_t from_menus = 0;
    size_t listed = 0;
    size_t separators = 0;
    for (const ShortcutKey& entry : table) {
        if (entry.id == kShortcutSeparator)
            ++separators;
        else if ((entry.flags & kShortcutFromMenu) != 0)
            ++from_menus;
        else
            ++listed;
    }
    EXPECT_EQ(listed, 122u);
    EXPECT_EQ(separators, 6u + frame->GetMenuBar()->GetMenuCount() - 1);
    const auto named = [&](const wxString& name) -> const ShortcutKey* {
        for (const ShortcutKey& entry : table) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    };
    struct Case {
        const char* name;
        int id;
        const char* keys;
    };
    const Case cases[] = {
        {"File > New", wxID_NEW, "Ctrl+N"},
        {"File > Save All:2", ID_SAVE_ALL, "Ctrl+Alt+S"},
        {"Edit > Find Next:2", ID_FIND_NEXT, "F3"},
        {"Edit > Clear History", ID_CLEAR_HISTORY, "Ctrl+Alt+Shift+NumPadDel"},
        {"View > Zoom > Zoom In", ID_ZOOM_IN, "Ctrl++"},
        {"View > Zoom > Zoom In:2", ID_ZOOM_IN, "Ctrl+="},
        {"View > Zoom > Zoom In:3", ID_ZOOM_IN, "Ctrl+NumPad+"},
        {"View > Document List", ID_DOCUMENT_LIST, "Alt+Shift+\\"},
        {"Format > Scene Heading:2", ID_ELEMENT_FIRST + 1, "Ctrl+NumPad1"},
        {"Format > Reformat Scene Heading", ID_REFORMAT_FIRST + 1, "Ctrl+Alt+1"},
        {"Format > Custom Element 1", ID_ELEMENT_FIRST + 8, "Ctrl+Shift+1"},
        {"File > Open Recent > Most Recent Document", ID_OPEN_RECENT_FIRST, ""},
        {"Global > Redo:2", wxID_REDO, "Ctrl+Shift+Z"},
        {"Utility > Nonbreaking Hyphen", ID_NONBREAKING_HYPHEN, "Ctrl+Shift+-"},
        {"Help > Orvane Help:2", wxID_HELP, "F1"},
    };
    for (const Case& c : cases) {
        const ShortcutKey* entry = named(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->id, c.id) << c.name;
        EXPECT_EQ(ShortcutText(entry->key, entry->modifiers), c.keys) << c.name;
    }
    // Reformatting follows the element commands, in element order.
    EXPECT_LT(named("Format > Unformatted Text:3"), named("Format > Reformat Scene Heading"));
    EXPECT_LT(named("Format > Reformat Shot"), named("Format > Reformat Unformatted Text"));
    EXPECT_EQ(FindShortcutKey(ID_NONBREAKING_SPACE)->flags, kShortcutHidden);
    EXPECT_GT(from_menus, 150u);
}

TEST_F(MenuBarTest, AcceleratorKeysReachTheFrameCommands)
{
    Make();
    std::vector<int> seen;
    for (const int id : {static_cast<int>(wxID_OPEN), static_cast<int>(ID_FIND_NEXT),
                         static_cast<int>(ID_ZOOM_IN), static_cast<int>(ID_SAVE_ALL)})
        frame->Bind(wxEVT_MENU, [&seen](wxCommandEvent& event) { seen.push_back(event.GetId()); },
                    id);
    frame->Raise();
    Settle();
    frame->SetFocus();
    Settle();
    wxUIActionSimulator sim;
    sim.Char('o', wxMOD_CONTROL);  // from the menu label
    Settle();
    sim.Char(WXK_F3);  // from the command list
    Settle();
    sim.Char('=', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(seen, (std::vector<int>{wxID_OPEN, ID_FIND_NEXT, ID_ZOOM_IN}));

    // A key the writer stored survives a restart and shows in the menu.
    const wxString keys = GetShortcutKeysFilePath();
    for (ShortcutKey& entry : GetShortcutKeys()) {
        if (entry.name == "Edit > Preferences") {
            entry.key = 'L';
            entry.modifiers = kShortcutCtrl | kShortcutShift;
        }
    }
    ASSERT_TRUE(SaveShortcutKeys(keys));
    delete frame;
    frame = nullptr;
    Make();
    Settle();  // the first idle time loads the writer's keys
    EXPECT_EQ(frame->GetMenuBar()->FindItem(wxID_PREFERENCES)->GetItemLabel(),
              "Pr&eferences...\tCtrl+Shift+L");
    for (const int id : {static_cast<int>(wxID_OPEN), static_cast<int>(wxID_PREFERENCES)})
        frame->Bind(wxEVT_MENU, [&seen](wxCommandEvent& event) { seen.push_back(event.GetId()); },
                    id);
    frame->Raise();
    frame->SetFocus();
    Settle();
    seen.clear();
    sim.Char('o', wxMOD_CONTROL);
    Settle();
    sim.Char('l', wxMOD_CONTROL | wxMOD_SHIFT);
    Settle();
    EXPECT_EQ(seen, (std::vector<int>{wxID_OPEN, wxID_PREFERENCES}));
    wxRemoveFile(keys);
}

TEST_F(MenuBarTest, ElementItemsShowTheWritersNamesAndKeepTheirKeys)
{
    Make();
    wxCommandEvent make_new(wxEVT_MENU, wxID_NEW);
    ASSERT_TRUE(frame->ProcessWindowEvent(make_new));
    ASSERT_NE(frame->GetScriptViewer(), nullptr);
    Screenplay* screenplay = &frame->GetScriptViewer()->GetScreenplay();
    wxMenuBar& bar = *frame->GetMenuBar();
    // The items read the current document's names as the menus refresh.
    const auto label = [&](int index) {
        frame->RefreshCommandStates();
        return bar.FindItem(ID_ELEMENT_FIRST + index)->GetItemLabel();
    };
    struct Case {
        int index;
        const char* name;
        const char* label;
    };
    const Case cases[] = {
        {5, "Talk", "Talk\tCtrl+5"},
        // The writer's ampersand shows as written, not as a mnemonic mark.
        {5, "Talk & Chat", "Talk && Chat\tCtrl+5"},
        {5, "Dialogue", "&Dialogue\tCtrl+5"},
        {0, "Unformatted Text", "U&nformatted Text\tCtrl+0"},
        {0, "Normal Text", "U&nformatted Text\tCtrl+0"},
        {1, "Slug", "Slug\tCtrl+1"},
    };
    for (const Case& c : cases) {
        screenplay->styles[static_cast<size_t>(c.index)]->name = c.name;
        EXPECT_EQ(label(c.index), c.label) << c.name;
    }
    // Pop-up menus get the current keys where their labels have none.
    wxMenu popup;
    popup.Append(wxID_COPY, "&Copy");
    popup.Append(ID_SAVE_ALL, "Save A&ll");
    popup.Append(ID_EXTRACT_PAGES, "&Extract Pages...");
    popup.Append(wxID_PASTE, "&Paste\tCtrl+B");
    frame->ShortcutLabel(&popup);
    EXPECT_EQ(popup.FindItem(wxID_COPY)->GetItemLabel(), "&Copy\tCtrl+C");
    EXPECT_EQ(popup.FindItem(ID_SAVE_ALL)->GetItemLabel(), "Save A&ll");
    EXPECT_EQ(popup.FindItem(ID_EXTRACT_PAGES)->GetItemLabel(), "&Extract Pages...");
    EXPECT_EQ(popup.FindItem(wxID_PASTE)->GetItemLabel(), "&Paste\tCtrl+B");
}

TEST_F(MenuBarTest, EditMenuFollowsTheCurrentDocument)
{
    Make();
    wxMenuBar& bar = *frame->GetMenuBar();
    frame->RefreshCommandStates();
    for (const int id : {static_cast<int>(wxID_UNDO), static_cast<int>(wxID_CUT),
                         static_cast<int>(wxID_SELECTALL), static_cast<int>(ID_GO_TO)})
        EXPECT_FALSE(bar.IsEnabled(id)) << id;
    EXPECT_TRUE(bar.IsEnabled(wxID_PREFERENCES));

    wxCommandEvent make_new(wxEVT_MENU, wxID_NEW);
    ASSERT_TRUE(frame->ProcessWindowEvent(make_new));
    ASSERT_NE(frame->GetScreenplay(), nullptr);
    frame->RefreshCommandStates();
    EXPECT_TRUE(bar.IsEnabled(wxID_SELECTALL));
    EXPECT_TRUE(bar.IsEnabled(ID_GO_TO));
    EXPECT_FALSE(bar.IsEnabled(wxID_UNDO));
    EXPECT_FALSE(bar.IsEnabled(wxID_CUT));  // nothing selected
    EXPECT_FALSE(bar.IsEnabled(ID_FIND_NEXT));  // no search yet
    EXPECT_FALSE(bar.IsEnabled(ID_COPY_AS_FOUNTAIN));
    EXPECT_TRUE(bar.IsEnabled(ID_EDIT_AS_FOUNTAIN));
    EXPECT_TRUE(bar.FindItem(wxID_UNDO)->GetItemLabel().EndsWith("\tCtrl+Z"));

    // A view locked against editing leaves Go To and Preferences alone,
    // even with a history to undo.
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    FillScreenplay(view->GetScreenplay(), {{Element::Action, "Rain."}});
    view->SetCaretPosition(ScriptPosition(view->GetScreenplay().root, 0));
    view->GetEditor().DoTyping("x", false);
    view->GetEditor().EndTyping(false, false);
    view->SetLocked(true);
    frame->RefreshCommandStates();
    for (const int id : {static_cast<int>(wxID_UNDO), static_cast<int>(wxID_SELECTALL),
                         static_cast<int>(wxID_PASTE), static_cast<int>(ID_FIND_NEXT)})
        EXPECT_FALSE(bar.IsEnabled(id)) << id;
    EXPECT_TRUE(bar.IsEnabled(ID_GO_TO));
    EXPECT_TRUE(bar.IsEnabled(wxID_PREFERENCES));
    view->SetLocked(false);
    frame->RefreshCommandStates();
    EXPECT_TRUE(bar.IsEnabled(wxID_UNDO));
}

TEST_F(MenuBarTest, ViewMenuFollowsTheCurrentView)
{
    Make();
    wxMenuBar& bar = *frame->GetMenuBar();
    frame->RefreshCommandStates();
    for (const int id : {static_cast<int>(ID_VIEW_MODE_FIRST), static_cast<int>(ID_NEXT_DOCUMENT),
                         static_cast<int>(ID_SPLIT_TAB), static_cast<int>(ID_DOCUMENT_LIST)})
        EXPECT_FALSE(bar.IsEnabled(id)) << id;
    EXPECT_FALSE(bar.IsChecked(ID_VIEW_MODE_FIRST));
    for (const bool shown : {true, false}) {
        frame->Panes().GetAuiManager().GetPane("navigator_notebook").Show(shown);
        frame->Panes().GetAuiManager().GetPane("toolbar_panel").Show(!shown);
        frame->RefreshCommandStates();
        EXPECT_EQ(bar.IsChecked(ID_NAVIGATOR_PANE), shown);
        EXPECT_EQ(bar.IsChecked(ID_TOOLBAR_PANE), !shown);
    }
    frame->Panes().GetAuiManager().GetPane("navigator_notebook").Show();
    frame->Panes().GetAuiManager().GetPane("toolbar_panel").Show();

    for (int n = 0; n < 2; ++n) {
        wxCommandEvent make_new(wxEVT_MENU, wxID_NEW);
        ASSERT_TRUE(frame->ProcessWindowEvent(make_new));
    }
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    frame->RefreshCommandStates();
    const int mode = view->GetViewMode();
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(bar.IsEnabled(ID_VIEW_MODE_FIRST + n));
        EXPECT_EQ(bar.IsChecked(ID_VIEW_MODE_FIRST + n), n == mode) << n;
    }
    EXPECT_TRUE(bar.IsEnabled(ID_NEXT_DOCUMENT));
    EXPECT_TRUE(bar.IsEnabled(ID_SPLIT_TAB));
    int checked = 0;
    for (int id = ID_ZOOM_OTHER; id <= ID_ZOOM_PRESET_LAST; ++id)
        checked += bar.IsChecked(id) ? 1 : 0;
    EXPECT_EQ(checked, 1);
    const bool hundred = std::abs(view->GetZoom() - 1.0) < 0.0001;
    EXPECT_EQ(bar.IsChecked(ID_ZOOM_PRESET_FIRST + 2), hundred);
}

TEST_F(MenuBarTest, FormatMenuChecksTheCaretParagraphsElement)
{
    Make();
    wxMenuBar& bar = *frame->GetMenuBar();
    frame->RefreshCommandStates();
    EXPECT_FALSE(bar.IsEnabled(ID_ELEMENT_FIRST + 1));
    EXPECT_FALSE(bar.IsEnabled(wxID_BOLD));

    wxCommandEvent make_new(wxEVT_MENU, wxID_NEW);
    ASSERT_TRUE(frame->ProcessWindowEvent(make_new));
    Screenplay* screenplay = frame->GetScreenplay();
    ASSERT_NE(screenplay, nullptr);
    ScriptPosition caret = frame->GetScriptViewer()->GetCaretPosition();
    if (!caret.IsValid())
        caret = ScriptPosition(screenplay->root, 0);
    ParagraphStyle& own = caret.paragraph->style;
    int32_t index = 0;
    while (index < 8 && ScriptStyle::GetBuiltinName(index) != own->basestyle)
        ++index;
    ASSERT_LT(index, 8) << own->basestyle;
    const ScriptStyle* style = screenplay->GetStyleByName(own->basestyle);
    const auto checked = [&] {
        frame->RefreshCommandStates();
        std::vector<int> ids;
        for (int id = ID_ELEMENT_FIRST; id < ID_ELEMENT_FIRST + 8; ++id) {
            if (bar.IsChecked(id))
                ids.push_back(id);
        }
        return ids;
    };
    EXPECT_EQ(checked(), std::vector<int>{ID_ELEMENT_FIRST + index});
    EXPECT_TRUE(bar.IsEnabled(wxID_BOLD));
    EXPECT_FALSE(bar.IsEnabled(ID_DELETE_ELEMENT));  // no style of the writer's own
    EXPECT_EQ(bar.IsChecked(ID_KEEP_WITH_NEXT), style->keepwithnext);
    // A built-in element under a name of the writer's own checks no item.
    const wxString name = own->basestyle;
    own.Change([](ScriptStyle& changed) { changed.basestyle = "Slug"; });
    EXPECT_TRUE(checked().empty());
    own.Change([&name](ScriptStyle& changed) { changed.basestyle = name; });

    // Adjust Current Line is checked while the caret paragraph's line
    // length is its own.
    EXPECT_FALSE(bar.IsChecked(ID_LINE_FIRST));
    own.Change([style](ScriptStyle& changed) {
        changed.rightindent = style->rightindent + 50;
        changed.set_mask |= kStyleRightIndent;
    });
    frame->RefreshCommandStates();
    EXPECT_TRUE(bar.IsChecked(ID_LINE_FIRST));
}

TEST_F(MenuBarTest, OpenRecentNumbersTheFilesByTheirPlaces)
{
    Make();
    const wxString folder = MakeTestFolder();
    const wxArrayString before = GetPrefs().GetStringList("Recent documents/");
    wxArrayString recent;
    for (int n = 1; n <= 22; ++n) {
        const wxString path =
            folder + wxString::Format(n == 5 ? "/Tom & Jerry %d.orvane" : "/doc%d.orvane", n);
        if (n != 3)  // the third file is gone
            wxFFile(path, "w").Write("x");
        recent.push_back(path);
    }
    GetPrefs().SetStringList("Recent documents/", recent);
    // The list follows the setting as the File menu opens.
    const auto open_file_menu = [this] {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, frame->GetMenuReferences().file);
        frame->ProcessWindowEvent(open);
        wxMenuEvent close(wxEVT_MENU_CLOSE, 0, frame->GetMenuReferences().file);
        frame->ProcessWindowEvent(close);
    };
    open_file_menu();
    std::vector<wxString> labels;
    std::vector<int> ids;
    for (const wxMenuItem* item : frame->GetMenuReferences().open_recent->GetMenuItems()) {
        labels.push_back(item->GetItemLabel());
        ids.push_back(item->GetId());
    }
    // A file that disappears leaves the list the next time the menu opens.
    wxRemoveFile(recent[3]);
    open_file_menu();
    const size_t after_removal = frame->GetMenuReferences().open_recent->GetMenuItemCount();
    const wxMenuItem* fifth = frame->GetMenuReferences().open_recent->FindItemByPosition(2);
    EXPECT_EQ(fifth->GetItemLabel(), "&5 Tom && Jerry 5.orvane");
    GetPrefs().SetStringList("Recent documents/", before);
    EXPECT_EQ(after_removal, 20u);
    ASSERT_EQ(labels.size(), 21u);  // 19 files of the first 20, a separator, Clear
    EXPECT_EQ(labels[0], "&1 doc1.orvane");
    EXPECT_EQ(labels[1], "&2 doc2.orvane");
    EXPECT_EQ(labels[2], "&4 doc4.orvane");
    EXPECT_EQ(labels[3], "&5 Tom && Jerry 5.orvane");
    EXPECT_EQ(labels[8], "1&0 doc10.orvane");
    EXPECT_EQ(labels[9], "doc11.orvane");
    EXPECT_EQ(labels[18], "doc20.orvane");
    EXPECT_EQ(labels[20], "&Clear Recent Documents");
    EXPECT_EQ(ids[2], ID_OPEN_RECENT_FIRST + 3);
    EXPECT_EQ(ids[18], ID_OPEN_RECENT_FIRST + 19);
    EXPECT_EQ(ids[20], ID_CLEAR_RECENT);
    EXPECT_TRUE(frame->GetMenuReferences().open_recent_item->IsEnabled());
}

}  // namespace
