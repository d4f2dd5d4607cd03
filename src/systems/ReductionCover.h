#pragma once

// Turns any set of allowed columns into an irredundant cover of the allowed space, the stage every
// candidate of the economical reduction goes through: the completion (ReductionCompletion.cpp)
// covers greedily what the set leaves uncovered, the pruning (ReductionPruning.cpp) drops the
// columns no result needs; and the greedy of generation in the space's own order
// (ReductionGreedy.cpp), the first system every run has.

#include "systems/ReductionSpace.h"

#include <cstdint>
#include <vector>

namespace ReductionStages {

// The allowed columns a set leaves uncovered are covered greedily (each time the column that
// covers most of them, exact gains kept in a bucket queue), then every column whose whole
// neighbourhood is covered twice or more is dropped, one at a time, so what remains still covers.
class Cover
{
public:
    Cover(const Space &space, std::int64_t &work) : s(space), m_work(work) {}

    std::vector<Index> complete(std::vector<Index> words);

    // The greedy of generation in this space's order: each allowed column in ascending order (each
    // one the rule takes, when there is one) is kept unless a column kept before lies within g of it.
    std::vector<Index> inOrder();

private:
    void repair(std::vector<Index> &words, std::int64_t uncovered);
    std::vector<Index> prune(const std::vector<Index> &words);

    const Space &s;
    std::int64_t &m_work;
    std::vector<std::uint16_t> m_mult; // covering columns within g, per column to cover
    // Uncovered columns to cover within g, per allowed column: at most the neighbourhood's size,
    // 2,627 for 13 triples and "10".
    std::vector<std::uint16_t> m_gain;
};

} // namespace ReductionStages
