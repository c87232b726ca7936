#include "model/textleaf.h"

#include "foundation/objectpool.h"

#include <algorithm>

namespace {

constinit ObjectPool g_leaf_pool(sizeof(TextLeaf), 64, alignof(TextLeaf));
// Pointer arrays of one or two runs.
constinit ObjectPool g_run_list_pool(2 * sizeof(void*), 256);

}  // namespace

SharedStyle ShareRunFormat(const ScriptStyle& style)
{
    // Program-wide, like the run pool: runs move between the chains of
    // commands, clipboards and screenplays, and the records name their
    // owner, so formats of different screenplays never mix.
    static SharedStylePool formats;
    return formats.Share(style);
}

void* TextLeaf::operator new(size_t size)
{
    return g_leaf_pool.Allocate(size);
}

void TextLeaf::operator delete(void* place, size_t size) noexcept
{
    g_leaf_pool.Free(place, size);
}

void* AllocateRunList(size_t bytes)
{
    return bytes <= g_run_list_pool.GetSize() ? g_run_list_pool.Allocate() : ::operator new(bytes);
}

void FreeRunList(void* place, size_t bytes) noexcept
{
    if (bytes <= g_run_list_pool.GetSize())
        g_run_list_pool.Free(place);
    else
        ::operator delete(place);
}

TextLeaves::TextLeaves(const TextLeaves& other)
{
    m_leaves.reserve(other.m_leaves.size());
    for (const auto& leaf : other.m_leaves)
        m_leaves.push_back(std::make_unique<TextLeaf>(*leaf));
}

TextLeaves& TextLeaves::operator=(const TextLeaves& other)
{
    if (this != &other) {
        TextLeaves copy(other);
        m_leaves.swap(copy.m_leaves);
    }
    return *this;
}

TextLeaf* TextLeaves::Add(const TextLeaf& leaf)
{
    return Add(std::make_unique<TextLeaf>(leaf));
}

TextLeaf* TextLeaves::Add(std::unique_ptr<TextLeaf> leaf)
{
    m_leaves.push_back(std::move(leaf));
    return m_leaves.back().get();
}

TextLeaf* TextLeaves::Insert(const TextLeaf& leaf, size_t index)
{
    return Insert(std::make_unique<TextLeaf>(leaf), index);
}

TextLeaf* TextLeaves::Insert(std::unique_ptr<TextLeaf> leaf, size_t index)
{
    index = std::min(index, m_leaves.size());
    return m_leaves.insert(m_leaves.begin() + static_cast<std::ptrdiff_t>(index), std::move(leaf))
        ->get();
}

void TextLeaves::RemoveAt(size_t index)
{
    m_leaves.erase(m_leaves.begin() + static_cast<std::ptrdiff_t>(index));
}

std::unique_ptr<TextLeaf> TextLeaves::Detach(size_t index)
{
    std::unique_ptr<TextLeaf> leaf = std::move(m_leaves[index]);
    RemoveAt(index);
    return leaf;
}

int32_t GetLeavesLength(const TextLeaves& leaves)
{
    int32_t length = 0;
    for (size_t i = 0; i < leaves.GetCount(); ++i)
        length += leaves[i].GetLength();
    return length;
}

void DeleteTextLeaves(TextLeaves& leaves)
{
    leaves.Clear();
}

LeafIndex FindLeafIndex(const TextLeaves& leaves, int32_t offset)
{
    LeafIndex found;
    const size_t count = leaves.GetCount();
    if (count < 2)
        return found;
    int32_t start = 0;
    size_t i = 0;
    for (;; ++i) {
        const int32_t length = leaves[i].GetLength();
        if (offset < start + length || i + 1 == count)
            break;
        start += length;
    }
    // On a boundary the offset belongs to the first of the empty runs just
    // before the run that begins there.
    if (offset == start) {
        while (i > 0 && leaves[i - 1].text.empty())
            --i;
    }
    found.index = i;
    found.start = start;
    return found;
}

TextLeaves CopyLeavesInRange(const TextLeaves& leaves, int32_t from, int32_t to)
{
    TextLeaves copy;
    if (leaves.IsEmpty())
        return copy;
    if (to < 0)
        to = GetLeavesLength(leaves);
    const LeafIndex first = FindLeafIndex(leaves, from);
    const LeafIndex last = FindLeafIndex(leaves, to);
    if (last.index < first.index)
        return copy;
    int32_t off = from - first.start;
    for (size_t k = first.index; k <= last.index; ++k) {
        const TextLeaf& leaf = leaves[k];
        const int32_t taken = k == last.index ? to - last.start - off : leaf.GetLength() - off;
        if (taken > 0 && off >= 0) {
            TextLeaf* piece = copy.Add(TextLeaf(leaf.text.Mid(off, taken), leaf.format));
            if (leaf.IsImage()) {
                piece->image_name = leaf.image_name;
                piece->scale = leaf.scale;
            }
        }
        off = 0;
    }
    return copy;
}

TextLeaves CutLeavesInRange(TextLeaves& leaves, int32_t from, int32_t to)
{
    TextLeaves cut;
    if (leaves.IsEmpty() || from < 0)
        return cut;
    if (to < 0)
        to = GetLeavesLength(leaves);
    const LeafIndex first = FindLeafIndex(leaves, from);
    size_t i = first.index;
    int32_t start = first.start;
    // Offsets count in the text as it is after each step, so `from` stays
    // where the next run begins and `to` shrinks by what was taken.
    while (from < to && i < leaves.GetCount()) {
        TextLeaf& leaf = leaves[i];
        const int32_t length = leaf.GetLength();
        const int32_t available = length - (start < from ? from - start : 0);
        const int32_t taken = std::min(available, to - from);
        if (taken == length) {
            cut.Add(leaf);
            leaf.text.clear();
        } else if (taken > 0) {
            TextLeaf* piece = cut.Add(leaf);
            piece->text = leaf.text.Mid(from - start, taken);
            leaf.text.erase(from - start, taken);
            from = start + leaf.GetLength();
        }
        to -= std::max(taken, 0);
        start = from;
        ++i;
    }
    return cut;
}
