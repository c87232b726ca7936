// Writing a Fountain file: the title page keys, then the script as
// model/fountaintext.h writes it.
#pragma once

#include "interchange/textexport.h"

#include <wx/string.h>

class Screenplay;

class FountainExporter : public FormattedTextExporter {
public:
    FountainExporter(Screenplay& screenplay, const wxString& file_name);
    // The title page keys, two empty lines when there were any, the script.
    bool Export() override;
    // The entry lines of one title-page key; nothing for an empty value.
    void AddTitlePageEntry(const wxString& key, const wxString& value);
};
