// Character classes and case mapping for the whole program: word breaking,
// layout, capitalisation, numbering, find and the format readers all ask
// here, never the process locale, so the answers are the same under every
// user language.
//
// Characters up to U+FFFF are answered from the spelling library's Unicode
// table (a letter flag and upper- and lower-case forms with English rules)
// while it is loaded; before it is loaded, and for characters above U+FFFF,
// the C library's wide-character functions under a UTF-8 locale answer.
// Every answer is a table look-up built once; no call touches the locale.
#pragma once

#include <wx/string.h>
#include <wx/unichar.h>

// Takes the program's reference on the spelling library's Unicode table and
// loads the case table from it. Calling it while loaded does nothing.
void InitializeUnicodeTable();
// Releases that reference; the functions below then use the fallbacks.
void FreeUnicodeTable();
// True between InitializeUnicodeTable and FreeUnicodeTable.
bool Unicode_IsInitialized();

// A letter that is neither a decimal digit nor punctuation.
bool IsLetter(wxUniChar c);
// A letter or a decimal digit.
bool IsAlphanumeric(wxUniChar c);
// A letter whose lower-case form is itself (so caseless letters count as
// both lower and upper case while the table is loaded).
bool IsLowerCase(wxUniChar c);
bool IsUpperCase(wxUniChar c);
bool IsPunctuation(wxUniChar c);
// Combining marks of a fixed list of ranges below U+FF00.
bool IsCombiningMark(wxUniChar c);

wxUniChar ToLowerChar(wxUniChar c);
wxUniChar ToUpperChar(wxUniChar c);

// Convert in place, character by character (the length never changes),
// and return the string.
wxString& MakeLowerCase(wxString& text);
wxString& MakeUpperCase(wxString& text);
// Converted copies; the argument stays as it is.
wxString LowerCase(const wxString& text);
wxString UpperCase(const wxString& text);

// The C library's own wide-character answers under a UTF-8 locale,
// independent of the process locale and of the spelling table. Number
// labels and case-blind replacing are defined in these terms.
bool IsWideAlpha(wxUniChar c);
bool IsWideDigit(wxUniChar c);
bool IsWidePunct(wxUniChar c);
wxUniChar WideToLower(wxUniChar c);
wxUniChar WideToUpper(wxUniChar c);
