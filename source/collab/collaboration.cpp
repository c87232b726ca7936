#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "collab/confirmcollaborator.h"
#include "collab/transactionrecord.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/scriptdocumentview.h"
#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/dialoghost.h"
#include "foundation/messagebox.h"
#include "foundation/testhook.h"
#include "foundation/version.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/animationmanager.h"
#include "view/cardservices.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <sodium.h>

#include <algorithm>

namespace {

AnimationSettings NoticeSettings(int colour)
{
    AnimationSettings settings(0.25, 5.0, 0.5);
    settings.background = GetCollaboratorColour(colour);
    return settings;
}

}  // namespace

void CollaborationDisconnectedTimer::Notify()
{
    const DialogHost* host = GetDialogHost();
    if (host != nullptr && host->GetCurrentModalDialog() != nullptr) {
        Start(Collaboration::kDisconnectedRetryMs, wxTIMER_ONE_SHOT);
        return;
    }
    Stop();
    ShowMessageBox(_("The collaboration has ended because the network connection has been closed."),
                   _("Collaboration Ended"), wxOK);
}

Collaboration::Collaboration(ScriptViewer& viewer, Document* document)
    : m_viewer(viewer),
      m_document(document),
      m_sender(viewer.GetScreenplay(), *this),
      m_applier(viewer.GetScreenplay(), *this),
      m_userName(GetPrefs().GetString("Name")),
      m_participantId("<no id yet>"),
      m_recordKey(std::make_unique<RecordKey>()),
      m_disconnectedTimer(std::make_unique<CollaborationDisconnectedTimer>())
{
    m_lastActivity = m_lastPing = Now();
    if (gApplicationLog != nullptr)
        gApplicationLog->AddToMask(kLogCollaboration);
    m_viewer.Bind(wxEVT_IDLE, &Collaboration::OnViewIdle, this);
    Bind(wxEVT_SOCKET, &Collaboration::OnSocket, this);
}

Collaboration::~Collaboration()
{
    m_viewer.Unbind(wxEVT_IDLE, &Collaboration::OnViewIdle, this);
    DropHeldEvents();
    EndSession();
    if (m_chat != nullptr) {
        m_chat->Destroy();
        m_chat = nullptr;
    }
    if (m_document != nullptr) {
        const wxString db = m_document->GetCacheFolder() + "/db";
        if (wxFileExists(db))
            wxRemoveFile(db);
    }
    m_disconnectedTimer->Stop();
    delete m_confirm;
    if (m_viewer.GetCollaboration() == this)
        m_viewer.SetCollaboration(nullptr);
}

Collaboration& Collaboration::Of(ScriptViewer& viewer)
{
    if (Collaboration* session = Find(viewer))
        return *session;
    auto session = std::make_unique<Collaboration>(viewer, DocumentOfPage(&viewer));
    Collaboration& result = *session;
    viewer.AdoptCollaboration(std::move(session));
    return result;
}

Collaboration* Collaboration::Find(ScriptViewer& viewer)
{
    return dynamic_cast<Collaboration*>(viewer.GetCollaboration());
}

wxString Collaboration::ServerHost()
{
    const wxString host = GetPrefs().GetString("Collaboration/Server");
    return host.empty() ? wxString("127.0.0.1") : host;
}

unsigned short Collaboration::ServerPort()
{
    const long port = GetPrefs().GetInt("Collaboration/Port");
    return port > 0 && port < 65536 ? static_cast<unsigned short>(port) : 2200;
}

wxString Collaboration::SecurityWord()
{
    return GetPrefs().GetString("Collaboration/Security word");
}

void Collaboration::SetClock(Clock clock)
{
    m_clock = std::move(clock);
    m_lastActivity = m_lastPing = Now();
}

int64_t Collaboration::Now() const
{
    return m_clock ? m_clock() : wxGetLocalTimeMillis().GetValue();
}

bool Collaboration::Host(const wxString& security_word)
{
    m_approved = true;
    m_colourIndex = 0;
    return Connect(kHosting, "none", security_word);
}

