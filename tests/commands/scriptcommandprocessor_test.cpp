#include "commands/scriptcommandprocessor.h"
#include "commands/editor_of.h"

#include "commands/scriptcommand.h"
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>

namespace {

class CountedCommand : public ScriptCommand {
public:
    CountedCommand(Screenplay* screenplay, bool succeeds = true)
        : ScriptCommand(screenplay, "Counted"), m_succeeds(succeeds)
    {
        ++alive;
    }
    ~CountedCommand() override { --alive; }

    static inline int alive = 0;
    static inline bool reenter = false;
    static inline bool nested_result = true;

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override { return m_succeeds; }
    bool UndoChange() override
    {
        // An Undo that reaches the history again is refused there.
        if (reenter)
            nested_result = EditorOf(*m_screenplay).Processor().Undo();
        return true;
    }

private:
    bool m_succeeds;
};

using LockedViewer = FakeViewer;

TEST(ScriptCommandProcessor, ChangeCountFollowsSubmitUndoAndRedo)
{
    Screenplay screenplay(nullptr);
    ScriptEditor screenplay_editor(screenplay);
    ScriptCommandProcessor& history = screenplay_editor.Processor();
    EXPECT_EQ(history.GetChangeCount(), 0);
    ASSERT_TRUE(history.Submit(new CountedCommand(&screenplay)));
    ASSERT_TRUE(history.Submit(new CountedCommand(&screenplay)));
    EXPECT_EQ(history.GetChangeCount(), 2);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.GetChangeCount(), 1);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(history.GetChangeCount(), 2);
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.Undo()) << "nothing left to undo";
    EXPECT_EQ(history.GetChangeCount(), 0);

    // A failed command is deleted and counts nothing.
    EXPECT_FALSE(history.Submit(new CountedCommand(&screenplay, false)));
    EXPECT_EQ(history.GetChangeCount(), 0);
    EXPECT_EQ(CountedCommand::alive, 2);
}

TEST(ScriptCommandProcessor, SubmitIsRefusedWhileTheViewIsLocked)
{
    LockedViewer view;
    Screenplay screenplay(&view);
    ScriptEditor screenplay_editor(screenplay);
    screenplay.edit.locked = true;
    const int before = CountedCommand::alive;
    EXPECT_FALSE(screenplay_editor.Processor().Submit(new CountedCommand(&screenplay)));
    EXPECT_EQ(CountedCommand::alive, before) << "the refused command is deleted";
    EXPECT_EQ(screenplay_editor.Processor().GetChangeCount(), 0);
    screenplay.edit.locked = false;
    EXPECT_TRUE(screenplay_editor.Processor().Submit(new CountedCommand(&screenplay)));
}

TEST(ScriptCommandProcessor, UndoInsideUndoIsRefused)
{
    Screenplay screenplay(nullptr);
    ScriptEditor screenplay_editor(screenplay);
    ScriptCommandProcessor& history = screenplay_editor.Processor();
    ASSERT_TRUE(history.Submit(new CountedCommand(&screenplay)));
    ASSERT_TRUE(history.Submit(new CountedCommand(&screenplay)));
    CountedCommand::reenter = true;
    EXPECT_TRUE(history.Undo());
    CountedCommand::reenter = false;
    EXPECT_FALSE(CountedCommand::nested_result);
    EXPECT_EQ(history.GetChangeCount(), 1);
    EXPECT_FALSE(history.IsUndoing());
}

// A command of another kind is refused and deleted, so the history holds
// only script commands, which alone can be view-only.
TEST(ScriptCommandProcessor, TakesOnlyScriptCommands)
{
    struct PlainCommand : wxCommand {
        explicit PlainCommand(bool& deleted) : wxCommand(true, "Plain"), m_deleted(deleted) {}
        ~PlainCommand() override { m_deleted = true; }
        bool Do() override { return true; }
        bool Undo() override { return true; }
        bool& m_deleted;
    };
    Screenplay screenplay(nullptr);
    ScriptEditor screenplay_editor(screenplay);
    ScriptCommandProcessor& history = screenplay_editor.Processor();
    bool deleted = false;
    EXPECT_FALSE(history.Submit(new PlainCommand(deleted)));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.GetChangeCount(), 0);

    CountedCommand command(&screenplay);
    EXPECT_FALSE(ScriptCommandProcessor::IsViewOnlyCommand(&command));
    EXPECT_FALSE(ScriptCommandProcessor::IsViewOnlyCommand(nullptr));
}

}  // namespace
