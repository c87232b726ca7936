// The session's side of the frame layer: writing frames to the socket
// without ever stalling the window, reading what the socket has and cutting
// it into frames, the payload frames of transactions, and the socket events
// that are kept back while another is being handled.
#include "collab/collaboration.h"

#include "foundation/applog.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/ffile.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Socket events that arrived while another was handled or while the
// program let the event loop run, with the session each came for.
std::vector<std::pair<Collaboration*, std::unique_ptr<wxSocketEvent>>>& HeldEvents()
{
    static std::vector<std::pair<Collaboration*, std::unique_ptr<wxSocketEvent>>> held;
    return held;
}

// The kind of a message, for the log: never its other fields, which may
// carry script text, chat text or the security word.
wxString KindOf(const std::string& utf8)
{
    const size_t slash = utf8.find('/');
    return wxString::FromUTF8(utf8.substr(0, std::min(slash, size_t{16})));
}

}  // namespace

bool& Collaboration::SocketBlock()
{
    static bool block = false;
    return block;
}

void Collaboration::Write(const wxString& text)
{
    if (m_capture == nullptr && !IsConnected())
        return;
    std::string utf8(text.utf8_str());
    utf8.resize(std::min(utf8.size(), utf8.find('\0')));
    AppLog(wxString::Format("Write() for %s (%u bytes): %s", m_participantId, static_cast<unsigned>(utf8.size()),
                            KindOf(utf8)));
    SendFrameBytes(utf8);
}

void Collaboration::SendFrameBytes(const std::string& frame_text)
{
    if (m_capture != nullptr) {
        m_capture->push_back(frame_text);
        return;
    }
    if (!IsConnected() || m_channel == nullptr)
        return;
    m_channel->Write(frame_text);
    m_outgoing += m_channel->TakeOutput();
    FlushOutput();
}

// Writes what the socket takes now; the rest waits for its output event.
void Collaboration::FlushOutput()
{
    while (!m_outgoing.empty() && m_socket != nullptr && m_socket->IsConnected()) {
        m_socket->Write(m_outgoing.data(), static_cast<wxUint32>(m_outgoing.size()));
        const size_t written = m_socket->LastWriteCount();
        if (written == 0)
            break;
        m_outgoing.erase(0, written);
    }
}

void Collaboration::SendData(const wxString& text)
{
    for (const std::string& frame : SplitDataPieces(text)) {
        AppTrace(kLogCollaboration, "SendData() for %s: DATA/(%u bytes)", m_participantId,
                 static_cast<unsigned>(frame.size() - 5));
        SendFrameBytes(frame);
    }
}

void Collaboration::SendCompressed(const wxString& text)
{
    std::vector<std::string> frames;
    if (!CompressBlocks(text, frames))
        return;
    size_t total = 0;
    for (const std::string& frame : frames)
        total += frame.size() - 6;
    AppLog(wxString::Format("SendCompressed() for %s: ZDATA/(%u bytes)", m_participantId,
                            static_cast<unsigned>(total)));
    for (const std::string& frame : frames)
        SendFrameBytes(frame);
}

void Collaboration::ReceiveData(const std::string& frame)
{
    if (frame.compare(0, 6, "ZDATA/") == 0) {
        m_compressed.append(frame, 6, std::string::npos);
        m_hasCompressed = true;
        return;
    }
    m_compressed.clear();
    m_hasCompressed = false;
    if (!m_downloadPath.empty()) {
        wxFFile file(m_downloadPath, "ab");
        if (file.IsOpened())
            file.Write(frame.data() + 5, frame.size() - 5);
    } else {
        m_text += ReplaceInvalidCharacters(wxString::FromUTF8(frame.data() + 5, frame.size() - 5));
    }
    AppTrace(kLogCollaboration, "ReceiveData() for %p: %u bytes", static_cast<void*>(this),
             static_cast<unsigned>(frame.size() - 5));
}

wxString Collaboration::DecodeText(const wxString& text)
{
    return ReplaceInvalidCharacters(::DecodeText(text));
}

wxString Collaboration::FormatHeader(const wxString& kind)
{
    return wxString::Format("%s/%d/%s", kind, m_seq++, m_participantId);
}

wxString Collaboration::FormatRange(const ScriptRange& range) const
{
    return TransactionSender::FormatRange(m_viewer.GetScreenplay(), range);
}

bool Collaboration::MaySendTransactions() const
{
    return (IsConnected() || m_capture != nullptr) && m_approved && !m_syncing;
}

