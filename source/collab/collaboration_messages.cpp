// What the relay sends: one handler per message kind, the routing of
// transactions to the applier, and the snapshot that a joiner receives.
#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "collab/collaborationdialogs.h"
#include "collab/confirmcollaborator.h"

#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "foundation/version.h"
#include "model/screenplay.h"
#include "model/paragraph.h"
#include "model/selection.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"

#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include <algorithm>

namespace {

bool IsTransactionKind(const wxString& kind)
{
    static const char* const kinds[] = {"DELETE",   "INSERT",   "MARKS",  "MODIFY", "PARA",  "TYPED",
                                        "TYPEDEL",  "SETTINGS", "SPELLING", "STYLES", "LISTS", "TYPING"};
    return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return kind == k; });
}

}  // namespace

void Collaboration::HandleFrame(const std::string& frame)
{
    if (frame.size() >= 6 && (frame.compare(0, 5, "DATA/") == 0 || frame.compare(0, 6, "ZDATA/") == 0)) {
        ReceiveData(frame);
        m_lastActivity = Now();
        return;
    }
    // Text from the network passes the border only as Unicode scalar
    // values: the toolkit asserts on anything else.
    HandleMessage(ReplaceInvalidCharacters(wxString::FromUTF8(frame.substr(0, frame.find('\0')))));
}

