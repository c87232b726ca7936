#include "command_fixture.h"

#include "model/spellthread.h"
#include "clipboard_helpers.h"
#include "commands/scripteditor.h"
#include "foundation/clipboardwatch.h"
#include "harness/modal_answers.h"
#include "model/paragraph.h"
#include "prefs/prefs.h"

#include <wx/clipbrd.h>

namespace {

// Appends text to a paragraph in a bracket that lays the pages out again;
// a nested bracket around the change when asked.
class AppendCommand : public ScriptCommand {
public:
    AppendCommand(Screenplay* screenplay, Paragraph* first, Paragraph* last, const wxString& text,
                  bool nested = false)
        : ScriptCommand(screenplay, "Append"), m_text(text), m_nested(nested)
    {
        m_range = ScriptRange(ScriptPosition(first, 0), ScriptPosition(last, 0));
    }

protected:
    Bracket DoBracket() override { return {kRelayout}; }
    bool DoChange() override { return Change(true); }
    bool UndoChange() override { return Change(false); }
    void AfterDo() override { UpdateTouched(m_range); }
    void AfterUndo() override { UpdateTouched(m_range); }

private:
    bool Change(bool append)
    {
        const auto change = [this, append] {
            RunText& text = m_range.start.paragraph->GetLeaf(0)->text;
            if (append)
                text.append(m_text);
            else
                text.RemoveLast(m_text.length());
            return true;
        };
        if (m_nested)
            return RunStep({kRefresh, kNoCheck}, change);
        return change();
    }

    wxString m_text;
    bool m_nested;
};

struct Preferences {
    Preferences() { GetPrefs().SetString("Name", "Kim"); }
    ~Preferences()
    {
        GetPrefs().SetString("Name", "");
        GetPrefs().SetBool("Spell checking", true);
    }
};

TEST(ScriptCommand, StampsTheWriterOnTheRangeAndPutsTheEarlierNamesBack)
{
    Preferences prefs;
    CommandScript s(Repeat(Element::Action, "Rain.", 4));
    s.Para(0)->SetEditedBy("Ann");
    s.Para(1)->SetEditedBy("Bo");
    ExpectExactUndoRedo(*s, [&] {
        return s.script_editor.Processor().Submit(new AppendCommand(s.script.get(), s.Para(0), s.Para(1), " Wind."));
    });
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "Kim");
    EXPECT_EQ(s.Para(1)->Extras().edited_by, "Kim");
    EXPECT_EQ(s.Para(2)->Extras().edited_by, "") << "outside the range";

    // A redo saves the names as they stood before it: Undo after Redo puts
    // back those, not the ones the first Do saw.
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    s.Para(0)->SetEditedBy("Cy");
    ASSERT_TRUE(s.script_editor.Processor().Redo());
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "Cy");
    EXPECT_EQ(s.Para(1)->Extras().edited_by, "Bo");
}

TEST(ScriptCommand, ARangeWhoseEndIsNotReachedStampsToTheEndOfTheChain)
{
    Preferences prefs;
    CommandScript s(Repeat(Element::Action, "Rain.", 3));
    CommandScript other(Repeat(Element::Action, "Snow.", 1));
    ASSERT_TRUE(s.script_editor.Processor().Submit(
        new AppendCommand(s.script.get(), s.Para(1), other.Para(0), "!")));
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "");
    EXPECT_EQ(s.Para(1)->Extras().edited_by, "Kim");
    EXPECT_EQ(s.Para(2)->Extras().edited_by, "Kim");
    EXPECT_EQ(other.Para(0)->Extras().edited_by, "");
}

TEST(ScriptCommand, OnlyTheOutermostBracketHidesTheCaretAndRefreshes)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 3));
    ASSERT_TRUE(s.script_editor.Processor().Submit(
        new AppendCommand(s.script.get(), s.Para(0), s.Para(0), "!", true)));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::CaretPlaced), 1);
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Drawing), 1);
    // Pagination announces page counts of its own: the nested bracket adds
    // none to what one bracket announces.
    CommandScript single(Repeat(Element::Action, "Rain.", 3));
    ASSERT_TRUE(single.script_editor.Processor().Submit(
        new AppendCommand(single.script.get(), single.Para(0), single.Para(0), "!")));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::PageCount),
              single.changes.Count(ScriptChange::Kind::PageCount));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::CaretHidden), 1) << "hidden once";
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::CaretShown), 1) << "shown once";
    EXPECT_FALSE(s->change_in_progress);
}

