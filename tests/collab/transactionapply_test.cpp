#include "collab_fixture.h"

#include "commands/clipboard_helpers.h"

#include "commands/scriptcommandprocessor.h"
#include "model/layout_fake_viewer.h"
#include "model/selection.h"
#include "model/titlepage.h"
#include "records/findspec.h"

#include <cstdlib>
#include <random>

namespace {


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
        {"forward deletes that empty a paragraph",
         [](SharedPair& s) {
             Caret(s, 2, 0);
             for (int i = 0; i < 4; ++i)
                 s.Editor().DoTypingDelete(false);
         }},
        {"delete the whole last paragraph",
         [](SharedPair& s) {
             // Undone, the paragraph comes back after the new last one.
             s.local.Select(s.local.At(4, 0), s.local.At(4, 10));
             s.Editor().DoDeleteSelection();
         }},
        {"delete whole paragraphs and the head of the last",
         [](SharedPair& s) {
             // The last paragraph stays: undone, the head joins it again.
             s.local.Select(s.local.At(3, 0), s.local.At(4, 3));
             s.Editor().DoDeleteSelection();
         }},
        {"delete the paragraph before the last, up to the last one's start",
         [](SharedPair& s) {
             // The last paragraph stays: undone, nothing comes after it.
             s.local.Select(s.local.At(3, 0), s.local.At(4, 0));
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
        {"paste words into an empty paragraph",
         [](SharedPair& s) {
             // Undone, the paragraph stays, empty, at every copy.
             Caret(s, 0, 17);
             s.Editor().DoTypingParagraph();
             s.Editor().EndTyping(false, false);
             PutOnClipboard("quietly");
             s.Editor().DoPasteUnformatted();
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
        {"bold typing into an empty paragraph",
         [](SharedPair& s) {
             Caret(s, 0, 17);
             s.Editor().DoTypingParagraph();
             s.Editor().EndTyping(false, false);
             s.local.Select(s.local.At(1, 0), s.local.At(1, 0));
             s.Editor().DoSelectionBold();
             Type(s.Editor(), "Hi");
         }},
        {"typing on the title page",
         [](SharedPair& s) {
             s.local->title_page->SetOpen(true);
             s.local->edit.SetCaret(ScriptPosition(FindParagraphByIndex(s.local->root, 16), 2));
             Type(s.Editor(), "NEW ");
             s.Editor().EndTyping(false, false);
             s.local->title_page->SetOpen(false);
         }},
        {"typing while revisions are marked",
         [](SharedPair& s) {
             for (CommandScript* side : {&s.local, &s.remote}) {
                 (*side)->revision_mode = true;
                 (*side)->revision = 1;
             }
             Caret(s, 3, 3);
             Type(s.Editor(), "really ");
         }},
        {"page layout",
         [](SharedPair& s) {
             // A new script selects revision level 0, which reading a
             // document drops; both start as a read one would.
             s.local->selected_revisions.clear();
             s.remote->selected_revisions.clear();
             PageLayoutSettings layout = s.local->GetPageLayout();
             layout.margin_left += 50;
             layout.break_on_sentences = false;
             s.Editor().DoPageLayout(layout);
         }},
        {"replace a paragraph's whole text by nothing",
         [](SharedPair& s) {
             // The paragraph stays, empty, at every copy.
             s.local.Select(s.local.At(2, 0), s.local.At(2, 4));
             FindSpec spec;
             spec.text = "ANNA";
             s.Editor().DoReplace(spec, "", false);
         }},
        {"replace a paragraph's whole text",
         [](SharedPair& s) {
             s.local.Select(s.local.At(2, 0), s.local.At(2, 4));
             FindSpec spec;
             spec.text = "ANNA";
             s.Editor().DoReplace(spec, "BEN", false);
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
        headers.append(" ").append(t.header.utf8_string());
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

ScriptPosition RandomPlace(SharedPair& s, std::mt19937& random)
{
    return RandomPlaceIn(*s.local, random);
}

ScriptRange RandomRange(SharedPair& s, std::mt19937& random)
{
    return RandomRangeIn(*s.local, random);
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

// Text typed in a format of its own (here a revision) into a paragraph that
// forward deletes emptied goes into that paragraph at the receiver too,
// not into a new paragraph before it.
TEST(TransactionEquivalence, TypingMarkedAsRevisedIntoAnEmptiedParagraphStaysInIt)
{
    SharedPair s(Scene());
    Caret(s, 2, 0);
    for (int i = 0; i < 4; ++i)
        s.Editor().DoTypingDelete(false);
    s.Editor().EndTyping(false, false);
    for (CommandScript* side : {&s.local, &s.remote}) {
        (*side)->revision_mode = true;
        (*side)->revision = 1;
    }
    Type(s.Editor(), "BOB");
    s.Editor().EndTyping(false, false);
    ASSERT_EQ(s.Deliver(), 0);
    EXPECT_EQ(s.Difference(), "");
    EXPECT_EQ(FindParagraphByIndex(s.remote->root, 2)->GetText(), "BOB");
}

// Edits of an empty paragraph (found by the relay convergence test): its
// element and the format over a range that ends in it reach the receiver.
TEST(TransactionEquivalence, EditsOfAnEmptyParagraphReachTheReceiver)
{
    struct Case {
        const char* what;
        std::function<void(SharedPair&)> run;
    };
    const Case cases[] = {
        {"element of an empty paragraph",
         [](SharedPair& s) {
             Caret(s, 2, 0);
             s.Editor().DoScriptStyleByName("Character");
         }},
        {"element of an empty last paragraph",
         [](SharedPair& s) {
             Caret(s, 4, 0);
             s.Editor().DoScriptStyleByName("Transition");
         }},
        {"underline up to the start of an empty paragraph",
         [](SharedPair& s) {
             s.local.Select(s.local.At(1, 0), s.local.At(2, 0));
             s.Editor().DoSelectionUnderline();
         }},
        {"element of an empty paragraph whose run is bold",
         [](SharedPair& s) {
             // Both copies hold the bold run, which the next text takes.
             for (CommandScript* side : {&s.local, &s.remote}) {
                 ScriptStyle bold = side->Para(2)->GetLeaf(0)->format;
                 bold.weight = kWeightBold;
                 bold.set_mask |= kStyleWeight;
                 TextLeaves runs;
                 runs.Add(TextLeaf(wxString(), bold));
                 side->Para(2)->SetLeaves(runs);
             }
             Caret(s, 2, 0);
             s.Editor().DoScriptStyleByName("Character");
         }},
        {"italic of an empty selection in an empty paragraph",
         [](SharedPair& s) {
             s.local.Select(s.local.At(2, 0), s.local.At(2, 0));
             s.Editor().DoSelectionItalic();
         }},
    };
    for (const Case& c : cases) {
        SharedPair s({{Element::SceneHeading, "INT. BARN - NIGHT"},
                      {Element::Action, "Rain."},
                      {Element::Action, ""},
                      {Element::Dialogue, "Go."},
                      {Element::Action, ""}});
        c.run(s);
        s.Editor().EndTyping(false, false);
        ExpectConverged(s, std::string(c.what) + " (do)");
        if (s.Editor().Processor().CanUndo()) {
            ASSERT_TRUE(s.Editor().Processor().Undo()) << c.what;
            ExpectConverged(s, std::string(c.what) + " (undo)");
            ASSERT_TRUE(s.Editor().Processor().Redo()) << c.what;
            ExpectConverged(s, std::string(c.what) + " (redo)");
        }
    }
}

// Empty runs are not saved, so two copies may hold different ones (found by
// the relay convergence test): text typed where one stands must still get
// the same format on both.
TEST(TransactionEquivalence, TypedTextGetsTheSameFormatWhateverEmptyRunsTheCopiesHold)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, bool>> sender;    // text, underlined
        std::vector<std::pair<const char*, bool>> receiver;
        int32_t at;
        bool underlined;  // the typed text at the sender
    };
    const Case cases[] = {
        {"empty paragraph, more empty runs at the receiver", {{"", true}}, {{"", true}, {"", false}, {"", false}}, 0,
         true},
        {"empty paragraph, more empty runs at the sender", {{"", true}, {"", false}}, {{"", true}}, 0, true},
        {"empty run before the text on both", {{"", true}, {"Rain falls", false}}, {{"", true}, {"Rain falls", false}},
         0, true},
        {"empty run in the middle at the receiver", {{"Rain falls", false}},
         {{"Rain", false}, {"", true}, {" falls", false}}, 4, false},
        {"empty run at the end at the receiver", {{"Rain falls", false}}, {{"Rain falls", false}, {"", true}}, 10,
         false},
    };
    for (const Case& c : cases) {
        SharedPair s({{Element::SceneHeading, "INT. BARN - NIGHT"}, {Element::Action, "x"}});
        auto build = [](Paragraph* p, const std::vector<std::pair<const char*, bool>>& runs) {
            ScriptStyle plain = p->GetLeaf(0)->format;
            ScriptStyle underlined = plain;
            underlined.underline = 1;
            underlined.set_mask |= kStyleUnderline;
            TextLeaves leaves;
            for (const auto& [text, underline] : runs)
                leaves.Add(TextLeaf(wxString::FromUTF8(text), underline ? underlined : plain));
            p->SetLeaves(leaves);
        };
        build(s.local.Para(1), c.sender);
        build(s.remote.Para(1), c.receiver);
        ASSERT_EQ(s.Difference(false), "") << c.what << ": the copies must look the same before typing";
        Caret(s, 1, c.at);
        Type(s.Editor(), "ok");
        s.Editor().EndTyping(false, false);
        const TextLeaf& typed = *s.local.Para(1)->GetLeaf(s.local.Para(1)->GetLeafIndex(c.at + 1).index);
        EXPECT_EQ(typed.format->underline != 0, c.underlined) << c.what;
        ExpectConverged(s, c.what);
    }
}

// Undoing a page layout after another writer removed the paragraph it was
// made in (found by the relay convergence test): the relayout must not
// follow the removed paragraph.
TEST(TransactionEquivalence, UndoingAPageLayoutWhoseParagraphAnotherWriterRemovedIsSafe)
{
    SharedPair s(Scene());
    s.local->selected_revisions.clear();
    s.remote->selected_revisions.clear();
    Caret(s, 3, 2);
    PageLayoutSettings layout = s.local->GetPageLayout();
    layout.margin_left += 40;
    ASSERT_TRUE(s.Editor().DoPageLayout(layout));
    // The other writer's DELETE of paragraphs 2 and 3, applied here.
    RecordingTarget here;
    TransactionApplier incoming(*s.local, here);
    ASSERT_TRUE(incoming.Apply(HeaderFields("DELETE/9/p2/0/2/0/4/0"), wxString()));
    ASSERT_TRUE(s.Editor().Processor().Undo());
    EXPECT_EQ(s.local->GetPageLayout().margin_left, layout.margin_left - 40);
}

// ORVANE_EQUIVALENCE_SEEDS ("first-last") and ORVANE_EQUIVALENCE_STEPS run
// other seeds and longer runs than the two that every test run makes.
std::vector<unsigned> EquivalenceSeeds()
{
    const char* text = getenv("ORVANE_EQUIVALENCE_SEEDS");
    if (text == nullptr || *text == '\0')
        return {7u, 1234u};
    char* rest = nullptr;
    const unsigned long first = strtoul(text, &rest, 10);
    const unsigned long last = *rest == '-' ? strtoul(rest + 1, nullptr, 10) : first;
    std::vector<unsigned> seeds;
    for (unsigned long seed = first; seed <= last; ++seed)
        seeds.push_back(static_cast<unsigned>(seed));
    return seeds;
}

TEST(TransactionEquivalence, ASeededRandomRunOfEditsKeepsBothCopiesEqualAfterEveryTransaction)
{
    const char* steps_text = getenv("ORVANE_EQUIVALENCE_STEPS");
    const int steps = steps_text != nullptr && *steps_text != '\0' ? atoi(steps_text) : 150;
    for (const unsigned seed : EquivalenceSeeds()) {
        SharedPair s(Scene());
        std::mt19937 random(seed);
        for (int step = 0; step < steps; ++step) {
            const size_t first = s.sink.sent.size();
            RandomEdit(s, random);
            std::string headers;
            for (size_t i = first; i < s.sink.sent.size(); ++i)
                headers.append(" ").append(s.sink.sent[i].header.utf8_string());
            ASSERT_EQ(s.Deliver(), 0) << "seed " << seed << " step " << step << ":" << headers << "; refused "
                                      << s.refused_headers.front();
            ASSERT_EQ(s.Difference(false), "") << "seed " << seed << " step " << step << ":" << headers;
        }
    }
}

}  // namespace

namespace {

// A receiving script with its applier, and the headers of the tests below.
struct Receiver {
    Receiver() : s(Scene()), applier(*s, target) {}
    bool Apply(const wxString& header, const wxString& payload = wxString())
    {
        return applier.Apply(HeaderFields(header), payload);
    }
    wxString Xml() { return ComparableXml(*s); }

    ScopedPref name{"Name", "Ann"};
    CommandScript s;
    RecordingTarget target;
    TransactionApplier applier;
};

TEST(TransactionApplier, EveryOtherKindBringsTheSendersChangeAcross)
{
    struct Case {
        const char* what;
        std::function<void(SharedPair&)> change;
    };
    const Case cases[] = {
        {"settings",
         [](SharedPair& s) {
             // A new script selects revision level 0, which reading a
             // document drops; both start as a read one would.
             s.local->selected_revisions.clear();
             s.remote->selected_revisions.clear();
             s.local->page_width = 2100;
             s.local->cont_text = "(MORE TO COME)";
             s.session.sender.SendSettings("Page Layout");
         }},
        {"styles",
         [](SharedPair& s) {
             s.local->styles[kAction]->leftindent = 120;
             s.session.sender.SendStyles();
         }},
        {"lists",
         [](SharedPair& s) {
             s.local->locations.Add("MOON");
             s.local->extensions.Add("(O.S.)");
             s.session.sender.SendLists(false);
         }},
        {"spelling",
         [](SharedPair& s) {
             s.local->user_dictionary.Add("Zorp");
             s.local->ignored.Add("Blorp");
             s.session.sender.SendSpelling();
         }},
        {"one paragraph",
         [](SharedPair& s) {
             Paragraph* p = s.local.Para(2);
             p->SetNote("Louder");
             p->has_note = true;
             p->SetBookmark("Cue");
             s.session.sender.SendPara(p);
         }},
        {"a paragraph with a run of blanks only",
         [](SharedPair& s) {
             ScriptStyle bold;
             bold.weight = kWeightBold;
             bold.set_mask |= kStyleWeight;
             Paragraph* p = s.local.Para(2);
             p->AppendLeaf(TextLeaf("  ", bold));
             p->AppendLeaf(TextLeaf("\n", ScriptStyle()));
             s.session.sender.SendPara(p);
         }},
        {"marks",
         [](SharedPair& s) {
             s.local.Para(3)->SetMark(4, 2, "A/B");
             s.local.Para(3)->SetMark(13, 1, "Cy");
             s.session.sender.SendMarks(ScriptRange(s.local.At(3, 0)));
         }},
    };
    for (const Case& c : cases) {
        SharedPair s(Scene());
        c.change(s);
        ASSERT_EQ(s.sink.sent.size(), 1u) << c.what;
        EXPECT_EQ(s.Deliver(), 0) << c.what;
        EXPECT_EQ(s.Difference(), "") << c.what;
        EXPECT_EQ(s.target.modified, 1) << c.what;
        EXPECT_EQ(s.target.freezes, 0) << c.what;
    }
}

TEST(TransactionApplier, RenamingAndDeletingAnElementLeaveTheParagraphsOnTheSameElementEverywhere)
{
    for (const bool rename : {true, false}) {
        SharedPair s(Scene());
        int32_t index = 0;
        for (CommandScript* side : {&s.local, &s.remote}) {
            index = AddUserStyle(**side, "Insert", "Action");
            side->Para(4)->style.Change([&](ScriptStyle& changed) {
                changed.SetBaseStyle(*(*side)->styles[static_cast<size_t>(index)]);
            });
        }
        ASSERT_EQ(s.Difference(), "");
        if (rename) {
            ScriptStyle renamed = *s.local->styles[static_cast<size_t>(index)];
            renamed.name = "Insert Shot";
            ASSERT_TRUE(s.Editor().DoModifyStyle(index, renamed, wxString()));
        } else {
            ASSERT_TRUE(s.Editor().DoDeleteStyle(index));
        }
        EXPECT_EQ(s.Deliver(), 0);
        EXPECT_EQ(s.Difference(), "") << (rename ? "rename" : "delete");
        ASSERT_TRUE(s.Editor().Processor().Undo());
        EXPECT_EQ(s.Deliver(), 0);
        EXPECT_EQ(s.Difference(), "") << (rename ? "rename" : "delete") << " undone";
    }
}

TEST(TransactionApplier, AHeaderThatCannotBePlacedChangesNothingAndIsReported)
{
    const char* const headers[] = {
        "DELETE/4/p2/0/99/0/99/1",     // no such paragraph
        "DELETE/4/p2/0/1/30/1/31",     // offset past the text
        "DELETE/4/p2/0/1/-1/1/2",      // negative offset
        "DELETE/4/p2/0/1/2/1/99",      // end offset past its paragraph
        "MODIFY/4/p2/0/1/x/1/2",       // not a number
        "TYPED/4/p2/0/1/99999999999/1/2",  // beyond 32 bits
        "INSERT/4/p2/0/7/0/7/1",       // two past the last paragraph
        "MARKS/4/p2/0/1",              // fields missing
        "DELETE/4",                    // no sender
    };
    for (const char* header : headers) {
        Receiver r;
        const wxString before = r.Xml();
        EXPECT_FALSE(r.Apply(header, "x")) << header;
        EXPECT_EQ(r.Xml(), before) << header;
        EXPECT_EQ(r.target.freezes, 0) << header;
        EXPECT_TRUE(r.target.notices.empty()) << header;
    }
}

TEST(TransactionApplier, RangesInTheWrongOrderOrWithoutTheirEndChangeNothingButArePlaced)
{
    for (const char* header : {"DELETE/4/p2/0/2/1/1/2", "MODIFY/4/p2/0/1/4/1/2", "DELETE/4/p2/0/1/4/99/0"}) {
        Receiver r;
        const wxString before = r.Xml();
        EXPECT_TRUE(r.Apply(header, "<xmlselection><para><text>z</text></para></xmlselection>")) << header;
        EXPECT_EQ(r.Xml(), before) << header;
        EXPECT_EQ(r.target.freezes, 0) << header;
    }
}

TEST(TransactionApplier, AModificationLongerThanTheRestOfTheScriptCannotBePlaced)
{
    Receiver r;
    const wxString before = r.Xml();
    wxString payload = "<xmlselection>";
    for (int i = 0; i < 4; ++i)
        payload += "<para><style basestyle=\"Action\"/><text>x</text></para>";
    payload += "</xmlselection>";
    EXPECT_FALSE(r.Apply("MODIFY/4/p2/0/3/0/4/10", payload));
    EXPECT_EQ(r.Xml(), before);
}

// Another writer's change may have shortened or split a paragraph before a
// removal made without it arrives: the removal then reaches from the
// paragraph's start to the end of its text, and must leave the paragraph
// (or one of several), as it did where it was made. Only a header that
// names the break takes it.
TEST(TransactionApplier, ARemovalTakesAParagraphBreakOnlyWhereItsHeaderNamesIt)
{
    struct Case {
        const char* header;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"DELETE/4/p2/0/1/0/1/22", {"INT. BARN - NIGHT", "", "ANNA", "We should go.", "She waits."}},
        {"DELETE/4/p2/0/1/0/2/0", {"INT. BARN - NIGHT", "ANNA", "We should go.", "She waits."}},
        {"DELETE/4/p2/0/0/17/1/22", {"INT. BARN - NIGHT", "ANNA", "We should go.", "She waits."}},
        {"DELETE/4/p2/0/1/0/2/4", {"INT. BARN - NIGHT", "", "We should go.", "She waits."}},
        {"DELETE/4/p2/0/4/0/4/10", {"INT. BARN - NIGHT", "Rain hammers the roof.", "ANNA", "We should go.", ""}},
        {"DELETE/4/p2/0/3/13/4/10", {"INT. BARN - NIGHT", "Rain hammers the roof.", "ANNA", "We should go."}},
        {"DELETE/4/p2/0/4/0/5/0", {"INT. BARN - NIGHT", "Rain hammers the roof.", "ANNA", "We should go."}},
        {"DELETE/4/p2/0/0/0/4/10", {""}},
        {"TYPEDEL/4/p2/0/2/0/2/4", {"INT. BARN - NIGHT", "Rain hammers the roof.", "", "We should go.", "She waits."}},
    };
    for (const Case& c : cases) {
        Receiver r;
        ASSERT_TRUE(r.Apply(c.header)) << c.header;
        EXPECT_EQ(Texts(*r.s), c.texts) << c.header;
    }
}

TEST(TransactionApplier, AnInsertOnePastTheLastParagraphGoesToTheEndOfTheLast)
{
    Receiver r;
    ASSERT_TRUE(r.Apply("INSERT/4/p2/0/5/0/5/3",
                        "<xmlselection leading=\"1\"><para><style basestyle=\"Action\"/><text> Now.</text></para>"
                        "</xmlselection>"));
    EXPECT_EQ(Texts(*r.s).back(), "She waits. Now.");
}

TEST(TransactionApplier, TheLocalCaretAndSelectionStayOnTheirText)
{
    struct Case {
        const char* what;
        const char* header;
        const char* payload;
        ScriptPosition (*caret)(CommandScript&);
        std::string expected;  // "paragraph@offset"
    };
    const Case cases[] = {
        {"after a removal in one paragraph", "DELETE/4/p2/0/1/5/1/13", "",
         [](CommandScript& s) { return s.At(1, 15); }, "1@7"},
        {"after a removal across paragraphs", "DELETE/4/p2/0/1/5/3/3", "",
         [](CommandScript& s) { return s.At(3, 6); }, "1@8"},
        {"inside a removal", "DELETE/4/p2/0/1/5/3/3", "", [](CommandScript& s) { return s.At(2, 2); }, "1@5"},
        {"before a removal", "DELETE/4/p2/0/1/5/3/3", "", [](CommandScript& s) { return s.At(1, 2); }, "1@2"},
        {"after a removal on a later paragraph", "DELETE/4/p2/0/1/5/3/3", "",
         [](CommandScript& s) { return s.At(4, 2); }, "2@2"},
        {"after typed text", "TYPED/4/p2/0/1/4/1/7", "abc", [](CommandScript& s) { return s.At(1, 4); }, "1@7"},
        {"before typed text", "TYPED/4/p2/0/1/4/1/7", "abc", [](CommandScript& s) { return s.At(1, 3); }, "1@3"},
        {"after an insertion", "INSERT/4/p2/0/1/4/1/6",
         "<xmlselection leading=\"1\"><para><style basestyle=\"Action\"/><text>xy</text></para></xmlselection>",
         [](CommandScript& s) { return s.At(1, 10); }, "1@12"},
        {"after an insertion that splits the paragraph", "INSERT/4/p2/0/1/4/2/1",
         "<xmlselection leading=\"1\" trailing=\"1\"><para><style basestyle=\"Action\"/><text>x</text></para>"
         "<para><style basestyle=\"Action\"/><text>y</text></para></xmlselection>",
         [](CommandScript& s) { return s.At(1, 10); }, "2@7"},
    };
    for (const Case& c : cases) {
        Receiver r;
        r.s->edit.SetCaret(c.caret(r.s));
        ASSERT_TRUE(r.Apply(c.header, c.payload)) << c.what;
        EXPECT_EQ(Position(r.s->edit.caret), c.expected) << c.what;
        EXPECT_TRUE(r.s->edit.caret.paragraph->IsInDocument()) << c.what;
    }
}

TEST(TransactionApplier, ASelectionOverlappingTheChangeGoesAndOneAfterItMoves)
{
    Receiver r;
    r.s->edit.SetSelection(ScriptRange(r.s.At(1, 3), r.s.At(1, 8)));
    ASSERT_TRUE(r.Apply("DELETE/4/p2/0/1/5/1/6"));
    EXPECT_EQ(r.s->edit.selection.start.paragraph, nullptr);

    r.s->edit.SetSelection(ScriptRange(r.s.At(1, 10), r.s.At(1, 12)));
    ASSERT_TRUE(r.Apply("DELETE/4/p2/0/1/0/1/5"));
    EXPECT_EQ(Position(r.s->edit.selection.start), "1@5");
    EXPECT_EQ(Position(r.s->edit.selection.end), "1@7");

    ASSERT_TRUE(r.Apply("TYPED/5/p2/0/1/0/1/2", "ab"));
    EXPECT_EQ(Position(r.s->edit.selection.start), "1@7");
    EXPECT_EQ(Position(r.s->edit.selection.end), "1@9");

    r.s->edit.SetSelection(ScriptRange(r.s.At(1, 3), r.s.At(1, 8)));
    ASSERT_TRUE(r.Apply("INSERT/6/p2/0/1/5/1/6",
                        "<xmlselection leading=\"1\"><para><style basestyle=\"Action\"/><text>q</text></para>"
                        "</xmlselection>"));
    EXPECT_EQ(r.s->edit.selection.start.paragraph, nullptr);
}

TEST(TransactionApplier, NoticesNameTheSenderAndCutLongTypedText)
{
    struct Case {
        const char* kind;
        const char* detail;
        const char* notice;
    };
    const Case cases[] = {
        {"DELETE", "", "Bo made an edit."},
        {"TYPEDEL", "", "Bo made an edit."},
        {"INSERT", "", "Bo made an edit."},
        {"MODIFY", "", "Bo made an edit."},
        {"PARA", "", "Bo made an edit."},
        {"TYPED", "hello", "Bo typed 'hello'."},
        {"TYPED", "0123456789012345678901234567890123456789", "Bo typed '01234567890123456789012345678...'."},
        {"TYPED", "01234567890123456789012345678901", "Bo typed '01234567890123456789012345678901'."},
        {"TYPED", "100% %s", "Bo typed '100% %s'."},
        {"TYPING", "", "Bo is typing..."},
        {"SETTINGS", "", "Bo modified a setting."},
        {"SETTINGS", "Page Layout", "Bo modified Page Layout."},
        {"SPELLING", "", "Bo made a spelling change."},
        {"STYLES", "", "Bo modified an element style."},
        {"LISTS", "", "Bo modified a list."},
        {"MARKS", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransactionApplier::NoticeText(c.kind, "Bo", wxString::FromUTF8(c.detail)), wxString::FromUTF8(c.notice))
            << c.kind << " " << c.detail;

    Receiver r;
    ASSERT_TRUE(r.Apply("TYPED/4/p2/0/1/0/1/40", "0123456789012345678901234567890123456789"));
    ASSERT_TRUE(r.Apply("MARKS/5/p2/0/1/0/1/0", "1/1/Bo"));
    EXPECT_EQ(r.target.notices, std::vector<std::string>({"Name of p2 typed '01234567890123456789012345678...'."}));
    r.target.syncing = true;
    const int repaints = r.target.repaints;
    ASSERT_TRUE(r.Apply("TYPED/6/p2/0/1/0/1/1", "x"));
    ASSERT_TRUE(r.Apply("SETTINGS/7/p2", "<allsettings/>"));
    EXPECT_EQ(r.target.notices.size(), 1u);
    EXPECT_EQ(r.target.repaints, repaints);
}

TEST(TransactionApplier, MarksAreReadWholeAndOnlyWhereTheTextIs)
{
    Receiver r;
    Paragraph* p = r.s.Para(1);
    p->SetMark(2, 3, "Old");
    ASSERT_TRUE(r.Apply("MARKS/4/p2/0/1/0/1/0", "1/1/A%2FB%25/x/1/Bad/5/9999999999/Big/99/1/Far/-1/1/Neg/4/2/Ok/7/1"));
    ASSERT_EQ(p->Extras().marks.size(), 2u);
    EXPECT_EQ(p->GetMarkAt(1).edited_by, "A/B%");
    EXPECT_EQ(p->GetMarkAt(4).revision, 2u);
    ASSERT_TRUE(r.Apply("MARKS/5/p2/0/1/0/1/0"));
    EXPECT_TRUE(p->Extras().marks.empty());
    EXPECT_TRUE(r.target.notices.empty());
}

TEST(TransactionApplier, TypingLocksTheParagraphUntilTheSendersNextTransaction)
{
    Receiver r;
    ASSERT_TRUE(r.Apply("TYPING/4/p2/0/1/3/1/3"));
    ASSERT_EQ(r.target.locks.size(), 1u);
    EXPECT_EQ(r.target.locks[0].first, r.s.Para(1));
    // Only the paragraph is locked, not the script.
    EXPECT_FALSE(r.target.locked_by_other);
    EXPECT_EQ(r.target.notices, std::vector<std::string>({"Name of p2 is typing..."}));
    ASSERT_TRUE(r.Apply("TYPED/5/p2/0/1/3/1/4", "x"));
    EXPECT_TRUE(r.target.locks.empty());
    EXPECT_FALSE(r.target.locked_by_other);

    ASSERT_TRUE(r.Apply("TYPING/6/p2/0/2/0/2/0"));
    ASSERT_TRUE(r.Apply("TYPEDEL/7/p2/0/2/0/2/1"));
    EXPECT_TRUE(r.target.locks.empty());
    EXPECT_EQ(Texts(*r.s)[2], "NNA");
    // Typing at a place that is not there locks nothing.
    EXPECT_FALSE(r.Apply("TYPING/8/p2/0/40/0/40/0"));
    EXPECT_TRUE(r.target.locks.empty());
    // Another participant's removal of the locked paragraph takes its lock
    // and its record along before the paragraph goes.
    ASSERT_TRUE(r.Apply("TYPING/8/p3/0/2/0/2/0"));
    ASSERT_TRUE(r.Apply("DELETE/9/p2/0/1/5/3/3"));
    EXPECT_TRUE(r.target.locks.empty());
    EXPECT_GT(r.target.forgotten, 0u);
}

TEST(TransactionApplier, AChangeOnTheTitlePageIsMadeThereAndTheScriptShowsAgain)
{
    Receiver r;
    ASSERT_FALSE(r.s->title_page->IsOpen());
    Paragraph* script_root = r.s->root;
    ASSERT_TRUE(r.Apply("TYPED/4/p2/1/0/0/0/3", "Hey"));
    EXPECT_FALSE(r.s->title_page->IsOpen());
    EXPECT_EQ(r.s->root, script_root);
    EXPECT_EQ(Texts(*r.s)[0], "INT. BARN - NIGHT");
    r.s->title_page->SetOpen(true);
    EXPECT_EQ(r.s->root->GetText(), "Hey");
}

TEST(TransactionApplier, TypedTextAtAnImageGoesBesideItAndKeepsTheImage)
{
    Receiver r;
    Paragraph* p = r.s.Para(1);
    TextLeaf image(" ", ScriptStyle(r.s.script.get(), 0));
    image.EditFormat().set_mask |= kStyleImage;
    image.image_name = "cat.png";
    p->InsertLeaf(image, 0);
    p->MergeLeaves();
    ASSERT_TRUE(r.Apply("TYPED/4/p2/0/1/0/1/2", "ab"));
    EXPECT_EQ(p->GetText(), "ab Rain hammers the roof.");
    int images = 0;
    for (size_t i = 0; i < p->GetLeafCount(); ++i)
        images += p->GetLeaf(i)->IsImage() ? 1 : 0;
    EXPECT_EQ(images, 1);
}

// A payload that cannot be read changes nothing, and the log, which
// outlives the session and goes with problem reports, gets its length and
// never its script text.
TEST(TransactionApplier, PayloadsThatAreNotXmlChangeNothingAndStayOutOfTheLog)
{
    const wxString payload = "<para><text>THE SAFE HOUSE ON ELM STREET";
    for (const char* kind : {"SETTINGS/4/p2", "SPELLING/4/p2", "STYLES/4/p2", "LISTS/4/p2", "PARA/4/p2/0/1/0/1/22",
                             "INSERT/4/p2/0/1/0/1/1", "MODIFY/4/p2/0/1/0/1/2"}) {
        CapturedLog log;
        Receiver r;
        const wxString before = r.Xml();
        EXPECT_TRUE(r.Apply(kind, payload)) << kind;
        EXPECT_EQ(r.Xml(), before) << kind;
        EXPECT_EQ(log.Count("Load error for: a payload of 40 characters"), 1u) << kind << log.Text();
        EXPECT_EQ(log.Count("SAFE HOUSE"), 0u) << kind;
    }
}

}  // namespace
namespace {

// A paragraph break or pasted lines moved over another writer's change may
// land at another place in a paragraph than the one they were made at:
// the text after that place still follows what was put in, and the break
// adds one paragraph, wherever the flags of the sender's place say the
// pieces joined.
TEST(TransactionApplier, PiecesMovedToAnotherPlaceInAParagraphStillSplitItThere)
{
    const wxString piece = "<para><style basestyle=\"Action\"/><text>%s</text></para>";
    auto pieces = [&](const char* flags, const char* first, const char* last) {
        return wxString::Format("<xmlselection %s>", flags) + wxString::Format(piece, first) +
               wxString::Format(piece, last) + "</xmlselection>";
    };
    struct Case {
        const char* what;
        wxString header;
        wxString payload;
        std::vector<std::string> texts;  // paragraphs 1 to 5 after the change
        bool second_italic = false;      // the format paragraph 2 holds
    };
    const Case cases[] = {
        {"a break made inside a paragraph, landing at one's start", "INSERT/4/p2/0/2/0/3/0",
         pieces("leading=\"1\" trailing=\"1\"", "", ""),
         {"Rain hammers the roof.", "", "ANNA", "We should go.", "She waits."}},
        {"an emptied italic paragraph's text put back before a writer's words at its start",
         "INSERT/4/p2/0/2/0/3/0",
         "<xmlselection leading=\"1\" trailing=\"1\"><para><style basestyle=\"Action\"/><text italic=\"1\"></text>"
         "</para>" + wxString::Format(piece, "") + "</xmlselection>",
         {"Rain hammers the roof.", "", "ANNA", "We should go.", "She waits."}, true},
        {"a break made at a paragraph's start, landing inside one", "INSERT/4/p2/0/2/2/3/0",
         pieces("trailing=\"1\"", "", ""), {"Rain hammers the roof.", "AN", "NA", "We should go.", "She waits."}},
        {"a break made at a paragraph's start, landing at one's end", "INSERT/4/p2/0/2/4/3/0",
         pieces("trailing=\"1\"", "", ""), {"Rain hammers the roof.", "ANNA", "", "We should go.", "She waits."}},
        {"two lines made inside a paragraph, landing at one's start", "INSERT/4/p2/0/2/0/3/1",
         pieces("leading=\"1\" trailing=\"1\"", "x", "y"),
         {"Rain hammers the roof.", "x", "yANNA", "We should go.", "She waits."}},
        {"two lines made at a paragraph's start, landing inside one", "INSERT/4/p2/0/2/2/3/1",
         pieces("trailing=\"1\"", "x", "y"), {"Rain hammers the roof.", "ANx", "yNA", "We should go.", "She waits."}},
    };
    for (const Case& c : cases) {
        Receiver r;
        ASSERT_TRUE(r.Apply(c.header, c.payload)) << c.what;
        const std::vector<std::string> texts = Texts(*r.s);
        ASSERT_EQ(texts.size(), 6u) << c.what;
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()), c.texts) << c.what;
        // The emptied paragraph keeps the format the sender's has, the one
        // the next text typed there takes.
        const Paragraph* second = ChainOf(r.s->root).at(2);
        EXPECT_EQ(second->GetLeafCount(), 1u) << c.what;
        EXPECT_EQ(second->GetLeaf(0)->format->slant != kSlantUpright, c.second_italic) << c.what;
    }
}

}  // namespace
