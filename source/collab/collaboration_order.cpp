// Keeping the local copy in the relay's order. Every copy must come out of
// the same transactions in the same order: the relay's. The own changes are
// made here at once, before the relay has placed them; when another
// writer's transaction arrives while some of them still wait for their
// COMMIT, the relay placed that one first, and it counts its places in a
// copy without them. It is moved over them (and they over it, as the relay
// moves them when they reach it) and made in place, under the writer's
// hands, without touching the writer's caret but to keep its place in the
// text. Only a change that would write over text made meanwhile here (a
// format or paragraph change across the writer's typing) cannot be made by
// its own transaction: then the copy is rebuilt in the relay's order, the
// snapshot, the record (which ends with the incoming transaction) and the
// own transactions still waiting, and the caret put back at its place.
#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "model/xml_util.h"
#include "view/scriptviewer.h"

#include <algorithm>

namespace {

std::vector<std::string> Utf8Fields(const std::vector<wxString>& tokens)
{
    std::vector<std::string> fields;
    fields.reserve(tokens.size());
    for (const wxString& token : tokens)
        fields.push_back(token.utf8_string());
    return fields;
}

std::vector<wxString> WithEdit(const std::vector<wxString>& tokens, const OrderedEdit& edit)
{
    std::vector<std::string> fields = Utf8Fields(tokens);
    WriteEdit(edit, fields);
    std::vector<wxString> placed;
    for (const std::string& field : fields)
        placed.push_back(wxString::FromUTF8(field));
    return placed;
}

bool SamePlaces(const OrderedEdit& a, const OrderedEdit& b)
{
    return a.start == b.start && a.end == b.end;
}

Paragraph* ChainRoot(Screenplay& screenplay, bool title_page)
{
    if (!title_page)
        return screenplay.root;
    return screenplay.title_page != nullptr ? screenplay.title_page->GetRoot() : nullptr;
}

// Whether the run (another writer's change as this copy must make it) is
// removals in one paragraph that take all the text it holds here, which is
// none when the copy's own changes have already emptied it.
bool EmptiesAParagraph(Screenplay& screenplay, const std::vector<OrderedEdit>& run)
{
    int64_t paragraph = -1;
    int64_t taken = 0;
    for (const OrderedEdit& edit : run) {
        if (edit.kind != OrderedEdit::Kind::Remove || edit.start.paragraph != edit.end.paragraph ||
            edit.titlePage != run.front().titlePage || (paragraph >= 0 && edit.start.paragraph != paragraph))
            return false;
        paragraph = edit.start.paragraph;
        taken += edit.end.offset - edit.start.offset;
    }
    Paragraph* root = run.empty() ? nullptr : ChainRoot(screenplay, run.front().titlePage);
    if (root == nullptr || paragraph < 0 || paragraph > INT32_MAX)
        return false;
    const Paragraph* p = FindParagraphByIndex(root, static_cast<int32_t>(paragraph));
    return p != nullptr && ToUtf16Offset(p->GetText(), p->GetLength()) == taken;
}

}  // namespace

wxString JoinTokens(const std::vector<wxString>& tokens)
{
    wxString joined;
    for (size_t i = 0; i < tokens.size(); ++i)
        joined += (i == 0 ? "" : "/") + tokens[i];
    return joined;
}

OrderedEdit ReadHeaderEdit(const wxString& header)
{
    return ReadEdit(Utf8Fields(SplitMessage(header)));
}

// ---- the caret's place

KeptPlaces::KeptPlaces(Screenplay& screenplay) : m_screenplay(screenplay)
{
    const EditState& edit = screenplay.edit;
    m_hasCaret = Note(edit.caret, m_caret);
    m_hasSelection = Note(edit.selection.start, m_selectionStart) && Note(edit.selection.end, m_selectionEnd) &&
                     m_selectionStart.titlePage == m_selectionEnd.titlePage;
}

