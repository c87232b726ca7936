// What the numbering dialogs share: the texts of the numbering schemes in
// their lists, the scheme bit of each list item, reading the leading
// number of a typed start, and the frame of the dialog around its controls.
#pragma once

#include "foundation/dialogparts.h"

#include <wx/string.h>

#include <cstdint>

class wxChoice;
class wxDialog;
class wxSizer;

// The scheme texts in list order: the four lettering schemes, then the two
// Roman ones. They are the schemes' own notation and are not translated.
constexpr int kNumberingSchemeCount = 6;
extern const char* const kNumberingSchemeTexts[kNumberingSchemeCount];

// The scheme bit of the list item (none for the first item or for no
// selection), and the item of a mode word's scheme bit.
uint32_t SchemeBitOfItem(int item);
int ItemOfScheme(uint32_t mode, int items);

// Fills the list with the first count scheme texts.
void FillSchemeChoice(wxChoice& choice, int count);

// The leading integer of the text: leading blanks skipped, an optional
// sign and the digits after it; 0 when the text does not begin so. Clamped
// to the range of int.
long LeadingInteger(const wxString& text);

// Gives the dialog its sizer: the block of controls and below it the OK
// and Cancel row, with OK the default button. Returns the row.
OKCancelRow SetBlockAndButtons(wxDialog& dialog, wxSizer* block, int border);

// Ends the modal loop with result, or, for a dialog not running one, only
// records the result and hides it.
void FinishDialog(wxDialog& dialog, int result);
