#include "foundation/folders.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <initializer_list>

namespace {

const char* const kProductName = "Orvane";

// An XDG base folder: the variable's value when it is set to an absolute
// path, else the fallback folders under the home folder.
wxString XdgBase(const char* variable, std::initializer_list<const char*> fallback)
{
    wxString value;
    if (wxGetEnv(variable, &value) && wxFileName(value).IsAbsolute())
        return value;
    wxFileName home = wxFileName::DirName(wxGetHomeDir());
    for (const char* dir : fallback)
        home.AppendDir(dir);
    return home.GetPath();
}

}  // namespace

bool MakePrivateFolder(const wxString& path)
{
    if (wxFileName::DirExists(path))
        return true;
    // wx logs a failed creation with its own message: callers that care
    // find out from the result.
    return wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
}

wxString GetUserDataPath(const wxString& name)
{
    wxFileName folder = wxFileName::DirName(XdgBase("XDG_DATA_HOME", {".local", "share"}));
    folder.AppendDir(kProductName);
    wxString path = folder.GetPath();
    if (name.empty())
        return path;
    return path + wxFILE_SEP_PATH + name;
}

wxString GetSettingsFilePath()
{
    wxFileName folder = wxFileName::DirName(XdgBase("XDG_CONFIG_HOME", {".config"}));
    folder.AppendDir(kProductName);
    MakePrivateFolder(folder.GetPath());
    return wxFileName(folder.GetPath(), wxString(kProductName) + ".conf").GetFullPath();
}
