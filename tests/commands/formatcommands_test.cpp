#include "command_fixture.h"
#include "commands/editor_of.h"

#include "commands/formatcommands.h"
#include "commands/scripteditor.h"
#include "formatting/highlightpicker.h"
#include "harness/modal_answers.h"
#include "model/paragraph.h"
#include "prefs/prefs.h"

#include <wx/colordlg.h>

namespace {

// The name of the command the history would undo next.
wxString UndoName(Screenplay& script)
{
    const wxCommand* command = EditorOf(script).Processor().GetCurrentCommand();
    return command != nullptr ? command->GetName() : wxString();
}

// Keeps the last highlight colour and the colour dialog's data as they were.
struct HighlightPrefs {
    HighlightPrefs() : colour(GetPrefs().GetColour("Colors/Highlight")), data(GetPrefs().GetString("Colors/Color data")) {}
    ~HighlightPrefs()
    {
        GetPrefs().SetColour("Colors/Highlight", colour);
        GetPrefs().SetString("Colors/Color data", data);
    }
    wxColour colour;
    wxString data;
};

std::string BackgroundAt(Paragraph* p, int32_t offset)
{
    const TextLeaf* run = p->GetLeafAt(offset);
    return run->format->IsSet(kStyleBackground) ? run->format->bgcolor.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() : "none";
}

TEST(CharacterStyleCommand, BoldIsDecidedByTheTwoEndsOfTheSelection)
{
    struct Case {
        const char* marked;
        const char* expected;
    };
    const Case cases[] = {
        {"<b>Ab</b>cd<b>eF</b>", "AbcdeF"},      // both ends bold: bold comes off everywhere
        {"Ab<b>cd</b>eF", "<b>AbcdeF</b>"},       // first character plain: all of it bold
    };
    for (const Case& c : cases) {
        CommandScript s({{Element::Action, ""}});
        s.Para(0)->FromMarkedText(c.marked);
        s.Para(0)->MergeLeaves();
        s.Select(s.At(0, 0), s.At(0, 6));
        ExpectExactUndoRedo(*s, [&] {
            s.script_editor.DoSelectionBold();
            return true;
        });
        EXPECT_EQ(Marked(s.Para(0)), c.expected) << c.marked;
        EXPECT_EQ(UndoName(*s), "Bold");
        EXPECT_EQ(s->edit.selection.start, s.At(0, 0));
        EXPECT_EQ(s->edit.selection.end, s.At(0, 6));
        EXPECT_EQ(s->edit.caret, s.At(0, 6)) << "the caret stays at the end it was at";
    }
}

TEST(CharacterStyleCommand, WithNothingSelectedTheFormatWaitsForTyping)
{
    CommandScript s({{Element::Action, "Rain falls."}});
    s->edit.caret = s.At(0, 4);
    const wxString before = DocumentXml(*s);
    const int changes = s.script_editor.Processor().GetChangeCount();
    EXPECT_FALSE(s.script_editor.IsSelectionBold());

    s.script_editor.DoSelectionBold();
    s.script_editor.DoSelectionItalic();

    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes) << "no command";
    EXPECT_EQ(DocumentXml(*s), before) << "no text changed";
    ASSERT_NE(s->typing_format, nullptr);
    EXPECT_EQ(s->typing_format->weight, kWeightBold);
    EXPECT_EQ(s->typing_format->slant, kSlantItalic);
    EXPECT_TRUE(s.script_editor.IsSelectionBold());
    EXPECT_TRUE(s.script_editor.IsSelectionItalic());

    s.script_editor.DoSelectionBold();
    EXPECT_FALSE(s.script_editor.IsSelectionBold()) << "a second Bold takes it back off the pending format";
}

