#include "foundation/vlwindows.h"

#include "harness/fake_main_window.h"
#include "foundation/folders.h"
#include "foundation/modaldialog.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

// Sends a key-down to the control as the toolkit would; true when a handler
// consumed it.
bool PressKey(wxWindow* control, int key, int modifiers = wxMOD_NONE)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    event.SetEventObject(control);
    event.SetId(control->GetId());
    return control->GetEventHandler()->ProcessEvent(event);
}

// A shown dialog whose controls a to c are registered in that order, with
// windows after them that the navigation must pass over.
class NavigationDialog : public ::testing::Test {
protected:
    NavigationDialog()
    {
        dialog = new TestDialog(nullptr);
        a = new wxTextCtrl(dialog, wxID_ANY);
        b = new wxButton(dialog, wxID_ANY, "b");
        c = new wxTextCtrl(dialog, wxID_ANY);
        hidden = new wxTextCtrl(dialog, wxID_ANY);
        hidden->Hide();
        disabled = new wxButton(dialog, wxID_ANY, "disabled");
        disabled->Disable();
        label = new wxStaticText(dialog, wxID_ANY, "label");
        box = new wxStaticBox(dialog, wxID_ANY, "box");
        named_static = new wxTextCtrl(dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "ID_STATICTEXT_REVISIONCOLORS");
        for (wxWindow* control : {a, b, c})
            AddToTabOrder(control, &VLDialog::OnControlKeyDown);
        dialog->Show();
    }
    ~NavigationDialog() override { delete dialog; }

public:
    TestDialog* dialog;
    wxWindow* a;
    wxWindow* b;
    wxWindow* c;
    wxWindow* hidden;
    wxWindow* disabled;
    wxWindow* label;
    wxWindow* box;
    wxWindow* named_static;
};

TEST_F(NavigationDialog, OnlyShownEnabledNonStaticWindowsTakeTheFocus)
{
    EXPECT_TRUE(IsFocusableControl(a));
    EXPECT_TRUE(IsFocusableControl(b));
    for (wxWindow* window : {hidden, disabled, label, box, named_static})
        EXPECT_FALSE(IsFocusableControl(window)) << window->GetName();
    dialog->Hide();
    EXPECT_FALSE(IsFocusableControl(a)) << "a hidden dialog hides its controls";
    dialog->Show();
    dialog->Disable();
    EXPECT_FALSE(IsFocusableControl(a)) << "a disabled dialog disables its controls";
    dialog->Enable();
}

TEST_F(NavigationDialog, TabSkipsUnfocusableWindowsAndWraps)
{
    struct Case {
        const char* what;
        wxWindow* NavigationDialog::*from;
        int direction;
        wxWindow* NavigationDialog::*to;
    };
    const Case cases[] = {
        {"next sibling", &NavigationDialog::a, +1, &NavigationDialog::b},
        {"previous sibling", &NavigationDialog::b, -1, &NavigationDialog::a},
        {"last wraps to first", &NavigationDialog::c, +1, &NavigationDialog::a},
        {"first wraps to last", &NavigationDialog::a, -1, &NavigationDialog::c},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(MoveFocusInTabOrder(this->*test.from, test.direction), this->*test.to)
            << test.what;
    }
}

TEST_F(NavigationDialog, TabKeyMovesTheFocusAndIsConsumed)
{
    a->SetFocus();
    EXPECT_TRUE(PressKey(a, WXK_TAB));
    EXPECT_EQ(wxWindow::FindFocus(), b);
    EXPECT_TRUE(PressKey(b, WXK_TAB, wxMOD_SHIFT));
    EXPECT_EQ(wxWindow::FindFocus(), a);
    EXPECT_FALSE(PressKey(a, 'x')) << "other keys pass on";
}

TEST_F(NavigationDialog, ArrowsOnAButtonActLikeTab)
{
    struct Case {
        int key;
        int modifiers;
        wxWindow* NavigationDialog::*focus;
    };
    const Case cases[] = {
        {WXK_RIGHT, wxMOD_NONE, &NavigationDialog::c},
        {WXK_DOWN, wxMOD_NONE, &NavigationDialog::c},
        {WXK_LEFT, wxMOD_NONE, &NavigationDialog::a},
        {WXK_UP, wxMOD_NONE, &NavigationDialog::a},
        {WXK_RIGHT, wxMOD_CONTROL, &NavigationDialog::b},
        {WXK_LEFT, wxMOD_SHIFT, &NavigationDialog::b},
    };
    for (const Case& test : cases) {
        b->SetFocus();
        const bool consumed = PressKey(b, test.key, test.modifiers);
        EXPECT_EQ(wxWindow::FindFocus(), this->*test.focus) << test.key << "/" << test.modifiers;
        EXPECT_EQ(consumed, test.modifiers == wxMOD_NONE);
    }
    // Arrows in a text field stay with the field.
    a->SetFocus();
    EXPECT_FALSE(PressKey(a, WXK_RIGHT));
    EXPECT_EQ(wxWindow::FindFocus(), a);
}

