// The session's editing locks and conflict checks: the modal editing lock
// that one participant at a time holds through the relay, the test of an
// undo or redo against the paragraphs other participants changed since,
// the typing locks, and the records behind them.
#include "collab/collaboration.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "foundation/messagebox.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/formatpanelservices.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int kLockPassMs = 100;

// True when target is reached from from by following next links.
bool ReachedAlongChain(const Paragraph* from, const Paragraph* target)
{
    for (const Paragraph* p = from; p != nullptr; p = p->GetNext())
        if (p == target)
            return true;
    return false;
}

}  // namespace

// ---- peers

int Collaboration::FindPeer(const wxString& id) const
{
    for (size_t k = 0; k < m_peers.size(); ++k)
        if (m_peers[k].id == id)
            return static_cast<int>(k);
    return -1;
}

wxString Collaboration::GetPeerName(const wxString& id) const
{
    const int k = FindPeer(id);
    return k >= 0 ? m_peers[static_cast<size_t>(k)].name : wxString();
}

// ---- the modal editing lock

void Collaboration::SetLockedBy(bool locked, const wxString& id)
{
    m_lockedByOther = locked;
    m_lockHolder = id;
}

bool Collaboration::AcquireLock(int timeout_ms)
{
    if (!IsConnected()) {
        m_lockHeld = true;
        return true;
    }
    // A locked operation started from inside the wait (a menu command the
    // event loop let through) would reset the flags of the outer one.
    if (m_waitingForLock) {
        wxLogDebug("Collaboration::AcquireLock(): refused while another request waits");
        return false;
    }
    wxLogDebug("Entering Collaboration::AcquireLock()");
    m_waitingForLock = true;
    m_lockHeld = false;
    const int64_t start = Now();
    for (;;) {
        // While another participant holds the lock or types, or while this
        // one is still joining, nothing is asked; the wait runs all the same.
        if (!m_lockedByOther && !m_waitingApproval)
            Write("ACQUIRE/" + m_participantId);
        if (m_lockPause) {
            m_lockPause();
        } else {
            // The socket handler grants the lock meanwhile, so the wait
            // lets every event through.
            if (wxTheApp != nullptr)
                wxTheApp->Yield(true);
            wxMilliSleep(kLockPassMs);
        }
        if (Now() - start >= static_cast<int64_t>(timeout_ms))
            break;
        if (m_lockHeld)
            break;
        // The connection went during the wait: no grant can come.
        if (!IsConnected())
            break;
    }
    m_waitingForLock = false;
    if (!m_lockHeld) {
        ShowNotice(_("Unable to acquire modal editing lock."));
        ShowMessageBox(_("Unable to lock collaboration."), _("Collaboration Error"), wxOK);
    }
    wxLogDebug("Leaving Collaboration::AcquireLock(): %s", m_lockHeld ? "succeeded" : "failed");
    return m_lockHeld;
}

void Collaboration::UnlockForEditing()
{
    if (!IsConnected()) {
        m_lockHeld = false;
        return;
    }
    // The relay's RELEASE answer clears the flag.
    if (m_lockHeld)
        Write("RELEASE/" + m_participantId);
}

// ---- conflict checks

bool Collaboration::HoldsTypingLock(const Paragraph* paragraph) const
{
    return std::any_of(m_typingLocks.begin(), m_typingLocks.end(),
                       [paragraph](const TypingLock& lock) { return lock.paragraph.Is(paragraph); });
}

bool Collaboration::IsTypingLocked(const Paragraph* paragraph) const
{
    // Another writer typing in the paragraph refuses no key: both writers'
    // text is kept, each moved over the other's. Only a caret that still
    // stands where another writer's removal put it refuses the next key.
    const ScriptPosition caret = m_viewer.GetCaretPosition();
    return !m_displacedBy.empty() && paragraph != nullptr && m_displacedIn.Is(paragraph) &&
           caret.paragraph == paragraph && caret.offset == m_displacedOffset;
}

void Collaboration::CaretDisplaced(const wxString& participant_id)
{
    const ScriptPosition caret = m_viewer.GetCaretPosition();
    m_displacedIn = caret.paragraph;
    m_displacedOffset = caret.offset;
    m_displacedBy = participant_id;
    if (!m_syncing)
        ShowPeerPopupById(participant_id, GetPopupPoint(caret),
                          wxString::Format(_("%s removed the paragraph you were typing in."),
                                           GetPeerName(participant_id)));
}

