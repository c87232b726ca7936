// Writing a script as an EPUB book. The container is not built here: one
// of two EPUB templates of the program's templates folder is copied entry
// by entry with its placeholders filled from the title page, a few values
// of the export and the script's XHTML. "Book" turns the script into
// prose-like paragraphs (a speaker and the speech in one paragraph,
// typographic quotes and dashes); "Script" keeps one classed paragraph per
// script paragraph for a screenplay style sheet.
#pragma once

#include "interchange/importer.h"

#include <functional>

// The base of the electronic-book writers.
class EBookExporter : public Exporter {
public:
    using Exporter::Exporter;
};

class EPUBExporter : public EBookExporter {
public:
    enum Layout { kNoLayout = -1, kBook = 0, kScript = 1 };

    using EBookExporter::EBookExporter;

    // Asks for the layout, unless one was set, and writes the book through
    // a temporary file that replaces the target. False, writing nothing,
    // when the choice is cancelled or the template cannot be read; false,
    // leaving an older file alone, when the book cannot be put in place.
    bool Export() override;
    // The XHTML of the whole script in the layout: p elements with no line
    // breaks between them; empty for no layout.
    wxString WriteScript() const;

    // Takes the layout without asking (tests, batch runs).
    void SetLayout(Layout layout) { m_layout = layout; m_asked = true; }

private:
    wxString WriteBook() const;
    wxString WriteScriptLayout() const;
    // The title-page field with "&", "<" and ">" escaped.
    wxString EscapedField(const wxString& name) const;
    // The title-page field as the book's text: escaped, and line breaks
    // as "<br/>"; is_title keeps paragraphs as single breaks.
    wxString TitleField(const wxString& name, bool is_title) const;
    // The same field where markup may not stand (a page's title, the
    // book's metadata): escaped, every run of line breaks one blank.
    wxString TitleFieldText(const wxString& name) const;
    bool WriteFromTemplate(const wxString& template_path);

    Layout m_layout = kNoLayout;
    bool m_asked = false;
};

// The entry of a book that must come first, uncompressed, for readers to
// know the file.
inline constexpr char kEPUBMimetypeEntry[] = "mimetype";
