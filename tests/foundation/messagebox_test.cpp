#include "foundation/messagebox.h"

#include "foundation/globalhook.h"
#include "harness/fake_main_window.h"
#include "foundation/folders.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

namespace {

TEST(MessageBox, IconDefaultsAndResultMapping)
{
    struct Case {
        long style;
        int button;
        long icon;
        int result;
    };
    const Case cases[] = {
        {wxYES | wxNO, wxID_YES, wxICON_QUESTION, wxYES},
        {wxYES | wxNO, wxID_NO, wxICON_QUESTION, wxNO},
        {wxYES | wxNO, wxID_CANCEL, wxICON_QUESTION, wxCANCEL},  // closed by its close button
        {wxOK, wxID_OK, wxICON_INFORMATION, wxOK},
        {wxOK | wxCANCEL, wxID_CANCEL, wxICON_INFORMATION, wxCANCEL},
        {wxOK | wxICON_EXCLAMATION, wxID_OK, wxICON_EXCLAMATION, wxOK},
        {wxYES | wxNO | wxICON_HAND, wxID_YES, wxICON_HAND, wxYES},
        {wxOK, 1234, wxICON_INFORMATION, wxCANCEL},  // any other button
    };
    for (const Case& test : cases) {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(test.button);
        EXPECT_EQ(ShowMessageBox("Text", "Caption", test.style), test.result) << test.style;
        ASSERT_EQ(answers.Messages().size(), 1u);
        const ShownMessage& shown = answers.Messages()[0];
        EXPECT_EQ(shown.message, "Text");
        EXPECT_EQ(shown.caption, "Caption");
        EXPECT_EQ(shown.style & 0xF00, test.icon) << "exactly one icon for " << test.style;
    }
}

TEST(MessageBox, CustomLabelsGoToOkAndCancelOnly)
{
    struct Case {
        long style;
        const char* ok;
        const char* cancel;
        const char* shown_ok;
        const char* shown_cancel;
    };
    const Case cases[] = {
        {wxOK | wxCANCEL, "Save", "Discard", "Save", "Discard"},
        {wxOK, "Save", "Discard", "Save", ""},  // no Cancel button: its label is ignored
        {wxOK | wxCANCEL, "Save", "", "Save", ""},
        {wxOK | wxCANCEL, "", "Discard", "", ""},  // a Cancel label alone is not applied
        {wxYES | wxNO, "Save", "Discard", "", ""},
        {wxYES | wxNO | wxCANCEL, "Save", "Discard", "", ""},
    };
    for (const Case& test : cases) {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        ShowMessageBox("Text", "Caption", test.style, nullptr, test.ok, test.cancel);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].ok_label, test.shown_ok) << test.style;
        EXPECT_EQ(answers.Messages()[0].cancel_label, test.shown_cancel) << test.style;
    }
}

// Records the main window's state while a box is answered.
class WatchingHook : public ModalTestHook {
public:
    explicit WatchingHook(FakeMainWindow& main) : m_main(main), m_previous(GlobalHook<ModalTestHook>::Set(this))
    {
    }
    ~WatchingHook() override { GlobalHook<ModalTestHook>::Set(m_previous); }

    int AnswerMessageBox(const MessageBoxRequest&) override
    {
        runs_as_current_dialog = dynamic_cast<wxMessageDialog*>(m_main.current_dialog) != nullptr;
        caret_visible = m_main.caret_visible;
        transient_closed = m_main.transient_closed;
        autocomplete_dismissed = m_main.autocomplete_dismissed;
        return wxID_YES;
    }
    int RunModal(wxDialog&) override { return wxID_CANCEL; }

    bool runs_as_current_dialog = false;
    bool caret_visible = true;
    int transient_closed = 0;
    int autocomplete_dismissed = 0;

private:
    FakeMainWindow& m_main;
    ModalTestHook* m_previous;
};

