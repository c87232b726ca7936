// A Scrivener project whose project file is the input; the same bytes
// stand as its element formats, so that both XML readers see them. The
// project holds an item file of each layout, so that items the input
// names are read.
#include "fuzz_support.h"
#include "interchange/scrivener.h"
#include "model/screenplay.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <memory>

namespace {

void WriteFile(const wxString& path, const char* text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    file.Write(wxString(text));
}

}  // namespace

ORVANE_FUZZ_TARGET(scrivener_project)
{
    const wxString input = WriteFuzzInput("input.scrivx", data, size);
    const wxString folder = wxFileName(input).GetPath() + "/Fuzz.scriv";
    static const bool made = [&folder] {
        WriteFile(folder + "/Files/Docs/1.rtf", "{\\rtf1\\pard\\s0\\li3600 ANNA\\par\\pard Hi.\\par}");
        WriteFile(folder + "/Files/Data/U1/content.rtf", "{\\rtf1\\pard INT. HALL\\par}");
        return true;
    }();
    (void)made;
    wxFileName::Mkdir(folder + "/Settings", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxRenameFile(input, folder + "/Fuzz.scrivx", true);
    wxFFile format(folder + "/Settings/scriptformat.xml", "wb");
    if (size > 0)
        format.Write(data, size);
    format.Close();
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    ScrivenerImporter importer(*screenplay, folder);
    const bool read = importer.ImportProject();
    NoteFuzzInputRead(read);
    if (read)
        FinishImport(*screenplay);
    CheckScriptText(*screenplay);
    return 0;
}
