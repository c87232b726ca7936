// The synopsis colour items that the Document menu, the context menus and
// the synopsis editor's colour button share.
#pragma once

class DialogHost;
class wxColour;
class wxMenu;
class wxWindow;

// Appends the eight colour check items (identifiers first to first + 7, in
// the synopsis colour order), a separator and "&Custom..." (first + 8), and
// checks the item of the colour equal to current, or "&Custom..." when none
// is equal.
void AppendSynopsisColorMenu(wxMenu* menu, const wxColour& current, int first);

// Asks for a synopsis colour of one's own in the toolkit's colour dialog,
// which starts from current and keeps its custom colours in the
// preferences from one use to the next. True with the colour in chosen
// after OK; false, with nothing changed, after Cancel.
bool AskCustomSynopsisColour(wxWindow* parent, DialogHost* host, const wxColour& current, wxColour& chosen);