bool Collaboration::Join(const wxString& session_id, const wxString& security_word)
{
    m_approved = false;
    return Connect(kJoining, session_id, security_word);
}

bool Collaboration::Connect(int mode, const wxString& session_id, const wxString& security_word)
{
    if (security_word.empty()) {
        // There is no word everybody knows: a session without one is refused.
        AppLog("Collaboration::Connect(): no security word");
        return false;
    }
    if (gApplicationLog != nullptr)
        gApplicationLog->AddToMask(kLogCollaboration);
    // A session made before the writer gave a name takes it now.
    if (m_userName.empty())
        m_userName = GetPrefs().GetString("Name");
    m_mode = mode;
    m_sessionId = session_id;
    m_viewer.GetEditor().EndTyping(false, false);

    // The connection is made without blocking: the wait below runs the
    // event loop in short steps, so the window keeps painting, and the
    // writer may cancel a wait that takes long.
    m_socket = new wxSocketClient(wxSOCKET_NOWAIT);
    m_socket->SetEventHandler(*this);
    m_socket->SetTimeout(120);
    m_socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_OUTPUT_FLAG | wxSOCKET_LOST_FLAG);
    m_socket->Notify(true);
    wxIPV4address address;
    address.Hostname(ServerHost());
    address.Service(ServerPort());
    m_channel.reset();
    m_outgoing.clear();
    m_connectCancelled = false;

    gYielding = true;
    m_socket->Connect(address, false);
    gYielding = false;

    const int64_t start = wxGetLocalTimeMillis().GetValue();
    std::unique_ptr<wxProgressDialog> progress;
    bool done = false;
    gYielding = true;
    while (!done && !m_connectCancelled && m_socket != nullptr) {
        done = m_socket->WaitOnConnect(0, 50);
        if (done)
            break;
        const int64_t waited = wxGetLocalTimeMillis().GetValue() - start;
        if (waited >= kConnectWaitMs)
            break;
        if (!progress && waited >= 300 && m_viewer.IsShownOnScreen() && GetModalTestHook() == nullptr) {
            progress = std::make_unique<wxProgressDialog>(
                _("Collaboration"), _("Connecting to the collaboration server..."), 100,
                wxGetTopLevelParent(&m_viewer), wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        }
        if (progress && !progress->Pulse())
            m_connectCancelled = true;
    }
    gYielding = false;
    progress.reset();

    if (m_socket == nullptr || !done || !m_socket->IsConnected()) {
        AppLog(wxString::Format("Collaboration::Connect(): no connection to %s:%u", ServerHost(),
                                static_cast<unsigned>(ServerPort())));
        if (m_socket != nullptr)
            m_socket->Destroy();
        m_socket = nullptr;
        return false;
    }
    m_connected = true;
    m_relayedCount = 0;
    m_refusedCount = 0;
    {
        // The word's bytes live on only in the channel's guarded memory.
        wxScopedCharBuffer word = security_word.utf8_str();
        m_channel = std::make_unique<SecureChannel>(std::string_view(word.data(), word.length()));
#if !wxUSE_UNICODE_UTF8
        // A converted copy of the caller's text, owned by the buffer.
        sodium_memzero(word.data(), word.length());
#endif
    }

    wxString session_name;
    if (mode == kHosting) {
        if (m_document != nullptr)
            m_sessionName = m_document->GetDisplayName();
        session_name = EncodeText(m_sessionName);
    }
    // The relay and the participant prove the word to each other without
    // sending it (SecureChannel); its place in the line holds a mark.
    Write(wxString::Format("%s/1/%d/0/%s/%s/%s/%s", mode == kHosting ? "HOST" : "JOIN", GetVersionNumber(),
                           m_sessionId, EncodeText(m_userName), session_name, kSecurityWordMark));
    m_startTime = wxDateTime::Now().Format("%Y%m%d%H%M%S");
    m_viewer.GetEditor().Processor().ClearCommands();
    return true;
}

bool Collaboration::IsConnected() const
{
    return m_connectedForTest || (m_socket != nullptr && m_socket->IsConnected());
}

