#include "printing/pdfprotect.h"

#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/programmodule.h"
#include "printing/pdfrewritemodule.h"

#include <wx/dir.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

bool RewritePdf(const wxString& source, const wxString& target, const wxString& password,
                const std::vector<PdfTextNote>& notes)
{
    auto* rewrite = FindModuleFunctionAs<RewritePdfFunction>(kPdfModule, kRewritePdfName);
    if (rewrite == nullptr) {
        AppLog("RewritePdf(): the PDF module could not be loaded");
        return false;
    }
    // The module keeps the names it is given while it works: they outlive it.
    const std::string source_name = source.utf8_string();
    const std::string target_name = target.utf8_string();
    const std::string secret = password.utf8_string();
    std::vector<std::string> texts;
    texts.reserve(notes.size());
    std::vector<PdfModuleNote> module_notes;
    module_notes.reserve(notes.size());
    for (const PdfTextNote& note : notes) {
        texts.push_back(note.text.utf8_string());
        module_notes.push_back({note.page, note.x, note.y, note.width, note.height, texts.back().c_str()});
    }
    char error[1024] = {};
    if (rewrite(source_name.c_str(), target_name.c_str(), secret.c_str(), module_notes.data(),
                module_notes.size(), error, sizeof error) != 0)
        return true;
    AppLog(wxString::Format("RewritePdf(): %s", wxString::FromUTF8(error)));
    return false;
}

namespace {

constexpr char kPlainPdfPrefix[] = "plain-";

// The folder exists, is a folder (not a link), is the user's, and no one
// else may enter it.
bool MakeFolderPrivate(const wxString& path)
{
    if (!MakePrivateFolder(path))
        return false;
    const wxScopedCharBuffer name = path.fn_str();
    struct stat info {};
    if (lstat(name, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    return (info.st_mode & 077) == 0 || chmod(name, 0700) == 0;
}

}  // namespace

wxString PlainPdfFolder()
{
    const wxString folder = GetApplicationCacheFolder() + wxFILE_SEP_PATH + "pdf";
    if (!MakeFolderPrivate(folder)) {
        AppLog("PlainPdfFolder(): no private folder: " + folder);
        return wxString();
    }
    return folder;
}

PlainPdfFile::PlainPdfFile()
{
    const wxString folder = PlainPdfFolder();
    if (folder.empty())
        return;
    const wxString pattern = folder + wxFILE_SEP_PATH + kPlainPdfPrefix + "XXXXXX";
    std::string name(pattern.fn_str());
    m_descriptor = mkstemp(name.data());
    if (m_descriptor < 0) {
        AppLog(wxString::Format("PlainPdfFile: no file in the cache folder (%s)", std::strerror(errno)));
        return;
    }
    // The lock tells a program starting meanwhile that this file is in use;
    // it goes with the process, however that ends.
    flock(m_descriptor, LOCK_EX | LOCK_NB);
    m_path = wxString(name.c_str(), *wxConvFileName);
}

PlainPdfFile::~PlainPdfFile()
{
    if (!m_path.empty())
        unlink(m_path.fn_str());
    if (m_descriptor >= 0)
        close(m_descriptor);
}

void RemoveAbandonedPlainPdfFiles()
{
    const wxString folder = GetApplicationCacheFolder() + wxFILE_SEP_PATH + "pdf";
    wxDir dir;
    if (!wxDir::Exists(folder) || !dir.Open(folder))
        return;
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(kPlainPdfPrefix) + "*", wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(folder + wxFILE_SEP_PATH + name);
    dir.Close();
    for (const wxString& path : names) {
        const wxScopedCharBuffer file = path.fn_str();
        const int descriptor = open(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // Held by a running export: its own end removes it.
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            unlink(file);
        close(descriptor);
    }
}
