// The Fountain editor: the markup its shortcut keys write, the text it
// starts from, each apply as one undo step that Undo takes back exactly,
// what OK, Cancel and the close box do, and the settings kept on OK only.
#include "app/viewdialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "interchange/fountaineditor.h"
#include "interchange_helpers.h"
#include "prefs/shortcutkeys.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

enum : int { kAlt = 1, kCtrl = 2, kShift = 4 };

// The writer's keys for the commands the editor takes over, and one bare
// key that must never act.
class FountainKeys {
public:
    FountainKeys() : m_saved(GetShortcutKeys())
    {
        ShortcutTable& table = GetShortcutKeys();
        table.clear();
        table.emplace_back(wxID_BOLD, "Bold", 'B', kCtrl, 0, 0);
        table.emplace_back(wxID_ITALIC, "Italic", 'I', kCtrl, 0, 0);
        table.emplace_back(wxID_UNDERLINE, "Underline", 'U', kCtrl, 0, 0);
        table.emplace_back(6192, "Change Case", 'K', kCtrl, 0, 0);
        table.emplace_back(6193, "Title Case", 'K', kCtrl | kShift, 0, 0);
        table.emplace_back(6221, "Note", 'N', kCtrl | kAlt, 0, 0);
        table.emplace_back(6226, "Synopsis", 'Y', kCtrl | kAlt, 0, 0);
        table.emplace_back(wxID_BOLD, "Bold:2", 'Q', 0, 0, 0);
    }
    ~FountainKeys() { GetShortcutKeys() = m_saved; }
    FountainKeys(const FountainKeys&) = delete;
    FountainKeys& operator=(const FountainKeys&) = delete;

private:
    ShortcutTable m_saved;
};

void PressKey(wxTextCtrl* text, int key, int modifiers)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetControlDown((modifiers & kCtrl) != 0);
    event.SetAltDown((modifiers & kAlt) != 0);
    event.SetShiftDown((modifiers & kShift) != 0);
    event.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(event);
}

// Types into the text as the control reports a change.
void Retype(FountainEditor& editor, const wxString& text)
{
    editor.GetTextControl()->SetValue(text);
}

std::vector<ElementText> Script(ViewFixture& f)
{
    return DescribeScript(f.script());
}

TEST(FountainEditorKeys, ShortcutsWriteFountainMarkupIntoTheText)
{
    struct Case {
        const char* name;
        const char* text;
        long from, to;
        int key, modifiers;
        const char* expected;
        long sel_from, sel_to;
    };
    const Case cases[] = {
        {"bold on nothing", "abc", 1, 1, 'B', kCtrl, "a****bc", 3, 3},
        {"bold again between the markers", "a****bc", 3, 3, 'B', kCtrl, "abc", 1, 1},
        {"bold on a word", "say hello now", 4, 9, 'B', kCtrl, "say **hello** now", 4, 13},
        {"bold on a bold word", "say **hello** now", 4, 13, 'B', kCtrl, "say hello now", 4, 9},
        {"italic keeps bold pairs", "one **two** *three* four", 0, 24, 'I', kCtrl,
         "*one **two** three four*", 0, 24},
        {"underline", "word", 0, 4, 'U', kCtrl, "_word_", 0, 6},
        {"change case to lower", "Hello there", 0, 5, 'K', kCtrl, "hello there", 0, 5},
        {"change case to upper", "hello there", 0, 5, 'K', kCtrl, "HELLO there", 0, 5},
        {"title case", "the DOG\tbarks\nNOW", 0, 17, 'K', kCtrl | kShift, "The Dog\tbarks\nnow", 0, 17},
        {"note", "a note here", 2, 6, 'N', kCtrl | kAlt, "a [[note]] here", 4, 4},
        {"note inside a note", "a [[note]] here", 4, 8, 'N', kCtrl | kAlt, "a [[note]] here", 4, 8},
        {"synopsis", "INT. HOUSE\nRain.", 3, 3, 'Y', kCtrl | kAlt, "INT. HOUSE\n\n= \nRain.", 14, 14},
        {"synopsis on a synopsis", "= already", 3, 3, 'Y', kCtrl | kAlt, "= already", 3, 3},
        {"synopsis after a page break", "===", 1, 1, 'Y', kCtrl | kAlt, "===\n\n= ", 7, 7},
        {"a bare key never acts", "abc", 1, 1, 'Q', 0, "abc", 1, 1},
    };
    FountainKeys keys;
    ViewFixture f(SmallScript());
    FountainEditor editor(f.view, f.editor(), ScriptRange(), "");
    wxTextCtrl* text = editor.GetTextControl();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->ChangeValue(c.text);
        text->SetSelection(c.from, c.to);
        PressKey(text, c.key, c.modifiers);
        EXPECT_EQ(text->GetValue(), c.expected);
        long from = -1;
        long to = -1;
        text->GetSelection(&from, &to);
        EXPECT_EQ(from, c.sel_from);
        EXPECT_EQ(to, c.sel_to);
    }
    EXPECT_TRUE(editor.IsModified());  // the shortcuts' writes count as typing
}

