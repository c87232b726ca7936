#include "foundation/programmodule.h"

#include "foundation/applog.h"

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <dlfcn.h>

#include <map>
#include <memory>

namespace {

// Modules are never unloaded: they may have started threads of their own.
std::map<wxString, std::unique_ptr<wxDynamicLibrary>>& OpenModules()
{
    static auto* modules = new std::map<wxString, std::unique_ptr<wxDynamicLibrary>>;
    return *modules;
}

// The module's full path: beside the program in ../lib/orvane (installed, or
// the program of a build folder), else in the build's module folder. The
// dynamic loader's own search is no help: under the address sanitizer the
// loader sees the sanitizer, not the program, as the caller.
wxString ModulePath(const wxString& module)
{
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    wxFileName beside(wxFileName::DirName(program.GetPath()));
    beside.AppendDir("..");
    const wxFileName install = wxFileName::DirName(ORVANE_INSTALL_MODULE_DIR);
    for (const wxString& folder : install.GetDirs())
        beside.AppendDir(folder);
    beside.SetFullName(module);
    beside.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    if (beside.FileExists())
        return beside.GetFullPath();
    return wxFileName(ORVANE_BUILD_MODULE_DIR, module).GetFullPath();
}

}  // namespace

void* FindModuleFunction(const wxString& module, const char* function)
{
    std::unique_ptr<wxDynamicLibrary>& library = OpenModules()[module];
    if (library == nullptr) {
        library = std::make_unique<wxDynamicLibrary>();
        if (!library->Load(ModulePath(module), wxDL_NOW | wxDL_QUIET | wxDL_VERBATIM))
            AppLog(wxString::Format("FindModuleFunction(): the module %s could not be loaded: %s", module,
                                    wxString::FromUTF8(dlerror())));
    }
    if (!library->IsLoaded())
        return nullptr;
    // The raw look-up: the toolkit's own would report a miss in a message box.
    void* symbol = library->RawGetSymbol(function);
    if (symbol == nullptr)
        AppLog(wxString::Format("FindModuleFunction(): %s has no %s", module, function));
    return symbol;
}
