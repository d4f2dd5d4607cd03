#include "ReferenceChances.h"

#include "systems/Cells.h"

#include <algorithm>
#include <array>
#include <bit>

Chances::Outcome referenceChances(const Estimates::Probabilities &p, const std::vector<std::uint8_t> &codes,
                                  const std::vector<std::uint8_t> &flags)
{
    // A column as 13 groups of three bits, one per tip it holds; a result as one bit per match.
    std::vector<std::uint64_t> packed;
    for (std::size_t c = 0; c * 13 < codes.size(); ++c) {
        if (!flags.empty() && flags[c] == 0)
            continue;
        std::uint64_t bits = 0;
        for (int m = 0; m < 13; ++m) {
            for (int d = 0; d < 3; ++d) {
                if (Cells::containsDigit(codes[c * 13 + static_cast<std::size_t>(m)], d))
                    bits |= std::uint64_t(1) << (3 * m + d);
            }
        }
        packed.push_back(bits);
    }
    std::array<long double, 4> atLeast{};
    std::array<long double, 4> expected{};
    const auto walk = [&](auto &self, int m, std::uint64_t result, long double probability) -> void {
        if (probability == 0)
            return;
        if (m == 13) {
            int best = 0;
            for (const std::uint64_t column : packed) {
                const int hits = std::popcount(column & result);
                best = std::max(best, hits);
                if (hits >= 10)
                    expected[static_cast<std::size_t>(13 - hits)] += probability;
            }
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
    out.columns = static_cast<std::int64_t>(packed.size());
    for (int k = 0; k < 4; ++k) {
        out.atLeast[static_cast<std::size_t>(k)] = static_cast<double>(atLeast[static_cast<std::size_t>(k)]);
        out.expected[static_cast<std::size_t>(k)] =
            static_cast<double>(expected[static_cast<std::size_t>(k)]);
    }
    return out;
}
