#include "relay.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <set>

namespace {

// A whole decimal count, digits only.
bool ParseCount(const std::string& text, unsigned long long& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Payload frames: "DATA/" or "ZDATA/" and at least one byte of data.
bool IsPayload(const std::string& text)
{
    return text.size() >= 6 && (text.compare(0, 5, "DATA/") == 0 || text.compare(0, 6, "ZDATA/") == 0);
}

// A message is read up to its first zero byte.
std::string MessageText(const std::string& frame)
{
    return frame.substr(0, frame.find('\0'));
}

bool IsTransactionKind(const std::string& kind)
{
    static const std::set<std::string> kinds = {"DELETE", "INSERT", "MARKS",    "MODIFY",   "PARA",  "TYPED",
                                                "TYPEDEL", "TYPING", "SETTINGS", "SPELLING", "STYLES", "LISTS"};
    return kinds.count(kind) > 0;
}

// The kinds a participant sends, named in the log; any other kind is logged
// as unknown so that no text of a frame reaches the log.
bool IsKnownKind(const std::string& kind)
{
    static const std::set<std::string> kinds = {
        "HOST",        "JOIN", "PING",   "SYNCASK",  "ACQUIRE",  "RELEASE",  "APPROVE", "DENY",
        "SESSIONNAME", "NAME", "MSG",    "FILESENT", "UPLOAD",   "UPLOADED", "SYNCSENT", "RESYNC", "SEEN"};
    return kinds.count(kind) > 0 || IsTransactionKind(kind);
}

// The version field: digits only; 0 when it is none.
int ReadVersion(const std::string& field)
{
    if (field.empty() || field.size() > 9 || field.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(field);
}

// Base64 as names travel: the standard alphabet, whole groups of four,
// padding only at the end.
bool IsBase64(const std::string& text)
{
    const size_t padding = text.size() - std::min(text.find_last_not_of('=') + 1, text.size());
    if (text.size() % 4 != 0 || padding > 2) {
        return false;
    }
    return std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    });
}

std::string Join(const std::vector<std::string>& fields, size_t from, size_t to)
{
    std::string joined;
    for (size_t i = from; i < to; ++i) {
        joined += (i > from ? "/" : "") + fields[i];
    }
    return joined;
}

// Files kept per session, the snapshot and the images together.
constexpr size_t kMaxSessionBytes = 4 * CollabRelay::kMaxUploadBytes;
constexpr size_t kDownloadBlock = 1024;

}  // namespace

bool CollabRelay::SplitNames(const std::vector<std::string>& fields, bool joining, std::string& name,
                             std::string& document)
{
    // Fields 6 to the one before the word: the name and the document name,
    // whose Base64 may hold "/" of its own. A joiner sends no document name.
    // Names of any sensible length hold a few slashes; a line of many more
    // is no opening line (and would cost a pass over it for each).
    constexpr size_t kMostFields = 32;
    if (fields.size() > kMostFields) {
        return false;
    }
    const size_t first = 5;
    const size_t last = fields.size() - 1;
    for (size_t cut = first + 1; cut < last; ++cut) {
        const std::string before = Join(fields, first, cut);
        const std::string after = Join(fields, cut, last);
        if (IsBase64(before) && IsBase64(after) && (!joining || after.empty())) {
            name = before;
            document = after;
            return true;
        }
    }
    return false;
}