void Collaboration::HandleMessage(const wxString& text)
{
    m_tokens = SplitMessage(text);
    if (m_tokens.empty()) {
        m_lastActivity = Now();
        return;
    }
    const wxString kind = m_tokens[0];
    const size_t count = m_tokens.size();
    // A change still being typed here goes out before the incoming one.
    if (kind != "PING" && kind != "COMMIT")
        m_viewer.GetEditor().EndTyping(true, false);
    AppLog(wxString::Format("OnSocketEvent() for %s: %s (%u fields, %u bytes)", m_participantId, kind.Left(16),
                            static_cast<unsigned>(count), static_cast<unsigned>(text.utf8_str().length())));
    bool touch = kind != "PING";
    const bool joining = m_mode == kJoining;

    if (kind == "CONNECTING" && count == 2) {
        m_participantId = m_tokens[1];
        OpenChat();
        if (m_mode == kJoining) {
            m_waitingApproval = true;
            m_viewer.GetScreenplay().UpdateModified(true);
            ShowNotice(_("Waiting for permission to join..."));
        }
    } else if (kind == "HOSTED") {
        m_replayedOnce = true;
        if (count == 2)
            touch = HandleHostedMessage();
    } else if (kind == "JOINED" && count == 3) {
        m_approved = true;
        const wxString previous = m_userName;
        m_userName = DecodeText(m_tokens[1]);
        m_sessionName = DecodeText(m_tokens[2]);
        if (m_document != nullptr) {
            m_document->SetName(m_sessionName);
            m_document->SetModified(true);
        }
        m_viewer.GetScreenplay().UpdateModified(true);
        if (m_userName != previous)
            ShowNotice(wxString::Format(_("Joined as '%s'."), m_userName));
        SetLockedBy(false, wxString());
    } else if ((kind == "APPROVED" || kind == "DENIED") && count == 2) {
        // Answered by another writer, or gone before an answer: nobody
        // asks here any more.
        if (m_approved) {
            std::erase_if(m_waiting, [&](const auto& joiner) { return joiner.first == m_tokens[1]; });
            if (m_confirm != nullptr)
                m_confirm->RemoveJoiner(m_tokens[1]);
        }
        else if (kind == "DENIED")
            EndWithMessage(_("You were not given permission to join the collaboration."),
                           _("Permission Not Granted"), true);
    } else if (kind == "BADVERSION") {
        EndWithMessage(_("Please update your version of the software."), _("Collaboration Version"), joining);
    } else if (kind == "MISMATCH") {
        EndWithMessage(wxString::Format(_("A collaborator is using an incompatible version of Orvane.\n\n(You "
                                          "have version %s.)"),
                                        GetVersionString()),
                       _("Unable to Connect"), joining);
    } else if (kind == "NOAUTH") {
        EndWithMessage(_("Please check the security word you were provided and try again."),
                       _("Incorrect Security Word"), joining);
    } else if (kind == "NOTFOUND") {
        EndWithMessage(_("Please check the session ID you were provided and try again."),
                       _("Collaboration Not Found"), joining);
    } else if (kind == "REQUESTING" && count == 3) {
        const wxString id = m_tokens[1];
        const wxString name = DecodeText(m_tokens[2]);
        m_waiting.emplace_back(id, name);
        if (m_askApproval)
            AskApproval(id, name);
        ShowNotice(wxString::Format(_("%s is requesting permission to join..."), name));
    } else if (kind == "PEER" && count == 4) {
        if (m_tokens[1] != m_participantId) {
            m_colourIndex = m_colourIndex % 7 + 1;
            CollaborationPeer peer{m_tokens[1], DecodeText(m_tokens[2]), DecodeText(m_tokens[3]), m_colourIndex};
            m_peers.push_back(peer);
            // A joiner still being let in meets those already there.
            ShowPeerNotice(peer, wxString::Format(m_waitingApproval ? _("%s is in this collaboration.")
                                                                    : _("%s has joined."),
                                                  peer.name));
        }
    } else if (kind == "LEFT" && count == 2) {
        // Whatever the writer who left held ends with them: their typing
        // run and the editing lock.
        RemoveTypingLocks(m_tokens[1]);
        if (m_lockedByOther && m_lockHolder == m_tokens[1])
            SetLockedBy(false, wxString());
        std::erase_if(m_waiting, [&](const auto& joiner) { return joiner.first == m_tokens[1]; });
        if (m_confirm != nullptr)
            m_confirm->RemoveJoiner(m_tokens[1]);
        const int k = FindPeer(m_tokens[1]);
        if (k >= 0) {
            const wxString name = m_peers[static_cast<size_t>(k)].name;
            if (!name.empty())
                ShowPeerNoticeById(m_tokens[1], wxString::Format(_("%s has left the collaboration."), name));
            m_peers.erase(m_peers.begin() + k);
        }
    } else if (kind == "NAME" && count == 4) {
        const wxString name = DecodeText(m_tokens[2]);
        const wxString editor = DecodeText(m_tokens[3]);
        if (m_tokens[1] == m_participantId) {
            m_userName = name;
            ShowNotice(wxString::Format(_("Now known as '%s'."), name));
        } else if (const int k = FindPeer(m_tokens[1]); k >= 0) {
            CollaborationPeer& peer = m_peers[static_cast<size_t>(k)];
            ShowPeerNoticeById(peer.id, wxString::Format(_("%s is now known as '%s'."), peer.name, name));
            peer.name = name;
            peer.editor = editor;
        }
    } else if (kind == "MSG" && count >= 3) {
        // The relay passes the text on whole: a "/" in it is the writer's.
        HandleChatLine(m_tokens[1], text.Mid(kind.length() + m_tokens[1].length() + 2));
    } else if (kind == "SESSIONNAME" && count == 2) {
        m_sessionName = DecodeText(m_tokens[1]);
    } else if (kind == "ACQUIRE" && count == 2) {
        if (m_tokens[1] == m_participantId) {
            if (m_waitingForLock) {
                m_waitingForLock = false;
                m_lockHeld = true;
            } else if (!m_lockHeld) {
                // A grant that nobody waits for any more is given back. A
                // second answer to a request repeated while waiting is no
                // such grant: giving it back would give up the lock held.
                Write("RELEASE/" + m_participantId);
            }
        } else {
            ShowPeerNoticeById(m_tokens[1], wxString::Format(_("Temporarily locked by %s."), GetPeerName(m_tokens[1])));
            SetLockedBy(true, m_tokens[1]);
        }
    } else if (kind == "RELEASE" && count == 2) {
        if (m_tokens[1] == m_participantId) {
            // The answer to the release of an earlier hold may come while a
            // new request already waits: that wait goes on, its grant
            // follows.
            m_lockHeld = false;
        } else {
            if (m_lockedByOther || m_waitingApproval)
                ShowPeerNoticeById(m_tokens[1], wxString::Format(_("Unlocked by %s."), GetPeerName(m_tokens[1])));
            SetLockedBy(false, wxString());
        }
    } else if (kind == "COMMIT") {
        OwnChangePlaced(count > 1 ? text.Mid(7) : wxString());
    } else if (IsTransactionKind(kind)) {
        HandleTransaction(kind);
    } else if (kind == "PUNT" && count == 3 && m_tokens[1] == m_participantId) {
        OwnChangeRefused(m_tokens[2]);
    } else if (kind == "PUNT" && count == 2) {
        if (m_tokens[1] == m_participantId) {
            // The relay answers in order: this refusal stands for the
            // oldest own transaction, which no other copy has.
            if (!m_pending.empty())
                m_pending.erase(m_pending.begin());
            Punt();
        } else
            RemoveTypingLocks(m_tokens[1]);
    } else if (kind == "SYNC") {
        // Another writer replaces every copy (a reload from disk, a change
        // of the whole document): what this writer had goes to a recovery
        // copy first. A joiner's first copy has nothing of its own yet.
        if (m_approved && !m_waitingApproval && !m_syncing && m_document != nullptr)
            m_document->Autosave(true);
        m_syncing = true;
        if (m_document != nullptr && wxFileExists(m_document->GetCacheFolder() + "/db"))
            wxRemoveFile(m_document->GetCacheFolder() + "/db");
    } else if (kind == "SYNCED") {
        HandleSynced();
    } else if (kind == "SYNCNO") {
        m_lastActivity = Now();
    } else if (kind == "SYNCYES") {
        AppLog(wxString::Format("%s got SYNCYES", m_participantId));
        UploadSnapshot(false);
    } else if (kind == "DOWNLOAD" && count >= 2) {
        HandleDownload(m_tokens[1]);
    } else if (kind == "DOWNLOADED") {
        // The snapshot's time is not the document file's: taken as the time
        // the file was last seen, it would make the file look changed.
        m_downloadPath.clear();
        m_viewer.Repaint();
    }
    if (m_chat != nullptr) {
        if (kind != "PING" && !IsTransactionKind(kind)) {
            m_chat->UpdateUserList();
            m_chat->UpdateTitle();
        }
        m_chat->RefreshStatusIcons();
    }
    if (touch)
        m_lastActivity = Now();
}

