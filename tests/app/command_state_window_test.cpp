// The command registry on the real main window: every item of the menu bar
// and every shortcut key has one command with a handler, keys reach their
// commands, the toolbar's buttons and the menu items agree, and commands
// with nothing to act on are disabled.
#include "app/commandids.h"
#include "commands/editor_of.h"
#include "app/commandregistry.h"
#include "app/mainframe.h"
#include "chrome/toolbarpanel.h"
#include "commands/scripteditor.h"
#include "foundation/folders.h"
#include "frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/shortcutkeys.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

void SettleWindow(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

void CollectItems(const wxMenu& menu, const wxString& path, std::vector<std::pair<wxString, int>>& items)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString name = path + " > " + item->GetItemLabelText();
        if (item->IsSubMenu())
            CollectItems(*item->GetSubMenu(), name, items);
        else
            items.emplace_back(name, item->GetId());
    }
}

class CommandStateWindowTest : public FrameCommandsFixture {
protected:
    // The toolbar holds the commands whose pictures load: the program's own.
    void SetUp() override
    {
        previous_data = SetProgramDataFolder(SourceTreePath("resources"));
        FrameCommandsFixture::SetUp();
    }
    void TearDown() override
    {
        FrameCommandsFixture::TearDown();
        SetProgramDataFolder(previous_data);
    }

    // Brings the window forward and lets the first idle time pass.
    void Activate()
    {
        frame->Raise();
        SettleWindow();
    }

    ScriptViewer& NewDocumentWithText(const char* text)
    {
        EXPECT_TRUE(Run(wxID_NEW));
        SettleWindow();
        ScriptViewer* view = frame->GetScriptViewer();
        EXPECT_NE(view, nullptr);
        view->SetFocus();
        wxUIActionSimulator sim;
        sim.Text(text);
        SettleWindow();
        return *view;
    }

    VLToolBar& Tools() { return *frame->Panes().GetToolBarPanel()->GetToolBar(); }

    wxString previous_data;
};

TEST(CommandRegistry, ASecondDeclarationOfAnIdentifierIsRefused)
{
    CommandRegistry registry;
    std::vector<int> ran;
    registry.Define(7, [&ran](wxCommandEvent&) { ran.push_back(1); });
    registry.Define(7, [&ran](wxCommandEvent&) { ran.push_back(2); }).text = [](const CommandFacts&) {
        return wxString("scratch");
    };
    registry.Describe(8, "&Other", "Ctrl+O");
    wxCommandEvent event(wxEVT_MENU, 7);
    registry.Find(7)->handler(event);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_FALSE(registry.Find(7)->text);
    EXPECT_EQ(registry.Refused(), std::vector<int>{7});
    // A described item without a declaration has no handler to run.
    ASSERT_NE(registry.Find(8), nullptr);
    EXPECT_FALSE(registry.Find(8)->handler);
    EXPECT_EQ(registry.Find(8)->key, "Ctrl+O");
}

TEST_F(CommandStateWindowTest, EveryMenuItemAndEveryShortcutKeyHasOneCommandWithAHandler)
{
    const CommandRegistry& commands = frame->GetCommands();
    EXPECT_TRUE(commands.Refused().empty());
    wxMenuBar& bar = *frame->GetMenuBar();
    std::vector<std::pair<wxString, int>> items;
    for (size_t n = 0; n < bar.GetMenuCount(); ++n)
        CollectItems(*bar.GetMenu(n), bar.GetMenuLabelText(n), items);
    ASSERT_GT(items.size(), 250u);
    std::map<int, wxString> first_path;
    std::vector<std::string> faults;
    for (const auto& [path, id] : items) {
        const CommandEntry* entry = commands.Find(id);
        if (entry == nullptr || !entry->handler)
            faults.push_back("no handler: " + path.ToStdString(wxConvUTF8));
        if (!first_path.emplace(id, path).second)
            faults.push_back("two items: " + path.ToStdString(wxConvUTF8));
    }
    for (const ShortcutKey& key : GetDefaultShortcutKeys()) {
        if (key.id == kShortcutSeparator)
            continue;
        const CommandEntry* entry = commands.Find(key.id);
        if (entry == nullptr || !entry->handler)
            faults.push_back("key without a command: " + key.name.ToStdString(wxConvUTF8));
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    // The entries carry what their items show.
    const CommandEntry* save = commands.Find(wxID_SAVE);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->label, "&Save");
    EXPECT_EQ(save->icon, "disk.png");
    EXPECT_EQ(save->key, "Ctrl+S");
    // A command whose item shows no key takes its first key from the list.
    EXPECT_EQ(commands.Find(ID_SAVE_ALL)->key, "Ctrl+Alt+S");
    EXPECT_EQ(commands.Find(ID_PASTE_UNFORMATTED)->key, "Ctrl+Alt+Shift+V");
}