TEST(MessageBox, RunsAsTheMainWindowsModalDialogWithTheCaretHidden)
{
    FakeMainWindow main;
    main.view = new wxWindow(main.frame, wxID_ANY);
    main.view->SetCursor(wxCursor(wxCURSOR_HAND));
    main.caret_visible = true;
    WatchingHook hook(main);

    EXPECT_EQ(ShowMessageBox("Delete?", "Question", wxYES | wxNO, main.frame), wxYES);
    EXPECT_TRUE(hook.runs_as_current_dialog);
    EXPECT_FALSE(hook.caret_visible);
    EXPECT_EQ(hook.transient_closed, 1);
    EXPECT_EQ(hook.autocomplete_dismissed, 1);
    EXPECT_FALSE(main.view->GetCursor().IsOk()) << "the view's cursor is back to the default";
    EXPECT_TRUE(main.caret_visible) << "the caret shows again";
    EXPECT_EQ(main.current_dialog, nullptr);
}

TEST(MessageBox, HiddenCaretStaysHidden)
{
    FakeMainWindow main;
    main.caret_visible = false;
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    ShowMessageBox("Done.", "Notice");
    EXPECT_FALSE(main.caret_visible);
}

TEST(Yielding, FlagIsSetOnlyWhileEventsAreProcessed)
{
    bool seen_during = false;
    wxTheApp->CallAfter([&] { seen_during = gYielding; });
    YieldIfNeeded();
    EXPECT_TRUE(seen_during);
    EXPECT_FALSE(gYielding);
}

TEST(FindModalDialog, FindsAShownModalDialogBelowTheWindow)
{
    FakeMainWindow main;
    auto* panel = new wxPanel(main.frame);
    auto* modeless = new TestDialog(panel, "Modeless");
    modeless->Show();
    EXPECT_EQ(FindModalDialog(main.frame), nullptr);

    auto* hidden = new TestDialog(panel, "Hidden");
    hidden->pretend_modal = true;
    EXPECT_EQ(FindModalDialog(main.frame), nullptr) << "a modal dialog must be shown";

    auto* nested = new TestDialog(modeless, "Nested");
    nested->pretend_modal = true;
    nested->Show();
    EXPECT_EQ(FindModalDialog(main.frame), nested) << "found depth first";
    EXPECT_EQ(FindModalDialog(panel), nested);

    nested->pretend_modal = false;
    TestDialog current(nullptr, "Current");
    main.current_dialog = &current;
    EXPECT_EQ(FindModalDialog(main.frame), &current) << "the main window falls back on its own";
    EXPECT_EQ(FindModalDialog(panel), nullptr);
}

TEST(WindowHelpers, EnsureMinimumWidthWidensButNeverNarrows)
{
    FakeMainWindow main;
    auto* narrow = new wxWindow(main.frame, wxID_ANY, wxPoint(5, 6), wxSize(20, 30));
    EnsureMinimumWidth(narrow);
    const int units = main.frame->ConvertDialogToPixels(wxSize(90, -1)).x;
    EXPECT_EQ(narrow->GetSize(),
              wxSize(main.frame->ConvertDialogToPixels(wxSize(units, -1)).x, 30));
    EXPECT_EQ(narrow->GetPosition(), wxPoint(5, 6));

    auto* wide = new wxWindow(main.frame, wxID_ANY, wxDefaultPosition, wxSize(5000, 30));
    EnsureMinimumWidth(wide, 10);
    EXPECT_EQ(wide->GetSize(), wxSize(5000, 30));
    auto* small = new wxWindow(main.frame, wxID_ANY, wxDefaultPosition, wxSize(5, 30));
    EnsureMinimumWidth(small, 10, 10);
    EXPECT_EQ(small->GetSize().x, main.frame->ConvertDialogToPixels(wxSize(10, -1)).x);
}

TEST(WindowHelpers, KeepWindowOnScreenMovesAndShrinksIntoTheDisplays)
{
    ASSERT_EQ(wxDisplay::GetCount(), 1u);
    const wxRect area = wxDisplay(0u).GetClientArea();
    wxFrame frame(nullptr, wxID_ANY, "Frame");
    auto* window = new wxWindow(&frame, wxID_ANY, wxPoint(-50, -50), wxSize(100, 80));
    KeepWindowOnScreen(window);
    EXPECT_EQ(window->GetRect(), wxRect(0, 0, 100, 80));

    window->SetSize(area.width - 40, area.height - 30, 100, 80);
    KeepWindowOnScreen(window);
    EXPECT_EQ(window->GetRect(), wxRect(area.width - 100, area.height - 80, 100, 80));

    window->SetSize(10, 10, area.width + 300, 80);
    KeepWindowOnScreen(window);
    EXPECT_EQ(window->GetRect(), wxRect(0, 10, area.width, 80));
}

