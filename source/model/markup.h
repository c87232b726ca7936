// Marked text: a paragraph's runs and revision marks in one string. Run
// formats are inline tags such as <b> and </b> or <size="14">, marks are
// empty tags <mark="2"> at their characters, and "&", "<", ">" and line
// feeds are escaped ("&amp;", "&lt;", "&gt;", "<br/>"). Older documents
// keep paragraph text in this form; comparison, the HTML export and the
// text importers use it too. Positions and lengths are string indexes.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class ScriptStyle;

// One inline tag: its opening and closing text (the closing text is empty
// for <mark>), the set-mask bit of the format attribute it stands for, and
// whether it carries a value (written <name="value">).
struct MarkupTagPair {
    wxString open;
    wxString close;
    uint32_t mask = 0;
    bool has_value = false;
    uint64_t effects = 0;  // effect bits the tag stands for (<strike>)
};
using MarkupTag = MarkupTagPair;

// The tags, in the order of MarkupTagId.
enum MarkupTagId {
    kTagBold, kTagItalic, kTagUnderline, kTagStrike, kTagFont, kTagSize, kTagColour,
    kTagBackground, kTagLabel, kTagCategory, kTagRevision, kTagMark, kMarkupTagCount
};
const std::vector<MarkupTagPair>& MarkupTagPairs();
const MarkupTagPair& GetMarkupTag(MarkupTagId id);

// Run text escaped for marked text, and the reverse ("&lt;", "&gt;", then
// "&amp;"; line breaks are handled by the reader itself).
wxString EscapeMarkupText(const wxString& text);
wxString UnescapeMarkupText(const wxString& text);

// Reads the tag at the "<" at position and applies it to format; closing
// tags return to the paragraph style's value. Returns the characters
// consumed: up to and including the ">" or to the end of the text.
size_t ApplyMarkupTag(const wxString& text, size_t position, ScriptStyle& format,
                      const ScriptStyle& paragraph_style);
// Removes every opening tag of the kind, whatever its value, and every
// closing tag, keeping the text between them.
void StripMarkupTag(wxString& text, const MarkupTagPair& tag);

// Measuring. Double quotes inside a tag toggle a quoted state in which ">"
// does not end it; "<br/>" is a character, never a tag.
size_t GetOpeningTagLength(const wxString& text, size_t position);
size_t GetClosingTagLength(const wxString& text, size_t position);
// The length of the tags that follow one another from position.
size_t GetTagRunLength(const wxString& text, size_t position);
// The length of the closing tags that end the text at last (its last index).
size_t GetTrailingClosingTagsLength(const wxString& text, size_t last);
// Inserts the closing tag before the closing tags that end the markup.
void InsertBeforeClosingTags(wxString& markup, const wxString& closing_tag);
// The index just after the first n characters of the text that the marked
// text holds (tags skipped, an escape or "<br/>" one character); the
// length of the marked text when n lies beyond its end.
size_t GetMarkedTextIndex(const wxString& marked, int32_t n);