bool IsRelayFileName(const std::string& name)
{
    // The snapshot and the transaction record have names of their own in
    // every participant's cache folder; no upload may replace them.
    if (name.empty() || name.size() > 255 || name == "." || name == ".." || name == "sync.dat" || name == "db") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

CollabRelay::CollabRelay(std::string_view securityWord, LogSink log) : m_word(securityWord), m_log(std::move(log))
{
    if (m_word.Empty() && m_log) {
        m_log("no security word; every connection will be refused");
    }
}

CollabRelay::ConnectionId CollabRelay::Open()
{
    const ConnectionId id = m_nextConnection++;
    Connection& connection = m_connections.try_emplace(id, m_word.View()).first->second;
    if (connection.channel.GetFailure() != SecureChannel::Failure::None) {
        connection.state = State::Closing;
    }
    Log(id, "opened");
    return id;
}

void CollabRelay::Receive(ConnectionId id, const void* data, size_t n)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end() || found->second.state == State::Closing) {
        return;
    }
    Connection& connection = found->second;
    connection.channel.Append(data, n);
    std::string text;
    while (connection.state != State::Closing) {
        const SecureChannel::Result result = connection.channel.Next(text);
        if (result == SecureChannel::Result::NeedMore) {
            break;
        }
        if (result == SecureChannel::Result::Frame) {
            HandleFrame(id, connection, text);
            continue;
        }
        switch (connection.channel.GetFailure()) {
        case SecureChannel::Failure::WrongWord:
            // The channel has answered NOAUTH.
            connection.wrongWord = true;
            connection.state = State::Closing;
            Log(id, "refused: NOAUTH");
            break;
        case SecureChannel::Failure::BadLength:
            End(id, connection, "frame length over the bound; closing");
            break;
        default:
            End(id, connection, "a sealed frame did not open; closing");
            break;
        }
    }
}

void CollabRelay::Close(ConnectionId id)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) {
        return;
    }
    LogRepeats(id, found->second);
    Leave(id, found->second);
    m_connections.erase(found);
    Log(id, "closed");
}

std::string CollabRelay::TakeOutput(ConnectionId id)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) {
        return std::string();
    }
    return found->second.channel.TakeOutput();
}

bool CollabRelay::ShouldClose(ConnectionId id) const
{
    const auto found = m_connections.find(id);
    return found == m_connections.end() || found->second.state == State::Closing;
}

bool CollabRelay::Joined(ConnectionId id) const
{
    const auto found = m_connections.find(id);
    return found != m_connections.end()
        && (found->second.state == State::Waiting || found->second.state == State::Active);
}

bool CollabRelay::GaveWrongWord(ConnectionId id) const
{
    const auto found = m_connections.find(id);
    return found != m_connections.end() && found->second.wrongWord;
}

bool CollabRelay::Proven(ConnectionId id) const
{
    const auto found = m_connections.find(id);
    return found != m_connections.end() && found->second.channel.Established();
}

size_t CollabRelay::Incomplete(ConnectionId id) const
{
    const auto found = m_connections.find(id);
    return found == m_connections.end() ? 0 : found->second.channel.Buffered();
}

void CollabRelay::HandleFrame(ConnectionId id, Connection& connection, const std::string& text)
{
    if (connection.state == State::Active && IsPayload(text)) {
        HandlePayload(id, connection, text);
        return;
    }
    LogFrame(id, connection, text);
    const std::string message = MessageText(text);
    const std::vector<std::string> fields = SplitFields(message);
    switch (connection.state) {
    case State::Opening:
        HandleOpening(id, connection, fields);
        break;
    case State::Waiting:
        if (message == "PING") {
            Send(connection, "PING");
        }
        break;
    case State::Active:
        HandleActive(id, connection, message, fields);
        break;
    case State::Closing:
        break;
    }
}

void CollabRelay::HandleOpening(ConnectionId id, Connection& connection, const std::vector<std::string>& fields)
{
    const bool hosting = fields.size() >= 8 && fields[0] == "HOST";
    std::string name;
    std::string document;
    if ((!hosting && !(fields.size() >= 8 && fields[0] == "JOIN"))
        || !SplitNames(fields, !hosting, name, document)) {
        End(id, connection, "no opening line; closing");
        return;
    }
    const int version = ReadVersion(fields[2]);
    if (version < kMinimumVersion) {
        Refuse(id, connection, "BADVERSION");
        return;
    }
    std::string sessionId = fields[4];
    if (hosting) {
        sessionId = NewSessionId();
        Session& session = m_sessions[sessionId];
        session.name = document;
        session.version = version;
    } else {
        const auto found = m_sessions.find(sessionId);
        if (found == m_sessions.end()) {
            Refuse(id, connection, "NOTFOUND");
            return;
        }
        if (found->second.version != version) {
            Refuse(id, connection, "MISMATCH");
            return;
        }
    }
    Session& session = m_sessions[sessionId];
    connection.channel.SetMaxLength(kMaxFrameLength);
    connection.participant = "p" + std::to_string(m_nextParticipant++);
    connection.name = name;
    connection.session = sessionId;
    session.members.push_back(id);
    Send(connection, "CONNECTING/" + connection.participant);
    if (hosting) {
        connection.state = State::Active;
        // The host's first snapshot follows at once and starts the record.
        session.checkpointBy = connection.participant;
        session.checkpointMark = 0;
        Send(connection, "HOSTED/" + sessionId);
        Log(id, "hosts a new session as " + connection.participant);
    } else {
        connection.state = State::Waiting;
        Broadcast(session, "REQUESTING/" + connection.participant + "/" + connection.name);
        Log(id, "asks to join as " + connection.participant);
    }
}

