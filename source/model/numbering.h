// Helpers of element and page numbering shared by page layout, the
// additional layout and the A-page bookkeeping. The numbering operations
// themselves are members of ScriptLayout (numbering.cpp).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

// The leading integer of a text as the C library's decimal conversion
// reads it (leading blanks, a sign, digits); 0 when it starts with none.
// Saturates at the limits of int32_t, so that a number from a document can
// never overflow the counters.
int32_t LeadingNumber(const wxString& text);

// Makes labels n empty labels, keeping the storage it has when it already
// holds n: each page resets its labels on every pass.
void ClearLabels(wxArrayString& labels, size_t n);
