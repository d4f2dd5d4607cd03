#include "systems/Reduction.h"

#include "core/Chunks.h"
#include "systems/Cells.h"
#include "systems/CoverSearch.h"
#include "systems/ReductionTable.h"
#include "systems/SystemTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <thread>

namespace {

using CoverSearch::Index;
using CoverSearch::Matrix;
using CoverSearch::pow3;
using CoverSearch::tritNegate;
using CoverSearch::tritSum;
constexpr int kMaxMixed = Cells::Matches;
constexpr int kMaxRows = 12; // syndromes of up to 12 trits: three chunks of four
constexpr std::array<int, 3> kSelectorOfDigit = {1, 0, 2};

// The work is spent in rounds: in each round every task that is not done gets its share, the tasks
// of a round run side by side, and what they found is taken in task order. Rounds and shares
// depend on the budget alone, so the result is the same whatever the number of cores and however
// the caller slices the run.
constexpr int kRounds = 48;

// ---- The space of allowed columns ---------------------------------------------------------------

// The mixed matches are looked at in a fixed order of their own, whatever order the pattern lists
// them in: triples (three tips allowed) first, then doubles, then matches with one tip, each kind
// in the order of its tips and then of the match. A coordinate's digit v is its v-th allowed tip,
// so a double always takes the digits 0 and 1. A column is the number whose base-3 digits are its
// coordinates' digits, the first coordinate the most significant. The product space is every
// number whose digits are allowed; the allowed columns are those of it that also pass the ranges.
// Reordering matches and renaming a double's tips are symmetries of the problem (the ranges count
// tips whatever match they stand in), so the same kinds of matches give the same work and the same
// number of columns.
struct Space
{
    struct Steps
    {
        int count = 0;
        std::array<Index, 2> delta{};
    };

    int k = 0;
    int g = 0;
    int triples = 0;
    int doubles = 0;
    Index size = 1;
    std::array<Index, kMaxMixed> weight{};
    std::array<int, kMaxMixed> arity{};
    std::array<std::array<Steps, 3>, kMaxMixed> others{}; // to the other allowed digits, by digit
    std::vector<std::uint8_t> inA;                        // 1 = allowed column
    std::vector<Index> words;                             // the allowed columns, ascending
    std::int64_t ballSize = 1;                            // neighbourhood within the product space
    bool everyColumnAllowed = false;
    // With a rule on columns (the player's filters), the results to cover are the allowed columns
    // the rule takes, while a system may still use any allowed column.
    bool restricted = false;
    std::vector<std::uint8_t> inR; // 1 = a result to cover, when restricted
    std::vector<Index> targets;    // those results, ascending

    const std::vector<std::uint8_t> &toCover() const { return restricted ? inR : inA; }
    const std::vector<Index> &coverWords() const { return restricted ? targets : words; }

    using Digits = std::array<std::uint8_t, kMaxMixed>;

    void digitsOf(Index x, Digits &digits) const
    {
        for (int p = k - 1; p >= 0; --p) {
            digits[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(x % 3);
            x /= 3;
        }
    }

    // Calls f(z) for every z of the product space within distance g of x, x itself included.
    template <typename F> void ball(Index x, std::int64_t &work, F &&f) const
    {
        Digits digits;
        digitsOf(x, digits);
        work += ballSize;
        f(x);
        walk(x, 0, g, digits, f);
    }

    template <typename F> void walk(Index x, int from, int left, const Digits &digits, F &f) const
    {
        for (int p = from; p < k; ++p) {
            const Steps &s = others[static_cast<std::size_t>(p)][digits[static_cast<std::size_t>(p)]];
            for (int a = 0; a < s.count; ++a) {
                const Index z = x + s.delta[static_cast<std::size_t>(a)];
                f(z);
                if (left > 1)
                    walk(z, p + 1, left - 1, digits, f);
            }
        }
    }
};

// ---- Completing and pruning a set of columns ----------------------------------------------------

// Turns any set of allowed columns into an irredundant cover of the allowed space: the allowed
// columns it leaves uncovered are covered greedily (each time the column that covers most of them,
// exact gains kept in a bucket queue), then every column whose whole neighbourhood is covered
// twice or more is dropped, one at a time, so what remains still covers.
class Cover
{
public:
    Cover(const Space &space, std::int64_t &work) : s(space), m_work(work) {}

