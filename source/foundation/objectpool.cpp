#include "foundation/objectpool.h"

#include <algorithm>
#include <cstring>
#ifdef ORVANE_POOL_PASSES_THROUGH
#include <unordered_map>
#endif

#ifdef ORVANE_POOL_PASSES_THROUGH

namespace {

// The live objects of the pools that know their places, with the pool of
// each. Never destroyed: objects of static objects may outlive any static.
std::unordered_map<const void*, const ObjectPool*>& HeldPlaces()
{
    static auto* held = new std::unordered_map<const void*, const ObjectPool*>;
    return *held;
}

}  // namespace

void ObjectPool::MarkPlace(const void* place, bool held) noexcept
{
    if (held)
        HeldPlaces()[place] = this;
    else
        HeldPlaces().erase(place);
}

bool ObjectPool::HoldsObject(const void* address) const noexcept
{
    if (!m_knows_places || address == nullptr)
        return false;
    const auto found = HeldPlaces().find(address);
    return found != HeldPlaces().end() && found->second == this;
}

#else

void* ObjectPool::AllocateFromBlock()
{
    if (m_next == m_end) {
        const size_t places = m_place_size * m_per_block;
        const size_t bits = m_knows_places ? PlaceBitWords() * sizeof(uint64_t) : 0;
        // Room in the table first: once the block is made, nothing may
        // throw before the table holds it.
        if (m_knows_places)
            ReserveBlock();
        m_next = static_cast<char*>(::operator new(places + bits));
        m_end = m_next + places;
        s_idle_bytes += places;
        if (m_knows_places) {
            std::memset(PlaceBits(m_next), 0, bits);
            AddBlock(m_next);
        }
    }
    void* place = m_next;
    m_next += m_place_size;
    s_idle_bytes -= m_place_size;
    return place;
}

void ObjectPool::ReserveBlock()
{
    if (m_block_count < m_block_capacity)
        return;
    const size_t capacity = m_block_capacity == 0 ? 16 : m_block_capacity * 2;
    auto** blocks = new char*[capacity];
    std::copy(m_blocks, m_blocks + m_block_count, blocks);
    delete[] m_blocks;
    m_blocks = blocks;
    m_block_capacity = capacity;
}

void ObjectPool::AddBlock(char* block) noexcept
{
    char** at = std::upper_bound(m_blocks, m_blocks + m_block_count, block);
    std::copy_backward(at, m_blocks + m_block_count, m_blocks + m_block_count + 1);
    *at = block;
    ++m_block_count;
}

char* ObjectPool::FindBlock(const void* address) const noexcept
{
    // Compared as integers: the address may belong to no block at all.
    const auto wanted = reinterpret_cast<uintptr_t>(address);
    char** after = std::upper_bound(m_blocks, m_blocks + m_block_count, wanted,
                                    [](uintptr_t a, char* block) { return a < reinterpret_cast<uintptr_t>(block); });
    if (after == m_blocks)
        return nullptr;
    char* block = after[-1];
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    return wanted - start < m_place_size * m_per_block ? block : nullptr;
}

void ObjectPool::MarkPlace(const void* place, bool held) noexcept
{
    char* block = FindBlock(place);
    const size_t index = (static_cast<const char*>(place) - block) / m_place_size;
    const uint64_t bit = uint64_t{1} << (index % 64);
    uint64_t& word = PlaceBits(block)[index / 64];
    word = held ? word | bit : word & ~bit;
}

bool ObjectPool::HoldsObject(const void* address) const noexcept
{
    if (!m_knows_places)
        return false;
    char* block = FindBlock(address);
    if (block == nullptr)
        return false;
    const auto offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(block);
    if (offset % m_place_size != 0)
        return false;
    const size_t index = offset / m_place_size;
    return (PlaceBits(block)[index / 64] >> (index % 64) & 1) != 0;
}

#endif