TEST(FountainEditorDialog, ShowsTheTextWithoutOneFinalNewlineAndStartsUnchanged)
{
    const std::pair<const char*, const char*> cases[] = {{"MARA\nHello.\n", "MARA\nHello."},
                                                         {"MARA\nHello.\n\n", "MARA\nHello.\n"},
                                                         {"Rain.", "Rain."}};
    ViewFixture f(SmallScript());
    for (const auto& [given, shown] : cases) {
        FountainEditor editor(f.view, f.editor(), ScriptRange(), given);
        EXPECT_EQ(editor.GetTextControl()->GetValue(), shown);
        EXPECT_FALSE(editor.IsModified());
        EXPECT_FALSE(editor.GetApplyButton()->IsEnabled());
        EXPECT_EQ(editor.GetTitle(), "Fountain Editor");
        EXPECT_EQ(editor.GetEscapeId(), wxID_NONE);
    }
}

// Without a font of the writer's choosing the text is in the desktop's own
// face at 12 points, not in a face named for another system.
TEST(FountainEditorDialog, TheDefaultFontIsTheDesktopsOwnFace)
{
    ScopedPref font("Fountain editor/Font", "");
    ViewFixture f(SmallScript());
    FountainEditor editor(f.view, f.editor(), ScriptRange(), "");
    const wxFont shown = editor.GetTextControl()->GetFont();
    EXPECT_EQ(shown.GetFaceName(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName());
    EXPECT_EQ(shown.GetPointSize(), 12);
}

// The view opens the real editor on the dialogue block at the caret.
struct EditorRun {
    EditorRun() : f(SmallScript()), previous(GlobalHook<ViewDialogs>::Set(&dialogs)) {}
    ~EditorRun() { GlobalHook<ViewDialogs>::Set(previous); }
    ScopedPref width{"Fountain editor/Width", -1};
    ScopedPref xpos{"Fountain editor/Xpos", -1};
    ScopedPref autoapply{"Fountain editor/Auto apply", false};
    ViewFixture f;
    AppViewDialogs dialogs;
    ViewDialogs* previous;
    ScopedModalAnswers answers;
};

TEST(FountainEditorDialog, EachApplyIsOneUndoStepAndUndoRestoresTheScriptExactly)
{
    EditorRun run;
    const auto before = Script(run.f);
    PlaceCaret(run.f, 3, 2);  // MARA's line
    run.answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& editor = dynamic_cast<FountainEditor&>(shown);
        EXPECT_EQ(editor.GetRange().start.paragraph, run.f.Nth(2));
        EXPECT_EQ(editor.GetRange().end.paragraph, run.f.Nth(3));
        Retype(editor, "MARA\nWe stay.\n\nJONAH\nFine.");
        EXPECT_TRUE(editor.GetApplyButton()->IsEnabled());
        PressButton(editor, wxID_APPLY);
        EXPECT_FALSE(editor.GetApplyButton()->IsEnabled());
        // The next apply replaces what this one put in.
        EXPECT_EQ(editor.GetRange().end.paragraph->GetText(), "Fine.");
        Retype(editor, "MARA\nWe stay here.");
        PressButton(editor, wxID_APPLY);
        PressButton(editor, FountainEditor::ID_CANCEL_BUTTON);
        return editor.GetReturnCode();
    });
    run.f.view->EditFountain();
    ScriptCommandProcessor& history = run.f.editor().Processor();
    EXPECT_EQ(history.GetCommands().GetCount(), 2u);
    EXPECT_EQ(history.GetCurrentCommand()->GetName(), "Edit Fountain");
    EXPECT_EQ(run.f.Nth(3)->GetText(), "We stay here.");
    EXPECT_EQ(run.f.Nth(4)->GetText(), "JONAH");
    history.Undo();
    EXPECT_EQ(run.f.Nth(3)->GetText(), "We stay.");
    EXPECT_EQ(run.f.Nth(5)->GetText(), "Fine.");
    history.Undo();
    EXPECT_EQ(Script(run.f), before);
    // Cancel keeps the applies but stores no place.
    EXPECT_EQ(GetPrefs().GetInt("Fountain editor/Width"), -1);
}

