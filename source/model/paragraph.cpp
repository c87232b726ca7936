// The paragraph's life and its place in a chain: construction, linking,
// renumbering, copying, nested chains and destruction.
#include "model/paragraph.h"

#include "model/paginator.h"
#include "model/spellthread.h"
#include "foundation/applog.h"
#include "foundation/objectpool.h"
#include "model/screenplay.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The pool knows which of its places hold a paragraph: that answers Exists
// at a bit a paragraph.
constinit ObjectPool g_paragraph_pool(sizeof(Paragraph), 256, alignof(Paragraph), true);

// Paragraphs are made and freed on the GUI thread only (the pool is not
// shared between threads either).
uint64_t g_last_paragraph_serial = 0;

// The paragraphs that live outside the pool (on the stack, inside another
// object, or of a derived class's size): few, and tests' mostly. Never
// destroyed: paragraphs of static objects may outlive any static.
std::unordered_set<const Paragraph*>& UnpooledParagraphs()
{
    static auto* live = new std::unordered_set<const Paragraph*>;
    return *live;
}

// Every change of a link of any chain counts here, so that what
// IsInDocument learned stays valid exactly while the count stands.
uint64_t g_link_changes = 0;
// The last membership stamp handed out: each screenplay's findings since a
// change get a stamp of their own. At the last value no more are handed out
// and IsInDocument walks every time.
uint32_t g_last_member_stamp = 0;

bool IsBulkLoading(const Screenplay* owner)
{
    return owner != nullptr && owner->bulk_loading;
}

bool IsRoot(const Paragraph* p)
{
    return p->owner != nullptr && p->owner->root == p;
}

// A copy of the chain that starts at source, with the given owner; null for
// an empty chain.
Paragraph* CopyChain(Screenplay* owner, const Paragraph* source)
{
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    for (const Paragraph* p = source; p != nullptr; p = p->GetNext()) {
        auto* copy = new Paragraph(owner, last);
        *copy = *p;
        copy->CopyNestedChains(*p);
        if (first == nullptr)
            first = copy;
        last = copy;
    }
    return first;
}

// The style a new paragraph of the owner starts with: the owner's first
// style as its base, every attribute at its default. Kept for the next
// paragraph, since a script's paragraphs are made by the thousand; what it
// is made from (the owner, the first style and its name, the default face)
// is compared, never followed.
const ParagraphStyle& NewParagraphStyle(Screenplay* owner)
{
    static struct {
        bool made = false;
        const Screenplay* owner = nullptr;
        const ScriptStyle* first = nullptr;
        StyleText first_name;
        StyleText face;
        ParagraphStyle style;
    } kept;
    const ScriptStyle* first = owner != nullptr && !owner->styles.empty() ? owner->styles[0] : nullptr;
    if (kept.made && kept.owner == owner && kept.first == first &&
        (first == nullptr || first->name == kept.first_name) && kept.face == gDefaultScriptStyle.font)
        return kept.style;
    ScriptStyle style(owner, 0);
    if (first != nullptr)
        style.SetBaseStyle(*first);
    kept.style = style;
    kept.made = true;
    kept.owner = owner;
    kept.first = first;
    kept.first_name = first != nullptr ? first->name : StyleText();
    kept.face = gDefaultScriptStyle.font;
    return kept.style;
}

}  // namespace

void* Paragraph::operator new(size_t size)
{
    return g_paragraph_pool.Allocate(size);
}

void Paragraph::operator delete(void* place, size_t size) noexcept
{
    g_paragraph_pool.Free(place, size);
}

Paragraph::Paragraph(Screenplay* owner_screenplay, Paragraph* previous_paragraph)
    : owner(owner_screenplay), serial(++g_last_paragraph_serial)
{
    // operator new has already marked a pooled paragraph's place.
    if (!g_paragraph_pool.HoldsObject(this))
        UnpooledParagraphs().insert(this);
    runs.Add(std::make_unique<TextLeaf>());
    if (previous_paragraph != nullptr) {
        owner = previous_paragraph->owner;
        LinkBetween(previous_paragraph, previous_paragraph->next);
        if (!IsBulkLoading(owner)) {
            // The newcomer must not stop the walk by holding its number.
            index = previous_paragraph->index;
            previous_paragraph->RenumberFrom(previous_paragraph->index, false);
        }
    }
    style = NewParagraphStyle(owner);
    if (AppLogWants(kLogParagraphs)) {
        if (owner != nullptr)
            owner->live_paragraphs.push_back(this);
        if (previous_paragraph != nullptr)
            AppLog(wxString::Format("Paragraph::Paragraph(): %p (previous = %p)", static_cast<void*>(this),
                                    static_cast<void*>(previous_paragraph)));
        else
            AppLog(wxString::Format("Paragraph::Paragraph(): %p", static_cast<void*>(this)));
    }
}

