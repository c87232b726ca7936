// The navigator pane in the real main window: its rows follow the opened
// script and the caret, keys and clicks move through them, and its
// commands and drags change the script as single undoable steps.
#include "app/frame_commands_fixture.h"
#include "commands/command_fixture.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "foundation/clipboardformats.h"
#include "foundation/vlxmldataobject.h"
#include "harness/raw_pointer.h"
#include "harness/wx_test_environment.h"
#include "model/selection.h"
#include "navigation/four_scenes.h"
#include "navigation/navigator.h"
#include "navigation/navigatorcontrol.h"
#include "navigation/navigatordrop.h"
#include "view/scriptviewer.h"

#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>

namespace {

class NavigatorWindowTest : public ResourceFrameCommandsFixture {
protected:
    void SetUp() override
    {
        ResourceFrameCommandsFixture::SetUp();
        OpenNative("scenes.xml", FourScenes());
        navigator = frame->Panes().GetNavigatorPane();
        ASSERT_NE(navigator, nullptr);
        list = navigator->GetList();
        view = frame->GetScriptViewer();
        ASSERT_NE(view, nullptr);
        script = frame->GetScreenplay();
        SettleEvents();
    }

    Paragraph* Para(size_t index)
    {
        Paragraph* p = script->root;
        while (index-- > 0 && p != nullptr)
            p = p->GetNext();
        return p;
    }

    std::vector<wxString> Headings()
    {
        std::vector<wxString> texts;
        for (const NavigatorItem& row : navigator->GetRows())
            texts.push_back(row.paragraph->GetText());
        return texts;
    }

    void Key(int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        key.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(key);
    }

    void Menu(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(command);
    }

    // The point of a row's heading on the screen.
    wxPoint RowOnScreen(int row, int x = 40)
    {
        return list->ClientToScreen(
            wxPoint(x, row * list->GetRowHeight() - list->GetScrollOffset() + list->GetRowHeight() / 3));
    }

    Navigator* navigator = nullptr;
    NavigatorControl* list = nullptr;
    ScriptViewer* view = nullptr;
    Screenplay* script = nullptr;
};

TEST_F(NavigatorWindowTest, OpeningFillsTheRowsAndTheCaretsSceneRowFollowsTheCaret)
{
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. BRAVO - DAY", "INT. CHARLIE - DAY",
                                                 "INT. DELTA - NIGHT"}));
    EXPECT_TRUE(list->IsShown());
    EXPECT_GT(list->GetRowHeight(), 0);

    view->SetFocus();
    view->GoToPosition(ScriptPosition(Para(5), 3));
    SettleEvents();
    list->Refresh(false);
    list->Update();
    SettleEvents();
    EXPECT_EQ(navigator->GetCurrentScene(), Para(4));

    // Levels and folders follow an outline change on the next rebuild.
    Para(2)->outline_level = 1;
    Para(4)->outline_level = 1;
    navigator->Repopulate(false);
    const NavigatorRows& rows = navigator->GetRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].folder);
    EXPECT_EQ(rows[1].level, 1);
    EXPECT_FALSE(rows[3].folder);
}

TEST_F(NavigatorWindowTest, KeysMoveTheCurrentRowAndEnterGoesToItsScene)
{
    view->GoToPosition(ScriptPosition(Para(3), 0));
    SettleEvents();
    list->SetFocus();
    list->SetCurrentRow(-1);
    // The first key selects the caret's scene row and does not move on.
    Key(WXK_DOWN);
    EXPECT_EQ(list->GetCurrentRow(), 1);
    Key(WXK_DOWN, wxMOD_SHIFT);
    Key(WXK_DOWN, wxMOD_SHIFT);
    EXPECT_EQ(list->GetSelectedRows(), (RowSpan{1, 3}));
    EXPECT_EQ(list->GetAnchorRow(), 1);
    Key(WXK_HOME);
    EXPECT_EQ(list->GetSelectedRows(), (RowSpan{0, 0}));
    Key(WXK_END);
    EXPECT_EQ(list->GetCurrentRow(), 3);
    Key(WXK_UP);
    EXPECT_EQ(list->GetCurrentRow(), 2);
    Key(WXK_RETURN);
    SettleEvents();
    EXPECT_EQ(view->GetCaretPosition().paragraph, Para(4));
}

// A screen reader that follows the list hears the heading of each new
// current row once the list has painted it.
TEST_F(NavigatorWindowTest, TheCurrentRowIsHandedToTheScreenReader)
{
    list->SetFocus();
    list->SetCurrentRow(2);
    list->Update();
    const auto spoken = [this](const wxString& expected) {
        const wxLongLong until = wxGetLocalTimeMillis() + 20 * WindowAccessible::kExposeDelayMs;
        while (list->GetAccessible().GetPlatformDescription() != expected && wxGetLocalTimeMillis() < until)
            SettleEvents(1);
        return list->GetAccessible().GetPlatformDescription();
    };
    EXPECT_EQ(spoken("INT. CHARLIE - DAY"), "INT. CHARLIE - DAY");
    Key(WXK_UP);
    list->Update();
    EXPECT_EQ(spoken("INT. BRAVO - DAY"), "INT. BRAVO - DAY");
}