void CollabRelay::HandleActive(ConnectionId id, Connection& connection, const std::string& text,
                               const std::vector<std::string>& fields)
{
    Session& session = m_sessions.at(connection.session);
    const std::string kind = fields.empty() ? std::string() : fields[0];
    const bool own = fields.size() == 2 && fields[1] == connection.participant;
    if (kind == "PING") {
        Send(connection, "PING");
    } else if (kind == "SYNCASK") {
        // One snapshot at a time; its uploader may ask again when its upload
        // did not go out (it was over the upload limit).
        const bool free = session.checkpointBy.empty() || session.checkpointBy == connection.participant;
        if (free && session.log.size() >= kSnapshotThreshold) {
            session.checkpointBy = connection.participant;
            session.checkpointMark = session.log.size();
            session.checkpointStale = false;
            Send(connection, "SYNCYES");
        } else {
            Send(connection, "SYNCNO");
        }
    } else if (kind == "ACQUIRE" && own) {
        HandleAcquire(connection, session);
    } else if (kind == "RELEASE" && own) {
        HandleRelease(connection, session);
    } else if ((kind == "APPROVE" || kind == "DENY") && fields.size() == 2) {
        HandleApproval(connection, session, fields);
    } else if (kind == "SESSIONNAME" && fields.size() >= 2) {
        session.name = text.substr(kind.size() + 1);
        Broadcast(session, "SESSIONNAME/" + session.name);
    } else if (kind == "NAME" && fields.size() >= 2) {
        connection.name = text.substr(kind.size() + 1);
        Broadcast(session, "NAME/" + connection.participant + "/" + connection.name + "/" + connection.name);
    } else if (kind == "MSG" && text.size() > 4) {
        // The line goes on as typed, slashes and all.
        Broadcast(session, "MSG/" + connection.participant + "/" + text.substr(4), &connection);
    } else if (kind == "UPLOAD" && (fields.size() == 1 || fields.size() == 2)) {
        connection.uploading = true;
        connection.uploadName = fields.size() == 2 ? fields[1] : std::string();
        connection.uploadRefused = fields.size() == 2 && !IsRelayFileName(connection.uploadName);
        connection.upload.clear();
    } else if (kind == "UPLOADED") {
        HandleUploaded(connection, session);
    } else if (kind == "SYNCSENT") {
        HandleSyncSent(connection, session, fields);
    } else if (kind == "SEEN" && fields.size() == 3) {
        unsigned long long seen = 0;
        unsigned long long refusals = 0;
        if (ParseCount(fields[1], seen) && ParseCount(fields[2], refusals)) {
            connection.hasSeen = true;
            connection.seen = static_cast<size_t>(std::min<unsigned long long>(seen, connection.received.size()));
            connection.refusalsSeen = refusals;
        }
    } else if (kind == "FILESENT" && fields.size() == 2) {
        for (const auto& [name, bytes] : session.files) {
            if (name == fields[1]) {
                for (ConnectionId member : session.members) {
                    Connection& other = m_connections.at(member);
                    if (&other != &connection && other.state == State::Active) {
                        SendFile(other, name, bytes);
                    }
                }
            }
        }
    } else if (kind == "RESYNC") {
        Log(id, "resynchronises");
        SendDownload(connection, session);
    } else if (IsTransactionKind(kind)) {
        HandleTransaction(connection, session, text, fields);
    }
}