// The keys that no menu item shows go through the frame's accelerators:
// each command's first such key must reach it. The keypad's keys are left
// out: the test display's simulated keyboard has no keypad.
TEST_F(CommandStateWindowTest, EveryShortcutKeyWithoutAMenuItemReachesItsCommand)
{
    ScopedModalAnswers answers;
    Activate();
    ScriptViewer& view = NewDocumentWithText("int. hall");
    std::vector<int> seen;
    std::vector<const ShortcutKey*> keys;
    std::vector<int> ids;
    for (const ShortcutKey& key : GetShortcutKeys()) {
        if (key.id == kShortcutSeparator || key.key == 0 || (key.flags & kShortcutFromMenu) != 0 ||
            KeyNameFromCode(key.key).StartsWith("NumPad") ||
            std::find(ids.begin(), ids.end(), key.id) != ids.end())
            continue;
        ids.push_back(key.id);
        keys.push_back(&key);
        frame->Bind(wxEVT_MENU, [&seen](wxCommandEvent& event) { seen.push_back(event.GetId()); }, key.id);
    }
    ASSERT_GT(keys.size(), 20u);
    wxUIActionSimulator sim;
    std::vector<std::string> lost;
    for (const ShortcutKey* key : keys) {
        if (wxWindow::FindFocus() != &view) {
            view.SetFocus();
            SettleWindow();
        }
        int modifiers = 0;
        if ((key->modifiers & kShortcutCtrl) != 0)
            modifiers |= wxMOD_CONTROL;
        if ((key->modifiers & kShortcutAlt) != 0)
            modifiers |= wxMOD_ALT;
        if ((key->modifiers & kShortcutShift) != 0)
            modifiers |= wxMOD_SHIFT;
        seen.clear();
        sim.Char(key->key, modifiers);
        for (int i = 0; i < 40 && seen.empty(); ++i)
            SettleWindow(1);
        SettleWindow(2);
        if (seen.empty() || seen.front() != key->id)
            lost.push_back(key->name.ToStdString(wxConvUTF8) + " (" +
                           ShortcutText(key->key, key->modifiers).ToStdString(wxConvUTF8) + ")");
    }
    EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);
}

// A writer selects typed text and presses the keys the Format menu shows.
TEST_F(CommandStateWindowTest, FormatKeysApplyBoldAndItalicToTheSelection)
{
    Activate();
    ScriptViewer& view = NewDocumentWithText("int. hall");
    Screenplay& screenplay = view.GetScreenplay();
    struct Case {
        int key;
        bool (ScriptEditor::*applied)() const;
        const char* name;
    };
    const Case cases[] = {
        {'I', &ScriptEditor::IsSelectionItalic, "Ctrl+I"},
        {'B', &ScriptEditor::IsSelectionBold, "Ctrl+B"},
    };
    wxUIActionSimulator sim;
    for (const Case& c : cases) {
        sim.Char('a', wxMOD_CONTROL);
        SettleWindow();
        ASSERT_TRUE(screenplay.HasSelection());
        ASSERT_FALSE((EditorOf(screenplay).*c.applied)()) << c.name;
        sim.Char(c.key, wxMOD_CONTROL);
        SettleWindow();
        EXPECT_TRUE((EditorOf(screenplay).*c.applied)()) << c.name;
    }
    // The keys formatted the text and typed nothing.
    EXPECT_EQ(screenplay.root->GetText().Upper(), "INT. HALL");
}

// Format > Bold, Italic, Underline and Strikethrough tick what the text at
// the caret carries, not what the item last did.
TEST_F(CommandStateWindowTest, FormatItemsTickTheFormatAtTheCaret)
{
    Activate();
    ScriptViewer& view = NewDocumentWithText("int. hall");
    wxMenuBar& bar = *frame->GetMenuBar();
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    sim.Char('b', wxMOD_CONTROL);
    SettleWindow();
    ASSERT_TRUE(EditorOf(view.GetScreenplay()).IsSelectionBold());
    EXPECT_TRUE(bar.IsChecked(wxID_BOLD));
    EXPECT_FALSE(bar.IsChecked(wxID_ITALIC));
    // A new paragraph of plain text.
    sim.Char(WXK_END);
    sim.Char(WXK_RETURN);
    SettleWindow();
    view.GetScreenplay().typing_format.reset();
    sim.Text("rain");
    SettleWindow();
    ASSERT_FALSE(EditorOf(view.GetScreenplay()).IsSelectionBold());
    EXPECT_FALSE(bar.IsChecked(wxID_BOLD));
    // Chosen from the menu, the item runs the command and the tick follows it.
    sim.Char(WXK_LEFT, wxMOD_SHIFT);
    SettleWindow();
    ASSERT_TRUE(view.GetScreenplay().HasSelection());
    ASSERT_TRUE(Run(wxID_ITALIC));
    SettleWindow();
    ASSERT_TRUE(EditorOf(view.GetScreenplay()).IsSelectionItalic());
    EXPECT_TRUE(bar.IsChecked(wxID_ITALIC));
    EXPECT_FALSE(bar.IsChecked(wxID_UNDERLINE));
    EXPECT_FALSE(bar.IsChecked(ID_STRIKETHROUGH));
}

