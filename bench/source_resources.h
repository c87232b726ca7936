// The source tree's "resources" folder for benchmarks of the exports that
// fill the program's templates.
#pragma once

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/string.h>

// The source tree's "resources", found above the benchmark program, which
// sits in a build folder inside the tree; empty when there is none.
inline wxString SourceResources()
{
    wxFileName folder(wxStandardPaths::Get().GetExecutablePath());
    for (int up = 0; up < 5 && folder.GetDirCount() > 0; ++up) {
        folder.RemoveLastDir();
        const wxFileName candidate(folder.GetPath() + wxFILE_SEP_PATH + "resources" + wxFILE_SEP_PATH +
                                       "templates",
                                   "Final Draft.fdx.template");
        if (candidate.FileExists())
            return folder.GetPath() + wxFILE_SEP_PATH + "resources";
    }
    return wxString();
}
