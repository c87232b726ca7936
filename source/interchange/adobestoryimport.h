// Reading an Adobe Story script (".astx", ".stdoc"): a zip archive holding
// the script as "document.xml", or that XML as a file of its own. Of the
// XML only the "body" streams are read: their sections' scenes, each
// paragraph with its element, alignment and formatted text runs.
#pragma once

#include "interchange/importer.h"

class Paragraph;
class XmlTreeNode;

class AdobeStoryImporter : public Importer {
public:
    using Importer::Importer;
    // False for a file that is neither such an archive nor such XML, and
    // when the last section read held no paragraph.
    bool Import() override;

private:
    // Reads the section's scenes into paragraphs after *last (null before
    // the first), leaving *last at the last one made; true when the section
    // held a paragraph element.
    bool ReadStream(const XmlTreeNode* section, Paragraph** last);
    // Reads one paragraph element after previous; null when it was an
    // "OMITTED" paragraph and was dropped.
    Paragraph* ReadParagraph(const XmlTreeNode* element, Paragraph* previous, const wxString& number);
    // The index of the style an element value names.
    size_t StyleIndexOf(const wxString& element) const;
    // Takes off an automatic continued cue or the parentheses that the
    // script's own layout adds again.
    void TidyLastRun(Paragraph& p) const;
};
