// The View menu's commands on the real main window: view modes, zoom steps,
// layouts and panes, side pages, tabs, the view's look, full screen and
// minimal full screen with its fade, and a zoom key on the real window.
#include "app/commandids.h"
#include "app/fullscreenmenubar.h"
#include "app/mainframe.h"
#include "chrome/custombutton.h"
#include "chrome/fullscreenoverlay.h"
#include "chrome/toolbarpanel.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "harness/main_frame_on_display.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "model/screenplay.h"
#include "prefs/prefpanel.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <regex>
#include <set>

namespace {

void SettleView()
{
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

std::string WithoutToolbarShare(const wxString& layout)
{
    static const std::regex share("(name=toolbar_panel;[^|]*)prop=[0-9]+;");
    return std::regex_replace(layout.ToStdString(), share, "$1");
}

// Sets a colour setting for a scope.
class ScopedColourPref {
public:
    ScopedColourPref(const wxString& key, const wxColour& colour)
        : m_key(key), m_old(GetPrefs().GetColour(key))
    {
        GetPrefs().SetColour(key, colour);
    }
    ~ScopedColourPref() { GetPrefs().SetColour(m_key, m_old); }

private:
    wxString m_key;
    wxColour m_old;
};

class ViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenMainFrameOnDisplay(previous_factory);
    }
    void TearDown() override
    {
        CloseMainFrameOnDisplay(frame, previous_factory);
    }

    bool Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        return frame->ProcessWindowEvent(command);
    }
    ScriptViewer& NewDocument()
    {
        Command(wxID_NEW);
        ScriptViewer* view = frame->GetScriptViewer();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    wxAuiPaneInfo& Pane(const char* name) { return frame->Panes().GetAuiManager().GetPane(name); }
    wxMenuItem* ViewItem(int id) { return frame->GetMenuBar()->FindItem(id); }
    std::set<wxAuiTabCtrl*> TabControls()
    {
        std::set<wxAuiTabCtrl*> controls;
        DocumentNotebook* notebook = frame->Panes().GetNotebook();
        for (size_t n = 0; n < notebook->GetPageCount(); ++n) {
            wxAuiTabCtrl* control = nullptr;
            int place = 0;
            if (notebook->FindTab(notebook->GetPage(n), &control, &place))
                controls.insert(control);
        }
        return controls;
    }

    DocumentViewFactory previous_factory;
    MainFrame* frame = nullptr;
    ScopedPref zoom_mode{"View mode", 0};
    ScopedPref invisibles{"Show invisibles", false};
    ScopedPref full_screen{"Application window/Fullscreen", false};
    ScopedPref maximized{"Application window/Maximized", false};
    ScopedPref user_layout{"Application window/User layout", ""};
    ScopedPref layout{"Application window/Layout", ""};
    ScopedPref custom_colours{"Colors/Custom colors", false};
};

struct ZoomCase {
    int id;
    double before;
    double after;
};

TEST_F(ViewCommandsTest, ZoomCommandsStepThroughThePresetsAndStopAtTheEnds)
{
    const ZoomCase cases[] = {
        {ID_ZOOM_IN, 5.0, 5.0},  {ID_ZOOM_OUT, 0.5, 0.5},  {ID_ZOOM_IN, 0.9, 1.0},
        {ID_ZOOM_OUT, 1.1, 1.0}, {ID_ZOOM_IN, 1.0, 1.25},  {ID_ZOOM_OUT, 2.5, 1.75},
        {ID_ZOOM_IN, 0.25, 0.5}, {ID_ZOOM_PRESET_FIRST + 5, 1.0, 1.75},
        {ID_ZOOM_PRESET_LAST, 0.9, 5.0},
    };
    ScriptViewer& view = NewDocument();
    for (const ZoomCase& c : cases) {
        view.SetZoom(c.before);
        GetPrefs().SetDouble("Zoom", 3.0);
        EXPECT_TRUE(Command(c.id));
        EXPECT_DOUBLE_EQ(view.GetZoom(), c.after) << c.id << " from " << c.before;
        // The setting takes a new zoom only; an unchanged one leaves it.
        EXPECT_DOUBLE_EQ(GetPrefs().GetDouble("Zoom"), c.after == c.before ? 3.0 : c.after)
            << c.id << " from " << c.before;
    }
    GetPrefs().SetDouble("Zoom", 1.0);
}

