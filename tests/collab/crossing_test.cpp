// Two writers each make one to three edits in their copy of the same script
// at the same moment (in a script of a scene or two, or of one or two short
// paragraphs). The relay places the first writer's transactions first and
// moves the second's over them; the first writer's copy takes the second's
// as placed, the second writer's copy moves the first's over its own
// changes still waiting (as the session does) and makes them in place, and
// a third copy takes everything in the relay's order. Unless the crossing
// says a change cannot be made so (refused, or rebuilt in the relay's
// order), the three copies must hold the same script.
//
// ORVANE_CROSSING_PAIRS and ORVANE_CROSSING_SEED make a longer run;
// ORVANE_CROSSING_ONLY=<pair> checks that pair alone, and COLLAB_DUMP then
// writes the three copies to /tmp/crossing_*.xml.
#include "collab_fixture.h"

#include "collab/transactionorder.h"
#include "commands/scriptcommandprocessor.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

namespace {

long CrossingEnv(const char* name, long fallback)
{
    const char* text = getenv(name);
    return text != nullptr && *text != '\0' ? strtol(text, nullptr, 10) : fallback;
}

std::vector<FixtureParagraph> CrossingScript()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Character, "ANNA"},
            {Element::Dialogue, "We should go."},
            {Element::Action, ""},
            {Element::SceneHeading, "EXT. YARD - CONTINUOUS"},
            {Element::Action, "Mud everywhere."},
            {Element::Transition, "CUT TO:"}};
}

struct Copy {
    Copy(const std::vector<FixtureParagraph>& paragraphs, const char* id)
        : script(paragraphs), session(*script, sink), applier(*script, target)
    {
        for (Paragraph* p = script->root; p != nullptr; p = p->GetNext())
            p->SetEditedBy("Ann");
        for (Paragraph* p = script->title_page->GetRoot(); p != nullptr; p = p->GetNext())
            p->SetEditedBy("Ann");
        sink.participant = id;
        script->session = &session;
    }
    ScriptEditor& Editor() { return script.script_editor; }
    // Makes another writer's transaction, with its range as given.
    bool Apply(const SentTransaction& t, const OrderedEdit& edit)
    {
        std::vector<std::string> fields;
        for (const wxString& field : HeaderFields(t.header))
            fields.push_back(field.utf8_string());
        WriteEdit(edit, fields);
        std::vector<wxString> placed;
        for (const std::string& field : fields)
            placed.push_back(wxString::FromUTF8(field));
        return applier.Apply(placed, t.payload);
    }
    wxString Xml() { return ComparableXml(*script, false); }

    CommandScript script;
    RecordingSink sink;
    SenderSession session;
    RecordingTarget target;
    TransactionApplier applier;
};

OrderedEdit EditOf(const SentTransaction& t)
{
    std::vector<std::string> fields;
    for (const wxString& field : HeaderFields(t.header))
        fields.push_back(field.utf8_string());
    return ReadEdit(fields);
}

std::string Describe(const OrderedEdit& e)
{
    static const char* const kinds[] = {"none", "insert", "remove", "modify", "paragraph"};
    std::ostringstream out;
    out << kinds[static_cast<int>(e.kind)] << " " << e.start.paragraph << ":" << e.start.offset << "-"
        << e.end.paragraph << ":" << e.end.offset;
    return out.str();
}

// One edit through the writer's commands, as writers make them together,
// or (when the session's conflict check would not refuse it, since no
// other writer's change came in meanwhile) an undo.
std::string RandomEdit(Copy& w, std::mt19937& random, bool may_undo = true)
{
    Screenplay& script = *w.script;
    ScriptEditor& editor = w.Editor();
    script.edit.SetCaret(RandomPlaceIn(script, random));
    script.edit.ClearSelection();
    std::string what;
    switch (const int kind = std::uniform_int_distribution<int>(0, may_undo ? 12 : 10)(random)) {
    case 11:
        what = "undo";
        editor.Undo();
        break;
    case 12:
        what = "undo and redo";
        editor.Undo();
        editor.Redo();
        break;
    default:
        what = MakeTextEdit(editor, script, kind, random);
        break;
    }
    editor.EndTyping(false, false);
    return what;
}

