#pragma once

// The tasks of the economical reduction's search: each spends its own budget in steps and hands
// over the complete systems it finds. The whole-space task tries the stored table, the greedy and
// codes of the whole space; a group task anneals covering sets of the group of the triples'
// syndromes and the doubles for one matrix.

#include "systems/CoverSearch.h"
#include "systems/ReductionCover.h"
#include "systems/ReductionSpace.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace ReductionStages {

// A task spends its own budget in steps and hands over every complete system that beats its own
// best. Tasks share only what never changes during the run (the space), so they can run side by
// side.
class Task
{
public:
    Task(const Space &space, std::int64_t budget) : m_space(space), m_budget(budget), m_cover(space, m_work)
    {
    }
    virtual ~Task() = default;

    // Runs steps until the task's work reaches `until` (the step under way is completed).
    void runUntil(std::int64_t until)
    {
        until = std::min(until, m_budget);
        while (!m_done && (m_work < until || (m_mustFind && m_best == 0)))
            step();
        if (m_work >= m_budget)
            m_done = true;
    }

    bool done() const { return m_done; }
    std::int64_t work() const { return std::min(m_work, m_budget); }
    std::int64_t budget() const { return m_budget; }
    std::vector<std::vector<Index>> takeFound() { return std::move(m_found); }
    void stop() { m_done = true; }

protected:
    virtual void step() = 0;

    // Keeps a complete system when it beats the task's own best; true when it did.
    bool offer(std::vector<Index> words)
    {
        if (m_best != 0 && words.size() >= m_best)
            return false;
        m_best = words.size();
        m_found.push_back(std::move(words));
        return true;
    }

    const Space &m_space;
    std::int64_t m_work = 0;
    std::int64_t m_budget;
    bool m_done = false;
    bool m_mustFind = false; // runs on until it has a system, whatever its share of a round
    std::size_t m_best = 0;
    Cover m_cover;
    std::vector<std::vector<Index>> m_found;
};

// The first task: the stored table of covering sets, the greedy of generation in the space's own
// order, a plain greedy set cover where it is cheap, then the search over parity-check matrices
// of the whole space. It is the one task that always has a system after its first round.
class WholeSpaceTask : public Task
{
public:
    WholeSpaceTask(const Space &space, std::int64_t budget, int g);

    // Columns of the greedy of generation in the space's order; -1 before it ran.
    int inOrder() const { return m_inOrder; }

private:
    struct Search
    {
        Matrix h;
        std::int64_t score = -1; // columns of the complete system from h; -1 before the first try
        bool stored = false;     // h starts as a stored code of the whole space
    };

    void step() override;
    // The covering sets found by long runs of the search offline, where the table has this space's
    // kinds of matches.
    void storedSets();
    void trial(Search &search);
    std::int64_t evaluate(const Matrix &h);

    int m_g;
    int m_inOrder = -1;
    int m_phase = 0;
    int m_sinceBest = 0;
    std::vector<Search> m_searches;
    std::size_t m_next = 0;
    std::mt19937 m_rng;
};

// A search of covering sets of the group of the triples' syndromes and the doubles (see
// CoverSearch) for one matrix, by annealing; each better set becomes a system.
class GroupTask : public Task
{
public:
    GroupTask(const Space &space, std::int64_t budget, int g, const Matrix &h, std::uint32_t seed,
              double temperature);

private:
    void step() override;

    CoverSearch::Group m_group;
    CoverSearch::Annealer m_annealer;
    std::size_t m_lowest = 0;
    std::size_t m_offered = SIZE_MAX;
    std::int64_t m_expandWork = 0;
    bool m_started = false;
};

} // namespace ReductionStages
