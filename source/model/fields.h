// Header and footer fields. ScriptLayout::ExpandFields turns a header or
// footer text into the text printed on one page; TakeZeroPadding reads the
// zero-fill codes that field texts and element number formats share.
#pragma once

#include <wx/string.h>

// D when position > 0, the text holds "0" at position and a digit D from 1
// to 9 right after it; otherwise 0. The text is not changed: callers remove
// the two characters themselves.
int TakeZeroPadding(const wxString& text, size_t position);