void CollabRelay::HandlePayload(ConnectionId id, Connection& connection, const std::string& text)
{
    if (connection.uploading) {
        if (text.compare(0, 5, "DATA/") != 0) {
            return;
        }
        if (connection.upload.size() + text.size() - 5 > kMaxUploadBytes) {
            End(id, connection, "upload over the limit; closing");
            return;
        }
        connection.upload.append(text, 5, std::string::npos);
        return;
    }
    if (connection.payloadBytes + text.size() > kMaxUploadBytes) {
        End(id, connection, "payload over the limit; closing");
        return;
    }
    connection.payloadBytes += text.size();
    connection.payload.push_back(text);
}

void CollabRelay::HandleTransaction(Connection& connection, Session& session, const std::string& text,
                                    const std::vector<std::string>& fields)
{
    Transaction transaction{connection.participant, std::move(connection.payload), 0, OrderedEdit{}};
    connection.payload.clear();
    connection.payloadBytes = 0;
    // A participant speaks only for itself: a header naming another sender
    // is not relayed, and the sender resynchronises.
    if (fields.size() < 3 || fields[2] != connection.participant) {
        if (m_log) {
            m_log("participant " + connection.participant + ": " + fields[0] + " with another sender refused");
        }
        Send(connection, "PUNT/" + connection.participant);
        return;
    }
    const std::string& kind = fields[0];
    const bool logged = kind != "TYPING";
    const OrderedEdit made = logged ? ReadEdit(fields) : OrderedEdit{};
    OrderedEdit edit = made;
    std::string who;
    const bool placed = PlaceAfterUnseen(connection, edit, who);
    connection.hasSeen = false;
    if (!placed) {
        // Refused before any copy but the sender's has it; the sender takes
        // it back and tells its writer who changed the text meanwhile. What
        // it sends before it learns of this was made on top of it.
        connection.refusedEdits[connection.refusals] = made;
        ++connection.refusals;
        if (m_log) {
            m_log("participant " + connection.participant + ": " + kind + " made before another change there refused");
        }
        Send(connection, "PUNT/" + connection.participant + "/" + who);
        return;
    }
    std::string header = text;
    if (!(edit.start == made.start && edit.end == made.end)) {
        std::vector<std::string> placedFields = fields;
        WriteEdit(edit, placedFields);
        header = Join(placedFields, 0, placedFields.size());
    }
    transaction.edit = edit;
    transaction.frames.push_back(header);
    if (logged) {
        transaction.serial = session.nextSerial++;
    }
    for (ConnectionId member : session.members) {
        Connection& other = m_connections.at(member);
        if (&other != &connection && other.state == State::Active) {
            if (logged) {
                SendTransactionTo(other, transaction);
            } else {
                for (const std::string& frame : transaction.frames) {
                    Send(other, frame);
                }
            }
        }
    }
    if (logged) {
        // The sender learns where its change was placed: its own copy moved
        // it over the same changes, and must agree.
        Send(connection, "COMMIT/" + header);
        session.log.push_back(std::move(transaction));
    }
}

bool CollabRelay::PlaceAfterUnseen(Connection& connection, OrderedEdit& edit, std::string& who)
{
    if (!connection.hasSeen) {
        return true;
    }
    // Made before its writer learnt that changes of its own were refused:
    // counted in a copy that still held them. The refused changes move over
    // this one only once it is placed; refused, it is taken back too.
    std::map<uint64_t, OrderedEdit> movedRefusals;
    for (uint64_t k = connection.refusals; k > connection.refusalsSeen; --k) {
        const auto refused = connection.refusedEdits.find(k - 1);
        if (refused == connection.refusedEdits.end()) {
            continue;
        }
        OrderedEdit moved = refused->second;
        if (!WithoutRefused(edit, moved)) {
            who = connection.participant;
            return false;
        }
        movedRefusals[k - 1] = moved;
    }
    connection.refusedEdits.erase(connection.refusedEdits.begin(),
                                  connection.refusedEdits.lower_bound(connection.refusalsSeen));
    // A copy that far behind is not searched through.
    if (connection.received.size() - connection.seen > kMaxUnseen) {
        who = connection.received.back().sender;
        return false;
    }
    std::vector<std::vector<OrderedEdit>> crossed;
    for (size_t i = connection.seen; i < connection.received.size(); ++i) {
        crossed.push_back(connection.received[i].edits);
        bool applies = true;
        if (!CrossEditRun(crossed.back(), edit, applies)) {
            who = connection.received[i].sender;
            return false;
        }
    }
    for (size_t i = connection.seen; i < connection.received.size(); ++i) {
        connection.received[i].edits = std::move(crossed[i - connection.seen]);
    }
    for (auto& [k, moved] : movedRefusals) {
        connection.refusedEdits[k] = moved;
    }
    return true;
}

