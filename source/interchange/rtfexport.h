// Writing a script as Rich Text Format that word processors open: one
// font, the page size and margins of the script, a style sheet of the seven
// screenplay elements, the title page and then one RTF paragraph per
// script paragraph with its element's indents, spacing, alignment and
// character attributes. The Scrivener variant puts a centred "#" before
// scene headings and act breaks, which Scrivener's import-and-split takes
// as the place to cut the file into documents.
#pragma once

#include "interchange/importer.h"

#include <wx/string.h>

class Screenplay;
class ScriptStyle;

class RTFExporter : public TextExporter {
public:
    // Asks once whether to include element numbers when any style of the
    // script is numbered.
    RTFExporter(Screenplay& screenplay, const wxString& file_name);

    bool Export() override;
    // The style sheet group, one line per element.
    void WriteStyleSheet();
    // One line per paragraph of the current chain, plus separator lines.
    void WriteParagraphs();
    // The paragraph control words of one (effective) style.
    static wxString GetStyleFormatting(const ScriptStyle& style);
    // Text made safe for RTF: "\", "{" and "}" escaped, line breaks as
    // "\" and a line feed, everything beyond ASCII as "\uN?".
    static wxString EscapeText(const wxString& text, bool upper_case);

protected:
    bool m_include_numbers = false;
    bool m_scene_separators = false;
};

class ScrivenerRTFExporter : public RTFExporter {
public:
    ScrivenerRTFExporter(Screenplay& screenplay, const wxString& file_name);
};

// A length in tenths of a millimetre in twips, truncated toward zero.
int TenthsToTwips(int tenths);
