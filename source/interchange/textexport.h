// The text exports of a script: unformatted (one line per paragraph),
// formatted (fixed-width columns with the element indents, as typed on a
// page) and Avid text (formatted with page headers, a left page margin and
// scene numbers in both margins, for script-based editing systems).
// Columns count ten characters per inch.
#pragma once

#include "interchange/importer.h"

#include <wx/string.h>

class Paragraph;
class Screenplay;
class ScriptStyle;

class UnformattedTextExporter : public TextExporter {
public:
    using TextExporter::TextExporter;
    // The script's plain text, one line per paragraph.
    bool Export() override;
};

class FormattedTextExporter : public TextExporter {
public:
    // page_headers: a header line starts every page; page_margin: every
    // line carries the page's left margin and scene headings their number
    // in both margins.
    FormattedTextExporter(Screenplay& screenplay, const wxString& file_name, bool page_headers,
                          bool page_margin);
    bool Export() override;
    // Breaks one paragraph's text into lines of the style's column width.
    void WrapText(const wxString& text, const ScriptStyle& style, const Paragraph& paragraph);
    // Adds the margins to one line and appends it, trailing blanks removed.
    void AddLine(wxString line, const ScriptStyle& style, const Paragraph& paragraph);

protected:
    bool m_page_headers;
    bool m_page_margin;
    int m_margin_width = 0;  // characters
    wxString m_last_scene_number;

private:
    void AddPageHeader(const Paragraph& paragraph);
    // The width of the page's text column, in characters.
    double TextWidth() const;
};

class AvidTextExporter : public FormattedTextExporter {
public:
    AvidTextExporter(Screenplay& screenplay, const wxString& file_name)
        : FormattedTextExporter(screenplay, file_name, true, true)
    {
    }
};

// A length in tenths of a millimetre as characters at ten per inch.
double TenthsToCharacters(int32_t tenths);
