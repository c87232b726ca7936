#include "foundation/folders.h"

#include "foundation/applog.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstring>
#include <ctime>
#include <initializer_list>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const char* const kProductName = "Orvane";

// Files in the autosave folder this many minutes old or older are deleted.
constexpr long long kAutosaveAgeLimitMinutes = 87840;
// Files are compared in blocks of this many bytes.
constexpr size_t kCompareBlock = 1024;

wxString gDataFolderOverride;
std::vector<wxString> gSystemDictionaryFolders = StandardSystemDictionaryFolders();
wxString gAutosavePath;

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

wxString JoinPath(const wxString& folder, const wxString& name)
{
    return folder + wxFILE_SEP_PATH + name;
}

wxString WithTrailingSeparator(const wxString& path)
{
    return path.EndsWith(wxFILE_SEP_PATH) ? path : path + wxFILE_SEP_PATH;
}

wxString ProgramDataFolder()
{
    if (!gDataFolderOverride.empty())
        return gDataFolderOverride;
    // A build tree links the source's resources next to the executable.
    const wxFileName executable(wxStandardPaths::Get().GetExecutablePath());
    const wxString beside = JoinPath(executable.GetPath(), "resources");
    if (wxFileName::DirExists(beside))
        return beside;
    return wxStandardPaths::Get().GetDataDir();
}

