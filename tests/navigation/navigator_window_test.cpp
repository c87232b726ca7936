// The navigator pane in the real main window: its rows follow the opened
// script and the caret, keys and clicks move through them, and its
// commands and drags change the script as single undoable steps.
#include "app/frame_commands_fixture.h"
#include "commands/command_fixture.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "foundation/clipboardformats.h"
#include "foundation/colours.h"
#include "foundation/vlxmldataobject.h"
#include "harness/raw_pointer.h"
#include "harness/screen_capture.h"
#include "harness/wx_test_environment.h"
#include "model/paginator.h"
#include "model/selection.h"
#include "navigation/four_scenes.h"
#include "navigation/navigator.h"
#include "navigation/navigatorcontrol.h"
#include "navigation/navigatordrop.h"
#include "records/findspec.h"
#include "view/scriptviewer.h"
#include "view/typingtimer.h"

#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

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

    // Plays a drag through the real window. The drag runs the toolkit's own
    // loop from its first motion on, so the pointer's steps are played from
    // a timer that keeps firing inside that loop; returns once the steps
    // are played and the drag has ended.
    void PlayDrag(RawPointer& pointer, const std::vector<std::function<void()>>& steps)
    {
        size_t next = 0;
        wxTimer player;
        const wxLongLong started = wxGetLocalTimeMillis();
        player.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (next < steps.size()) {
                steps[next++]();
            } else if (wxGetLocalTimeMillis() - started > 10000) {
                // A drag that missed its release would wait for ever: end it
                // so that the test fails instead.
                pointer.Release();
                pointer.TapEscape();
            }
        });
        player.Start(40);
        while ((next < steps.size() || list->IsPressed()) && wxGetLocalTimeMillis() - started < 15000)
            SettleEvents(1);
        player.Stop();
        SettleEvents(20);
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

// While the script view has the focus the list is not focused; the row
// highlighted as the caret's scene is the selected one; each row has its
// place on the screen and a description of its page and synopsis.
TEST_F(NavigatorWindowTest, RowsHaveTheirPlaceAndDescriptionAndTheCaretSceneIsSelected)
{
    Para(4)->SetSynopsis("They meet at the gate.");
    Para(4)->has_synopsis = true;
    view->SetCaretPosition(ScriptPosition(Para(5), 3));
    view->UpdateCaret(false);
    list->SetCurrentRow(-1);
    view->SetFocus();
    SettleEvents();
    ASSERT_EQ(wxWindow::FindFocus(), view);
    AtkObject* atk = gtk_widget_get_accessible(list->m_wxwindow != nullptr ? list->m_wxwindow : list->m_widget);
    ASSERT_EQ(atk_object_get_role(atk), ATK_ROLE_LIST);
    AtkStateSet* states = atk_object_ref_state_set(atk);
    EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_FOCUSED));
    g_object_unref(states);

    ASSERT_EQ(atk_object_get_n_accessible_children(atk), 4);
    const wxRect screen(list->ClientToScreen(wxPoint(0, 0)), list->GetClientSize());
    int previous_y = -1;
    for (int row = 0; row < 4; ++row) {
        AtkObject* child = atk_object_ref_accessible_child(atk, row);
        states = atk_object_ref_state_set(child);
        EXPECT_EQ(atk_state_set_contains_state(states, ATK_STATE_SELECTED), row == 2) << row;
        EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_FOCUSED)) << row;
        g_object_unref(states);
        gint x = 0, y = 0, width = 0, height = 0;
        ASSERT_TRUE(ATK_IS_COMPONENT(child));
        atk_component_get_extents(ATK_COMPONENT(child), &x, &y, &width, &height, ATK_XY_SCREEN);
        EXPECT_EQ(x, screen.x) << row;
        EXPECT_EQ(width, screen.width) << row;
        EXPECT_EQ(height, list->GetRowHeight()) << row;
        EXPECT_GT(y, previous_y) << row;
        EXPECT_TRUE(screen.Contains(wxPoint(x, y))) << row;
        previous_y = y;
        const wxString description = wxString::FromUTF8(atk_object_get_description(child));
        EXPECT_TRUE(description.Contains("Page 1")) << row << ": " << description;
        EXPECT_EQ(description.Contains("They meet at the gate."), row == 2) << row << ": " << description;
        g_object_unref(child);
    }
    ASSERT_TRUE(ATK_IS_SELECTION(atk));
    EXPECT_EQ(atk_selection_get_selection_count(ATK_SELECTION(atk)), 1);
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
    // To the boundary between ALPHA and BRAVO.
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
    PlayDrag(pointer, steps);
    EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. DELTA - NIGHT", "INT. BRAVO - DAY",
                                                 "INT. CHARLIE - DAY"}));
    EXPECT_TRUE(view->GetEditor().Processor().Undo());
    SettleEvents();
    EXPECT_EQ(WithoutCaret(DocumentXml(*script)), before);
}