void CollabRelay::HandleApproval(Connection& approver, Session& session, const std::vector<std::string>& fields)
{
    Connection* joiner = FindParticipant(session, fields[1]);
    if (joiner == nullptr || joiner->state != State::Waiting) {
        return;
    }
    if (fields[0] == "APPROVE") {
        TellApprovers(session, "APPROVED/" + joiner->participant, *joiner);
        Admit(*joiner, session);
        if (m_log) {
            m_log("participant " + approver.participant + " admits " + joiner->participant);
        }
        return;
    }
    TellApprovers(session, "DENIED/" + joiner->participant, *joiner);
    for (auto& [id, connection] : m_connections) {
        if (&connection == joiner) {
            session.members.erase(std::find(session.members.begin(), session.members.end(), id));
            break;
        }
    }
    joiner->session.clear();
    joiner->state = State::Closing;
}

void CollabRelay::Admit(Connection& joiner, Session& session)
{
    joiner.state = State::Active;
    Send(joiner, "JOINED/" + joiner.name + "/" + session.name);
    Broadcast(session, "PEER/" + joiner.participant + "/" + joiner.name + "/" + joiner.name, &joiner);
    for (ConnectionId member : session.members) {
        const Connection& other = m_connections.at(member);
        if (other.state == State::Active) {
            Send(joiner, "PEER/" + other.participant + "/" + other.name + "/" + other.name);
        }
    }
    if (!session.lockHolder.empty()) {
        Send(joiner, "ACQUIRE/" + session.lockHolder);
    }
    SendDownload(joiner, session);
}

void CollabRelay::HandleAcquire(Connection& connection, Session& session)
{
    const std::string& participant = connection.participant;
    if (session.lockHolder.empty()) {
        session.lockHolder = participant;
        Broadcast(session, "ACQUIRE/" + participant);
    } else if (session.lockHolder == participant) {
        Send(connection, "ACQUIRE/" + participant);
    } else if (std::find(session.lockWaiting.begin(), session.lockWaiting.end(), participant)
               == session.lockWaiting.end()) {
        session.lockWaiting.push_back(participant);
    }
}

void CollabRelay::HandleRelease(Connection& connection, Session& session)
{
    const std::string participant = connection.participant;
    if (session.lockHolder != participant) {
        // A request given up before it was granted.
        session.lockWaiting.erase(std::remove(session.lockWaiting.begin(), session.lockWaiting.end(), participant),
                                  session.lockWaiting.end());
        Send(connection, "RELEASE/" + participant);
        return;
    }
    ReleaseLock(session);
}

void CollabRelay::ReleaseLock(Session& session)
{
    const std::string holder = session.lockHolder;
    session.lockHolder.clear();
    Broadcast(session, "RELEASE/" + holder);
    while (!session.lockWaiting.empty()) {
        const std::string next = session.lockWaiting.front();
        session.lockWaiting.pop_front();
        const Connection* waiting = FindParticipant(session, next);
        if (waiting != nullptr && waiting->state == State::Active) {
            session.lockHolder = next;
            Broadcast(session, "ACQUIRE/" + next);
            break;
        }
    }
}

