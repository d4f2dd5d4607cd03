// The greedy of generation in the reduction's space: the allowed columns in ascending order, each
// kept unless a kept one lies within g of it. It gives every run a first system, and in the
// pattern's own order it is what the player gets without the reduction.
#include "systems/ReductionCover.h"

namespace ReductionStages {

std::vector<Index> Cover::inOrder()
{
    std::vector<std::uint8_t> near(static_cast<std::size_t>(s.size), 0);
    std::vector<Index> kept;
    for (const Index x : s.coverWords()) {
        if (near[static_cast<std::size_t>(x)])
            continue;
        kept.push_back(x);
        s.ball(x, m_work, [&](Index z) { near[static_cast<std::size_t>(z)] = 1; });
    }
    m_work += static_cast<std::int64_t>(s.coverWords().size());
    return kept;
}

} // namespace ReductionStages