// A screen reader that follows the focus finds the list named, in the four
// states, with one child per row named by its heading, the selected rows
// as its selection, and the current row signalled as the active one.
TEST_F(NavigatorWindowTest, TheRowsAndTheSelectionReachTheDesktopsAccessibleObject)
{
    list->SetFocus();
    list->SetSelection(2, 1);
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(frame->m_widget));
    ASSERT_NE(focus, nullptr);
    AtkObject* atk = gtk_widget_get_accessible(focus);
    EXPECT_EQ(atk_object_get_role(atk), ATK_ROLE_LIST);
    EXPECT_STREQ(atk_object_get_name(atk), "Navigator");
    AtkStateSet* states = atk_object_ref_state_set(atk);
    for (AtkStateType state : {ATK_STATE_FOCUSABLE, ATK_STATE_FOCUSED, ATK_STATE_SELECTABLE, ATK_STATE_SELECTED})
        EXPECT_TRUE(atk_state_set_contains_state(states, state)) << atk_state_type_get_name(state);
    g_object_unref(states);

    ASSERT_EQ(atk_object_get_n_accessible_children(atk), 4);
    const auto name_of = [](AtkObject* row) {
        const wxString name = wxString::FromUTF8(atk_object_get_name(row));
        g_object_unref(row);
        return name;
    };
    AtkObject* first = atk_object_ref_accessible_child(atk, 0);
    EXPECT_EQ(atk_object_get_role(first), ATK_ROLE_LIST_ITEM);
    EXPECT_EQ(atk_object_get_index_in_parent(first), 0);
    EXPECT_EQ(atk_object_get_parent(first), atk);
    EXPECT_EQ(name_of(first), "INT. ALPHA - DAY");

    ASSERT_TRUE(ATK_IS_SELECTION(atk));
    AtkSelection* selection = ATK_SELECTION(atk);
    ASSERT_EQ(atk_selection_get_selection_count(selection), 2);
    EXPECT_EQ(name_of(atk_selection_ref_selection(selection, 0)), "INT. BRAVO - DAY");
    EXPECT_EQ(name_of(atk_selection_ref_selection(selection, 1)), "INT. CHARLIE - DAY");
    EXPECT_FALSE(atk_selection_is_child_selected(selection, 0));
    EXPECT_TRUE(atk_selection_is_child_selected(selection, 2));
    AtkObject* current = atk_object_ref_accessible_child(atk, 2);
    states = atk_object_ref_state_set(current);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_SELECTED));
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_FOCUSED));
    g_object_unref(states);
    g_object_unref(current);

    wxString active;
    const gulong handler = g_signal_connect(atk, "active-descendant-changed",
                                            G_CALLBACK(+[](AtkObject*, gpointer row, gpointer data) {
                                                *static_cast<wxString*>(data) =
                                                    wxString::FromUTF8(atk_object_get_name(ATK_OBJECT(row)));
                                            }),
                                            &active);
    Key(WXK_DOWN);
    list->Update();
    const wxLongLong until = wxGetLocalTimeMillis() + 100 * WindowAccessible::kExposeDelayMs;
    while (active.empty() && wxGetLocalTimeMillis() < until)
        SettleEvents(1);
    EXPECT_EQ(active, "INT. DELTA - NIGHT");
    EXPECT_EQ(atk_selection_get_selection_count(selection), 1);
    g_signal_handler_disconnect(atk, handler);
}

TEST_F(NavigatorWindowTest, CutAndPasteOfSceneRowsAreSingleUndoableSteps)
{
    ScriptEditor& editor = view->GetEditor();
    const wxString before = WithoutCaret(DocumentXml(*script));
    list->SetFocus();
    list->SetSelection(1, 2);  // BRAVO and CHARLIE
    Menu(NavigatorControl::ID_CUT);
    SettleEvents();
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. DELTA - NIGHT"}));

    // Pasted before DELTA, the scenes come back in their place.
    list->SetSelection(1, -1);
    Menu(NavigatorControl::ID_PASTE);
    SettleEvents();
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. BRAVO - DAY", "INT. CHARLIE - DAY",
                                                 "INT. DELTA - NIGHT"}));
    EXPECT_TRUE(editor.Processor().Undo());
    EXPECT_TRUE(editor.Processor().Undo());
    SettleEvents();
    EXPECT_EQ(WithoutCaret(DocumentXml(*script)), before);
    EXPECT_EQ(navigator->GetRows().size(), 4u);
}

