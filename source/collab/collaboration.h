// The shared-editing session of one script view: the connection to the
// collaboration relay, the opening line, the keep-alive, the reading and
// writing of frames, the handling of every message the relay sends, and
// the hand-over of transactions to the sender and the applier.
//
// The session is its own event handler: the socket's events come here, and
// it watches the view's idle events. The view knows it only as the
// CollaborationServices of its screenplay.
#pragma once

#include "collab/collabframe.h"
#include "collab/securechannel.h"
#include "collab/transactionapply.h"
#include "collab/transactionorder.h"
#include "collab/transactions.h"
#include "model/collaborationservices.h"
#include "model/position.h"

#include <wx/event.h>
#include <wx/socket.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CollaborationChatDialog;
class ConfirmCollaborator;
class Document;
class Paragraph;
class RecordKey;
class ScriptViewer;

// Another participant of the session.
struct CollaborationPeer {
    wxString id;
    wxString name;
    wxString editor;  // written into the edited_by of paragraphs it changes
    int colour = 0;   // 1 to 7
};

// A paragraph another participant is typing in.
struct TypingLock {
    ParagraphRef paragraph;
    wxString participant;
};

// A paragraph another participant changed or removed, with the local time
// of the change. The record outlives the paragraph; its serial keeps it
// from matching a later paragraph at the same address.
struct EditedParagraph {
    ParagraphRef paragraph;
    int64_t time = 0;
};

// An own transaction sent and not yet placed by the relay: its header as it
// now stands (its places moved over the others' changes that arrived since,
// which the relay placed before it), its uncompressed payload, its places.
struct PendingTransaction {
    wxString header;
    wxString payload;
    OrderedEdit edit;
    // This copy worked out that the relay refuses it, and no longer holds it.
    bool refused = false;
};

// The places a transaction header names.
OrderedEdit ReadHeaderEdit(const wxString& header);
// Header fields joined by "/" again.
wxString JoinTokens(const std::vector<wxString>& tokens);

class Screenplay;

// The writer's caret and selection as header places, moved along with the
// changes made under them and put back by place afterwards: the paragraphs
// they were in may be replaced (a rebuild) or joined meanwhile.
class KeptPlaces {
public:
    explicit KeptPlaces(Screenplay& screenplay);
    void Follow(const OrderedEdit& edit);
    void Restore() const;
    bool HasCaret() const { return m_hasCaret; }

private:
    struct Place {
        bool titlePage = false;
        TextSpot spot;
    };
    static bool Note(const ScriptPosition& position, Place& place);
    ScriptPosition Find(const Place& place) const;

    Screenplay& m_screenplay;
    bool m_hasCaret = false;
    bool m_hasSelection = false;
    Place m_caret;
    Place m_selectionStart;
    Place m_selectionEnd;
};

class Collaboration;

// Reports a lost connection once no modal dialog of the main window is open.
class CollaborationDisconnectedTimer : public wxTimer {
public:
    void Notify() override;
};

