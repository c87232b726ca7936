// Number labels: scene, element and page numbers are texts (12, 12A, A12,
// 12A1, XIV(A)) so that a number can be inserted between two locked ones.
// These free functions order labels, form the label that follows one, and
// convert between the schemes of the number mode word. Labels come from
// documents as well as from the program, so every function accepts any
// text: empty labels, labels of letters only and digit runs of any length
// give defined results without reading outside the text or overflowing.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Bits of the number mode word. At most one scheme bit is set; none is
// the plain suffix scheme "1AB" (1, 1A, 1AA, 1AB, 1B, 2).
enum NumberModeBits : uint32_t {
    kNumberModeMixedSuffix = 0x1,    // "1A2": 1, 1A, 1A1, 1A2, 1B, 2
    kNumberModePrefix = 0x2,         // "AB2": 1, A2, AA2, AB2, B2, 2
    kNumberModeReversedPrefix = 0x4, // "BA2": 1, A2, AA2, BA2, B2, 2
    kNumberModeRomanUpper = 0x8,     // "XIV": I, I(A), I(B), II
    kNumberModeRomanLower = 0x10,    // "xiv": i, i(A), i(B), ii
    kNumberModeSkipIO = 0x10000000   // letters skip I and O (suffix schemes only)
};

// -1, 0 or 1 as a sorts before, with or after b under the mode. A lower-case
// "a" is an insertion marker that sorts before any other character.
int CompareNumberLabels(const wxString& a, const wxString& b, uint32_t mode);

// Turns a prefix label into suffix form (A12 to 11A) and a suffix label
// into prefix form (12A to A13); letters are reversed under the reversed
// prefix scheme.
wxString NormalizeNumberLabel(const wxString& label, uint32_t mode);

// The label after label: the next in sequence (12 to 13), or with insert a
// new label directly after it (12 to 12A). bound, when not empty, is a
// label that must not be reached; the result then sorts below it.
wxString NextNumberLabel(const wxString& label, bool insert, const wxString& bound, uint32_t mode);

// Advances the character at place (1 = last) of a letter or digit run,
// carrying to the left; a carry out of the first place lengthens the run
// (ZZ to AAA, 99 to 100).
void IncrementLabelTail(wxString& tail, bool letters, int place, uint32_t mode);

// XIV(AB) to 14AB; a label that is no numeral gives 0.
wxString RomanLabelToArabic(const wxString& label);
// 14AB to XIV(AB), or xiv(AB) when upper_case is false.
wxString ArabicLabelToRoman(const wxString& label, bool upper_case);
// The value of an upper-case numeral, read up to the first character that
// begins no numeral; saturates at the largest int.
int RomanNumeralToInt(const wxString& numeral);

// The lower and upper half of a range label (12-13, 13/12), or the label
// itself when it is no range.
wxString LowerNumberOfRange(const wxString& label);
wxString UpperNumberOfRange(const wxString& label);

// Whether a page label under the page-numbering mode is an inserted page's.
bool ContainsNonDigit(const wxString& label, uint32_t mode);

wxString ReverseText(const wxString& text);

// The label with "0" in front until its leading run of digits has width
// digits; unchanged for a width of 0 or less or an empty label.
wxString PadNumberLabel(const wxString& label, int width);
