#include "command_fixture.h"

#include "commands/scripteditor.h"
#include "commands/versioncommands.h"
#include "model/paragraph.h"

namespace {

using TextList = std::vector<std::string>;

// Three scenes: A (0-1), B (2-4), C (5-6).
std::vector<FixtureParagraph> ThreeScenes()
{
    return {{Element::SceneHeading, "INT. A"}, {Element::Action, "a1"},
            {Element::SceneHeading, "INT. B"}, {Element::Action, "b1"},
            {Element::Action, "b2"},           {Element::SceneHeading, "INT. C"},
            {Element::Action, "c1"}};
}

TextList ChainTexts(const Paragraph* first)
{
    TextList texts;
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext())
        texts.push_back(p->GetText().utf8_string());
    return texts;
}

TextList Labels(const Paragraph* heading)
{
    TextList labels;
    for (const wxString& label : heading->Nested().scene_version_labels)
        labels.push_back(label.utf8_string());
    return labels;
}

// Gives scene B two versions, "one" (b1 changed to v1) and "two" (v2).
void AddTwoVersions(CommandScript& s)
{
    Paragraph* heading = s.Para(2);
    s.Para(3)->GetLeaf(0)->text = "v1";
    ASSERT_TRUE(s.script_editor.DoAddSceneVersion(heading, "one"));
    s.Para(3)->GetLeaf(0)->text = "v2";
    ASSERT_TRUE(s.script_editor.DoAddSceneVersion(heading, "two"));
    s.Para(3)->GetLeaf(0)->text = "b1";
}

}  // namespace

TEST(OmitScene, PlaceholderHoldsTheSceneKeepsItsNumberAndUndoBringsItBackUntouched)
{
    ScopedPref writer("Name", "Kim");
    CommandScript s(ThreeScenes());
    s.Para(2)->SetNumber("2");
    s.Para(2)->SetEditedBy("Ann");
    s.Para(3)->SetEditedBy("Bo");
    Paragraph* heading = s.Para(2);
    // The caret ends where the command leaves it both ways: at the start of
    // the paragraph before the scene.
    s->edit.caret = s.At(1, 0);
    ExpectExactUndoRedo(*s, [&] {
        return s.script_editor.DoOmitScene(ScriptRange(s.At(2, 0), s.At(4, 1)));
    });

    EXPECT_EQ(Texts(*s), (TextList{"INT. A", "a1", "OMITTED", "INT. C", "c1"}));
    Paragraph* placeholder = s.Para(2);
    EXPECT_EQ(placeholder->Nested().omitted, heading);
    EXPECT_EQ(ChainTexts(placeholder->Nested().omitted), (TextList{"INT. B", "b1", "b2"}));
    EXPECT_EQ(placeholder->Extras().number, "2");
    EXPECT_EQ(placeholder->Extras().edited_by, "Kim");
    EXPECT_TRUE(s->StartsScene(placeholder)) << "the placeholder counts as a scene heading";
    EXPECT_EQ(s->edit.caret, s.At(1, 0)) << "caret at the paragraph before the scene";
    EXPECT_EQ(heading->Extras().edited_by, "Ann") << "the omitted scene keeps its writers";
    EXPECT_EQ(heading->GetNext()->Extras().edited_by, "Bo");

    // Undo, Redo: the same placeholder object comes back.
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s), (TextList{"INT. A", "a1", "INT. B", "b1", "b2", "INT. C", "c1"}));
    EXPECT_EQ(s->edit.caret, s.At(1, 0));
    s.script_editor.Redo();
    EXPECT_EQ(s.Para(2), placeholder);
    EXPECT_EQ(placeholder->Nested().omitted, heading);
}