TEST_F(NavigationDialog, TranslatedArrowBecomesTabInTheEvent)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = WXK_UP;
    EXPECT_EQ(TranslateNavigationKey(b, event), WXK_TAB);
    EXPECT_EQ(event.GetKeyCode(), WXK_TAB);
    EXPECT_TRUE(event.ShiftDown());
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    EXPECT_EQ(TranslateNavigationKey(b, down), WXK_TAB);
    EXPECT_EQ(down.GetKeyCode(), WXK_TAB);
    EXPECT_FALSE(down.ShiftDown());
}

TEST_F(NavigationDialog, RegisteringTwiceKeepsOneEntry)
{
    AddToTabOrder(a, &VLDialog::OnControlKeyDown);
    ASSERT_EQ(dialog->tabOrder.size(), 3u);
    EXPECT_EQ(dialog->tabOrder[0], a);
}

TEST_F(NavigationDialog, EscapeHidesAModelessDialog)
{
    EXPECT_TRUE(PressKey(a, WXK_ESCAPE));
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(NavigationDialog, EscapeInAModalDialogWithoutCancelEndsItWithZero)
{
    dialog->pretend_modal = true;
    EXPECT_TRUE(PressKey(a, WXK_ESCAPE));
    EXPECT_EQ(dialog->ended_with, 0);
}

TEST_F(NavigationDialog, EscapeInAModalDialogClicksCancel)
{
    auto* cancel = new wxButton(dialog, wxID_CANCEL, "Cancel");
    int clicks = 0;
    cancel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ++clicks;
        event.Skip();
    });
    dialog->pretend_modal = true;
    EXPECT_TRUE(PressKey(a, WXK_ESCAPE));
    EXPECT_EQ(dialog->ended_with, wxID_CANCEL);
    EXPECT_EQ(clicks, 0) << "the click travels up from the control, not from the button";
}

TEST_F(NavigationDialog, EscapeDoesNothingWhenTheDialogHasNoEscapeIdentifier)
{
    dialog->SetEscapeId(wxID_NONE);
    dialog->pretend_modal = true;
    EXPECT_TRUE(PressKey(a, WXK_ESCAPE));
    EXPECT_EQ(dialog->ended_with, -1000);
    EXPECT_TRUE(dialog->IsShown());
}

TEST(TabOrder, ListOrderCrossesPanelsWhileSiblingsComeFirst)
{
    TestDialog dialog(nullptr);
    auto* first = new wxPanel(&dialog);
    auto* second = new wxPanel(&dialog);
    wxWindow* a1 = new wxTextCtrl(first, wxID_ANY);
    wxWindow* a2 = new wxTextCtrl(first, wxID_ANY);
    wxWindow* b1 = new wxTextCtrl(second, wxID_ANY);
    wxWindow* b2 = new wxTextCtrl(second, wxID_ANY);
    // Registered in another order than the children: the list gives
    // a1, b2, a2, b1.
    for (wxWindow* control : {a1, b2, a2, b1})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    dialog.Show();

    EXPECT_EQ(MoveFocusInTabOrder(a1, +1), a2) << "the sibling comes before the list";
    EXPECT_EQ(MoveFocusInTabOrder(a2, +1), b1) << "then the list after a2";
    EXPECT_EQ(MoveFocusInTabOrder(b2, +1), a2) << "b2 has no next sibling: list after b2";
    EXPECT_EQ(MoveFocusInTabOrder(b1, +1), b2);
    EXPECT_EQ(MoveFocusInTabOrder(b1, -1), a2) << "b1 has no previous sibling: list before b1";
    b2->Hide();
    EXPECT_EQ(MoveFocusInTabOrder(b1, +1), a1) << "nothing after b1 is focusable: wrap";
}

