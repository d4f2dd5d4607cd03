#include "results/ResultsStatistics.h"

#include "results/ResultsHistory.h"

#include <algorithm>
#include <array>

namespace ResultsStatistics {

std::vector<Combination> collect(std::span<const TipCounts> rounds)
{
    // Each count is 0 to 13, so a combination's place in the list is found by index, not by a
    // search of the list for every round.
    constexpr int Side = Round::Matches + 1;
    std::array<int, Side * Side * Side> slot;
    slot.fill(-1);
    std::vector<Combination> list;
    for (const TipCounts &c : rounds) {
        const int key = (c.ones * Side + c.draws) * Side + c.twos;
        int &index = slot[std::size_t(key)];
        if (index < 0) {
            index = static_cast<int>(list.size());
            list.push_back({0, c});
        }
        ++list[std::size_t(index)].frequency;
    }
    // The list is in order of first appearance; a stable sort keeps that order among ties.
    std::stable_sort(list.begin(), list.end(),
                     [](const Combination &a, const Combination &b) { return a.frequency > b.frequency; });
    return list;
}

std::vector<Combination> collect(const ResultsHistory &history)
{
    std::vector<TipCounts> counted;
    counted.reserve(std::size_t(history.rowCount()));
    for (int r = 0; r < history.rowCount(); ++r) {
        if (history.isCounted(r))
            counted.push_back(history.counts(r));
    }
    return collect(counted);
}

} // namespace ResultsStatistics