Paragraph::~Paragraph()
{
    // The pool clears its place's mark when operator delete gives it back.
    if (!g_paragraph_pool.HoldsObject(this))
        UnpooledParagraphs().erase(this);
    // The screenplay deletes its spelling checker before its chains, so the
    // checker may be gone already. It is told while the links still say
    // where the check goes on.
    if (owner != nullptr && owner->spelling_thread != nullptr)
        owner->spelling_thread->ParagraphGoing(this);
    if (next != nullptr && (index != 0 || IsRoot(this)) && !IsBulkLoading(next->owner))
        next->RenumberFrom(index, false);
    if (previous != nullptr || next != nullptr) {
        if (IsRoot(this))
            owner->SetRoot(next);
        DetachFromChain();
    }
    // Nor may a page go on pointing at it (an import replaces the chain
    // whose first paragraph the page table was laid out from).
    if (owner != nullptr && owner->paginator != nullptr)
        owner->paginator->ForgetPagesOf(this);
    if (m_nested != nullptr)
        DeleteNestedChains();
    // A registered paragraph always leaves the registry, whatever the log
    // mask says now, so the registry never holds a freed paragraph.
    if (owner != nullptr && !owner->live_paragraphs.empty()) {
        auto& live = owner->live_paragraphs;
        auto found = std::find(live.begin(), live.end(), this);
        if (found != live.end())
            live.erase(found);
    }
    if (AppLogWants(kLogParagraphs))
        AppLog(wxString::Format("Paragraph::~Paragraph(): %p", static_cast<void*>(this)));
}

void Paragraph::LinkBetween(Paragraph* before, Paragraph* after)
{
    ++g_link_changes;
    previous = before;
    next = after;
    if (before != nullptr)
        before->next = this;
    if (after != nullptr)
        after->previous = this;
}

void Paragraph::DetachFromChain()
{
    ++g_link_changes;
    if (previous != nullptr)
        previous->next = next;
    if (next != nullptr)
        next->previous = previous;
    index = 0;
    next = nullptr;
    previous = nullptr;
}

Paragraph* Paragraph::InsertAfter(Paragraph* p)
{
    if (p == nullptr)
        return nullptr;
    p->owner = owner;
    p->TakeStyleOwner();
    p->LinkBetween(this, next);
    if (!IsBulkLoading(owner)) {
        p->index = index;
        RenumberFrom(index, false);
    }
    return p;
}

Paragraph* Paragraph::InsertBefore(Paragraph* p)
{
    if (p == nullptr)
        return nullptr;
    const uint32_t old_index = index;
    const bool was_root = IsRoot(this);
    p->owner = owner;
    p->TakeStyleOwner();
    p->LinkBetween(previous, this);
    if (was_root)
        owner->SetRoot(p);
    if (!IsBulkLoading(p->owner))
        p->RenumberFrom(p->previous == nullptr ? 0 : old_index, false);
    return p;
}

void Paragraph::LinkDetached(const std::vector<Paragraph*>& paragraphs)
{
    ++g_link_changes;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        paragraphs[i]->previous = i > 0 ? paragraphs[i - 1] : nullptr;
        paragraphs[i]->next = i + 1 < paragraphs.size() ? paragraphs[i + 1] : nullptr;
    }
}

void Paragraph::UnlinkDetached(const std::vector<Paragraph*>& paragraphs)
{
    ++g_link_changes;
    for (Paragraph* p : paragraphs)
        p->previous = p->next = nullptr;
}

void Paragraph::ReplaceChainPart(Paragraph* old_first, Paragraph* old_last, Paragraph* first, Paragraph* last)
{
    ++g_link_changes;
    Paragraph* const before = old_first->previous;
    Paragraph* const after = old_last->next;
    old_first->previous = nullptr;
    old_last->next = nullptr;
    if (before != nullptr)
        before->next = first;
    first->previous = before;
    if (after != nullptr)
        after->previous = last;
    last->next = after;
}

void Paragraph::Unlink()
{
    if (IsRoot(this))
        owner->SetRoot(next);
    DetachFromChain();
}

void Paragraph::RenumberFrom(uint32_t start, bool all)
{
    if (IsBulkLoading(owner))
        return;
    uint32_t number = previous == nullptr ? 0 : start;
    index = number;
    for (Paragraph* p = next; p != nullptr; p = p->next) {
        ++number;
        if (!all && p->index == number)
            break;
        p->index = number;
    }
}