TEST_F(CommandStateWindowTest, ToolbarButtonsAgreeWithTheirMenuItems)
{
    Activate();
    wxMenuBar& bar = *frame->GetMenuBar();
    const auto disagreeing = [&] {
        SettleWindow();
        std::vector<int> ids;
        for (size_t n = 0; n < Tools().GetToolCount(); ++n) {
            const wxAuiToolBarItem* tool = Tools().FindToolByIndex(static_cast<int>(n));
            if (tool->GetKind() != wxITEM_SEPARATOR &&
                Tools().GetToolEnabled(tool->GetId()) != bar.IsEnabled(tool->GetId()))
                ids.push_back(tool->GetId());
        }
        return ids;
    };
    EXPECT_TRUE(disagreeing().empty());
    EXPECT_FALSE(Tools().GetToolEnabled(wxID_SAVE));
    ScriptViewer& view = NewDocumentWithText("rain");
    // Typing gives Undo its step; there is nothing to redo.
    EXPECT_TRUE(disagreeing().empty());
    EXPECT_TRUE(Tools().GetToolEnabled(wxID_UNDO));
    EXPECT_FALSE(Tools().GetToolEnabled(wxID_REDO));

    // The Undo button takes typing back (the toolkit cannot place the
    // pointer on a button here, so the button's own event stands for the
    // click), and Redo is offered.
    const wxString typed = view.GetScreenplay().root->GetText();
    wxCommandEvent click(wxEVT_TOOL, wxID_UNDO);
    click.SetEventObject(&Tools());
    EXPECT_TRUE(Tools().ProcessWindowEvent(click));
    EXPECT_NE(view.GetScreenplay().root->GetText(), typed);
    EXPECT_TRUE(disagreeing().empty());
    EXPECT_TRUE(Tools().GetToolEnabled(wxID_REDO));
    // The key redoes it, and the buttons follow.
    wxUIActionSimulator sim;
    view.SetFocus();
    sim.Char('y', wxMOD_CONTROL);
    SettleWindow();
    EXPECT_EQ(view.GetScreenplay().root->GetText(), typed);
    EXPECT_TRUE(disagreeing().empty());
    EXPECT_FALSE(Tools().GetToolEnabled(wxID_REDO));
}

TEST_F(CommandStateWindowTest, CommandsWithNothingToActOnAreDisabled)
{
    Activate();
    wxMenuBar& bar = *frame->GetMenuBar();
    const int needing_a_document[] = {ID_CREATE_PDF,      wxID_PRINT,    ID_PRINT_PREVIEW,
                                      ID_PASSWORD,        wxID_PAGE_SETUP, ID_BATCH_WATERMARK,
                                      ID_SAVE_AS_TEMPLATE, ID_APPLY_TEMPLATE, ID_FIND_FILE_LOCATION,
                                      wxID_SAVE,          ID_EXPORT_RTF};
    for (const int id : needing_a_document)
        EXPECT_FALSE(bar.IsEnabled(id)) << id;
    EXPECT_TRUE(bar.IsEnabled(wxID_NEW));
    EXPECT_TRUE(bar.IsEnabled(ID_IMPORT_FOUNTAIN));

    // Their keys do nothing either.
    std::vector<int> seen;
    frame->Bind(
        wxEVT_MENU,
        [&seen](wxCommandEvent& event) {
            seen.push_back(event.GetId());
            event.Skip();
        },
        wxID_PRINT);
    frame->SetFocus();
    SettleWindow();
    wxUIActionSimulator sim;
    sim.Char('p', wxMOD_CONTROL);
    SettleWindow();
    EXPECT_TRUE(seen.empty());

    NewDocumentWithText("rain");
    for (const int id : {static_cast<int>(ID_CREATE_PDF), static_cast<int>(wxID_PRINT),
                         static_cast<int>(ID_PRINT_PREVIEW), static_cast<int>(ID_PASSWORD)})
        EXPECT_TRUE(bar.IsEnabled(id)) << id;
    // An untitled document has no file to find.
    EXPECT_FALSE(bar.IsEnabled(ID_FIND_FILE_LOCATION));
}

}  // namespace
