// Importer and Exporter: the bases of every reader and writer of a foreign
// file format. The document's import or export function constructs one,
// runs it once and destroys it. An importer fills the screenplay of a new,
// still empty document; an exporter writes the screenplay of an open one.
// Neither owns the document, the screenplay or any paragraph: paragraphs an
// importer creates pass to the screenplay.
//
// TextImporter and TextExporter add the reading of a whole text file with
// its encoding detected, and the writing of a line list as UTF-8 through a
// temporary file.
#pragma once

#include "model/scriptstyle.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <string>


class Document;
class Screenplay;
class Selection;

class Importer {
public:
    // The document is the one whose view shows the screenplay (none in
    // tests without a document).
    Importer(Screenplay& screenplay, const wxString& file_name);
    virtual ~Importer() = default;
    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;

    // Reads the file into the screenplay; true on success.
    virtual bool Import() = 0;
    // Import, and its result unchanged. The title page starts empty: a
    // script holds on its title page only what its source holds.
    bool Run();

protected:
    // Reads the file's lines for an import; a file that is no text file is
    // reported to the writer here. False when there are no lines to import.
    bool ReadImportLines(wxArrayString& lines);
    // Tells the user that the file cannot be imported, and why, and marks
    // the failure as reported so that the caller adds no message of its own.
    void ReportRefusedFile(const wxString& why);

    wxString m_file_name;
    Document* m_document;      // not owned; may be null
    Screenplay* m_screenplay;  // not owned
};

class Exporter {
public:
    // file_name already carries its extension.
    Exporter(Screenplay& screenplay, const wxString& file_name);
    virtual ~Exporter() = default;
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    // Writes the screenplay to the file; true on success.
    virtual bool Export() = 0;
    // Export with the view's painting off and the main script chain swapped
    // in (a shown title page comes back afterwards); then the navigator's
    // page line is refreshed. Returns Export's result.
    bool Run();

protected:
    wxString m_file_name;
    Document* m_document;      // not owned; may be null
    Screenplay* m_screenplay;  // not owned
};

class TextImporter : public Importer {
public:
    TextImporter(Screenplay& screenplay, const wxString& file_name);

    // Reads the whole file into m_text: the encoding from a byte-order mark,
    // else UTF-8 when the bytes are valid UTF-8, else Latin-1; every line
    // trimmed at both ends and ended by "\n". False when the file cannot be
    // opened or is no text file (ReadImportLines).
    bool ReadTextFile();
    // Puts the paragraphs recognised in formatted text into the screenplay,
    // as a formatted-text import of a file holding that text does. Always
    // true.
    bool ImportFormattedText(const wxString& text);

protected:
    wxString m_text;
};

class TextExporter : public Exporter {
public:
    TextExporter(Screenplay& screenplay, const wxString& file_name);

    // Writes m_lines, each followed by "\n", as UTF-8 without a byte-order
    // mark, through a temporary file beside the target that replaces it only
    // when everything was written. False leaves the target untouched.
    bool WriteLines();

protected:
    wxArrayString m_lines;
};

// After a successful import: caret and selection to the start of the
// script, then the character and location lists rebuilt from its text.
void FinishImport(Screenplay& screenplay);

// The text of bytes from outside: the encoding taken from a byte-order
// mark, else UTF-8 when the bytes are valid UTF-8, else Latin-1; characters
// that are no Unicode scalar value become U+FFFD.
wxString DecodeTextBytes(const std::string& bytes);

// Reads the whole file into bytes; false when it cannot be opened or
// read, or holds more than limit bytes. Says nothing to the user.
bool ReadWholeFile(const wxString& file_name, std::string& bytes, size_t limit = SIZE_MAX);

// The largest text, Fountain or RTF file an import reads: far more than
// any script takes.
inline constexpr size_t kMaxImportTextBytes = 32u * 1024u * 1024u;

// How reading a text file ended.
enum class TextFileRead { kRead, kUnreadable, kNotText, kTooLarge };

// Whether the file holds more than limit bytes.
bool IsFileLargerThan(const wxString& file_name, size_t limit);

// The reason given for refusing a file larger than kMaxImportTextBytes.
wxString TooLargeReason(size_t limit);

// Reads every line of a text file as it stands, decoded as DecodeTextBytes
// does; lines end at "\r\n", "\n" or "\r". A file whose text holds a NUL
// character is binary data, not text, and gives no lines.
// A file larger than kMaxImportTextBytes gives no lines either.
TextFileRead ReadTextFileLines(const wxString& file_name, wxArrayString& lines);

// Splits text into lines at "\r\n", "\n" or "\r"; a line end at the very end
// makes no further empty line.
wxArrayString SplitTextLines(const wxString& text);

// Pastes the selection at the start of the screenplay's first paragraph:
// a single leading paragraph joins that paragraph's text, others go in
// front of it.
void PasteAtScriptStart(Screenplay& screenplay, Selection& selection);
