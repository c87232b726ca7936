#include "model/layoutcell.h"

#include "foundation/objectpool.h"
#include "model/paragraph.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

namespace {

// The paragraph's characters of the cell's range, cut to the run that
// holds the first of them; nothing for a range outside the text.
CellChars RunChars(const LayoutCell& cell)
{
    const Paragraph* para = cell.range_start.paragraph;
    const int32_t start = cell.range_start.offset;
    const int32_t end = cell.end_offset;
    if (para == nullptr || start < 0 || end < start)
        return {};
    const TextLeaves& runs = para->GetLeaves();
    int32_t run_start = 0;
    for (size_t i = 0; i < runs.GetCount(); ++i) {
        const TextSpan text = runs[i].text.Span();
        const auto length = static_cast<int32_t>(text.length);
        if (start < run_start + length) {
            const int32_t at = start - run_start;
            const int32_t count = std::min(end - start + 1, length - at);
            return text.Sub(static_cast<size_t>(at), static_cast<size_t>(count));
        }
        run_start += length;
    }
    return {};
}

CellChars OwnChars(const LayoutCell& cell)
{
    const wxString& text = cell.own_text.str();
    return CellChars(text.wx_str(), text.length());
}

void Rehash(LayoutCell& cell)
{
    cell.text_hash = HashCellText(GetLaidOutCellChars(cell));
}

// The sum of the code points and the sum weighted by place, so that the
// order counts: sums that do not wait on each other from character to
// character, which layout can afford for every cell it makes. Where the
// characters differ from those at other, bits are set in differ: layout
// compares each cell it makes with its run in the same pass.
template <class Char, class Other>
uint32_t HashCodePoints(const Char* chars, size_t length, const Other* other, uint32_t& differ)
{
    auto sum = static_cast<uint32_t>(length);
    uint32_t weighted = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<uint32_t>(chars[i]);
        sum += c;
        weighted += c * static_cast<uint32_t>(i + 1);
        differ |= c ^ static_cast<uint32_t>(other[i]);
    }
    return sum * 0x9E3779B1u ^ weighted;
}

// Asks the processor to bring an object's cache lines in ahead of its use.
void PrefetchForWrite(const void* object, size_t size)
{
    const char* bytes = static_cast<const char*>(object);
    for (size_t line = 0; line < size; line += 64)
        __builtin_prefetch(bytes + line, 1);
}

// Cells a block holds: blocks double with the list, from two cells for the
// short lists that relayout keeps aside up to a part of a page, so that at
// most a part of a block stands unused.
constexpr size_t kSmallestBlock = 2;
constexpr size_t kLargestBlock = 16;

}  // namespace

// A block's header; its cells follow it in the same allocation, made one by
// one as the list needs them.
struct alignas(LayoutCell) LayoutArray::Block {
    Block* older = nullptr;
    size_t capacity = 0;
    size_t used = 0;

    LayoutCell* Slot(size_t index) { return reinterpret_cast<LayoutCell*>(this + 1) + index; }
};

CellChars GetLaidOutCellChars(const LayoutCell& cell)
{
    return cell.shows_run != 0 ? RunChars(cell) : OwnChars(cell);
}

CellChars GetCellChars(const LayoutCell& cell)
{
    if (cell.shows_run == 0)
        return OwnChars(cell);
    // A page not laid out again since its paragraph was deleted may still
    // be read: the address is looked up, never followed, until it is
    // known to hold a paragraph.
    if (!Paragraph::Exists(cell.range_start.paragraph))
        return {};
    return RunChars(cell);
}

wxString GetCellText(const LayoutCell& cell)
{
    return GetCellChars(cell).ToString();
}

void SetCellText(LayoutCell& cell, const wxString& text)
{
    cell.own_text = text;
    cell.shows_run = 0;
    cell.text_hash = HashCellText(CellChars(text.wx_str(), text.length()));
}

void SetCellTextFromRun(LayoutCell& cell, const wxString& shown)
{
    cell.own_text.clear();
    cell.shows_run = 1;
    const int32_t start = cell.range_start.offset;
    const auto shown_length = static_cast<int32_t>(shown.length());
    if (start < 0 || start >= shown_length || cell.end_offset < start) {
        cell.text_hash = HashCellText(CellChars());
        return;
    }
    const auto count = static_cast<size_t>(std::min(cell.end_offset, shown_length - 1) - start + 1);
    const wxStringCharType* wanted = shown.wx_str() + start;
    const CellChars run = RunChars(cell);
    uint32_t differ = 0;
    if (run.length != count) {
        differ = 1;
        cell.text_hash = HashCellText(CellChars(wanted, count));
    } else if (run.wide) {
        cell.text_hash = HashCodePoints(wanted, count, run.Wide(), differ);
    } else {
        cell.text_hash = HashCodePoints(wanted, count, run.Narrow(), differ);
    }
    if (differ != 0) {
        cell.own_text = wxString(wanted, count);
        cell.shows_run = 0;
    }
}

void TruncateCellText(LayoutCell& cell, size_t count)
{
    if (cell.shows_run != 0)
        cell.end_offset = cell.range_start.offset + static_cast<int32_t>(count) - 1;
    else if (count < cell.own_text.length())
        cell.own_text = cell.own_text.Left(count);
    Rehash(cell);
}

void RemoveCellTextStart(LayoutCell& cell, size_t count)
{
    if (cell.shows_run != 0)
        cell.range_start.offset += static_cast<int32_t>(count);
    else
        cell.own_text = cell.own_text.Mid(count);
    Rehash(cell);
}