void Paragraph::DeleteAllParagraphs(Paragraph** head)
{
    if (head == nullptr || *head == nullptr)
        return;
    Paragraph* first = *head;
    const bool trace = AppLogWants(kLogModel);
    if (trace)
        AppLog(wxString::Format("Paragraph::DeleteAllParagraphs() at %p", static_cast<void*>(first)));
    // Each paragraph is taken off the chain before it goes, so nothing is
    // renumbered: the whole chain is going, and renumbering what remains
    // after every deletion would make the work grow with the square of the
    // chain's length.
    while (first->next != nullptr) {
        Paragraph* doomed = first->next;
        if (trace)
            AppLog(wxString::Format("delete para->GetNext() (%p)", static_cast<void*>(doomed)));
        doomed->DetachFromChain();
        delete doomed;
    }
    if (trace)
        AppLog(wxString::Format("delete para (%p)", static_cast<void*>(first)));
    delete first;
    *head = nullptr;
}

bool Paragraph::IsInDocument() const
{
    if (owner == nullptr || owner->root == nullptr)
        return false;
    Screenplay::ChainMembership& known = owner->chain_membership;
    if (known.link_changes != g_link_changes || known.root != owner->root || known.stamp == 0) {
        known.link_changes = g_link_changes;
        known.root = owner->root;
        known.stamp = g_last_member_stamp == UINT32_MAX ? 0 : ++g_last_member_stamp;
    }
    if (known.stamp != 0 && m_member_stamp == known.stamp)
        return true;
    const Paragraph* reached = this;
    while (reached != nullptr && reached != owner->root &&
           (known.stamp == 0 || reached->m_member_stamp != known.stamp))
        reached = reached->previous;
    if (reached == nullptr)
        return false;
    if (known.stamp != 0) {
        for (const Paragraph* p = this; p != reached; p = p->previous)
            p->m_member_stamp = known.stamp;
        reached->m_member_stamp = known.stamp;
    }
    return true;
}

Paragraph& Paragraph::operator=(const Paragraph& other)
{
    if (this == &other)
        return *this;
    DeleteNestedChains();
    // A linked paragraph keeps its own number: positions are ordered by it.
    if (previous == nullptr && next == nullptr)
        index = other.index;
    ParagraphContent::operator=(other);
    if (owner != nullptr)
        TakeStyleOwner();
    if (m_nested != nullptr)
        m_nested->current_alt = 0;
    return *this;
}

void Paragraph::TakeStyleOwner()
{
    if (style->owner != owner)
        style.Change([this](ScriptStyle& changed) { changed.owner = owner; });
}

bool Paragraph::Exists(const Paragraph* p)
{
    if (p == nullptr)
        return false;
    if (g_paragraph_pool.HoldsObject(p))
        return true;
    const auto& unpooled = UnpooledParagraphs();
    return !unpooled.empty() && unpooled.contains(p);
}

bool ParagraphExtras::IsEmpty() const
{
    return marks.empty() && edited_by.empty() && page_number.empty() && break_onto.empty() && number.empty() &&
           synopsis.empty() && note.empty() && bookmark.empty() && number_label.empty() && misspellings.empty() &&
           synopsis_color == DefaultSynopsisColour();
}

ParagraphContent::ExtrasHolder::ExtrasHolder(const ExtrasHolder& other)
    : m_record(other.m_record != nullptr ? std::make_unique<ParagraphExtras>(*other.m_record) : nullptr)
{
}

ParagraphContent::ExtrasHolder& ParagraphContent::ExtrasHolder::operator=(const ExtrasHolder& other)
{
    if (other.m_record == nullptr)
        m_record.reset();
    else if (m_record == nullptr)
        m_record = std::make_unique<ParagraphExtras>(*other.m_record);
    else if (m_record != other.m_record)
        *m_record = *other.m_record;
    return *this;
}

ParagraphContent::ExtrasHolder::~ExtrasHolder() = default;

const ParagraphExtras& ParagraphContent::NoExtras()
{
    static const ParagraphExtras none;
    return none;
}

ParagraphExtras& ParagraphContent::EditExtras()
{
    auto& record = m_extras.own();
    if (record == nullptr)
        record = std::make_unique<ParagraphExtras>();
    return *record;
}

void ParagraphContent::TrimExtras()
{
    auto& record = m_extras.own();
    if (record != nullptr && record->IsEmpty())
        record.reset();
}

