// Saving native documents: the new file is written next to the old one,
// checked, flushed to the disk and renamed over the old file, so that the
// document's path always holds one whole version; and writing a plain XML
// copy.
#include "documents/document.h"

#include "documents/documentstreams.h"
#include "documents/filestream.h"
#include "foundation/applog.h"
#include "foundation/messagebox.h"
#include "model/screenplay.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kIntegrityBytes = 100;
constexpr int kIntegrityZeroLimit = 50;
// As many links as the system itself follows in one path.
constexpr int kMaxLinkHops = 40;

std::string FileSystemPath(const wxString& path)
{
    const wxScopedCharBuffer bytes = path.fn_str();
    return std::string(bytes.data(), bytes.length());
}

// Follows symbolic links to the file they name (which need not exist yet),
// so that a save replaces that file and leaves the links alone. False with
// errno set when the links go round in a loop or cannot be read.
bool ResolveLinks(const wxString& path, wxString& resolved)
{
    std::string current = FileSystemPath(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = wxString(current.c_str(), *wxConvFileName);
            return true;
        }
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = readlink(current.c_str(), target.data(), target.size() - 1);
        if (length <= 0)
            return false;
        std::string next(target.data(), static_cast<size_t>(length));
        if (next[0] != '/') {
            const size_t slash = current.rfind('/');
            next = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) +
                   next;
        }
        current = next;
    }
    errno = ELOOP;
    return false;
}

// The permission bits a new file gets from the process's file mode mask.
mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Flushes a folder's entries (a rename within it) to the disk. File systems
// that cannot flush a folder say EINVAL; that is no failure of the save.
bool SyncFolder(const wxString& folder, int& error)
{
    const int fd = open(FileSystemPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    error = synced ? 0 : errno;
    close(fd);
    return synced;
}

}  // namespace

bool Document::Save(const wxString& path, bool keep_modified, bool without_images)
{
    AppLog(wxString::Format("Document::Save(%s)", path));
    LogTargetGuard log_guard;
    SaveTarget target;
    if (!ExamineSaveTarget(path, target))
        return false;
    RemoveStaleTempFiles(target.path);
    wxString temp_path;
    const int fd = CreateExclusiveTempFile(target.path, temp_path);
    if (fd < 0) {
        ReportSaveError(path, wxString(), "Document::Save() - no temporary file could be created",
                        wxString(), errno);
        return false;
    }
    fchmod(fd, target.mode);
    if (!WriteTempFile(fd, path, temp_path, without_images))
        return false;
    if (!CheckFileIntegrity(temp_path))
        return false;
    if (!MoveIntoPlace(path, target.path, temp_path))
        return false;
    // A copy (autosave, template) is not the document's file: its time
    // must not hide a change of the document's own file on disk.
    if (!keep_modified) {
        m_screenplay->SetModified(false);
        m_disk_time = wxFileModificationTime(path);
    }
    m_autosave_failure_shown = false;
    return true;
}

bool Document::ExamineSaveTarget(const wxString& path, SaveTarget& target)
{
    if (!ResolveLinks(path, target.path)) {
        ReportSaveError(path, wxString(), "Document::Save(): the link cannot be followed",
                        wxString(), errno);
        return false;
    }
    // A bare or relative name is in the current folder: the temporary file
    // goes beside it and that folder is the one flushed after the rename.
    wxFileName absolute(target.path);
    if (absolute.MakeAbsolute())
        target.path = absolute.GetFullPath();
    struct stat info {};
    if (stat(FileSystemPath(target.path).c_str(), &info) != 0) {
        target.mode = NewFileMode();
        return true;
    }
    target.mode = info.st_mode & 07777;
    // The write bits decide, also for a user (root) whom access() lets
    // write anything.
    const bool read_only = (info.st_mode & 0222) == 0 ||
                           (access(FileSystemPath(target.path).c_str(), W_OK) != 0 &&
                            errno == EACCES);
    if (!read_only)
        return true;
    ReportSaveError(path, wxString(), "Document::Save(): the file is read-only",
                    wxString::Format("Unable to save document '%s'.\n\nThe file is read-only.",
                                     path),
                    0);
    return false;
}

