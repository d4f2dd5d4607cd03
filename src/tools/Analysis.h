#pragma once

#include "core/Limits.h"

#include <QString>

#include <array>

class SystemTable;
class TipPattern;

// How the tips are spread over the selected columns of a system: per match and tip how many
// selected columns hold the tip there, and per tip the fewest and the most times a single selected
// column holds it, over the mixed matches and over all 13.
namespace Analysis {

inline constexpr int Matches = Limits::Matches;
inline constexpr int Tips = 3; // by tip digit: 0 = "1", 1 = "0", 2 = "2"

// Lowest and highest count over the selected columns. With no selected column they keep their
// starting values, lowest 13 and highest 0.
struct Range
{
    int lowest = Matches;
    int highest = 0;
    bool operator==(const Range &) const = default;
};

struct Result
{
    // counts[m - 1][t]: selected columns whose cell in match m holds tip t.
    std::array<std::array<int, Tips>, Matches> counts{};
    std::array<Range, Tips> mixed{};
    std::array<Range, Tips> all{};
    // The system's selected count: the divisor of the shares.
    int selected = 0;
};

// One pass over the selected columns. A cell holds a tip when the tip's character occurs in it,
// so a fixed "10" counts for "1" and for "0". `mixed[m - 1]` says whether match m is mixed in the
// tip pattern at this moment; only those matches count toward the mixed ranges.
Result compute(const SystemTable &table, const std::array<bool, Matches> &mixed);
Result compute(const SystemTable &table, const TipPattern &pattern);

// A count with its share of the selected columns, "%d (%0.1f%%)", with the given decimal point:
// 3 of 8 gives "3 (37,5%)". With no selected column the share is 0, never a division by zero.
QString shareText(int count, int selected, const QString &decimalPoint);

// "%d - %d".
QString rangeText(const Range &range);

} // namespace Analysis