bool Collaboration::HandleHostedMessage()
{
    ShowNotice(_("Collaboration started."));
    if (!UploadSnapshot(true)) {
        EndSession();
        ShowMessageBox(_("Unable to synchronize with collaboration server."), _("Collaboration Hosting Error"),
                       wxOK | wxICON_ERROR);
        return false;
    }
    m_sessionId = m_tokens[1];
    m_chatLines.push_back(_("Collaboration started."));
    OpenChat();
    m_viewer.GetScreenplay().UpdateModified(true);
    // The session ID is shown once the socket handling is over, so that the
    // relay's next messages are not held back behind the dialog.
    if (m_askApproval)
        CallAfter([this] { ShowSessionStartedDialog(m_sessionId); });
    return true;
}

void Collaboration::HandleChatLine(const wxString& id, const wxString& text)
{
    // Until the chat window exists a line is kept and shown as a notice;
    // the log gets who spoke and how much, never the words.
    const bool own = id == m_participantId;
    const int k = FindPeer(id);
    const wxString name = own ? m_userName : (k >= 0 ? m_peers[static_cast<size_t>(k)].name : wxString());
    if (!own && k < 0) {
        AppLog(wxString::Format("OnSocketEvent() for %s: MSG from an unknown participant ignored", m_participantId));
        return;
    }
    m_chatLines.push_back(name + ": " + text);
    if (m_chat != nullptr && !own)
        m_chat->AddMessage(id, text);
    else
        ShowNoticeWindow(own ? 0 : m_peers[static_cast<size_t>(k)].colour, name + ": " + text, nullptr);
    AppLog(wxString::Format("[COLLAB] %s: chat line (%u characters)", name, static_cast<unsigned>(text.length())));
}

void Collaboration::AskApproval(const wxString& id, const wxString& name)
{
    if (m_confirm == nullptr)
        m_confirm = new ConfirmCollaborator(&m_viewer, *this);
    m_confirm->AddJoiner(id, name);
}