TEST(ScriptCommand, TheChangeKeepsTheSpellCheckerOffItsRangeUntilItEnds)
{
    Preferences prefs;
    CommandScript s(Repeat(Element::Action, "Rain.", 3));
    s.Para(1)->EditExtras().misspellings.push_back({0, 3});
    SpellingThread& thread = *s->spelling_thread;

    // Watches the checker from inside the change.
    class Probe : public AppendCommand {
    public:
        using AppendCommand::AppendCommand;
        Paragraph* inside = nullptr;

    protected:
        Bracket DoBracket() override { return {kRefresh, kNoCheck}; }
        bool DoChange() override
        {
            inside = m_screenplay->spelling_thread->GetTypingRange().start.paragraph;
            return true;
        }
        void AfterDo() override {}
    };
    auto* probe = new Probe(s.script.get(), s.Para(1), s.Para(2), "");
    ASSERT_TRUE(s.script_editor.Processor().Submit(probe));
    EXPECT_EQ(probe->inside, s.Para(1));
    EXPECT_TRUE(s.Para(1)->Extras().misspellings.empty());
    EXPECT_EQ(thread.GetTypingRange().start.paragraph, nullptr);
    EXPECT_EQ(thread.GetNextParagraph(), s.Para(0)) << "checking restarts before the range";

    // Switched off, the checker is left alone.
    GetPrefs().SetBool("Spell checking", false);
    s.Para(2)->EditExtras().misspellings.push_back({0, 3});
    auto* off = new Probe(s.script.get(), s.Para(2), s.Para(2), "");
    ASSERT_TRUE(s.script_editor.Processor().Submit(off));
    EXPECT_EQ(off->inside, nullptr);
    EXPECT_FALSE(s.Para(2)->Extras().misspellings.empty());
}

TEST(ScriptCommand, RelayoutAroundAnEmptyRangeLaysOutTheCaretsPagesAndRestartsPagination)
{
    CommandScript s(Repeat(Element::Action, "Rain falls on the roof of the barn.", 150));
    s->paginator->Finish();
    ASSERT_GE(s->paginator->GetPages().GetCount(), 4u);
    Paragraph* on_page_3 = s->paginator->GetPage(3)->start.paragraph;
    s->edit.caret = ScriptPosition(on_page_3, 0);
    for (size_t i = 0; i < s->paginator->GetPages().GetCount(); ++i)
        s->paginator->GetPages().Item(i).dirty = true;
    // The command's range is empty: the pages around the caret are laid out.
    ASSERT_TRUE(s.script_editor.Processor().Submit(
        new AppendCommand(s.script.get(), on_page_3, on_page_3, "")));
    for (uint32_t n = 2; n <= 4; ++n)
        EXPECT_FALSE(s->paginator->GetPages().Item(n - 1).dirty) << n;
    EXPECT_EQ(s->paginator->GetPageOfPosition(s->edit.caret, 1), 3u);
}

TEST(ScriptCommand, TheCollaborationCheckGuardsUndoAndRedoButNotTheFirstDo)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 3));
    FakeSession session;
    s->session = &session;
    ASSERT_TRUE(s.script_editor.Processor().Submit(
        new AppendCommand(s.script.get(), s.Para(0), s.Para(1), "!")));
    EXPECT_EQ(session.checks, 0);

    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(session.touched, (std::vector<Paragraph*>{s.Para(0), s.Para(1)}));
    EXPECT_EQ(Texts(*s)[0], "Rain.!") << "a refused undo changes nothing";
    EXPECT_TRUE(session.last_check_undoing);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), 1);

    session.allow = true;
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Redo());
    EXPECT_FALSE(session.last_check_undoing);
    EXPECT_EQ(Texts(*s)[0], "Rain.");
}

