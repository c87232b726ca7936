#include "model/layoutcell.h"

#include <algorithm>

namespace {

// Asks the processor to bring an object's cache lines in ahead of its use.
void PrefetchForWrite(const void* object, size_t size)
{
    const char* bytes = static_cast<const char*>(object);
    for (size_t line = 0; line < size; line += 64)
        __builtin_prefetch(bytes + line, 1);
}

}  // namespace

LayoutArray::LayoutArray(const LayoutArray& other)
{
    *this = other;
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
    if (m_count == m_cells.size())
        m_cells.push_back(std::make_unique<LayoutCell>());
    // A page laid out again fills its kept slots in order, and each slot is
    // an allocation of its own that has long left the cache: the memory of
    // the slot after this one is asked for while this one is filled.
    if (m_count + 1 < m_cells.size())
        PrefetchForWrite(m_cells[m_count + 1].get(), sizeof(LayoutCell));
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
    m_cells.resize(m_count);
    m_cells.shrink_to_fit();
}
