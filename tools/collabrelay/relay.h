// The collaboration relay's logic, without sockets: connections come and go
// by number, bytes go in, frames to send come out. The relay admits hosts
// and joiners, puts each participant's transactions in one order, moves
// their places over the changes their copy had not taken yet, relays them
// to the others and confirms them to the sender (or refuses a removal or
// overwrite of text the sender never saw), keeps the
// session's snapshot and the transactions since it for joiners and
// resynchronising participants, and holds the session-wide editing lock.
// Each connection is a SecureChannel: a participant is in only once it has
// proven that it knows the security word, which never crosses the wire.
#pragma once

#include "collab/collabframe.h"
#include "collab/securechannel.h"
#include "collab/transactionorder.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CollabRelay {
public:
    using ConnectionId = uint64_t;
    // Receives one line for the relay's log: kinds, sizes and connection
    // numbers only, never the text of a frame or the security word.
    using LogSink = std::function<void(const std::string&)>;

    // The oldest program version admitted.
    static constexpr int kMinimumVersion = 40200;
    // SYNCASK gets SYNCYES once this many transactions followed the snapshot.
    static constexpr size_t kSnapshotThreshold = 30;
    // The most one upload, or the payload of one transaction, may hold.
    static constexpr size_t kMaxUploadBytes = 104857600;
    // The longest frame of a connection that has not joined a session: an
    // opening line with its names, far below the frames of a session.
    static constexpr uint32_t kMaxOpeningFrame = 8192;
    // A run of frames of one kind on one connection is logged as its first
    // line and then a count, at the latest every this many frames.
    static constexpr size_t kLoggedRun = 100000;
    // A text-taking change made in a copy that had not taken this many of
    // the transactions sent to it is refused without looking.
    static constexpr size_t kMaxUnseen = 4096;

    // Keeps the word in guarded memory (SecretBytes). With no word, every
    // connection is refused.
    explicit CollabRelay(std::string_view securityWord, LogSink log = {});

    ConnectionId Open();
    // Bytes that arrived on the connection.
    void Receive(ConnectionId connection, const void* data, size_t n);
    // The connection went away; the others learn that its participant left.
    void Close(ConnectionId connection);
    // The bytes to send on the connection, taken out of the relay.
    std::string TakeOutput(ConnectionId connection);
    // The relay is done with the connection: close it once its output is
    // sent. Unknown connections count as done.
    bool ShouldClose(ConnectionId connection) const;
    // In a session: waiting for approval or admitted.
    bool Joined(ConnectionId connection) const;
    // The connection was refused for a wrong security word.
    bool GaveWrongWord(ConnectionId connection) const;
    // The connection has proven that it knows the security word.
    bool Proven(ConnectionId connection) const;
    // Bytes of a frame begun on the connection and not yet complete.
    size_t Incomplete(ConnectionId connection) const;