TEST_F(ViewCommandsTest, ZoomInSkipsPresetsTheMenusDoNotOfferAndTheWheelStepsTheSameWay)
{
    ScriptViewer& view = NewDocument();
    wxMenu* zoom = frame->GetMenuReferences().zoom;
    ASSERT_NE(zoom, nullptr);
    zoom->Destroy(ID_ZOOM_PRESET_FIRST + 1);  // 75 %
    view.SetZoom(0.5);
    frame->SendZoomIn();
    EXPECT_DOUBLE_EQ(view.GetZoom(), 1.0);
    frame->SendZoomOut();
    EXPECT_DOUBLE_EQ(view.GetZoom(), 0.75) << "Zoom Out walks every preset";
    GetPrefs().SetDouble("Zoom", 1.0);
}

TEST_F(ViewCommandsTest, ZoomToFitAndOtherHandTheZoomToTheView)
{
    ScriptViewer& view = NewDocument();
    view.SetZoom(3.5);
    Command(ID_ZOOM_TO_FIT);
    EXPECT_LT(view.GetZoom(), 3.5);
    EXPECT_DOUBLE_EQ(GetPrefs().GetDouble("Zoom"), view.GetZoom());

    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
            entry->SetValue("150");
        return wxID_OK;
    });
    Command(ID_ZOOM_OTHER);
    EXPECT_DOUBLE_EQ(view.GetZoom(), 1.5);
    GetPrefs().SetDouble("Zoom", 1.0);
}

TEST_F(ViewCommandsTest, ZoomWithoutADocumentDoesNothing)
{
    GetPrefs().SetDouble("Zoom", 1.0);
    for (const int id : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_TO_FIT, ID_ZOOM_PRESET_LAST})
        EXPECT_TRUE(Command(id));
    EXPECT_DOUBLE_EQ(GetPrefs().GetDouble("Zoom"), 1.0);
}

struct ViewModeCase {
    int id;
    int before;
    int after;
};

TEST_F(ViewCommandsTest, ViewModeCommandsSwitchTheViewStoreTheModeAndCheckTheItem)
{
    const ViewModeCase cases[] = {
        {ID_VIEW_MODE, 0, 1},           {ID_VIEW_MODE, 3, 0},
        {ID_VIEW_MODE_FIRST + 2, 1, 2}, {ID_VIEW_MODE_FIRST + 3, 0, 3},
        {ID_VIEW_MODE_FIRST, 2, 0},
    };
    ScriptViewer& view = NewDocument();
    for (const ViewModeCase& c : cases) {
        view.SetViewMode(c.before);
        EXPECT_TRUE(Command(c.id));
        EXPECT_EQ(view.GetViewMode(), c.after) << c.id << " from " << c.before;
        EXPECT_EQ(GetPrefs().GetInt("View mode"), c.after);
        EXPECT_TRUE(ViewItem(ID_VIEW_MODE_FIRST + c.after)->IsChecked());
    }
}

TEST_F(ViewCommandsTest, ViewModeKeyWithoutADocumentStepsTheStoredMode)
{
    GetPrefs().SetInt("View mode", 3);
    EXPECT_TRUE(Command(ID_VIEW_MODE));
    EXPECT_EQ(GetPrefs().GetInt("View mode"), 0);
}