TEST(TabOrder, UnregisteredControlWrapsAmongItsSiblings)
{
    TestDialog dialog(nullptr);
    auto* panel = new wxPanel(&dialog);
    wxWindow* x = new wxTextCtrl(panel, wxID_ANY);
    wxWindow* y = new wxTextCtrl(panel, wxID_ANY);
    new wxStaticText(panel, wxID_ANY, "label");
    dialog.Show();
    EXPECT_EQ(MoveFocusInTabOrder(y, +1), x);
    EXPECT_EQ(MoveFocusInTabOrder(x, -1), y);
}

// A panel built later inside a page holder hands on as the holder would.
TEST(TabOrder, PanelHandsOnToTheWindowAfterItWithoutWrapping)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "in a page holder" : "directly in the frame");
        wxFrame frame(nullptr, wxID_ANY, "Frame");
        wxWindow* parent = &frame;
        if (held) {
            parent = new wxPanel(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                 kPageHolderName);
        }
        auto* panel = new VLPanel(parent);
        wxWindow* p1 = new wxTextCtrl(panel, wxID_ANY);
        wxWindow* p2 = new wxTextCtrl(panel, wxID_ANY);
        auto* after = new wxButton(&frame, wxID_ANY, "after");
        for (wxWindow* control : {p1, p2})
            AddToTabOrder(control, &VLPanel::OnControlKeyDown);
        frame.Show();

        EXPECT_EQ(MoveFocusInTabOrder(p2, +1), after);
        after->Disable();
        EXPECT_EQ(MoveFocusInTabOrder(p2, +1), nullptr) << "no wrap to p1";
        EXPECT_EQ(MoveFocusInTabOrder(p1, -1), p2)
            << "nothing comes before the panel: the panel's own list wraps";
        EXPECT_EQ(MoveFocusInTabOrder(p1, +1), p2);
    }
}

TEST(TabOrder, ControlsOutsideDialogsAskForTabAndEscape)
{
    wxFrame frame(nullptr, wxID_ANY, "Frame");
    auto* panel = new VLPanel(&frame);
    wxWindow* field = new wxTextCtrl(panel, wxID_ANY);
    AddToTabOrder(field, &VLPanel::OnControlKeyDown);
    EXPECT_TRUE(field->HasFlag(wxWANTS_CHARS));
    EXPECT_EQ(panel->tabOrder.size(), 1u);

    TestDialog dialog(nullptr);
    wxWindow* on_dialog = new wxTextCtrl(&dialog, wxID_ANY);
    AddToTabOrder(on_dialog, &VLDialog::OnControlKeyDown);
    EXPECT_FALSE(on_dialog->HasFlag(wxWANTS_CHARS));
}

TEST(PanelKeys, EscapeGivesTheFocusToTheScriptView)
{
    FakeMainWindow main;
    main.view = new wxWindow(main.frame, wxID_ANY);
    auto* panel = new VLPanel(main.frame);
    wxWindow* field = new wxTextCtrl(panel, wxID_ANY);
    AddToTabOrder(field, &VLPanel::OnControlKeyDown);
    field->SetFocus();
    EXPECT_TRUE(PressKey(field, WXK_ESCAPE));
    EXPECT_EQ(wxWindow::FindFocus(), main.view);

    main.view = nullptr;
    field->SetFocus();
    EXPECT_TRUE(PressKey(field, WXK_ESCAPE)) << "consumed even without a view";
    EXPECT_EQ(wxWindow::FindFocus(), field);
}

// A floating tool window of the kind the find and tagging windows are.
class ToolWindow : public VLFloatingFrame {
public:
    explicit ToolWindow(wxWindow* viewer)
    {
        Create(nullptr, wxID_ANY, "Tool");
        m_viewer = viewer;
        field = new wxTextCtrl(this, wxID_ANY);
        AddToTabOrder(field, &VLFrame::OnControlKeyDown);
    }
    wxWindow* field;
};

