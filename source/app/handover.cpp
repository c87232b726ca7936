#include "app/handover.h"

#include "app/mainframe.h"
#include "app/processprobe.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/testhook.h"

#include <wx/strconv.h>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A folder that is a real folder (no link) of this user that no one else
// may enter; a folder of ours with wider rights is narrowed first.
bool IsPrivateFolder(const wxString& folder)
{
    const wxScopedCharBuffer path = folder.fn_str();
    struct stat info = {};
    if (lstat(path.data(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && chmod(path.data(), 0700) != 0)
        return false;
    return true;
}

// The running main window as the target of the channel.
class MainFrameTarget : public HandOverTarget {
public:
    bool IsReady() const override
    {
        return gMainFrame != nullptr && gMainFrame->IsReady() &&
               gMainFrame->HaveStartupDocumentsOpened();
    }
    void RaiseWindow() override
    {
        if (gMainFrame->IsIconized())
            gMainFrame->Iconize(false);
        gMainFrame->Show();
        gMainFrame->Raise();
        AppendProcessTestReport("raised");
    }
    bool OpenDocument(const wxString& path) override
    {
        const bool opened = gMainFrame->Panes().GetNotebook()->OpenDocument(path);
        ReportOpenDocuments(*gMainFrame);
        return opened;
    }
};

size_t TextLength(const char* units, size_t count)
{
    size_t n = 0;
    while (n < count && units[n] != 0)
        ++n;
    return n;
}

template <typename Unit>
size_t UnitLength(const void* data, size_t size)
{
    const auto* units = static_cast<const unsigned char*>(data);
    size_t n = 0;
    for (; n + sizeof(Unit) <= size; n += sizeof(Unit)) {
        Unit unit = 0;
        memcpy(&unit, units + n, sizeof(Unit));
        if (unit == 0)
            break;
    }
    return n;
}

// Ends and deletes the owner's conversation, if any, and forgets it.
void ReleaseConnection(IPCConnection*& slot)
{
    IPCConnection* connection = slot;
    if (connection == nullptr)
        return;
    slot = nullptr;
    connection->Forget();
    // One being served deletes itself when it is done.
    if (connection->IsServing())
        return;
    connection->Disconnect();
    delete connection;
}

}  // namespace

wxString HandOverChannelPath()
{
    const wxString folder = GetUserDataPath("handover");
    if (!MakePrivateFolder(folder) || !IsPrivateFolder(folder)) {
        AppLog("Hand-over: the channel folder is not private to the user: " + folder);
        return wxString();
    }
    const wxString path = folder + wxFILE_SEP_PATH + kHandOverService;
    if (strlen(path.fn_str()) >= sizeof(sockaddr_un::sun_path)) {
        AppLog("Hand-over: the channel path is too long for a socket: " + path);
        return wxString();
    }
    return path;
}

bool DecodeHandOverText(const void* data, size_t size, wxIPCFormat format, wxString& text)
{
    text.clear();
    if (data == nullptr && size > 0)
        return false;
    switch (format) {
    case wxIPC_TEXT:
    case wxIPC_UTF8TEXT: {
        const char* bytes = static_cast<const char*>(data);
        text = wxString::FromUTF8(bytes, TextLength(bytes, size));
        return true;
    }
    case wxIPC_UTF16TEXT: {
        const size_t length = UnitLength<uint16_t>(data, size);
        text = wxString(static_cast<const char*>(data), wxMBConvUTF16(), length);
        return true;
    }
    case wxIPC_UTF32TEXT: {
        const size_t length = UnitLength<uint32_t>(data, size);
        text = wxString(static_cast<const char*>(data), wxMBConvUTF32(), length);
        return true;
    }
    default:
        return false;
    }
}

// ---- IPCConnection

IPCConnection::IPCConnection(IPCConnection** slot, IPCServer* server)
    : m_slot(slot), m_server(server)
{
}

IPCConnection::~IPCConnection()
{
    if (m_slot != nullptr && *m_slot == this)
        *m_slot = nullptr;
    // The toolkit's destructor disconnects a connected conversation
    // through its streams.
    if (m_streams == nullptr)
        SetConnected(false);
}

bool IPCConnection::Disconnect()
{
    if (m_streams == nullptr) {
        SetConnected(false);
        return true;
    }
    return wxConnection::Disconnect();
}

bool IPCConnection::OnExecute(const wxString& topic, const void* data, size_t size,
                              wxIPCFormat format)
{
    wxString text;
    if (!DecodeHandOverText(data, size, format, text)) {
        AppLog(wxString::Format("Hand-over: a request of format %d refused", format));
        return false;
    }
    return OnExec(topic, text);
}

bool IPCConnection::OnExec(const wxString& topic, const wxString& text)
{
    if (topic != kHandOverTopic || m_server == nullptr)
        return false;
    // Ended before serving: opening a document runs event loops, and a
    // peer that hung up meanwhile must not delete this conversation.
    Disconnect();
    m_serving = true;
    const bool result = m_server->Request(text);
    m_serving = false;
    // A server that let go of it meanwhile left its deletion to it; the
    // toolkit touches the conversation no more once this returns.
    if (m_slot == nullptr)
        delete this;
    return result;
}

bool IPCConnection::OnDisconnect()
{
    // The toolkit calls this when the peer ends the conversation; the
    // object goes now, and its owner must not keep it.
    if (m_slot != nullptr && *m_slot == this)
        *m_slot = nullptr;
    m_slot = nullptr;
    delete this;
    return true;
}

// ---- IPCServer

IPCServer::IPCServer(HandOverTarget* target) : m_target(target) {}

IPCServer::~IPCServer()
{
    DropConnection();
}

HandOverTarget& IPCServer::Target()
{
    static MainFrameTarget main_frame;
    return m_target != nullptr ? *m_target : main_frame;
}

wxConnectionBase* IPCServer::OnAcceptConnection(const wxString& topic)
{
    if (topic != kHandOverTopic) {
        DropConnection();
        return nullptr;
    }
    if (m_connection != nullptr) {
        // One that ended by itself is ours to delete; one still talking
        // deletes itself when its peer hangs up.
        IPCConnection* previous = m_connection;
        previous->Forget();
        if (!previous->GetConnected() && !previous->IsServing())
            delete previous;
    }
    m_connection = new IPCConnection(&m_connection, this);
    m_connection->SetConnected(true);
    return m_connection;
}

void IPCServer::DropConnection()
{
    ReleaseConnection(m_connection);
}

bool IPCServer::Request(const wxString& text)
{
    if (!Target().IsReady() || !m_pending.empty()) {
        // Kept in arrival order until the main window can serve it.
        m_pending.push_back(text);
        return true;
    }
    return Serve(text);
}

void IPCServer::ServePending()
{
    while (!m_pending.empty() && Target().IsReady()) {
        const wxString text = m_pending.front();
        m_pending.pop_front();
        Serve(text);
    }
}

bool IPCServer::Serve(const wxString& text)
{
    AppLog("Hand-over: " + (text.empty() ? wxString("(no document)") : text));
    Target().RaiseWindow();
    const bool opened = !text.empty() && Target().OpenDocument(text);
    AppendProcessTestReport(wxString::Format("handed over\t%s\t%d", text, opened ? 1 : 0));
    return opened;
}

// ---- IPCClient

IPCClient::~IPCClient()
{
    Disconnect();
}

wxConnectionBase* IPCClient::OnMakeConnection()
{
    return new IPCConnection(&m_connection, nullptr);
}

bool IPCClient::Connect(const wxString& host, const wxString& service, const wxString& topic)
{
    Disconnect();
    m_connection = static_cast<IPCConnection*>(MakeConnection(host, service, topic));
    if (m_connection == nullptr)
        return false;
    m_connection->SetConnected(true);
    return true;
}

void IPCClient::Disconnect()
{
    ReleaseConnection(m_connection);
}

bool HandOverToRunningInstance(const wxString& path)
{
    const wxString channel = HandOverChannelPath();
    if (channel.empty())
        return false;
    IPCClient client;
    if (!client.Connect("localhost", channel, kHandOverTopic)) {
        AppLog("Hand-over: no running instance answered");
        return false;
    }
    bool sent = false;
    if (!path.empty()) {
        const wxScopedCharBuffer utf8 = path.utf8_str();
        sent = client.GetConnection()->Execute(utf8.data(), utf8.length() + 1, wxIPC_UTF8TEXT);
    } else {
        const uint16_t empty = 0;
        sent = client.GetConnection()->Execute(&empty, sizeof empty, wxIPC_UTF16TEXT);
    }
    client.Disconnect();
    return sent;
}
