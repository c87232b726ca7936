#include "model/textleaf.h"

#include "foundation/objectpool.h"

#include <algorithm>

namespace {

constinit ObjectPool g_leaf_pool(sizeof(TextLeaf), 64, alignof(TextLeaf));
// Arrays of two runs: most paragraphs with more than one run have two.
constinit ObjectPool g_run_array_pool(8 + 2 * sizeof(void*), 256);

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

// The list tells a single run from an array by the low bit of the word.
static_assert(alignof(TextLeaf) >= 2);

TextLeaves::RunArray* TextLeaves::MakeArray(uint32_t capacity)
{
    static_assert(sizeof(RunArray) == 8 && alignof(RunArray*) == 8);
    const size_t bytes = sizeof(RunArray) + capacity * sizeof(TextLeaf*);
    void* place = bytes <= g_run_array_pool.GetSize() ? g_run_array_pool.Allocate() : ::operator new(bytes);
    auto* array = static_cast<RunArray*>(place);
    array->count = 0;
    array->capacity = capacity;
    return array;
}

void TextLeaves::FreeArray(RunArray* array) noexcept
{
    if (sizeof(RunArray) + array->capacity * sizeof(TextLeaf*) <= g_run_array_pool.GetSize())
        g_run_array_pool.Free(array);
    else
        ::operator delete(array);
}

TextLeaves::TextLeaves(const TextLeaves& other)
{
    const size_t count = other.GetCount();
    for (size_t i = 0; i < count; ++i)
        Add(std::make_unique<TextLeaf>(*other.Item(i)));
}

TextLeaves& TextLeaves::operator=(const TextLeaves& other)
{
    if (this != &other) {
        TextLeaves copy(other);
        std::swap(m_word, copy.m_word);
    }
    return *this;
}

TextLeaves& TextLeaves::operator=(TextLeaves&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_word = std::exchange(other.m_word, 0);
    }
    return *this;
}

void TextLeaves::Clear() noexcept
{
    if (IsArray()) {
        RunArray* array = GetArray();
        for (uint32_t i = 0; i < array->count; ++i)
            delete array->Runs()[i];
        FreeArray(array);
    } else {
        delete Single();
    }
    m_word = 0;
}

TextLeaves::RunArray* TextLeaves::Grow()
{
    if (IsArray() && GetArray()->count < GetArray()->capacity)
        return GetArray();
    const uint32_t count = static_cast<uint32_t>(GetCount());
    RunArray* array = MakeArray(count < 2 ? 2 : count * 2);
    for (uint32_t i = 0; i < count; ++i)
        array->Runs()[i] = Item(i);
    array->count = count;
    if (IsArray())
        FreeArray(GetArray());
    m_word = reinterpret_cast<uintptr_t>(array) | kArrayBit;
    return array;
}

TextLeaf* TextLeaves::Add(const TextLeaf& leaf)
{
    return Add(std::make_unique<TextLeaf>(leaf));
}

TextLeaf* TextLeaves::Add(std::unique_ptr<TextLeaf> leaf)
{
    return Insert(std::move(leaf), GetCount());
}

TextLeaf* TextLeaves::Insert(const TextLeaf& leaf, size_t index)
{
    return Insert(std::make_unique<TextLeaf>(leaf), index);
}

TextLeaf* TextLeaves::Insert(std::unique_ptr<TextLeaf> leaf, size_t index)
{
    if (m_word == 0) {
        m_word = reinterpret_cast<uintptr_t>(leaf.release());
        return Single();
    }
    RunArray* array = Grow();
    index = std::min<size_t>(index, array->count);
    TextLeaf** runs = array->Runs();
    std::move_backward(runs + index, runs + array->count, runs + array->count + 1);
    runs[index] = leaf.release();
    ++array->count;
    return runs[index];
}

void TextLeaves::RemoveAt(size_t index)
{
    Detach(index);  // the run is deleted with the pointer it comes back in
}

std::unique_ptr<TextLeaf> TextLeaves::Detach(size_t index)
{
    if (!IsArray()) {
        std::unique_ptr<TextLeaf> leaf(Single());
        m_word = 0;
        return leaf;
    }
    RunArray* array = GetArray();
    TextLeaf** runs = array->Runs();
    std::unique_ptr<TextLeaf> leaf(runs[index]);
    std::move(runs + index + 1, runs + array->count, runs + index);
    --array->count;
    // A list down to one run holds it in its word again.
    if (array->count == 1) {
        m_word = reinterpret_cast<uintptr_t>(runs[0]);
        FreeArray(array);
    }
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
