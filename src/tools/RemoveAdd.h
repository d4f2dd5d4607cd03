#pragma once

#include "core/Limits.h"

#include <QString>

#include <array>
#include <cstdint>

class CurrentSystem;
class SystemTable;

// Removing and adding columns by a rule on how many 1s, 0s and 2s a column holds in chosen
// matches. Only the selection flags change: no column is deleted or created.
namespace RemoveAdd {

inline constexpr int Matches = Limits::Matches;
inline constexpr int Tips = 3; // by tip digit: 0 = "1", 1 = "0", 2 = "2"

// Lowest and highest count, each 0 to 13. Not tied together: a lowest value above the highest is
// allowed and holds for no count.
struct Range
{
    int lowest = 0;
    int highest = Matches;
    bool holds(int count) const { return lowest <= count && count <= highest; }
};

struct Rule
{
    std::array<bool, Matches> matches{}; // match m at m - 1: looked at
    std::array<Range, Tips> ranges{};
    std::array<bool, Tips> tips{}; // whose ranges take part
};

enum class Mode { Remove, Add };

// Whether a column (13 cell codes, match 1 first) meets the rule: in the matches looked at, each
// cell adds one to every tip whose character it holds (a fixed "10" counts for "1" and for "0"),
// and the column meets the rule when any ticked tip's count lies in its range. With no tip ticked
// nothing meets it.
bool meets(const Rule &rule, const std::uint8_t *cells);

// One pass over every column of the system: Remove clears the flag of each column that meets the
// rule, Add sets it; the other columns keep theirs. The whole pass is one announcement. Returns
// the count line the dialog shows afterwards.
QString pass(CurrentSystem &system, const Rule &rule, Mode mode);

// The dialog's own count line: "Wszystkich kombinacji: N" when every column is selected, else
// "Pozostałych kombinacji: S (wszystkich kombinacji - N)".
QString countLineText(int columns, int selected);

} // namespace RemoveAdd