TEST_F(ViewCommandsTest, NextAndPreviousDocumentWrapAndNeedTwoDocuments)
{
    NewDocument();
    DocumentNotebook* notebook = frame->Panes().GetNotebook();
    EXPECT_TRUE(Command(ID_NEXT_DOCUMENT));
    EXPECT_EQ(notebook->GetSelection(), 0);
    NewDocument();
    NewDocument();
    ASSERT_EQ(notebook->GetSelection(), 2);
    Command(ID_NEXT_DOCUMENT);
    EXPECT_EQ(notebook->GetSelection(), 0);
    Command(ID_PREVIOUS_DOCUMENT);
    EXPECT_EQ(notebook->GetSelection(), 2);
    Command(ID_PREVIOUS_DOCUMENT);
    EXPECT_EQ(notebook->GetSelection(), 1);
}

struct LayoutCase {
    int id;
    int toolbar;
    int format;
    int navigator;
    int toolbar_layer;
};

TEST_F(ViewCommandsTest, FixedLayoutsDockThePanesOnTheirSides)
{
    const LayoutCase cases[] = {
        {ID_LAYOUT_FIRST, wxAUI_DOCK_RIGHT, wxAUI_DOCK_RIGHT, wxAUI_DOCK_RIGHT, 0},
        {ID_LAYOUT_FIRST + 1, wxAUI_DOCK_LEFT, wxAUI_DOCK_LEFT, wxAUI_DOCK_LEFT, 0},
        {ID_LAYOUT_FIRST + 2, wxAUI_DOCK_TOP, wxAUI_DOCK_BOTTOM, wxAUI_DOCK_BOTTOM, 0},
        {ID_LAYOUT_FIRST + 3, wxAUI_DOCK_TOP, wxAUI_DOCK_TOP, wxAUI_DOCK_TOP, 1},
        {ID_LAYOUT_FIRST + 4, wxAUI_DOCK_RIGHT, wxAUI_DOCK_RIGHT, wxAUI_DOCK_LEFT, 0},
        {ID_LAYOUT_FIRST + 5, wxAUI_DOCK_LEFT, wxAUI_DOCK_LEFT, wxAUI_DOCK_RIGHT, 0},
    };
    Pane("navigator_notebook").Hide();
    for (const LayoutCase& c : cases) {
        EXPECT_TRUE(Command(c.id));
        EXPECT_EQ(Pane("toolbar_panel").dock_direction, c.toolbar) << c.id;
        EXPECT_EQ(Pane("toolbar_panel").dock_layer, c.toolbar_layer) << c.id;
        EXPECT_EQ(Pane("format_notebook").dock_direction, c.format) << c.id;
        EXPECT_EQ(Pane("navigator_notebook").dock_direction, c.navigator) << c.id;
        EXPECT_TRUE(Pane("navigator_notebook").IsShown()) << c.id;
        // The toolbar leads its row, then the format and the navigator.
        EXPECT_EQ(Pane("toolbar_panel").dock_pos, 0) << c.id;
        if (c.format == c.toolbar && c.toolbar_layer == 0) {
            EXPECT_GT(Pane("format_notebook").dock_pos, 0) << c.id;
        }
        if (c.navigator == c.format) {
            EXPECT_GT(Pane("navigator_notebook").dock_pos, Pane("format_notebook").dock_pos);
        }
    }
    // Alone across the top, the toolbar takes the size its tools need.
    Command(ID_LAYOUT_FIRST + 2);
    const wxSize fitted = frame->Panes().GetToolBarPanel()->GetToolBar()->GetBestSize();
    EXPECT_EQ(Pane("toolbar_panel").best_size, fitted);
    EXPECT_EQ(Pane("toolbar_panel").max_size, fitted);
}

