#include "command_fixture.h"
#include "commands/editor_of.h"

#include "commands/notecommands.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"

#include <functional>

namespace {

const wxColour kNewSynopsisColour("#40A0FF");
const wxColour kRed("#FF0000");
const wxColour kGreen("#00FF00");

// Three paragraphs; the middle one has a note, a synopsis and a bookmark.
struct AnnotatedScript : RecordingScript {
    AnnotatedScript() : RecordingScript(Repeat(Element::Action, "A door creaks.", 3))
    {
        Paragraph* p = Para(1);
        p->SetNote("Old note");
        p->has_note = true;
        p->SetSynopsis("Old synopsis");
        p->has_synopsis = true;
        p->SetBookmark("Mark");
    }
};

TEST(AnnotationCommands, EachBuilderChangesItsFieldsUndoesAndRedoesExactly)
{
    using Builder = std::function<bool(Screenplay&, Paragraph*)>;
    using Check = std::function<void(const Paragraph&)>;
    struct Case {
        const char* name;
        Builder build;
        Check check;
    };
    const Case cases[] = {
        {"Create Note", [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoCreateNote(p, "Louder"); },
         [](const Paragraph& p) { EXPECT_EQ(p.Extras().note, "Louder"); EXPECT_TRUE(p.has_note); }},
        {"Edit Note", [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoEditNote(p, "Softer"); },
         [](const Paragraph& p) { EXPECT_EQ(p.Extras().note, "Softer"); EXPECT_TRUE(p.has_note); }},
        {"Delete Note", [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoDeleteNote(p); },
         [](const Paragraph& p) { EXPECT_EQ(p.Extras().note, ""); EXPECT_FALSE(p.has_note); }},
        {"Add Synopsis", [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoCreateSynopsis(p, "They flee"); },
         [](const Paragraph& p) { EXPECT_EQ(p.Extras().synopsis, "They flee"); EXPECT_TRUE(p.has_synopsis); }},
        {"Edit Synopsis",
         [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoEditSynopsis(p, "They stay", kNewSynopsisColour); },
         [](const Paragraph& p) { EXPECT_EQ(p.Extras().synopsis, "They stay"); EXPECT_TRUE(p.has_synopsis); }},
        {"Delete Synopsis", [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoDeleteSynopsis(p); },
         [](const Paragraph& p) {
             EXPECT_EQ(p.Extras().synopsis, "");
             EXPECT_FALSE(p.has_synopsis);
             EXPECT_EQ(p.Extras().synopsis_color, kNewSynopsisColour) << "the colour stays";
         }},
        {"Synopsis Color", [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoSynopsisColor(p, kGreen); },
         [](const Paragraph& p) { EXPECT_EQ(p.Extras().synopsis_color, kGreen); EXPECT_TRUE(p.has_synopsis); }},
        {"Bookmark", [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoBookmark(p, "Title"); },
         [](const Paragraph& p) { EXPECT_EQ(p.Extras().bookmark, "Title"); }},
        {"Delete Bookmark", [](Screenplay& s, Paragraph* p) { return EditorOf(s).DoDeleteBookmark(p); },
         [](const Paragraph& p) { EXPECT_EQ(p.Extras().bookmark, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnnotatedScript s;
        Paragraph* p = s.Para(1);
        // Undo leaves the caret at the paragraph's start, and the document
        // keeps the caret: it starts there.
        s->edit.caret = s.At(1, 0);
        ExpectExactUndoRedo(*s, [&] { return c.build(*s, p); });
        c.check(*p);
        EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), c.name);
        EXPECT_TRUE(s->IsModified());
        ASSERT_GT(s.changes.Count(ScriptChange::Kind::Text), 0);
        EXPECT_EQ(s.changes.Of(ScriptChange::Kind::Text).back().paragraph, p) << "its pages laid out again";
        EXPECT_EQ(s.Para(0)->Extras().edited_by, "") << "no text changed";
    }
}

TEST(EditNoteCommand, CreateOverwritesAnEmptyNoteStillCountsAndUndoRestoresTheFlag)
{
    AnnotatedScript s;
    ASSERT_TRUE(s.script_editor.DoCreateNote(s.Para(1), ""));
    EXPECT_TRUE(s.Para(1)->has_note);
    EXPECT_EQ(s.Para(1)->Extras().note, "");
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(1)->Extras().note, "Old note");
    EXPECT_TRUE(s.Para(1)->has_note);

    ASSERT_TRUE(s.script_editor.DoCreateNote(s.Para(2), "New"));
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_FALSE(s.Para(2)->has_note);
    EXPECT_EQ(s.Para(2)->Extras().note, "");
}

TEST(EditSynopsisCommand, AppliesTheParagraphsColourAndUndoGivesTheColourToRestore)
{
    AnnotatedScript s;

    // The editor shows its choice on the paragraph before OK.
    Paragraph* fresh = s.Para(2);
    fresh->SetSynopsisColour(kRed);
    ASSERT_TRUE(s.script_editor.DoCreateSynopsis(fresh, "Chase"));
    EXPECT_EQ(fresh->Extras().synopsis_color, kRed);
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Structure), 1) << "the outline rebuilds";
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Structure), 2);
    EXPECT_FALSE(fresh->has_synopsis);
    EXPECT_EQ(fresh->Extras().synopsis, "");
    EXPECT_EQ(fresh->Extras().synopsis_color, kNewSynopsisColour) << "the colour of a new synopsis";

    // Only the colour changed in the editor: undo and redo move the colour.
    Paragraph* p = s.Para(1);
    p->SetSynopsisColour(kGreen);
    ASSERT_TRUE(s.script_editor.DoEditSynopsis(p, "Old synopsis", kNewSynopsisColour));
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(p->Extras().synopsis_color, kNewSynopsisColour);
    EXPECT_TRUE(p->has_synopsis);
    ASSERT_TRUE(s.script_editor.Processor().Redo());
    EXPECT_EQ(p->Extras().synopsis_color, kGreen);
}

