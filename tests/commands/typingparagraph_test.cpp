#include "command_fixture.h"

#include "commands/scripteditor.h"
#include "commands/typingcommands.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

namespace {

std::vector<FixtureParagraph> SpeakerScene()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Character, "ANNA (V.O.)"},
            {Element::Dialogue, "We wait here."}};
}

Element ElementOf(Paragraph* p)
{
    for (int32_t i = kBuiltinCount - 1; i >= 0; --i) {
        if (p->style->IsBuiltinType(i))
            return static_cast<Element>(i);
    }
    return Element::NormalText;
}

struct EnterCase {
    const char* what;
    size_t paragraph;
    int offset;
    std::vector<std::string> texts;
    size_t new_index;   // where the new paragraph stands
    Element element;    // its element
    size_t caret_index;
    int caret_offset;
};

// Learning names is the builder's, outside the command's undo: these tests
// of the command keep it off.
struct NoAutocomplete {
    NoAutocomplete() { GetPrefs().SetBool("Autocomplete", false); }
    ~NoAutocomplete() { GetPrefs().SetBool("Autocomplete", true); }
};

TEST(Enter, MakesOneUndoableParagraphWhereverTheCaretStands)
{
    NoAutocomplete off;
    const EnterCase cases[] = {
        {"end of a Character cue", 2, 11,
         {"INT. BARN - NIGHT", "Rain hammers the roof.", "ANNA (V.O.)", "", "We wait here."}, 3,
         Element::Dialogue, 3, 0},
        {"middle of Action", 1, 5,
         {"INT. BARN - NIGHT", "Rain ", "hammers the roof.", "ANNA (V.O.)", "We wait here."}, 2,
         Element::Action, 2, 0},
        {"start of a paragraph", 1, 0,
         {"INT. BARN - NIGHT", "", "Rain hammers the roof.", "ANNA (V.O.)", "We wait here."}, 1,
         Element::Action, 2, 0},
        {"start of the script", 0, 0,
         {"", "INT. BARN - NIGHT", "Rain hammers the roof.", "ANNA (V.O.)", "We wait here."}, 0,
         Element::SceneHeading, 1, 0},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.what);
        CommandScript s(SpeakerScene());
        s->edit.caret = s.At(c.paragraph, c.offset);
        ExpectExactUndoRedo(*s, [&] {
            s.script_editor.DoTypingParagraph();
            return s.script_editor.CanUndo();
        });
        EXPECT_EQ(Texts(*s), c.texts);
        EXPECT_EQ(ElementOf(s.Para(c.new_index)), c.element);
        EXPECT_EQ(s->edit.caret, s.At(c.caret_index, c.caret_offset));
        EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Typing");
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(s.Para(i)->index, i) << "numbered in order";
    }
}

TEST(Enter, ReplacesTheSelectionAndUndoPutsItBack)
{
    NoAutocomplete off;
    CommandScript s(SpeakerScene());
    s.Select(s.At(1, 5), s.At(3, 3));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoTypingParagraph();
        return s.script_editor.CanUndo();
    });
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"INT. BARN - NIGHT", "Rain ", "wait here."}));
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"INT. BARN - NIGHT", "Rain hammers the roof.",
                                                   "ANNA (V.O.)", "We wait here."}));
}

TEST(Enter, MovesALockedPageBreakAfterTheCaretAndKeepsMarksOnTheirCharacters)
{
    NoAutocomplete off;
    for (bool revision_mode : {false, true}) {
        SCOPED_TRACE(revision_mode);
        CommandScript s(SpeakerScene());
        s->revision_mode = revision_mode;
        s->revision = 1;
        Paragraph* p = s.Para(1);
        p->page_break = true;
        p->break_at = 13;
        p->SetBreakOnto("3");
        p->SetMark(0, 2, "Ann");
        p->SetMark(5, 2, "Ann");
        p->SetMark(13, 2, "Bo");
        s->edit.caret = s.At(1, 5);
        ExpectExactUndoRedo(*s, [&] {
            s.script_editor.DoTypingParagraph();
            return s.script_editor.CanUndo();
        });
        Paragraph* second = s.Para(2);
        EXPECT_FALSE(p->page_break);
        EXPECT_TRUE(second->page_break);
        EXPECT_EQ(second->break_at, 8);
        EXPECT_EQ(second->Extras().break_onto, "3");
        EXPECT_EQ(second->GetMarkAt(8).edited_by, "Bo");
        EXPECT_EQ(p->GetMarkAt(0).edited_by, "Ann");
        s.script_editor.Undo();
        EXPECT_TRUE(p->page_break);
        EXPECT_EQ(p->break_at, 13);
        EXPECT_EQ(p->GetMarkAt(5).edited_by, "Ann");
        EXPECT_EQ(p->GetMarkAt(13).edited_by, "Bo");
    }
}

TEST(Enter, TheNewParagraphDoesNotInheritTheParagraphsOwnBreaks)
{
    CommandScript s(SpeakerScene());
    Paragraph* p = s.Para(1);
    p->style.Change([&](ScriptStyle& changed) {
        changed.set_mask |= kStyleKeepWithNext | kStylePageBreakBefore;
        changed.keepwithnext = true;
        changed.pagebreakbefore = true;
    });
    s->edit.caret = s.At(1, 5);
    s.script_editor.DoTypingParagraph();
    const ScriptStyle made = s->ResolveStyle(s.Para(2)->style);
    EXPECT_FALSE(made.keepwithnext);
    EXPECT_FALSE(made.pagebreakbefore);
    EXPECT_TRUE(s->ResolveStyle(p->style).keepwithnext) << "the split paragraph keeps its own";
}

TEST(Enter, LeavingACharacterCueLearnsTheNameButNotFromATransition)
{
    GetPrefs().SetBool("Autocomplete", true);
    CommandScript s(SpeakerScene());
    s->characters.Clear();
    s->edit.caret = s.At(2, 11);
    s.script_editor.DoTypingParagraph();
    ASSERT_EQ(s->characters.GetCount(), 1u);
    EXPECT_EQ(s->characters[0], "ANNA");

    CommandScript t({{Element::Character, "CUT TO:"}});
    t->characters.Clear();
    t->transitions.Clear();
    t->transitions.Add("CUT TO:");
    t->edit.caret = t.At(0, 7);
    t.script_editor.DoTypingParagraph();
    EXPECT_TRUE(t->characters.IsEmpty());

    GetPrefs().SetBool("Autocomplete", false);
    CommandScript u(SpeakerScene());
    u->characters.Clear();
    u->edit.caret = u.At(2, 11);
    u.script_editor.DoTypingParagraph();
    EXPECT_TRUE(u->characters.IsEmpty());
    GetPrefs().SetBool("Autocomplete", true);
}

}  // namespace