std::vector<SentTransaction> Placed(const Copy& w)
{
    std::vector<SentTransaction> sent;
    for (const SentTransaction& t : w.sink.sent)
        if (t.kind != "TYPING")
            sent.push_back(t);
    return sent;
}

struct Outcome {
    int converged = 0;
    int refused = 0;
    int rebuilt = 0;
    std::string failure;
};

// One pair of edits crossed; the failure, if any, told in full.
void CrossOnePair(std::mt19937& random, Outcome& outcome, bool interleave, bool dump = false)
{
    // Mostly a scene or two; now and then a script of one or two short
    // paragraphs, where removals meet the ends of the script.
    const std::vector<FixtureParagraph> scripts[] = {
        CrossingScript(), CrossingScript(), CrossingScript(),
        {{Element::Action, "X"}},
        {{Element::Character, "ANNA"}, {Element::Action, ""}},
        {{Element::Action, ""}, {Element::Dialogue, "Go."}, {Element::Action, ""}}};
    const std::vector<FixtureParagraph>& script = scripts[random() % 6];
    Copy a(script, "p1");
    Copy b(script, "p2");
    Copy c(script, "p3");
    // One to three edits each (ORVANE_CROSSING_MORE=n: up to n).
    static const long more_edits = CrossingEnv("ORVANE_CROSSING_MORE", 3);
    const auto edits = [&](Copy& w) {
        std::string what = RandomEdit(w, random);
        for (int more = static_cast<int>(random() % more_edits); more > 0 && random() % 2 == 0; --more)
            what += ", " + RandomEdit(w, random);
        return what;
    };
    const std::string what_a = edits(a);
    const std::vector<SentTransaction> sent_a = Placed(a);

    // The second writer edits, and now and then (when interleaved) takes
    // in the first writer's transactions between its edits, as they arrive:
    // each is moved over the own ones still waiting, which move over it as
    // the relay moves them. Each own transaction says how many of the
    // first writer's its copy had taken when it was made.
    std::vector<SentTransaction> sent_b;
    std::vector<OrderedEdit> pending;
    std::vector<size_t> seen_by;
    size_t taken = 0;
    std::ostringstream story;
    story << "first writer: " << what_a << ":";
    for (const SentTransaction& t : sent_a)
        story << " " << t.header;
    story << "\nsecond writer:";
    // False when the copy would be rebuilt (or the change refused) here.
    const auto take_next = [&]() {
        const SentTransaction& t = sent_a[taken];
        // Settings, styles and lists travel whole: one of the own of the
        // same kind waiting comes after it, and the copy is rebuilt.
        const bool overtaken = std::any_of(sent_b.begin(), sent_b.end(),
                                           [&](const SentTransaction& own) { return own.kind == t.kind; });
        if (EditOf(t).kind == OrderedEdit::Kind::None && overtaken) {
            ++outcome.rebuilt;
            return false;
        }
        std::vector<OrderedEdit> run{EditOf(t)};
        bool applies = true;
        for (OrderedEdit& own : pending)
            if (!CrossEditRun(run, own, applies)) {
                ++outcome.refused;
                return false;
            }
        if (!applies) {
            ++outcome.rebuilt;
            return false;
        }
        b.script->session = nullptr;
        for (const OrderedEdit& edit : run)
            if (!b.Apply(t, edit))
                story << " (could not make " << t.header << " at " << Describe(edit) << ")";
        b.script->session = &b.session;
        story << " [took " << t.header << "]";
        ++taken;
        return true;
    };
    const int b_edits = 1 + static_cast<int>(random() % more_edits);
    for (int e = 0; e < b_edits; ++e) {
        while (interleave && taken < sent_a.size() && random() % 2 == 0)
            if (!take_next())
                return;
        story << " " << RandomEdit(b, random, taken == 0) << ":";
        for (const SentTransaction& t : Placed(b))
            if (std::none_of(sent_b.begin(), sent_b.end(),
                             [&](const SentTransaction& own) { return own.header == t.header; })) {
                sent_b.push_back(t);
                pending.push_back(EditOf(t));
                seen_by.push_back(taken);
                story << " " << t.header;
            }
    }
    while (taken < sent_a.size())
        if (!take_next())
            return;

    // The relay: the first writer's transactions go first; each of the
    // second's is moved over those its writer had not taken.
    std::vector<std::vector<OrderedEdit>> received;
    for (const SentTransaction& t : sent_a)
        received.push_back({EditOf(t)});
    std::vector<OrderedEdit> placed_b;
    for (size_t k = 0; k < sent_b.size(); ++k) {
        OrderedEdit edit = EditOf(sent_b[k]);
        bool applies = true;
        for (size_t i = seen_by[k]; i < received.size(); ++i)
            if (!CrossEditRun(received[i], edit, applies)) {
                outcome.failure = story.str() + "\nthe relay refuses what the second copy kept\n";
                return;
            }
        placed_b.push_back(edit);
        if (!(pending[k].start == edit.start && pending[k].end == edit.end))
            story << "\nthe second copy moved its own " << sent_b[k].header << " to " << Describe(pending[k])
                  << ", the relay to " << Describe(edit);
    }
    story << "\n";

    // The third copy takes them in the relay's order; the first writer's
    // takes the second's as placed.
    c.script->session = nullptr;
    a.script->session = nullptr;
    for (const SentTransaction& t : sent_a)
        if (!c.Apply(t, EditOf(t)))
            story << "third copy could not make " << t.header << "\n";
    for (size_t k = 0; k < sent_b.size(); ++k) {
        if (!c.Apply(sent_b[k], placed_b[k]))
            story << "third copy could not make " << sent_b[k].header << " as placed\n";
        if (!a.Apply(sent_b[k], placed_b[k]))
            story << "first copy could not make " << sent_b[k].header << " as placed\n";
    }

    const wxString relay_order = c.Xml();
    std::string differences;
    if (a.Xml() != relay_order)
        differences += "first copy:\n" + FirstDifference(relay_order, a.Xml()).utf8_string() + "\n";
    if (b.Xml() != relay_order)
        differences += "second copy:\n" + FirstDifference(relay_order, b.Xml()).utf8_string() + "\n";
    if (differences.empty()) {
        ++outcome.converged;
        return;
    }
    outcome.failure = story.str() + differences;
    if (dump) {
        wxFile("/tmp/crossing_relay.xml", wxFile::write).Write(relay_order);
        wxFile("/tmp/crossing_first.xml", wxFile::write).Write(a.Xml());
        wxFile("/tmp/crossing_second.xml", wxFile::write).Write(b.Xml());
    }
}