// Commands with a name, for the history tests.
class NamedCommand : public ScriptCommand {
public:
    NamedCommand(Screenplay* screenplay, std::vector<std::string>& log, const std::string& name)
        : ScriptCommand(screenplay, name), m_log(log), m_name(name)
    {
    }

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override
    {
        m_log.push_back("do " + m_name);
        return true;
    }
    bool UndoChange() override
    {
        m_log.push_back("undo " + m_name);
        return true;
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST(ScriptCommandProcessor, CuttingTheHistoryAfterAConflict)
{
    Screenplay script(nullptr);
    ScriptEditor script_editor(script);
    ScriptCommandProcessor& history = script_editor.Processor();
    std::vector<std::string> log;
    for (const char* name : {"a", "b", "c", "d"})
        history.Submit(new NamedCommand(&script, log, name));
    history.Undo();  // d undone
    history.MarkAsSaved();

    history.ClearRedoCommands();
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.GetCurrentCommand()->GetName(), "c");
    EXPECT_TRUE(history.GetLastSavedCommandNode()) << "the saved command c stays";

    history.Undo();  // c undone; a and b done
    history.ClearUndoCommands();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.GetChangeCount(), 0);
    log.clear();
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(log, std::vector<std::string>{"do c"});
    EXPECT_EQ(history.GetCommands().GetCount(), 1u);
}

TEST(Screenplay, UndoAndRedoClearTheSelectionAndWaitForABusySession)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 3));
    FakeSession session;
    s->session = &session;
    ASSERT_TRUE(s.script_editor.Processor().Submit(
        new AppendCommand(s.script.get(), s.Para(0), s.Para(0), "!")));
    s.Select(s.At(1, 0), s.At(1, 2));
    session.busy = true;
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s)[0], "Rain.!");
    EXPECT_TRUE(s->HasSelection());
    session.busy = false;
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s)[0], "Rain.");
    EXPECT_FALSE(s->HasSelection());
    s.script_editor.Redo();
    EXPECT_EQ(Texts(*s)[0], "Rain.!");
}

TEST(Screenplay, HasSelectionOnlyForAForwardRangeThatIsNotEmpty)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 3));
    const struct {
        ScriptPosition from, to;
        bool expected;
    } cases[] = {
        {s.At(0, 1), s.At(0, 3), true},
        {s.At(0, 3), s.At(1, 0), true},
        {s.At(0, 2), s.At(0, 2), false},  // empty
        {s.At(0, 3), s.At(0, 1), false},  // backward
        {s.At(1, 0), s.At(0, 3), false},
        {ScriptPosition(), s.At(0, 1), false},
    };
    for (const auto& c : cases) {
        s->edit.selection = ScriptRange(c.from, c.to);
        EXPECT_EQ(s->HasSelection(), c.expected);
    }
}

TEST(Screenplay, ClearUndoHistoryAsksFirstAndForgetsAnOpenTypingRun)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 3));
    std::vector<std::string> log;
    s.script_editor.Processor().Submit(new NamedCommand(s.script.get(), log, "a"));
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    s.script_editor.ClearUndoHistory();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(s.script_editor.CanUndo());

    s.script_editor.m_typing_command = reinterpret_cast<TypingTextCommand*>(s.script_editor.Processor().GetCurrentCommand());
    answers.AnswerNextMessage(wxID_OK);
    s.script_editor.ClearUndoHistory();
    EXPECT_FALSE(s.script_editor.CanUndo());
    EXPECT_EQ(s.script_editor.m_typing_command, nullptr);
}

TEST(Screenplay, CanPasteFollowsTheClipboard)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 1));
    // Another program's copy is known once the desktop reports the new
    // owner; the answer is kept until then.
    uint64_t before = ClipboardGeneration();
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("words"));
    EXPECT_FALSE(s.script_editor.CanPaste()) << "held open elsewhere";
    wxTheClipboard->Close();
    WaitForClipboardOwnerChange(before);
    EXPECT_TRUE(s.script_editor.CanPaste());
    EXPECT_TRUE(s.script_editor.CanPasteText());

    before = ClipboardGeneration();
    EmptyClipboard();
    WaitForClipboardOwnerChange(before);
    EXPECT_FALSE(s.script_editor.CanPaste());
    EXPECT_FALSE(s.script_editor.CanPaste()) << "asked again, the kept answer";

    // The program's own copy counts at once.
    s.Select(s.At(0, 0), s.At(0, 4));
    s.script_editor.DoCopy();
    EXPECT_TRUE(s.script_editor.CanPaste());
    EmptyClipboard();
}

}  // namespace