// Whether the picture holds the other one, with its top left corner less
// than the reach away from the point (in both directions): three in four of
// their pixels alike to within a small difference of each colour. Text
// drawn off screen is smoothed a little differently from the window's.
bool HoldsNear(const wxImage& picture, const wxImage& part, const wxPoint& point, const wxSize& reach)
{
    const auto near = [](unsigned char a, unsigned char b) { return std::abs(a - b) <= 8; };
    const int allowed = part.GetWidth() * part.GetHeight() / 4;
    for (int dy = -reach.y; dy <= reach.y; ++dy) {
        for (int dx = -reach.x; dx <= reach.x; ++dx) {
            const int x0 = point.x + dx;
            const int y0 = point.y + dy;
            if (x0 < 0 || y0 < 0 || x0 + part.GetWidth() > picture.GetWidth() ||
                y0 + part.GetHeight() > picture.GetHeight())
                continue;
            int unlike = 0;
            for (int y = 0; y < part.GetHeight() && unlike <= allowed; ++y) {
                for (int x = 0; x < part.GetWidth() && unlike <= allowed; ++x) {
                    if (!near(picture.GetRed(x0 + x, y0 + y), part.GetRed(x, y)) ||
                        !near(picture.GetGreen(x0 + x, y0 + y), part.GetGreen(x, y)) ||
                        !near(picture.GetBlue(x0 + x, y0 + y), part.GetBlue(x, y)))
                        ++unlike;
                }
            }
            if (unlike <= allowed)
                return true;
        }
    }
    return false;
}

// While a row is dragged, the picture that follows the pointer is that row
// as the list shows it, not a blank page.
TEST_F(NavigatorWindowTest, TheDragPictureShowsTheDraggedRow)
{
    frame->Raise();
    SettleEvents();
    const wxString before = WithoutCaret(DocumentXml(*script));
    RawPointer pointer;
    ASSERT_TRUE(pointer.IsOpen());
    const int R = list->GetRowHeight();
    const int W = list->GetClientSize().x;
    const wxPoint start = RowOnScreen(3, 20);
    // Near the list's right edge, so that the picture lies apart from the
    // list's own rows.
    const wxPoint end = RowOnScreen(1, W - 10);
    const wxRect delta_row(list->ClientToScreen(wxPoint(0, 3 * R - list->GetScrollOffset())), wxSize(W, R));
    wxImage row;
    wxImage around_pointer;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] { pointer.MoveTo(start); });
    steps.push_back([&] { pointer.Press(); });
    for (int wait = 0; wait < 4; ++wait)
        steps.push_back([] {});
    // The pressed row as the list shows it, selected.
    steps.push_back([&] { row = CaptureScreen(delta_row); });
    for (int step = 1; step <= 8; ++step)
        steps.push_back([&pointer, start, end, step] { pointer.MoveTo(start + (end - start) * step / 8); });
    for (int wait = 0; wait < 6; ++wait)
        steps.push_back([] {});
    steps.push_back([&] { around_pointer = CaptureScreen(wxRect(end - wxPoint(W, 2 * R), wxSize(3 * W, 5 * R))); });
    steps.push_back([&] { pointer.TapEscape(); });
    steps.push_back([&] { pointer.Release(); });
    PlayDrag(pointer, steps);
    ASSERT_TRUE(row.IsOk());
    ASSERT_TRUE(around_pointer.IsOk());
    // The heading's part of the row: the row's own frame and the drop line
    // may differ at its edges.
    const int M = R / 10;
    const wxImage heading = row.GetSubImage(wxRect(2 * M, 2 * M, W / 2, R / 2));
    EXPECT_TRUE(HoldsNear(around_pointer, heading, wxPoint(W + 2 * M, 2 * R + 2 * M), wxSize(W / 4, R)));
    // The row is still where it was in the list, and the script unchanged.
    EXPECT_TRUE(HoldsNear(CaptureScreen(delta_row), heading, wxPoint(2 * M, 2 * M), wxSize(0, 0)));
    EXPECT_EQ(WithoutCaret(DocumentXml(*script)), before);
}

// Keys typed on the real window: a click selects a row and gives the list
// the keyboard; Down then moves the selection, and Enter goes to the scene
// of the row reached.
TEST_F(NavigatorWindowTest, ArrowKeysOnTheRealWindowMoveTheSelection)
{
    frame->Raise();
    SettleEvents();
    wxUIActionSimulator sim;
    sim.MouseMove(RowOnScreen(0));
    SettleEvents();
    sim.MouseClick();
    SettleEvents();
    ASSERT_EQ(list->GetCurrentRow(), 0);
    sim.Char(WXK_DOWN);
    SettleEvents();
    sim.Char(WXK_DOWN);
    SettleEvents();
    EXPECT_EQ(list->GetSelectedRows(), (RowSpan{2, 2}));
    sim.Char(WXK_UP);
    SettleEvents();
    sim.Char(WXK_DOWN);
    SettleEvents();
    sim.Char(WXK_RETURN);
    SettleEvents(20);
    EXPECT_EQ(view->GetCaretPosition().paragraph, Para(4));
}

