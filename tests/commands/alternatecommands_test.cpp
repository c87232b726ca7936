#include "command_fixture.h"

#include "commands/alternatecommands.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"

namespace {

using TextList = std::vector<std::string>;

std::vector<FixtureParagraph> OneLine(const std::string& text)
{
    return {{Element::SceneHeading, "INT. ROOM"}, {Element::Dialogue, text}, {Element::Action, "After."}};
}

// Gives the paragraph the alternates in number order, showing one of them.
void GiveAlts(Paragraph* p, const TextList& texts, int32_t shown)
{
    for (size_t n = 0; n < texts.size(); ++n) {
        if (static_cast<int32_t>(n) == shown) {
            p->GetLeaf(0)->text = wxString::FromUTF8(texts[n]);
            continue;
        }
        auto* holder = new Paragraph(p->owner);
        holder->GetLeaf(0)->text = wxString::FromUTF8(texts[n]);
        p->EditNested().alts.push_back(holder);
    }
    p->EditNested().current_alt = shown;
}

// The alternates in number order, the shown one taken from the paragraph.
TextList AltTexts(const Paragraph* p)
{
    TextList texts;
    size_t k = 0;
    for (size_t n = 0; n <= p->Nested().alts.size(); ++n) {
        if (static_cast<int32_t>(n) == p->Nested().current_alt)
            texts.push_back(p->GetText().utf8_string());
        else
            texts.push_back(p->Nested().alts[k++]->GetText().utf8_string());
    }
    return texts;
}

}  // namespace

TEST(NextPrevAlt, StepsThroughTheAlternatesAndWrapsAtBothEnds)
{
    struct Case {
        int32_t shown;
        bool next;
        int32_t expected;
    };
    const Case cases[] = {{1, true, 2}, {2, true, 0}, {0, false, 2}, {2, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << (c.next ? " next" : " previous"));
        CommandScript s(OneLine(""));
        Paragraph* p = s.Para(1);
        GiveAlts(p, {"A", "B", "C"}, c.shown);
        s->edit.caret = s.At(1, 1);
        ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoNextPrevAlt(p, c.next); });
        EXPECT_EQ(p->Nested().current_alt, c.expected);
        EXPECT_EQ(AltTexts(p), (TextList{"A", "B", "C"})) << "every alternate keeps its number";
        EXPECT_EQ(s->edit.caret, s.At(1, 1)) << "caret at the end of the paragraph";
    }
}

TEST(NextPrevAlt, WithoutAlternatesItSwitchesNothingYetStaysInTheHistory)
{
    CommandScript s(OneLine("Only."));
    const wxString before = DocumentXml(*s);
    EXPECT_TRUE(s.script_editor.DoNextPrevAlt(s.Para(1), true));
    EXPECT_TRUE(s.script_editor.CanUndo());
    EXPECT_EQ(DocumentXml(*s), before);
    s.script_editor.Undo();
    EXPECT_EQ(DocumentXml(*s), before);
}

TEST(NextPrevAlt, InRevisionModeTheShownTextIsMarkedAndUndoPutsTheUnmarkedTextBack)
{
    CommandScript s(OneLine(""));
    s->revision_mode = true;
    s->revision = 1;
    Paragraph* p = s.Para(1);
    GiveAlts(p, {"A", "B"}, 0);
    s->edit.caret = s.At(1, 1);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoNextPrevAlt(p, true); });
    EXPECT_EQ(p->GetLeaf(0)->format->revision, 1u);
    s.script_editor.Undo();
    EXPECT_EQ(p->GetText(), "A");
    EXPECT_EQ(p->GetLeaf(0)->format->revision, 0u);
}

TEST(AddAlt, ShowsASelectedCopyThatRedoBringsBackWithItsEditedText)
{
    CommandScript s(OneLine("Hello."));
    Paragraph* p = s.Para(1);
    // Each way the caret ends at the end of the paragraph.
    s->edit.caret = s.At(1, 6);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoAddAlt(p); });
    EXPECT_EQ(AltTexts(p), (TextList{"Hello.", "Hello."}));
    EXPECT_EQ(p->Nested().current_alt, 1);
    EXPECT_EQ(s->edit.selection.start, s.At(1, 0));
    EXPECT_EQ(s->edit.selection.end, s.At(1, 6));

    // The writer types over the copy, then undoes the Add Alt.
    p->GetLeaf(0)->text = "Hi.";
    s.script_editor.Undo();
    EXPECT_EQ(p->GetText(), "Hello.");
    EXPECT_TRUE(p->Nested().alts.empty());
    EXPECT_EQ(p->Nested().current_alt, 0);
    s.script_editor.Redo();
    EXPECT_EQ(AltTexts(p), (TextList{"Hello.", "Hi."}));
    EXPECT_EQ(p->Nested().current_alt, 1);
}

TEST(AddAlt, AddsTheHighestNumberWhateverIsShown)
{
    CommandScript s(OneLine(""));
    Paragraph* p = s.Para(1);
    GiveAlts(p, {"A", "B", "C"}, 0);
    s->edit.caret = s.At(1, 1);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoAddAlt(p); });
    EXPECT_EQ(AltTexts(p), (TextList{"A", "B", "C", "A"}));
    EXPECT_EQ(p->Nested().current_alt, 3);
}

