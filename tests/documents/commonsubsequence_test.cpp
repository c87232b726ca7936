// The common subsequence without a table gives exactly the answer of the
// (n+1) x (m+1) table walked back, ties included, and stays linear in
// memory on long sequences.
#include "documents/commonsubsequence.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The table and its walk back, written out plainly.
std::vector<size_t> TableCommonSubsequence(const std::vector<uint32_t>& a,
                                           const std::vector<uint32_t>& b)
{
    const size_t n = a.size();
    const size_t m = b.size();
    std::vector<uint32_t> table((n + 1) * (m + 1), 0);
    auto cell = [&](size_t h, size_t i) -> uint32_t& { return table[h * (m + 1) + i]; };
    for (size_t h = 1; h <= n; ++h) {
        for (size_t i = 1; i <= m; ++i) {
            cell(h, i) = a[h - 1] == b[i - 1] ? cell(h - 1, i - 1) + 1
                                              : std::max(cell(h - 1, i), cell(h, i - 1));
        }
    }
    std::vector<size_t> common;
    if (n == 0 || m == 0 || cell(n, m) == 0)
        return common;
    size_t p = n;  // one past the previous paragraph's index
    size_t c = m;
    while (p > 0 && c > 0) {
        const size_t i = p - 1;
        const size_t j = c - 1;
        if (a[i] == b[j]) {
            common.insert(common.begin(), i);
            --p;
            --c;
        } else if (cell(i + 1, j) < cell(i, j + 1)) {
            --p;
        } else {
            --c;
        }
    }
    return common;
}

std::vector<uint32_t> RandomKeys(std::mt19937& random, size_t length, uint32_t kinds)
{
    std::uniform_int_distribution<uint32_t> key(0, kinds - 1);
    std::vector<uint32_t> keys(length);
    for (uint32_t& k : keys)
        k = key(random);
    return keys;
}

// A copy of keys with `changes` elements replaced, deleted or inserted.
std::vector<uint32_t> Edited(std::mt19937& random, std::vector<uint32_t> keys, size_t changes,
                             uint32_t kinds)
{
    for (size_t n = 0; n < changes; ++n) {
        const size_t at = keys.empty() ? 0 : random() % keys.size();
        switch (random() % 3) {
        case 0:
            if (!keys.empty())
                keys[at] = random() % kinds;
            break;
        case 1:
            if (!keys.empty())
                keys.erase(keys.begin() + static_cast<long>(at));
            break;
        default:
            keys.insert(keys.begin() + static_cast<long>(at), random() % kinds);
        }
    }
    return keys;
}

TEST(CommonSubsequenceTest, SmallCasesMatchTheTableWalk)
{
    const struct {
        std::vector<uint32_t> previous, current;
    } cases[] = {
        {{}, {}},
        {{1}, {}},
        {{}, {1}},
        {{1, 1}, {1}},
        {{1, 2}, {2, 1}},
        {{1, 2, 1}, {1}},
        {{1, 2, 3}, {1, 2, 3}},
        {{1, 2, 3, 4}, {5, 6}},
        {{1, 2, 1, 2}, {2, 1, 2, 1}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(CommonSubsequence(row.previous, row.current),
                  TableCommonSubsequence(row.previous, row.current));
    }
}

TEST(CommonSubsequenceTest, RandomSequencesMatchTheTableWalk)
{
    std::mt19937 random(2718);
    for (int round = 0; round < 1500; ++round) {
        // Few kinds make many ties; lengths up to 120 pass the size at
        // which the band is split rather than walked from a table.
        const uint32_t kinds = 1 + random() % 6;
        const size_t length = random() % 120;
        const auto previous = RandomKeys(random, length, kinds);
        const auto current = round % 2 == 0
                                 ? RandomKeys(random, random() % 120, kinds)
                                 : Edited(random, previous, random() % 12, kinds);
        ASSERT_EQ(CommonSubsequence(previous, current), TableCommonSubsequence(previous, current))
            << "round " << round;
        ASSERT_EQ(CommonSubsequenceLength(previous, current),
                  TableCommonSubsequence(previous, current).size());
    }
}

TEST(CommonSubsequenceTest, LongSimilarSequencesMatchTheTableWalk)
{
    std::mt19937 random(31415);
    for (int round = 0; round < 20; ++round) {
        const auto previous = RandomKeys(random, 600 + random() % 300, 4);
        const auto current = Edited(random, previous, 1 + random() % 40, 4);
        CommonSubsequenceStats stats;
        ASSERT_EQ(CommonSubsequence(previous, current, &stats),
                  TableCommonSubsequence(previous, current))
            << "round " << round;
        EXPECT_LT(stats.peak_cells, 8 * (previous.size() + current.size()) + 4096);
    }
}

TEST(CommonSubsequenceTest, TwentyThousandElementsNeedNoQuadraticTable)
{
    std::mt19937 random(1618);
    // Paragraph-like keys: mostly distinct, some repeated (blank lines,
    // recurring cues).
    std::vector<uint32_t> previous(20000);
    for (size_t n = 0; n < previous.size(); ++n)
        previous[n] = n % 7 == 0 ? n % 5 : static_cast<uint32_t>(n + 10);
    const auto current = Edited(random, previous, 60, 100000);
    CommonSubsequenceStats stats;
    const auto common = CommonSubsequence(previous, current, &stats);
    EXPECT_EQ(common.size(), CommonSubsequenceLength(previous, current));
    EXPECT_GE(common.size(), previous.size() - 60);
    EXPECT_LT(stats.peak_cells, 8 * (previous.size() + current.size()) + 4096);
    // Each common index is a key of current, in order.
    size_t j = 0;
    for (size_t i : common) {
        while (j < current.size() && current[j] != previous[i])
            ++j;
        ASSERT_LT(j, current.size());
        ++j;
    }
}

}  // namespace
