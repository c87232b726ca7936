// The character references of imported HTML: numeric references and the
// named entities of the Latin-1 set, the common typographic punctuation and
// the markup characters. Only the importers decode them; the exporters
// write the escapes that marked text already holds.
#pragma once

#include <wx/string.h>

#include <cstdint>

struct HtmlEntity {
    const wchar_t* entity;  // with the leading "&" and the trailing ";"
    uint16_t code;
};

// The named entities the decoder knows, in the order it applies them
// ("&amp;" before "&lt;", so "&amp;lt;" gives "<"), ended by a row with an
// empty entity and code 0.
extern const HtmlEntity HtmlEntityTable[];

// Decodes the references of the text in place. First the numeric ones:
// "&#" and up to five characters before the next ";", read as hexadecimal
// after a lower-case "x", else as decimal digits; a longer one stays as
// written and the search goes on behind it, and a "&#" without a later ";"
// ends the numeric pass. Then every row of HtmlEntityTable in turn, matched
// exactly. Anything else stays as written; a reference with no digits to
// read stays too.
void DecodeHtmlEntities(wxString& text);
