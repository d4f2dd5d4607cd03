#pragma once

#include "results/Round.h"

#include <span>
#include <vector>

class ResultsHistory;

// How often a round ended with a given number of home wins, draws and away wins: every distinct
// combination of the three counts once, with the number of rounds that had it, the most frequent
// first and, among equally frequent ones, the one that appeared first in the history first.
namespace ResultsStatistics {

struct Combination
{
    int frequency = 0;
    TipCounts counts;
    bool operator==(const Combination &) const = default;
};

std::vector<Combination> collect(std::span<const TipCounts> rounds);

// The counted rows of the history, top row first; a row never counted is skipped.
std::vector<Combination> collect(const ResultsHistory &history);

} // namespace ResultsStatistics
