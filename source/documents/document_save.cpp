// Saving native documents through a temporary file with an integrity check
// and a backup of the old file, and writing a plain XML copy.
#include "documents/document.h"

#include "documents/documentstreams.h"
#include "documents/filestream.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "model/screenplay.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cerrno>
#include <unistd.h>

namespace {

constexpr int kIntegrityBytes = 100;
constexpr int kIntegrityZeroLimit = 50;

// A new temporary file of the save: in the target's folder, or failing
// that in the user data folder; never in the shared temporary folder.
int CreateSaveTempFile(const wxString& target, wxString& temp_path)
{
    const wxString folder = wxFileName(target).GetPath();
    int fd = folder.empty() ? -1 : CreateExclusiveTempFile(folder, temp_path);
    if (fd < 0 && MakePrivateFolder(GetUserDataPath()))
        fd = CreateExclusiveTempFile(GetUserDataPath(), temp_path);
    return fd;
}

wxString BackupPathOf(const wxString& path)
{
    wxFileName backup(path);
    backup.SetExt("orvane_save_backup");
    return backup.GetFullPath();
}

}  // namespace

bool Document::Save(const wxString& path, bool keep_modified, bool without_images)
{
    AppLog(wxString::Format("Document::Save(%s)", path));
    LogTargetGuard log_guard;
    wxString temp_path;
    const int fd = CreateSaveTempFile(path, temp_path);
    if (fd < 0) {
        ReportSaveError(path, wxString(), "Document::Save() - no temporary file could be created",
                        wxString());
        return false;
    }
    {
        VLFileOutputStream stream(fd, m_password, m_hint);
        if (!stream.IsOk() || (!m_password.empty() && !stream.IsEnciphered())) {
            ReportSaveError(path, temp_path, "Document::Save(): Unable to open filestream",
                            wxString());
            return false;
        }
        if (!WriteArchive(stream, without_images)) {
            stream.Close();
            ReportSaveError(path, temp_path, "Document::Save(): error writing to file", wxString());
            return false;
        }
    }
    if (!CheckFileIntegrity(temp_path))
        return false;
    if (!ReplaceTarget(path, temp_path))
        return false;
    // A copy (autosave, template) is not the document's file: its time
    // must not hide a change of the document's own file on disk.
    if (!keep_modified) {
        m_screenplay->SetModified(false);
        m_disk_time = wxFileModificationTime(path);
    }
    return true;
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
    return stream.IsOk() && stream.Close();
}

bool Document::ReplaceTarget(const wxString& path, const wxString& temp_path)
{
    const bool existed = wxFileName::FileExists(path);
    const wxULongLong temp_size = wxFileName::GetSize(temp_path);
    const wxString backup = BackupPathOf(path);
    if (existed && !wxRenameFile(path, backup, true)) {
        ReportSaveError(path, temp_path,
                        wxString::Format("Error moving existing file '%s' to backup file '%s'.",
                                         path, backup),
                        wxString());
        return false;
    }
    if (!wxRenameFile(temp_path, path, true)) {
        ReportSaveError(path, temp_path, "Error moving new temp file into save file location.",
                        wxString());
        // The old file goes back to its own name.
        if (existed && !wxFileName::FileExists(path))
            wxRenameFile(backup, path, false);
        return false;
    }
    const wxULongLong found = wxFileName::GetSize(path);
    if (found != temp_size) {
        ReportSaveError(path, temp_path,
                        wxString::Format("New file size does not match temp file size. Expected: "
                                         "%s, found: %s",
                                         temp_size.ToString(), found.ToString()),
                        wxString());
        const bool restored =
            wxRemoveFile(path) && (!existed || wxRenameFile(backup, path, false));
        if (!restored) {
            const wxString message = wxString::Format(
                "An error occurred saving the file. A backup of the original file can be found "
                "at:\n\n%s",
                backup);
            AppLog(message);
            ShowMessageBox(message, "Orvane", wxOK | wxICON_WARNING);
        }
        return false;
    }
    if (existed) {
        wxRemoveFile(backup);
        wxFileName(path).Touch();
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
                                         path));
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
        wxString::Format(_("Unexpected error saving to '%s'. File integrity check failed."), path));
    return false;
}

void Document::ReportSaveError(const wxString& file_path, const wxString& temp_path,
                               const wxString& log_message, const wxString& user_message)
{
    const int error_code = errno;
    const wxString message = user_message.empty()
                                 ? wxString::Format("Unable to save document '%s'.", file_path)
                                 : user_message;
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