TEST(CharacterStyleCommand, AFormatForTypingKeepsTheAutocompleteListAndTheCapitalNext)
{
    CommandScript s({{Element::Action, "Rain falls."}});
    s->edit.caret = s.At(0, 11);
    s.script_editor.DoTyping(" ", false);
    s->edit.capitalize_next = true;
    s.changes.Clear();

    s.script_editor.DoSelectionBold();

    EXPECT_EQ(s.script_editor.m_typing_command, nullptr) << "the typing run ended";
    EXPECT_TRUE(s->edit.capitalize_next);
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::TypingEnded), 0) << "the autocomplete list stays";
    ASSERT_NE(s->typing_format, nullptr);
    EXPECT_EQ(s->typing_format->weight, kWeightBold);
}

TEST(CharacterStyleCommand, HighlightTogglesTheLastColourAndDropsTheSelection)
{
    HighlightPrefs keep;
    GetPrefs().SetColour("Colors/Highlight", wxColour("#00FF00"));
    CommandScript s({{Element::Action, "Rain falls."}});

    s.Select(s.At(0, 0), s.At(0, 4));
    s.script_editor.DoSelectionHighlight(-1);
    EXPECT_EQ(BackgroundAt(s.Para(0), 0), "#00FF00") << "plain text takes the last colour";
    EXPECT_EQ(BackgroundAt(s.Para(0), 5), "none");
    EXPECT_FALSE(s->edit.selection.IsValid());
    EXPECT_EQ(s->edit.caret, s.At(0, 4));
    EXPECT_EQ(UndoName(*s), "Highlight");

    s.Select(s.At(0, 0), s.At(0, 4));
    EXPECT_TRUE(s.script_editor.IsSelectionHighlighted());
    s.script_editor.DoSelectionHighlight(-1);
    EXPECT_EQ(BackgroundAt(s.Para(0), 0), "#FFFFFF") << "highlighted text goes back to white";
    EXPECT_FALSE(s.script_editor.IsSelectionHighlighted());

    s.Select(s.At(0, 5), s.At(0, 10));
    s.script_editor.DoSelectionHighlight(3);
    EXPECT_EQ(BackgroundAt(s.Para(0), 5), "#3399FF");
    s.Select(s.At(0, 0), s.At(0, 4));
    s.script_editor.DoSelectionHighlight(-1);
    EXPECT_EQ(BackgroundAt(s.Para(0), 0), "#3399FF") << "the picked colour is the last one now";
    EXPECT_EQ(GetPrefs().GetColour("Colors/Highlight"), wxColour("#3399FF"));
}

namespace {

// What the Highlight menu's last item does: the colour dialog, then the
// picked colour, or nothing when it is cancelled.
void PickAndHighlight(Screenplay& screenplay)
{
    wxColour colour;
    if (PickHighlightColour(colour))
        EditorOf(screenplay).DoSelectionHighlight(colour);
}

}  // namespace

TEST(CharacterStyleCommand, HighlightWithAColourFromTheColourDialog)
{
    HighlightPrefs keep;
    ScopedModalAnswers answers;
    CommandScript s({{Element::Action, "Rain falls."}});
    const int changes = s.script_editor.Processor().GetChangeCount();

    s.Select(s.At(0, 0), s.At(0, 4));
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    PickAndHighlight(*s);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes) << "a cancelled dialog does nothing";
    EXPECT_TRUE(s->edit.selection.IsValid());

    answers.AnswerNextDialog([](wxDialog& dialog) {
        auto* colours = dynamic_cast<wxColourDialog*>(&dialog);
        EXPECT_NE(colours, nullptr);
        if (colours != nullptr) {
            colours->GetColourData().SetColour(wxColour("#123456"));
            colours->GetColourData().SetCustomColour(0, wxColour("#654321"));
        }
        return wxID_OK;
    });
    PickAndHighlight(*s);
    EXPECT_EQ(BackgroundAt(s.Para(0), 0), "#123456");
    EXPECT_EQ(GetPrefs().GetColour("Colors/Highlight"), wxColour("#123456"));
    EXPECT_EQ(GetPrefs().GetColourData().GetCustomColour(0), wxColour("#654321"));
}

