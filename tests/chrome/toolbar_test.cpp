// The toolbar's tool set from the setting, its tooltips, its mirroring of the
// menu items' state, the forwarding of its clicks and its overflow menu, on
// the real main window.
#include "app/commandids.h"
#include "chrome/toolbar.h"
#include "chrome/toolbarart.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "toolbar_fixture.h"
#include "view/scriptviewer.h"

#include <wx/menu.h>
#include <wx/textfile.h>
#include <wx/uiaction.h>

namespace {

TEST(ToolSetting, SplitsLikeTheTokenizerThatKeepsEmptyTokens)
{
    const struct {
        const char* text;
        std::vector<wxString> tokens;
    } cases[] = {
        {"a//b", {"a", "", "b"}},
        {"a////b", {"a", "", "", "", "b"}},
        {"/a", {"", "a"}},
        {"a/", {"a"}},
        {"a//", {"a"}},
        {"//", {}},
        {"a", {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitToolSetting(c.text), c.tokens) << c.text;
}

TEST(ToolSetting, TooltipIsTheMenuLabelWithItsKeyInParentheses)
{
    const struct {
        const char* label;
        const char* tip;
    } cases[] = {
        {"&Undo\tCtrl+Z", "Undo (Ctrl+Z)"},
        {"Find && &Replace...\tCtrl+H", "Find & Replace... (Ctrl+H)"},
        {"Show &Title Page", "Show Title Page"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolTipFromMenuLabel(c.label), c.tip) << c.label;
}

using ToolbarTest = ToolbarFixture;

TEST_F(ToolbarTest, AnEmptySettingShowsTheDefaultSetInOrder)
{
    Open();
    const std::vector<int> expected = {
        wxID_NEW, wxID_OPEN, wxID_SAVE, 0, wxID_CUT, wxID_COPY, wxID_PASTE, 0, wxID_UNDO,
        wxID_REDO, 0, wxID_FIND, 0, ID_CUSTOM_VIEW_COLOURS, 0, ID_VIEW_MODE_FIRST,
        ID_VIEW_MODE_FIRST + 1, ID_VIEW_MODE_FIRST + 2, ID_VIEW_MODE_FIRST + 3, 0,
        ID_TITLE_PAGE_FIRST, ID_INDEX_CARDS, 0, ID_REVISIONS, ID_REVISION_MODE, 0, wxID_PRINT, 0,
        wxID_HELP};
    EXPECT_EQ(ToolIds(Tools()), expected);
    EXPECT_EQ(Tools().GetMenuItems().size(), 20u);
    // The setting stays empty: only the dialog writes it.
    EXPECT_TRUE(GetPrefs().GetString("Application window/Toolbar").empty());
    const wxAuiToolBarItem* undo = Tools().FindTool(wxID_UNDO);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->GetShortHelp(), "Undo (Ctrl+Z)");
    EXPECT_EQ(undo->GetKind(), wxITEM_NORMAL);
    EXPECT_EQ(Tools().FindTool(ID_VIEW_MODE_FIRST)->GetKind(), wxITEM_CHECK);
    EXPECT_TRUE(undo->GetDisabledBitmapBundle().IsOk());
}

TEST_F(ToolbarTest, TheSettingNamesToolsByIconFileNameWithSeparators)
{
    Open();
    const struct {
        const char* setting;
        std::vector<int> ids;
    } cases[] = {
        {"disk.png//page.png", {wxID_SAVE, 0, wxID_NEW}},
        {"disk.png////page.png", {wxID_SAVE, 0, wxID_NEW}},
        {"disk.png//nothing.png//page.png", {wxID_SAVE, 0, wxID_NEW}},
        {"/disk.png", {0, wxID_SAVE}},
        {"disk.png/", {wxID_SAVE}},
        {"disk.png//", {wxID_SAVE}},
        // Names match exactly; one that fails everywhere leaves the toolbar
        // empty rather than giving the default set.
        {"Disk.png", {}},
        {"nothing.png", {}},
    };
    for (const auto& c : cases) {
        Tools().SetTools(c.setting);
        EXPECT_EQ(ToolIds(Tools()), c.ids) << c.setting;
    }
}

TEST_F(ToolbarTest, ADamagedStoredSettingIsLoggedAndTheRestStillShows)
{
    ScopedEnv data_home("XDG_DATA_HOME", MakeTestFolder());
    auto log = std::make_unique<ApplicationLog>();
    ApplicationLog* previous = gApplicationLog;
    gApplicationLog = log.get();
    wxString damaged = "\x01\x02//disk.png/../../etc/passwd/";
    damaged += wxString('/', 5000) + wxString('x', 20000) + "/page.png\n\t";
    Open(damaged);
    EXPECT_EQ(ToolIds(Tools()), (std::vector<int>{0, wxID_SAVE, 0}));
    Close();
    const wxString path = log->GetPath();
    gApplicationLog = previous;
    log.reset();
    wxTextFile file(path);
    ASSERT_TRUE(file.Open());
    bool logged = false;
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
        logged = logged || line.Contains("names no command \"passwd\"");
    EXPECT_TRUE(logged);
}

TEST_F(ToolbarTest, ToolsCopyTheMenuItemsStateWhileShown)
{
    Open();
    frame->Raise();
    SettleEvents();
    wxMenuBar& bar = *frame->GetMenuBar();
    // A document makes the view modes usable; one of them is checked.
    ASSERT_TRUE(frame->Panes().GetNotebook()->NewUntitled(wxString(), 0));
    SettleEvents();
    for (int id = ID_VIEW_MODE_FIRST; id <= ID_VIEW_MODE_LAST; ++id) {
        EXPECT_EQ(Tools().GetToolEnabled(id), bar.IsEnabled(id)) << id;
        EXPECT_EQ(Tools().GetToolToggled(id), bar.IsChecked(id)) << id;
    }
    EXPECT_EQ(Tools().GetToolEnabled(wxID_SAVE), bar.IsEnabled(wxID_SAVE));

    // Hidden, the panel leaves the tools as they are; shown, they catch up.
    Panel().Hide();
    bar.Enable(wxID_PASTE, !bar.IsEnabled(wxID_PASTE));
    const bool before = Tools().GetToolEnabled(wxID_PASTE);
    Panel().UpdateToolStates();
    EXPECT_EQ(Tools().GetToolEnabled(wxID_PASTE), before);
    Panel().Show();
    bar.Enable(wxID_PASTE, !before);
    Panel().UpdateToolStates();
    EXPECT_EQ(Tools().GetToolEnabled(wxID_PASTE), !before);
}

TEST_F(ToolbarTest, ClicksRunTheCommandsAndAnEmptyChoiceRunsNothing)
{
    Open();
    wxCommandEvent nothing(wxEVT_MENU, 0);
    Panel().GetEventHandler()->ProcessEvent(nothing);
    EXPECT_EQ(frame->GetScriptViewer(), nullptr);
    // A tool click reaches the panel as the menu command of the tool.
    wxCommandEvent click(wxEVT_TOOL, wxID_NEW);
    click.SetEventObject(&Tools());
    Tools().GetEventHandler()->ProcessEvent(click);
    EXPECT_NE(frame->GetScriptViewer(), nullptr);
    // The view mode tool checks its menu item and then shows pressed.
    click.SetId(ID_VIEW_MODE_FIRST + 2);
    Tools().GetEventHandler()->ProcessEvent(click);
    frame->RefreshCommandStates();
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_VIEW_MODE_FIRST + 2));
    EXPECT_TRUE(Tools().GetToolToggled(ID_VIEW_MODE_FIRST + 2));
    EXPECT_FALSE(Tools().GetToolToggled(ID_VIEW_MODE_FIRST));
}

TEST_F(ToolbarTest, ClickingTheUndoToolWithThePointerTakesTypingBack)
{
    Open();
    frame->Raise();
    SettleEvents();
    ASSERT_TRUE(frame->Panes().GetNotebook()->NewUntitled(wxString(), 0));
    SettleEvents();
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    view->SetFocus();
    wxUIActionSimulator sim;
    sim.Text("rain");
    SettleEvents(20);
    const wxString typed = view->GetScreenplay().root->GetText();
    ASSERT_TRUE(typed.Upper().Contains("RAIN"));
    ASSERT_TRUE(Tools().GetToolEnabled(wxID_UNDO));
    const wxRect rect = Tools().GetToolRect(wxID_UNDO);
    ASSERT_FALSE(rect.IsEmpty());
    sim.MouseMove(Tools().ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    SettleEvents();
    sim.MouseClick();
    SettleEvents(20);
    // Typing is undone in steps; the click took the last one back.
    EXPECT_NE(view->GetScreenplay().root->GetText(), typed);
    EXPECT_TRUE(Tools().GetToolEnabled(wxID_REDO));
}

TEST_F(ToolbarTest, TheOverflowMenuReadsLikeTheMainMenu)
{
    Open("//disk.png//view_page.png/arrow_redo.png");
    Panel().UpdateToolStates();
    wxAuiToolBarItemArray items;
    for (size_t n = 0; n < Tools().GetToolCount(); ++n)
        items.Add(*Tools().FindToolByIndex(static_cast<int>(n)));
    Tools().ToggleTool(ID_VIEW_MODE_FIRST + 1, true);
    Tools().EnableTool(wxID_REDO, false);
    items[3] = *Tools().FindTool(ID_VIEW_MODE_FIRST + 1);
    items[4] = *Tools().FindTool(wxID_REDO);
    const std::unique_ptr<wxMenu> menu = BuildOverflowMenu(frame->GetMenuBar(), items);
    // The separator before the first entry is left out.
    ASSERT_EQ(menu->GetMenuItemCount(), 4u);
    const wxMenuItemList& entries = menu->GetMenuItems();
    EXPECT_EQ(entries[0]->GetId(), wxID_SAVE);
    EXPECT_EQ(entries[0]->GetItemLabelText(), frame->GetMenuBar()->FindItem(wxID_SAVE)->GetItemLabelText());
    EXPECT_TRUE(entries[1]->IsSeparator());
    EXPECT_TRUE(entries[2]->IsCheckable());
    EXPECT_TRUE(entries[2]->IsChecked());
    EXPECT_FALSE(entries[3]->IsEnabled());

    // The menu's choice is caught, not run; other events pass on.
    ToolbarCommandCapture capture;
    wxCommandEvent chosen(wxEVT_MENU, wxID_SAVE);
    EXPECT_TRUE(capture.ProcessEvent(chosen));
    EXPECT_EQ(capture.lastId, wxID_SAVE);
    wxCommandEvent other(wxEVT_BUTTON, 1);
    EXPECT_FALSE(capture.ProcessEvent(other));
}

}  // namespace