    std::vector<Index> complete(std::vector<Index> words)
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

    // The greedy of generation in this space's order: each allowed column in ascending order (each
    // one the rule takes, when there is one) is kept unless a column kept before lies within g of it.
    std::vector<Index> inOrder()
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

private:
    void repair(std::vector<Index> &words, std::int64_t uncovered)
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

    std::vector<Index> prune(const std::vector<Index> &words)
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

    const Space &s;
    std::int64_t &m_work;
    std::vector<std::uint16_t> m_mult; // covering columns within g, per column to cover
    std::vector<std::int32_t> m_gain;  // uncovered columns to cover within g, per allowed column
};

// ---- Codes of the whole space from parity-check matrices over GF(3) -----------------------------

// The code of H and S over every coordinate: every word whose syndrome lies in S. S is chosen so
// that every syndrome is S plus the syndrome of at most g changes; then every word lies within g
// of the code. S comes from a greedy cover of GF(3)^r by translates of that set of small
// syndromes. (Doubles count as triples here; the words that use a tip they lack are dropped
// and the cover completed.)
std::vector<Index> syndromeCover(const Matrix &h, int k, int g, std::int64_t &work)
{
    const Index size = pow3(h.r);
    std::vector<std::uint8_t> inB(static_cast<std::size_t>(size), 0);
    std::vector<Index> small;
    const auto addSmall = [&](Index v) {
        if (!inB[static_cast<std::size_t>(v)]) {
            inB[static_cast<std::size_t>(v)] = 1;
            small.push_back(v);
        }
    };
    addSmall(0);
    // Every combination of at most g columns with coefficients 1 or 2.
    const auto combine = [&](auto &self, Index v, int from, int left) -> void {
        for (int p = from; p < k; ++p) {
            const Index c = h.column[static_cast<std::size_t>(p)];
            for (const Index step : {c, tritNegate(c)}) {
                const Index next = tritSum(v, step);
                addSmall(next);
                if (left > 1)
                    self(self, next, p + 1, left - 1);
            }
        }
    };
    combine(combine, 0, 0, g);
    std::vector<Index> negSmall;
    negSmall.reserve(small.size());
    for (const Index b : small)
        negSmall.push_back(tritNegate(b));

    const auto full = static_cast<std::int32_t>(small.size());
    std::vector<std::int32_t> gain(static_cast<std::size_t>(size), full);
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(size), 0);
    std::vector<std::vector<Index>> bucket(small.size() + 1);
    for (Index s = size - 1; s >= 0; --s)
        bucket[static_cast<std::size_t>(full)].push_back(s);
    std::size_t top = small.size();
    Index remaining = size;
    std::vector<Index> chosen;
    while (remaining > 0) {
        while (bucket[top].empty())
            --top;
        const Index s = bucket[top].back();
        bucket[top].pop_back();
        if (static_cast<std::size_t>(gain[static_cast<std::size_t>(s)]) != top) {
            if (gain[static_cast<std::size_t>(s)] > 0)
                bucket[static_cast<std::size_t>(gain[static_cast<std::size_t>(s)])].push_back(s);
            continue;
        }
        chosen.push_back(s);
        for (const Index b : small) {
            const Index u = tritSum(s, b);
            if (covered[static_cast<std::size_t>(u)])
                continue;
            covered[static_cast<std::size_t>(u)] = 1;
            --remaining;
            // Every translate that holds u gains one uncovered syndrome less.
            for (const Index nb : negSmall)
                --gain[static_cast<std::size_t>(tritSum(u, nb))];
            work += full;
        }
    }
    work += static_cast<std::int64_t>(size) + static_cast<std::int64_t>(small.size()) * 4;
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// The allowed columns whose syndrome lies in S.
std::vector<Index> codeWords(const Space &space, const Matrix &h, const std::vector<Index> &syndromes,
                             std::int64_t &work)
{
    const int k = space.k;
    const int lowCount = std::min(k, 7);
    const Index lowSize = pow3(lowCount);
    const Index highSize = pow3(k - lowCount);
    // Syndromes of the high and the low digits separately; a word's is their sum.
    const auto table = [&](int first, int count, Index tableSize) {
        std::vector<Index> out(static_cast<std::size_t>(tableSize), 0);
        for (Index x = 1; x < tableSize; ++x) {
            // x differs from x - its lowest non-zero digit's place by that digit's column once.
            Index rest = x;
            int p = first + count - 1;
            while (rest % 3 == 0) {
                rest /= 3;
                --p;
            }
            const Index place = pow3(first + count - 1 - p);
            out[static_cast<std::size_t>(x)] =
                tritSum(out[static_cast<std::size_t>(x - place)], h.column[static_cast<std::size_t>(p)]);
        }
        return out;
    };
    const std::vector<Index> high = table(0, k - lowCount, highSize);
    const std::vector<Index> low = table(k - lowCount, lowCount, lowSize);
    std::vector<std::uint8_t> inS(static_cast<std::size_t>(pow3(h.r)), 0);
    for (const Index s : syndromes)
        inS[static_cast<std::size_t>(s)] = 1;
    std::vector<Index> words;
    for (const Index x : space.words) {
        const Index syndrome =
            tritSum(high[static_cast<std::size_t>(x / lowSize)], low[static_cast<std::size_t>(x % lowSize)]);
        if (inS[static_cast<std::size_t>(syndrome)])
            words.push_back(x);
    }
    work += static_cast<std::int64_t>(space.words.size()) * 2 + highSize + lowSize;
    return words;
}

// Codes for all 13 matches mixed, the whole-space search's starting points there: the ternary
// Hamming code for "12", the Golay code with two free matches for "11" (6,561 columns), and for
// "10" a matrix found by a longer run of this search whose greedy syndrome cover has 6 syndromes
// (1,458 columns). Shorter spaces start from their first columns. Trit j of a column is its j-th
// base-3 digit.
struct StoredCode
{
    int g;
    int r;
    std::array<Index, kMaxMixed> column;
};

constexpr std::array<StoredCode, 3> kStoredCodes = {{
    // The 13 points of the projective plane over GF(3): a perfect code of radius 1.
    {1, 3, {1, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    // The ternary Golay code (columns t^i mod t^5 + t^4 - t^3 + t^2 - 1, perfect of radius 2) and
    // two free matches.
    {2, 5, {1, 3, 9, 27, 81, 208, 203, 188, 116, 43, 129, 0, 0}},
    {3, 8, {4734, 6113, 6458, 330, 2201, 1818, 3747, 4029, 5182, 3060, 1928, 5623, 1946}},
}};

// The rows worth trying for k mixed matches and guarantee g: syndromes of at most g changes number
// about V (the neighbourhood's size), so the syndrome space should be a small multiple of V.
std::vector<int> rowChoices(int k, int g)
{
    std::int64_t ball = 0, binom = 1, twos = 1;
    for (int j = 0; j <= g && j <= k; ++j) {
        ball += binom * twos;
        binom = binom * (k - j) / (j + 1);
        twos *= 2;
    }
    std::vector<int> rows;
    for (int r = 1; r <= std::min(k, kMaxRows); ++r) {
        const std::int64_t size = pow3(r);
        if (size * 3 >= ball && size <= ball * 9)
            rows.push_back(r);
    }
    if (rows.empty())
        rows.push_back(std::max(1, std::min(k, kMaxRows)));
    return rows;
}

// ---- The tasks of the search --------------------------------------------------------------------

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
    WholeSpaceTask(const Space &space, std::int64_t budget, int g) : Task(space, budget), m_g(g)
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

    // Columns of the greedy of generation in the space's order; -1 before it ran.
    int inOrder() const { return m_inOrder; }

private:
    struct Search
    {
        Matrix h;
        std::int64_t score = -1; // columns of the complete system from h; -1 before the first try
        bool stored = false;     // h starts as a stored code of the whole space
    };

    void step() override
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
            if (static_cast<std::int64_t>(m_space.words.size()) * m_space.ballSize <=
                (std::int64_t(1) << 24)) {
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

    // The covering sets found by long runs of the search offline, where the table has this space's
    // kinds of matches.
    void storedSets()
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

    void trial(Search &search)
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

    std::int64_t evaluate(const Matrix &h)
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
              double temperature)
        : Task(space, budget), m_group(space.triples, space.doubles, g, h),
          m_annealer(m_group, seed, temperature)
    {
        const auto n = static_cast<std::size_t>(m_group.size());
        m_lowest = (n + m_group.neighbourhood() - 1) / m_group.neighbourhood();
    }

private:
    void step() override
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

    CoverSearch::Group m_group;
    CoverSearch::Annealer m_annealer;
    std::size_t m_lowest = 0;
    std::size_t m_offered = SIZE_MAX;
    std::int64_t m_expandWork = 0;
    bool m_started = false;
};

// A matrix for the triples with r rows and full rank, its columns pairwise independent where there
// are enough of them: for five rows the columns of the Golay code's parity check, which the seed
// picks; for as many rows as triples the unit matrix (the search then runs over the columns
// themselves).
Matrix groupMatrix(int triples, int r, std::mt19937 &rng)
{
    Matrix h;
    h.r = r;
    if (r == triples) {
        for (int p = 0; p < triples; ++p)
            h.column[static_cast<std::size_t>(p)] = pow3(p);
        return h;
    }
    constexpr std::array<Index, 11> golay = {1, 3, 9, 27, 81, 208, 203, 188, 116, 43, 129};
    if (r == 5 && triples <= 11) {
        std::array<Index, 11> pick = golay;
        for (std::size_t i = pick.size() - 1; i > 0; --i)
            std::swap(pick[i], pick[rng() % (i + 1)]);
        std::copy(pick.begin(), pick.begin() + triples, h.column.begin());
        return h;
    }
    // Projective points: the non-zero vectors whose first non-zero trit is 1.
    std::vector<Index> points;
    for (Index v = 1; v < pow3(r); ++v) {
        Index rest = v;
        while (rest % 3 == 0)
            rest /= 3;
        if (rest % 3 == 1)
            points.push_back(v);
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        for (std::size_t i = points.size() - 1; i > 0; --i)
            std::swap(points[i], points[rng() % (i + 1)]);
        for (int p = 0; p < triples; ++p)
            h.column[static_cast<std::size_t>(p)] = points[static_cast<std::size_t>(p) % points.size()];
        if (CoverSearch::rank(h, triples) == r)
            break;
    }
    return h;
}

} // namespace

// ---- The reduction ------------------------------------------------------------------------------

struct Reduction::Impl
{
    TipPattern pattern;
    TipRanges ranges;
    ColumnRule rule;
    int g = 0;
    std::int64_t budget = 0;
    int threads = 0;
    // Where each coordinate of a space comes from: its match, and the tip digit of each of its
    // digits.
    struct Order
    {
        std::array<int, kMaxMixed> matchOf{};
        std::array<std::array<int, 3>, kMaxMixed> tipOf{};
        bool operator==(const Order &) const = default;
    };
    Space space;
    Order order;
    std::array<std::uint8_t, Cells::Matches> columnTemplate{};
    WholeSpaceTask *whole = nullptr;

