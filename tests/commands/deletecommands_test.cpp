#include "command_fixture.h"

#include "commands/deletecommands.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <cctype>

namespace {

// A session that records the transactions sent to it.
class DeleteKindsSession : public FakeSession {
public:
    void SendDelete(const ScriptRange& range) override { Note("DELETE", range); }
    void SendTypeDelete(const ScriptRange& range) override { Note("TYPEDEL", range); }
    void SendInsert(const ScriptRange& range, bool whole) override
    {
        Note(whole ? "INSERT whole" : "INSERT", range);
    }
    void SendMarks(const ScriptRange& range) override { Note("MARKS", range); }

    std::vector<std::string> sent;

private:
    void Note(const std::string& what, const ScriptRange& range)
    {
        sent.push_back(what + " " + Position(range.start) + "-" + Position(range.end));
    }
};

std::vector<FixtureParagraph> FourParagraphs()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Character, "ANNA"},
            {Element::Dialogue, "We wait here."}};
}

// The selection alone, as Undo of a deletion leaves the view (the document
// keeps the caret, else the selection start, as its last position).
void SelectOnly(CommandScript& s, const ScriptPosition& from, const ScriptPosition& to)
{
    s.Select(from, to);
    s->edit.caret = ScriptPosition();
}

struct DeleteCase {
    const char* what;
    int from_paragraph, from_offset, to_paragraph, to_offset;
    std::vector<std::string> texts_after;
};

class DeleteRanges : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteRanges, RemovesTheRangeAndUndoRedoAreExact)
{
    const DeleteCase& c = GetParam();
    CommandScript s(FourParagraphs());
    SelectOnly(s, s.At(c.from_paragraph, c.from_offset), s.At(c.to_paragraph, c.to_offset));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoDeleteSelection();
        return s.script_editor.CanUndo();
    });
    EXPECT_EQ(Texts(*s), c.texts_after);
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Delete");
    EXPECT_EQ(s->edit.caret, static_cast<DeleteSelectionCommand*>(s.script_editor.Processor().GetCurrentCommand())
                                  ->GetCaretAfter());
}