uint32_t HashCellText(const CellChars& chars)
{
    uint32_t unused = 0;
    if (chars.wide)
        return HashCodePoints(chars.Wide(), chars.length, chars.Wide(), unused);
    return HashCodePoints(chars.Narrow(), chars.length, chars.Narrow(), unused);
}

LayoutArray::~LayoutArray()
{
    Release();
}

LayoutArray::LayoutArray(const LayoutArray& other)
{
    *this = other;
}

LayoutArray::LayoutArray(LayoutArray&& other) noexcept
    : m_cells(std::move(other.m_cells)),
      m_count(std::exchange(other.m_count, 0)),
      m_blocks(std::exchange(other.m_blocks, nullptr))
{
    other.m_cells.clear();
}

LayoutArray& LayoutArray::operator=(LayoutArray&& other) noexcept
{
    if (this != &other) {
        Release();
        m_cells = std::move(other.m_cells);
        other.m_cells.clear();
        m_count = std::exchange(other.m_count, 0);
        m_blocks = std::exchange(other.m_blocks, nullptr);
    }
    return *this;
}

void LayoutArray::Release() noexcept
{
    for (LayoutCell* cell : m_cells)
        cell->~LayoutCell();
    m_cells.clear();
    m_count = 0;
    while (m_blocks != nullptr) {
        Block* older = m_blocks->older;
        const size_t capacity = m_blocks->capacity;
        m_blocks->~Block();
        BlockPool(capacity).Free(m_blocks);
        m_blocks = older;
    }
}

ObjectPool& LayoutArray::BlockPool(size_t capacity)
{
    static_assert(kSmallestBlock == 2 && kLargestBlock == 16);
    constexpr size_t kCell = sizeof(LayoutCell);
    constinit static ObjectPool pools[] = {
        ObjectPool(sizeof(Block) + 2 * kCell, 64),
        ObjectPool(sizeof(Block) + 4 * kCell, 32),
        ObjectPool(sizeof(Block) + 8 * kCell, 16),
        ObjectPool(sizeof(Block) + 16 * kCell, 16),
    };
    return pools[std::countr_zero(capacity) - 1];
}

LayoutCell* LayoutArray::MakeCell()
{
    if (m_blocks == nullptr || m_blocks->used == m_blocks->capacity) {
        const size_t capacity =
            std::bit_ceil(std::clamp(m_cells.size(), kSmallestBlock, kLargestBlock));
        void* memory = BlockPool(capacity).Allocate();
        Block* block = new (memory) Block;
        block->older = m_blocks;
        block->capacity = capacity;
        m_blocks = block;
        // The list of cells grows with the blocks, to as many entries as
        // they have slots, rather than doubling: a laid-out page keeps no
        // room beyond its blocks. Long lists still grow by a part of
        // themselves, so that the entries are copied a few times only.
        const size_t slots = m_cells.size() + capacity;
        if (m_cells.capacity() < slots)
            m_cells.reserve(std::max(slots, m_cells.size() + m_cells.size() / 4));
    }
    return new (m_blocks->Slot(m_blocks->used++)) LayoutCell;
}

LayoutArray& LayoutArray::operator=(const LayoutArray& other)
{
    if (this == &other)
        return *this;
    Clear();
    for (size_t i = 0; i < other.m_count; ++i)
        Add(other[i]);
    return *this;
}

LayoutCell& LayoutArray::NextSlot()
{
    // An empty list puts its kept slots back into the order they were made
    // in, which inserting and removing cells turn about: laying the same
    // cells out again then meets each cell's earlier format in its slot,
    // with no style texts to copy.
    if (m_count == 0) {
        size_t slot = m_cells.size();
        for (Block* block = m_blocks; block != nullptr; block = block->older) {
            for (size_t j = block->used; j-- > 0;)
                m_cells[--slot] = block->Slot(j);
        }
    }
    if (m_count == m_cells.size())
        m_cells.push_back(MakeCell());
    // A page laid out again fills its kept slots in order, and the slot has
    // long left the cache: the memory of the slot after this one is asked
    // for while this one is filled.
    if (m_count + 1 < m_cells.size())
        PrefetchForWrite(m_cells[m_count + 1], sizeof(LayoutCell));
    return *m_cells[m_count++];
}

LayoutCell& LayoutArray::Add(const LayoutCell& cell, size_t n)
{
    LayoutCell* added = nullptr;
    for (size_t i = 0; i < n; ++i) {
        // The cell may be one of ours; a slot never aliases a live cell.
        added = &NextSlot();
        *added = cell;
    }
    return added != nullptr ? *added : Last();
}

void LayoutArray::Insert(const LayoutCell& cell, size_t index, size_t n)
{
    if (n == 0)
        return;
    index = std::min(index, m_count);
    const size_t old_count = m_count;
    Add(cell, n);
    // The new cells sit at the end: turn them to the insertion point.
    std::rotate(m_cells.begin() + static_cast<std::ptrdiff_t>(index),
                m_cells.begin() + static_cast<std::ptrdiff_t>(old_count),
                m_cells.begin() + static_cast<std::ptrdiff_t>(m_count));
}

void LayoutArray::RemoveAt(size_t index, size_t count)
{
    if (index >= m_count)
        return;
    count = std::min(count, m_count - index);
    // The removed cells go behind the live ones as kept storage.
    std::rotate(m_cells.begin() + static_cast<std::ptrdiff_t>(index),
                m_cells.begin() + static_cast<std::ptrdiff_t>(index + count),
                m_cells.begin() + static_cast<std::ptrdiff_t>(m_count));
    m_count -= count;
}

void LayoutArray::Shrink()
{
    if (m_count == m_cells.size())
        return;
    LayoutArray compact(*this);
    *this = std::move(compact);
}