void Collaboration::Approve(const wxString& id, bool approved)
{
    Write((approved ? "APPROVE/" : "DENY/") + id);
}

void Collaboration::HandleTransaction(const wxString& kind)
{
    const bool typing = kind == "TYPING";
    if (!typing)
        ++m_relayedCount;
    long seq = 0;
    if (m_tokens.size() < 3 || !m_tokens[1].ToLong(&seq)) {
        AppLog(wxString::Format("OnSocketEvent() for %s: %s without a header ignored", m_participantId, kind));
        return;
    }
    const wxString sender = m_tokens[2];
    // The relay's log, sent between SYNC and SYNCED, also holds what
    // participants who have left since committed: that is part of the copy.
    if (FindPeer(sender) < 0 && !(m_syncing && !typing)) {
        // Only participants the relay announced may change the script.
        AppLog(wxString::Format("OnSocketEvent() for %s: %s from unknown participant %s ignored", m_participantId,
                                kind, sender.Left(40)));
        if (!typing) {
            m_text.clear();
            m_compressed.clear();
            m_hasCompressed = false;
        }
        return;
    }
    if (!typing && m_hasCompressed) {
        wxString inflated;
        if (InflatePayload(m_compressed, inflated) && !inflated.empty())
            m_text = ReplaceInvalidCharacters(inflated);
        m_compressed.clear();
        m_hasCompressed = false;
    }
    if (!typing && !RecordIncoming())
        return;
    if (m_syncing && !typing) {
        m_seq = static_cast<int>(seq) + 1;
        m_text.clear();
        return;
    }
    if (typing) {
        // A typing notice counted in a copy that crossed this one is only
        // a notice: it is shown where it lands, or not at all.
        if (!m_pending.empty() || m_applier.Apply(m_tokens, m_text))
            m_seq = static_cast<int>(seq) + 1;
        return;
    }
    m_puntGuard = false;
    const bool placed = PlaceIncoming(sender);
    if (placed)
        m_seq = static_cast<int>(seq) + 1;
    if (!placed) {
        AppLog(wxString::Format("OnSocketEvent() for %s: %s from %s could not be placed", m_participantId, kind,
                                sender));
        Punt();
    }
}

namespace {

// The words of a refused own change, as the writer typed or chose them;
// empty for a removal (no text travels with it).
wxString RefusedWords(Screenplay& screenplay, const wxString& header, const wxString& payload)
{
    const wxString kind = header.BeforeFirst('/');
    wxString words;
    if (kind == TransactionKind::kTyped) {
        words = payload;
    } else if (kind == TransactionKind::kInsert || kind == TransactionKind::kModify) {
        Selection selection(&screenplay);
        selection.SetFromXMLString(payload);
        words = selection.GetTextString(false);
    }
    words.Replace("\n", " ");
    words.Trim(true).Trim(false);
    if (words.length() > 40)
        words = words.Left(37) + "...";
    return words;
}

}  // namespace

void Collaboration::OwnChangeRefused(wxString other)
{
    // The relay answers in order: the refusal stands for the oldest own
    // transaction. No other copy has it; unless this copy worked out the
    // refusal itself and dropped it already, it is rebuilt without it, each
    // time: a guard against repeated resyncs would leave it here. The name
    // is a copy: the replay reads the record into the message's tokens.
    PendingTransaction own;
    if (!m_pending.empty()) {
        own = m_pending.front();
        m_pending.erase(m_pending.begin());
    }
    AppLog(wxString::Format("OnSocketEvent() for %s: own %s refused by the relay", m_participantId,
                            own.header.BeforeFirst('/')));
    if (!own.refused) {
        ++m_refusedCount;
        KeptPlaces kept(m_viewer.GetScreenplay());
        kept.Follow(UndoingEdit(own.edit));
        ReplayTransactions(&kept);
    }
    const wxPoint at = GetPopupPoint(m_viewer.GetCaretPosition());
    const bool named = other != m_participantId && FindPeer(other) >= 0;
    const wxString who = named ? GetPeerName(other) : wxString(_("another writer"));
    const wxString words = RefusedWords(m_viewer.GetScreenplay(), own.header, own.payload);
    wxString text;
    if (!words.empty())
        text = wxString::Format(_("Not kept: '%s': %s changed the same place at the same moment."), words, who);
    else if (named)
        text = wxString::Format(_("Not kept: %s changed the same paragraph at the same moment."), who);
    else
        text = _("Not kept: another writer changed the same paragraph at the same moment.");
    if (named) {
        ShowPeerPopupById(other, at, text);
        return;
    }
    ShowNoticeWindow(0, text, &at);
    AppLog("[COLLAB] " + text);
}