    bool done = false;
    int greedy = -1;
    bool greedyChecked = false;
    std::int64_t lower = 0;
    std::int64_t setupWork = 0;
    std::vector<Index> best;
    bool haveBest = false;
    std::vector<std::uint8_t> columns;
    std::vector<std::unique_ptr<Task>> tasks;
    int round = 0;

    void buildSpace(Space &s, Order &o, bool sorted);
    void restrict(Space &s, const Order &o);
    void buildTasks();
    void runRound();
    void finish();
    void offer(std::vector<Index> words);
    std::vector<Index> wordsOf(const std::vector<std::uint8_t> &codes) const;
    std::vector<std::uint8_t> columnsOf(const std::vector<Index> &words, const Space &s,
                                        const Order &o) const;
    void buildColumns();
    std::int64_t workDone() const;
};

Reduction::Reduction(const TipPattern &pattern, const TipRanges &ranges, int guaranteeIndex,
                     std::int64_t budget, const ColumnRule &rule)
    : d(std::make_unique<Impl>())
{
    Q_ASSERT(guaranteeIndex >= 0 && guaranteeIndex <= 3);
    d->pattern = pattern;
    d->ranges = ranges;
    d->rule = rule;
    d->g = std::clamp(guaranteeIndex, 0, 3);
    d->budget = std::max<std::int64_t>(budget, 1);
    d->threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    d->buildSpace(d->space, d->order, true);

    const Space &s = d->space;
    const auto allowed = static_cast<std::int64_t>(s.coverWords().size());
    d->lower = d->g == 0 ? std::min<std::int64_t>(allowed, SystemTable::GenerationLimit + 1)
                         : (allowed + s.ballSize - 1) / s.ballSize;
    if (allowed == 0 || d->g == 0) {
        // Nothing to search: no column at all, or every allowed column as generation keeps them,
        // in generation's order.
        if (d->g == 0 && allowed > 0) {
            Generator generator(pattern, ranges, 0, rule);
            generator.runAll();
            d->greedy = generator.kept();
            d->columns = generator.takeColumns();
            d->best.assign(static_cast<std::size_t>(generator.kept()), 0);
        }
        d->haveBest = true;
        d->done = true;
        return;
    }
    d->buildTasks();
}

Reduction::~Reduction() = default;

void Reduction::Impl::buildSpace(Space &s, Order &o, bool sorted)
{
    s.g = g;
    struct Mixed
    {
        int match;
        int mask; // bit d: tip digit d allowed
        int arity;
    };
    std::vector<Mixed> mixed;
    for (int m = 1; m <= Cells::Matches; ++m) {
        if (!pattern.isMixed(m)) {
            columnTemplate[static_cast<std::size_t>(m - 1)] = pattern.tipsCode(m);
            continue;
        }
        Mixed x{m, 0, 0};
        for (int digit = 0; digit < 3; ++digit) {
            if (pattern.isButtonDown(m, kSelectorOfDigit[static_cast<std::size_t>(digit)])) {
                x.mask |= 1 << digit;
                ++x.arity;
            }
        }
        mixed.push_back(x);
    }
    if (sorted) {
        std::stable_sort(mixed.begin(), mixed.end(), [](const Mixed &a, const Mixed &b) {
            if (a.arity != b.arity)
                return a.arity > b.arity;
            return a.mask < b.mask;
        });
    }
    s.k = static_cast<int>(mixed.size());
    for (int p = 0; p < s.k; ++p) {
        const auto pu = static_cast<std::size_t>(p);
        o.matchOf[pu] = mixed[pu].match;
        s.arity[pu] = mixed[pu].arity;
        s.triples += mixed[pu].arity == 3;
        s.doubles += mixed[pu].arity == 2;
        for (int digit = 0, v = 0; digit < 3; ++digit) {
            if (mixed[pu].mask & (1 << digit))
                o.tipOf[pu][static_cast<std::size_t>(v++)] = digit;
        }
    }
    const int k = s.k;
    s.size = pow3(k);
    for (int p = 0; p < k; ++p) {
        const auto pu = static_cast<std::size_t>(p);
        s.weight[pu] = pow3(k - 1 - p);
        for (int from = 0; from < s.arity[pu]; ++from) {
            for (int to = 0; to < s.arity[pu]; ++to) {
                if (to != from) {
                    Space::Steps &st = s.others[pu][static_cast<std::size_t>(from)];
                    st.delta[static_cast<std::size_t>(st.count++)] = (to - from) * s.weight[pu];
                }
            }
        }
    }
    // The neighbourhood's size in the product space: sum over at most g changed matches of the
    // product of their other choices.
    std::vector<std::int64_t> byChanges(static_cast<std::size_t>(g) + 1, 0);
    byChanges[0] = 1;
    for (int p = 0; p < k; ++p) {
        for (int j = g; j >= 1; --j)
            byChanges[static_cast<std::size_t>(j)] += byChanges[static_cast<std::size_t>(j - 1)] *
                                                      std::max(s.arity[static_cast<std::size_t>(p)] - 1, 0);
    }
    s.ballSize = 0;
    for (const std::int64_t n : byChanges)
        s.ballSize += n;

    s.inA.assign(static_cast<std::size_t>(s.size), 0);
    std::int64_t product = 1;
    for (int p = 0; p < k; ++p)
        product *= s.arity[static_cast<std::size_t>(p)];
    for (Index x = 0; x < s.size; ++x) {
        int c[3] = {0, 0, 0};
        bool ok = true;
        Index rest = x;
        for (int p = k - 1; p >= 0 && ok; --p) {
            const int digit = rest % 3;
            rest /= 3;
            ok = digit < s.arity[static_cast<std::size_t>(p)];
            if (ok)
                ++c[o.tipOf[static_cast<std::size_t>(p)][static_cast<std::size_t>(digit)]];
        }
        ok = ok && ranges.min1 <= c[0] && c[0] <= ranges.max1 && ranges.min0 <= c[1] && c[1] <= ranges.max0 &&
             ranges.min2 <= c[2] && c[2] <= ranges.max2;
        if (ok) {
            s.inA[static_cast<std::size_t>(x)] = 1;
            s.words.push_back(x);
        }
    }
    s.everyColumnAllowed = static_cast<std::int64_t>(s.words.size()) == product;
    setupWork += s.size;
    if (rule)
        restrict(s, o);
}

// Marks the allowed columns the rule takes as the results to cover. The columns are judged in a
// few chunks at once, each writing its own bytes.
void Reduction::Impl::restrict(Space &s, const Order &o)
{
    s.restricted = true;
    // A code no longer covers by itself what is to be covered, so its size says nothing.
    s.everyColumnAllowed = false;
    s.inR.assign(static_cast<std::size_t>(s.size), 0);
    const auto count = static_cast<std::int64_t>(s.words.size());
    Chunks::run(
        count, 100000,
        [&](int, std::int64_t first, std::int64_t last) {
            std::array<std::uint8_t, Cells::Matches> column{};
            for (std::int64_t i = first; i < last; ++i) {
                Index x = s.words[static_cast<std::size_t>(i)];
                std::copy(columnTemplate.begin(), columnTemplate.end(), column.begin());
                for (int p = s.k - 1; p >= 0; --p) {
                    const auto pu = static_cast<std::size_t>(p);
                    column[static_cast<std::size_t>(o.matchOf[pu] - 1)] =
                        Cells::codeOfDigit(o.tipOf[pu][static_cast<std::size_t>(x % 3)]);
                    x /= 3;
                }
                if (rule(column.data()))
                    s.inR[static_cast<std::size_t>(s.words[static_cast<std::size_t>(i)])] = 1;
            }
        },
        threads);
    for (const Index x : s.words) {
        if (s.inR[static_cast<std::size_t>(x)])
            s.targets.push_back(x);
    }
    setupWork += count * 4;
}

void Reduction::Impl::buildTasks()
{
    // A fifth of the budget for the whole-space task, the rest shared by the group searches; without
    // a group worth searching the whole-space task takes it all.
    const Space &s = space;
    struct Plan
    {
        int r;
        std::uint32_t seed;
        double temperature;
    };
    std::vector<Plan> plans;
    if (s.triples + s.doubles > 0) {
        // Groups where a covering set needs from a few to about a hundred elements (the group's
        // size over the neighbourhood's): smaller ones leave the search no room, larger ones take
        // it too long. The three largest such, two searches each.
        constexpr Index kGroupLimit = 60000;
        std::vector<int> rows;
        for (int r = s.triples; r >= (s.triples > 0 ? 1 : 0) && rows.size() < 3; --r) {
            const std::int64_t n = (std::int64_t(1) << s.doubles) * pow3(r);
            if (n > kGroupLimit)
                continue;
            std::mt19937 rng(1000u + static_cast<std::uint32_t>(r));
            const CoverSearch::Group group(s.triples, s.doubles, g, groupMatrix(s.triples, r, rng));
            const double elements = static_cast<double>(n) / static_cast<double>(group.neighbourhood());
            setupWork += n;
            // Groups whose neighbourhoods are large besides (13 triples and "10") make every step
            // of the search slow and gain nothing over the smaller ones.
            if (elements > 120 ||
                n * static_cast<std::int64_t>(group.neighbourhood()) > (std::int64_t(1) << 26))
                continue;
            if (elements < 2)
                break;
            rows.push_back(r);
        }
        for (const int r : rows) {
            plans.push_back({r, 1000u + static_cast<std::uint32_t>(r), 0.45});
            plans.push_back({r, 2000u + static_cast<std::uint32_t>(r), 0.6});
        }
    }
    const std::int64_t steps = budget * 1024;
    const std::int64_t wholeBudget = plans.empty() ? steps : steps / 5;
    auto first = std::make_unique<WholeSpaceTask>(s, wholeBudget, g);
    whole = first.get();
    tasks.push_back(std::move(first));
    for (const Plan &plan : plans) {
        std::mt19937 rng(plan.seed);
        const Matrix h = groupMatrix(s.triples, plan.r, rng);
        tasks.push_back(
            std::make_unique<GroupTask>(s, (steps - wholeBudget) / static_cast<std::int64_t>(plans.size()), g,
                                        h, plan.seed, plan.temperature));
    }
}

std::int64_t Reduction::Impl::workDone() const
{
    std::int64_t sum = setupWork;
    for (const auto &task : tasks)
        sum += task->work();
    return sum;
}

void Reduction::Impl::runRound()
{
    ++round;
    std::vector<Task *> active;
    for (const auto &task : tasks) {
        if (!task->done())
            active.push_back(task.get());
    }
    const auto share = [&](Task *task) {
        return round >= kRounds ? task->budget() : task->budget() / kRounds * round;
    };
    const int workers = std::min<int>(threads, static_cast<int>(active.size()));
    if (workers <= 1) {
        for (Task *task : active)
            task->runUntil(share(task));
    } else {
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            for (std::size_t i = next++; i < active.size(); i = next++)
                active[i]->runUntil(share(active[i]));
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < workers; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread &t : pool)
            t.join();
    }
    for (Task *task : active) {
        for (std::vector<Index> &found : task->takeFound())
            offer(std::move(found));
    }
    bool all = true;
    for (const auto &task : tasks)
        all = all && task->done();
    if (all || (haveBest && static_cast<std::int64_t>(best.size()) <= lower))
        finish();
}

// The greedy of generation in the pattern's own order is what the player gets without the
// reduction; a system is never larger than it.
void Reduction::Impl::finish()
{
    done = true;
    for (const auto &task : tasks)
        task->stop();
    if (greedyChecked)
        return;
    greedyChecked = true;
    Space given;
    Order givenOrder;
    buildSpace(given, givenOrder, false);
    std::int64_t work = 0;
    if (givenOrder == order) {
        // The pattern lists its matches in the order of the search already, and the search's
        // greedy is the pattern's.
        int count = whole ? whole->inOrder() : -1;
        if (count < 0)
            count = static_cast<int>(Cover(space, work).inOrder().size());
        greedy = count <= SystemTable::GenerationLimit ? count : -1;
        return;
    }
    const std::vector<Index> words = Cover(given, work).inOrder();
    if (words.size() > static_cast<std::size_t>(SystemTable::GenerationLimit))
        return;
    greedy = static_cast<int>(words.size());
    if (!haveBest || words.size() < best.size()) {
        best = wordsOf(columnsOf(words, given, givenOrder));
        haveBest = true;
        buildColumns();
    }
}

std::vector<std::uint8_t> Reduction::Impl::columnsOf(const std::vector<Index> &words, const Space &s,
                                                     const Order &o) const
{
    std::vector<std::uint8_t> out(words.size() * Cells::Matches, 0);
    for (std::size_t c = 0; c < words.size(); ++c) {
        std::uint8_t *column = out.data() + c * Cells::Matches;
        std::copy(columnTemplate.begin(), columnTemplate.end(), column);
        Index x = words[c];
        for (int p = s.k - 1; p >= 0; --p) {
            const auto pu = static_cast<std::size_t>(p);
            column[o.matchOf[pu] - 1] = Cells::codeOfDigit(o.tipOf[pu][static_cast<std::size_t>(x % 3)]);
            x /= 3;
        }
    }
    return out;
}

std::vector<Index> Reduction::Impl::wordsOf(const std::vector<std::uint8_t> &codes) const
{
    std::vector<Index> words;
    for (std::size_t c = 0; c * Cells::Matches < codes.size(); ++c) {
        Index x = 0;
        for (int p = 0; p < space.k; ++p) {
            const std::uint8_t code =
                codes[c * Cells::Matches +
                      static_cast<std::size_t>(order.matchOf[static_cast<std::size_t>(p)] - 1)];
            const int digit = code - Cells::codeOfDigit(0);
            const auto &tips = order.tipOf[static_cast<std::size_t>(p)];
            const int v = static_cast<int>(
                std::find(tips.begin(), tips.begin() + space.arity[static_cast<std::size_t>(p)], digit) -
                tips.begin());
            x = x * 3 + v;
        }
        words.push_back(x);
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Keeps a complete system when it beats the best so far.
void Reduction::Impl::offer(std::vector<Index> words)
{
    if (haveBest && words.size() >= best.size())
        return;
    best = std::move(words);
    haveBest = true;
    buildColumns();
}

void Reduction::Impl::buildColumns()
{
    columns = columnsOf(best, space, order);
}

std::int64_t Reduction::total() const
{
    return d->budget;
}

std::int64_t Reduction::examined() const
{
    return std::min(d->budget, d->workDone() / 1024);
}

int Reduction::kept() const
{
    return static_cast<int>(d->best.size());
}

bool Reduction::finished() const
{
    return d->done;
}

void Reduction::run(std::int64_t maxWork)
{
    if (maxWork <= 0 || d->done)
        return;
    const std::int64_t target = d->workDone() + maxWork * 1024;
    // The first round always runs, so a system exists after the first call whatever it was given.
    do
        d->runRound();
    while (!d->done && d->workDone() < target);
}

void Reduction::runAll()
{
    while (!d->done)
        d->runRound();
}

void Reduction::setThreads(int threads)
{
    d->threads = std::max(1, threads);
}

const std::vector<std::uint8_t> &Reduction::columns() const
{
    return d->columns;
}

std::vector<std::uint8_t> Reduction::takeColumns()
{
    return std::move(d->columns);
}

std::int64_t Reduction::allowedCount() const
{
    return static_cast<std::int64_t>(d->space.coverWords().size());
}

int Reduction::greedyCount() const
{
    return d->greedy;
}

std::int64_t Reduction::lowerBound() const
{
    return d->lower;
}
