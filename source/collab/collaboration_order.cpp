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
//
// A waiting transaction that overwrites a paragraph (a format or element
// change, a whole paragraph) or removes typed characters by their offsets
// would, placed after another writer's change of the same paragraph that it
// never saw, silently undo that change or take out the wrong characters.
// Only this copy knows that it never saw it: the incoming transactions
// recorded after it was sent are exactly those. So this copy takes it back
// (leaves it out of its own copy and its record), sends the paragraphs as
// they now stand, which every other copy then takes too, and tells the
// writer.
#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "foundation/applog.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

bool MayBeTakenBack(const wxString& kind)
{
    return kind == "MODIFY" || kind == "PARA" || kind == "TYPEDEL";
}

}  // namespace

bool Collaboration::ArrivesOutOfOrder() const
{
    return !m_pendingHeaders.empty();
}

void Collaboration::PushPending(const wxString& header, const wxString& payload)
{
    m_pendingHeaders.push_back(header);
    m_pendingPayloads.push_back(payload);
    m_pendingBases.push_back(m_recordCount);
    m_pendingTakenBack.push_back(false);
}

void Collaboration::PopPending()
{
    if (m_pendingHeaders.empty())
        return;
    m_pendingHeaders.erase(m_pendingHeaders.begin());
    m_pendingPayloads.erase(m_pendingPayloads.begin());
    m_pendingBases.erase(m_pendingBases.begin());
    m_pendingTakenBack.erase(m_pendingTakenBack.begin());
}

void Collaboration::ClearPending()
{
    m_pendingHeaders.clear();
    m_pendingPayloads.clear();
    m_pendingBases.clear();
    m_pendingTakenBack.clear();
}

void Collaboration::RebuildInRelayOrder()
{
    AppLog(wxString::Format("RebuildInRelayOrder() for %s: %u own transactions wait", m_participantId,
                            static_cast<unsigned>(m_pendingHeaders.size())));
    ReplayTransactions();
}

bool Collaboration::IsOvertaken(const std::vector<wxString>& tokens, size_t base, wxString& by) const
{
    long title_page = 0;
    long first = 0;
    long last = 0;
    if (tokens.size() < 8 || !MayBeTakenBack(tokens[0]) || !tokens[3].ToLong(&title_page) || title_page != 0 ||
        !tokens[4].ToLong(&first) || !tokens[6].ToLong(&last) || first < 0)
        return false;
    if (tokens[0] == "PARA" || last < first)
        last = first;
    const Paragraph* p = FindParagraphByIndex(m_viewer.GetScreenplay().root, static_cast<int32_t>(first));
    for (long index = first; p != nullptr && index <= last; ++index, p = p->GetNext()) {
        for (const ChangedByEntry& changed : m_replayChanged) {
            if (changed.entry >= base && changed.participant != m_participantId && changed.paragraph.Is(p)) {
                by = changed.participant;
                return true;
            }
        }
    }
    return false;
}

void Collaboration::ReapplyPending()
{
    for (size_t k = 0; k < m_pendingHeaders.size(); ++k) {
        const std::vector<wxString> tokens = SplitMessage(m_pendingHeaders[k]);
        if (tokens.empty() || tokens[0] == "TYPING")
            continue;
        wxString by;
        if (!m_pendingTakenBack[k] && IsOvertaken(tokens, m_pendingBases[k], by)) {
            AppLog(wxString::Format("ReapplyPending() for %s: %s taken back, %s changed its paragraph first",
                                    m_participantId, tokens[0], by));
            m_pendingTakenBack[k] = true;
            m_takenBackFor = by;
            long first = 0;
            long last = 0;
            tokens[4].ToLong(&first);
            tokens[6].ToLong(&last);
            if (tokens[0] == "PARA" || last < first)
                last = first;
            Paragraph* p = FindParagraphByIndex(m_viewer.GetScreenplay().root, static_cast<int32_t>(first));
            for (long index = first; p != nullptr && index <= last; ++index, p = p->GetNext())
                m_takenBackParagraphs.push_back(p);
        }
        if (m_pendingTakenBack[k])
            continue;
        // One that cannot be placed any more fails at every other writer
        // too, and is passed over there by the same rule.
        if (!m_applier.Apply(tokens, m_pendingPayloads[k]))
            AppLog(wxString::Format("ReapplyPending() for %s: %s could not be placed", m_participantId, tokens[0]));
    }
}

void Collaboration::SendTakenBack()
{
    if (m_takenBackParagraphs.empty())
        return;
    std::vector<ParagraphRef> paragraphs;
    paragraphs.swap(m_takenBackParagraphs);
    bool sent = false;
    for (size_t k = 0; k < paragraphs.size(); ++k) {
        const ParagraphRef& p = paragraphs[k];
        const bool again = std::any_of(paragraphs.begin(), paragraphs.begin() + static_cast<std::ptrdiff_t>(k),
                                       [&p](const ParagraphRef& earlier) { return earlier.Is(p); });
        if (!p.IsLive() || !p.paragraph->IsInDocument() || again)
            continue;
        m_sender.SendPara(p.paragraph);
        sent = true;
    }
    if (!sent || FindPeer(m_takenBackFor) < 0)
        return;
    ShowPeerPopupById(m_takenBackFor, GetPopupPoint(m_viewer.GetCaretPosition()),
                      wxString::Format(_("Not kept: %s changed the same paragraph at the same moment."),
                                       GetPeerName(m_takenBackFor)));
}