INSTANTIATE_TEST_SUITE_P(
    DeleteSelection, DeleteRanges,
    ::testing::Values(
        DeleteCase{"inside one paragraph", 1, 5, 1, 13,
                   {"INT. BARN - NIGHT", "Rain the roof.", "ANNA", "We wait here."}},
        DeleteCase{"across paragraphs", 1, 5, 3, 3,
                   {"INT. BARN - NIGHT", "Rain wait here."}},
        DeleteCase{"whole paragraphs from a paragraph start", 1, 0, 3, 0,
                   {"INT. BARN - NIGHT", "We wait here."}},
        DeleteCase{"from a paragraph start into the next", 2, 0, 3, 3,
                   {"INT. BARN - NIGHT", "Rain hammers the roof.", "wait here."}},
        DeleteCase{"to the end of the last paragraph", 2, 2, 3, 13,
                   {"INT. BARN - NIGHT", "Rain hammers the roof.", "AN"}},
        DeleteCase{"the last paragraphs whole", 2, 0, 3, 13,
                   {"INT. BARN - NIGHT", "Rain hammers the roof."}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(DeleteSelection, DeletingEverythingLeavesOneEmptyParagraphOfTheFirstElementAndRedoReusesIt)
{
    CommandScript s(FourParagraphs());
    SelectOnly(s, s.At(0, 0), s.At(3, 13));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoDeleteSelection();
        return s.script_editor.CanUndo();
    });
    ASSERT_EQ(Texts(*s), std::vector<std::string>{""});
    Paragraph* empty = s->root;
    EXPECT_TRUE(empty->style->IsBuiltinType(kSceneHeading));
    EXPECT_EQ(s->edit.caret, ScriptPosition(empty, 0));

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(Texts(*s).size(), 4u);
    EXPECT_NE(s->root, empty) << "Undo takes the empty paragraph out";
    ASSERT_TRUE(s.script_editor.Processor().Redo());
    EXPECT_EQ(s->root, empty) << "Redo puts the same paragraph back";
}

// A removal up to the start of an empty last paragraph leaves that one:
// nothing stands in for the script, and Undo puts the rest back before it.
TEST(DeleteSelection, UpToTheStartOfAnEmptyLastParagraphLeavesItAndUndoIsExact)
{
    for (const int32_t from : {0, 1}) {
        SCOPED_TRACE(from == 0 ? "from the script's start" : "from inside the first paragraph");
        CommandScript s({{Element::Action, "A"}, {Element::Dialogue, "Go."}, {Element::Transition, ""}});
        SelectOnly(s, s.At(0, from), s.At(2, 0));
        ExpectExactUndoRedo(*s, [&] {
            s.script_editor.DoDeleteSelection();
            return s.script_editor.CanUndo();
        });
        EXPECT_EQ(Texts(*s), from == 0 ? std::vector<std::string>{""} : std::vector<std::string>{"A"});
        EXPECT_TRUE(s->GetLastParagraph()->style->IsBuiltinType(from == 0 ? kTransition : kAction));
    }
}

TEST(DeleteSelection, UndoSelectsTheRestoredTextAndLeavesNoCaret)
{
    CommandScript s(FourParagraphs());
    SelectOnly(s, s.At(1, 5), s.At(2, 2));
    s.script_editor.DoDeleteSelection();
    s.script_editor.Undo();
    EXPECT_EQ(s->edit.selection.start, s.At(1, 5));
    EXPECT_EQ(s->edit.selection.end, s.At(2, 2));
    EXPECT_EQ(s->edit.caret.paragraph, nullptr);
    EXPECT_FALSE(s->IsModified());
}

TEST(DeleteSelection, NothingHappensForAnEmptyOrBackwardSelection)
{
    CommandScript s(FourParagraphs());
    SelectOnly(s, s.At(1, 5), s.At(1, 5));
    s.script_editor.DoDeleteSelection();
    SelectOnly(s, s.At(2, 2), s.At(1, 5));
    s.script_editor.DoDeleteSelection();
    EXPECT_FALSE(s.script_editor.CanUndo());
    EXPECT_EQ(Texts(*s)[1], "Rain hammers the roof.");
}

// Marks inside the removed text, at its first character, right after it
// and at the start of both end paragraphs; a locked page break inside the
// removed part of the last paragraph.
TEST(DeleteSelection, UndoPutsBackTheMarksAndPageBreakThatStoodInsideTheRemovedText)
{
    for (bool revision_mode : {false, true}) {
        CommandScript s(FourParagraphs());
        s->revision_mode = revision_mode;
        s->revision = 2;
        Paragraph* first = s.Para(1);
        Paragraph* last = s.Para(3);
        first->SetMark(0, 1, "Ann");
        first->SetMark(5, 1, "Ann");
        first->SetMark(9, 2, "Bo");
        last->SetMark(0, 1, "Cy");
        last->SetMark(3, 1, "Cy");
        last->page_break = true;
        last->break_at = 1;
        last->SetBreakOnto("7");
        SelectOnly(s, s.At(1, 5), s.At(3, 3));
        const wxString after = ExpectExactUndoRedo(*s, [&] {
            s.script_editor.DoDeleteSelection();
            return s.script_editor.CanUndo();
        });
        ASSERT_TRUE(s.script_editor.Processor().Undo());
        EXPECT_EQ(first->GetMarkAt(9).edited_by, "Bo") << revision_mode;
        EXPECT_EQ(last->GetMarkAt(0).edited_by, "Cy") << revision_mode;
        EXPECT_EQ(last->break_at, 1) << revision_mode;
        ASSERT_TRUE(s.script_editor.Processor().Redo());
        // In revision mode the deletion point carries the current level.
        EXPECT_EQ(first->GetMarkAt(5).revision, revision_mode ? 2u : 1u);
    }
}

TEST(DeleteSelection, RevisionModeMarksTheDeletionPointAndUndoRemovesTheMark)
{
    CommandScript s(FourParagraphs());
    s->revision_mode = true;
    s->revision = 1;
    SelectOnly(s, s.At(1, 5), s.At(1, 14));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoDeleteSelection();
        return s.script_editor.CanUndo();
    });
    EXPECT_EQ(s.Para(1)->GetMarkAt(5).revision, 1u);
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_TRUE(s.Para(1)->Extras().marks.empty());
}

