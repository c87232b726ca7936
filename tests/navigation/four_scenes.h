// The four short scenes the navigator's and the index cards' window tests
// open: ALPHA, BRAVO, CHARLIE (day) and DELTA (night), each with one line
// of action.
#pragma once

#include "fixtures/screenplay_builder.h"

#include <vector>

inline std::vector<FixtureParagraph> FourScenes()
{
    return {{Element::SceneHeading, "INT. ALPHA - DAY"},   {Element::Action, "Alpha action."},
            {Element::SceneHeading, "INT. BRAVO - DAY"},   {Element::Action, "Bravo action."},
            {Element::SceneHeading, "INT. CHARLIE - DAY"}, {Element::Action, "Charlie action."},
            {Element::SceneHeading, "INT. DELTA - NIGHT"}, {Element::Action, "Delta action."}};
}