bool Document::WriteTempFile(int fd, const wxString& path, const wxString& temp_path,
                             bool without_images)
{
    VLFileOutputStream stream(fd, m_password, m_hint);
    if (!stream.IsOk() || (!m_password.empty() && !stream.IsEnciphered())) {
        const int error = stream.GetFile()->GetLastError();
        stream.Close();
        ReportSaveError(path, temp_path, "Document::Save(): Unable to open filestream", wxString(),
                        error);
        return false;
    }
    int error = 0;
    FailureLatchStream latch(stream);
    bool written = WriteArchive(latch, without_images) && !latch.Failed();
    if (!written)
        error = stream.GetFile()->GetLastError();
    // The new file reaches the disk before it may replace the old one.
    if (written && fsync(fd) != 0) {
        error = errno;
        written = false;
    }
    if (!stream.Close() && written) {
        error = stream.GetFile()->GetLastError();
        written = false;
    }
    if (!written)
        ReportSaveError(path, temp_path, "Document::Save(): error writing to file", wxString(),
                        error);
    return written;
}

bool Document::WriteArchive(wxOutputStream& stream, bool without_images)
{
    {
        wxZipOutputStream zip(stream, 7, wxConvUTF8);
        if (!zip.PutNextEntry(NewDocumentEntry("document.xml")))
            return false;
        if (!WriteXml(zip))
            return false;
        if (!without_images && !WriteResources(zip))
            return false;
        if (!zip.Close())
            return false;
    }
    return stream.IsOk();
}

bool Document::MoveIntoPlace(const wxString& path, const wxString& target,
                             const wxString& temp_path)
{
    // One rename: the path holds the old file until the new one takes its
    // place whole.
    if (std::rename(FileSystemPath(temp_path).c_str(), FileSystemPath(target).c_str()) != 0) {
        ReportSaveError(path, temp_path, "Error moving new temp file into save file location.",
                        wxString(), errno);
        return false;
    }
    int error = 0;
    if (!SyncFolder(wxFileName(target).GetPath(), error)) {
        ReportSaveError(path, wxString(), "Document::Save(): the folder cannot be flushed",
                        wxString(), error);
        return false;
    }
    return true;
}

bool Document::CheckFileIntegrity(const wxString& path)
{
    wxFileInputStream file(path);
    unsigned char bytes[kIntegrityBytes];
    if (file.IsOk())
        file.Read(bytes, kIntegrityBytes);
    if (!file.IsOk() || file.LastRead() != kIntegrityBytes) {
        ReportSaveError(wxString(), path,
                        wxString::Format("'%s' cannot be read back for the integrity check.", path),
                        wxString::Format(_("Unexpected error saving to '%s'. File integrity check "
                                           "failed."),
                                         path),
                        0);
        return false;
    }
    int zeros = 0;
    for (unsigned char byte : bytes)
        zeros += byte == 0 ? 1 : 0;
    if (zeros < kIntegrityZeroLimit)
        return true;
    ReportSaveError(
        wxString(), path,
        wxString::Format("'%s' %d out of first 100 bytes are null.", path, zeros),
        wxString::Format(_("Unexpected error saving to '%s'. File integrity check failed."), path),
        0);
    return false;
}

void Document::ReportSaveError(const wxString& file_path, const wxString& temp_path,
                               const wxString& log_message, const wxString& user_message,
                               int error_code)
{
    wxString message = user_message;
    if (message.empty()) {
        message = wxString::Format("Unable to save document '%s'.", file_path);
        if (error_code != 0)
            message += "\n\n" + wxSysErrorMsgStr(error_code) + ".";
    }
    if (m_quiet_save_errors)
        m_quiet_save_reason = error_code != 0 ? wxSysErrorMsgStr(error_code) + "." : wxString();
    else
        ShowMessageBox(message, "Orvane", wxOK | wxICON_WARNING);
    AppLog(log_message.empty() ? message : log_message);
    AppLog(wxString::Format("  filePath: '%s'", file_path));
    if (!temp_path.empty()) {
        AppLog(wxString::Format("  tempFilePath: '%s'", temp_path));
        if (wxFileName::FileExists(temp_path))
            wxRemoveFile(temp_path);
    }
    if (error_code != 0)
        AppLog(wxString::Format("  Last system error: '%s' (code: %d)", wxSysErrorMsgStr(error_code),
                                error_code));
}

bool Document::SaveAsXML(const wxString& path)
{
    AppLog(wxString::Format("Document::SaveAsXML(%s)", path));
    LogTargetGuard log_guard;
    wxFileName target(path);
    if (!target.HasExt())
        target.SetExt("xml");
    wxTempFileOutputStream stream(target.GetFullPath());
    if (!stream.IsOk()) {
        stream.Discard();
        return false;
    }
    if (!WriteXml(stream)) {
        stream.Discard();
        return false;
    }
    return stream.Commit();
}