void Collaboration::EndSession()
{
    if (m_socket != nullptr) {
        m_socket->Notify(false);
        m_socket->Close();
        m_socket->Destroy();
        m_socket = nullptr;
    }
    m_channel.reset();
    m_outgoing.clear();
    m_mode = kNoSession;
    m_connected = false;
    m_peers.clear();
    m_typingLocks.clear();
    m_displacedBy.clear();
    m_edited.clear();
    m_seq = 0;
    m_lockHolder.clear();
    m_lockedByOther = m_waitingApproval = m_syncing = m_waitingForLock = m_lockHeld = false;
    m_pending.clear();
    m_compressed.clear();
    m_hasCompressed = false;
    m_downloadPath.clear();
    m_text.clear();
    if (m_approved)
        ShowNotice(_("Disconnected."));
    // Every participant's log says the session ended, and the chat window
    // goes with the session.
    if (m_chat != nullptr) {
        m_chat->AddNotice(wxString(), _("Collaboration ended."));
        m_chat->Hide();
    }
    // Also a joiner that was never let in gets its view back; the others
    // leave the list of participants with the session.
    if (m_chat != nullptr) {
        m_chat->RefreshStatusIcons();
        m_chat->UpdateUserList();
    }
    m_approved = false;
    m_leaveAfterResync = false;
    m_waiting.clear();
    if (m_confirm != nullptr)
        m_confirm->Clear();
    if (m_othersFreedParagraphs)
        m_viewer.GetEditor().Processor().ClearCommands();
    m_othersFreedParagraphs = false;
    if (m_viewer.IsReady())
        m_viewer.GetScreenplay().UpdateModified(true);
}

void Collaboration::OnIdle()
{
    const int64_t now = Now();
    if (now - m_lastActivity > kSnapshotQuietMs) {
        if (m_seq >= kSnapshotThreshold) {
            AppLog(wxString::Format("Collaboration::OnIdle(): %s sending SYNCASK", m_participantId));
            Write("SYNCASK");
        }
        m_lastActivity = now;
    } else if (m_seq < kSnapshotThreshold) {
        m_lastActivity = now;
    }
    if (now - m_lastPing > kKeepAliveMs) {
        AppLog(wxString::Format("Collaboration::OnIdle(): %s sending PING", m_participantId));
        Write("PING");
        m_lastPing = now;
    }
}

void Collaboration::OnViewIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_viewer.IsReady())
        return;
    if (!SocketBlock())
        RepostHeldEvents();
    if (IsConnected())
        OnIdle();
}

// ---- notices

void Collaboration::ShowNoticeWindow(int colour, const wxString& text, const wxPoint* at)
{
    if (!m_viewer.IsShownOnScreen())
        return;
    AnimatedWindow* window = at != nullptr
                                 ? static_cast<AnimatedWindow*>(new AnimatedPopup(&m_viewer, *at, text, NoticeSettings(colour)))
                                 : new AnimatedMessage(&m_viewer, text, NoticeSettings(colour));
    m_viewer.GetAnimations().AddWindow(window);
}

void Collaboration::ShowNotice(const wxString& text)
{
    if (m_chat != nullptr)
        m_chat->AddNotice(wxString(), text);
    ShowNoticeWindow(0, text, nullptr);
    AppLog("[COLLAB] " + m_userName + ": " + text);
}

void Collaboration::ShowPeerNotice(const CollaborationPeer& peer, const wxString& text)
{
    if (m_chat != nullptr)
        m_chat->AddNotice(peer.id, text);
    ShowNoticeWindow(peer.colour, text, nullptr);
    AppLog("[COLLAB] " + peer.name + ": " + text);
}

void Collaboration::ShowPeerNoticeById(const wxString& id, const wxString& text)
{
    const int k = FindPeer(id);
    if (k >= 0)
        ShowPeerNotice(m_peers[static_cast<size_t>(k)], text);
}

