// Sessions of one process that meet through the relay on 127.0.0.1: the
// relay on a free port served by a thread of its own (which a test may
// stop, closing every connection), and the fixture that opens a document
// with its session for each participant.
#pragma once

#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "collab/pump_until.h"
#include "collab/relay_thread.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/notebook_fixture.h"
#include "documents/scriptdocumentview.h"
#include "harness/scoped_pref.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RelaySessionsTest : public NotebookTest {
protected:
    struct Side {
        Document* document = nullptr;
        ScriptViewer* view = nullptr;
        Collaboration* session = nullptr;
        Screenplay& Script() const { return view->GetScreenplay(); }
        ScriptEditor& Editor() const { return view->GetEditor(); }

        // Types the text at the offset of the paragraph and ends the
        // typing run, so that the session sends it.
        void TypeAt(Paragraph* p, int32_t offset, const wxString& text) const
        {
            Script().edit.SetCaret(ScriptPosition(p, offset));
            Editor().DoTyping(text, false);
            Editor().EndTyping(false, false);
        }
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

    // Ann shares a two-line script, Bea asks to join, is let in and
    // receives it; each then has the other as her one peer.
    void Meet(Side& host, Side& guest)
    {
        ASSERT_TRUE(relay.Listening());
        {
            ScopedPref name("Name", "Ann");
            host = Open("Pilot", {{Element::Action, "The door opens."}, {Element::Action, "Rain falls."}});
            ASSERT_TRUE(host.session->Host(kTestSecurityWord));
        }
        ASSERT_TRUE(PumpUntil([&] { return host.session->GetSessionId() != "none"; }));
        ScopedPref name("Name", "Bea");
        guest = Open("Untitled", {{Element::Action, ""}});
        ASSERT_TRUE(guest.session->Join(host.session->GetSessionId(), kTestSecurityWord));
        ASSERT_TRUE(PumpUntil([&] { return !host.session->GetWaitingJoiners().empty(); }));
        host.session->Approve(host.session->GetWaitingJoiners().front().first, true);
        ASSERT_TRUE(PumpUntil([&] {
            return guest.session->IsApproved() && !guest.session->IsWaitingApproval() &&
                   host.session->GetPeers().size() == 1 && guest.session->GetPeers().size() == 1;
        }));
    }

    RelayThread relay;
    ScopedPref port{"Collaboration/Port", static_cast<long>(relay.Port())};
    ScopedPref server{"Collaboration/Server", "127.0.0.1"};
};
