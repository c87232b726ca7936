// Autosave copies of open documents and the crash-recovery index that names
// the newest copy of every modified document.
#include "documents/autosave.h"

#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/documentview.h"
#include "documents/unsavedindex.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "model/screenplay.h"
#include "prefs/settings_file.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <random>
#include <unistd.h>

namespace {

constexpr size_t kKeptCopies = 20;
constexpr int kMostDeletionsPerCall = 251;
constexpr char kCopyExtension[] = ".orvane.autosave";
// Hexadecimal digits of a folder or document tag.
constexpr size_t kTagDigits = 8;

// Eight hexadecimal digits that tell one folder from another (FNV-1a of
// the folder's UTF-8 path): documents of the same name in different
// folders get copies of their own, and so never prune each other's.
wxString FolderTag(const wxString& folder)
{
    uint32_t hash = 2166136261u;
    const wxScopedCharBuffer bytes = folder.utf8_str();
    for (size_t n = 0; n < bytes.length(); ++n) {
        hash ^= static_cast<unsigned char>(bytes.data()[n]);
        hash *= 16777619u;
    }
    return wxString::Format("%08x", hash);
}

// Eight random hexadecimal digits: the tag of an untitled document's
// copies, so that two untitled documents of the same name (two imports of
// "Pilot.fountain" from different folders) never prune each other's.
wxString RandomTag()
{
    std::random_device random;
    return wxString::Format("%08x", static_cast<uint32_t>(random()));
}

bool IsCopyName(const wxString& name, const wxString& stem)
{
    const size_t stamp = stem.length() + 1;
    if (name.length() != stamp + kStampLength + wxStrlen(kCopyExtension) ||
        !name.StartsWith(stem + "-") || !name.EndsWith(kCopyExtension))
        return false;
    return true;
}

}  // namespace

wxString AutosaveTimeStamp(const struct tm& local)
{
    return wxString::Format("%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                            local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

wxString AutosaveCopyStem(const wxString& file_path)
{
    const wxFileName file(file_path);
    return file.GetName() + "-" + FolderTag(file.GetPath());
}

wxString AutosaveCopyStem(Document& document)
{
    if (!document.GetFilePath().empty())
        return AutosaveCopyStem(document.GetFilePath());
    if (document.untitled_autosave_tag.empty())
        document.untitled_autosave_tag = RandomTag();
    return document.GetName() + "-" + document.untitled_autosave_tag;
}

wxString AutosaveCopyDocumentName(const wxString& copy_path)
{
    wxString name = wxFileName(copy_path).GetFullName();
    if (name.EndsWith(kCopyExtension))
        name.RemoveLast(wxStrlen(kCopyExtension));
    // Each part goes only when it is there: copies of older namings have
    // no tag.
    const auto strip = [&name](size_t digits, bool hexadecimal) {
        if (name.length() <= digits + 1 || name[name.length() - digits - 1] != '-')
            return;
        for (size_t n = name.length() - digits; n < name.length(); ++n) {
            if (!(hexadecimal ? wxIsxdigit(name[n]) : wxIsdigit(name[n])))
                return;
        }
        name.RemoveLast(digits + 1);
    };
    strip(kStampLength, false);
    strip(kTagDigits, true);
    return name;
}

wxArrayString ListAutosaveCopies(const wxString& folder, const wxString& stem)
{
    wxArrayString names;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, stem + "-*" + kCopyExtension, wxDIR_FILES); more;
         more = dir.GetNext(&name)) {
        if (IsCopyName(name, stem))
            names.Add(name);
    }
    names.Sort(CompareTextNoCaseReverse);
    return names;
}

void PruneAutosaveCopies(const wxString& folder, const wxString& stem)
{
    wxArrayString names = ListAutosaveCopies(folder, stem);
    int deleted = 0;
    while (names.size() > kKeptCopies && deleted < kMostDeletionsPerCall) {
        const wxString path = folder + wxFILE_SEP_PATH + names.Last();
        if (!wxRemoveFile(path)) {
            AppLog("Document::Autosave() failed to remove: " + path);
            return;
        }
        names.RemoveAt(names.size() - 1);
        ++deleted;
    }
}

bool Document::Autosave(bool force)
{
    if (!force && (!IsModified() || m_screenplay->last_change_time <= last_autosave_time))
        return false;
    // An untitled or imported document gets its copy like any other: a
    // timer never opens a window in the middle of the writer's typing.
    LogTargetGuard log_guard;
    const time_t now = std::time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    const wxString folder = CleanAutosaveFolder();
    const wxString stem = AutosaveCopyStem(*this);
    const wxString path =
        folder + wxFILE_SEP_PATH + stem + "-" + AutosaveTimeStamp(local) + kCopyExtension;
    AppLog("Document::Autosave(): " + path);
    // A failing copy (a full disk) would fail at every tick: the writer
    // hears of it once, about the document, until a save succeeds.
    m_quiet_save_errors = true;
    m_quiet_save_reason.clear();
    const bool saved = Save(path, true);
    m_quiet_save_errors = false;
    if (!saved && !m_autosave_failure_shown) {
        m_autosave_failure_shown = true;
        wxString message = wxString::Format(
            "The automatic backup copy of '%s' could not be written, so a crash now would lose "
            "the changes since the last save.",
            GetName());
        if (!m_quiet_save_reason.empty())
            message += "\n\n" + m_quiet_save_reason;
        message += "\n\nSave the document (to another place if this one is full) to keep your changes.";
        ShowMessageBox(message, "Orvane", wxOK | wxICON_WARNING);
    }

    // Copies of the older naming: the whole file name and ".autosave".
    if (!m_file_path.empty()) {
        const wxString older =
            folder + wxFILE_SEP_PATH + wxFileName(m_file_path).GetFullName() + ".autosave";
        if (wxFileName::FileExists(older))
            wxRemoveFile(older);
    }
    PruneAutosaveCopies(folder, stem);

    // A copy that failed is no recovery copy: the index keeps naming the
    // last good one, and the next tick tries again.
    if (saved) {
        last_autosave_time = now;
        last_autosave_path = path;
    }
    WriteUnsavedIndex(GetNotebook());
    return saved;
}

wxArrayString UnsavedIndexLines(const DocumentNotebook* notebook)
{
    wxArrayString lines;
    // Every page counts, also while a tab closes (when the notebook has no
    // current view): the documents still open keep their lines.
    if (notebook == nullptr)
        return lines;
    for (size_t n = 0; n < notebook->GetPageCount(); ++n) {
        const Document* document = notebook->GetDocument(n);
        // An untitled document's line has an empty path before its TAB.
        if (document == nullptr || document->last_autosave_path.empty() ||
            !document->IsModified())
            continue;
        lines.Add(wxString::Format("%s\t%s", document->GetFilePath(),
                                   document->last_autosave_path));
    }
    return lines;
}

void WriteUnsavedIndex(const DocumentNotebook* notebook)
{
    // Other running copies of the program keep their lines. The index is
    // flushed to the disk before it replaces the old one: after a crash it
    // names whole copies, old or new.
    ReplaceOwnUnsavedIndexLines(CleanAutosaveFolder() + wxFILE_SEP_PATH + "unsaved.index",
                                static_cast<long>(getpid()), UnsavedIndexLines(notebook));
}