TEST(DeleteAlt, ShowsANeighbourAndUndoShowsTheDeletedOneUnderItsOldNumber)
{
    struct Case {
        int32_t shown;
        TextList after;
        int32_t shown_after;
    };
    const Case cases[] = {
        {1, {"A", "C"}, 1},  // B deleted: C moves down to 1
        {2, {"A", "B"}, 1},  // C deleted: B stays 1
        {0, {"B", "C"}, 0},  // A deleted: B moves down to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown);
        CommandScript s(OneLine(""));
        Paragraph* p = s.Para(1);
        GiveAlts(p, {"A", "B", "C"}, c.shown);
        s->edit.caret = s.At(1, 1);
        ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoDeleteAlt(p); });
        EXPECT_EQ(AltTexts(p), c.after);
        EXPECT_EQ(p->Nested().current_alt, c.shown_after);
        s.script_editor.Undo();
        EXPECT_EQ(AltTexts(p), (TextList{"A", "B", "C"}));
        EXPECT_EQ(p->Nested().current_alt, c.shown);
    }
}

TEST(DeleteAlt, TheLastAlternateLeavesAPlainParagraph)
{
    CommandScript s(OneLine(""));
    Paragraph* p = s.Para(1);
    GiveAlts(p, {"A", "B"}, 1);
    s->edit.caret = s.At(1, 1);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoDeleteAlt(p); });
    EXPECT_EQ(p->GetText(), "A");
    EXPECT_TRUE(p->Nested().alts.empty());
    EXPECT_EQ(p->Nested().current_alt, 0);

    // A paragraph without alternates is refused and nothing is stored.
    const int changes = s.script_editor.Processor().GetChangeCount();
    EXPECT_FALSE(s.script_editor.DoDeleteAlt(p));
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes);
}

TEST(ShowAlts, JoinsEveryAlternateInNumberOrderAndUndoRestoresThemWithTheMarks)
{
    CommandScript s(OneLine(""));
    Paragraph* p = s.Para(1);
    GiveAlts(p, {"A", "B", "C"}, 1);
    p->SetMark(0, 2, "Ann");
    Paragraph* holder_a = p->Nested().alts[0];
    s->edit.caret = s.At(1, 1);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoShowAlts(p); });
    EXPECT_EQ(s->edit.caret, s.At(1, 11));
    EXPECT_EQ(p->GetText(), "A // B // C");
    EXPECT_TRUE(p->Nested().alts.empty());
    EXPECT_EQ(p->Nested().current_alt, 0);
    EXPECT_TRUE(p->Extras().marks.empty());
    s.script_editor.Undo();
    EXPECT_EQ(AltTexts(p), (TextList{"A", "B", "C"}));
    EXPECT_EQ(p->Nested().current_alt, 1);
    EXPECT_EQ(p->Nested().alts[0], holder_a);
    ASSERT_EQ(p->Extras().marks.size(), 1u);
    EXPECT_EQ(p->Extras().marks[0].revision, 2u);
}

TEST(SeparateAlts, SplitsAtEachDoubleSlashTrimmingBlanksAndShowsTheLastPiece)
{
    CommandScript s(OneLine("  A  // B //C  "));
    Paragraph* p = s.Para(1);
    p->SetMark(1, 1, "Bo");
    // A caret past the shortened text comes back to its end; Undo puts it at
    // the end of the joined text again.
    s->edit.caret = s.At(1, 15);
    // Undo and Redo give the same three alternates, not six.
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoSeparateAlts(p); });
    EXPECT_EQ(s->edit.caret, s.At(1, 3));
    EXPECT_EQ(AltTexts(p), (TextList{"A", "B", "C  "})) << "the last piece keeps its trailing blanks";
    EXPECT_EQ(p->Nested().current_alt, 2);
    EXPECT_TRUE(p->Extras().marks.empty());
    s.script_editor.Undo();
    EXPECT_EQ(p->GetText(), "  A  // B //C  ");
    EXPECT_TRUE(p->Nested().alts.empty());
    EXPECT_EQ(p->Extras().marks.size(), 1u);
}

TEST(SeparateAlts, AParagraphThatHasAlternatesIsRefused)
{
    CommandScript s(OneLine(""));
    Paragraph* p = s.Para(1);
    GiveAlts(p, {"A // B", "C"}, 0);
    EXPECT_FALSE(s.script_editor.DoSeparateAlts(p));
    EXPECT_FALSE(s.script_editor.CanUndo());
    EXPECT_EQ(AltTexts(p), (TextList{"A // B", "C"}));
}

TEST(EditAlts, ExchangesTheListAndShownNumberBothWays)
{
    CommandScript s(OneLine(""));
    Paragraph* p = s.Para(1);
    GiveAlts(p, {"A", "B", "C"}, 1);
    const std::vector<Paragraph*> old_alts = p->Nested().alts;
    auto* edited = new Paragraph(s.script.get());
    edited->GetLeaf(0)->text = "Z";
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoEditAlts(p, {edited}, 0); });
    EXPECT_EQ(AltTexts(p), (TextList{"B", "Z"}));
    s.script_editor.Undo();
    EXPECT_EQ(p->Nested().alts, old_alts);
    EXPECT_EQ(p->Nested().current_alt, 1);
    s.script_editor.Redo();
    EXPECT_EQ(p->Nested().alts, std::vector<Paragraph*>{edited});

    // A shown number past the list is refused.
    EXPECT_FALSE(s.script_editor.DoEditAlts(p, {new Paragraph(s.script.get())}, 2));
    EXPECT_EQ(p->Nested().alts, std::vector<Paragraph*>{edited});
}

TEST(Alternates, ARefusedCollaborationCheckChangesNothing)
{
    FakeSession session;
    CommandScript s(OneLine(""));
    s->session = &session;
    Paragraph* p = s.Para(1);
    GiveAlts(p, {"A", "B", "C"}, 1);
    ASSERT_TRUE(s.script_editor.DoNextPrevAlt(p, true));
    const wxString after = DocumentXml(*s);
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), after);
    EXPECT_EQ(p->Nested().current_alt, 2);
}
