#include "foundation/objectpool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr size_t kObjectSize = 40;

// Fills a place with a byte of its own, so that two places that overlap
// spoil each other's pattern.
void Stamp(void* place, size_t id)
{
    std::memset(place, static_cast<int>(id % 251), kObjectSize);
}

bool HasStamp(const void* place, size_t id)
{
    const auto* bytes = static_cast<const unsigned char*>(place);
    for (size_t i = 0; i < kObjectSize; ++i) {
        if (bytes[i] != id % 251)
            return false;
    }
    return true;
}

// Over several blocks, with places freed and taken again in between, every
// live place is aligned and keeps its own bytes.
TEST(ObjectPoolTest, LivePlacesNeverOverlapAcrossBlocksAndReuse)
{
    ObjectPool pool(kObjectSize, 4);
    std::vector<void*> places;
    for (size_t i = 0; i < 13; ++i) {
        places.push_back(pool.Allocate());
        Stamp(places.back(), i);
    }
    // Free every third place, then take as many again and more.
    for (size_t i = 0; i < places.size(); i += 3) {
        pool.Free(places[i]);
        places[i] = nullptr;
    }
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i] == nullptr) {
            places[i] = pool.Allocate();
            Stamp(places[i], i);
        }
    }
    for (size_t i = 13; i < 20; ++i) {
        places.push_back(pool.Allocate());
        Stamp(places.back(), i);
    }
    std::set<void*> distinct(places.begin(), places.end());
    EXPECT_EQ(distinct.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(places[i]) % alignof(std::max_align_t), 0u) << i;
        EXPECT_TRUE(HasStamp(places[i], i)) << i;
    }
    for (void* place : places)
        pool.Free(place);
    pool.Free(nullptr);
}

// A class's operators pass objects of another size (a derived class) to the
// global operators, whole.
TEST(ObjectPoolTest, OtherSizesGoToTheGlobalOperators)
{
    ObjectPool pool(kObjectSize, 4);
    const size_t larger = kObjectSize * 3;
    void* place = pool.Allocate(larger);
    std::memset(place, 7, larger);
    void* own = pool.Allocate(kObjectSize);
    Stamp(own, 1);
    EXPECT_EQ(static_cast<unsigned char*>(place)[larger - 1], 7);
    EXPECT_TRUE(HasStamp(own, 1));
    pool.Free(place, larger);
    pool.Free(own, kObjectSize);
}

// A pool that knows its places tells a live object's address from a freed
// place, a place taken again, the inside of an object and any other
// address, across blocks; a pool that does not know them answers no.
TEST(ObjectPoolTest, KnowsWhichPlacesHoldAnObject)
{
    ObjectPool pool(kObjectSize, 4, alignof(std::max_align_t), true);
    std::vector<void*> places;
    for (size_t i = 0; i < 10; ++i)
        places.push_back(pool.Allocate());
    void* freed = places[5];
    pool.Free(freed);
    void* taken_again = pool.Allocate();
    void* freed_last = places[9];
    pool.Free(freed_last);
    const int elsewhere = 0;
    struct Case {
        const char* what;
        const void* address;
        bool held;
    };
    const Case cases[] = {
        {"first place", places[0], true},
        {"a later block's place", places[8], true},
        {"taken again", taken_again, true},
        {"freed", freed_last, false},
        {"inside an object", static_cast<char*>(places[0]) + 1, false},
        {"another object's address", &elsewhere, false},
        {"null", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pool.HoldsObject(c.address), c.held) << c.what;
    if (taken_again != freed) {
        EXPECT_FALSE(pool.HoldsObject(freed)) << "freed and not taken again";
    }

    ObjectPool unknowing(kObjectSize, 4);
    void* plain = unknowing.Allocate();
    EXPECT_FALSE(unknowing.HoldsObject(plain));
    unknowing.Free(plain);
    for (void* place : places) {
        if (place != freed && place != freed_last)
            pool.Free(place);
    }
    pool.Free(taken_again);
}

}  // namespace
