// The synopsis colour items that the Document menu and the context menus
// share.
#pragma once

class wxColour;
class wxMenu;

// Appends the eight colour check items (identifiers first to first + 7, in
// the synopsis colour order), a separator and "&Custom..." (first + 8), and
// checks the item of the colour equal to current, or "&Custom..." when none
// is equal.
void AppendSynopsisColorMenu(wxMenu* menu, const wxColour& current, int first);
