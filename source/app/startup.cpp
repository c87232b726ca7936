#include "app/startup.h"

#include "documents/unsavedindex.h"
#include "foundation/folders.h"
#include "foundation/instancelock.h"
#include "foundation/messagebox.h"
#include "prefs/prefs.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <unistd.h>

InstanceRole DecideInstanceRole(bool another_running, bool multiple_windows)
{
    if (!another_running)
        return InstanceRole::First;
    return multiple_windows ? InstanceRole::Additional : InstanceRole::HandingOver;
}

bool IsUsableFrameSize(const wxSize& size)
{
    constexpr int kSmallestSide = 200;
    return size.x >= kSmallestSide && size.y >= kSmallestSide;
}

wxRect UsableFrameRectangle(const wxRect& stored, const wxRect& fallback)
{
    return IsUsableFrameSize(stored.GetSize()) ? stored : fallback;
}

bool StartupStepMayRun(StartupWork& work, bool placed_on_screen, long long now_ms)
{
    constexpr long long kLongestPlacement = 3000;
    if (placed_on_screen)
        return true;
    if (work.placement_wait_since == 0)
        work.placement_wait_since = now_ms;
    return now_ms - work.placement_wait_since >= kLongestPlacement;
}

wxString RecoveryIndexPath()
{
    return CleanAutosaveFolder() + wxFILE_SEP_PATH + "unsaved.index";
}

wxArrayString ConsumeRecoveryIndex(const wxString& path)
{
    const wxString instances = InstanceLockFolder();
    return TakeOrphanedUnsavedIndexLines(
        path, static_cast<long>(getpid()),
        [&instances](long owner) { return IsInstanceRunning(instances, owner); });
}

void CollectStartupDocuments(const wxString& command_line_file, const Prefs& prefs,
                             StartupWork& work)
{
    if (!command_line_file.empty()) {
        work.documents.push_back({command_line_file, false, true, wxString()});
        return;
    }
    if (!prefs.GetBool("Load last document"))
        return;
    const wxArrayString tokens =
        wxStringTokenize(prefs.GetString("Last document path"), "\r\n", wxTOKEN_STRTOK);
    for (const wxString& token : tokens) {
        if (wxFileName::FileExists(token))
            work.documents.push_back({token, false, false, {}});
    }
    const long index = prefs.GetInt("Last document index");
    if (index >= 0 && static_cast<size_t>(index) < tokens.size())
        work.document_to_select = tokens[static_cast<size_t>(index)];
}

namespace {

void OfferRecovery(StartupWork& work)
{
    bool told = false;
    for (const wxString& line : work.recovery_lines) {
        const int tab = line.Find('\t');
        if (tab == wxNOT_FOUND)
            continue;
        const size_t at = static_cast<size_t>(tab);
        work.documents.push_back({line.Mid(at + 1), true, false, line.Left(at)});
        if (!told) {
            ShowMessageBox(_("Orvane did not shut down correctly last time. Any unsaved work "
                             "will be recovered."),
                           _("Unsaved Work Found"), wxOK | wxICON_EXCLAMATION);
            told = true;
        }
    }
    work.recovery_lines.clear();
}

void ReportProtectedDocuments(const wxArrayString& paths)
{
    if (paths.empty())
        return;
    wxString list;
    for (const wxString& path : paths)
        list += "\n" + path;
    ShowMessageBox(wxString::Format(_("These documents of the last session are protected by a "
                                      "password and were not reopened:\n%s\n\nOpen them with "
                                      "File > Open."),
                                    list),
                   "Orvane", wxOK | wxICON_INFORMATION);
}

void OpenStartupDocuments(StartupWork& work, StartupNotebook& notebook)
{
    wxArrayString protected_documents;
    while (!work.documents.empty()) {
        const StartupDocument document = work.documents.front();
        work.documents.erase(work.documents.begin());
        const bool exists = wxFileName::FileExists(document.path);
        // A document the writer named is tried, so that the notebook says
        // why it cannot be opened; one of the last session that is gone
        // is skipped.
        if (!exists && !document.named)
            continue;
        if (exists && !document.named && !document.recovery &&
            notebook.IsPasswordProtected(document.path)) {
            protected_documents.Add(document.path);
            continue;
        }
        if (exists)
            work.startup_step_pending = false;
        if (notebook.OpenDocument(document))
            continue;
        // The rest of the list goes, but every recovery copy is still
        // offered: one damaged copy must not lose the others.
        std::erase_if(work.documents, [](const StartupDocument& d) { return !d.recovery; });
    }
    ReportProtectedDocuments(protected_documents);
}

}  // namespace

void RunStartupWork(StartupWork& work, StartupNotebook& notebook, bool show_start_page)
{
    OfferRecovery(work);
    OpenStartupDocuments(work, notebook);
    if (!work.document_to_select.empty() && notebook.ShowsDocuments())
        notebook.SelectDocument(work.document_to_select);
    work.document_to_select.clear();
    // A splash would hide the script the writer asked for.
    if (work.splash_pending && notebook.HasAddedDocument())
        work.splash_pending = false;
    if (work.splash_pending) {
        work.splash_pending = false;
        const bool hand_over = work.startup_step_pending;
        work.startup_step_pending = false;
        notebook.ShowSplash(hand_over);
    }
    // The splash comes first and alone: a modal notice over it would hold
    // its fade back until the notice is answered.
    if (notebook.ShowsSplash())
        return;
    if (work.backup_reminder_pending) {
        work.backup_reminder_pending = false;
        notebook.ShowBackupReminder();
    }
    if (work.startup_step_pending) {
        work.startup_step_pending = false;
        if (!notebook.HasAddedDocument()) {
            if (show_start_page)
                notebook.ShowStartPage();
            else
                notebook.NewUntitled();
        }
    }
}
