#include "app/launch.h"

#include "foundation/applog.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

LaunchRecorder& Recorder()
{
    static LaunchRecorder recorder;
    return recorder;
}

}  // namespace

LaunchRecorder SetLaunchRecorder(LaunchRecorder recorder)
{
    LaunchRecorder previous = std::move(Recorder());
    Recorder() = std::move(recorder);
    return previous;
}

bool OpenFolderInFileManager(const wxString& folder)
{
    if (Recorder())
        return Recorder()("folder", folder);
    if (wxLaunchDefaultApplication(folder))
        return true;
    AppLog("OpenFolderInFileManager: no file manager started for " + folder);
    return false;
}

bool ShowFileInFileManager(const wxString& path)
{
    return OpenFolderInFileManager(wxFileName(path).GetPath());
}
