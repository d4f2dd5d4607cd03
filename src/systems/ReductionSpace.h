#pragma once

// The space of allowed columns that every stage of the economical reduction works on: the mixed
// matches as coordinates in an order of their own, the allowed columns and the results to cover,
// and the neighbourhood of a column within g changes. Shared by the stages only (Reduction.cpp,
// the completion, the pruning, the greedy, the codes and the tasks of the search).

#include "systems/Cells.h"
#include "systems/CoverSearch.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ReductionStages {

using CoverSearch::Index;
using CoverSearch::Matrix;
using CoverSearch::pow3;
using CoverSearch::tritNegate;
using CoverSearch::tritSum;
constexpr int kMaxMixed = Cells::Matches;
constexpr int kMaxRows = 12; // syndromes of up to 12 trits: three chunks of four

// The work is spent in rounds: in each round every task that is not done gets its share, the tasks
// of a round run side by side, and what they found is taken in task order. Rounds and shares
// depend on the budget alone, so the result is the same whatever the number of cores and however
// the caller slices the run.
constexpr int kRounds = 48;

// The mixed matches are looked at in a fixed order of their own, whatever order the pattern lists
// them in: triples (three tips allowed) first, then doubles, then matches with one tip, each kind
// in the order of its tips and then of the match. A coordinate's digit v is its v-th allowed tip,
// so a double always takes the digits 0 and 1. A column is the number whose base-3 digits are its
// coordinates' digits, the first coordinate the most significant. The product space is every
// number whose digits are allowed; the allowed columns are those of it that also pass the ranges.
// Reordering matches and renaming a double's tips are symmetries of the problem (the ranges count
// tips whatever match they stand in), so the same kinds of matches give the same work and the same
// number of columns.
struct Space
{
    struct Steps
    {
        int count = 0;
        std::array<Index, 2> delta{};
    };

    int k = 0;
    int g = 0;
    int triples = 0;
    int doubles = 0;
    Index size = 1;
    std::array<Index, kMaxMixed> weight{};
    std::array<int, kMaxMixed> arity{};
    std::array<std::array<Steps, 3>, kMaxMixed> others{}; // to the other allowed digits, by digit
    std::vector<std::uint8_t> inA;                        // 1 = allowed column
    std::vector<Index> words;                             // the allowed columns, ascending
    std::int64_t ballSize = 1;                            // neighbourhood within the product space
    bool everyColumnAllowed = false;
    // With a rule on columns (the player's filters), the results to cover are the allowed columns
    // the rule takes, while a system may still use any allowed column.
    bool restricted = false;
    std::vector<std::uint8_t> inR; // 1 = a result to cover, when restricted
    std::vector<Index> targets;    // those results, ascending

    const std::vector<std::uint8_t> &toCover() const { return restricted ? inR : inA; }
    const std::vector<Index> &coverWords() const { return restricted ? targets : words; }

    using Digits = std::array<std::uint8_t, kMaxMixed>;

    void digitsOf(Index x, Digits &digits) const
    {
        for (int p = k - 1; p >= 0; --p) {
            digits[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(x % 3);
            x /= 3;
        }
    }

    // Calls f(z) for every z of the product space within distance g of x, x itself included.
    template <typename F> void ball(Index x, std::int64_t &work, F &&f) const
    {
        Digits digits;
        digitsOf(x, digits);
        work += ballSize;
        f(x);
        walk(x, 0, g, digits, f);
    }

    template <typename F> void walk(Index x, int from, int left, const Digits &digits, F &f) const
    {
        for (int p = from; p < k; ++p) {
            const Steps &s = others[static_cast<std::size_t>(p)][digits[static_cast<std::size_t>(p)]];
            for (int a = 0; a < s.count; ++a) {
                const Index z = x + s.delta[static_cast<std::size_t>(a)];
                f(z);
                if (left > 1)
                    walk(z, p + 1, left - 1, digits, f);
            }
        }
    }
};

} // namespace ReductionStages
