// The index cards as the script view sees them: a window of its own laid
// over the view's pages while the writer works with cards. The main window
// builds it for a view and hands it over; the view shows and hides it,
// sends it the caret moves of "go to" and asks it what to print.
#pragma once

#include <wx/gdicmn.h>

struct ScriptPosition;

class IndexCardServices {
public:
    virtual ~IndexCardServices() = default;

    // Shows the cards in place of the pages (rebuilt, laid out and given
    // the keyboard focus), or hides them.
    virtual void ShowCards(bool show) = 0;
    // Makes the card of the scene that holds the position current and
    // scrolls it into view.
    virtual void ShowCardOf(const ScriptPosition& position) = 0;
    // Print or Print Preview while the cards are shown: -1 when the writer
    // chose the script's pages instead, else 1 when done (or cancelled in
    // the printer dialog) and 0 when the choice was cancelled or the
    // preview could not be made.
    virtual int Print(bool preview) = 0;
    // The colour scheme changed: the backdrop follows and the cards are
    // drawn anew.
    virtual void ApplyColours() = 0;
    // The top-left corner, in the cards window's client pixels, of the card
    // of the scene that holds the position; wxDefaultPosition for none.
    virtual wxPoint CardPointOf(const ScriptPosition& position) const = 0;
};
