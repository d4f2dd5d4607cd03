#pragma once

#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <cstring>

// Tip patterns the tests and benchmarks build again and again, written short.
namespace Patterns {

// Ranges that let every column through.
inline const TipRanges OpenRanges{0, 13, 0, 13, 0, 13};

// Matches 1..count mixed with all three tips; the rest fixed with no tip.
inline TipPattern openMixed(int count)
{
    TipPattern p;
    for (int m = 1; m <= count; ++m) {
        p.setMixed(m, true);
        for (int tip : {1, 0, 2})
            p.setButton(m, tip, true);
    }
    return p;
}

// One letter per match: "3" an open mixed match; "a" / "b" / "c" a mixed match with tips 10 / 12 /
// 02; "x" a mixed match with no tip; "f" a fixed match with "1", "d" a fixed match with "02", "g" a
// fixed match with no tip. Matches beyond the text are fixed with "1".
inline TipPattern fromLetters(const char *text)
{
    TipPattern p;
    const int length = static_cast<int>(std::strlen(text));
    for (int m = 1; m <= TipPattern::Matches; ++m) {
        const char c = m <= length ? text[m - 1] : 'f';
        p.setMixed(m, c == '3' || c == 'a' || c == 'b' || c == 'c' || c == 'x');
        p.setButton(m, 1, c == '3' || c == 'a' || c == 'b' || c == 'f');
        p.setButton(m, 0, c == '3' || c == 'a' || c == 'c' || c == 'd');
        p.setButton(m, 2, c == '3' || c == 'b' || c == 'c' || c == 'd');
    }
    return p;
}

} // namespace Patterns