class Collaboration : public wxEvtHandler,
                      public CollaborationServices,
                      public TransactionSink,
                      public ApplyTarget {
public:
    enum Mode { kNoSession = 0, kHosting = 1000, kJoining = 1001 };

    static constexpr int kKeepAliveMs = 120000;
    static constexpr int kSnapshotQuietMs = 15000;
    static constexpr int kSnapshotThreshold = 30;
    static constexpr int kConnectWaitMs = 5000;
    static constexpr int kLockWaitMs = 5000;
    static constexpr int kDisconnectedFirstMs = 100;
    static constexpr int kDisconnectedRetryMs = 1000;
    static constexpr int kRefusalNoticeMs = 1500;
    static constexpr uint32_t kMaxUploadTotal = 104857600;

    // Local time in milliseconds; tests put a clock of their own in.
    using Clock = std::function<int64_t()>;

    // document may be null (a view without a document).
    Collaboration(ScriptViewer& viewer, Document* document);
    ~Collaboration() override;
    Collaboration(const Collaboration&) = delete;
    Collaboration& operator=(const Collaboration&) = delete;

    // The session of the view, made and handed to the view the first time.
    static Collaboration& Of(ScriptViewer& viewer);
    // The view's session when it has one of this kind.
    static Collaboration* Find(ScriptViewer& viewer);

    // Server address and port from the settings.
    static wxString ServerHost();
    static unsigned short ServerPort();
    // The security word of the settings (never logged); empty when the
    // writer has set none.
    static wxString SecurityWord();

    // Each refuses an empty security word (false, nothing opened); the word
    // is kept only by the secured connection, and only until the relay's
    // greeting.
    bool Host(const wxString& security_word);
    bool Join(const wxString& session_id, const wxString& security_word);
    bool Connect(int mode, const wxString& session_id, const wxString& security_word);
    // Stops a connection attempt that is waiting.
    void CancelConnect() { m_connectCancelled = true; }
    void EndSession() override;
    void OnIdle();

    // ---- CollaborationServices
    bool IsConnected() const override;
    bool IsBusy() const override { return m_lockedByOther || m_waitingApproval; }
    bool LockForEditing() override { return AcquireLock(kLockWaitMs); }
    void UnlockForEditing() override;
    bool CheckRange(const ParagraphList& touched, int64_t time, bool undoing) override;
    bool RefuseUndo(int64_t time) override;
    bool ConfirmResync() override;
    bool IsTypingLocked(const Paragraph* paragraph) const override;
    void TypingRefused(const Paragraph* paragraph) override;
    void DocumentRenamed() override;
    void SetSendingHeld(bool held) override { m_sender.SetMuted(held); }
    void SendDelete(const ScriptRange& range) override { m_sender.SendDelete(range); }
    void SendDeleteKeepingFirst(const ScriptRange& range) override { m_sender.SendDeleteKeepingFirst(range); }
    void SendTypeDelete(const ScriptRange& range) override { m_sender.SendTypeDelete(range); }
    void SendInsert(const ScriptRange& range, bool whole) override { m_sender.SendInsert(range, whole); }
    void SendNewParagraph(const ScriptRange& range) override { m_sender.SendNewParagraph(range); }
    void SendModify(const ScriptRange& range) override { m_sender.SendModify(range); }
    void SendPara(const Paragraph* paragraph) override { m_sender.SendPara(paragraph); }
    void SendMarks(const ScriptRange& range) override { m_sender.SendMarks(range); }
    void SendTyped(const ScriptRange& range) override { m_sender.SendTyped(range); }
    void SendTyping(const ScriptPosition& position) override { m_sender.SendTyping(position); }
    void SendSettings(const wxString& name) override { m_sender.SendSettings(name); }
    void SendStyles() override { m_sender.SendStyles(); }
    void SendLists(bool flag) override { m_sender.SendLists(flag); }
    void SendSpelling() override { m_sender.SendSpelling(); }
    void SendSync(bool with_images) override;

    // ---- TransactionSink
    bool MaySendTransactions() const override;
    void SendTransaction(const wxString& kind, const wxString& fields, const wxString& payload,
                         PayloadFrames frames, bool queued) override;

    // ---- ApplyTarget
    bool IsSyncing() const override { return m_syncing; }
    wxString GetEditorName(const wxString& participant_id) const override;
    wxString GetParticipantName(const wxString& participant_id) const override { return GetPeerName(participant_id); }
    void ShowNotice(const wxString& participant_id, const wxString& text, const ScriptPosition& at,
                    bool at_text) override;
    void AddTypingLock(Paragraph* paragraph, const wxString& participant_id) override;
    void RemoveTypingLocks(const wxString& participant_id) override;
    void SetLockedByOther(bool locked) override;
    void MarkEdited(Paragraph* paragraph, const wxString& participant_id) override;
    void ForgetParagraphs(const std::vector<Paragraph*>& removed) override;
    void FreezeView() override;
    void ThawView() override;
    void RepaintView() override;
    void RelayoutAll() override;
    void RefreshNavigation() override;
    void RefreshListPanels() override;
    void TitlePageClosed() override;
    void MarkDocumentModified() override;

    // ---- frames
    // Sends the text as one frame; nothing without a connected socket.
    void Write(const wxString& text);
    void SendData(const wxString& text);
    void SendCompressed(const wxString& text);
    // Takes up one "DATA/" or "ZDATA/" frame (the whole unscrambled text).
    void ReceiveData(const std::string& frame);
    wxString FormatHeader(const wxString& kind);
    wxString FormatRange(const ScriptRange& range) const;
    static wxString EncodeText(const wxString& text) { return ::EncodeText(text); }
    // Names from the network: only Unicode scalar values come through.
    static wxString DecodeText(const wxString& text);

    // ---- what the socket brings
    // Bytes as read off the socket: the secured connection opens them into
    // frames, which are handled; its handshake answers go out on the way.
    void ReceiveBytes(const void* data, size_t length);
    // One unscrambled frame.
    void HandleFrame(const std::string& frame);

    // ---- notices
    void ShowNotice(const wxString& text);
    void ShowPeerNotice(const CollaborationPeer& peer, const wxString& text);
    void ShowPeerNoticeById(const wxString& id, const wxString& text);
    void ShowPeerPopupById(const wxString& id, const wxPoint& point, const wxString& text);
    // The notice alone, without its log line: a popup at the point when
    // one is given, else a message.
    void ShowNoticeWindow(int colour, const wxString& text, const wxPoint* at);
    wxPoint GetPopupPoint(const ScriptPosition& position) const;

    bool AcquireLock(int timeout_ms);
    void SetLockedBy(bool locked, const wxString& id);
    int FindPeer(const wxString& id) const;
    wxString GetPeerName(const wxString& id) const;

    // ---- state, for the commands and the tests
    int GetMode() const { return m_mode; }
    const wxString& GetSessionId() const { return m_sessionId; }
    const wxString& GetSessionName() const { return m_sessionName; }
    const wxString& GetUserName() const { return m_userName; }
    const wxString& GetParticipantId() const { return m_participantId; }
    const wxString& GetStartTime() const { return m_startTime; }
    int GetSequence() const { return m_seq; }
    bool IsApproved() const { return m_approved; }
    bool IsWaitingApproval() const { return m_waitingApproval; }
    bool IsLockedByOther() const { return m_lockedByOther; }
    bool IsLockHeld() const { return m_lockHeld; }
    const wxString& GetLockHolder() const { return m_lockHolder; }
    const std::vector<CollaborationPeer>& GetPeers() const { return m_peers; }
    int GetColourIndex() const { return m_colourIndex; }
    size_t PendingCount() const { return m_pending.size(); }
    const std::vector<PendingTransaction>& GetPending() const { return m_pending; }
    const wxString& GetPayloadText() const { return m_text; }
    const wxString& GetDownloadPath() const { return m_downloadPath; }
    // Chat lines kept until the chat window exists: "name: text".
    const std::vector<wxString>& GetChatLines() const { return m_chatLines; }
    // Joiners waiting for approval (ids and names), shown to the host.
    const std::vector<std::pair<wxString, wxString>>& GetWaitingJoiners() const { return m_waiting; }
    void Approve(const wxString& id, bool approved);
    // The chat window, made when hosting starts or joining begins; null
    // before then. It goes with the session.
    CollaborationChatDialog* GetChat() const { return m_chat; }
    void OpenChat();
    bool HasTypingLocks() const { return !m_typingLocks.empty(); }
    // Another writer removed the paragraph the caret was in: the caret has
    // moved on, and the next key there is refused with the reason.
    void CaretDisplaced(const wxString& participant_id);
    // The host's list of joiners waiting for an answer; made at the first.
    ConfirmCollaborator* GetConfirmWindow() const { return m_confirm; }
    // The host's new name for the session, told to the others.
    void Rename(const wxString& name);
    int64_t GetLastActivity() const { return m_lastActivity; }
    int64_t GetLastPing() const { return m_lastPing; }
    Document* GetDocument() const { return m_document; }
    ScriptViewer& GetViewer() const { return m_viewer; }
    void SetClock(Clock clock);
    // Whether approval of joiners asks the writer (off in tests that answer
    // through Approve themselves).
    void SetAskApproval(bool ask) { m_askApproval = ask; }
    void SetSequenceForTest(int seq) { m_seq = seq; }
    void SetParticipantIdForTest(const wxString& id) { m_participantId = id; }
    void SetModeForTest(int mode) { m_mode = mode; }
    void SetApprovedForTest(bool approved) { m_approved = approved; }
    void AddPeerForTest(const CollaborationPeer& peer) { m_peers.push_back(peer); }
    // ---- editing locks and conflict checks (collaboration_locks.cpp)
    // True when the paragraph at index of the list conflicts with a change
    // another participant made at or after the time stamp.
    bool CheckEditedSince(const ParagraphList& touched, size_t index, int64_t time) const;
    const std::vector<EditedParagraph>& GetEditedParagraphs() const { return m_edited; }
    // Adds a record of a change at the given local time (tests).
    void AddEditedForTest(Paragraph* paragraph, int64_t time) { m_edited.push_back({paragraph, time}); }
    void ClearEditedForTest() { m_edited.clear(); }
    // A session that counts as connected without a socket (tests).
    void SetConnectedForTest(bool connected) { m_connectedForTest = connected; }
    // One pass of the lock wait in place of the event loop and the sleep
    // (tests, with their own clock).
    void SetLockPause(std::function<void()> pause) { m_lockPause = std::move(pause); }
    bool IsWaitingForLock() const { return m_waitingForLock; }
    // What would go to the socket, for tests without one: every frame text
    // written while set goes here instead.
    void CaptureWrites(std::vector<std::string>* sink) { m_capture = sink; }

    // The view's socket events that arrive while another is handled or the
    // program yields are kept and posted again later.
    static bool& SocketBlock();
    // How many socket events are held back: all of them, or the session's.
    static size_t HeldEventCount(const Collaboration* session = nullptr);

    // ---- the transaction record and resynchronisation (collaboration_record.cpp)
    // Appends one transaction ("db" in the cache folder); TYPING is never kept.
    bool StoreTransaction(const std::vector<wxString>& tokens, const wxString& payload);
    bool RecordIncoming() { return StoreTransaction(m_tokens, m_text); }
    // Reads the transaction at the read offset into the tokens and payload.
    bool RestoreRecord();
    // Rebuilds the document from "sync.dat" and the record. After the first
    // replay the caret and selection are put back at their places, as kept
    // (moved over what the rebuild changes) or as they stood, and the view
    // keeps its scroll position unless the caret was in view.
    bool ReplayTransactions(const KeptPlaces* kept = nullptr);
    // After a replay: the caret and selection back at their places; the
    // view follows the caret when it was in view, else keeps its scroll.
    void RestoreViewPlace(const KeptPlaces& kept, bool caret_shown, int scroll_y);
    // Drops the pending transactions and replays, once until a transaction
    // is applied outside a replay.
    void Punt();
    bool Upload(const wxString& path, const wxString& name);
    // ---- the relay's order (collaboration_order.cpp)
    // Makes another writer's transaction (the message's tokens and payload)
    // in this copy. The relay placed it before the own transactions still
    // waiting for their COMMIT, which were made without it: it is moved
    // over them, and they over it, and made in place; only where that
    // cannot be done is the copy rebuilt in the relay's order. The caret
    // and selection keep their places in the text. False when it could not
    // be placed.
    bool PlaceIncoming(const wxString& sender);
    // The relay placed the oldest own transaction, as the header says (empty
    // from a relay that does not say).
    void OwnChangePlaced(const wxString& placed);
    // Rebuilds the copy as the snapshot, the record and then the own
    // transactions still waiting, which stay waiting.
    void RebuildInRelayOrder(const KeptPlaces* kept = nullptr);
    // Applies the own transactions still waiting (the end of a replay).
    void ReapplyPending();
    void RequestResync() { Write("RESYNC"); }
    void RequestResyncAndLeave() override;
    bool IsLeavingAfterResync() const override { return m_leaveAfterResync; }
    int64_t GetRecordOffset() const { return m_recordOffset; }
    void SetRecordOffset(int64_t offset) { m_recordOffset = offset; }
    const std::vector<wxString>& GetTokens() const { return m_tokens; }
    uint32_t GetUploadTotal() const { return m_uploadTotal; }
    void SetUploadTotalForTest(uint32_t total) { m_uploadTotal = total; }
    // The key this session seals its record with (tests read and write the
    // record through it).
    const RecordKey& GetRecordKeyForTest() const { return *m_recordKey; }

private:
    void OnSocket(wxSocketEvent& event);
    void OnSocketEvent(wxSocketNotify kind);
    void OnViewIdle(wxIdleEvent& event);
    void ReadAvailable();
    void FlushOutput();
    void SendFrameBytes(const std::string& frame_text);
    void ConnectionLost();
    void EndWithMessage(const wxString& message, const wxString& caption, bool close_document);
    void CloseDocument();
    void HandleMessage(const wxString& text);
    bool HandleHostedMessage();
    void HandleChatLine(const wxString& id, const wxString& text);
    void HandleTransaction(const wxString& kind);
    void HandleDownload(const wxString& name);
    void HandleSynced();
    bool UploadSnapshot(bool with_images);
    void HoldSocketEvent(wxSocketEvent& event);
    static void RepostHeldEvents();
    void DropHeldEvents();
    int64_t Now() const;
    void AskApproval(const wxString& id, const wxString& name);
    ConfirmCollaborator* m_confirm = nullptr;  // child of the view, deleted with the session

    ScriptViewer& m_viewer;
    Document* m_document;
    TransactionSender m_sender;
    TransactionApplier m_applier;
    int m_mode = kNoSession;
    wxString m_sessionId;
    wxString m_userName;
    wxString m_sessionName;
    wxString m_participantId;
    wxString m_startTime;
    int m_seq = 0;
    int64_t m_lastActivity = 0;
    int64_t m_lastPing = 0;
    std::vector<CollaborationPeer> m_peers;
    int m_colourIndex = 0;
    bool m_connected = false;
    bool m_approved = false;
    bool m_leaveAfterResync = false;
    // Another participant's change freed paragraphs that local commands may
    // still point at: once the session ends nothing checks them, so the
    // history goes with it.
    bool m_othersFreedParagraphs = false;
    bool m_replayedOnce = false;
    bool m_puntGuard = false;
    int64_t m_recordOffset = 0;
    bool m_syncing = false;
    bool m_lockedByOther = false;
    bool m_waitingApproval = false;
    wxString m_lockHolder;
    bool m_waitingForLock = false;
    bool m_lockHeld = false;
    int64_t m_lastRefusal = 0;  // when a refused key was last shown
    // Where another writer's removal put the caret, and who removed its
    // paragraph; cleared once a key there has been refused.
    ParagraphRef m_displacedIn;
    int32_t m_displacedOffset = 0;
    wxString m_displacedBy;
    // A typing lock of another writer holds the paragraph.
    bool HoldsTypingLock(const Paragraph* paragraph) const;
    std::vector<wxString> m_tokens;
    wxString m_text;
    std::string m_compressed;
    bool m_hasCompressed = false;
    wxString m_downloadPath;
    std::vector<PendingTransaction> m_pending;
    // The own transaction at k will be refused by the relay: what is sent
    // from now on is made without it, and what was sent after it was made
    // on top of it.
    void ExpectRefusal(size_t k);
    // Transactions (typing notices aside) the relay has sent this
    // connection; a whole-document upload tells the relay how many its copy
    // holds.
    uint64_t m_relayedCount = 0;
    // Own transactions the relay refused this connection, or will refuse
    // as this copy worked out.
    uint64_t m_refusedCount = 0;
    // The relay refused the oldest own transaction: it made way for the
    // change of the writer named (or an earlier refusal of this one's).
    void OwnChangeRefused(wxString other);
    std::vector<TypingLock> m_typingLocks;
    std::vector<EditedParagraph> m_edited;
    uint32_t m_uploadTotal = 0;
    wxSocketClient* m_socket = nullptr;
    // Seals the transaction record; made with the session, never stored.
    std::unique_ptr<RecordKey> m_recordKey;
    // The secured connection to the relay, made with the socket.
    std::unique_ptr<SecureChannel> m_channel;
    std::string m_outgoing;
    std::unique_ptr<CollaborationDisconnectedTimer> m_disconnectedTimer;
    std::vector<wxString> m_chatLines;
    std::vector<std::pair<wxString, wxString>> m_waiting;
    std::vector<std::string>* m_capture = nullptr;
    Clock m_clock;
    int m_freeze = 0;
    bool m_connectCancelled = false;
    bool m_askApproval = true;
    bool m_inSocketEvent = false;
    bool m_connectedForTest = false;
    std::function<void()> m_lockPause;
    CollaborationChatDialog* m_chat = nullptr;
};