TEST(CharacterStyleCommand, LinksAndTags)
{
    CommandScript s({{Element::Action, "Rain falls."}});
    s.Select(s.At(0, 0), s.At(0, 4));
    s.script_editor.DoSelectionLink("https://example.org/");
    EXPECT_EQ(s.Para(0)->GetLeaf(0)->format->link, "https://example.org/");
    EXPECT_TRUE(s.script_editor.IsSelectionLink());

    // An empty target changes no run but is still one step of the history.
    s.Select(s.At(0, 5), s.At(0, 10));
    const wxString before = DocumentXml(*s);
    const int changes = s.script_editor.Processor().GetChangeCount();
    s.script_editor.DoSelectionLink("");
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes + 1);
    EXPECT_EQ(UndoName(*s), "Link");
    EXPECT_EQ(DocumentXml(*s), before);

    s.Select(s.At(0, 0), s.At(0, 4));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoRemoveLink();
        return true;
    });
    EXPECT_EQ(UndoName(*s), "Remove Link");
    EXPECT_TRUE(s.Para(0)->GetLeaf(0)->format->link.empty());
    EXPECT_FALSE(s.Para(0)->GetLeaf(0)->format->IsSet(kStyleLink));

    // Untag over runs of two categories takes both tags away.
    s.Para(0)->FromMarkedText(wxS("<tag_label=\"RAIN\"><tag_category=\"c1\">Rain</tag_category></tag_label> "
                                  "<tag_label=\"FALLS\"><tag_category=\"c2\">falls</tag_category></tag_label>."));
    s.Para(0)->MergeLeaves();
    s.Select(s.At(0, 0), s.At(0, 11));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoSelectionUntag();
        return true;
    });
    EXPECT_EQ(Marked(s.Para(0)), "Rain falls.");
    EXPECT_EQ(UndoName(*s), "Untag");

    s.Select(s.At(0, 5), s.At(0, 10));
    s.script_editor.DoSelectionTag("FALLS", "c2");
    EXPECT_EQ(s.Para(0)->GetLeafAt(5)->format->tag_label, "FALLS");
    EXPECT_TRUE(s.Para(0)->GetLeafAt(5)->format->IsSet(kStyleTag));
    EXPECT_EQ(UndoName(*s), "Tag");
}

TEST(CharacterStyleCommand, StrikethroughLooksAtItsOwnEffectBitOnly)
{
    CommandScript s({{Element::Action, "Rain falls."}});
    s.Select(s.At(0, 0), s.At(0, 4));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoSelectionStrikethrough();
        return true;
    });
    EXPECT_EQ(Marked(s.Para(0)), "<strike>Rain</strike> falls.");
    EXPECT_EQ(UndoName(*s), "Strikethrough");

    s.Para(0)->GetLeaf(0)->EditFormat().AddEffects(kEffectAllCaps);
    EXPECT_TRUE(s.script_editor.IsSelectionStrikethrough()) << "capitals as well do not hide the strikethrough";
    s.script_editor.DoSelectionStrikethrough();
    EXPECT_FALSE(s.Para(0)->GetLeaf(0)->format->effects & kEffectStrikethrough);
    EXPECT_TRUE(s.Para(0)->GetLeaf(0)->format->effects & kEffectAllCaps) << "other effects stay";
}

TEST(CharacterStyleCommand, ASelectionOverTwoParagraphsTouchesOnlyTheSelectedText)
{
    CommandScript s({{Element::Action, "Rain falls."}, {Element::Action, "Wind  blows."}});
    // An image run in the second paragraph, inside the selection.
    TextLeaf image(" ", ScriptStyle());
    image.EditFormat().set_mask |= kStyleImage;
    image.image_name = "storm.png";
    image.scale = 500;
    s.Para(1)->SplitLeaf(5);
    s.Para(1)->InsertLeaf(image, 1);
    s.Para(1)->GetLeaf(0)->EditFormat().slant = kSlantItalic;
    s.Para(1)->GetLeaf(0)->EditFormat().set_mask |= kStyleSlant;
    s.Select(s.At(0, 5), s.At(1, 7));

    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoSelectionUnderline();
        return true;
    });
    EXPECT_EQ(Marked(s.Para(0)), "Rain <u>falls.</u>");
    EXPECT_EQ(Marked(s.Para(1)), "<i><u>Wind </u></i><u> </u><u> </u>blows.");
    EXPECT_TRUE(s.Para(1)->GetLeaf(1)->IsImage());
    EXPECT_EQ(s.Para(1)->GetLeaf(1)->image_name, "storm.png");
}

