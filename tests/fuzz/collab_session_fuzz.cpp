// What the relay sends a session: the input's lines are frame texts (a
// line may hold zero bytes), handed to the session as its secured
// connection opens them (the connection itself is fuzzed by
// collab_channel). The first byte picks hosting or joining. Messages of every kind, payload
// frames, transactions from known and unknown senders and refusals reach
// the real handlers; whatever comes, the session stays consistent and the
// script whole.
#include "collab/collabframe.h"
#include "collab/collaboration.h"
#include "fixtures/screenplay_builder.h"
#include "fuzz_support.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/frame.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

wxFrame* FuzzFrame()
{
    static wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Fuzz", wxPoint(0, 0), wxSize(800, 600));
    return frame;
}

// What the session's handlers change: its standing, its peers and the script.
wxString SessionState(const Collaboration& session, const Screenplay& screenplay)
{
    wxString state;
    state << session.IsApproved() << session.IsWaitingApproval() << session.IsLockedByOther()
          << session.IsLockHeld() << '\n';
    for (const CollaborationPeer& peer : session.GetPeers())
        state << peer.id << '/' << peer.name << '\n';
    for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
        state << p->GetText() << '\n';
    return state;
}

}  // namespace

ORVANE_FUZZ_TARGET(collab_session)
{
    if (size == 0)
        return 0;
    const uint8_t control = data[0];
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

    auto* view = new ScriptViewer(FuzzFrame(), nullptr, nullptr);
    FillScreenplay(view->GetScreenplay(), {{Element::SceneHeading, "INT. BARN - NIGHT"},
                                           {Element::Action, "The door opens."},
                                           {Element::Character, "ANN"},
                                           {Element::Dialogue, "Who's there?"}});
    view->SetReady(true);
    {
        Collaboration session(*view, nullptr);
        session.SetAskApproval(false);
        std::vector<std::string> written;
        session.CaptureWrites(&written);
        const bool hosting = (control & 1) != 0;
        session.SetModeForTest(hosting ? Collaboration::kHosting : Collaboration::kJoining);
        session.SetApprovedForTest(hosting);
        session.SetParticipantIdForTest("p1");
        session.AddPeerForTest({"p2", "Bea", "Bea", 1});
        const wxString before = SessionState(session, view->GetScreenplay());

        size_t start = 0;
        while (start <= input.size()) {
            size_t end = input.find('\n', start);
            if (end == std::string::npos)
                end = input.size();
            session.HandleFrame(input.substr(start, end - start));
            start = end + 1;
        }

        for (const CollaborationPeer& peer : session.GetPeers()) {
            if (peer.colour < 1 || peer.colour > 7)
                std::abort();
        }
        for (Paragraph* p = view->GetScreenplay().root; p != nullptr; p = p->GetNext()) {
            if (session.IsTypingLocked(p) && !p->IsInDocument())
                std::abort();
        }
        CheckScriptText(view->GetScreenplay());
        // The input is read when the session answers it or acts on it.
        NoteFuzzInputRead(!written.empty() || SessionState(session, view->GetScreenplay()) != before);
    }
    view->SetReady(false);
    delete view;
    return 0;
}