// Each typed letter of a heading shows in its row at once, the last one
// too: the row is compared with a fresh paint of itself before the typing
// run ends.
TEST_F(NavigatorWindowTest, ATypedHeadingShowsInItsRowLetterByLetter)
{
    frame->Raise();
    view->SetFocus();
    view->GoToPosition(ScriptPosition(Para(2), Para(2)->GetLength()));
    script->paginator->Finish();
    SettleEvents();
    wxUIActionSimulator sim;
    // The heading's row only: nothing else on the screen counts.
    const int row_height = list->GetRowHeight();
    const wxRect area(list->ClientToScreen(wxPoint(0, row_height - list->GetScrollOffset())),
                      wxSize(list->GetClientSize().x, row_height));
    ASSERT_TRUE(list->IsParagraphVisible(Para(2), true));
    for (char letter : std::string(" NOW")) {
        sim.Char(letter, letter == ' ' ? wxMOD_NONE : wxMOD_SHIFT);
        SettleEvents(3);
        list->Update();
    }
    view->GetTypingTimer().Stop();
    ASSERT_EQ(Para(2)->GetText(), "INT. BRAVO - DAY NOW");
    // What was painted reaches the display before it is read back.
    SettleEvents(3);
    const wxImage shown = CaptureScreen(area);
    list->Refresh(false);
    list->Update();
    SettleEvents(3);
    const wxImage fresh = CaptureScreen(area);
    ASSERT_TRUE(shown.IsOk() && fresh.IsOk());
    EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 3 * shown.GetWidth() * shown.GetHeight(),
                           fresh.GetData()))
        << "the row shows what it showed before the last letter";
}

// Find Previous on the real keys: each match, the one the search wraps to
// at the script's start included, makes its scene the highlighted row
// without another key.
TEST_F(NavigatorWindowTest, TheHighlightedRowFollowsFindPreviousAroundTheScript)
{
    frame->Raise();
    view->SetFocus();
    view->GoToPosition(ScriptPosition(Para(3), 0));
    frame->SetLastFind(FindSpec("action", false, false, false, wxString(), false, false));
    SettleEvents();
    wxUIActionSimulator sim;
    for (size_t scene : {0, 6, 4}) {
        sim.Char(WXK_F3, wxMOD_SHIFT);
        SettleEvents();
        list->Update();
        SettleEvents();
        ASSERT_EQ(view->GetSelectionRange().start.paragraph, Para(scene + 1));
        EXPECT_EQ(navigator->GetCurrentScene(), Para(scene)) << "the match in " << Para(scene)->GetText();
    }
}

// The row menu opened from the keyboard acts on the row the writer chose,
// not on the first row on screen: Cut Scene takes the selected scene.
TEST_F(NavigatorWindowTest, TheRowMenuOpenedFromTheKeyboardActsOnTheSelectedRow)
{
    const struct {
        int key;
        int modifiers;
    } openers[] = {{WXK_F10, wxMOD_SHIFT}, {WXK_MENU, wxMOD_NONE}};
    frame->Raise();
    SettleEvents();
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.key);
        wxUIActionSimulator sim;
        sim.MouseMove(RowOnScreen(2));
        SettleEvents();
        sim.MouseClick();
        SettleEvents();
        ASSERT_EQ(list->GetSelectedRows(), (RowSpan{2, 2}));
        // The menu runs its own loop: its key is sent from inside it.
        int selected_while_open = -1;
        wxTimer keys;
        keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            selected_while_open = list->GetCurrentRow();
            wxUIActionSimulator inside;
            inside.Char('t');
        });
        keys.StartOnce(400);
        sim.Char(opener.key, opener.modifiers);
        SettleEvents(30);
        keys.Stop();
        EXPECT_EQ(selected_while_open, 2);
        EXPECT_EQ(Headings(), (std::vector<wxString>{"INT. ALPHA - DAY", "INT. BRAVO - DAY", "INT. DELTA - NIGHT"}));
        EXPECT_TRUE(view->GetEditor().Processor().Undo());
        SettleEvents();
        ASSERT_EQ(navigator->GetRows().size(), 4u);
    }
}

