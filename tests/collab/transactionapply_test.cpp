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

namespace {

// A random place in the local script.
ScriptPosition RandomPlace(SharedPair& s, std::mt19937& random)
{
    const std::vector<Paragraph*> chain = ChainOf(s.local->root);
    Paragraph* p = chain[std::uniform_int_distribution<size_t>(0, chain.size() - 1)(random)];
    return ScriptPosition(p, std::uniform_int_distribution<int32_t>(0, p->GetLength())(random));
}

ScriptRange RandomRange(SharedPair& s, std::mt19937& random)
{
    ScriptPosition a = RandomPlace(s, random);
    ScriptPosition b = RandomPlace(s, random);
    if (b.IsBefore(a))
        std::swap(a, b);
    return ScriptRange(a, b);
}

// One random edit of the local script, typing runs ended.
void RandomEdit(SharedPair& s, std::mt19937& random)
{
    static const char* const words[] = {"rain", "Mud ", "x", "DOOR", "é ü", "and then"};
    static const char* const elements[] = {"Action", "Character", "Dialogue", "Scene Heading", "Transition", "Shot"};
    ScriptEditor& editor = s.Editor();
    const int what = std::uniform_int_distribution<int>(0, 11)(random);
    const ScriptPosition at = RandomPlace(s, random);
    s.local->edit.SetCaret(at);
    s.local->edit.ClearSelection();
    switch (what) {
    case 0:
    case 1:
        Type(editor, words[random() % 6]);
        break;
    case 2:
        for (int i = 0, n = static_cast<int>(random() % 4) + 1; i < n; ++i)
            editor.DoTypingDelete(random() % 2 == 0);
        Type(editor, words[random() % 6]);
        break;
    case 3:
        editor.DoTypingParagraph();
        break;
    case 4: {
        const ScriptRange range = RandomRange(s, random);
        s.local.Select(range.start, range.end);
        editor.DoDeleteSelection();
        break;
    }
    case 5:
        editor.DoEditFountain(RandomRange(s, random), random() % 2 == 0 ? "Sun\n\nINT. CAR - DAY\n\nBOB\nHi." : "gone", false);
        break;
    case 6:
        editor.DoScriptStyleByName(elements[random() % 6]);
        break;
    case 7: {
        const ScriptRange range = RandomRange(s, random);
        s.local.Select(range.start, range.end);
        editor.DoSelectionBold();
        break;
    }
    case 8: {
        const ScriptRange range = RandomRange(s, random);
        s.local.Select(range.start, range.end);
        editor.DoSelectionCase(false, random() % 2 == 0);
        break;
    }
    case 9:
    case 10:
        editor.Processor().Undo();
        break;
    default:
        editor.Processor().Redo();
        break;
    }
    editor.EndTyping(false, false);
}

TEST(TransactionEquivalence, ASeededRandomRunOfEditsKeepsBothCopiesEqualAfterEveryTransaction)
{
    for (const unsigned seed : {7u, 1234u}) {
        SharedPair s(Scene());
        std::mt19937 random(seed);
        for (int step = 0; step < 150; ++step) {
            const size_t first = s.sink.sent.size();
            RandomEdit(s, random);
            std::string headers;
            for (size_t i = first; i < s.sink.sent.size(); ++i)
                headers += " " + s.sink.sent[i].header.utf8_string();
            ASSERT_EQ(s.Deliver(), 0) << "seed " << seed << " step " << step << ":" << headers << "; refused "
                                      << s.refused_headers.front();
            ASSERT_EQ(s.Difference(false), "") << "seed " << seed << " step " << step << ":" << headers;
        }
    }
}

}  // namespace
