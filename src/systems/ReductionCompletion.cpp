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
    std::vector<std::vector<Index>> bucket(static_cast<std::size_t>(s.ballSize) + 1);
    for (auto it = s.words.rbegin(); it != s.words.rend(); ++it) {
        const std::int32_t gain = m_gain[static_cast<std::size_t>(*it)];
        if (gain > 0)
            bucket[static_cast<std::size_t>(gain)].push_back(*it);
    }
    std::size_t top = bucket.size() - 1;
    while (uncovered > 0) {
        while (bucket[top].empty())
            --top;
        const Index z = bucket[top].back();
        bucket[top].pop_back();
        const std::int32_t gain = m_gain[static_cast<std::size_t>(z)];
        if (static_cast<std::size_t>(gain) != top) {
            // Gains only fall: a stale entry moves down to where it belongs now.
            if (gain > 0)
                bucket[static_cast<std::size_t>(gain)].push_back(z);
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
    std::vector<std::int32_t>().swap(m_gain);
}

} // namespace ReductionStages
