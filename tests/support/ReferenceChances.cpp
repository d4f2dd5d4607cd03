/*
 * Expands the selected columns into bit masks of single combinations, then walks the tree of all
 * results, carrying the probability down, and compares each result reached with every mask. The
 * sums are kept in long double and narrowed at the end.
 */
#include "ReferenceChances.h"

#include "systems/Cells.h"

#include <algorithm>
#include <array>
#include <bit>

Chances::Outcome referenceChances(const Estimates::Probabilities &p, const std::vector<std::uint8_t> &codes,
                                  const std::vector<std::uint8_t> &flags)
{
    // Each selected column as its single combinations (a double gives two, the triple three, an
    // empty cell stays one that never hits), each as 13 groups of three bits, one per tip it holds;
    // a result as one bit per match.
    std::vector<std::vector<std::uint64_t>> columns;
    for (std::size_t c = 0; c * 13 < codes.size(); ++c) {
        if (!flags.empty() && flags[c] == 0)
            continue;
        // Each match multiplies the list by the number of its tips: one double and one triple, the
        // rest single, give 6 masks. A match without a tip leaves the list as it is, so its three
        // bits stay 0 and cannot hit.
        std::vector<std::uint64_t> singles{0};
        for (int m = 0; m < 13; ++m) {
            std::vector<std::uint64_t> next;
            bool any = false;
            for (int d = 0; d < 3; ++d) {
                if (!Cells::containsDigit(codes[c * 13 + static_cast<std::size_t>(m)], d))
                    continue;
                any = true;
                for (const std::uint64_t s : singles)
                    next.push_back(s | std::uint64_t(1) << (3 * m + d));
            }
            if (any)
                singles = std::move(next);
        }
        columns.push_back(std::move(singles));
    }
    std::array<long double, 4> atLeast{};
    std::array<long double, 4> expected{};
    const auto walk = [&](auto &self, int m, std::uint64_t result, long double probability) -> void {
        // A tip of probability 0 cuts off its whole branch, which could add nothing to the sums.
        if (probability == 0)
            return;
        if (m == 13) {
            int best = 0;
            for (const auto &singles : columns) {
                for (const std::uint64_t single : singles) {
                    // A result has one bit per match, so the bits in common are the matches hit.
                    const int hits = std::popcount(single & result);
                    best = std::max(best, hits);
                    // Added for every combination, so two combinations with 12 hits count the
                    // result twice in expected[1], while atLeast takes it once through the best.
                    if (hits >= 10)
                        expected[static_cast<std::size_t>(13 - hits)] += probability;
                }
            }
            // A best of 11 adds to k = 2 and k = 3, not to 0 or 1.
            for (int k = 0; k < 4; ++k) {
                if (best >= 13 - k)
                    atLeast[static_cast<std::size_t>(k)] += probability;
            }
            return;
        }
        for (int d = 0; d < 3; ++d)
            self(self, m + 1, result | std::uint64_t(1) << (3 * m + d),
                 probability * p[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)]);
    };
    walk(walk, 0, 0, 1.0L);
    Chances::Outcome out;
    out.columns = static_cast<std::int64_t>(columns.size());
    for (int k = 0; k < 4; ++k) {
        out.atLeast[static_cast<std::size_t>(k)] = static_cast<double>(atLeast[static_cast<std::size_t>(k)]);
        out.expected[static_cast<std::size_t>(k)] =
            static_cast<double>(expected[static_cast<std::size_t>(k)]);
    }
    return out;
}