TEST_F(ViewCommandsTest, CustomLayoutComesBackAsSavedWithAVerticalToolbar)
{
    EXPECT_TRUE(Command(ID_LAYOUT_LAST)) << "no custom layout yet: only a refit";
    Command(ID_LAYOUT_FIRST + 1);
    frame->Panes().LoadLayout(frame->Panes().SaveLayout() + kVerticalToolbarMarker, true);
    Command(ID_LAYOUT_FIRST + 6);
    const wxString saved = GetPrefs().GetString("Application window/User layout");
    EXPECT_TRUE(saved.EndsWith(kVerticalToolbarMarker));
    frame->RefreshCommandStates();
    EXPECT_TRUE(ViewItem(ID_LAYOUT_LAST)->IsEnabled());

    Command(ID_LAYOUT_FIRST + 2);
    bool vertical = false;
    frame->Panes().LoadLayout(StripToolbarMarker(frame->Panes().SaveLayout(), vertical), true);
    EXPECT_EQ(frame->Panes().GetToolBarPanel()->GetOrientation(), wxHORIZONTAL);
    Command(ID_LAYOUT_LAST);
    EXPECT_EQ(frame->Panes().GetToolBarPanel()->GetOrientation(), wxVERTICAL);
    EXPECT_EQ(Pane("format_notebook").dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(Pane("toolbar_panel").dock_direction, wxAUI_DOCK_LEFT);
}

TEST_F(ViewCommandsTest, ToolbarAndNavigatorTogglesKeepTheToolbarFirstInItsRow)
{
    Command(ID_LAYOUT_FIRST);
    for (int round = 0; round < 2; ++round) {
        Command(ID_TOOLBAR_PANE);
        EXPECT_FALSE(Pane("toolbar_panel").IsShown());
        Command(ID_TOOLBAR_PANE);
        EXPECT_TRUE(Pane("toolbar_panel").IsShown());
        EXPECT_LT(Pane("toolbar_panel").dock_pos, Pane("format_notebook").dock_pos);
        EXPECT_LT(Pane("format_notebook").dock_pos, Pane("navigator_notebook").dock_pos);
    }
    frame->RefreshCommandStates();
    EXPECT_TRUE(ViewItem(ID_TOOLBAR_PANE)->IsChecked());

    Command(ID_NAVIGATOR_PANE);
    EXPECT_FALSE(Pane("navigator_notebook").IsShown());
    Command(ID_NAVIGATOR_AT_CARET);
    EXPECT_TRUE(Pane("navigator_notebook").IsShown()) << "focusing the navigator shows it";
}

TEST_F(ViewCommandsTest, SidePageCommandShowsThePageAndAgainHidesThePane)
{
    // The Format page is current and shown: its command hides the pane,
    // and the next one shows it again.
    EXPECT_TRUE(Command(ID_SIDE_PAGE_FIRST));
    EXPECT_FALSE(Pane("format_notebook").IsShown());
    Command(ID_SIDE_PAGE_FIRST);
    EXPECT_TRUE(Pane("format_notebook").IsShown());
    EXPECT_EQ(frame->GetFormatNotebook()->GetSelection(), 0);

    for (int n = 0; n < 4; ++n)
        frame->Panes().SetSidePage(n, frame->GetFormatNotebook()->GetPage(static_cast<size_t>(n)));
    Command(ID_SIDE_PAGE_FIRST + 1);
    EXPECT_TRUE(Pane("format_notebook").IsShown());
    EXPECT_EQ(frame->GetFormatNotebook()->GetSelection(), 1);
    frame->RefreshCommandStates();
    EXPECT_TRUE(ViewItem(ID_SIDE_PAGE_FIRST + 1)->IsChecked());
    Command(ID_SIDE_PAGE_FIRST + 1);
    EXPECT_FALSE(Pane("format_notebook").IsShown());
    frame->RefreshCommandStates();
    EXPECT_FALSE(ViewItem(ID_SIDE_PAGE_FIRST + 1)->IsChecked());
    Command(ID_SIDE_PAGE_FIRST + 1);
    EXPECT_TRUE(Pane("format_notebook").IsShown());
    EXPECT_EQ(frame->GetFormatNotebook()->GetSelection(), 1);
    Command(ID_SIDE_PAGE_FIRST + 3);
    EXPECT_TRUE(Pane("format_notebook").IsShown());
    EXPECT_EQ(frame->GetFormatNotebook()->GetSelection(), 3);
}

TEST_F(ViewCommandsTest, SplitTabMovesThePageToATabControlOfItsOwnAndJoinTabBringsItBack)
{
    NewDocument();
    EXPECT_TRUE(Command(ID_SPLIT_TAB));
    EXPECT_EQ(TabControls().size(), 1u) << "one document cannot be split";
    NewDocument();
    ScriptViewer* second = frame->GetScriptViewer();
    NewDocument();
    DocumentNotebook* notebook = frame->Panes().GetNotebook();
    notebook->SetSelection(1);
    Command(ID_SPLIT_TAB);
    EXPECT_EQ(TabControls().size(), 2u);
    EXPECT_EQ(notebook->GetPage(2), second) << "the split page goes to the end";
    EXPECT_EQ(frame->GetScriptViewer(), notebook->GetPage(1));

    notebook->SetSelection(2);
    Command(ID_JOIN_TAB);
    EXPECT_EQ(TabControls().size(), 1u);
    EXPECT_EQ(frame->GetScriptViewer(), second);
    EXPECT_EQ(notebook->GetPageCount(), 3u);
}

TEST_F(ViewCommandsTest, LookCommandsToggleTheirSettingsAndTheView)
{
    EXPECT_TRUE(Command(ID_SHOW_INVISIBLES)) << "works without a document";
    EXPECT_TRUE(GetPrefs().GetBool("Show invisibles"));
    ScriptViewer& view = NewDocument();
    Command(ID_SHOW_INVISIBLES);
    EXPECT_FALSE(GetPrefs().GetBool("Show invisibles"));
    EXPECT_FALSE(ViewItem(ID_SHOW_INVISIBLES)->IsChecked());

    Command(ID_FOCUS_CURRENT_TEXT);
    EXPECT_TRUE(view.GetFocusMode());
    EXPECT_TRUE(ViewItem(ID_FOCUS_CURRENT_TEXT)->IsChecked());

    {
        // No colours chosen yet: the colours stay off and the writer is
        // sent to the preferences' User Interface page to choose them.
        ScopedColourPref text("Colors/Custom text", *wxBLACK);
        ScopedColourPref back("Colors/Custom background", *wxWHITE);
        ScopedModalAnswers answers;
        int page = -1;
        answers.AnswerNextDialog([&](wxDialog& dialog) {
            if (auto* prefs = dynamic_cast<PrefPanel*>(&dialog))
                page = prefs->GetNotebook()->GetSelection();
            return static_cast<int>(wxID_CANCEL);
        });
        Command(ID_CUSTOM_VIEW_COLOURS);
        EXPECT_EQ(page, PrefPanel::kUserInterfacePage);
        EXPECT_FALSE(GetPrefs().GetBool("Colors/Custom colors"));
    }
    ScopedColourPref back("Colors/Custom background", wxColour(0x20, 0x30, 0x40));
    Command(ID_CUSTOM_VIEW_COLOURS);
    EXPECT_TRUE(GetPrefs().GetBool("Colors/Custom colors"));
    EXPECT_TRUE(ViewItem(ID_CUSTOM_VIEW_COLOURS)->IsChecked());
    Command(ID_CUSTOM_VIEW_COLOURS);
    EXPECT_FALSE(GetPrefs().GetBool("Colors/Custom colors"));

    EXPECT_TRUE(Command(ID_RELAYOUT_VIEW));
}

TEST_F(ViewCommandsTest, FullScreenKeepsTheMenuBarAndIsStored)
{
    NewDocument();
    Command(ID_FULL_SCREEN);
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_TRUE(GetPrefs().GetBool("Application window/Fullscreen"));
    EXPECT_TRUE(ViewItem(ID_FULL_SCREEN)->IsChecked());
    Command(ID_FULL_SCREEN);
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_FALSE(GetPrefs().GetBool("Application window/Fullscreen"));
}

// Minimal full screen entered from full screen hides the menu bar only
// through its reveal; leaving it, and then full screen, shows the bar again.
TEST_F(ViewCommandsTest, TheMenuBarComesBackAfterMinimalFullScreenEnteredFromFullScreen)
{
    NewDocument();
    Command(ID_FULL_SCREEN);
    Command(ID_FULL_SCREEN_MINIMAL);
    ASSERT_TRUE(frame->IsMinimalFullScreen());
    ShowMenuBarInFullScreen(*frame, false);
    ASSERT_FALSE(frame->GetMenuBar()->IsShown());
    Command(ID_FULL_SCREEN_MINIMAL);
    SettleView();
    ASSERT_FALSE(frame->IsMinimalFullScreen());
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_TRUE(frame->GetMenuBar()->IsShown());
    Command(ID_FULL_SCREEN);
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_TRUE(frame->GetMenuBar()->IsShown());
}

TEST_F(ViewCommandsTest, MinimalFullScreenWithNoDocumentDoesNothing)
{
    EXPECT_TRUE(Command(ID_FULL_SCREEN_MINIMAL));
    EXPECT_FALSE(frame->IsMinimalFullScreen());
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(frame->GetFullScreenCloseFrame(), nullptr);
}

TEST_F(ViewCommandsTest, LeavingMinimalFullScreenRestoresTheLayoutWithAVerticalToolbar)
{
    NewDocument();
    Command(ID_LAYOUT_FIRST + 1);
    frame->Panes().LoadLayout(frame->Panes().SaveLayout() + kVerticalToolbarMarker, true);
    const wxString before = frame->Panes().SaveLayout();
    ASSERT_TRUE(before.EndsWith(kVerticalToolbarMarker));

    Command(ID_FULL_SCREEN_MINIMAL);
    ASSERT_TRUE(frame->IsMinimalFullScreen());
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(frame->Panes().GetLayoutForPrefs(), before);
    for (const char* name : {"format_notebook", "toolbar_panel", "navigator_notebook"})
        EXPECT_FALSE(Pane(name).IsShown()) << name;
    FullScreenCloseFrame* close = frame->GetFullScreenCloseFrame();
    ASSERT_NE(close, nullptr);
    wxCustomButton* button = close->GetButton();
    EXPECT_EQ(button->GetLabel(), " X ");
    EXPECT_EQ(button->GetName(), "Close fullscreen button");
    EXPECT_EQ(button->GetToolTipText(), "Exit full screen");
    EXPECT_EQ(button->GetId(), ID_FULL_SCREEN_MINIMAL);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetTabCtrlHeight(), 0);

    // While minimal, the layout and pane commands and plain full screen do
    // nothing, and the menus say so.
    Command(ID_TOOLBAR_PANE);
    Command(ID_LAYOUT_FIRST + 2);
    Command(ID_FULL_SCREEN);
    EXPECT_FALSE(Pane("toolbar_panel").IsShown());
    EXPECT_TRUE(frame->IsMinimalFullScreen());
    frame->RefreshCommandStates();
    EXPECT_FALSE(frame->GetMenuReferences().layout_item->IsEnabled());
    EXPECT_FALSE(ViewItem(ID_TOOLBAR_PANE)->IsEnabled());
    EXPECT_TRUE(ViewItem(ID_FULL_SCREEN_MINIMAL)->IsChecked());
    EXPECT_FALSE(ViewItem(ID_FULL_SCREEN)->IsChecked());

    // The close button's click comes back as the command, after the click.
    wxCommandEvent click(wxEVT_BUTTON, ID_FULL_SCREEN_MINIMAL);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(frame->IsMinimalFullScreen());
    SettleView();
    EXPECT_FALSE(frame->IsMinimalFullScreen());
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(frame->GetFullScreenCloseFrame(), nullptr);
    EXPECT_EQ(frame->Panes().GetToolBarPanel()->GetOrientation(), wxVERTICAL);
    // Only the toolbar's share of its row follows the window's new size.
    EXPECT_EQ(WithoutToolbarShare(frame->Panes().SaveLayout()), WithoutToolbarShare(before));
    EXPECT_EQ(frame->Panes().GetLayoutForPrefs(), frame->Panes().SaveLayout());
    EXPECT_TRUE(Pane("toolbar_panel").IsShown());
    EXPECT_EQ(Pane("toolbar_panel").dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_NE(frame->Panes().GetNotebook()->GetTabCtrlHeight(), 0);
    EXPECT_TRUE(ViewItem(ID_TOOLBAR_PANE)->IsEnabled());
}

TEST_F(ViewCommandsTest, LeavingMinimalFullScreenReturnsToTheStoredFullScreen)
{
    NewDocument();
    Command(ID_FULL_SCREEN);
    Command(ID_FULL_SCREEN_MINIMAL);
    ASSERT_TRUE(frame->IsMinimalFullScreen());
    Command(ID_FULL_SCREEN_MINIMAL);
    EXPECT_FALSE(frame->IsMinimalFullScreen());
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_TRUE(Pane("toolbar_panel").IsShown());
}

TEST_F(ViewCommandsTest, CloseButtonColoursFollowTheViewModeAndCustomColours)
{
    ScriptViewer& view = NewDocument();
    view.SetViewMode(0);
    Command(ID_FULL_SCREEN_MINIMAL);
    ASSERT_NE(frame->GetFullScreenCloseFrame(), nullptr);
    wxCustomButton* button = frame->GetFullScreenCloseFrame()->GetButton();
    EXPECT_EQ(button->GetForegroundColour(), wxColour(128, 128, 128));
    EXPECT_EQ(button->GetBackgroundColour(), wxColour(216, 216, 216));
    {
        ScopedPref custom("Colors/Custom colors", true);
        ScopedColourPref black("Colors/Custom background", *wxBLACK);
        frame->ApplyColours();
        EXPECT_EQ(button->GetForegroundColour(), wxColour(64, 64, 64));
        EXPECT_EQ(button->GetBackgroundColour(), wxColour(32, 32, 32));
    }
    Command(ID_VIEW_MODE_FIRST + 1);
    EXPECT_NE(button->GetBackgroundColour(), wxColour(216, 216, 216))
        << "in Page View the button takes the theme's colours";
    Command(ID_FULL_SCREEN_MINIMAL);
    EXPECT_FALSE(frame->IsMinimalFullScreen());
}

// A second full-screen command or a close that arrives while the fade
// yields to events does nothing, and the window is not destroyed under the
// fade.
TEST_F(ViewCommandsTest, FullScreenFadeIgnoresCommandsThatArriveWhileItRuns)
{
    NewDocument();
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, ID_FULL_SCREEN_MINIMAL));
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, ID_FULL_SCREEN));
    Command(ID_FULL_SCREEN_MINIMAL);
    EXPECT_TRUE(frame->IsMinimalFullScreen()) << "entered once, not toggled back";
    EXPECT_NE(frame->GetFullScreenCloseFrame(), nullptr);
    EXPECT_FALSE(GetPrefs().GetBool("Application window/Fullscreen"));
    EXPECT_FALSE(frame->IsFullScreenChanging());

    frame->GetEventHandler()->QueueEvent(new wxCloseEvent(wxEVT_CLOSE_WINDOW, frame->GetId()));
    Command(ID_FULL_SCREEN_MINIMAL);
    EXPECT_FALSE(frame->IsMinimalFullScreen()) << "the fade finished before the close";
    // The close waited for the fade and then went ahead.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    SettleView();
    frame = nullptr;
}

