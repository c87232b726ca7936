#include "printing/outputnames.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

FolderLauncher& Launcher()
{
    static FolderLauncher launcher;
    return launcher;
}

}  // namespace

wxString WatermarkFileNamePart(const wxString& watermark)
{
    const wxString forbidden = wxFileName::GetForbiddenChars(wxPATH_NATIVE) + "/\\";
    wxString part;
    part.reserve(watermark.length());
    for (const wxUniChar c : watermark) {
        const bool control = c < 0x20 || c == 0x7F;
        part += control || forbidden.Find(c) != wxNOT_FOUND ? wxUniChar('-') : c;
    }
    part.Replace("..", "-");
    return part;
}

wxString BatchOutputPath(const wxString& base_path, const wxString& watermark)
{
    const wxFileName base(base_path);
    wxFileName output(base);
    output.SetName(base.GetName() + " - " + WatermarkFileNamePart(watermark));
    return output.GetFullPath();
}

bool ShowOutputFolder(const wxString& folder)
{
    if (Launcher())
        return Launcher()(folder);
    return wxLaunchDefaultApplication(folder);
}

FolderLauncher SetFolderLauncher(FolderLauncher launcher)
{
    FolderLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}
