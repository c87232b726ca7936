// The Open Scheduling Format export: the production breakdown of a script
// as XML for scheduling programs: the script's title, identity and page
// count; each scene with its heading, length in eighths of a page and as
// running time, speaking characters and breakdown tags; and the list of
// tag categories. The scenes are those the reports collect.
#pragma once

#include "interchange/importer.h"

#include <wx/string.h>

class Document;
class wxWindow;
class wxXmlNode;

class SchedulingExporter : public Exporter {
public:
    // parent: the window over which the hidden report window of the scene
    // collection is made (the main window; null in tests).
    SchedulingExporter(Screenplay& screenplay, const wxString& file_name, wxWindow* parent = nullptr);

    // Writes the whole file through a temporary file that replaces the
    // target only when complete; false leaves the target as it was.
    bool Export() override;

private:
    void WriteInfo();
    void WriteScenes();
    void WriteTagCategories();

    wxWindow* m_parent;
    wxXmlNode* m_root = nullptr;  // handed to the XML document once built
};

// The document's export entry: adds ".xml" to a target without an
// extension and runs the export.
bool ExportAsScheduling(Document& document, const wxString& path);