void Collaboration::HandleDownload(const wxString& name)
{
    if (m_document == nullptr)
        return;
    if (!IsPlainFileName(name)) {
        AppLog(wxString::Format("OnSocketEvent() for %s: DOWNLOAD of a name that is not a plain file name refused",
                                m_participantId));
        return;
    }
    m_downloadPath = m_document->GetCacheFolder() + "/" + name;
    wxFFile file(m_downloadPath, "wb");
    if (!file.IsOpened()) {
        AppLog(wxString::Format("OnSocketEvent() for %s: DOWNLOAD file cannot be made", m_participantId));
        m_downloadPath.clear();
    }
}

void Collaboration::HandleSynced()
{
    m_seq = 0;
    if (ReplayTransactions()) {
        ShowNotice(wxString::Format(_("Synchronized '%s'"), m_sessionName));
        if (m_document != nullptr)
            m_document->SetModified(true);
    } else {
        ShowMessageBox(_("Unable to synchronize with collaboration server."), _("Collaboration Sync Error"),
                       wxOK | wxICON_ERROR);
        EndSession();
    }
    if (IsConnected() && m_leaveAfterResync)
        EndSession();
    m_waitingApproval = false;
    m_syncing = false;
    m_viewer.Repaint();
}

void Collaboration::SendSync(bool with_images)
{
    UploadSnapshot(with_images);
}

bool Collaboration::UploadSnapshot(bool with_images)
{
    if ((!IsConnected() && m_capture == nullptr) || m_document == nullptr)
        return false;
    m_uploadTotal = 0;
    const wxString folder = m_document->GetCacheFolder();
    const wxString path = folder + "/sync.dat";
    if (!m_document->Save(path, true, true))
        return false;
    if (!Upload(path, wxString()))
        return false;
    if (with_images) {
        for (const wxString& name : m_viewer.GetScreenplay().used_images)
            if (!IsPlainFileName(name) || !Upload(folder + "/" + name, name))
                break;
    }
    Write(wxString::Format("SYNCSENT/%llu", static_cast<unsigned long long>(m_relayedCount)));
    m_seq = 0;
    if (wxFileExists(folder + "/db"))
        wxRemoveFile(folder + "/db");
    return true;
}

bool Collaboration::Upload(const wxString& path, const wxString& name)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    m_uploadTotal += static_cast<uint32_t>(std::max<wxFileOffset>(0, length));
    if (length < 0 || length > static_cast<wxFileOffset>(kMaxUploadTotal) || m_uploadTotal > kMaxUploadTotal) {
        AppLog("Collaboration::Upload(): total too large");
        return false;
    }
    Write(name.empty() ? wxString("UPLOAD") : "UPLOAD/" + name);
    char block[1024];
    for (;;) {
        const size_t count = file.Read(block, sizeof block);
        if (count > 0)
            SendFrameBytes(std::string("DATA/") + std::string(block, count));
        if (count < sizeof block)
            break;
    }
    Write("UPLOADED");
    return true;
}

void Collaboration::EndWithMessage(const wxString& message, const wxString& caption, bool close_document)
{
    EndSession();
    ShowMessageBox(message, caption, wxOK);
    if (close_document)
        CloseDocument();
}

void Collaboration::CloseDocument()
{
    // The close goes through the tab's own path, queued by the notebook,
    // so this session is not deleted while its handler runs.
    auto* notebook = dynamic_cast<DocumentNotebook*>(m_viewer.GetParent());
    if (notebook == nullptr)
        return;
    const int index = notebook->GetPageIndex(&m_viewer);
    if (index != wxNOT_FOUND)
        notebook->SendPageCloseEvent(static_cast<size_t>(index));
}
