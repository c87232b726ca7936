// The transaction record of the session and what rebuilds the copy from it:
// storing and reading back transactions, the replay after the snapshot,
// the resynchronisation after a conflict, and the requests to the relay.
#include "collab/collaboration.h"
#include "collab/transactionrecord.h"

#include "collab/collaborationchatdialog.h"
#include "documents/document.h"
#include "foundation/applog.h"
#include "foundation/messagebox.h"
#include "model/paragraph.h"
#include "view/animationmanager.h"
#include "view/cardservices.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <algorithm>

namespace {

bool IsReplayedKind(const wxString& kind)
{
    static const wxString kinds[] = {"DELETE", "INSERT",   "MARKS",  "MODIFY", "PARA", "TYPED",
                                     "TYPEDEL", "SETTINGS", "SPELLING", "STYLES", "LISTS"};
    for (const wxString& k : kinds)
        if (kind == k)
            return true;
    return false;
}

}  // namespace

bool Collaboration::StoreTransaction(const std::vector<wxString>& tokens, const wxString& payload)
{
    if (tokens.empty() || tokens[0] == "TYPING" || m_document == nullptr)
        return false;
    LogTargetGuard log_guard;
    const wxString path = m_document->GetCacheFolder() + "/db";
    bool written = false;
    {
        wxFFile file(path, "ab");
        const wxFileOffset end = file.IsOpened() ? file.Length() : -1;
        // Each entry is sealed for the place it takes at the end.
        const std::string bytes =
            end >= 0 ? EncodeRecordPair(JoinTokens(tokens), payload, *m_recordKey, end) : std::string();
        if (!bytes.empty())
            written = file.Write(bytes.data(), bytes.size()) == bytes.size() && !file.Error() && file.Close();
    }
    if (!written) {
        ShowMessageBox(_("Unable to store transaction record. Collaboration aborted."), _("Collaboration Error"),
                       wxOK | wxICON_ERROR);
        EndSession();
    }
    return written;
}

bool Collaboration::RestoreRecord()
{
    if (m_document == nullptr)
        return false;
    LogTargetGuard log_guard;
    const wxString path = m_document->GetCacheFolder() + "/db";
    if (!wxFileExists(path)) {
        m_recordOffset = -1;
        return false;
    }
    wxFFile file(path, "rb");
    wxString header;
    wxString payload;
    if (!file.IsOpened() ||
        ReadRecordPair(file, m_recordOffset, *m_recordKey, header, payload) != RecordReadResult::Pair) {
        m_recordOffset = -1;
        ShowMessageBox(_("Unable to restore transaction record. Collaboration aborted."), _("Collaboration Error"),
                       wxOK | wxICON_ERROR);
        EndSession();
        return false;
    }
    AppLog(wxString::Format("RestoreRecord() for %s: %s", m_participantId, header));
    m_tokens = SplitMessage(header);
    m_text = payload;
    return true;
}

bool Collaboration::ReplayTransactions(const KeptPlaces* kept)
{
    // Without a snapshot there is nothing to rebuild from.
    if (m_document == nullptr || !wxFileExists(m_document->GetCacheFolder() + "/sync.dat"))
        return false;
    const bool was_ready = m_viewer.IsReady();
    m_syncing = true;
    m_viewer.SetReady(false);
    FreezeView();
    // Where the writer was: the caret and selection by their places in the
    // text, on screen or not, and the scroll position unless the caret was
    // in view. The paragraphs themselves go with the old copy.
    const KeptPlaces as_was(m_viewer.GetScreenplay());
    const ScriptPosition caret = m_viewer.GetCaretPosition();
    const bool caret_shown = caret.paragraph != nullptr && caret.paragraph->IsInDocument() &&
                             m_viewer.IsPositionVisible(caret);
    const int scroll_y = m_viewer.GetScrollY();
    // Every record of the old copy points into paragraphs that go now.
    m_typingLocks.clear();
    m_displacedBy.clear();
    m_edited.clear();
    const wxString folder = m_document->GetCacheFolder();
    const bool loaded = m_document->ReloadFromFile(folder + "/sync.dat");
    if (loaded) {
        m_recordOffset = 0;
        m_seq = 0;
        const std::vector<wxString> saved_tokens = m_tokens;
        const wxString saved_text = m_text;
        while (m_recordOffset != -1 && RestoreRecord()) {
            if (m_tokens.empty() || !IsReplayedKind(m_tokens[0]))
                continue;
            // A transaction that cannot be placed now could not be placed
            // live either; it is passed over rather than starting a
            // replay inside this one.
            if (!m_applier.Apply(m_tokens, m_text))
                AppLog(wxString::Format("ReplayTransactions() for %s: %s could not be placed", m_participantId,
                                        m_tokens[0]));
        }
        // The own changes the relay has not yet placed come after all it has.
        ReapplyPending();
        m_tokens = saved_tokens;
        m_text = saved_text;
        // The record stays: the snapshot is still the one it follows, and a
        // later replay without it would lose every transaction in it.
        // The first replay (joining) has no place of the writer's to keep.
        if (m_replayedOnce)
            RestoreViewPlace(kept != nullptr ? *kept : as_was, caret_shown, scroll_y);
        m_replayedOnce = true;
    }
    m_syncing = false;
    if (m_chat != nullptr)
        m_chat->UpdateUserList();
    m_viewer.SetReady(was_ready);
    ThawView();
    const ScriptPosition now_at = m_viewer.GetCaretPosition();
    if (now_at.paragraph != nullptr && now_at.paragraph->IsInDocument()) {
        if (ViewHost* host = m_viewer.GetHost())
            host->RepopulateNavigator();
        if (m_viewer.IndexCardsShown() && m_viewer.GetIndexCards() != nullptr)
            m_viewer.GetIndexCards()->ShowCards(true);
    }
    m_viewer.RelayoutAndRepaint();
    return loaded;
}

void Collaboration::RestoreViewPlace(const KeptPlaces& kept, bool caret_shown, int scroll_y)
{
    if (m_viewer.GetScreenplay().root == nullptr)
        return;
    kept.Restore();
    if (caret_shown) {
        m_viewer.ScrollToCaret(0);
    } else {
        m_viewer.SetScrollPosition(m_viewer.GetScrollX(), scroll_y);
        m_viewer.ConstrainScrollPosition();
        m_viewer.Refresh(true);
    }
}

void Collaboration::Punt()
{
    AppLog("Collaboration::Punt() called!");
    // The own transactions still waiting stay: the relay commits them and
    // the others apply them, so the replay applies them after the record.
    if (m_puntGuard)
        return;
    m_puntGuard = true;
    ReplayTransactions();
    if (AnimationManager* animations = m_viewer.FindAnimations())
        animations->ClearMessages();
    ShowNotice(_("Editing conflict: resynced"));
}

void Collaboration::RequestResyncAndLeave()
{
    m_leaveAfterResync = true;
    Write("RESYNC");
}