// Whether lstat sees the path itself (not a link) as a folder of this user
// that no one else may write to, so that emptying it cannot reach into
// anything a stranger planted.
bool IsOwnPrivateFolder(const wxString& path)
{
    struct stat info {};
    if (lstat(path.fn_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool IsRealFolder(const wxString& path)
{
    struct stat info {};
    return lstat(path.fn_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const wxString& path)
{
    struct stat info {};
    return stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The names in a folder that the flags select; empty when it cannot be
// listed.
std::vector<wxString> ListFolder(const wxString& folder, const wxString& pattern, int flags)
{
    std::vector<wxString> names;
    wxDir dir;
    if (!wxFileName::DirExists(folder) || !dir.Open(folder))
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, pattern, flags); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

long long MillisecondsOf(const struct timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// Deletes the files directly in folder whose last modification lies
// limitMinutes whole minutes ago or longer. A file whose time cannot be read
// is kept.
void DeleteFilesOlderThan(const wxString& folder, long long limitMinutes)
{
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    for (const wxString& name : ListFolder(folder, wxString(), wxDIR_FILES)) {
        const wxString path = JoinPath(folder, name);
        struct stat info {};
        if (lstat(path.fn_str(), &info) != 0)
            continue;
        const long long age = (MillisecondsOf(now) - MillisecondsOf(info.st_mtim)) / 60000;
        if (age >= limitMinutes)
            wxRemoveFile(path);
    }
}

// Whether the entry has the content of source, compared block by block
// from the start of both.
bool HasSameContent(wxFile& source, const wxString& path)
{
    wxFile entry;
    if (!entry.Open(path) || source.Seek(0) == wxInvalidOffset)
        return false;
    char mine[kCompareBlock];
    char theirs[kCompareBlock];
    for (;;) {
        const ssize_t count = source.Read(mine, kCompareBlock);
        const ssize_t other = entry.Read(theirs, kCompareBlock);
        if (count < 0 || count != other || std::memcmp(mine, theirs, count) != 0)
            return false;
        if (static_cast<size_t>(count) < kCompareBlock)
            return true;
    }
}

wxArrayString ListDictionaries(const wxString& folder)
{
    wxLogNull quiet;
    wxArrayString names;
    for (const wxString& file : ListFolder(folder, "*.dic", wxDIR_FILES)) {
        const wxString name = wxFileName(file).GetName();
        if (wxFileName::FileExists(JoinPath(folder, name + ".dic")) &&
            wxFileName::FileExists(JoinPath(folder, name + ".aff")))
            names.Add(name);
    }
    return names;
}

void AddTemplates(const wxString& folder, wxArrayString* names)
{
    wxLogNull quiet;
    const wxString suffix = wxString::Format("%s.template", kDocumentExtension);
    wxArrayString paths;
    for (const wxString& file : ListFolder(folder, "*" + suffix, wxDIR_FILES))
        paths.Add(JoinPath(folder, file));
    paths.Sort();
    for (const wxString& path : paths) {
        const wxString file = wxFileName(path).GetFullName();
        names->Add(file.Left(file.length() - suffix.length()));
    }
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

wxString GetDataPath(const wxString& name)
{
    return JoinPath(ProgramDataFolder(), name);
}

wxString SetProgramDataFolder(const wxString& folder)
{
    const wxString previous = gDataFolderOverride;
    gDataFolderOverride = folder;
    return previous;
}

wxString GetApplicationCacheFolder()
{
    const wxString path = WithTrailingSeparator(GetUserDataPath()) + "cache";
    MakePrivateFolder(path);
    if (!wxFileName::DirExists(path))
        wxLogDebug("GetApplicationCacheFolder(): failed to create: %s", path);
    return path;
}

void ClearApplicationCache()
{
    const wxString temp_cache = WithTrailingSeparator(wxStandardPaths::Get().GetTempDir()) +
                                kApplicationIdentifier + ".cache";
    if (IsOwnPrivateFolder(temp_cache))
        ForceRmDir(temp_cache, true);
    else if (wxFileName::Exists(temp_cache))
        AppLog("ClearApplicationCache(): not a private folder of this user, left alone: " +
               temp_cache);
    ForceRmDir(GetApplicationCacheFolder(), false);
}

wxString CleanAutosaveFolder()
{
    if (!gAutosavePath.empty())
        return gAutosavePath;
    MakePrivateFolder(GetUserDataPath());
    gAutosavePath = GetUserDataPath("autosave");
    MakePrivateFolder(gAutosavePath);
    LogTargetGuard guard;
    DeleteFilesOlderThan(gAutosavePath, kAutosaveAgeLimitMinutes);
    return gAutosavePath;
}

void ForgetAutosaveFolder()
{
    gAutosavePath.clear();
}

void ForceRmDir(wxString path, bool removeSelf)
{
    LogTargetGuard guard;
    if (path.length() < 3) {
        AppLog("ForceRmDir(): path length < 3: " + path);
        return;
    }
    if (!wxFileName::DirExists(path)) {
        AppLog("ForceRmDir(): directory doesn't exist: " + path);
        return;
    }
    wxLogDebug("ForceRmDir: %s", path);
    path = WithTrailingSeparator(path);

    wxDir dir;
    if (!dir.Open(path))
        return;
    // The names are taken first so that deleting never disturbs the listing.
    std::vector<wxString> names;
    wxString name;
    const int flags = wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN;
    for (bool more = dir.GetFirst(&name, wxString(), flags); more; more = dir.GetNext(&name))
        names.push_back(name);
    dir.Close();

    for (const wxString& entry : names) {
        const wxString full = path + entry;
        if (IsRealFolder(full))
            ForceRmDir(full, true);
        else
            wxRemoveFile(full);
    }
    if (removeSelf)
        wxFileName::Rmdir(path);
}

wxString MakeUniqueCacheFileName(const wxString& folder)
{
    GetApplicationCacheFolder();
    std::random_device random;
    for (;;) {
        const unsigned long long bits =
            (static_cast<unsigned long long>(random()) << 32) | random();
        const wxString name = wxString::Format("%016llx", bits);
        if (!wxFileName::Exists(JoinPath(folder, name)))
            return name;
    }
}

wxString FindOrCopyFileInFolder(const wxString& folder, const wxString& file)
{
    {
        wxLogNull quiet;
        wxFile source;
        if (source.Open(file)) {
            const int flags = wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN;
            for (const wxString& name : ListFolder(folder, wxString(), flags)) {
                const wxString path = JoinPath(folder, name);
                if (IsRegularFile(path) && HasSameContent(source, path))
                    return name;
            }
        }
    }
    // The new name is fresh, so the copy may as well refuse to overwrite:
    // it then also never writes through a link planted under that name.
    const wxString name = MakeUniqueCacheFileName(folder);
    if (!wxCopyFile(file, JoinPath(folder, name), false))
        return wxString();
    return name;
}

wxString CommonPathPrefix(std::vector<wxString> paths)
{
    if (paths.empty())
        return wxString();
    const wxString& first = paths.front();
    size_t last_separator_end = 0;
    for (size_t at = 0;; ++at) {
        for (const wxString& path : paths) {
            if (at >= path.length() || path[at] != first[at])
                return first.Left(last_separator_end);
        }
        if (first[at] == wxFILE_SEP_PATH)
            last_separator_end = at + 1;
    }
}

bool IsPlainFileName(const wxString& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (wxUniChar c : name) {
        if (c == '/' || c == '\\' || c == 0)
            return false;
    }
    return true;
}

std::vector<wxString> StandardSystemDictionaryFolders()
{
    return {"/usr/share/hunspell", "/usr/share/myspell/dicts"};
}

std::vector<wxString> GetSystemDictionaryFolders()
{
    return gSystemDictionaryFolders;
}

std::vector<wxString> SetSystemDictionaryFolders(std::vector<wxString> folders)
{
    std::swap(folders, gSystemDictionaryFolders);
    return folders;
}

std::vector<wxString> GetDictionaryFolders()
{
    std::vector<wxString> folders = {GetUserDataPath("dict"), GetDataPath("dict")};
    folders.insert(folders.end(), gSystemDictionaryFolders.begin(), gSystemDictionaryFolders.end());
    return folders;
}

wxArrayString ListBuiltInDictionaries()
{
    wxArrayString names = ListDictionaries(GetDataPath("dict"));
    for (const wxString& folder : gSystemDictionaryFolders) {
        for (const wxString& name : ListDictionaries(folder)) {
            if (names.Index(name, true) == wxNOT_FOUND)
                names.Add(name);
        }
    }
    return names;
}

bool FindDictionaryFiles(const wxString& name, wxString& aff, wxString& dic)
{
    if (!IsPlainFileName(name))
        return false;
    for (const wxString& folder : GetDictionaryFolders()) {
        aff = wxFileName(folder, name + ".aff").GetFullPath();
        dic = wxFileName(folder, name + ".dic").GetFullPath();
        if (wxFileName::FileExists(aff) && wxFileName::FileExists(dic))
            return true;
    }
    return false;
}

wxArrayString ListUserDictionaries()
{
    return ListDictionaries(GetUserDataPath("dict"));
}

wxArrayString ListBuiltInTemplates()
{
    wxArrayString names;
    names.Add(_("Screenplay"));
    AddTemplates(GetDataPath("templates"), &names);
    return names;
}

wxArrayString ListUserTemplates()
{
    wxArrayString names;
    AddTemplates(GetUserDataPath("templates"), &names);
    return names;
}