void Collaboration::ShowPeerPopupById(const wxString& id, const wxPoint& point, const wxString& text)
{
    const int k = FindPeer(id);
    if (k < 0)
        return;
    const CollaborationPeer& peer = m_peers[static_cast<size_t>(k)];
    ShowNoticeWindow(peer.colour, text, &point);
    AppLog("[COLLAB] " + peer.name + ": " + text);
}

wxPoint Collaboration::GetPopupPoint(const ScriptPosition& position) const
{
    if (m_viewer.IndexCardsShown() && m_viewer.GetIndexCards() != nullptr) {
        // The notice stands at the card of the changed scene.
        auto* cards = dynamic_cast<wxWindow*>(m_viewer.GetIndexCards());
        const wxPoint card = m_viewer.GetIndexCards()->CardPointOf(position);
        if (cards == nullptr || card == wxDefaultPosition)
            return wxPoint(0, 0);
        return m_viewer.ScreenToClient(cards->ClientToScreen(card));
    }
    ScriptPosition at = position;
    if (!at.IsValid())
        at = ScriptPosition(m_viewer.GetScreenplay().root, 0);
    const wxPoint point = m_viewer.ScriptPositionToPoint(at, false);
    if (point.x == -10000 && point.y == -10000)
        return m_viewer.ScriptPositionToPoint(ScriptPosition(m_viewer.GetScreenplay().root, 0), false);
    return wxPoint(point.x, static_cast<int>(point.y + 2 * (m_viewer.LineHeight() / 6) * m_viewer.GetZoom()));
}

bool Collaboration::ConfirmResync()
{
    if (IsConnected() &&
        ShowMessageBox(_("This will resync the document for all collaborators. It cannot be undone.\n\n"
                         "Do you wish to continue?"),
                       _("Resync Collaboration"), wxOK | wxCANCEL) != wxOK)
        return false;
    // The change that follows rewrites the whole document: a recovery copy
    // of it as it was comes first, in a session or not.
    if (m_document != nullptr)
        m_document->Autosave(true);
    return true;
}

// ---- what applying asks of the session

wxString Collaboration::GetEditorName(const wxString& participant_id) const
{
    // The own transactions are applied here too when the copy is rebuilt.
    if (participant_id == m_participantId)
        return m_userName;
    const int k = FindPeer(participant_id);
    return k >= 0 ? m_peers[static_cast<size_t>(k)].editor : wxString();
}

void Collaboration::ShowNotice(const wxString& participant_id, const wxString& text, const ScriptPosition& at,
                               bool at_text)
{
    if (m_syncing)
        return;
    const int k = FindPeer(participant_id);
    if (k < 0)
        return;
    const CollaborationPeer& peer = m_peers[static_cast<size_t>(k)];
    // The notice of a change may quote the script: the log gets its size.
    if (at_text || at.IsValid()) {
        const wxPoint point = GetPopupPoint(at);
        ShowNoticeWindow(peer.colour, text, &point);
    } else {
        ShowNoticeWindow(peer.colour, text, nullptr);
    }
    AppLog(wxString::Format("[COLLAB] %s: notice of a change (%u characters)", peer.name,
                            static_cast<unsigned>(text.length())));
}

void Collaboration::SetLockedByOther(bool locked)
{
    SetLockedBy(locked, locked ? m_lockHolder : wxString());
}

void Collaboration::FreezeView()
{
    if (m_freeze++ == 0)
        m_viewer.Freeze();
}

void Collaboration::ThawView()
{
    if (m_freeze > 0 && --m_freeze == 0 && m_viewer.IsFrozen())
        m_viewer.Thaw();
}

void Collaboration::RepaintView()
{
    if (!m_syncing)
        m_viewer.Repaint();
}

void Collaboration::RefreshNavigation()
{
    if (!m_syncing && m_viewer.GetHost() != nullptr)
        m_viewer.GetHost()->RepopulateNavigator();
}

void Collaboration::RefreshListPanels()
{
    RefreshNavigation();
}

void Collaboration::TitlePageClosed()
{
    RefreshNavigation();
}

void Collaboration::MarkDocumentModified()
{
    if (m_document != nullptr)
        m_document->SetModified(true);
    else
        m_viewer.GetScreenplay().SetModified(true);
}
