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

// Hands the target to the recorder in tests, else to the launch call.
bool Launch(const wxString& kind, const wxString& target, bool (*launch)(const wxString&))
{
    if (Recorder())
        return Recorder()(kind, target);
    if (launch(target))
        return true;
    AppLog(wxString::Format("Launch: nothing started for the %s %s", kind, target));
    return false;
}

bool LaunchBrowser(const wxString& address)
{
    return wxLaunchDefaultBrowser(address);
}

bool LaunchApplication(const wxString& target)
{
    return wxLaunchDefaultApplication(target);
}

}  // namespace

LaunchRecorder SetLaunchRecorder(LaunchRecorder recorder)
{
    LaunchRecorder previous = std::move(Recorder());
    Recorder() = std::move(recorder);
    return previous;
}

bool OpenWebAddress(const wxString& address)
{
    return Launch("browser", address, &LaunchBrowser);
}

bool OpenFolderInFileManager(const wxString& folder)
{
    return Launch("folder", folder, &LaunchApplication);
}

bool ShowFileInFileManager(const wxString& path)
{
    return OpenFolderInFileManager(wxFileName(path).GetPath());
}
