#include "command_fixture.h"

#include "commands/foldercommands.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"

namespace {

struct FolderScript : ScriptOnView<CommandViewer> {
    using ScriptOnView::ScriptOnView;
    std::vector<int32_t> Levels()
    {
        std::vector<int32_t> levels;
        for (Paragraph* p : ChainOf(script->root))
            levels.push_back(p->outline_level);
        return levels;
    }
    void SetLevels(const std::vector<int32_t>& levels)
    {
        for (size_t i = 0; i < levels.size(); ++i)
            Para(i)->outline_level = levels[i];
    }
};

// Folder F (1) holds scenes at 2, 3 and 2, each with an action; a scene at
// level 1 follows with its own deeper scene.
std::vector<FixtureParagraph> Folders()
{
    return {{Element::SceneHeading, "F"},  {Element::SceneHeading, "S1"}, {Element::Action, "a"},
            {Element::SceneHeading, "S2"}, {Element::Action, "b"},        {Element::SceneHeading, "S3"},
            {Element::SceneHeading, "G"},  {Element::SceneHeading, "T"}};
}

}  // namespace

TEST(EditParagraph, LeavesOnePlainRunAndUndoBringsTheFormattedRunsBack)
{
    FolderScript s({{Element::SceneHeading, "INT. ROOM"}, {Element::Action, "Rain."}});
    Paragraph* p = s.Para(0);
    ScriptStyle bold(nullptr, 0);
    bold.weight = kWeightBold;
    bold.set_mask |= kStyleWeight;
    ScriptStyle italic(nullptr, 0);
    italic.slant = kSlantItalic;
    italic.set_mask |= kStyleSlant;
    p->AppendLeaf(TextLeaf(" NIGHT", bold));
    p->AppendLeaf(TextLeaf(" LATER", italic));
    ScopedPref writer("Name", "Kim");
    p->SetEditedBy("Ann");
    ExpectExactUndoRedo(*s.script, [&] { return s.script_editor.DoEditParagraph(p, "EXT. FIELD"); });
    ASSERT_EQ(p->GetLeafCount(), 1u);
    EXPECT_EQ(p->GetText(), "EXT. FIELD");
    EXPECT_EQ(p->GetLeaf(0)->format->set_mask, 0u);
    EXPECT_EQ(p->Extras().edited_by, "Kim") << "the edited card's paragraph carries the writer";
    s.script_editor.Processor().Undo();
    EXPECT_EQ(p->GetText(), "INT. ROOM NIGHT LATER");
    EXPECT_EQ(p->GetLeafCount(), 3u);
    EXPECT_EQ(p->Extras().edited_by, "Ann");
}

TEST(EditParagraph, EmptyTextMarksTheStartOnlyInRevisionModeAndUndoPutsTheOldMarkBackThere)
{
    for (const bool revision_mode : {false, true}) {
        SCOPED_TRACE(revision_mode ? "revision mode" : "no revision mode");
        FolderScript s({{Element::SceneHeading, "INT. ROOM"}, {Element::Action, "Rain."}});
        s->revision_mode = revision_mode;
        s->revision = 2;
        Paragraph* card = s.Para(0);
        card->SetMark(0, 1, "Ann");
        // The script's caret stands in another paragraph than the card's.
        s->edit.caret = ScriptPosition(s.Para(1), 2);
        s.Para(1)->SetMark(0, 1, "Bo");
        ExpectExactUndoRedo(*s.script, [&] { return s.script_editor.DoEditParagraph(card, ""); });
        EXPECT_EQ(card->GetText(), "");
        ASSERT_EQ(card->Extras().marks.size(), 1u);
        EXPECT_EQ(card->Extras().marks[0].revision, revision_mode ? 2u : 1u);
        s.script_editor.Processor().Undo();
        EXPECT_EQ(card->GetMarkAt(0).edited_by, "Ann");
        EXPECT_EQ(s.Para(1)->GetMarkAt(0).edited_by, "Bo") << "the caret's paragraph is left alone";
        EXPECT_EQ(s->edit.caret, ScriptPosition(s.Para(1), 2));
    }
}

TEST(FlattenFolder, LiftsTheScenesInsideTheFolderOneLevelAndStopsAtTheNextFolderOfItsLevel)
{
    FolderScript s(Folders());
    s.SetLevels({1, 2, 0, 3, 0, 2, 1, 2});
    ExpectExactUndoRedo(*s.script, [&] {
        return s.script_editor.DoFlattenFolder(ScriptRange(ScriptPosition(s.Para(0), 0), ScriptPosition(s.Para(7), 0)));
    });
    EXPECT_EQ(s.Levels(), (std::vector<int32_t>{1, 1, 0, 2, 0, 1, 1, 2}));
    s.script_editor.Processor().Undo();
    EXPECT_EQ(s.Levels(), (std::vector<int32_t>{1, 2, 0, 3, 0, 2, 1, 2}));
}

TEST(FlattenFolder, AnotherParagraphInsideLosesItsLevelAndGetsItBack)
{
    FolderScript s(Folders());
    s.SetLevels({1, 2, 4, 3, 0, 2, 1, 2});
    ASSERT_TRUE(s.script_editor.DoFlattenFolder(ScriptRange(ScriptPosition(s.Para(0), 0), ScriptPosition(s.Para(5), 2))));
    EXPECT_EQ(s.Levels(), (std::vector<int32_t>{1, 1, 0, 2, 0, 1, 1, 2}));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Structure), 1) << "the outline rebuilds";
    s.script_editor.Processor().Undo();
    EXPECT_EQ(s.Levels(), (std::vector<int32_t>{1, 2, 4, 3, 0, 2, 1, 2}));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Structure), 2);
}

TEST(FlattenFolder, AFolderWithoutDeeperScenesRecordsNothing)
{
    FolderScript s(Folders());
    s.SetLevels({1, 1, 0, 1, 0, 1, 1, 1});
    ASSERT_TRUE(s.script_editor.DoFlattenFolder(ScriptRange(ScriptPosition(s.Para(0), 0), ScriptPosition(s.Para(7), 0))));
    EXPECT_EQ(s.Levels(), (std::vector<int32_t>{1, 1, 0, 1, 0, 1, 1, 1}));
    s.script_editor.Processor().Undo();
    EXPECT_EQ(s.Levels(), (std::vector<int32_t>{1, 1, 0, 1, 0, 1, 1, 1}));
    EXPECT_FALSE(s.script_editor.DoFlattenFolder(ScriptRange(ScriptPosition(s.Para(0), 0), ScriptPosition(s.Para(0), 0))));
}
