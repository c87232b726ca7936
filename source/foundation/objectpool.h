// ObjectPool: storage for one kind of object that the program makes and
// drops by the thousand (a script's paragraphs and runs). Objects are cut
// from large blocks, and a freed object's place goes on a list that the
// next one of that kind takes, so that neither making nor freeing one asks
// the allocator, and freeing costs a list push where the allocator would
// join the freed memory with its neighbours.
//
// The blocks stay for the rest of the program: the places of a closed
// document's objects serve the next document. Not for use from several
// threads.
//
// A pool made to know its places also keeps, for each place, whether an
// object holds it (a bit per place, beside the block's places), so that it
// can tell of any address whether it is a live object's without following
// it: the blocks are few, and the address is looked up among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// The address sanitizer finds a use after free only in memory that the
// allocator holds back: under it every object has an allocation of its own.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_POOL_PASSES_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_POOL_PASSES_THROUGH 1
#endif
#endif

class ObjectPool {
public:
    // Places for objects of `size` bytes, `per_block` of them to a block,
    // each on a multiple of `align` (at least a pointer's alignment): the
    // objects' own alignment packs them closest. With knows_places the
    // pool answers HoldsObject.
    constexpr ObjectPool(size_t size, size_t per_block, size_t align = alignof(std::max_align_t),
                         bool knows_places = false) noexcept
        : m_size(size), m_place_size(RoundUp(size, align)), m_per_block(per_block), m_knows_places(knows_places)
    {
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Room for one object; throws std::bad_alloc as operator new does.
    void* Allocate()
    {
#ifdef ORVANE_POOL_PASSES_THROUGH
        void* place = ::operator new(m_size);
#else
        void* place = m_free;
        if (m_free == nullptr) {
            place = AllocateFromBlock();
        } else {
            m_free = m_free->next;
            s_idle_bytes -= m_place_size;
        }
#endif
        if (m_knows_places)
            MarkPlace(place, true);
        return place;
    }
    // Gives back a place that Allocate gave; null does nothing.
    void Free(void* place) noexcept
    {
        if (place == nullptr)
            return;
        if (m_knows_places)
            MarkPlace(place, false);
#ifdef ORVANE_POOL_PASSES_THROUGH
        ::operator delete(place);
#else
        auto* freed = static_cast<FreePlace*>(place);
        freed->next = m_free;
        m_free = freed;
        s_idle_bytes += m_place_size;
#endif
    }
    // For a class's own operator new and delete: objects of the pool's size
    // are the pool's, other sizes (a derived class) the global operators'.
    void* Allocate(size_t size) { return size == m_size ? Allocate() : ::operator new(size); }
    void Free(void* place, size_t size) noexcept
    {
        if (size == m_size)
            Free(place);
        else
            ::operator delete(place);
    }
    // Whether address is a place of this pool that an object holds now (it
    // was allocated and not freed since); address is never followed. Only
    // for a pool made to know its places: false otherwise.
    bool HoldsObject(const void* address) const noexcept;
    // The object size the pool serves.
    size_t GetSize() const { return m_size; }
    // Bytes that all pools hold for objects to come (freed places and the
    // unused rest of their newest blocks): free memory as far as the
    // program goes, though the allocator counts it as in use.
    static size_t GetIdleBytes() noexcept { return s_idle_bytes; }

private:
    struct FreePlace {
        FreePlace* next;
    };

    static constexpr size_t RoundUp(size_t size, size_t requested_align)
    {
        const size_t align = requested_align < alignof(FreePlace) ? alignof(FreePlace) : requested_align;
        const size_t at_least = size < sizeof(FreePlace) ? sizeof(FreePlace) : size;
        return (at_least + align - 1) / align * align;
    }
    void* AllocateFromBlock();
    // Sets or clears the place's bit (a pool that passes through to the
    // allocator keeps its live places in a table instead).
    void MarkPlace(const void* place, bool held) noexcept;
    // The words of a block's place bits, after its places.
    uint64_t* PlaceBits(char* block) const { return reinterpret_cast<uint64_t*>(block + m_place_size * m_per_block); }
    size_t PlaceBitWords() const { return (m_per_block + 63) / 64; }
    // The block whose places span address, or null.
    char* FindBlock(const void* address) const noexcept;
    // Makes room in the table for one more block; AddBlock then adds it.
    void ReserveBlock();
    void AddBlock(char* block) noexcept;

    size_t m_size;
    size_t m_place_size;
    size_t m_per_block;
    bool m_knows_places;
    FreePlace* m_free = nullptr;
    // The pool's blocks by address, for a pool that knows its places.
    char** m_blocks = nullptr;
    size_t m_block_count = 0;
    size_t m_block_capacity = 0;
    // The part of the newest block not handed out yet.
    char* m_next = nullptr;
    char* m_end = nullptr;
    static inline size_t s_idle_bytes = 0;
};