private:
    enum class State { Opening, Waiting, Active, Closing };

    struct Transaction {
        std::string sender;               // participant id
        std::vector<std::string> frames;  // payload frames' texts, then the header
        uint64_t serial = 0;              // the session's count, from 1
        OrderedEdit edit;                 // its places, as the relay placed it
    };

    // A transaction as sent to a connection. Until the connection's copy
    // has taken it, its places are kept moved over the connection's own
    // transactions placed after it, which were made without it.
    struct Received {
        uint64_t serial = 0;
        std::string sender;
        std::vector<OrderedEdit> edits;
    };

    struct Connection {
        explicit Connection(std::string_view word) : channel(SecureChannel::kRelayEnd, word)
        {
            channel.SetMaxLength(kMaxOpeningFrame);
        }
        SecureChannel channel;
        State state = State::Opening;
        bool wrongWord = false;
        std::string lastKind;  // of the frame logged last
        size_t repeats = 0;    // frames of that kind since, not logged
        std::string participant;  // participant id
        std::string name;         // Base64, as it travels
        std::string session;      // session ID
        std::vector<std::string> payload;  // payload frames awaiting their header
        size_t payloadBytes = 0;
        bool uploading = false;
        bool uploadRefused = false;  // an upload under a name that is no plain file name
        std::string uploadName;
        std::string upload;
        bool snapshotUploaded = false;
        std::string snapshot;  // uploaded, in effect at SYNCSENT
        // The transactions sent to it, in order.
        std::vector<Received> received;
        // What its copy held when it made the transaction that follows
        // (SEEN): how many of those it had taken, and how many of its own
        // transactions the relay had refused. Unset, nothing is checked.
        bool hasSeen = false;
        size_t seen = 0;
        uint64_t refusalsSeen = 0;
        uint64_t refusals = 0;  // its transactions refused so far
        // The places of its refused transactions not yet known refused in
        // its copy, by number of the refusal.
        std::map<uint64_t, OrderedEdit> refusedEdits;
    };

    struct Session {
        std::string name;  // Base64
        int version = 0;
        std::vector<ConnectionId> members;  // waiting and active, in order of arrival
        std::string lockHolder;
        std::deque<std::string> lockWaiting;
        bool hasSnapshot = false;
        std::string snapshot;
        std::vector<std::pair<std::string, std::string>> files;  // name, bytes
        std::vector<Transaction> log;  // committed since the snapshot
        std::string checkpointBy;      // participant asked for the next snapshot
        size_t checkpointMark = 0;     // log entries its snapshot holds
        bool checkpointStale = false;  // a newer snapshot came meanwhile
        uint64_t nextSerial = 1;
    };

    // The user name and the document name of an opening line, put back
    // together where their Base64 holds "/"; false when they cannot be told
    // apart.
    static bool SplitNames(const std::vector<std::string>& fields, bool joining, std::string& name,
                           std::string& document);
    void HandleFrame(ConnectionId id, Connection& connection, const std::string& text);
    void HandleOpening(ConnectionId id, Connection& connection, const std::vector<std::string>& fields);
    void HandleActive(ConnectionId id, Connection& connection, const std::string& text,
                      const std::vector<std::string>& fields);
    void HandlePayload(ConnectionId id, Connection& connection, const std::string& text);
    void HandleTransaction(Connection& connection, Session& session, const std::string& text,
                           const std::vector<std::string>& fields);
    // Moves the places of a transaction over what its copy had not taken
    // when it was made: its own refused changes and the others' changes
    // the relay had placed before it. False when it cannot follow them (it
    // would take or write over text its writer never saw); the other writer,
    // or the participant itself, is named in who.
    static bool PlaceAfterUnseen(Connection& connection, OrderedEdit& edit, std::string& who);
    void HandleApproval(Connection& approver, Session& session, const std::vector<std::string>& fields);
    void HandleAcquire(Connection& connection, Session& session);
    void HandleRelease(Connection& connection, Session& session);
    // Frees the lock and grants it to the first participant still waiting.
    void ReleaseLock(Session& session);
    void HandleUploaded(Connection& connection, Session& session);
    void HandleSyncSent(Connection& connection, Session& session, const std::vector<std::string>& fields);
    void Admit(Connection& joiner, Session& session);
    void SendDownload(Connection& connection, const Session& session);
    // Sends a logged transaction's frames and counts it as received there.
    void SendTransactionTo(Connection& connection, const Transaction& transaction);
    void SendFile(Connection& connection, const std::string& name, const std::string& bytes);
    void Leave(ConnectionId id, Connection& connection);
    void Refuse(ConnectionId id, Connection& connection, const char* reason);
    void End(ConnectionId id, Connection& connection, const std::string& why);

    void Send(Connection& connection, const std::string& text);
    // To every active participant of the session but the one left out.
    void Broadcast(Session& session, const std::string& text, const Connection* except = nullptr);
    // To every active participant and the waiting joiner.
    void TellApprovers(Session& session, const std::string& text, Connection& joiner);
    Connection* FindParticipant(const Session& session, const std::string& participant);
    std::string NewSessionId();
    void Log(ConnectionId id, const std::string& line) const;
    void LogFrame(ConnectionId id, Connection& connection, const std::string& text) const;
    // Logs the count of a run of frames of one kind not logged one by one.
    void LogRepeats(ConnectionId id, Connection& connection) const;

    SecretBytes m_word;
    LogSink m_log;
    ConnectionId m_nextConnection = 1;
    uint64_t m_nextParticipant = 1;
    std::map<ConnectionId, Connection> m_connections;
    std::map<std::string, Session> m_sessions;
};

// A name a participant may upload a file under and the relay may send in a
// DOWNLOAD: one plain file name on every platform (no folder separator, no
// drive or stream colon, no control character, not "." or "..", at most
// 255 bytes), and not the name of the snapshot ("sync.dat") or of the
// transaction record ("db").
bool IsRelayFileName(const std::string& name);
