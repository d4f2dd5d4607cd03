#pragma once

#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <cstdint>
#include <vector>

// Generation done the plain way, step by step as the program's documentation describes it: an
// odometer over the mixed matches, and for every candidate the range test, the pattern test and
// the pairwise guarantee test against every column kept so far. Slow (quadratic in the number
// kept); the fast Generator is checked and measured against it.
struct ReferenceGenerationResult
{
    std::vector<std::uint8_t> columns; // 13 cell codes per kept column, back to back
    int kept = 0;
    std::int64_t examined = 0;
};

// With a rule, a candidate must also be taken by it, as a fourth test before the guarantee test.
ReferenceGenerationResult referenceGenerate(const TipPattern &pattern, const TipRanges &ranges,
                                            int guaranteeIndex, const ColumnRule &rule = {});
