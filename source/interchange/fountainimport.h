// Reading a Fountain file: an optional title page, then the script, which
// model/fountaintext.h turns into paragraphs.
#pragma once

#include "interchange/textimport.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class Screenplay;

// Removes the markers of one kind of emphasis from title-page text: the
// marker, a first character that is neither a blank nor a backslash (nor
// the marker's own character for "_"), a middle run and a last run of the
// characters the kind allows, and the marker again. Matches are taken from
// the left, each the longest that starts there.
class EmphasisPattern {
public:
    // middle_excluded: characters the middle run may not hold; last_excluded
    // likewise for the last run; first_excluded for the first character.
    EmphasisPattern(const wxString& marker, const wxString& first_excluded,
                    const wxString& middle_excluded, const wxString& last_excluded);
    // The text with every match replaced by its text without the markers.
    wxString RemoveAll(const wxString& text) const;

private:
    wxString m_marker;
    wxString m_first_excluded;
    wxString m_middle_excluded;
    wxString m_last_excluded;
};

class FountainImporter : public FormattedTextImporter {
public:
    FountainImporter(Screenplay& screenplay, const wxString& file_name);

    // ReadLines, then ImportLines; false only when the file cannot be read
    // as text.
    bool Import() override;
    // Reads every line of the file as it stands (indentation kept), with
    // the encoding detected as for text files. False when it cannot be
    // opened or is no text file (ReadImportLines).
    bool ReadLines();
    // The title page from the top of the lines, then the rest as the
    // script, pasted into the document. Always true.
    bool ImportLines();
    // Consumes title-page entries at the top of the lines; the known ones
    // make up the screenplay's title page, which holds nothing else.
    void ReadTitlePage();
    // Consumes the entry that starts at the first line not yet consumed;
    // false when that line is not an entry.
    bool ReadTitlePageEntry();

protected:
    EmphasisPattern m_bold;
    EmphasisPattern m_italic;
    EmphasisPattern m_underline;
    wxArrayString m_lines;
    wxString m_title;
    wxString m_credit;
    wxString m_author;
    wxString m_source;
    wxString m_draft_date;
    wxString m_contact;
    wxString m_copyright;
    wxString m_notes;

private:
    // Whether a title-page key the reader does not know may still be taken
    // as an entry: only inside a title page that a known key began, with no
    // blank line since the entry before. Otherwise it is script text (a
    // first line "FADE IN:" or "INT. CAFE - 10:30").
    bool m_known_key_read = false;
    bool m_blank_line_passed = false;
    size_t m_title_end = 0;  // lines of the title page consumed so far
};
