/*
 * Lists the allowed results by counting through the mixed matches in base three, then takes for
 * each result the best hits among the selected columns and keeps the lowest of these. The list is
 * held in memory as a whole.
 */
#include "ReferenceCover.h"

#include "systems/Cells.h"

#include <algorithm>

std::vector<std::array<std::uint8_t, 13>> referenceAllowedResults(const TipPattern &pattern, const TipRanges &ranges)
{
    std::vector<int> mixed;
    for (int m = 1; m <= 13; ++m) {
        if (pattern.isMixed(m))
            mixed.push_back(m);
    }
    // Results hold digits while the pattern is asked by tip, so digit 0 asks for button 1 and
    // digit 1 for button 0.
    static const int selector[3] = {1, 0, 2};
    std::vector<std::array<std::uint8_t, 13>> out;
    std::array<std::uint8_t, 13> result{};
    while (true) {
        int count[3] = {0, 0, 0};
        bool ok = true;
        for (int m : mixed) {
            const int digit = result[static_cast<std::size_t>(m - 1)];
            ++count[digit];
            ok = ok && pattern.isButtonDown(m, selector[digit]);
        }
        // Only mixed matches are in the counts; fixed ones hold digit 0 in the result but do not
        // count towards the range of tip 1.
        ok = ok && ranges.min1 <= count[0] && count[0] <= ranges.max1 && ranges.min0 <= count[1] &&
             count[1] <= ranges.max0 && ranges.min2 <= count[2] && count[2] <= ranges.max2;
        if (ok)
            out.push_back(result);
        // Trailing 2s go back to 0 and the digit before them rises: 0 2 2 becomes 1 0 0. When all
        // are 2 the index falls below 0 and the list is done. With no mixed match that happens at
        // once, after the single all-zero result.
        int i = static_cast<int>(mixed.size()) - 1;
        while (i >= 0 && result[static_cast<std::size_t>(mixed[static_cast<std::size_t>(i)] - 1)] == 2)
            result[static_cast<std::size_t>(mixed[static_cast<std::size_t>(i--)] - 1)] = 0;
        if (i < 0)
            return out;
        ++result[static_cast<std::size_t>(mixed[static_cast<std::size_t>(i)] - 1)];
    }
}

int referenceHits(const TipPattern &pattern, const std::uint8_t *column, const std::array<std::uint8_t, 13> &result)
{
    int hits = 0;
    for (int m = 1; m <= 13; ++m) {
        if (!pattern.isMixed(m) || Cells::containsDigit(column[m - 1], result[static_cast<std::size_t>(m - 1)]))
            ++hits;
    }
    return hits;
}

ReferenceCoverResult referenceWorstHits(const TipPattern &pattern, const TipRanges &ranges,
                                        const std::vector<std::uint8_t> &codes, const std::vector<std::uint8_t> &flags)
{
    ReferenceCoverResult out;
    const auto results = referenceAllowedResults(pattern, ranges);
    out.results = static_cast<std::int64_t>(results.size());
    for (const auto &result : results) {
        int best = 0;
        for (std::size_t c = 0; c * 13 < codes.size(); ++c) {
            if (!flags.empty() && !flags[c])
                continue;
            best = std::max(best, referenceHits(pattern, codes.data() + c * 13, result));
        }
        // Bests of 12, 10 and 11 give a worst of 10.
        out.worst = std::min(out.worst, best);
    }
    return out;
}
