#pragma once

#include "results/Round.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

class ResultsHistory;
class SystemTable;

// A system against the whole results history: for every complete round (all 13 results entered),
// how many selected columns hit 13, 12, 11 and 10 matches, and the totals over the rounds. A column
// hits a match when its cell holds the match's result, as in the round test.
namespace HistoryTest {

inline constexpr int Classes = 4; // 13, 12, 11, 10 hits

struct RoundOutcome
{
    int row = 0; // the round's row in the history (0-based)
    QString date;
    // counts[k]: selected columns with 13 - k hits.
    std::array<int, Classes> counts{};
    bool operator==(const RoundOutcome &) const = default;
};

struct Outcome
{
    std::vector<RoundOutcome> rounds;
    std::array<qint64, Classes> totals{};
    bool operator==(const Outcome &) const = default;
};

// The table is only read; rounds that are not complete are left out.
Outcome run(std::span<const Round> rounds, const SystemTable &table);
Outcome run(const ResultsHistory &history, const SystemTable &table);

} // namespace HistoryTest
