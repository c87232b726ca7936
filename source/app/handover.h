// The hand-over from a second start to the running instance. The first
// instance serves a channel named "ORVANE_IPC_SERVICE" on the topic "OPEN";
// a later start (with "Multiple windows" off) connects, sends the absolute
// path of the document on its command line (or an empty text) in one
// Execute, and ends. The running instance raises its window and opens the
// document in a tab.
//
// Here the channel is the toolkit's socket-based conversation classes over
// a Unix-domain socket: the file "ORVANE_IPC_SERVICE" in the folder
// "handover" of the user data folder. That folder belongs to the user and
// no one else may enter it (0700); both ends refuse a folder that is not
// so. A request that arrives before the main window is ready is kept and
// served as soon as it is.
#pragma once

#include <wx/ipc.h>

#include <deque>

inline constexpr char kHandOverService[] = "ORVANE_IPC_SERVICE";
inline constexpr char kHandOverTopic[] = "OPEN";

// The socket path of the channel, its folder made private first; empty
// (with a log line) when the folder is not the user's own and private, or
// the path is too long for a socket address.
wxString HandOverChannelPath();

// The text of an Execute: UTF-8 (or plain) text and UTF-16 or UTF-32 text,
// each up to its terminating zero. False for any other format.
bool DecodeHandOverText(const void* data, size_t size, wxIPCFormat format, wxString& text);

// What serving a request needs of the running instance.
class HandOverTarget {
public:
    virtual ~HandOverTarget() = default;
    // The main window is built, alive and has opened its start-up documents.
    virtual bool IsReady() const = 0;
    virtual void RaiseWindow() = 0;
    virtual bool OpenDocument(const wxString& path) = 0;
};

class IPCServer;
class IPCClient;

// One conversation on the topic "OPEN". slot is its owner's pointer to it:
// when the peer ends the conversation the toolkit deletes the object, and
// the slot is cleared first, so the owner never uses or deletes it again.
class IPCConnection : public wxConnection {
public:
    IPCConnection(IPCConnection** slot, IPCServer* server);
    ~IPCConnection() override;

    bool OnExecute(const wxString& topic, const void* data, size_t size,
                   wxIPCFormat format) override;
    bool OnExec(const wxString& topic, const wxString& text) override;
    bool OnDisconnect() override;
    // A conversation whose socket never came (the toolkit gives it one only
    // after it was accepted) has nothing to tell its peer.
    bool Disconnect() override;
    // The owner lets go of the conversation.
    void Forget() { m_slot = nullptr; }
    // Set while its request is served (which may run event loops).
    bool IsServing() const { return m_serving; }

private:
    IPCConnection** m_slot;
    IPCServer* m_server;
    bool m_serving = false;
};

class IPCServer : public wxServer {
public:
    // target: not owned; null serves the main window.
    explicit IPCServer(HandOverTarget* target = nullptr);
    ~IPCServer() override;

    wxConnectionBase* OnAcceptConnection(const wxString& topic) override;
    // Disconnects and deletes the current conversation, if any.
    void DropConnection();
    IPCConnection* GetConnection() const { return m_connection; }

    // Serves the text now when the target is ready, else keeps it; true
    // when it was opened or kept.
    bool Request(const wxString& text);
    // Serves the kept requests once the target is ready.
    void ServePending();
    size_t PendingCount() const { return m_pending.size(); }

private:
    bool Serve(const wxString& text);
    HandOverTarget& Target();

    HandOverTarget* m_target;
    IPCConnection* m_connection = nullptr;
    std::deque<wxString> m_pending;
};

class IPCClient : public wxClient {
public:
    IPCClient() = default;
    ~IPCClient() override;

    wxConnectionBase* OnMakeConnection() override;
    bool Connect(const wxString& host, const wxString& service, const wxString& topic);
    void Disconnect();
    IPCConnection* GetConnection() const { return m_connection; }

private:
    IPCConnection* m_connection = nullptr;
};

// The hand-over of a starting process: sends the path (already absolute)
// or, when empty, the empty text. False when no server answered.
bool HandOverToRunningInstance(const wxString& path);
