// Sessions of one process that meet through the relay on 127.0.0.1: the
// relay on a free port served by a thread of its own (which a test may
// stop, closing every connection), and the fixture that opens a document
// with its session for each participant.
#pragma once

#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "documents/document.h"
#include "documents/notebook_fixture.h"
#include "documents/scriptdocumentview.h"
#include "harness/scoped_pref.h"
#include "relay.h"
#include "relayserver.h"
#include "view/scriptviewer.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class RelayThread {
public:
    RelayThread() : m_relay(kDefaultSecurityWord), m_server(std::make_unique<RelayServer>(m_relay))
    {
        std::string error;
        m_listening = m_server->Listen("127.0.0.1", 0, error);
        m_port = m_server->Port();
        if (m_listening)
            m_thread = std::thread([this] { m_server->Run(m_stop); });
    }
    ~RelayThread() { Stop(); }
    RelayThread(const RelayThread&) = delete;
    RelayThread& operator=(const RelayThread&) = delete;
    // Stops serving and closes every connection at once.
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        m_server.reset();
    }
    bool Listening() const { return m_listening; }
    int Port() const { return m_port; }

private:
    CollabRelay m_relay;
    std::unique_ptr<RelayServer> m_server;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_listening = false;
    int m_port = 0;
};

class RelaySessionsTest : public NotebookTest {
protected:
    struct Side {
        Document* document = nullptr;
        ScriptViewer* view = nullptr;
        Collaboration* session = nullptr;
    };

    // A new tab holding the paragraphs, ready, with its session (which
    // lets the test approve joiners itself).
    Side Open(const wxString& name, const std::vector<FixtureParagraph>& paragraphs)
    {
        Side side;
        side.document = &AddDocument(name, paragraphs);
        side.view = ScriptViewerOfPage(notebook->GetPage(static_cast<size_t>(notebook->GetSelection())));
        side.view->SetReady(true);
        side.session = &Collaboration::Of(*side.view);
        side.session->SetAskApproval(false);
        return side;
    }

    RelayThread relay;
    ScopedPref port{"Collaboration/Port", static_cast<long>(relay.Port())};
    ScopedPref server{"Collaboration/Server", "127.0.0.1"};
};
