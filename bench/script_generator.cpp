#include "script_generator.h"

#include <cstdint>

namespace {

// A small fixed-seed generator of our own, so the scripts are the same on
// every standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    uint32_t Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(m_state >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

private:
    uint64_t m_state;
};

const char* const kIntExt[] = {"INT.", "INT.", "EXT.", "EXT.", "INT./EXT."};
const char* const kPlaces[] = {
    "KITCHEN", "POLICE STATION", "HIGHWAY", "MOTEL ROOM", "BEACH", "ROOFTOP",
    "DINER", "HOSPITAL CORRIDOR", "WAREHOUSE", "APARTMENT", "PARKING GARAGE",
    "CHURCH", "TRAIN STATION", "FOREST ROAD", "OFFICE", "BAR", "LIVING ROOM",
    "HARBOR", "SCHOOL GYM", "COURTHOUSE STEPS"};
const char* const kTimes[] = {"DAY", "NIGHT", "DAY", "NIGHT", "MORNING", "EVENING",
                              "CONTINUOUS", "LATER", "DUSK"};
const char* const kCharacters[] = {"MARGARET", "DETECTIVE RUIZ", "TOM", "ELLEN", "SAM",
                                   "DR. OKAFOR", "JULIA", "FRANK", "NOOR", "THE CLERK",
                                   "WALTER", "ANNA"};
const char* const kExtensions[] = {" (V.O.)", " (O.S.)", " (CONT'D)", " (O.C.)"};
const char* const kParentheticals[] = {
    "(quietly)", "(beat)", "(to Tom)", "(smiling)", "(without looking up)",
    "(into the phone)", "(sotto)", "(re: the letter)", "(laughs)", "(turning)"};
const char* const kTransitions[] = {"CUT TO:", "CUT TO:", "CUT TO:", "DISSOLVE TO:",
                                    "SMASH CUT TO:", "MATCH CUT TO:"};
const char* const kSubjects[] = {"She", "He", "The door", "A car", "The rain", "Margaret",
                                 "Tom", "The phone", "Ellen", "Someone", "The light",
                                 "Detective Ruiz", "A dog", "The crowd", "Frank"};
const char* const kVerbs[] = {"crosses to", "stares at", "slams", "opens", "waits by",
                              "reaches for", "studies", "ignores", "circles", "picks up",
                              "drops", "leans against", "turns toward", "hides behind"};
const char* const kObjects[] = {"the window", "an old photograph", "the counter",
                                "a battered suitcase", "the envelope", "the back door",
                                "a cold cup of coffee", "the map", "the stairs",
                                "the radio", "a set of keys", "the television"};
const char* const kCodas[] = {"", "", "", " without a word", " for a long moment",
                              " as thunder rolls", " and freezes", " one more time",
                              ", then thinks better of it"};
const char* const kLines[] = {
    "I told you we should never have come back here.",
    "You don't get to decide that. Not anymore.",
    "Where were you on the night of the fire?",
    "It doesn't matter now.",
    "Give me one good reason.",
    "We have maybe ten minutes before they figure it out.",
    "I've been waiting for this call for three years.",
    "That's not what I asked.",
    "Fine. Have it your way.",
    "Do you have any idea what this means for us?",
    "Nobody leaves this room until I know the truth.",
    "He said he'd be here by noon.",
    "Listen to me. Listen. It's going to be okay.",
    "You kept the letter. All this time, you kept it.",
    "Maybe. Maybe not."};

std::string Sentence(Rng& rng)
{
    std::string text = rng.Pick(kSubjects);
    text += ' ';
    text += rng.Pick(kVerbs);
    text += ' ';
    text += rng.Pick(kObjects);
    text += rng.Pick(kCodas);
    text += '.';
    return text;
}

std::string Paragraph(Rng& rng, int sentences, std::string (*make)(Rng&))
{
    std::string text;
    for (int i = 0; i < sentences; ++i) {
        if (i > 0)
            text += ' ';
        text += make(rng);
    }
    return text;
}

std::string Line(Rng& rng)
{
    return rng.Pick(kLines);
}

int Width(GeneratedElement element)
{
    switch (element) {
    case GeneratedElement::Dialogue: return 35;
    case GeneratedElement::Parenthetical: return 25;
    case GeneratedElement::Character:
    case GeneratedElement::Transition: return 20;
    default: return 60;
    }
}

int BlankLinesBefore(GeneratedElement element)
{
    switch (element) {
    case GeneratedElement::SceneHeading: return 2;
    case GeneratedElement::Parenthetical:
    case GeneratedElement::Dialogue: return 0;
    default: return 1;
    }
}

}  // namespace

int EstimateLines(const GeneratedParagraph& paragraph)
{
    const int width = Width(paragraph.element);
    int lines = 0;
    size_t start = 0;
    const std::string& text = paragraph.text;
    // Greedy word wrap at the element's width.
    while (start < text.size()) {
        size_t end = start + width;
        if (end >= text.size()) {
            ++lines;
            break;
        }
        size_t space = text.rfind(' ', end);
        if (space == std::string::npos || space <= start)
            space = end;
        ++lines;
        start = space + 1;
    }
    return BlankLinesBefore(paragraph.element) + std::max(lines, 1);
}

std::vector<GeneratedParagraph> GenerateScript(int pages)
{
    constexpr int kLinesPerPage = 54;
    Rng rng(0x5EED5C219ULL);
    std::vector<GeneratedParagraph> script;
    const long target = static_cast<long>(pages) * kLinesPerPage;
    long lines = 0;
    auto add = [&](GeneratedElement element, std::string text) {
        script.push_back({element, std::move(text)});
        lines += EstimateLines(script.back());
    };

    while (lines < target) {
        std::string heading = rng.Pick(kIntExt);
        heading += ' ';
        heading += rng.Pick(kPlaces);
        heading += " - ";
        heading += rng.Pick(kTimes);
        add(GeneratedElement::SceneHeading, heading);
        add(GeneratedElement::Action, Paragraph(rng, 1 + rng.Below(4), Sentence));

        const int beats = 3 + rng.Below(10);
        const char* previous = nullptr;
        for (int beat = 0; beat < beats && lines < target; ++beat) {
            if (rng.Chance(25)) {
                add(GeneratedElement::Action, Paragraph(rng, 1 + rng.Below(3), Sentence));
                continue;
            }
            const char* speaker = rng.Pick(kCharacters);
            if (speaker == previous)
                speaker = kCharacters[0];
            previous = speaker;
            std::string cue = speaker;
            if (rng.Chance(12))
                cue += rng.Pick(kExtensions);
            add(GeneratedElement::Character, cue);
            if (rng.Chance(20))
                add(GeneratedElement::Parenthetical, rng.Pick(kParentheticals));
            add(GeneratedElement::Dialogue, Paragraph(rng, 1 + rng.Below(3), Line));
        }
        if (rng.Chance(15))
            add(GeneratedElement::Transition, rng.Pick(kTransitions));
    }
    return script;
}