void Activate(wxWindow* window, bool active)
{
    wxActivateEvent event(wxEVT_ACTIVATE, active);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

TEST(FloatingFrame, ActivationBringsItsDocumentToTheFrontAndEscapeClosesIt)
{
    FakeMainWindow main;
    auto* notebook = new wxAuiNotebook(main.frame);
    auto* first_view = new wxWindow(notebook, wxID_ANY);
    auto* second_view = new wxWindow(notebook, wxID_ANY);
    notebook->AddPage(first_view, "first", true);
    notebook->AddPage(second_view, "second", false);
    notebook->SetSelection(0);
    main.document_notebook = notebook;
    main.view = first_view;

    auto* tool = new ToolWindow(second_view);
    tool->Show();
    EXPECT_FALSE(tool->closeOnEscape);
    Activate(tool, true);
    EXPECT_TRUE(tool->closeOnEscape);
    EXPECT_EQ(notebook->GetSelection(), 1);

    bool closed = false;
    tool->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        closed = event.CanVeto();
        event.Skip();
    });
    EXPECT_FALSE(PressKey(tool->field, WXK_ESCAPE)) << "a frame passes Escape on";
    EXPECT_TRUE(closed) << "closed, not forced";
    wxTheApp->ProcessIdle();
}

TEST(Activation, ActivatingAWindowRaisesTheRunningModalDialog)
{
    FakeMainWindow main;
    TestDialog dialog(main.frame);
    VLFrame frame;
    frame.Create(nullptr, wxID_ANY, "Frame");
    Activate(&dialog, true);
    Activate(&frame, true);
    EXPECT_EQ(main.raise_requests, 2);
    Activate(&dialog, false);
    Activate(&frame, false);
    EXPECT_EQ(main.raise_requests, 2) << "deactivation raises nothing";
}

TEST(ModalDialogs, NestedDialogsRestoreEachOtherAsTheCurrentOne)
{
    FakeMainWindow main;
    main.view = new wxWindow(main.frame, wxID_ANY);
    TestDialog outer(main.frame, "Outer");
    TestDialog inner(&outer, "Inner");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        EXPECT_EQ(&dialog, &outer);
        EXPECT_EQ(main.current_dialog, &outer);
        EXPECT_EQ(inner.ShowModal(), wxID_NO);
        EXPECT_EQ(main.current_dialog, &outer);
        return wxID_OK;
    });
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        EXPECT_EQ(&dialog, &inner);
        EXPECT_EQ(main.current_dialog, &inner);
        return wxID_NO;
    });
    EXPECT_EQ(ShowModalDialog(&main, &outer), wxID_OK);
    EXPECT_EQ(main.current_dialog, nullptr);
    EXPECT_EQ(main.floating_frames_hidden, 1) << "only the dialog on the main window hides them";
}

TEST(ModalDialogs, FloatingFramesStayWithoutAScriptView)
{
    FakeMainWindow main;
    TestDialog dialog(main.frame);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(main.floating_frames_hidden, 0);
}

TEST(ModalDialogs, OtherDialogsDisableTheOuterOneAndGiveBackTheFocus)
{
    FakeMainWindow main;
    auto* field = new wxTextCtrl(main.frame, wxID_ANY);
    TestDialog outer(main.frame, "Outer");
    wxDialog plain(main.frame, wxID_ANY, "Plain");
    main.current_dialog = &outer;
    field->SetFocus();
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        EXPECT_EQ(&dialog, &plain);
        EXPECT_EQ(main.current_dialog, &plain);
        EXPECT_FALSE(outer.IsThisEnabled());
        dialog.SetFocus();
        return wxID_OK;
    });
    EXPECT_EQ(ShowModalDialog(&main, &plain), wxID_OK);
    EXPECT_EQ(main.current_dialog, &outer);
    EXPECT_TRUE(outer.IsThisEnabled());
    EXPECT_EQ(main.raise_requests, 1);
    EXPECT_EQ(main.floating_frames_hidden, 1);
    EXPECT_EQ(wxWindow::FindFocus(), field);
}

// Real modal loops: a file-like dialog run over a nested modal dialog
// gives the keys back to that dialog, so Escape closes it and not the
// dialog beneath it.
TEST(ModalDialogs, EscapeAfterAnInnerDialogClosesTheDialogThatRanIt)
{
    FakeMainWindow main;
    TestDialog outer(main.frame, "Outer");
    TestDialog inner(&outer, "Inner");
    wxDialog plain(&inner, wxID_ANY, "Plain");
    for (TestDialog* dialog : {&outer, &inner}) {
        auto* cancel = new wxButton(dialog, wxID_CANCEL, "Cancel", wxPoint(10, 10), wxSize(120, 40));
        AddToTabOrder(cancel, &VLDialog::OnControlKeyDown);
    }
    wxUIActionSimulator sim;
    int inner_result = 0;
    bool outer_still_modal = false;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        return RunWithSimulator(dialog, {[&] {
                                             inner_result = inner.ShowModal();
                                             outer_still_modal = outer.IsModal();
                                         },
                                         [&] { outer.EndModal(wxID_OK); }});
    });
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
        return RunWithSimulator(dialog, {[&] { ShowModalDialog(&main, &plain); },
                                         [&] {
                                             cancel->SetFocus();
                                             sim.MouseMove(ScreenCentre(cancel));
                                         },
                                         [&] { sim.Char(WXK_ESCAPE); }});
    });
    answers.AnswerNextDialog([](wxDialog& dialog) {
        return RunWithSimulator(dialog, {[&dialog] { dialog.EndModal(wxID_CANCEL); }});
    });
    EXPECT_EQ(outer.ShowModal(), wxID_OK);
    EXPECT_EQ(inner_result, wxID_CANCEL);
    EXPECT_TRUE(outer_still_modal) << "Escape reached the outer dialog";
}

