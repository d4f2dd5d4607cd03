// The tasks of the economical reduction's search: the whole-space task (the stored table, the
// greedy, codes of the whole space over parity-check matrices) and the group task (annealing a
// covering set of the group of syndromes for one matrix).
#include "systems/ReductionTasks.h"

#include "systems/ReductionCodes.h"
#include "systems/ReductionTable.h"

#include <algorithm>

namespace ReductionStages {

WholeSpaceTask::WholeSpaceTask(const Space &space, std::int64_t budget, int g) : Task(space, budget), m_g(g)
{
    m_mustFind = true;
    std::mt19937 rng(20240614u);
    for (const int r : rowChoices(space.k, g)) {
        Search search;
        search.h.r = r;
        const auto stored = std::find_if(kStoredCodes.begin(), kStoredCodes.end(),
                                         [&](const StoredCode &c) { return c.g == g && c.r == r; });
        const Index top = pow3(r);
        for (int p = 0; p < space.k; ++p) {
            Index column = stored != kStoredCodes.end() ? stored->column[static_cast<std::size_t>(p)] : 0;
            if (stored == kStoredCodes.end() || column >= top)
                column = 1 + static_cast<Index>(rng() % static_cast<std::uint32_t>(top - 1));
            search.h.column[static_cast<std::size_t>(p)] = column;
        }
        search.stored = stored != kStoredCodes.end() && space.k == kMaxMixed;
        m_searches.push_back(search);
    }
    // The stored codes are tried first, before anything else.
    std::stable_partition(m_searches.begin(), m_searches.end(), [](const Search &x) { return x.stored; });
    m_rng = rng;
}

void WholeSpaceTask::step()
{
    switch (m_phase++) {
    case 0:
        storedSets();
        for (Search &search : m_searches) {
            if (search.stored)
                trial(search);
        }
        return;
    case 1: {
        std::vector<Index> greedy = m_cover.inOrder();
        m_inOrder = static_cast<int>(greedy.size());
        offer(m_cover.complete(std::move(greedy)));
        return;
    }
    case 2:
        // On short spaces a plain greedy set cover from nothing can beat every code.
        if (static_cast<std::int64_t>(m_space.words.size()) * m_space.ballSize <= (std::int64_t(1) << 24)) {
            offer(m_cover.complete({}));
            return;
        }
        break;
    default:
        break;
    }
    m_phase = 3;
    if (m_searches.empty()) {
        m_done = true;
        return;
    }
    trial(m_searches[m_next]);
    m_next = (m_next + 1) % m_searches.size();
    // A small space runs out of better matrices long before the budget does.
    if (++m_sinceBest > 400)
        m_done = true;
}

void WholeSpaceTask::storedSets()
{
    for (const ReductionTable::Entry &entry : ReductionTable::entries()) {
        if (entry.triples != m_space.triples || entry.doubles != m_space.doubles || entry.g != m_g)
            continue;
        Matrix h;
        h.r = entry.rows;
        std::copy(entry.columns.begin(), entry.columns.end(), h.column.begin());
        const CoverSearch::Group group(entry.triples, entry.doubles, entry.g, h);
        std::vector<Index> words = CoverSearch::expand(group, entry.set, m_work);
        const Index singles = pow3(m_space.k - m_space.triples - m_space.doubles);
        std::vector<Index> allowed;
        allowed.reserve(words.size());
        for (const Index w : words) {
            if (m_space.inA[static_cast<std::size_t>(w * singles)])
                allowed.push_back(w * singles);
        }
        offer(m_cover.complete(std::move(allowed)));
    }
}

void WholeSpaceTask::trial(Search &search)
{
    Matrix h = search.h;
    if (search.score >= 0) {
        // One column of the matrix changed at random; kept when the system it gives is no
        // larger.
        const auto p = static_cast<std::size_t>(m_rng() % static_cast<std::uint32_t>(m_space.k));
        h.column[p] = 1 + static_cast<Index>(m_rng() % static_cast<std::uint32_t>(pow3(h.r) - 1));
    }
    const std::int64_t score = evaluate(h);
    if (search.score < 0 || score <= search.score) {
        search.h = h;
        search.score = score;
    }
}

std::int64_t WholeSpaceTask::evaluate(const Matrix &h)
{
    const std::vector<Index> syndromes = syndromeCover(h, m_space.k, m_g, m_work);
    if (m_space.everyColumnAllowed) {
        // The code covers by itself and its size is known without building it; only a code
        // that beats the best is built.
        const std::int64_t size = static_cast<std::int64_t>(syndromes.size()) * pow3(m_space.k - h.r);
        if (m_best != 0 && size >= static_cast<std::int64_t>(m_best))
            return size;
    }
    std::vector<Index> words = m_cover.complete(codeWords(m_space, h, syndromes, m_work));
    const auto size = static_cast<std::int64_t>(words.size());
    if (offer(std::move(words)))
        m_sinceBest = 0;
    return size;
}

GroupTask::GroupTask(const Space &space, std::int64_t budget, int g, const Matrix &h, std::uint32_t seed,
                     double temperature)
    : Task(space, budget), m_group(space.triples, space.doubles, g, h), m_annealer(m_group, seed, temperature)
{
    const auto n = static_cast<std::size_t>(m_group.size());
    m_lowest = (n + m_group.neighbourhood() - 1) / m_group.neighbourhood();
}

void GroupTask::step()
{
    if (!m_started) {
        m_started = true;
        m_annealer.start();
    } else {
        const std::int64_t before = m_annealer.work();
        m_annealer.run(std::max<std::int64_t>(m_budget / (kRounds * 4), 1), m_lowest);
        if (m_annealer.work() == before)
            m_done = true;
    }
    m_work = m_annealer.work() + m_expandWork;
    // The best set met the bound, or the search has long stopped finding smaller ones (small
    // groups run out of better sets long before the budget does).
    const std::int64_t stall = std::max<std::int64_t>(
        std::int64_t(1) << 24,
        std::int64_t(m_group.size()) * static_cast<std::int64_t>(m_group.neighbourhood()) * 1024);
    if (m_annealer.best().size() <= m_lowest || m_annealer.work() - m_annealer.improvedAt() > stall)
        m_done = true;
    if (m_annealer.best().size() < m_offered) {
        m_offered = m_annealer.best().size();
        std::vector<Index> words = CoverSearch::expand(m_group, m_annealer.best(), m_expandWork);
        const Index singles = pow3(m_space.k - m_space.triples - m_space.doubles);
        std::vector<Index> allowed;
        allowed.reserve(words.size());
        for (const Index w : words) {
            if (m_space.inA[static_cast<std::size_t>(w * singles)])
                allowed.push_back(w * singles);
        }
        std::int64_t before = m_work;
        std::vector<Index> complete = m_cover.complete(std::move(allowed));
        m_expandWork += m_work - before;
        offer(std::move(complete));
        m_work = m_annealer.work() + m_expandWork;
    }
}

} // namespace ReductionStages