TEST(FountainEditorDialog, OkAppliesEvenAnUntouchedTextAndOnlyOkStoresTheSettings)
{
    EditorRun run;
    PlaceCaret(run.f, 1, 0);
    run.answers.AnswerNextDialog([](wxDialog& shown) {
        auto& editor = dynamic_cast<FountainEditor&>(shown);
        editor.GetAutoApplyBox()->SetValue(true);
        PressButton(editor, FountainEditor::ID_CANCEL_BUTTON);
        return editor.GetReturnCode();
    });
    run.f.view->EditFountain();
    EXPECT_FALSE(run.f.editor().Processor().CanUndo());
    EXPECT_EQ(GetPrefs().GetInt("Fountain editor/Width"), -1);
    EXPECT_FALSE(GetPrefs().GetBool("Fountain editor/Auto apply"));

    wxRect placed;
    run.answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& editor = dynamic_cast<FountainEditor&>(shown);
        editor.GetAutoApplyBox()->SetValue(true);
        placed = editor.GetRect();
        PressButton(editor, wxID_OK);
        return editor.GetReturnCode();
    });
    run.f.view->EditFountain();
    ASSERT_TRUE(run.f.editor().Processor().CanUndo());
    EXPECT_EQ(run.f.editor().Processor().GetCurrentCommand()->GetName(), "Edit Fountain");
    EXPECT_EQ(run.f.Nth(1)->GetText(), "Rain hammers the window. A kettle starts to sing.");
    EXPECT_EQ(GetPrefs().GetInt("Fountain editor/Width"), placed.width);
    EXPECT_EQ(GetPrefs().GetInt("Fountain editor/Xpos"), placed.x);
    EXPECT_TRUE(GetPrefs().GetBool("Fountain editor/Auto apply"));
}

TEST(FountainEditorDialog, TheCloseBoxAsksOnlyAboutChangedText)
{
    ViewFixture f(SmallScript());
    const ScriptRange line(ScriptPosition(f.Nth(1), 0), ScriptPosition(f.Nth(1), f.Nth(1)->GetLength()));
    ScopedModalAnswers answers;
    {
        FountainEditor editor(f.view, f.editor(), line, "Rain.");
        editor.Close();
        EXPECT_EQ(editor.GetReturnCode(), wxID_CANCEL);
        EXPECT_TRUE(answers.Messages().empty());
    }
    struct Case {
        int answer;
        int result;  // 0: still open
        const char* text;
    };
    const Case cases[] = {{wxID_CANCEL, 0, "Rain hammers the window. A kettle starts to sing."},
                          {wxID_NO, wxID_CANCEL, "Rain hammers the window. A kettle starts to sing."},
                          {wxID_YES, wxID_OK, "Snow."}};
    for (const Case& c : cases) {
        FountainEditor editor(f.view, f.editor(), line, "Rain.");
        editor.SetReturnCode(0);
        Retype(editor, "Snow.");
        answers.AnswerNextMessage(c.answer);
        editor.Close();
        EXPECT_EQ(answers.Messages().back().message, "Apply changes before closing?");
        EXPECT_EQ(answers.Messages().back().caption, "Close Fountain Editor");
        EXPECT_EQ(editor.GetReturnCode(), c.result);
        EXPECT_EQ(f.Nth(1)->GetText(), c.text);
    }
}

TEST(FountainEditorDialog, AutoApplyAppliesOnceWhenItsTimerRunsOut)
{
    ViewFixture f(SmallScript());
    const ScriptRange line(ScriptPosition(f.Nth(1), 0), ScriptPosition(f.Nth(1), f.Nth(1)->GetLength()));
    FountainEditor editor(f.view, f.editor(), line, "Rain.");
    ApplyFountainTimer& timer = editor.GetApplyTimer();
    editor.GetAutoApplyBox()->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, FountainEditor::ID_AUTO_APPLY);
    editor.GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(timer.IsRunning());  // checking the box starts it, text unchanged
    timer.Notify();                 // runs out on the unchanged text
    EXPECT_FALSE(f.editor().Processor().CanUndo());
    timer.Stop();
    Retype(editor, "Snow.");
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetInterval(), ApplyFountainTimer::kDelayMs);
    Retype(editor, "Snow falls.");
    timer.Notify();
    timer.Notify();
    EXPECT_EQ(f.editor().Processor().GetCommands().GetCount(), 1u);
    EXPECT_EQ(f.Nth(1)->GetText(), "Snow falls.");
}

TEST(FountainEditorDialog, TypingAndClickingInTheRealModalLoopChangesTheScript)
{
    ViewFixture f(SmallScript());
    const ScriptRange line(ScriptPosition(f.Nth(1), 0), ScriptPosition(f.Nth(1), f.Nth(1)->GetLength()));
    FountainEditor editor(f.frame, f.editor(), line, "Rain.\n");
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(editor, {[&] {
                                                     editor.GetTextControl()->SetFocus();
                                                     editor.GetTextControl()->SetInsertionPointEnd();
                                                 },
                                                 [&] { sim.Text(" Snow"); },
                                                 [&] { sim.MouseMove(ScreenCentre(editor.GetOKButton())); },
                                                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(f.Nth(1)->GetText(), "Rain. Snow");
    EXPECT_EQ(f.Nth(2)->GetText(), "MARA");
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Edit Fountain");
}

}  // namespace