TEST_F(NavigatorWindowTest, SelectInDocumentSelectsTheWholeScene)
{
    list->SetFocus();
    list->SetSelection(2, -1);
    Menu(NavigatorControl::ID_SELECT_IN_DOCUMENT);
    SettleEvents();
    const ScriptRange selection = view->GetSelection();
    EXPECT_EQ(selection.start, ScriptPosition(Para(4), 0));
    EXPECT_EQ(selection.end, ScriptPosition(Para(5), Para(5)->GetLength()));
}

// The drop of a drag: rows selected and pressed in the list, the feedback
// of the drop place, then the drop handed to the editor, as the drop target
// does when the drag ends.
TEST_F(NavigatorWindowTest, ADroppedSceneMovesAsOneStepAndUndoGivesTheDocumentBack)
{
    ScriptEditor& editor = view->GetEditor();
    const wxString before = WithoutCaret(DocumentXml(*script));
    const NavigatorRows& rows = navigator->GetRows();
    list->SetSelection(3, -1);  // DELTA
    const DropFeedback feedback = FindDropPlace(*script, rows, 5, list->GetRowHeight() + 2, 0, 1000,
                                                list->GetRowHeight(), list->GetIndent(), 5, {3, 3}, 3, {});
    const DropTarget target = ResolveDrop(rows, feedback, list->GetSelectedRows());
    ASSERT_TRUE(target.accepted);
    EXPECT_EQ(target.position, ScriptPosition(Para(2), 0));

    const ScriptRange source = list->GetSelectedRange();
    Selection dragged(script);
    dragged.CopyFrom(source);
    script->drag_xml = dragged.ToXMLString(true);
    wxDataObjectComposite composite;
    auto* xml = new VLXmlDataObject(script->drag_xml, ClipboardFormatName(kNavigatorFormat));
    composite.Add(xml, true);
    // Received as the navigator's format; the editor takes the scenes from
    // the drag it started in this script.
    const uint16_t nothing[1] = {0};
    composite.SetData(wxDataFormat(ClipboardFormatName(kNavigatorFormat)), sizeof nothing, nothing);
    editor.DoNavigatorDragDrop(composite, wxDragMove, target.position, xml, target.level, &source);
    SettleEvents();
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. DELTA - NIGHT", "INT. BRAVO - DAY",
                                                 "INT. CHARLIE - DAY"}));
    // The moved scene's row is selected again.
    EXPECT_EQ(list->GetSelectedRows(), (RowSpan{1, 1}));
    EXPECT_TRUE(editor.Processor().Undo());
    SettleEvents();
    EXPECT_EQ(WithoutCaret(DocumentXml(*script)), before);
}

// The whole way through the real window: a click on a row moves the
// caret there; a drag of a row reorders the scenes; Undo restores them.
TEST_F(NavigatorWindowTest, ClickingAndDraggingRowsWithTheMouse)
{
    frame->Raise();
    SettleEvents();
    wxUIActionSimulator sim;
    sim.MouseMove(RowOnScreen(2));
    SettleEvents();
    sim.MouseDblClick();
    SettleEvents(20);
    EXPECT_EQ(view->GetCaretPosition().paragraph, Para(4));

    const wxString before = WithoutCaret(DocumentXml(*script));
    // The drag runs the toolkit's own loop from its first motion on, so
    // the pointer's path to the boundary between ALPHA and BRAVO and the
    // release are played from a timer that keeps firing inside that loop.
    RawPointer pointer;
    ASSERT_TRUE(pointer.IsOpen());
    const wxPoint start = RowOnScreen(3, 20);
    const wxPoint end = RowOnScreen(1, 20) - wxPoint(0, list->GetRowHeight() / 3 + 2);
    std::vector<std::function<void()>> steps;
    steps.push_back([&] { pointer.MoveTo(start); });
    steps.push_back([&] { pointer.Press(); });
    for (int step = 1; step <= 12; ++step)
        steps.push_back([&pointer, start, end, step] { pointer.MoveTo(start + (end - start) * step / 12); });
    for (int wait = 0; wait < 6; ++wait)
        steps.push_back([] {});
    steps.push_back([&] { pointer.Release(); });
    size_t next = 0;
    wxTimer player;
    const wxLongLong started = wxGetLocalTimeMillis();
    player.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (next < steps.size()) {
            steps[next++]();
        } else if (wxGetLocalTimeMillis() - started > 10000) {
            // A drag that missed its release would wait for ever: end it so
            // that the test fails instead.
            pointer.Release();
            pointer.TapEscape();
        }
    });
    player.Start(40);
    while ((next < steps.size() || list->IsPressed()) && wxGetLocalTimeMillis() - started < 15000)
        SettleEvents(1);
    player.Stop();
    SettleEvents(20);
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. DELTA - NIGHT", "INT. BRAVO - DAY",
                                                 "INT. CHARLIE - DAY"}));
    EXPECT_TRUE(view->GetEditor().Processor().Undo());
    SettleEvents();
    EXPECT_EQ(WithoutCaret(DocumentXml(*script)), before);
}

}  // namespace
