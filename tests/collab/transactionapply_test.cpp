#include "collab_fixture.h"

#include "commands/scriptcommandprocessor.h"
#include "model/selection.h"
#include "model/titlepage.h"

#include <random>

namespace {

std::vector<FixtureParagraph> Scene()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Character, "ANNA"},
            {Element::Dialogue, "We should go."},
            {Element::Action, "She waits."}};
}

void Type(ScriptEditor& editor, const wxString& text)
{
    for (wxUniChar c : text)
        editor.DoTyping(wxString(c), false);
}

void Caret(SharedPair& s, size_t paragraph, int32_t offset)
{
    s.local->edit.SetCaret(s.local.At(paragraph, offset));
    s.local->edit.ClearSelection();
}

// The edits that the equivalence cases make, each ending its typing run.
struct Edit {
    const char* name;
    std::function<void(SharedPair&)> run;
};

const std::vector<Edit>& Edits()
{
    static const std::vector<Edit> edits = {
        {"typing run",
         [](SharedPair& s) {
             Caret(s, 1, 4);
             Type(s.Editor(), "ing rain");
         }},
        {"backspace and forward delete run",
         [](SharedPair& s) {
             Caret(s, 1, 8);
             s.Editor().DoTypingDelete(true);
             s.Editor().DoTypingDelete(true);
             Type(s.Editor(), "xy");
             s.Editor().DoTypingDelete(false);
         }},
        {"Enter in the middle",
         [](SharedPair& s) {
             Caret(s, 1, 5);
             s.Editor().DoTypingParagraph();
         }},
        {"Enter at the end",
         [](SharedPair& s) {
             Caret(s, 0, 17);
             s.Editor().DoTypingParagraph();
         }},
        {"Enter at the start",
         [](SharedPair& s) {
             Caret(s, 3, 0);
             s.Editor().DoTypingParagraph();
         }},
        {"Enter in an empty paragraph",
         [](SharedPair& s) {
             Caret(s, 0, 17);
             s.Editor().DoTypingParagraph();
             s.Editor().DoTypingParagraph();
         }},
        {"delete across paragraphs",
         [](SharedPair& s) {
             s.local.Select(s.local.At(1, 5), s.local.At(3, 3));
             s.Editor().DoDeleteSelection();
         }},
        {"delete whole paragraphs",
         [](SharedPair& s) {
             s.local.Select(s.local.At(1, 0), s.local.At(3, 0));
             s.Editor().DoDeleteSelection();
         }},
        {"delete everything",
         [](SharedPair& s) {
             s.local.Select(s.local.At(0, 0), s.local.At(4, 10));
             s.Editor().DoDeleteSelection();
         }},
        {"join by backspace",
         [](SharedPair& s) {
             Caret(s, 2, 0);
             s.Editor().DoTypingDelete(true);
         }},
        {"paste over a selection",
         [](SharedPair& s) {
             s.Editor().DoEditFountain(ScriptRange(s.local.At(1, 5), s.local.At(1, 12)),
                                       "falls\n\nEXT. YARD - DAY\n\nMud", false);
         }},
        {"element change",
         [](SharedPair& s) {
             Caret(s, 4, 2);
             s.Editor().DoScriptStyleByName("Shot");
         }},
        {"bold over two paragraphs",
         [](SharedPair& s) {
             s.local.Select(s.local.At(1, 5), s.local.At(3, 2));
             s.Editor().DoSelectionBold();
         }},
        {"upper case",
         [](SharedPair& s) {
             s.local.Select(s.local.At(3, 3), s.local.At(3, 9));
             s.Editor().DoSelectionCase(false, true);
         }},
    };
    return edits;
}

void ExpectConverged(SharedPair& s, const std::string& what)
{
    EXPECT_EQ(s.Deliver(), 0) << what;
    std::string headers;
    for (const SentTransaction& t : s.sink.sent)
        headers += " " + t.header.utf8_string();
    EXPECT_EQ(s.Difference(), "") << what << "; sent:" << headers;
}

TEST(TransactionEquivalence, EveryEditItsUndoAndItsRedoLeaveTheReceiverWithTheSameDocument)
{
    for (const Edit& edit : Edits()) {
        SharedPair s(Scene());
        ASSERT_EQ(s.Difference(), "") << "the two scripts differ before any edit";
        edit.run(s);
        s.Editor().EndTyping(false, false);
        ASSERT_FALSE(s.sink.sent.empty()) << edit.name;
        ExpectConverged(s, std::string(edit.name) + " (do)");
        ASSERT_TRUE(s.Editor().Processor().Undo()) << edit.name;
        ExpectConverged(s, std::string(edit.name) + " (undo)");
        ASSERT_TRUE(s.Editor().Processor().Redo()) << edit.name;
        ExpectConverged(s, std::string(edit.name) + " (redo)");
    }
}

}  // namespace