TEST(SynopsisColorCommand, ChangesOnlyTheColourOfAParagraphWithoutSynopsis)
{
    AnnotatedScript s;
    Paragraph* p = s.Para(0);
    ASSERT_TRUE(s.script_editor.DoSynopsisColor(p, kRed));
    EXPECT_EQ(p->Extras().synopsis_color, kRed);
    EXPECT_FALSE(p->has_synopsis);
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Structure), 0) << "no row comes or goes";
    const std::vector<ScriptChange> rows = s.changes.Of(ScriptChange::Kind::Outline);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].position, ScriptPosition(p, 0));
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(p->Extras().synopsis_color, kNewSynopsisColour);
}

TEST(AnnotationCommand, DoMovesTheCaretOnlyFromAnotherParagraphAndUndoAlways)
{
    AnnotatedScript s;
    s->edit.caret = s.At(1, 4);
    ASSERT_TRUE(s.script_editor.DoBookmark(s.Para(1), "Here"));
    EXPECT_EQ(s->edit.caret, s.At(1, 4));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::CaretPlaced), 0);

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s->edit.caret, s.At(1, 0));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::CaretPlaced), 1);
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::CaretRevealed), 1);

    s->edit.caret = s.At(0, 3);
    ASSERT_TRUE(s.script_editor.DoBookmark(s.Para(2), "There"));
    EXPECT_EQ(s->edit.caret, s.At(2, 0));
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::CaretPlaced), 2);
}

TEST(AnnotationCommand, ReportsTheParagraphAndRefusesAnUndoThatCollides)
{
    AnnotatedScript s;
    RecordingSession session;
    s->session = &session;
    Paragraph* p = s.Para(1);

    ASSERT_TRUE(s.script_editor.DoCreateNote(p, "Louder"));
    EXPECT_EQ(session.paras, std::vector<const Paragraph*>{p});
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(p->Extras().note, "Louder");
    EXPECT_EQ(session.touched, std::vector<Paragraph*>{p});
    EXPECT_EQ(session.paras.size(), 1u) << "a refused undo sends nothing";
}

TEST(AnnotationCommand, MakesNothingForAMissingOrForeignParagraph)
{
    AnnotatedScript s;
    CommandScript other(Repeat(Element::Action, "Elsewhere.", 1));
    EXPECT_FALSE(s.script_editor.DoCreateNote(nullptr, "Lost"));
    EXPECT_FALSE(s.script_editor.DoBookmark(other.Para(0), "Lost"));
    EXPECT_FALSE(s.script_editor.DoSynopsisColor(nullptr, kRed));
    EXPECT_FALSE(s.script_editor.CanUndo());
    EXPECT_EQ(other.Para(0)->Extras().bookmark, "");
}

}  // namespace