TEST(DeleteSelection, TellsTheSessionWhatItRemovesAndPutsBack)
{
    CommandScript s(FourParagraphs());
    DeleteKindsSession session;
    s->session = &session;
    s->revision_mode = true;
    s->revision = 1;
    SelectOnly(s, s.At(1, 5), s.At(2, 2));
    s.script_editor.DoDeleteSelection();
    EXPECT_EQ(session.sent, (std::vector<std::string>{"DELETE 1@5-2@2", "MARKS 1@5-1@5"}));
    EXPECT_EQ(session.touched.size(), 0u) << "a first Do is never checked";

    session.sent.clear();
    session.allow = false;
    const wxString removed = DocumentXml(*s);
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), removed) << "a refused undo changes nothing";
    EXPECT_TRUE(session.sent.empty());

    session.allow = true;
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(session.sent, (std::vector<std::string>{"MARKS 1@5-1@5", "INSERT 1@5-2@2"}));
}

TEST(DeleteSelection, TheModifiedStateFollowsTheSavePoint)
{
    CommandScript s(FourParagraphs());
    SelectOnly(s, s.At(0, 0), s.At(0, 4));
    s.script_editor.DoDeleteSelection();
    EXPECT_TRUE(s->IsModified());
    s->SetModified(false);
    EXPECT_FALSE(s->IsModified());
    s.script_editor.Undo();
    EXPECT_TRUE(s->IsModified());
    s.script_editor.Redo();
    EXPECT_FALSE(s->IsModified());
}

// A command keeps the paragraphs it touched to check them on its next undo
// or redo, and refuses when one no longer exists. Its own undo and redo
// make and remove paragraphs: that must never refuse them.
TEST(DeleteSelection, OwnUndoAndRedoOfParagraphsMadeAndRemovedGoAheadInASession)
{
    struct Case {
        const char* what;
        std::function<void(CommandScript&)> edit;
    };
    const std::vector<Case> cases = {
        {"a deletion that joins paragraphs",
         [](CommandScript& s) {
             SelectOnly(s, s.At(1, 5), s.At(3, 3));
             s.script_editor.DoDeleteSelection();
         }},
        {"Enter inside a paragraph",
         [](CommandScript& s) {
             s->edit.SetCaret(s.At(1, 4));
             s.script_editor.DoTypingParagraph();
         }},
        {"a backspace that joins a paragraph to the one before",
         [](CommandScript& s) {
             s->edit.SetCaret(s.At(2, 0));
             s.script_editor.DoTypingDelete(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandScript s(FourParagraphs());
        FakeSession session;
        s->session = &session;
        // The texts: the document also keeps the caret, which each case
        // places before its edit.
        const std::vector<std::string> before = Texts(*s);
        c.edit(s);
        s.script_editor.EndTyping(false, false);
        const std::vector<std::string> after = Texts(*s);
        ASSERT_NE(after, before);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(s.script_editor.Processor().Undo()) << "round " << round;
            EXPECT_EQ(Texts(*s), before);
            ASSERT_TRUE(s.script_editor.Processor().Redo()) << "round " << round;
            EXPECT_EQ(Texts(*s), after);
        }
    }
}

}  // namespace
