// Writing Fountain. FountainExporter writes a whole document (the title
// page keys, then the script); ParagraphsToFountain writes any chain of
// paragraphs and also serves copying as Fountain and the Fountain editor.
// Markers are chosen so that the Fountain reader gives back the same
// elements wherever the syntax allows.
#pragma once

#include "interchange/textexport.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class Paragraph;
class Screenplay;

class FountainExporter : public FormattedTextExporter {
public:
    FountainExporter(Screenplay& screenplay, const wxString& file_name);
    // The title page keys, two empty lines when there were any, the script.
    bool Export() override;
    // The entry lines of one title-page key; nothing for an empty value.
    void AddTitlePageEntry(const wxString& key, const wxString& value);
};

// Appends the Fountain lines of the paragraphs from first (null: the
// screenplay's first) through last (null: the end of the chain). An entry
// may hold line breaks of its own. Lines already there are left alone.
void ParagraphsToFountain(const Screenplay& screenplay, wxArrayString& lines, const Paragraph* first,
                          const Paragraph* last);

// The paragraph's runs as Fountain text: "*" and "_" escaped, emphasis
// markers where bold, italic and underline change, "  " before each line
// break.
wxString ParagraphFountainText(const Paragraph& paragraph);
