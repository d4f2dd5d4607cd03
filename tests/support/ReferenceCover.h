#pragma once

#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <array>
#include <cstdint>
#include <vector>

// The guarantee of a system checked the plain way: every allowed result (an odometer over the
// mixed matches, tips of the pattern, counts within the ranges) against every selected column,
// hits counted cell by cell. Slow (results times columns); the breadth-first proof is checked and
// measured against it.
struct ReferenceCoverResult
{
    std::int64_t results = 0;
    int worst = 13; // 13 when no result is allowed, 0 when no column is selected
};

// The allowed results: one tip digit per match (0 = "1", 1 = "0", 2 = "2"); fixed matches 0.
std::vector<std::array<std::uint8_t, 13>> referenceAllowedResults(const TipPattern &pattern,
                                                                  const TipRanges &ranges);

// Hits of one column (13 cell codes) for a result: a fixed match always hits, a mixed match when
// the result's tip is among the tips of the cell.
int referenceHits(const TipPattern &pattern, const std::uint8_t *column, const std::array<std::uint8_t, 13> &result);

// flags empty: every column counts.
ReferenceCoverResult referenceWorstHits(const TipPattern &pattern, const TipRanges &ranges,
                                        const std::vector<std::uint8_t> &codes,
                                        const std::vector<std::uint8_t> &flags = {});