void CollabRelay::HandleUploaded(Connection& connection, Session& session)
{
    if (!connection.uploading) {
        return;
    }
    connection.uploading = false;
    std::string bytes = std::move(connection.upload);
    connection.upload.clear();
    if (connection.uploadRefused) {
        if (m_log) {
            m_log("participant " + connection.participant + ": upload under a name that is no plain file name refused");
        }
        return;
    }
    if (connection.uploadName.empty()) {
        connection.snapshot = std::move(bytes);
        connection.snapshotUploaded = true;
        return;
    }
    size_t kept = session.snapshot.size();
    for (const auto& file : session.files) {
        if (file.first != connection.uploadName) {
            kept += file.second.size();
        }
    }
    if (kept + bytes.size() > kMaxSessionBytes) {
        if (m_log) {
            m_log("participant " + connection.participant + ": upload over the session's limit refused");
        }
        return;
    }
    for (auto& file : session.files) {
        if (file.first == connection.uploadName) {
            file.second = std::move(bytes);
            return;
        }
    }
    session.files.emplace_back(connection.uploadName, std::move(bytes));
}

void CollabRelay::HandleSyncSent(Connection& connection, Session& session, const std::vector<std::string>& fields)
{
    if (!connection.snapshotUploaded) {
        return;
    }
    connection.snapshotUploaded = false;
    const std::string& participant = connection.participant;
    if (session.checkpointBy == participant) {
        // A snapshot asked for: it holds what the relay had sent its
        // uploader when asking, and the uploader's own transactions.
        session.checkpointBy.clear();
        if (session.checkpointStale) {
            connection.snapshot.clear();
            return;
        }
        std::vector<Transaction> since;
        for (size_t i = session.checkpointMark; i < session.log.size(); ++i) {
            if (session.log[i].sender != participant) {
                since.push_back(std::move(session.log[i]));
            }
        }
        session.log = std::move(since);
        session.snapshot = std::move(connection.snapshot);
        session.hasSnapshot = true;
        return;
    }
    // A change to the whole document: everybody else takes the new copy, and
    // a snapshot asked for meanwhile would be older than this one.
    if (!session.checkpointBy.empty()) {
        session.checkpointStale = true;
    }
    // The uploader says how many of the transactions sent to it its copy
    // had taken: those it had not yet (others' changes crossing the upload)
    // are not in its snapshot, so they stay in the log after it, and every
    // copy applies them on top.
    unsigned long long seen = 0;
    std::vector<Transaction> unseen;
    if (fields.size() >= 2 && ParseCount(fields[1], seen)) {
        const size_t known = std::min<size_t>(static_cast<size_t>(seen), connection.received.size());
        std::vector<uint64_t> taken;
        for (size_t i = 0; i < known; ++i) {
            taken.push_back(connection.received[i].serial);
        }
        for (Transaction& transaction : session.log) {
            if (transaction.sender != connection.participant &&
                std::find(taken.begin(), taken.end(), transaction.serial) == taken.end()) {
                unseen.push_back(std::move(transaction));
            }
        }
    }
    session.log = std::move(unseen);
    session.snapshot = std::move(connection.snapshot);
    session.hasSnapshot = true;
    for (ConnectionId member : session.members) {
        Connection& other = m_connections.at(member);
        if (&other != &connection && other.state == State::Active) {
            SendDownload(other, session);
        }
    }
}

void CollabRelay::SendDownload(Connection& connection, const Session& session)
{
    Send(connection, "SYNC");
    for (const auto& [name, bytes] : session.files) {
        SendFile(connection, name, bytes);
    }
    if (session.hasSnapshot) {
        SendFile(connection, "sync.dat", session.snapshot);
    }
    for (const Transaction& transaction : session.log) {
        SendTransactionTo(connection, transaction);
    }
    Send(connection, "SYNCED");
}

void CollabRelay::SendTransactionTo(Connection& connection, const Transaction& transaction)
{
    for (const std::string& frame : transaction.frames) {
        Send(connection, frame);
    }
    connection.received.push_back({transaction.serial, transaction.sender, {transaction.edit}});
}

void CollabRelay::SendFile(Connection& connection, const std::string& name, const std::string& bytes)
{
    Send(connection, "DOWNLOAD/" + name);
    for (size_t start = 0; start < bytes.size(); start += kDownloadBlock) {
        Send(connection, "DATA/" + bytes.substr(start, kDownloadBlock));
    }
    Send(connection, "DOWNLOADED");
}

