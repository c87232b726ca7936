#include "command_fixture.h"
#include "commands/editor_of.h"

#include "commands/scripteditor.h"
#include "commands/tagcommands.h"
#include "model/paragraph.h"

namespace {

// The runs of a paragraph joined by "|"; a tagged run shows its label and
// category in braces.
std::string Runs(Paragraph* p)
{
    std::string out;
    for (size_t i = 0; i < p->GetLeafCount(); ++i) {
        const TextLeaf& run = *p->GetLeaf(i);
        if (i > 0)
            out += "|";
        out += run.text.ToString().utf8_string();
        if (run.format->IsSet(kStyleTag))
            out += "{" + run.format->tag_label.str().utf8_string() + "/" + run.format->tag_category.str().utf8_string() + "}";
    }
    return out;
}

std::vector<std::string> AllRuns(CommandScript& s)
{
    std::vector<std::string> all;
    for (Paragraph* p : ChainOf(s->root))
        all.push_back(Runs(p));
    return all;
}

void Tag(Paragraph* p, int32_t from, int32_t to, const wxString& label, const wxString& category)
{
    ScriptStyle sample;
    sample.tag_label = label;
    sample.tag_category = category;
    sample.set_mask |= kStyleTag;
    p->GetOwner()->ApplyFormatToRange(sample, ScriptRange(ScriptPosition(p, from), ScriptPosition(p, to)), 0, false);
    p->MergeLeaves();
}

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(name);
    return list;
}

TEST(TagAllCommand, TagsWholeWordsInAnyCaseOutsideDialogue)
{
    CommandScript s({{Element::Action, "Bob met BOB, bob."},
                     {Element::Action, "Bobby saw Bob Bob"},
                     {Element::Character, "BOB"},
                     {Element::Dialogue, "Bob is here."}});
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoTagAll(Names({"Bob"}), "c1", "Tag All", true);
        return true;
    });
    EXPECT_EQ(AllRuns(s), (std::vector<std::string>{
                              "Bob{Bob/c1}| met |BOB{Bob/c1}|, |bob{Bob/c1}|.",
                              "Bobby saw |Bob{Bob/c1}| |Bob{Bob/c1}",
                              "BOB{Bob/c1}",
                              "Bob is here.",
                          }));
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Tag All");
    EXPECT_EQ(s->edit.caret, s.At(2, 3)) << "the caret follows the last tag";
}

TEST(TagAllCommand, OncePerSceneTagsTheFirstParagraphOfEachSceneThatNamesAnItem)
{
    CommandScript s({{Element::SceneHeading, "INT. HALL - DAY"},
                     {Element::Action, "Ann waits."},
                     {Element::Action, "Bob and bob arrive."},
                     {Element::Action, "Bob sits. Ann stands."},
                     {Element::SceneHeading, "EXT. YARD - DAY"},
                     {Element::Action, "Bob runs."}});
    s.script_editor.DoTagAll(Names({"Bob", "Ann", "Cy"}), "c1", "Auto Tag Characters", false);
    EXPECT_EQ(AllRuns(s), (std::vector<std::string>{
                              "INT. HALL - DAY",
                              "Ann{Ann/c1}| waits.",
                              "Bob{Bob/c1}| and |bob{Bob/c1}| arrive.",
                              "Bob sits. Ann stands.",
                              "EXT. YARD - DAY",
                              "Bob{Bob/c1}| runs.",
                          }));
}

TEST(TagAllCommand, NothingFoundIsStillOneStepWhoseUndoChangesNothing)
{
    CommandScript s({{Element::Action, "Rain falls."}});
    const wxString before = DocumentXml(*s);
    const int changes = s.script_editor.Processor().GetChangeCount();
    s.script_editor.DoTagAll(Names({"Bob", ""}), "c1", "Tag All", true);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes + 1);
    EXPECT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), before);
}