TEST(MenuLabels, ShortcutPartIsReadAndKept)
{
    EXPECT_EQ(GetMenuShortcutText(wxID_UNDO), "") << "no main window";
    FakeMainWindow main;
    auto* bar = new wxMenuBar;
    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, "&Undo\tCtrl+Z");
    edit->Append(wxID_SELECTALL, "Select &All");
    bar->Append(edit, "&Edit");
    main.frame->SetMenuBar(bar);

    EXPECT_EQ(GetMenuShortcutText(wxID_UNDO), "\tCtrl+Z");
    EXPECT_EQ(GetMenuShortcutText(wxID_SELECTALL), "");
    EXPECT_EQ(GetMenuShortcutText(wxID_REDO), "") << "no such item";

    wxMenuItem* undo = bar->FindItem(wxID_UNDO);
    SetMenuItemTextKeepShortcut(undo, "&Undo Typing");
    EXPECT_EQ(undo->GetItemLabel(), "&Undo Typing\tCtrl+Z");
    wxMenuItem* all = bar->FindItem(wxID_SELECTALL);
    SetMenuItemTextKeepShortcut(all, "Select Everything");
    EXPECT_EQ(all->GetItemLabel(), "Select Everything");
}

TEST(MenuLabels, MenuIconComesFromTheIconsFolder)
{
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    wxMenu menu;
    wxMenuItem* plain = menu.Append(wxID_ANY, "Plain");
    wxMenuItem* check = menu.AppendCheckItem(wxID_ANY, "Check");
    wxMenuItem* missing = menu.Append(wxID_ANY, "Missing");
    SetMenuItemIcon(plain, "orvane.png", "");
    SetMenuItemIcon(check, "orvane.png", "no_such_picture.png");
    SetMenuItemIcon(missing, "no_such_picture.png", "");
    SetProgramDataFolder(previous);
    EXPECT_TRUE(plain->GetBitmap().IsOk());
    EXPECT_FALSE(check->GetBitmap().IsOk()) << "a check item has its mark instead";
    EXPECT_FALSE(missing->GetBitmap().IsOk());
}

TEST(WindowHelpers, OnlyControlDownMeansAVerticalWheelWithCtrlAlone)
{
    struct Case {
        bool control, shift, alt;
        wxMouseWheelAxis axis;
        bool expected;
    };
    const Case cases[] = {
        {true, false, false, wxMOUSE_WHEEL_VERTICAL, true},
        {true, true, false, wxMOUSE_WHEEL_VERTICAL, false},
        {true, false, true, wxMOUSE_WHEEL_VERTICAL, false},
        {false, false, false, wxMOUSE_WHEEL_VERTICAL, false},
        {true, false, false, wxMOUSE_WHEEL_HORIZONTAL, false},
    };
    for (const Case& test : cases) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetControlDown(test.control);
        event.SetShiftDown(test.shift);
        event.SetAltDown(test.alt);
        event.m_wheelAxis = test.axis;
        EXPECT_EQ(IsOnlyControlDown(event), test.expected);
    }
}

TEST(WindowHelpers, DoubleBufferingNeedsAMainWindow)
{
    EXPECT_FALSE(IsMainFrameDoubleBuffered());
    FakeMainWindow main;
    EXPECT_EQ(IsMainFrameDoubleBuffered(), main.frame->IsDoubleBuffered());
}

TEST(Strings, SortingIgnoresCaseBothWays)
{
    wxArrayString names;
    for (const char* name : {"b", "A", "c"})
        names.Add(name);
    names.Sort(CompareTextNoCaseReverse);
    EXPECT_EQ(wxJoin(names, ','), "c,b,A");
    names.Sort(CompareTextNoCase);
    EXPECT_EQ(wxJoin(names, ','), "A,b,c");
}

TEST(Strings, MakeStringArrayKeepsTheOrder)
{
    const wxArrayString strings = MakeStringArray("b", "a");
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0], "b");
    EXPECT_EQ(strings[1], "a");
}

}  // namespace