bool KeptPlaces::Note(const ScriptPosition& position, Place& place)
{
    Paragraph* p = position.paragraph;
    if (p == nullptr || !p->IsInDocument())
        return false;
    const Paragraph* first = p;
    while (first->GetPrevious() != nullptr)
        first = first->GetPrevious();
    Screenplay* screenplay = p->owner;
    place.titlePage = screenplay != nullptr && screenplay->title_page != nullptr &&
                      first == screenplay->title_page->GetRoot();
    const int32_t offset = std::clamp(position.offset, 0, p->GetLength());
    place.spot = {static_cast<int64_t>(p->index), ToUtf16Offset(p->GetText(), offset)};
    return true;
}

void KeptPlaces::Follow(const OrderedEdit& edit)
{
    // Another writer's text put in at the caret goes after it: the writer
    // types on where they were.
    m_caret.spot = MoveSpotIn(edit, m_caret.titlePage, m_caret.spot, false);
    m_selectionStart.spot = MoveSpotIn(edit, m_selectionStart.titlePage, m_selectionStart.spot, true);
    m_selectionEnd.spot = MoveSpotIn(edit, m_selectionEnd.titlePage, m_selectionEnd.spot, false);
}

ScriptPosition KeptPlaces::Find(const Place& place) const
{
    Paragraph* root = ChainRoot(m_screenplay, place.titlePage);
    if (root == nullptr)
        return ScriptPosition();
    Paragraph* p = place.spot.paragraph >= 0 && place.spot.paragraph <= INT32_MAX
                       ? FindParagraphByIndex(root, static_cast<int32_t>(place.spot.paragraph))
                       : nullptr;
    if (p == nullptr) {
        p = place.spot.paragraph < 0 ? root : GetLastInChain(root);
        return ScriptPosition(p, place.spot.paragraph < 0 ? 0 : p->GetLength());
    }
    const int64_t units = std::clamp<int64_t>(place.spot.offset, 0, INT32_MAX);
    return ScriptPosition(p, std::clamp(FromUtf16Offset(p->GetText(), static_cast<int32_t>(units)), 0,
                                        p->GetLength()));
}

void KeptPlaces::Restore() const
{
    EditState& edit = m_screenplay.edit;
    if (m_hasCaret) {
        const ScriptPosition caret = Find(m_caret);
        if (caret.paragraph != nullptr)
            edit.SetCaret(caret);
    }
    if (m_hasSelection) {
        const ScriptRange selection(Find(m_selectionStart), Find(m_selectionEnd));
        if (selection.start.paragraph != nullptr && selection.end.paragraph != nullptr &&
            selection.start.IsBefore(selection.end))
            edit.SetSelection(selection);
        else
            edit.ClearSelection();
    }
}

// ---- another writer's transaction, placed before the own ones waiting

void Collaboration::ExpectRefusal(size_t k)
{
    m_pending[k].refused = true;
    ++m_refusedCount;
    OrderedEdit gone = m_pending[k].edit;
    for (size_t j = k + 1; j < m_pending.size(); ++j) {
        PendingTransaction& later = m_pending[j];
        if (later.refused)
            continue;
        if (!WithoutRefused(later.edit, gone)) {
            ExpectRefusal(j);
            continue;
        }
        later.header = JoinTokens(WithEdit(SplitMessage(later.header), later.edit));
    }
}