// A script longer than the list: the rows of the caret's scene come into
// view when the caret jumps far, by the end-of-script key or as Go To does.
class NavigatorLongScriptTest : public ResourceFrameCommandsFixture {
protected:
    void SetUp() override
    {
        ResourceFrameCommandsFixture::SetUp();
        std::vector<FixtureParagraph> text;
        for (int scene = 1; scene <= kScenes; ++scene) {
            text.push_back({Element::SceneHeading, "INT. ROOM " + std::to_string(scene) + " - DAY"});
            text.push_back({Element::Action, "Action " + std::to_string(scene) + "."});
        }
        OpenNative("long.xml", text);
        navigator = frame->Panes().GetNavigatorPane();
        ASSERT_NE(navigator, nullptr);
        list = navigator->GetList();
        view = frame->GetScriptViewer();
        ASSERT_NE(view, nullptr);
        SettleEvents();
    }

    // The heading of a scene, counted from 1.
    Paragraph* Heading(int scene)
    {
        Paragraph* p = frame->GetScreenplay()->root;
        for (int i = 1; i < 2 * scene - 1 && p != nullptr; ++i)
            p = p->GetNext();
        return p;
    }

    // Lets pagination, the queued refreshes and the paints run.
    void Settle()
    {
        for (int round = 0; round < 10; ++round) {
            SettleEvents();
            list->Update();
        }
    }

    static constexpr int kScenes = 80;
    Navigator* navigator = nullptr;
    NavigatorControl* list = nullptr;
    ScriptViewer* view = nullptr;
};

TEST_F(NavigatorLongScriptTest, TheCaretsSceneRowScrollsIntoViewWhenTheCaretJumpsFar)
{
    ASSERT_EQ(navigator->GetRows().size(), static_cast<size_t>(kScenes));
    ASSERT_LT(list->GetClientHeight(), kScenes * list->GetRowHeight() / 2) << "the list must scroll";
    frame->Raise();
    view->SetFocus();
    Settle();
    ASSERT_TRUE(list->IsParagraphVisible(Heading(1), true));
    ASSERT_FALSE(list->IsParagraphVisible(Heading(kScenes), false));

    wxUIActionSimulator sim;
    sim.Char(WXK_END, wxMOD_CONTROL);
    Settle();
    ASSERT_EQ(view->GetCaretPosition().paragraph, Heading(kScenes)->GetNext());
    EXPECT_TRUE(list->IsParagraphVisible(Heading(kScenes), true));
    EXPECT_EQ(navigator->GetCurrentScene(), Heading(kScenes));

    // Go To puts the caret at the start of a page's first paragraph.
    view->GoToPosition(ScriptPosition(Heading(kScenes / 2), 0));
    Settle();
    EXPECT_TRUE(list->IsParagraphVisible(Heading(kScenes / 2), true));
    EXPECT_EQ(navigator->GetCurrentScene(), Heading(kScenes / 2));

    sim.Char(WXK_HOME, wxMOD_CONTROL);
    Settle();
    EXPECT_TRUE(list->IsParagraphVisible(Heading(1), true));
}

// Every row's heading, detail line (the page) and text stay readable on its
// gradient, in a light and a dark window theme, whatever highlight the
// desktop gives selected rows.
TEST(NavigatorRowColours, EveryLineOfEveryRowIsReadableInLightAndDarkThemes)
{
    struct Theme {
        const char* name;
        bool light;
        wxColour top;
        wxColour bottom;
        wxColour text;
    };
    const Theme themes[] = {
        {"light", true, AdjustColourLightness(*wxWHITE, 0.95), AdjustColourLightness(*wxWHITE, 0.9), *wxBLACK},
        {"dark", false, AdjustColourLightness(wxColour(0x35, 0x35, 0x35), 1.15),
         AdjustColourLightness(wxColour(0x35, 0x35, 0x35), 0.85), wxColour(0xEE, 0xEE, 0xEC)},
    };
    const int flag_sets[] = {0,
                             kRowCaretScene,
                             kRowCaretParagraph,
                             kRowCaretScene | kRowSelected,
                             kRowInDropFolder,
                             kRowCaretScene | kRowInDropFolder};
    for (const Theme& theme : themes) {
        for (const wxColour& highlight : {wxColour(53, 132, 228), wxColour(21, 83, 158), wxColour(179, 216, 255)}) {
            for (int flags : flag_sets) {
                SCOPED_TRACE(wxString::Format("%s theme, highlight %s, flags %d", theme.name,
                                              highlight.GetAsString(wxC2S_HTML_SYNTAX), flags));
                const NavigatorRowColours c =
                    GetNavigatorRowColours(flags, theme.light, highlight, theme.top, theme.bottom, theme.text);
                for (const wxColour& ground : {c.top, c.bottom}) {
                    EXPECT_GE(ContrastRatio(c.heading, ground), kReadableContrast) << "heading";
                    EXPECT_GE(ContrastRatio(c.detail, ground), kReadableContrast) << "page line";
                    EXPECT_GE(ContrastRatio(c.text, ground), kReadableContrast) << "text";
                }
            }
        }
    }
}

}  // namespace