// In minimal full screen the menu bar comes while the pointer touches the
// top of the screen and goes once it is well below the bar, unless a menu
// is open; the close button shows only while the bar is away.
TEST_F(ViewCommandsTest, MinimalFullScreenShowsTheMenuBarWhenThePointerReachesTheTop)
{
    NewDocument();
    Command(ID_FULL_SCREEN_MINIMAL);
    ASSERT_TRUE(frame->IsMinimalFullScreen());
    SettleView();
    wxMenuBar* bar = frame->GetMenuBar();
    FullScreenCloseFrame* close = frame->GetFullScreenCloseFrame();
    ASSERT_NE(close, nullptr);
    const int display = wxDisplay::GetFromWindow(frame);
    const wxRect screen = wxDisplay(static_cast<unsigned>(std::max(display, 0))).GetGeometry();
    const int x = screen.x + screen.width / 2;
    wxUIActionSimulator sim;
    const auto pointer_at = [&](int y) {
        sim.MouseMove(x, screen.y + y);
        SettleView();
    };
    pointer_at(300);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_TRUE(close->IsShown());
    pointer_at(0);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_FALSE(close->IsShown());
    // Just below the bar it stays.
    pointer_at(bar->GetSize().y + 4);
    EXPECT_TRUE(bar->IsShown());

    wxMenuEvent opened(wxEVT_MENU_OPEN, 0, bar->GetMenu(0));
    frame->ProcessWindowEvent(opened);
    pointer_at(300);
    EXPECT_TRUE(bar->IsShown()) << "a menu is open";
    wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, bar->GetMenu(0));
    frame->ProcessWindowEvent(closed);
    pointer_at(301);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_TRUE(close->IsShown());

    // Leaving minimal full screen while the bar shows keeps the bar.
    pointer_at(0);
    ASSERT_TRUE(bar->IsShown());
    Command(ID_FULL_SCREEN_MINIMAL);
    EXPECT_FALSE(frame->IsMinimalFullScreen());
    EXPECT_TRUE(bar->IsShown());
    pointer_at(300);
    EXPECT_TRUE(bar->IsShown());
}