bool Collaboration::PlaceIncoming(const wxString& sender)
{
    const std::vector<wxString> tokens = m_tokens;
    const OrderedEdit made = ReadEdit(Utf8Fields(tokens));
    if (m_pending.empty() && made.kind == OrderedEdit::Kind::None) {
        // Nothing to move: settings, styles, lists, spelling.
        const bool placed = m_applier.Apply(tokens, m_text);
        m_text.clear();
        return placed;
    }
    if (made.kind == OrderedEdit::Kind::None) {
        // Settings, styles, lists and spelling travel whole: an own one of
        // the same kind still waiting comes after this one in the relay's
        // order and replaces it, so this one cannot simply be made on top.
        const bool overtaken = std::any_of(m_pending.begin(), m_pending.end(), [&](const PendingTransaction& own) {
            return !own.refused && own.header.BeforeFirst('/') == tokens[0];
        });
        if (overtaken) {
            m_text.clear();
            KeptPlaces kept(m_viewer.GetScreenplay());
            RebuildInRelayOrder(&kept);
            return true;
        }
    }
    std::vector<OrderedEdit> run{made};
    bool applies = true;
    bool refusing = false;
    for (size_t k = 0; k < m_pending.size(); ++k) {
        PendingTransaction& own = m_pending[k];
        if (own.refused)
            continue;
        const OrderedEdit before = own.edit;
        if (!CrossEditRun(run, own.edit, applies)) {
            // The relay refuses it when it gets there: it takes or writes
            // over text of this transaction that its writer never saw.
            ExpectRefusal(k);
            refusing = true;
            continue;
        }
        if (!SamePlaces(before, own.edit))
            own.header = JoinTokens(WithEdit(SplitMessage(own.header), own.edit));
    }
    // Removals made at once that together take all of a paragraph's text
    // leave it with the format of the text the last of them took, which
    // the order decides: this copy, which made its own first, takes the
    // relay's order.
    if (applies && made.kind == OrderedEdit::Kind::Remove && made.start.paragraph == made.end.paragraph &&
        made.start < made.end && EmptiesAParagraph(m_viewer.GetScreenplay(), run) &&
        std::any_of(m_pending.begin(), m_pending.end(), [&](const PendingTransaction& own) {
            return !own.refused && own.edit.kind == OrderedEdit::Kind::Remove && own.edit.titlePage == made.titlePage;
        }))
        applies = false;
    KeptPlaces kept(m_viewer.GetScreenplay());
    for (const OrderedEdit& edit : run)
        kept.Follow(edit);
    if (!applies || refusing) {
        // A refused own change leaves the copy with the rest.
        for (auto own = m_pending.rbegin(); own != m_pending.rend(); ++own)
            if (own->refused)
                kept.Follow(UndoingEdit(own->edit));
        m_text.clear();
        RebuildInRelayOrder(&kept);
        return true;
    }
    FreezeView();
    const ParagraphRef typed_in = m_viewer.GetCaretPosition().paragraph;
    bool placed = true;
    if (run.size() == 1 && SamePlaces(run.front(), made)) {
        placed = m_applier.Apply(tokens, m_text);
    } else {
        for (const OrderedEdit& edit : run)
            placed = m_applier.Apply(WithEdit(tokens, edit), m_text) && placed;
    }
    if (placed)
        kept.Restore();
    ThawView();
    if (typed_in.paragraph != nullptr && !typed_in.IsLive())
        CaretDisplaced(sender);
    m_text.clear();
    return placed;
}

void Collaboration::OwnChangePlaced(const wxString& placed)
{
    if (m_pending.empty()) {
        AppLog("OnSocketEvent(): COMMIT: GetCount() == 0");
        Punt();
        return;
    }
    const PendingTransaction own = m_pending.front();
    m_pending.erase(m_pending.begin());
    // The relay's order is the record's order: the own transaction enters
    // it only now that the relay has placed it, as the relay placed it.
    const wxString header = placed.empty() ? own.header : placed;
    if (!StoreTransaction(SplitMessage(header), own.payload))
        return;
    if (own.refused || header != own.header) {
        // This copy moved it otherwise than the relay did: the copy follows
        // the relay's order.
        AppLog(wxString::Format("OnSocketEvent() for %s: own %s placed otherwise than here", m_participantId,
                                header.BeforeFirst('/')));
        // A typing run still open holds places of the copy that goes.
        m_viewer.GetEditor().EndTyping(true, false);
        KeptPlaces kept(m_viewer.GetScreenplay());
        RebuildInRelayOrder(&kept);
    }
}

void Collaboration::RebuildInRelayOrder(const KeptPlaces* kept)
{
    AppLog(wxString::Format("RebuildInRelayOrder() for %s: %u own transactions wait", m_participantId,
                            static_cast<unsigned>(m_pending.size())));
    ReplayTransactions(kept);
}

void Collaboration::ReapplyPending()
{
    for (const PendingTransaction& own : m_pending) {
        const std::vector<wxString> tokens = SplitMessage(own.header);
        if (own.refused || tokens.empty() || tokens[0] == "TYPING")
            continue;
        // One that cannot be placed any more fails at every other writer
        // too, and is passed over there by the same rule.
        if (!m_applier.Apply(tokens, own.payload))
            AppLog(wxString::Format("ReapplyPending() for %s: %s could not be placed", m_participantId, tokens[0]));
    }
}
