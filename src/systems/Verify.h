#pragma once

#include "core/Result.h"
#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The proof of a system's guarantee: every result the pattern and ranges allow (over the mixed
// matches; a fixed match is a hit for every result, whatever its tips) is looked at, and the
// fewest hits some allowed result gets from the best selected column is the system's worst case.
//
// A column hits a match when the result's tip is among the tips of its cell, so a mixed match with
// a cell "10" hits both "1" and "0" and an empty cell never hits. The distances from every result
// to the nearest column come from one breadth-first search over all 3^k results at once, started
// from every selected column.
namespace Verify {

struct Outcome
{
    std::int64_t results = 0; // allowed results
    // The fewest hits (0 to 13) an allowed result gets from its best selected column; 13 when no
    // result is allowed, 0 when no column is selected.
    int worst = 13;
    // One allowed result that gets only `worst` hits, as tip digits (0 = "1", 1 = "0", 2 = "2"),
    // match 1 first; fixed matches carry their first allowed tip. Meaningful when results > 0.
    std::array<std::uint8_t, TipPattern::Matches> worstResult{};

    // Whether the system holds the guarantee with this index (0 = "13" .. 3 = "10").
    bool holds(int guaranteeIndex) const { return worst >= TipPattern::Matches - guaranteeIndex; }
    // The worst result as 13 tip characters.
    QString worstResultText() const;
};

// `codes` holds 13 cell codes per column; `flags` one byte per column (non-zero = selected), or is
// empty, and then every column counts. Fails only when the columns' cells with several tips in
// mixed matches would make the search too large (never for systems this program generates).
Result<Outcome> check(const TipPattern &pattern, const TipRanges &ranges, const std::vector<std::uint8_t> &codes,
                      const std::vector<std::uint8_t> &flags = {});

} // namespace Verify
