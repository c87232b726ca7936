// Read-only questions about a screenplay: scenes and their lengths, styles
// by name and at a position, format differences, revision names and
// colours, tag categories, title-page fields and character data.
#include "model/screenplay.h"

#include "foundation/colours.h"
#include "foundation/textutil.h"
#include "foundation/version.h"
#include "model/collaborationservices.h"
#include "model/documentfacts.h"
#include "model/paragraph.h"
#include "model/titlepage.h"
#include "model/viewerservices.h"

namespace {

// The range's ends belong to a model and the end is not before the start.
bool IsInOrder(const ScriptRange& range)
{
    if (!range.start.IsValid() || !range.end.IsValid())
        return false;
    const Paragraph* start = range.start.paragraph;
    const Paragraph* end = range.end.paragraph;
    if (start == end)
        return range.end.offset >= range.start.offset;
    return end->index > start->index;
}

}  // namespace

// ---- Scenes

bool Screenplay::StartsScene(Paragraph* p) const
{
    if (p == nullptr)
        return false;
    if (p->style->IsBuiltinType(kSceneHeading))
        return true;
    return ResolveStyle(p->style).actbreak;
}

Paragraph* Screenplay::GetSceneStart(Paragraph* p) const
{
    if (p == nullptr || StartsScene(p))
        return p;
    for (Paragraph* q = p->GetPrevious(); q != nullptr; q = q->GetPrevious()) {
        if (q->style->IsBuiltinType(kSceneHeading))
            return q;
    }
    return nullptr;
}

Paragraph* Screenplay::GetSceneEnd(Paragraph* p) const
{
    if (p == nullptr)
        return nullptr;
    while (p->GetNext() != nullptr && !StartsScene(p->GetNext()))
        p = p->GetNext();
    return p;
}

Paragraph* Screenplay::GetNextSceneStart(Paragraph* p) const
{
    for (Paragraph* q = p != nullptr ? p->GetNext() : nullptr; q != nullptr; q = q->GetNext()) {
        if (StartsScene(q))
            return q;
    }
    return nullptr;
}

Paragraph* Screenplay::GetPreviousSceneStart(Paragraph* p) const
{
    for (Paragraph* q = p != nullptr ? p->GetPrevious() : nullptr; q != nullptr; q = q->GetPrevious()) {
        if (StartsScene(q))
            return q;
    }
    return nullptr;
}

Paragraph* Screenplay::GetNextSceneHeading(Paragraph* p) const
{
    return FindNextElement(kSceneHeading, p);
}

Paragraph* Screenplay::FindNextElement(int32_t builtin_index, Paragraph* p) const
{
    for (Paragraph* q = p != nullptr ? p->GetNext() : nullptr; q != nullptr; q = q->GetNext()) {
        if (q->style->IsBuiltinType(builtin_index))
            return q;
    }
    return nullptr;
}

ScriptRange Screenplay::GetSceneRange(Paragraph* p) const
{
    if (p == nullptr)
        return ScriptRange();
    Paragraph* end = GetSceneEnd(p);
    return ScriptRange(ScriptPosition(p, 0), ScriptPosition(end, end->GetLength()));
}

uint32_t Screenplay::GetSceneEighths(Paragraph* p) const
{
    // The section that holds p begins at the nearest scene start at or
    // before it, act breaks included, so that the sum below, which stops at
    // the next scene start, measures that same section.
    double sum = 0.0;
    Paragraph* start = p != nullptr && StartsScene(p) ? p : GetPreviousSceneStart(p);
    if (start != nullptr) {
        sum = start->GetPageFraction();
        for (Paragraph* q = start->GetNext(); q != nullptr && !StartsScene(q); q = q->GetNext())
            sum += q->GetPageFraction();
    }
    const auto eighths = static_cast<uint32_t>(sum * 8.0 + 0.5);
    return eighths == 0 ? 1 : eighths;
}

Paragraph* Screenplay::GetLastParagraph(Paragraph* p) const
{
    return GetLastInChain(p != nullptr ? p : root);
}

// ---- Styles

ScriptStyle* Screenplay::GetStyleByName(const wxString& name) const
{
    for (ScriptStyle* style : styles) {
        if (style->name == name)
            return style;
    }
    return styles.empty() ? nullptr : styles.front();
}

