// The process locale and the fixed number form of the program's files.
// The interface follows the user's language, but every number with a
// fraction that goes into or comes out of a file is written and read with
// a full stop as the decimal separator and no grouping, so a document
// written under one locale reads back the same under any other.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxLocale;

// The process-wide locale made at start-up; null when none was set. When the
// system has no locale of the language, only the language's translations
// are set up (and for English the C library's UTF-8 locale): null too. The application
// object resets it at exit (ResetLocale).
extern std::unique_ptr<wxLocale> gLocale;

// Sets the process locale to the user's system language, once during
// start-up after the Unicode table is loaded. Right-to-left languages, and
// locales whose clock reads as 1969, leave gLocale null and set up no
// translations. Every outcome is written to the application log, never
// shown.
void InitializeLocale();

// Drops the locale object and the translations set up with it; the
// process locale stays as it is.
void ResetLocale();

// The same for a given toolkit language identifier (wxLanguage) in place
// of the system's.
void InitializeLocaleForLanguage(int language);

// The names of the locales a C library locale archive holds (the file's
// name table, as `locale -a` lists them), in the file's order; empty when
// the bytes are not such an archive. Names that point outside the data
// are left out.
std::vector<std::string> LocaleArchiveNames(std::string_view archive);

// "en_US": the name of the language folder of the help pages.
wxString GetDefaultLocaleName();

// The value formatted by a printf-style format that takes one floating
// point value ("%.2f", "%.1f"), with a full stop as decimal separator.
wxString FormatEnglishNumber(const wxString& format, double value);

// The number at the start of the text by the C library's atof rules with a
// full stop as decimal separator; 0 when the text starts with no number.
double ParseEnglishNumber(const wxString& text);
