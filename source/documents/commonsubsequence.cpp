#include "documents/commonsubsequence.h"

#include <algorithm>

namespace {

// Rectangles at most this many band cells large are walked from a table.
constexpr size_t kDirectCells = 4096;

// The walk through one rectangle of the table, rows x0..x1 of previous and
// columns y0..y1 of current, whose corners both lie on the walk. Inside such
// a rectangle the walk takes the same steps on the rectangle's own table
// (counted from its top left corner) as on the whole table, and on that
// table only cells within the band of the rectangle's edit distance decide
// a step: a cell outside it is never equal to the cell it is compared with.
class WalkSolver {
public:
    WalkSolver(const std::vector<uint32_t>& previous, const std::vector<uint32_t>& current,
               std::vector<size_t>& common)
        : m_a(previous), m_b(current), m_common(common)
    {
    }

    // length: the common length of the rectangle.
    void Solve(size_t x0, size_t x1, size_t y0, size_t y1, size_t length);
    size_t PeakCells() const { return m_peak; }

private:
    struct Band {
        size_t x0, y0, h, w, up, width;
        // The band index of column y in row x; -1 outside the band.
        long Index(size_t x, long y) const
        {
            const long k = y - static_cast<long>(x) + static_cast<long>(up);
            return y < 0 || y > static_cast<long>(w) || k < 0 || k >= static_cast<long>(width)
                       ? -1
                       : k;
        }
        long Column(size_t x, size_t k) const
        {
            return static_cast<long>(x) + static_cast<long>(k) - static_cast<long>(up);
        }
    };

    bool Equal(const Band& band, size_t x, long y) const
    {
        return m_a[band.x0 + x - 1] == m_b[band.y0 + static_cast<size_t>(y) - 1];
    }
    // Row x of the band table from row x-1 (rows above 0).
    void ComputeRow(const Band& band, size_t x, const std::vector<int32_t>& above,
                    std::vector<int32_t>& row) const;
    static void FirstRow(const Band& band, std::vector<int32_t>& row);
    void WalkDirect(const Band& band);
    // The column at which the walk from the rectangle's last cell first
    // reaches row mid, computing the rows below mid once; row mid is left
    // in mid_row.
    long LandingColumn(const Band& band, size_t mid, std::vector<int32_t>& mid_row);
    void Use(size_t cells) { m_peak = std::max(m_peak, cells); }

