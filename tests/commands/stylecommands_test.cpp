#include "command_fixture.h"
#include "commands/clipboard_helpers.h"
#include "commands/editor_of.h"

#include "commands/scripteditor.h"
#include "commands/stylecommands.h"
#include "model/paragraph.h"

namespace {

const wxString kCastCategory = "8f6683ce-091e-4bdf-8328-ffb77e533f72";

ScriptStyle Resolved(Screenplay& script, Paragraph* p)
{
    return script.ResolveStyle(p->style);
}

TEST(AlignmentCommand, SetsTheAlignmentOfEveryParagraphOfTheSelectionKeepingOtherOverrides)
{
    RecordingScript s(Repeat(Element::Action, "Rain falls on the roof.", 4));
    s.Para(1)->style.Change([&](ScriptStyle& changed) {
        changed.leftindent = 100;
        changed.set_mask |= kStyleLeftIndent;
    });
    s.Select(s.At(0, 3), s.At(2, 2));
    const wxString before = DocumentXml(*s);

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoAlignment(kAlignCentre); });
    EXPECT_EQ(CurrentCommandName(*s), "Alignment");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(s.Para(i)->style->IsSet(kStyleAlign)) << i;
        EXPECT_EQ(Resolved(*s, s.Para(i)).align, kAlignCentre) << i;
        EXPECT_EQ(s.Para(i)->style->basestyle, "Action") << "the element stays";
    }
    EXPECT_FALSE(s.Para(3)->style->IsSet(kStyleAlign)) << "outside the range";
    EXPECT_TRUE(s.Para(1)->style->IsSet(kStyleLeftIndent));
    EXPECT_EQ(s.Para(1)->style->leftindent, 100);
    EXPECT_EQ(s->edit.selection.start, s.At(0, 3));
    EXPECT_EQ(s->edit.selection.end, s.At(2, 2));
    EXPECT_TRUE(s->IsModified());
    EXPECT_GT(s.changes.Count(ScriptChange::Kind::Structure), 0) << "the outline rebuilds";
    const std::vector<ScriptChange> indents = s.changes.Of(ScriptChange::Kind::Indents);
    ASSERT_FALSE(indents.empty());
    EXPECT_TRUE(indents.back().recompute) << "the ruler measures the selection again";

    // Undo, redo and undo again: the styles saved by the first Do come back.
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), before);
}

TEST(AlignmentCommand, TheElementsOwnAlignmentIsStoredAsNoOverride)
{
    CommandScript s({{Element::Transition, "CUT TO:"}});
    Paragraph* p = s.Para(0);
    p->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoAlignment(kAlignRight); });
    EXPECT_FALSE(p->style->IsSet(kStyleAlign));
    EXPECT_EQ(Resolved(*s, p).align, kAlignRight);

    // Without an override of its own the paragraph follows its element.
    s->styles[kTransition]->align = kAlignJustify;
    EXPECT_EQ(Resolved(*s, p).align, kAlignJustify);
}

TEST(AlignmentCommand, KeepsTheFaceTheDocumentAskedForWithAFaceOverride)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 1));
    Paragraph* p = s.Para(0);
    p->style.Change([&](ScriptStyle& changed) {
        changed.font = "Nimbus Mono PS";
        changed.requested_font = "Courier New";
        changed.set_mask |= kStyleFace;
    });

    ASSERT_TRUE(s.script_editor.DoAlignment(kAlignRight));
    EXPECT_EQ(p->style->requested_font, "Courier New");
    EXPECT_EQ(p->style->font, "Nimbus Mono PS");
    EXPECT_TRUE(p->style->IsSet(kStyleFace));
}

TEST(KeepWithNextCommand, TheFirstParagraphDecidesAndOffIsStoredAsNoOverride)
{
    struct Case {
        Element element;
        bool first_own;      // the first paragraph's own value, bit not set
        bool expect_bit;
        bool expect_resolved;
    };
    const Case cases[] = {
        {Element::Action, false, true, true},
        {Element::Action, true, false, false},
        // Off over an element that keeps with next: no override, the
        // element's value shows through.
        {Element::Character, true, false, true},
    };
    for (const Case& c : cases) {
        CommandScript s(Repeat(c.element, "ANNA", 3));
        s.Para(0)->style.Change([&](ScriptStyle& changed) { changed.keepwithnext = c.first_own; });
        s.Para(1)->style.Change([&](ScriptStyle& changed) {
            changed.keepwithnext = !c.first_own;
            changed.set_mask |= kStyleKeepWithNext;
        });
        s.Select(s.At(0, 0), s.At(1, 2));

        ASSERT_TRUE(s.script_editor.DoKeepWithNext());
        EXPECT_EQ(CurrentCommandName(*s), "Keep With Next");
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(s.Para(i)->style->IsSet(kStyleKeepWithNext), c.expect_bit) << i;
            EXPECT_EQ(Resolved(*s, s.Para(i)).keepwithnext, c.expect_resolved) << i;
        }
    }
}

