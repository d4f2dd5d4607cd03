// The completion of the economical reduction: the results a candidate set leaves uncovered are
// covered greedily, each time by the allowed column that covers most of them, before the pruning
// drops what the added columns made redundant.
#include "systems/ReductionCover.h"

#include <cstddef>

namespace ReductionStages {

std::vector<Index> Cover::complete(std::vector<Index> words)
{
    const auto &inR = s.toCover();
    m_mult.assign(static_cast<std::size_t>(s.size), 0);
    for (const Index x : words) {
        s.ball(x, m_work, [&](Index z) {
            if (inR[static_cast<std::size_t>(z)])
                ++m_mult[static_cast<std::size_t>(z)];
        });
    }
    std::int64_t uncovered = 0;
    for (const Index y : s.coverWords())
        uncovered += m_mult[static_cast<std::size_t>(y)] == 0;
    if (uncovered > 0)
        repair(words, uncovered);
    return prune(words);
}

void Cover::repair(std::vector<Index> &words, std::int64_t uncovered)
{
    const auto &inA = s.inA;
    const auto &inR = s.toCover();
    m_gain.assign(static_cast<std::size_t>(s.size), 0);
    for (const Index y : s.coverWords()) {
        if (m_mult[static_cast<std::size_t>(y)] != 0)
            continue;
        s.ball(y, m_work, [&](Index z) {
            if (inA[static_cast<std::size_t>(z)])
                ++m_gain[static_cast<std::size_t>(z)];
        });
    }
    // The bucket queue of the allowed columns by gain, laid out flat: each bucket's columns in
    // one run of `queued` (descending, so the smallest comes first), and the stale entries that
    // moved down to a bucket on a stack of its own, taken before the bucket's run. A bucket of
    // vectors would hold the same entries in the same order, with room to grow besides; this one
    // holds each column once, as the completions of several tasks run side by side.
    const std::size_t buckets = static_cast<std::size_t>(s.ballSize) + 1;
    std::vector<std::int64_t> first(buckets + 1, 0);
    for (const Index w : s.words)
        ++first[m_gain[static_cast<std::size_t>(w)] + std::size_t(1)];
    first[1] = 0; // gain 0 is never queued
    for (std::size_t g = 1; g <= buckets; ++g)
        first[g] += first[g - 1];
    std::vector<std::int64_t> end(first.begin(), first.end() - 1);
    std::vector<Index> queued(static_cast<std::size_t>(first[buckets]));
    for (auto it = s.words.rbegin(); it != s.words.rend(); ++it) {
        const std::uint16_t gain = m_gain[static_cast<std::size_t>(*it)];
        if (gain > 0)
            queued[static_cast<std::size_t>(end[gain]++)] = *it;
    }
    std::vector<std::vector<Index>> moved(buckets);
    std::size_t top = buckets - 1;
    while (uncovered > 0) {
        while (moved[top].empty() && end[top] == first[top])
            --top;
        Index z;
        if (!moved[top].empty()) {
            z = moved[top].back();
            moved[top].pop_back();
        } else {
            z = queued[static_cast<std::size_t>(--end[top])];
        }
        const std::uint16_t gain = m_gain[static_cast<std::size_t>(z)];
        if (static_cast<std::size_t>(gain) != top) {
            // Gains only fall: a stale entry moves down to where it belongs now.
            if (gain > 0)
                moved[gain].push_back(z);
            continue;
        }
        words.push_back(z);
        s.ball(z, m_work, [&](Index y) {
            if (!inR[static_cast<std::size_t>(y)])
                return;
            if (m_mult[static_cast<std::size_t>(y)]++ != 0)
                return;
            --uncovered;
            s.ball(y, m_work, [&](Index w) {
                if (inA[static_cast<std::size_t>(w)])
                    --m_gain[static_cast<std::size_t>(w)];
            });
        });
    }
    std::vector<std::uint16_t>().swap(m_gain);
}

} // namespace ReductionStages