void Collaboration::TypingRefused(const Paragraph* paragraph)
{
    // One notice a moment is enough for a writer who keeps typing.
    const wxPoint at = GetPopupPoint(m_viewer.GetCaretPosition());
    if (paragraph != nullptr && !HoldsTypingLock(paragraph) && !m_displacedBy.empty()) {
        // Once told, the writer types on where the caret now stands.
        ShowPeerPopupById(m_displacedBy, at,
                          wxString::Format(_("Not typed: %s removed the paragraph you were typing in."),
                                           GetPeerName(m_displacedBy)));
        m_displacedBy.clear();
        return;
    }
    const int64_t now = Now();
    if (m_lastRefusal != 0 && now - m_lastRefusal < kRefusalNoticeMs)
        return;
    m_lastRefusal = now;
    const auto lock = std::find_if(m_typingLocks.begin(), m_typingLocks.end(),
                                   [paragraph](const TypingLock& held) { return held.paragraph.Is(paragraph); });
    if (paragraph != nullptr && lock != m_typingLocks.end()) {
        ShowPeerPopupById(lock->participant, at,
                          wxString::Format(_("Not typed: %s is typing in this paragraph."),
                                           GetPeerName(lock->participant)));
        return;
    }
    // The whole script is held.
    wxString text;
    if (m_syncing)
        text = _("Not typed: the script is being synchronized.");
    else if (m_waitingApproval)
        text = _("Not typed: waiting for permission to join.");
    else if (m_lockedByOther && FindPeer(m_lockHolder) >= 0)
        text = wxString::Format(_("Not typed: %s holds the editing lock."), GetPeerName(m_lockHolder));
    else
        text = _("Not typed: another writer holds the editing lock.");
    ShowNoticeWindow(0, text, &at);
    AppLog("[COLLAB] " + text);
}

bool Collaboration::CheckEditedSince(const ParagraphList& touched, size_t index, int64_t time) const
{
    if (index >= touched.size())
        return false;
    const ParagraphRef& p = touched[index];
    // A paragraph of the command that another writer has removed is not
    // followed: its record (made when it went) is the conflict.
    const Paragraph* next = p.IsLive() ? p.paragraph->GetNext() : nullptr;
    const ParagraphRef* following = index + 1 < touched.size() ? &touched[index + 1] : nullptr;
    for (auto r = m_edited.rbegin(); r != m_edited.rend(); ++r) {
        AppTrace(kLogCollaboration, "CheckEditedSince() for %s: %p/%p at %lld/%lld", m_participantId,
                 static_cast<const void*>(r->paragraph.paragraph), static_cast<const void*>(p.paragraph),
                 static_cast<long long>(r->time), static_cast<long long>(time));
        if (r->paragraph.Is(p) && r->time >= time)
            return true;
        // Another participant put a changed paragraph between two
        // neighbours of this command.
        if (next != nullptr && r->paragraph.Is(next) && following != nullptr && !following->Is(r->paragraph) &&
            following->IsLive() && ReachedAlongChain(next, following->paragraph))
            return true;
        if (r->time < time)
            return false;  // every record before this one is older still
    }
    return false;
}

bool Collaboration::CheckRange(const ParagraphList& touched, int64_t time, bool undoing)
{
    if (!IsConnected())
        return true;
    bool conflict = false;
    for (size_t i = 0; i < touched.size() && !conflict; ++i)
        conflict = CheckEditedSince(touched, i, time) || HoldsTypingLock(touched[i]);
    if (!conflict)
        return true;
    const wxString text = _("Editing conflict: ") + (undoing ? _("Unable to undo") : _("Unable to edit"));
    // The history the conflict makes unusable goes. The processor holds the
    // clean-up back until the running undo or redo has returned, so the
    // command that asked is never deleted under its own feet.
    ScriptCommandProcessor& history = m_viewer.GetEditor().Processor();
    // Records older than the refused undo served only the undo history
    // that goes with it. A refused redo leaves the undo history, whose
    // commands need every record made since they were: among them those
    // of paragraphs removed under them, without which an undo would reach
    // a freed paragraph.
    if (undoing) {
        while (!m_edited.empty() && m_edited.front().time < time)
            m_edited.erase(m_edited.begin());
        history.ClearUndoCommands();
    } else {
        history.ClearRedoCommands();
    }
    ShowNotice(text);
    AppLog("CheckRange(): Failed collaboration check: " + m_participantId);
    return false;
}

