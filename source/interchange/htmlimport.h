// Reading an HTML file into a new script. Three kinds of file are told
// apart by what they hold: screenplay HTML whose paragraphs carry a class
// naming their element (this program's HTML export, the script documents
// of Celtx projects) is read block by block with its run formats; HTML
// whose script sits in pre blocks is read as lines of text with the
// elements recognised from the text; any other page is rendered and its
// visible text read the same way.
#pragma once

#include "interchange/importer.h"

#include <string>

class wxInputStream;

class HTMLImporter : public Importer {
public:
    using Importer::Importer;
    // True when at least one paragraph came from the file.
    bool Import() override;
};

// The largest HTML text read; a feature script as HTML takes well under a
// megabyte.
inline constexpr size_t kMaxHtmlBytes = 32u * 1024u * 1024u;
// The largest page read as plain text (in pre blocks, or rendered by the
// toolkit) rather than as screenplay HTML: both cost far more for each
// byte, the toolkit's renderer some hundreds of bytes of memory and
// microseconds a character, and a script's text takes a few hundred
// kilobytes.
inline constexpr size_t kMaxHtmlPageBytes = 1024u * 1024u;

// Reads the p and div blocks of the HTML into the screenplay's chain,
// starting with its first paragraph, which must exist and be empty: one
// paragraph per block, the element from the block's class, centred or
// right alignment from its style, bold, italic, underline and strike-
// through from inline tags and styled spans. True when a block was read;
// the first block without its ">" or closing tag ends the reading.
bool ParseHtmlBlocks(Screenplay& screenplay, wxInputStream& stream);
bool ParseHtmlBlocks(Screenplay& screenplay, const std::string& bytes);

// The text of the pre blocks of the HTML, with every tag but b, i, u and
// s removed (s as "<strike>"), and with the rendered page's text when there
// are no pre blocks; exposed for the tests.
wxString HtmlPreText(const wxString& html);
wxString RenderedHtmlText(const wxString& html);