    const std::vector<uint32_t>& m_a;
    const std::vector<uint32_t>& m_b;
    std::vector<size_t>& m_common;
    size_t m_peak = 0;
};

void WalkSolver::FirstRow(const Band& band, std::vector<int32_t>& row)
{
    for (size_t k = 0; k < band.width; ++k)
        row[k] = band.Index(0, band.Column(0, k)) >= 0 ? 0 : -1;
}

void WalkSolver::ComputeRow(const Band& band, size_t x, const std::vector<int32_t>& above,
                            std::vector<int32_t>& row) const
{
    for (size_t k = 0; k < band.width; ++k) {
        const long y = band.Column(x, k);
        if (y < 0 || y > static_cast<long>(band.w)) {
            row[k] = -1;
            continue;
        }
        if (y == 0) {
            row[k] = 0;
            continue;
        }
        int32_t best = -1;
        if (above[k] >= 0 && Equal(band, x, y))
            best = above[k] + 1;
        if (k + 1 < band.width)
            best = std::max(best, above[k + 1]);
        if (k > 0)
            best = std::max(best, row[k - 1]);
        row[k] = best;
    }
}

void WalkSolver::WalkDirect(const Band& band)
{
    const size_t cells = (band.h + 1) * band.width;
    Use(cells);
    std::vector<int32_t> table(cells);
    std::vector<int32_t> row(band.width);
    std::vector<int32_t> above(band.width);
    FirstRow(band, above);
    std::copy(above.begin(), above.end(), table.begin());
    for (size_t x = 1; x <= band.h; ++x) {
        ComputeRow(band, x, above, row);
        std::copy(row.begin(), row.end(), table.begin() + static_cast<long>(x * band.width));
        above.swap(row);
    }
    size_t x = band.h;
    long y = static_cast<long>(band.w);
    while (x > 0 && y > 0) {
        if (Equal(band, x, y)) {
            m_common.push_back(band.x0 + x - 1);
            --x;
            --y;
            continue;
        }
        const long k = band.Index(x, y);
        const long left = band.Index(x, y - 1);
        if (left >= 0 &&
            table[x * band.width + static_cast<size_t>(left)] ==
                table[x * band.width + static_cast<size_t>(k)])
            --y;
        else
            --x;
    }
}

long WalkSolver::LandingColumn(const Band& band, size_t mid, std::vector<int32_t>& mid_row)
{
    Use(5 * band.width);
    std::vector<int32_t> above(band.width);
    std::vector<int32_t> row(band.width);
    FirstRow(band, above);
    for (size_t x = 1; x <= mid; ++x) {
        ComputeRow(band, x, above, row);
        above.swap(row);
    }
    mid_row = above;
    // landing[k]: where in row mid the walk arrives from cell k of the
    // current row; -1 where it would leave the band (no walk does).
    std::vector<int32_t> landing(band.width);
    for (size_t k = 0; k < band.width; ++k)
        landing[k] = static_cast<int32_t>(band.Index(mid, band.Column(mid, k)) >= 0
                                              ? band.Column(mid, k)
                                              : -1);
    std::vector<int32_t> next(band.width);
    std::vector<long> step(band.width);  // the column reached in the row above
    for (size_t x = mid + 1; x <= band.h; ++x) {
        ComputeRow(band, x, above, row);
        for (size_t k = 0; k < band.width; ++k) {
            const long y = band.Column(x, k);
            if (y < 0 || y > static_cast<long>(band.w)) {
                next[k] = -1;
                continue;
            }
            if (y == 0)
                step[k] = 0;
            else if (Equal(band, x, y))
                step[k] = y - 1;
            else if (k > 0 && row[k - 1] >= 0 && row[k - 1] == row[k])
                step[k] = step[k - 1];
            else
                step[k] = y;
            const long there = band.Index(x - 1, step[k]);
            next[k] = there >= 0 ? landing[static_cast<size_t>(there)] : -1;
        }
        landing.swap(next);
        above.swap(row);
    }
    const long last = band.Index(band.h, static_cast<long>(band.w));
    return last >= 0 ? landing[static_cast<size_t>(last)] : -1;
}

void WalkSolver::Solve(size_t x0, size_t x1, size_t y0, size_t y1, size_t length)
{
    if (length == 0)
        return;
    const size_t h = x1 - x0;
    const size_t w = y1 - y0;
    if (length == h && length == w) {
        for (size_t x = x0; x < x1; ++x)
            m_common.push_back(x);
        return;
    }
    const Band band{x0, y0, h, w, h - length, h + w - 2 * length + 1};
    if (h <= 1 || (h + 1) * band.width <= kDirectCells) {
        WalkDirect(band);
        return;
    }
    const size_t mid = h / 2;
    long y;
    size_t top_length;
    {
        std::vector<int32_t> mid_row;
        y = LandingColumn(band, mid, mid_row);
        if (y < 0) {
            // Not met by any walk; the table keeps the answer right.
            WalkDirect(band);
            return;
        }
        // Along row mid the walk goes left until it meets equal keys or a
        // smaller cell, and leaves the row there.
        while (y > 0 && !Equal(band, mid, y)) {
            const long k = band.Index(mid, y);
            const long left = band.Index(mid, y - 1);
            if (left < 0 || mid_row[static_cast<size_t>(left)] != mid_row[static_cast<size_t>(k)])
                break;
            --y;
        }
        top_length = static_cast<size_t>(mid_row[static_cast<size_t>(band.Index(mid, y))]);
    }
    const size_t y_mid = y0 + static_cast<size_t>(y);
    Solve(x0, x0 + mid, y0, y_mid, top_length);
    Solve(x0 + mid, x1, y_mid, y1, length - top_length);
}

}  // namespace

size_t CommonSubsequenceLength(const std::vector<uint32_t>& previous,
                               const std::vector<uint32_t>& current)
{
    // The greedy search for the furthest reaching paths: after d steps off
    // the diagonals, ends[k] is the furthest row reached on diagonal k.
    const long n = static_cast<long>(previous.size());
    const long m = static_cast<long>(current.size());
    const long most = n + m;
    std::vector<long> ends(static_cast<size_t>(2 * most + 3), 0);
    auto at = [&](long k) -> long& { return ends[static_cast<size_t>(k + most + 1)]; };
    for (long d = 0; d <= most; ++d) {
        for (long k = -d; k <= d; k += 2) {
            long x = k == -d || (k != d && at(k - 1) < at(k + 1)) ? at(k + 1) : at(k - 1) + 1;
            long y = x - k;
            while (x < n && y < m && previous[static_cast<size_t>(x)] == current[static_cast<size_t>(y)]) {
                ++x;
                ++y;
            }
            at(k) = x;
            if (x >= n && y >= m)
                return static_cast<size_t>((n + m - d) / 2);
        }
    }
    return 0;
}

std::vector<size_t> CommonSubsequence(const std::vector<uint32_t>& previous,
                                      const std::vector<uint32_t>& current,
                                      CommonSubsequenceStats* stats)
{
    std::vector<size_t> common;
    WalkSolver solver(previous, current, common);
    solver.Solve(0, previous.size(), 0, current.size(),
                 CommonSubsequenceLength(previous, current));
    std::sort(common.begin(), common.end());
    if (stats != nullptr)
        stats->peak_cells = solver.PeakCells();
    return common;
}