bool Collaboration::RefuseUndo(int64_t time)
{
    if (!IsConnected())
        return false;
    while (!m_edited.empty() && m_edited.front().time < time)
        m_edited.erase(m_edited.begin());
    m_viewer.GetEditor().Processor().ClearUndoCommands();
    ShowNotice("Collaboration: Unable to undo");
    return true;
}

// ---- the re-layout after another participant changed settings or styles

void Collaboration::RelayoutAll()
{
    if (m_syncing)
        return;
    Screenplay& screenplay = m_viewer.GetScreenplay();
    // The pages are laid out anew one by one up to the writer's place, so
    // that the caret and the view's scroll land on laid-out text at once;
    // the background pagination goes on from there.
    const ScriptPosition at = m_viewer.GetCaretPosition();
    if (Paginator* paginator = screenplay.paginator.get()) {
        paginator->Reset();
        uint32_t n = 1;
        while (at.paragraph != nullptr && at.paragraph->IsInDocument()) {
            const PageInfo* page = paginator->GetPage(n);
            ++n;
            if (page == nullptr || page->end.paragraph == nullptr || page->start.paragraph == nullptr)
                break;
            if (page->start.paragraph->index > at.paragraph->index)
                break;
            if (page->start.paragraph == at.paragraph && page->start.offset >= at.offset)
                break;
        }
        paginator->Start(n);
    }
    const uint32_t current = m_viewer.GetCurrentPage(false);
    screenplay.InvalidatePages(current > 0 ? current - 1 : 0, nullptr);
    m_viewer.Repaint();
    m_viewer.UpdateCaret(false);
    m_viewer.ScrollToCaret(0);
    m_viewer.UpdateRuler(true);
    m_viewer.UpdateRulerVisibility();
    if (ViewHost* host = m_viewer.GetHost()) {
        host->GetFormatPanel().ShowCurrentStyle();
        host->RepopulateNavigator();
    }
}

// ---- records fed by incoming transactions

void Collaboration::AddTypingLock(Paragraph* paragraph, const wxString& participant_id)
{
    RemoveTypingLocks(participant_id);
    if (paragraph == nullptr)
        return;
    m_typingLocks.push_back({paragraph, participant_id});
    // The writer whose caret is there learns before the next key that it
    // would not be taken.
    const ScriptPosition caret = m_viewer.GetCaretPosition();
    if (!m_syncing && caret.paragraph == paragraph)
        ShowPeerPopupById(participant_id, GetPopupPoint(caret),
                          wxString::Format(_("%s is typing in this paragraph."), GetPeerName(participant_id)));
}

void Collaboration::RemoveTypingLocks(const wxString& participant_id)
{
    std::erase_if(m_typingLocks, [&](const TypingLock& lock) { return lock.participant == participant_id; });
}

void Collaboration::MarkEdited(Paragraph* paragraph, const wxString& participant_id)
{
    const int64_t now = Now();
    m_edited.push_back({paragraph, now});
    AppTrace(kLogCollaboration, "MarkEdited() for %s: %p at %lld", participant_id, static_cast<void*>(paragraph),
             static_cast<long long>(now));
}

void Collaboration::ForgetParagraphs(const std::vector<Paragraph*>& removed)
{
    // A paragraph another participant removed counts as changed by them
    // now: a local undo or redo that touched it must be refused, for its
    // command still points at it. The records name it by serial, so they
    // never match a later paragraph at its address; its typing locks go.
    if (removed.empty())
        return;
    m_othersFreedParagraphs = true;
    const int64_t now = Now();
    for (Paragraph* p : removed) {
        m_edited.push_back({ParagraphRef(p), now});
        std::erase_if(m_typingLocks, [p](const TypingLock& lock) { return lock.paragraph.Is(p); });
    }
}