TEST(UntagAllCommand, RemovesOneCategoryAndUndoTagsTheSameRunsAgain)
{
    CommandScript s({{Element::Action, "Bob took a gun."}, {Element::Action, "Ann left."}});
    Tag(s.Para(0), 0, 3, "Bob", "cast");
    Tag(s.Para(0), 11, 14, "gun", "props");
    Tag(s.Para(1), 0, 3, "Ann", "cast");
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoUntagAll("cast", "Untag Cast");
        return true;
    });
    EXPECT_EQ(AllRuns(s), (std::vector<std::string>{"Bob| took a |gun{gun/props}|.", "Ann| left."}))
        << "runs are neither split nor merged";
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Untag Cast");
}

TEST(UntagAllCommand, UndoAfterTheRunsWereMergedRestoresExactlyTheRunsThatWereThere)
{
    CommandScript s({{Element::Action, "BobJim ran."}});
    Tag(s.Para(0), 0, 3, "Bob", "cast");
    Tag(s.Para(0), 3, 6, "Jim", "cast");
    const wxString before = DocumentXml(*s);
    const std::string runs = Runs(s.Para(0));
    s.script_editor.DoUntagAll("cast", "Untag Cast");
    // Bold on later text merges the untagged runs, and its Undo keeps them
    // merged.
    s.Select(s.At(0, 7), s.At(0, 10));
    s.script_editor.DoSelectionBold();
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    ASSERT_EQ(s.Para(0)->GetLeafCount(), 1u);

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(Runs(s.Para(0)), runs);
    EXPECT_EQ(DocumentXml(*s), before);
}

TEST(RetagCommand, RenamesTheLabelInAnyCaseAndUndoWritesTheGivenSpelling)
{
    CommandScript s({{Element::Action, "Bob, BOB and Bob."}});
    Tag(s.Para(0), 0, 3, "Bob", "cast");
    Tag(s.Para(0), 5, 8, "BOB", "cast");
    Tag(s.Para(0), 13, 16, "Bob", "extras");
    s.script_editor.DoRetag("Bob", "Robert", "cast");
    EXPECT_EQ(Runs(s.Para(0)), "Bob{Robert/cast}|, |BOB{Robert/cast}| and |Bob{Bob/extras}|.");
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Retag");
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(Runs(s.Para(0)), "Bob{Bob/cast}|, |BOB{Bob/cast}| and |Bob{Bob/extras}|.");
}

TEST(RetagCommand, UndoAfterTheRunsWereMergedRestoresExactlyTheRunsThatWereThere)
{
    CommandScript s({{Element::Action, "RobBob ran."}});
    Tag(s.Para(0), 0, 3, "Robert", "cast");
    Tag(s.Para(0), 3, 6, "Bob", "cast");
    const wxString before = DocumentXml(*s);
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoRetag("Bob", "Robert", "cast");
        return true;
    });
    s.Select(s.At(0, 7), s.At(0, 10));
    s.script_editor.DoSelectionBold();
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    ASSERT_EQ(Runs(s.Para(0)), "RobBob{Robert/cast}| ran.") << "the retagged run merged";

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(Runs(s.Para(0)), "Rob{Robert/cast}|Bob{Bob/cast}| ran.");
    EXPECT_EQ(DocumentXml(*s), before);
}

TEST(TagCommands, UndoIsRefusedDuringASession)
{
    const std::function<void(Screenplay&)> commands[] = {
        [](Screenplay& s) { EditorOf(s).DoTagAll(Names({"Bob"}), "cast", "Tag All", true); },
        [](Screenplay& s) { EditorOf(s).DoUntagAll("cast", "Untag Cast"); },
        [](Screenplay& s) { EditorOf(s).DoRetag("Bob", "Robert", "cast"); },
    };
    for (const auto& command : commands) {
        FakeSession session;
        session.refuse_undo = true;
        CommandScript s({{Element::Action, "Bob and Bob."}});
        Tag(s.Para(0), 0, 3, "Bob", "cast");
        s->session = &session;
        command(*s);
        const wxString after = DocumentXml(*s);
        EXPECT_FALSE(s.script_editor.Processor().Undo());
        EXPECT_EQ(DocumentXml(*s), after);
    }
}

}  // namespace
