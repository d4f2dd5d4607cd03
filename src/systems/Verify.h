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
// from every selected column (a column with cells of several tips stands for every word its cells
// allow). Where that start would be too large, every result is compared with the columns, the
// search for a result stopping at the first column that leaves it no worse than the worst so far.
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

// Beyond this many start words of the breadth-first search (cells with several tips in mixed
// matches make a column stand for many words) the proof scans the columns for every result
// instead, which gives the same outcome.
inline constexpr std::int64_t DefaultExpansionLimit = std::int64_t(1) << 26;

// `codes` holds 13 cell codes per column; `flags` one byte per column (non-zero = selected), or is
// empty, and then every column counts. Every system is proven, whatever its cells hold; the
// result type stays for callers that report failures alike.
//
// With a rule (the player's filters), only the allowed results the rule takes count: a result is
// judged as the column of its mixed tips and the pattern's fixed cells.
Result<Outcome> check(const TipPattern &pattern, const TipRanges &ranges, const std::vector<std::uint8_t> &codes,
                      const std::vector<std::uint8_t> &flags = {},
                      std::int64_t expansionLimit = DefaultExpansionLimit, const ColumnRule &rule = {});

// The answers of Prověř záruku, their counts in the right Czech form: the guarantee holds ("nejhorší
// z 1 výsledku má 12 zásahů"), with `restricted` for results the filters narrowed, or fails at
// `result` (13 tip characters) with `worst` hits.
QString holdsText(int guarantee, std::int64_t results, bool restricted, int worst);
QString failsText(int guarantee, const QString &result, int worst);

} // namespace Verify
