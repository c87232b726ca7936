// Keeping the local copy in the relay's order. Every copy must come out of
// the same transactions applied in the same order: the relay's. The own
// changes are made here at once, before the relay has placed them; when
// another writer's transaction arrives while some of them still wait for
// their COMMIT, the relay placed that one first. Applied on top of the own
// changes it would land at places counted in a document this copy no
// longer has, and the copies would drift apart. So the copy is rebuilt in
// the relay's order instead: the snapshot, the record (which now ends with
// the incoming transaction), then the own transactions still waiting, just
// as every other writer applies them.
#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "foundation/applog.h"

bool Collaboration::ArrivesOutOfOrder() const
{
    return !m_pendingHeaders.empty();
}

void Collaboration::RebuildInRelayOrder()
{
    AppLog(wxString::Format("RebuildInRelayOrder() for %s: %u own transactions wait", m_participantId,
                            static_cast<unsigned>(m_pendingHeaders.size())));
    ReplayTransactions();
}

void Collaboration::ReapplyPending()
{
    for (size_t k = 0; k < m_pendingHeaders.size(); ++k) {
        const std::vector<wxString> tokens = SplitMessage(m_pendingHeaders[k]);
        if (tokens.empty() || tokens[0] == "TYPING")
            continue;
        // One that cannot be placed any more fails at every other writer
        // too, and is passed over there by the same rule.
        if (!m_applier.Apply(tokens, m_pendingPayloads[k]))
            AppLog(wxString::Format("ReapplyPending() for %s: %s could not be placed", m_participantId, tokens[0]));
    }
}