TEST(OmitScene, TheFirstSceneMakesThePlaceholderTheFirstParagraph)
{
    CommandScript s(ThreeScenes());
    Paragraph* heading = s.Para(0);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoOmitScene(ScriptRange(s.At(0, 0), s.At(1, 2))); });
    EXPECT_EQ(Texts(*s), (TextList{"OMITTED", "INT. B", "b1", "b2", "INT. C", "c1"}));
    EXPECT_EQ(s->root->Nested().omitted, heading);
    EXPECT_EQ(s->edit.caret, s.At(0, 0));
    s.script_editor.Undo();
    EXPECT_EQ(s->root, heading);
    EXPECT_EQ(s->root->GetPrevious(), nullptr);
}

TEST(OmitScene, TheLastSceneLeavesTheChainEndingAtThePlaceholder)
{
    CommandScript s(ThreeScenes());
    s->edit.caret = s.At(4, 0);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoOmitScene(ScriptRange(s.At(5, 0), s.At(6, 2))); });
    EXPECT_EQ(Texts(*s), (TextList{"INT. A", "a1", "INT. B", "b1", "b2", "OMITTED"}));
    EXPECT_EQ(s.Para(5)->GetNext(), nullptr);
}

TEST(OmitScene, ARangeWhoseEndDoesNotFollowItsStartIsRefused)
{
    CommandScript s(ThreeScenes());
    const wxString before = DocumentXml(*s);
    EXPECT_FALSE(s.script_editor.DoOmitScene(ScriptRange(s.At(4, 0), s.At(2, 0))));
    EXPECT_FALSE(s.script_editor.DoOmitScene(ScriptRange()));
    EXPECT_EQ(DocumentXml(*s), before);
    EXPECT_FALSE(s.script_editor.CanUndo());
}

TEST(UnomitScene, OpensThePlaceholderAndUndoClosesItAgain)
{
    CommandScript s(ThreeScenes());
    ASSERT_TRUE(s.script_editor.DoOmitScene(ScriptRange(s.At(2, 0), s.At(4, 2))));
    Paragraph* placeholder = s.Para(2);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoUnomitScene(placeholder); });
    EXPECT_EQ(Texts(*s), (TextList{"INT. A", "a1", "INT. B", "b1", "b2", "INT. C", "c1"}));
    EXPECT_EQ(s->edit.caret, s.At(1, 0));
    s.script_editor.Undo();
    EXPECT_EQ(s.Para(2), placeholder);
    EXPECT_EQ(ChainTexts(placeholder->Nested().omitted), (TextList{"INT. B", "b1", "b2"}));
}

TEST(UnomitScene, NothingIsSubmittedForAParagraphThatHoldsNoScene)
{
    CommandScript s(ThreeScenes());
    Paragraph* orphan = nullptr;
    EXPECT_FALSE(s.script_editor.DoUnomitScene(orphan));
    EXPECT_FALSE(s.script_editor.DoUnomitScene(s.Para(2))) << "a heading without an omitted scene";
    // A scene held by an Action paragraph is not offered either.
    s.Para(1)->EditNested().omitted = new Paragraph(s.script.get());
    EXPECT_FALSE(s.script_editor.DoUnomitScene(s.Para(1)));
    EXPECT_FALSE(s.script_editor.CanUndo());
}

TEST(SceneVersions, AddingCopiesTheSceneWithoutItsVersionsAndRedoAppendsTheSameCopy)
{
    CommandScript s(ThreeScenes());
    Paragraph* heading = s.Para(2);
    AddTwoVersions(s);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoAddSceneVersion(heading, "three"); });
    ASSERT_EQ(heading->Nested().scene_versions.size(), 3u);
    EXPECT_EQ(Labels(heading), (TextList{"one", "two", "three"}));
    Paragraph* copy = heading->Nested().scene_versions[2];
    EXPECT_EQ(ChainTexts(copy), (TextList{"INT. B", "b1", "b2"})) << "the scene only, not scene C";
    EXPECT_TRUE(copy->Nested().scene_versions.empty()) << "a version never holds versions";
    EXPECT_EQ(ChainTexts(heading->Nested().scene_versions[0]), (TextList{"INT. B", "v1", "b2"}));

    s.script_editor.Undo();
    EXPECT_EQ(heading->Nested().scene_versions.size(), 2u);
    s.script_editor.Redo();
    EXPECT_EQ(heading->Nested().scene_versions[2], copy);
    EXPECT_FALSE(s.script_editor.DoAddSceneVersion(s.Para(3), "action")) << "only a Scene Heading";
}