void CollabRelay::Leave(ConnectionId id, Connection& connection)
{
    const auto found = m_sessions.find(connection.session);
    connection.session.clear();
    if (found == m_sessions.end()) {
        return;
    }
    Session& session = found->second;
    session.members.erase(std::remove(session.members.begin(), session.members.end(), id), session.members.end());
    const std::string& participant = connection.participant;
    if (connection.state == State::Waiting) {
        // Off the approval lists.
        Broadcast(session, "DENIED/" + participant);
    } else if (connection.state == State::Active) {
        session.lockWaiting.erase(std::remove(session.lockWaiting.begin(), session.lockWaiting.end(), participant),
                                  session.lockWaiting.end());
        if (session.checkpointBy == participant) {
            session.checkpointBy.clear();
        }
        if (session.lockHolder == participant) {
            ReleaseLock(session);
        }
        Broadcast(session, "LEFT/" + participant);
    }
    const bool anyActive = std::any_of(session.members.begin(), session.members.end(), [this](ConnectionId member) {
        return m_connections.at(member).state == State::Active;
    });
    if (anyActive) {
        return;
    }
    for (ConnectionId member : session.members) {
        Connection& waiting = m_connections.at(member);
        Send(waiting, "NOTFOUND");
        waiting.session.clear();
        waiting.state = State::Closing;
    }
    m_sessions.erase(found);
    Log(id, "was the last participant; the session ended");
}

void CollabRelay::Refuse(ConnectionId id, Connection& connection, const char* reason)
{
    Send(connection, reason);
    connection.state = State::Closing;
    Log(id, std::string("refused: ") + reason);
}

void CollabRelay::End(ConnectionId id, Connection& connection, const std::string& why)
{
    Log(id, why);
    Leave(id, connection);
    connection.state = State::Closing;
}

void CollabRelay::Send(Connection& connection, const std::string& text)
{
    connection.channel.Write(text);
}

void CollabRelay::Broadcast(Session& session, const std::string& text, const Connection* except)
{
    for (ConnectionId member : session.members) {
        Connection& other = m_connections.at(member);
        if (&other != except && other.state == State::Active) {
            Send(other, text);
        }
    }
}

void CollabRelay::TellApprovers(Session& session, const std::string& text, Connection& joiner)
{
    Broadcast(session, text);
    Send(joiner, text);
}

CollabRelay::Connection* CollabRelay::FindParticipant(const Session& session, const std::string& participant)
{
    for (ConnectionId member : session.members) {
        Connection& connection = m_connections.at(member);
        if (connection.participant == participant) {
            return &connection;
        }
    }
    return nullptr;
}

std::string CollabRelay::NewSessionId()
{
    static std::mt19937_64 random(std::random_device{}());
    std::uniform_int_distribution<uint64_t> digits(100000000, 999999999);
    std::string id;
    do {
        id = std::to_string(digits(random));
    } while (m_sessions.count(id) > 0);
    return id;
}

void CollabRelay::Log(ConnectionId id, const std::string& line) const
{
    if (m_log) {
        m_log("connection " + std::to_string(id) + ": " + line);
    }
}

void CollabRelay::LogFrame(ConnectionId id, Connection& connection, const std::string& text) const
{
    std::string kind = text.substr(0, std::min(text.find('/'), text.find('\0')));
    if (!IsKnownKind(kind)) {
        kind = "unknown kind";
    }
    if (kind == connection.lastKind) {
        if (++connection.repeats >= kLoggedRun) {
            LogRepeats(id, connection);
        }
        return;
    }
    LogRepeats(id, connection);
    connection.lastKind = kind;
    Log(id, kind + ", " + std::to_string(text.size()) + " bytes");
}

void CollabRelay::LogRepeats(ConnectionId id, Connection& connection) const
{
    if (connection.repeats > 0) {
        Log(id, connection.lastKind + " " + std::to_string(connection.repeats) + " more times");
    }
    connection.repeats = 0;
}