int32_t Screenplay::GetStyleIndex(const ScriptStyle* style) const
{
    if (style == nullptr)
        return -1;
    if (style->IsBuiltin())
        return style->builtin_index;
    for (size_t i = kBuiltinCount; i < styles.size(); ++i) {
        if (*styles[i] == *style)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Screenplay::GetNumberingIndex(const ScriptStyle* style) const
{
    int32_t index = GetStyleIndex(style);
    if (index < 0)
        return 0;
    // User styles may follow their base's counter, through several user
    // bases; a chain that comes back on itself ends after one round.
    for (size_t steps = 0; steps < styles.size(); ++steps) {
        if (index < kBuiltinCount || !style->use_base_numbering || style->basestyle.empty())
            return index;
        const ScriptStyle* base = GetStyleByName(style->basestyle);
        const int32_t base_index = base != style ? GetStyleIndex(base) : -1;
        if (base_index <= 0)
            return index;
        index = base_index;
        style = base;
    }
    return index;
}

ScriptStyle Screenplay::ResolveStyle(const ScriptStyle& style) const
{
    ScriptStyle out;
    style.Merge(out, *style.GetBaseStyle());
    return out;
}

const ScriptStyle* Screenplay::GetParagraphStyleAt(ScriptPosition& position) const
{
    if (position.paragraph == nullptr || position.paragraph->owner == nullptr) {
        if (viewer != nullptr)
            position = edit.caret;
        if (position.paragraph == nullptr || position.paragraph->owner == nullptr)
            return &gDefaultScriptStyle;
    }
    return &position.paragraph->style.get();
}

ScriptStyle Screenplay::GetCharacterFormatAt(const ScriptPosition& position) const
{
    if (typing_format != nullptr)
        return *typing_format;
    const Paragraph* p = position.paragraph;
    if (p == nullptr || p->owner == nullptr || p->GetLeafCount() == 0)
        return ScriptStyle(nullptr, 0);
    LeafIndex leaf = p->GetLeafIndex(position.offset);
    // Text typed at a run boundary continues the run before it; an empty
    // run at the position keeps its pending format.
    if (position.offset == leaf.start && leaf.index > 0 && !p->GetLeaf(leaf.index)->text.empty())
        --leaf.index;
    ScriptStyle format = p->GetLeaf(leaf.index)->format;
    format.set_mask &= ~static_cast<uint32_t>(kStyleImage);
    return format;
}

// ---- Format comparison

uint32_t Screenplay::GetFormatDifferences(const ScriptStyle& format, const ScriptStyle& style)
{
    uint32_t bits = 0;
    if (format.color != style.color)
        bits |= kStyleColour;
    if (format.bgcolor != style.bgcolor)
        bits |= kStyleBackground;
    if (format.font != style.font)
        bits |= kStyleFace;
    if (format.size != style.size)
        bits |= kStyleSize;
    if (format.weight != style.weight)
        bits |= kStyleWeight;
    if (format.slant != style.slant)
        bits |= kStyleSlant;
    if (format.underline != style.underline)
        bits |= kStyleUnderline;
    if (format.link != style.link)
        bits |= kStyleLink;
    if (format.tag_label != style.tag_label || format.tag_category != style.tag_category)
        bits |= kStyleTag;
    if ((format.effects | format.effects_set) != (style.effects | style.effects_set))
        bits |= kStyleEffects;
    if (format.revision != style.revision)
        bits |= kStyleRevision;
    return bits;
}

uint32_t Screenplay::GetMixedFormatFlags(const ScriptRange& range) const
{
    if (!IsInOrder(range))
        return 0;
    Paragraph* const first = range.start.paragraph;
    Paragraph* const last = range.end.paragraph;
    const LeafIndex reference_leaf = first->GetLeafIndex(range.start.offset);
    const TextLeaf& reference_run = *first->GetLeaf(reference_leaf.index);
    const ScriptStyle& reference = reference_run.format;
    uint32_t bits = 0;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        size_t k = 0;
        int32_t run_start = 0;
        if (p == first) {
            k = reference_leaf.index + 1;
            run_start = reference_leaf.start + reference_run.GetLength();
        }
        for (; k < p->GetLeafCount(); ++k) {
            // Runs of the end paragraph from the range end on lie outside.
            if (p == last && run_start >= range.end.offset)
                break;
            bits |= GetFormatDifferences(p->GetLeaf(k)->format, reference);
            run_start += p->GetLeaf(k)->GetLength();
        }
        if (p == last)
            break;
    }
    return bits;
}

// ---- Revisions, lists and the title page

int32_t Screenplay::GetChangeCounter() const
{
    return change_count;
}

wxString Screenplay::GetRevisionName(uint32_t level) const
{
    if (level < revision_names.size())
        return revision_names[level];
    return GetRevisionColourName(0);
}

wxColour Screenplay::GetRevisionPageColour(uint32_t level) const
{
    const int32_t index = level < revision_color_indices.size() ? revision_color_indices[level] : 0;
    return GetRevisionColour(index);
}

wxColour Screenplay::GetRevisionTextColour(uint32_t level) const
{
    const int32_t index = level < revision_color_indices.size() ? revision_color_indices[level] : 0;
    return GetRevisionTextColourByIndex(index);
}

int32_t Screenplay::FindTagCategory(const wxString& uuid_text) const
{
    for (size_t i = 0; i < tag_categories.size(); ++i) {
        if (tag_categories[i].uuid == uuid_text)
            return static_cast<int32_t>(i);
    }
    return -1;
}

wxString Screenplay::GetTitlePageField(const wxString& name) const
{
    if (title_page == nullptr)
        return wxString();
    return GetBookmarkText(name, title_page->GetRoot());
}

CharacterData Screenplay::GetCharacterData(const wxString& name) const
{
    for (const CharacterData& data : character_data) {
        if (CompareText(data.name, name, false) == 0)
            return data;
    }
    return CharacterData();
}

CollaborationServices& Screenplay::Session() const
{
    return session != nullptr ? *session : NoSession::Instance();
}

Document* Screenplay::GetDocument() const
{
    return document_facts != nullptr ? document_facts->GetDocument() : nullptr;
}

wxString Screenplay::GetDocumentName() const
{
    return document_facts != nullptr ? document_facts->GetDisplayName() : wxString();
}

wxString Screenplay::GetImageFolder() const
{
    return document_facts != nullptr ? document_facts->GetCacheFolder() : wxString();
}

int Screenplay::GetFormatVersion() const
{
    return document_facts != nullptr ? document_facts->GetFormatVersion() : gDocumentFormatVersion;
}

bool Screenplay::HasSelection() const
{
    if (viewer == nullptr)
        return false;
    const ScriptRange selection = edit.selection;
    if (!selection.start.IsValid() || !selection.end.IsValid())
        return false;
    const Paragraph* start = selection.start.paragraph;
    const Paragraph* end = selection.end.paragraph;
    return start->index < end->index || (start == end && selection.start.offset < selection.end.offset);
}