TEST(PageBreakCommand, ActsOnTheFirstParagraphAloneAndLeavesACaretAtTheSelectionStart)
{
    CommandScript s(Repeat(Element::Action, "The door opens.", 5));
    s.Select(s.At(1, 2), s.At(3, 3));
    // The document keeps the caret: where the builder puts it, the
    // comparison of before and after Undo finds it.
    s->edit.caret = s.At(1, 2);

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoPageBreak(); });
    EXPECT_EQ(CurrentCommandName(*s), "Page Break");
    EXPECT_TRUE(s.Para(1)->style->IsSet(kStylePageBreakBefore));
    EXPECT_TRUE(s.Para(1)->style->pagebreakbefore);
    EXPECT_FALSE(s.Para(2)->style->IsSet(kStylePageBreakBefore));
    EXPECT_FALSE(s.Para(3)->style->IsSet(kStylePageBreakBefore));
    EXPECT_EQ(s->edit.caret, s.At(1, 2));
    EXPECT_EQ(s->edit.selection.start, s->edit.selection.end) << "no selection is left";
    s->paginator->Finish();
    ASSERT_GE(s->paginator->GetPages().GetCount(), 2u);
    EXPECT_EQ(s->paginator->GetPages().Item(1).start.paragraph, s.Para(1)) << "laid out again";

    // Asked again at the caret, the break goes.
    ASSERT_TRUE(s.script_editor.DoPageBreak());
    EXPECT_FALSE(s.Para(1)->style->IsSet(kStylePageBreakBefore));
    EXPECT_FALSE(s.Para(1)->style->pagebreakbefore);
    s->paginator->Finish();
    EXPECT_EQ(s->paginator->GetPages().GetCount(), 1u);
}

TEST(ScriptStyleCommand, BuildersMakeNothingWithoutAValidRange)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 2));
    s->edit.caret = ScriptPosition();
    s->edit.selection = ScriptRange();
    EXPECT_FALSE(s.script_editor.DoAlignment(kAlignRight));
    EXPECT_FALSE(s.script_editor.DoKeepWithNext());
    EXPECT_FALSE(s.script_editor.DoPageBreak());
    EXPECT_FALSE(s.script_editor.DoScriptStyleByName("Dialogue"));

    // A detached paragraph is not in the chain.
    Paragraph detached(nullptr);
    s->edit.caret = ScriptPosition(&detached, 0);
    EXPECT_FALSE(s.script_editor.DoAlignment(kAlignRight));
    EXPECT_FALSE(s.script_editor.CanUndo());

    // A backward selection is no selection: the caret is the range.
    s.Select(s.At(1, 2), s.At(0, 1));
    ASSERT_TRUE(s.script_editor.DoAlignment(kAlignRight));
    EXPECT_TRUE(s.Para(0)->style->IsSet(kStyleAlign));
    EXPECT_FALSE(s.Para(1)->style->IsSet(kStyleAlign));
}

TEST(ScriptStyleCommand, TellsTheSessionTheWholeParagraphsAndRefusesAnUndoThatCollides)
{
    RecordingScript s(Repeat(Element::Action, "Rain falls.", 3));
    RecordingSession session;
    s->session = &session;
    s.Select(s.At(0, 2), s.At(1, 3));

    ASSERT_TRUE(s.script_editor.DoAlignment(kAlignRight));
    ASSERT_EQ(session.modified.size(), 1u);
    EXPECT_EQ(session.modified[0].start, s.At(0, 0));
    EXPECT_EQ(session.modified[0].end, s.At(1, 11));

    const wxString after = DocumentXml(*s);
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), after);
    EXPECT_TRUE(session.last_check_undoing);
    EXPECT_EQ(session.touched, (std::vector<Paragraph*>{s.Para(0), s.Para(1)}));
}

// A paragraph "Bold link tagged" whose three words are bold, a link and a
// breakdown tag, followed by an image run.
void MakeFormattedParagraph(Paragraph* p)
{
    p->GetLeaf(0)->text = "Bold link tagged";
    p->SplitLeaf(9);
    p->SplitLeaf(5);
    p->GetLeaf(0)->EditFormat().weight = kWeightBold;
    p->GetLeaf(0)->EditFormat().set_mask |= kStyleWeight;
    p->GetLeaf(1)->EditFormat().link = "https://example.org/";
    p->GetLeaf(1)->EditFormat().set_mask |= kStyleLink;
    p->GetLeaf(2)->EditFormat().tag_label = "Umbrella";
    p->GetLeaf(2)->EditFormat().tag_category = kCastCategory;
    p->GetLeaf(2)->EditFormat().set_mask |= kStyleTag;
    TextLeaf image(" ", ScriptStyle(nullptr, 0));
    image.EditFormat().set_mask |= kStyleImage;
    image.image_name = "storm.png";
    image.scale = 500;
    p->AppendLeaf(image);
}