TEST_F(ViewCommandsTest, FocusTextKeyOnTheRealWindowSwitchesTheViewsFocusMode)
{
    ScriptViewer& view = NewDocument();
    frame->Raise();
    SettleView();
    view.SetFocus();
    SettleView();
    wxUIActionSimulator sim;
    sim.Char('u', wxMOD_CONTROL | wxMOD_ALT);
    SettleView();
    EXPECT_TRUE(view.GetFocusMode());
    EXPECT_TRUE(ViewItem(ID_FOCUS_CURRENT_TEXT)->IsChecked());
    sim.Char('u', wxMOD_CONTROL | wxMOD_ALT);
    SettleView();
    EXPECT_FALSE(view.GetFocusMode());
}

// Shift+Alt+Enter on the real window: the script keeps the keyboard, so
// that the writer types on at once and the shortcut leaves again; the close
// button's small window never takes the keys.
TEST_F(ViewCommandsTest, MinimalFullScreenLeavesTheKeyboardWithTheScript)
{
    ScriptViewer& view = NewDocument();
    frame->Raise();
    SettleView();
    view.SetFocus();
    SettleView();
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN, wxMOD_SHIFT | wxMOD_ALT);
    SettleView();
    ASSERT_TRUE(frame->IsMinimalFullScreen());
    ASSERT_NE(frame->GetFullScreenCloseFrame(), nullptr);
    EXPECT_TRUE(frame->GetFullScreenCloseFrame()->IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), &view);
    sim.Text("abc");
    SettleView();
    // The first letter of the paragraph comes out capitalised.
    EXPECT_EQ(view.GetScreenplay().root->GetText().Lower(), "abc");
    sim.Char(WXK_RETURN, wxMOD_SHIFT | wxMOD_ALT);
    SettleView();
    EXPECT_FALSE(frame->IsMinimalFullScreen());
}

}  // namespace
