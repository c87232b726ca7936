// Selection: a detached copy of a run of paragraphs, the unit in which text
// leaves a script and comes back into one (copy, cut, drag, paste, undo of
// a cut, the clipboard and collaboration). Its paragraphs are real
// paragraphs of its screenplay with their chain links empty; the selection
// owns them until a paste moves them into the chain.
//
// Invariants: a new or cleared selection is empty with both flags off; a
// selection built from text of exactly one paragraph has `leading` set.
#pragma once

#include "model/position.h"

#include <wx/string.h>

#include <vector>

class Paragraph;
class Screenplay;
class XmlTreeNode;
class wxXmlNode;

class Selection {
public:
    explicit Selection(Screenplay* owner);
    ~Selection();
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // Both flags off; deletes every held paragraph.
    void Clear();
    // Replaces the content with copies of the range's text. An invalid or
    // reversed range leaves the selection empty.
    void CopyFrom(const ScriptRange& range);

    // The paragraphs' texts joined by line feeds; formatted applies the
    // element's capitals and parentheses. A selection whose text is empty
    // gives "\n".
    wxString GetTextString(bool formatted) const;

    // The "xmlselection" fragment: attributes, then for each paragraph the
    // images it uses first (once each, from the document's cache folder)
    // and its "para" element.
    void WriteXML(wxXmlNode* element) const;
    // The whole fragment as a UTF-8 XML document; without keep_identity the
    // source document's identity is left out, so its images count as
    // foreign wherever it is read.
    wxString ToXMLString(bool keep_identity) const;
    // Appends the fragment's paragraphs and stores its images that the
    // document's cache folder lacks. Does not clear first.
    void SetFromXML(const XmlTreeNode* element);
    // Clears, parses the text (anything after its last ">" is dropped) and
    // reads it; a text that does not parse leaves the selection empty.
    void SetFromXMLString(const wxString& text);
    // Clears, then one paragraph per line, trimmed at both ends.
    void SetFromTextString(const wxString& text);
    // Append the paragraphs that element recognition makes of plain text,
    // of formatted (typed script) text and of Fountain text; one resulting
    // paragraph sets `leading`. They do not clear first.
    void SetFromPlainText(const wxString& text, bool join_lines, bool with_markup);
    void SetFromFormattedText(const wxString& text);
    void SetFromFountainString(const wxString& text);
    // The same for Fountain text already cut into its lines (none holding a
    // line end), which it takes.
    void SetFromFountainLines(std::vector<wxString>& lines);
    // The selection as Fountain text, each line followed by a line feed;
    // empty for an empty selection.
    wxString GetFountainText() const;

    Screenplay* screenplay;             // not owned
    std::vector<Paragraph*> paragraphs;  // owned, detached
    bool leading = false;   // the first paragraph is a fragment of one
    bool trailing = false;  // the last paragraph is a fragment of one

private:
    // Appends converted paragraphs; one of them alone sets `leading`.
    void Append(const std::vector<Paragraph*>& made);
};