void Collaboration::SendTransaction(const wxString& kind, const wxString& fields, const wxString& payload,
                                    PayloadFrames frames, bool queued)
{
    // Every change says what this copy held when it was made: the relay
    // moves its places over the others' changes it had not taken yet, and
    // over the own ones it refused.
    if (queued)
        Write(wxString::Format("SEEN/%llu/%llu", static_cast<unsigned long long>(m_relayedCount),
                               static_cast<unsigned long long>(m_refusedCount)));
    if (frames == PayloadFrames::Data)
        SendData(payload);
    else if (frames == PayloadFrames::ZData)
        SendCompressed(payload);
    wxString header = FormatHeader(kind);
    if (!fields.empty())
        header += "/" + fields;
    Write(header);
    if (queued)
        m_pending.push_back({header, payload, ReadHeaderEdit(header), false});
}

// ---- reading

void Collaboration::OnSocket(wxSocketEvent& event)
{
    if (SocketBlock() || gYielding) {
        HoldSocketEvent(event);
        return;
    }
    RepostHeldEvents();
    SocketBlock() = true;
    OnSocketEvent(event.GetSocketEvent());
    SocketBlock() = false;
}

void Collaboration::HoldSocketEvent(wxSocketEvent& event)
{
    HeldEvents().emplace_back(this, std::unique_ptr<wxSocketEvent>(static_cast<wxSocketEvent*>(event.Clone())));
}

void Collaboration::RepostHeldEvents()
{
    auto held = std::move(HeldEvents());
    HeldEvents().clear();
    for (auto& [session, event] : held)
        session->AddPendingEvent(*event);
}

size_t Collaboration::HeldEventCount(const Collaboration* session)
{
    return static_cast<size_t>(std::count_if(HeldEvents().begin(), HeldEvents().end(), [session](const auto& entry) {
        return session == nullptr || entry.first == session;
    }));
}

void Collaboration::DropHeldEvents()
{
    std::erase_if(HeldEvents(), [this](const auto& entry) { return entry.first == this; });
}

void Collaboration::OnSocketEvent(wxSocketNotify kind)
{
    if (m_socket == nullptr)
        return;
    switch (kind) {
    case wxSOCKET_LOST:
        // What came before the loss is still read first.
        ReadAvailable();
        if (m_connected)
            ConnectionLost();
        break;
    case wxSOCKET_INPUT:
        ReadAvailable();
        break;
    case wxSOCKET_OUTPUT:
        FlushOutput();
        break;
    default:
        break;
    }
}

void Collaboration::ReadAvailable()
{
    char buffer[16384];
    while (m_socket != nullptr && m_channel != nullptr) {
        m_socket->Read(buffer, sizeof buffer);
        const size_t count = m_socket->LastReadCount();
        if (count == 0)
            break;
        ReceiveBytes(buffer, count);
    }
}

void Collaboration::ReceiveBytes(const void* data, size_t length)
{
    if (m_channel == nullptr)
        return;
    m_channel->Append(data, length);
    std::string frame;
    // A handler may end the session (and drop the channel) on the way.
    while (m_channel != nullptr) {
        const SecureChannel::Result result = m_channel->Next(frame);
        if (m_channel != nullptr && m_socket != nullptr) {
            m_outgoing += m_channel->TakeOutput();
            FlushOutput();
        }
        if (result == SecureChannel::Result::NeedMore)
            break;
        if (result == SecureChannel::Result::Failed) {
            const SecureChannel::Failure failure = m_channel->GetFailure();
            AppLog(wxString::Format("OnSocketEvent() for %s: the secured connection failed (%d)", m_participantId,
                                    static_cast<int>(failure)));
            if (failure == SecureChannel::Failure::UnprovenRelay || failure == SecureChannel::Failure::NotARelay) {
                EndWithMessage(_("The collaboration server could not show that it knows the security word, so "
                                 "nothing was sent to it. Please check the server's address and the security word "
                                 "and try again."),
                               _("Unable to Connect"), m_mode == kJoining && !m_approved);
            } else {
                EndWithMessage(_("The collaboration has ended because the server sent a message that could not "
                                 "be read."),
                               _("Collaboration Ended"), false);
            }
            break;
        }
        HandleFrame(frame);
    }
}

void Collaboration::ConnectionLost()
{
    EndSession();
    m_waiting.clear();
    m_disconnectedTimer->StartOnce(kDisconnectedFirstMs);
}
