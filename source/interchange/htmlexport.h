// Writing a script as HTML: the template "HTML.html.template" of the
// program's templates folder is copied with the document's name in place of
// "<!-- Title placeholder -->" and one classed paragraph per script
// paragraph in place of "<!-- Content placeholder -->". The template's
// style sheet gives the classes their look.
//
// The helpers below are shared with the EPUB export, which writes the same
// paragraphs into the XHTML of a book.
#pragma once

#include "interchange/importer.h"

#include <wx/string.h>

class Paragraph;
class ScriptStyle;

class HTMLExporter : public Exporter {
public:
    using Exporter::Exporter;
    // False, leaving any older file at the target alone, when the template
    // cannot be read or the file cannot be written.
    bool Export() override;
};

// Removes the inline tags that have no HTML meaning (font, size, colours,
// revisions, marks and tags), keeping their text; b, i, u and strike stay.
void StripNonHtmlMarkup(wxString& text);

// The class of a paragraph of that element style: "sceneheader",
// "character", "parenthetical", "dialogue", "transition", "shot", else
// "action".
const char* HtmlParagraphClass(const ScriptStyle& style);

// The paragraph's marked text as HTML: its escapes kept, line breaks as
// "<br/>", the tags without HTML meaning removed and, for an all-caps
// element, upper-cased outside entities.
wxString ParagraphHtml(const Paragraph& paragraph);

// The speaker of the dialogue so far, for the automatic continued cue of a
// Character who speaks again with no scene heading between.
class ContinuedCue {
public:
    explicit ContinuedCue(const Screenplay& screenplay) : m_screenplay(screenplay) {}
    // A Scene Heading forgets the speaker; a Character equal to it (in any
    // case) gets a blank and the screenplay's continued text appended to
    // text when the setting is on, else becomes the speaker.
    void Apply(const Paragraph& paragraph, wxString& text);

private:
    const Screenplay& m_screenplay;
    wxString m_speaker;
};

// The paragraph's HTML as a classed script paragraph holds it: the
// continued cue applied and a Parenthetical put in parentheses.
wxString ScriptParagraphHtml(const Paragraph& paragraph, ContinuedCue& cue);

// " style=\"...\"" for a centred or right-aligned effective style, with
// "page-break-before: always;" behind when with_page_break is set and the
// style starts a new page; empty when there is nothing to say.
wxString HtmlStyleAttribute(const ScriptStyle& effective, bool with_page_break);

// The path of a template in the "templates" folder of the program's data
// folder.
wxString ExportTemplatePath(const wxString& name);