TEST(SceneVersions, RevertingReplacesTheSceneAndKeepsTheVersionList)
{
    CommandScript s(ThreeScenes());
    Paragraph* heading = s.Para(2);
    AddTwoVersions(s);
    s->edit.caret = s.At(1, 0);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoRevertSceneVersion(heading, 0); });
    EXPECT_EQ(Texts(*s), (TextList{"INT. A", "a1", "INT. B", "v1", "b2", "INT. C", "c1"}));
    Paragraph* reverted = s.Para(2);
    EXPECT_NE(reverted, heading);
    EXPECT_EQ(Labels(reverted), (TextList{"one", "two"}));
    EXPECT_EQ(ChainTexts(reverted->Nested().scene_versions[1]), (TextList{"INT. B", "v2", "b2"}));
    EXPECT_TRUE(heading->Nested().scene_versions.empty());
    EXPECT_EQ(s->edit.caret, s.At(1, 0));

    s.script_editor.Undo();
    EXPECT_EQ(s.Para(2), heading);
    EXPECT_EQ(s.Para(3)->GetText(), "b1");
    EXPECT_EQ(Labels(heading), (TextList{"one", "two"}));
    EXPECT_TRUE(reverted->Nested().scene_versions.empty());
}

TEST(SceneVersions, IndexesThatNameNoVersionAreRefusedAndNothingIsStored)
{
    CommandScript s(ThreeScenes());
    Paragraph* heading = s.Para(2);
    AddTwoVersions(s);
    const wxString before = DocumentXml(*s);
    const int changes = s.script_editor.Processor().GetChangeCount();
    EXPECT_FALSE(s.script_editor.DoRevertSceneVersion(heading, 2));
    EXPECT_FALSE(s.script_editor.DoEditSceneVersionLabel(heading, 2, "x"));
    EXPECT_FALSE(s.script_editor.DoDeleteSceneVersion(heading, 5));
    EXPECT_EQ(DocumentXml(*s), before);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes);
}

TEST(SceneVersions, RelabellingAndDeletingPutTheOldEntryBackInItsPlace)
{
    CommandScript s(ThreeScenes());
    Paragraph* heading = s.Para(2);
    AddTwoVersions(s);
    ASSERT_TRUE(s.script_editor.DoAddSceneVersion(heading, "three"));
    Paragraph* middle = heading->Nested().scene_versions[1];

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoEditSceneVersionLabel(heading, 1, "second"); });
    EXPECT_EQ(Labels(heading), (TextList{"one", "second", "three"}));

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoDeleteSceneVersion(heading, 1); });
    EXPECT_EQ(Labels(heading), (TextList{"one", "three"}));
    EXPECT_EQ(heading->Nested().scene_versions.size(), 2u);
    s.script_editor.Undo();
    EXPECT_EQ(Labels(heading), (TextList{"one", "second", "three"}));
    EXPECT_EQ(heading->Nested().scene_versions[1], middle);
}

TEST(SceneVersions, ARefusedCollaborationCheckChangesNothing)
{
    FakeSession session;
    CommandScript s(ThreeScenes());
    s->session = &session;
    ASSERT_TRUE(s.script_editor.DoOmitScene(ScriptRange(s.At(2, 0), s.At(4, 2))));
    EXPECT_EQ(session.checks, 0) << "the first Do is never checked";
    const wxString omitted = DocumentXml(*s);
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(session.checks, 1);
    EXPECT_EQ(DocumentXml(*s), omitted);
    session.allow = true;
    EXPECT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(Texts(*s), (TextList{"INT. A", "a1", "INT. B", "b1", "b2", "INT. C", "c1"}));
}