void RunPairs(bool interleave)
{
    ScopedPref name("Name", "Ann");
    const long pairs = CrossingEnv("ORVANE_CROSSING_PAIRS", 400);
    std::mt19937 random(static_cast<unsigned>(CrossingEnv("ORVANE_CROSSING_SEED", 2026)));
    Outcome outcome;
    int failures = 0;
    const long only = CrossingEnv("ORVANE_CROSSING_ONLY", -1);
    for (long k = 0; k < pairs && failures < 5; ++k) {
        if (only >= 0 && k != only) {
            // The same random draws as the full run, without its checks.
            Outcome skipped;
            CrossOnePair(random, skipped, interleave);
            continue;
        }
        CrossOnePair(random, outcome, interleave, getenv("COLLAB_DUMP") != nullptr);
        if (!outcome.failure.empty()) {
            ADD_FAILURE() << "pair " << k << ":\n" << outcome.failure;
            outcome.failure.clear();
            ++failures;
        }
    }
    std::cout << "crossing: " << outcome.converged << " converged, " << outcome.refused << " refused, "
              << outcome.rebuilt << " rebuilt\n";
}

TEST(Crossing, EveryPairOfEditsMadeAtOnceLeavesEveryCopyWithTheSameScript)
{
    RunPairs(false);
}

// The second writer goes on editing while the first writer's changes
// arrive one by one: each own change counts places in a copy that holds
// some of them, and the relay moves it over the rest only.
TEST(Crossing, EditsMadeBetweenTheOthersChangesLeaveEveryCopyAlike)
{
    RunPairs(true);
}

}  // namespace