TEST(CharacterStyleCommand, ASelectionEndingAtAParagraphStartLeavesThatParagraphAlone)
{
    CommandScript s({{Element::Action, "Rain falls."}, {Element::Action, "Wind blows."}});
    s.Select(s.At(0, 5), s.At(1, 0));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoSelectionBold();
        return true;
    });
    EXPECT_EQ(Marked(s.Para(0)), "Rain <b>falls.</b>");
    ASSERT_EQ(s.Para(1)->GetLeafCount(), 1u);
    EXPECT_EQ(Marked(s.Para(1)), "Wind blows.");
}

TEST(CharacterStyleCommand, RevisionModeMarksTheTextAndUndoPutsEverythingBack)
{
    CommandScript s({{Element::Action, "Rain falls."}, {Element::Action, ""}, {Element::Action, "Wind."}});
    s->revision_mode = true;
    s->revision = 2;
    s.Select(s.At(0, 5), s.At(2, 4));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoSelectionItalic();
        return true;
    });
    EXPECT_EQ(s.Para(0)->GetLeafAt(6)->format->revision, 2u);
    EXPECT_EQ(s.Para(2)->GetLeafAt(0)->format->revision, 2u);
    EXPECT_EQ(s.Para(0)->GetLeafAt(0)->format->revision, 0u);
}

TEST(CharacterStyleCommand, AnUndoRefusedByTheSessionChangesNothing)
{
    FakeSession session;
    CommandScript s({{Element::Action, "Rain falls."}});
    s->session = &session;
    s.Select(s.At(0, 0), s.At(0, 4));
    s.script_editor.DoSelectionBold();
    EXPECT_EQ(session.checks, 0) << "the first Do is not checked";
    const wxString after = DocumentXml(*s);
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(session.checks, 1);
    EXPECT_TRUE(session.last_check_undoing);
    ASSERT_EQ(session.touched.size(), 1u);
    EXPECT_EQ(session.touched[0], s.Para(0));
    EXPECT_EQ(DocumentXml(*s), after);
}

TEST(CharacterStyleCommand, AlignmentOfTheSelectionIgnoresAnEmptyLastParagraph)
{
    CommandScript s({{Element::Action, "One."}, {Element::Action, "Two."}, {Element::Action, ""}});
    for (int i = 0; i < 2; ++i) {
        s.Para(i)->style.Change([&](ScriptStyle& changed) {
            changed.align = kAlignCentre;
            changed.set_mask |= kStyleAlign;
        });
    }
    s.Select(s.At(0, 0), s.At(2, 0));
    EXPECT_TRUE(s.script_editor.IsSelectionAlignment(kAlignCentre));
    EXPECT_FALSE(s.script_editor.IsSelectionAlignment(kAlignLeft));
    s.Select(s.At(1, 0), s.At(2, 0));
    s.Para(2)->GetLeaf(0)->text = "Three.";
    EXPECT_FALSE(s.script_editor.IsSelectionAlignment(kAlignCentre)) << "a last paragraph with text counts";
}

TEST(CharacterStyleCommand, NothingHappensOutsideTheChain)
{
    CommandScript s({{Element::Action, "Rain falls."}});
    s->edit.caret = ScriptPosition();
    const int changes = s.script_editor.Processor().GetChangeCount();
    s.script_editor.DoSelectionBold();
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes);
    EXPECT_EQ(s->typing_format, nullptr);
    EXPECT_FALSE(s.script_editor.IsSelectionHighlighted());
    EXPECT_FALSE(s.script_editor.IsSelectionAlignment(kAlignLeft));
}

}  // namespace