TEST(ScriptStyleByNameCommand, LeavesPlainUntaggedTextInTheNewElementAndUndoBringsAllBack)
{
    RecordingScript s({{Element::Action, ""}, {Element::Action, "After."}});
    Paragraph* p = s.Para(0);
    MakeFormattedParagraph(p);
    p->SetNumber("7");
    p->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });
    const TextLeaves runs_before = p->GetLeaves();
    s->edit.caret = s.At(0, 2);

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoScriptStyleByName("Dialogue"); });
    EXPECT_EQ(CurrentCommandName(*s), "Dialogue");
    EXPECT_EQ(p->style->basestyle, "Dialogue");
    EXPECT_EQ(p->style->set_mask, 0u) << "the paragraph's own overrides are gone";
    EXPECT_EQ(p->Extras().number, "");
    EXPECT_EQ(p->GetText(), "Bold link tagged ");
    ASSERT_EQ(p->GetLeafCount(), 4u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(p->GetLeaf(i)->format == ScriptStyle(nullptr, 0)) << i;
    EXPECT_TRUE(p->GetLeaf(3)->IsImage());
    EXPECT_EQ(p->GetLeaf(3)->image_name, "storm.png");
    EXPECT_EQ(p->GetLeaf(3)->scale, 500);
    EXPECT_EQ(s.Para(1)->style->basestyle, "Action") << "outside the range";
    EXPECT_EQ(s->edit.selection.start, s->edit.selection.end);
    EXPECT_GT(s.changes.Count(ScriptChange::Kind::Structure), 0);

    s.changes.Clear();
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_GT(s.changes.Count(ScriptChange::Kind::Structure), 0) << "the outline rebuilds after Undo too";
    EXPECT_EQ(p->Extras().number, "7");
    EXPECT_EQ(p->style->basestyle, "Action");
    EXPECT_TRUE(p->style->IsSet(kStyleAlign));
    ASSERT_EQ(p->GetLeafCount(), runs_before.GetCount());
    for (size_t i = 0; i < runs_before.GetCount(); ++i)
        EXPECT_TRUE(p->GetLeaf(i)->format == runs_before[i].format) << i;
}

TEST(ScriptStyleByNameCommand, SceneStartsTakeTheOutlineLevelOfTheSceneBefore)
{
    CommandScript s({{Element::SceneHeading, "INT. HALL - DAY"},
                     {Element::Action, "Quiet."},
                     {Element::SceneHeading, "INT. ROOF - NIGHT"},
                     {Element::Action, "EXT. STREET - NIGHT"}});
    s.Para(0)->outline_level = 1;
    s.Para(2)->outline_level = 2;

    s->edit.caret = s.At(3, 0);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoScriptStyleByName("Scene Heading"); });
    EXPECT_EQ(s.Para(3)->outline_level, 2);

    s->edit.caret = s.At(2, 0);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoScriptStyleByName("Action"); });
    EXPECT_EQ(s.Para(2)->outline_level, 0);
}

TEST(ScriptStyleByNameCommand, StylesAreFoundByIndexOrByNameWithNormalTextForAnUnknownName)
{
    struct Case {
        int32_t index;  // -2: by the name below
        const char* name;
        bool made;
        const char* element;
    };
    const Case cases[] = {
        {kSceneHeading, "", true, "Scene Heading"},
        {kShot, "", true, "Shot"},
        {-1, "", false, "Action"},
        {kBuiltinCount, "", false, "Action"},
        {-2, "Montage", true, "Normal Text"},
        {-2, "dialogue", true, "Normal Text"},
    };
    for (const Case& c : cases) {
        CommandScript s(Repeat(Element::Action, "Rain.", 2));
        const bool made = c.index == -2 ? s.script_editor.DoScriptStyleByName(c.name) : s.script_editor.DoScriptStyle(c.index);
        EXPECT_EQ(made, c.made) << c.index << c.name;
        EXPECT_EQ(s.Para(0)->style->basestyle, c.element) << c.index << c.name;
        EXPECT_EQ(s.Para(1)->style->basestyle, "Action");
    }
}

TEST(ScriptStyleByNameCommand, InRevisionModeMarksTheParagraphsAndUndoTakesTheMarksBack)
{
    CommandScript s({{Element::Action, "Rain."}, {Element::Action, ""}, {Element::Action, "Sun."}});
    s->revision_mode = true;
    s->revision = 2;
    s.Select(s.At(0, 1), s.At(1, 0));

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoScriptStyleByName("Dialogue"); });
    EXPECT_EQ(s.Para(0)->GetLeaf(0)->format->revision, 2u);
    EXPECT_EQ(s.Para(1)->GetMarkAt(0).revision, 2u) << "an empty paragraph gets a margin mark";
    EXPECT_EQ(s.Para(2)->GetLeaf(0)->format->revision, 0u);
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_TRUE(s.Para(1)->Extras().marks.empty());
}

}  // namespace
