// Reading one script of a Celtx project: a zip archive whose "project.rdf"
// lists the project's documents, each script an HTML entry whose
// paragraphs carry element classes. The user picks the script when there
// are several; its HTML is read as the HTML import reads classed blocks.
#pragma once

#include "interchange/importer.h"

#include <wx/arrstr.h>

#include <string>

// The scripts a project lists, in its order: titles to show, entry names
// to read. A document is listed once for each of its doctypes that names a
// screenplay or a stage play.
struct CeltxScripts {
    wxArrayString titles;
    wxArrayString entries;
};

// The scripts of a "project.rdf" text; false when it is no XML.
bool ReadCeltxProject(const std::string& rdf, CeltxScripts& scripts);

class CeltxImporter : public Importer {
public:
    using Importer::Importer;
    // False when the file is no project, lists no script, the choice is
    // cancelled, the chosen entry is missing or holds no paragraph.
    bool Import() override;
};
