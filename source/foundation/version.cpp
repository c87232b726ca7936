#include "foundation/version.h"

#include <sys/utsname.h>

const int gDocumentFormatVersion = 42;

namespace {

constexpr int kMajor = 4;
constexpr int kMinor = 2;
constexpr int kMicro = 0;
constexpr int kBuild = 1039;

}  // namespace

int GetVersionNumber()
{
    return kMajor * 10000 + kMinor * 100 + kMicro;
}

wxString GetVersionString()
{
    return wxString::Format("%d.%d.%d", kMajor, kMinor, kMicro);
}

wxString GetFullVersionString()
{
    return wxString::Format("%d.%d.%d.%d", kMajor, kMinor, kMicro, kBuild);
}

int GetBuildNumber()
{
    return kBuild;
}

int GetFileFormatVersion()
{
    return gDocumentFormatVersion;
}

wxString GetWebsiteURL()
{
    return "https://orvane.org";
}

wxString GetWebPageURL(const wxString& page)
{
    return wxString::Format("%s/%s", GetWebsiteURL(), page);
}

wxString OsDescription()
{
    utsname name{};
    if (uname(&name) != 0)
        return wxString();
    return wxString::Format("%s %s %s", name.sysname, name.release, name.machine);
}
