// The pruning of the economical reduction: every column of a complete cover whose whole
// neighbourhood is covered twice or more is dropped, one at a time, so what remains still covers
// and no column can go.
#include "systems/ReductionCover.h"

#include <algorithm>

namespace ReductionStages {

std::vector<Index> Cover::prune(const std::vector<Index> &words)
{
    const auto &inR = s.toCover();
    std::vector<Index> kept;
    kept.reserve(words.size());
    // The columns added last were added for a few uncovered columns each; the code's own
    // columns, looked at last, are the ones the repair most often made redundant.
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        bool needed = false;
        s.ball(*it, m_work, [&](Index y) {
            if (inR[static_cast<std::size_t>(y)] && m_mult[static_cast<std::size_t>(y)] < 2)
                needed = true;
        });
        if (needed) {
            kept.push_back(*it);
            continue;
        }
        s.ball(*it, m_work, [&](Index y) {
            if (inR[static_cast<std::size_t>(y)])
                --m_mult[static_cast<std::size_t>(y)];
        });
    }
    std::vector<std::uint16_t>().swap(m_mult);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

} // namespace ReductionStages
