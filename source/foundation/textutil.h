// Small stateless helpers on text used throughout the program: comparing
// and replacing with or without case, trimming, cleaning text that comes
// from outside, HTML line breaks, counting, shortening and wrapping to a
// width, word and link tests, quotes and non-breaking characters, stored
// decimal numbers and the sample lines of font previews. Positions and
// lengths are wxString indexes. Each returns a new text unless it says it
// changes its argument.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/unichar.h>

#include <cstddef>
#include <cstdint>

class wxDC;

// -1, 0 or 1. exact compares character codes; otherwise both texts are
// lower-cased character by character first. A prefix sorts first.
int CompareText(const wxString& a, const wxString& b, bool exact);

// Whether text ends with ending, letters compared without case. An empty
// ending never matches.
bool EndsWithNoCase(const wxString& text, const wxString& ending);

// Replaces old by new in text (the first occurrence, or all), searching on
// behind each inserted text. Without exact the match ignores case while the
// rest of the text keeps its own. An empty old replaces nothing. Returns
// the number of replacements.
int ReplaceText(wxString& text, const wxString& old_text, const wxString& new_text, bool all,
                bool exact);

// The text without trailing white space (blank, tab, line feed, vertical
// tab, form feed, carriage return), and without leading white space when
// both_ends is set; a result never begins with a line feed.
wxString TrimText(const wxString& text, bool both_ends);

// The index of the last ch at or before start (-1 for the last position),
// or -1 when there is none.
int FindCharReverse(const wxString& text, wxUniChar ch, int start = -1);

// Line ends made single line feeds (CR LF, CR and vertical tab), and every
// other control character, the soft hyphen, the C1 controls and the
// byte-order mark removed.
wxString SanitizeText(const wxString& text);

// The text with every character that is no Unicode scalar value (a
// surrogate code, or a code above U+10FFFF, which a lenient decoder lets
// through) replaced by U+FFFD. Every border where outside text enters the
// program calls this: the toolkit's own conversions assert on such codes,
// and a document holding one cannot be written as UTF-8.
wxString ReplaceInvalidCharacters(const wxString& text);
// The same in place, for a text the caller gives up: a large one is not
// copied.
wxString ReplaceInvalidCharacters(wxString&& text);

// The length of the longest prefix of the bytes that is well-formed UTF-8:
// no overlong forms, surrogates or codes beyond U+10FFFF, nothing cut short.
size_t ValidUtf8PrefixLength(const uint8_t* bytes, size_t length);

// "<p>", "<br>", "<br/>" and "<br />" to line feeds.
wxString HtmlBreaksToNewlines(const wxString& text);
// Line feeds to "<br/>".
wxString NewlinesToHtmlBreaks(const wxString& text);
// Control characters removed, line breaks to line feeds, "&lt;" and "&gt;"
// decoded; no other tag or entity is touched.
wxString HtmlToPlainText(const wxString& text);
// Cleaned text (SanitizeText) as HTML: "&", "<" and ">" escaped and line
// feeds as "<br/>".
wxString PlainTextToHtml(const wxString& text);

// One more than the number of line feeds.
unsigned CountLines(const wxString& text);
// Trimmed at both ends: 0 for an empty text, else one more than the number
// of blanks.
unsigned CountWords(const wxString& text);

// A text longer than limit (at least 3) becomes its first limit - 3
// characters and "...".
wxString TruncateWithEllipsis(const wxString& text, int limit);

// The text on one line: every line break becomes a space.
wxString JoinLines(wxString text);
// The text, or its longest prefix that fits the width with "..." behind it,
// measured with the device context's current font.
wxString EllipsizeToWidth(wxDC& dc, const wxString& text, int width);
// The text with blanks turned into line feeds where lines grow wider than
// width, cut before the line that would pass height. A negative width or
// height means no limit. used_height, when given, receives the height of
// the lines of the result.
wxString WrapTextToWidth(wxDC& dc, const wxString& text, int width, int height,
                         int* used_height = nullptr);

// Whether the character ends a word (letters, digits and "-'_#$" do not).
bool IsWordSeparator(wxUniChar c);
// The ideographic comma and full stop and the fullwidth comma.
bool IsIdeographicPunctuation(wxUniChar c);
// Holds "://" or begins with "mailto:".
bool IsUrl(const wxString& text);
// Whether the match of length characters at index stands as a whole word:
// no letter touches it on either side.
bool IsWholeWordAt(const wxString& text, size_t index, size_t length);

// Upper-cases the text of markup in place, never its "<...>" tags or
// "&...;" entities, and returns it.
wxString& UpperCaseMarkupText(wxString& text);

// Typographic quotes to straight ones.
wxString StraightenQuotes(const wxString& text);
// A straight quote (" or ') as the typographic quote that stands after
// `before` (0 at a paragraph's start): opening at the start and after a
// blank, "-", "/", "[", "{" or "(", closing elsewhere. Other characters come
// back as they are.
wxUniChar TypographicQuote(wxUniChar c, wxUniChar before);
// The text with TypographicQuote applied to each character, the first
// standing after `before`.
wxString CurlQuotes(const wxString& text, wxUniChar before);
// The no-break space to a blank and the non-breaking hyphen to "-".
wxUniChar NormalizeNonBreakingChar(wxUniChar c);
wxString NormalizeNonBreakingText(const wxString& text);
void NormalizeNonBreakingChars(wxString& text);

// A decimal number stored in the user's locale, with "." or "," as the
// decimal separator and the other as thousands separator.
double ParseLocalNumber(const wxString& text);

// The first count of the sample lines of dialogue shown in font previews,
// translated.
wxArrayString GetSampleQuotations(size_t count);
