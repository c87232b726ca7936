// Start-up decisions that need no window: the role of this process, the
// crash-recovery index, the documents to open, and the work the main window
// does with them at its first idle time (through StartupNotebook, so that
// tests drive it with a fake notebook).
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class Prefs;

enum class InstanceRole {
    First,        // serves the hand-over, clears the cache, reads the recovery index
    HandingOver,  // another instance runs and further windows are off
    Additional,   // another instance runs and further windows are on
};

InstanceRole DecideInstanceRole(bool another_running, bool multiple_windows);

// A document that the first idle time opens.
struct StartupDocument {
    wxString path;
    bool recovery = false;  // an autosave copy offered for recovery
    // Named by the writer on the command line: one that is protected asks
    // for its password, one that cannot be opened is reported.
    bool named = false;
    // Of a recovery copy: the path of the document it was made of (empty
    // for an untitled document), which the recovered script keeps.
    wxString original_path;
};

// What start-up hands to the main window for its first idle time.
struct StartupWork {
    // The lines of the crash-recovery index: a document path, a TAB, the
    // path of its autosave copy.
    wxArrayString recovery_lines;
    std::vector<StartupDocument> documents;
    // The document to make current once they are open.
    wxString document_to_select;
    bool splash_pending = false;
    // The start page (or a new untitled document) is due.
    bool startup_step_pending = false;
    // The reminder to back up, shown once the documents are open and the
    // splash screen has gone.
    bool backup_reminder_pending = false;
    // When the main window first waited for the window manager to place it
    // (milliseconds since the epoch; 0 before).
    long long placement_wait_since = 0;
};

// Whether the start-up step may run now: the main window is on the screen,
// where its messages are centred on it, or it has waited for that longer
// than a window manager takes. Starts the wait at the first call.
bool StartupStepMayRun(StartupWork& work, bool placed_on_screen, long long now_ms);

// Whether a main window of that size can be used (both sides at least 200
// pixels): a smaller one is no size the writer chose, but one caught while
// the window was being mapped, maximised or taken down.
bool IsUsableFrameSize(const wxSize& size);
// The stored rectangle of the main window, or the default one when the
// stored size cannot be used.
wxRect UsableFrameRectangle(const wxRect& stored, const wxRect& fallback);

// "unsaved.index" in the autosave folder.
wxString RecoveryIndexPath();
// The lines of the index that no running copy of the program owns, taken
// out of it (the lines of running copies stay). A missing or unreadable
// index gives nothing and is not created.
wxArrayString ConsumeRecoveryIndex(const wxString& path);

// The command-line file alone (named) when one was given; otherwise, with
// "Load last document" on, the stored documents that still exist and the
// one to make current ("Last document index" counts in the unfiltered
// list).
void CollectStartupDocuments(const wxString& command_line_file, const Prefs& prefs,
                             StartupWork& work);

// What the first idle time needs of the document notebook and the frame.
class StartupNotebook {
public:
    virtual ~StartupNotebook() = default;
    // Opens the document; a recovery copy keeps its original's path and
    // name. A password is asked only for a named document or a recovery
    // copy.
    virtual bool OpenDocument(const StartupDocument& document) = 0;
    // Whether the file is a password-protected document.
    virtual bool IsPasswordProtected(const wxString& path) const = 0;
    virtual void ShowBackupReminder() = 0;
    // Selects the first tab whose document has exactly this path.
    virtual void SelectDocument(const wxString& path) = 0;
    // Whether document tabs (not the empty page) are shown.
    virtual bool ShowsDocuments() const = 0;
    // Whether any document was opened, imported or made since start-up.
    virtual bool HasAddedDocument() const = 0;
    virtual void ShowStartPage() = 0;
    virtual void NewUntitled() = 0;
    // Shows the splash screen; with start_page_after_close the start-up
    // step is handed to it and comes due again when it closes.
    virtual void ShowSplash(bool start_page_after_close) = 0;
    // Whether the splash screen is on the screen (or about to fade in).
    virtual bool ShowsSplash() const = 0;
};

// The recovery offer, the documents to open, the document to make current,
// the splash screen, the backup reminder and the start page or a new
// document, as the first idle time does them. A due splash takes the
// start-up step with it, and the reminder waits until the splash has gone;
// later idle times run this again for what is still due. No splash comes
// over a document that opened.
// A failed opening drops the later documents of the list, but never the
// recovery copies. Protected documents of the last session stay closed and
// are named in one notice. Returns once the list is worked off.
void RunStartupWork(StartupWork& work, StartupNotebook& notebook, bool show_start_page);
