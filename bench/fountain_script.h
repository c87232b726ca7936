// The generated 120-page script as a Fountain file's lines, made once and
// kept in memory, and its import into a new screenplay as a Fountain file
// is imported (title page, script, caret and lists), without the file.
#pragma once

#include "fixtures/screenplay_builder.h"
#include "interchange/fountainimport.h"
#include "interchange/importer.h"
#include "model/fountaintext.h"
#include "model/paginator.h"

#include <wx/arrstr.h>

inline const wxArrayString& Fountain120()
{
    static const wxArrayString lines = [] {
        auto script = BuildGeneratedScreenplay(120);
        wxArrayString made;
        ParagraphsToFountain(*script, made, nullptr, nullptr);
        return made;
    }();
    return lines;
}

// A Fountain importer fed with lines already read.
class InMemoryFountainImporter : public FountainImporter {
public:
    InMemoryFountainImporter(Screenplay& screenplay, const wxArrayString& lines)
        : FountainImporter(screenplay, wxString())
    {
        m_lines = lines;
    }
};

// Imports the lines into the new screenplay and leaves background
// pagination stopped (a benchmark runs no event loop to step it).
inline void ImportFountainLines(Screenplay& script, InMemoryFountainImporter& importer)
{
    importer.ImportLines();
    FinishImport(script);
    script.paginator->Stop();
}