TEST(ModalDialogs, WithoutAMainWindowTheDialogStillRuns)
{
    wxDialog plain(nullptr, wxID_ANY, "Plain");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_YES; });
    EXPECT_EQ(ShowModalDialog(nullptr, &plain), wxID_YES);
}

TEST(ModalDialogs, KeepOnScreenNeedsTheMainWindow)
{
    TestDialog dialog(nullptr);
    dialog.SetPosition(wxPoint(-50, -40));
    dialog.KeepOnScreen();
    EXPECT_EQ(dialog.GetPosition(), wxPoint(-50, -40)) << "no main window yet";
    FakeMainWindow main;
    dialog.KeepOnScreen();
    EXPECT_EQ(dialog.GetPosition(), wxPoint(0, 0));
}

TEST(Frames, AboutAndExitGoToTheMainWindow)
{
    FakeMainWindow main;
    VLFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, wxID_ANY, "Help"));
    wxCommandEvent command(wxEVT_MENU, wxID_ABOUT);
    frame.OnAbout(command);
    EXPECT_EQ(main.about_parent, &frame);

    bool asked = false;
    main.frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        asked = event.CanVeto();
        event.Veto();
    });
    frame.OnExit(command);
    EXPECT_TRUE(asked) << "the main window is asked, not forced, to close";
}

TEST(Frames, FramesCarryTheApplicationIcon)
{
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    VLFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, wxID_ANY, "Report"));
    SetProgramDataFolder(previous);
    ASSERT_EQ(frame.GetIcons().GetIconCount(), 1u);
    EXPECT_TRUE(frame.GetIcons().GetIconByIndex(0).IsOk());
}

TEST(TextFields, ContextMenuHoldsTheEditCommands)
{
    const auto menu = VLTextCtrl::CreateContextMenu();
    const int ids[] = {wxID_CUT, wxID_COPY, wxID_PASTE, wxID_SEPARATOR, wxID_SELECTALL};
    const char* labels[] = {"Cu&t", "&Copy", "&Paste", "", "Select &All"};
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetId(), ids[i]);
        if (!item->IsSeparator()) {
            EXPECT_EQ(item->GetItemLabel(), labels[i]);
        }
    }
}

TEST(TextFields, SelectAllCommandSelectsTheWholeText)
{
    wxFrame frame(nullptr, wxID_ANY, "Frame");
    auto* field = new VLTextCtrl(&frame, wxID_ANY, "some words");
    field->SetSelection(0, 0);
    wxCommandEvent command(wxEVT_MENU, wxID_SELECTALL);
    command.SetEventObject(field);
    EXPECT_TRUE(field->GetEventHandler()->ProcessEvent(command));
    long from = -1, to = -1;
    field->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 10);
}

TEST(Prompts, TextEntryDialogHasNoResizeBorderAndAMinimumWidth)
{
    VLTextEntryDialog dialog(nullptr, "Name:", "Rename", "x",
                             wxTextEntryDialogStyle | wxRESIZE_BORDER);
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    const int units = dialog.ConvertDialogToPixels(wxSize(90, -1)).x;
    EXPECT_GE(dialog.GetSize().x, dialog.ConvertDialogToPixels(wxSize(units, -1)).x);
}

TEST(Prompts, FileDialogLosesItsResizeBorder)
{
    VLFileDialog dialog(nullptr, "Open", "", "", "*.*", wxFD_OPEN | wxRESIZE_BORDER);
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(dialog.HasFlag(wxFD_OPEN));
}

}  // namespace