void Paragraph::SetExtraText(StyleText ParagraphExtras::*field, const wxString& text)
{
    if (!text.empty()) {
        EditExtras().*field = text;
    } else if (m_extras.get() != nullptr) {
        (m_extras.get()->*field).clear();
        TrimExtras();
    }
}

void Paragraph::SetSynopsisColour(const wxColour& colour)
{
    if (m_extras.get() == nullptr && StyleColour(colour) == DefaultSynopsisColour())
        return;
    EditExtras().synopsis_color = colour;
    TrimExtras();
}

void Paragraph::SetMisspellings(ParagraphRangeArray ranges)
{
    if (ranges.empty() && m_extras.get() == nullptr)
        return;
    EditExtras().misspellings = std::move(ranges);
    TrimExtras();
}

void Paragraph::ReplaceMarks(ParagraphMarkArray list)
{
    if (list.empty() && m_extras.get() == nullptr)
        return;
    EditExtras().marks = std::move(list);
    TrimExtras();
}

void Paragraph::ShiftMarks(int32_t delta, int32_t from)
{
    if (m_extras.get() != nullptr)
        ShiftMarksIn(m_extras.get()->marks, delta, from);
}

const ParagraphNesting& Paragraph::NoNesting()
{
    static const ParagraphNesting none;
    return none;
}

ParagraphNesting& Paragraph::EditNested()
{
    if (m_nested == nullptr)
        m_nested = std::make_unique<ParagraphNesting>();
    return *m_nested;
}

void Paragraph::CopyNestedChains(const Paragraph& other)
{
    if (other.m_nested == nullptr)
        return;
    const ParagraphNesting& from = *other.m_nested;
    ParagraphNesting& to = EditNested();
    to.omitted = CopyChain(owner, from.omitted);
    for (const Paragraph* version : from.scene_versions) {
        if (version != nullptr)
            to.scene_versions.push_back(CopyChain(owner, version));
    }
    to.scene_version_labels = from.scene_version_labels;
    for (const Paragraph* alt : from.alts) {
        auto* copy = new Paragraph(owner, nullptr);
        *copy = *alt;
        copy->CopyNestedChains(*alt);
        to.alts.push_back(copy);
    }
    to.current_alt = from.current_alt;
}

void Paragraph::DeleteNestedChains()
{
    if (m_nested == nullptr)
        return;
    ParagraphNesting& nested = *m_nested;
    DeleteAllParagraphs(&nested.omitted);
    while (!nested.scene_versions.empty()) {
        Paragraph* version = nested.scene_versions.front();
        nested.scene_versions.erase(nested.scene_versions.begin());
        DeleteAllParagraphs(&version);
    }
    while (!nested.alts.empty()) {
        Paragraph* alt = nested.alts.front();
        nested.alts.erase(nested.alts.begin());
        delete alt;
    }
    nested.scene_version_labels.clear();
    // Which alternate is shown outlives its alternates: the record stays
    // while it is set.
    if (nested.current_alt == 0)
        m_nested.reset();
}

double Paragraph::GetPageFraction() const
{
    if (Nested().omitted == nullptr || owner == nullptr || owner->styles.size() <= kSceneHeading)
        return page_fraction;
    if (next == nullptr || !next->style->IsBuiltinType(kSceneHeading))
        return page_fraction;
    if (GetText() != owner->styles[kSceneHeading]->omitted_text)
        return page_fraction;
    return 0.0;
}

void Paragraph::ShiftPageBreak(int32_t delta, int32_t at)
{
    if (!page_break || break_at < at)
        return;
    break_at += delta;
}

Paragraph* FindParagraphByIndex(Paragraph* first, int32_t index)
{
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        if (static_cast<int64_t>(p->index) == index)
            return p;
    }
    return nullptr;
}

Paragraph* GetLastInChain(Paragraph* p)
{
    if (p == nullptr)
        return nullptr;
    while (p->GetNext() != nullptr)
        p = p->GetNext();
    return p;
}

Paragraph* FindParagraphByBookmark(const wxString& name, Paragraph* first)
{
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        if (p->Extras().bookmark == name)
            return p;
    }
    return nullptr;
}

wxString GetBookmarkText(const wxString& name, Paragraph* first)
{
    const Paragraph* p = FindParagraphByBookmark(name, first);
    return p != nullptr ? p->GetText() : wxString();
}

void SetBookmarkText(const wxString& text, const wxString& name, Paragraph* first)
{
    Paragraph* p = FindParagraphByBookmark(name, first);
    if (p == nullptr)
        return;
    while (p->GetLeafCount() > 1)
        p->RemoveLeaf(p->GetLeafCount() - 1);
    p->GetLeaf(0)->text = text;
}
