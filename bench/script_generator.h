// A deterministic generator of realistic feature-film scripts, for
// benchmarks and large test fixtures: scene headings, action, character
// cues (some with extensions), parentheticals, dialogue and transitions in
// the proportions of a feature film. The same page count always gives the
// same script. "The generated 120-page script" is GenerateScript(120).
#pragma once

#include <string>
#include <vector>

// Element numbers as the built-in element styles number them.
enum class GeneratedElement {
    SceneHeading = 1,
    Action = 2,
    Character = 3,
    Parenthetical = 4,
    Dialogue = 5,
    Transition = 6,
};

struct GeneratedParagraph {
    GeneratedElement element;
    std::string text;  // UTF-8
};

// Paragraphs that fill about the given number of pages at 10 characters
// and 6 lines per inch on a US Letter page with standard margins.
std::vector<GeneratedParagraph> GenerateScript(int pages);

// The generator's own estimate of the lines a paragraph takes, including
// the blank lines before it.
int EstimateLines(const GeneratedParagraph& paragraph);
