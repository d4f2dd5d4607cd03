/*
 * Searches for small covering sets in the group of doubles' words and syndromes, and turns a set
 * into the columns of a system. Group works out the neighbourhood once as a list of offsets, and
 * the rest of the search walks that list. Annealer::start() builds a greedy cover and must come
 * before run(), which returns at once on an empty set. Both change coverage only through place(),
 * which keeps the counts and the uncovered list in step. expand() then lists the columns of a
 * finished set in ascending order.
 */
#include "systems/CoverSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace CoverSearch {

namespace {

// Digit-wise sums and negations of all four-trit numbers, without carry: 5 (digits 1 2) plus 4
// (digits 1 1) gives 6 (digits 2 0). Negation swaps 1 and 2 and leaves 0.
struct TritTables
{
    std::array<std::array<std::uint8_t, 81>, 81> add{};
    std::array<std::uint8_t, 81> neg{};

    TritTables()
    {
        for (int a = 0; a < 81; ++a) {
            int na = 0;
            for (int j = 0, m = 1; j < 4; ++j, m *= 3)
                na += ((3 - (a / m) % 3) % 3) * m;
            neg[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(na);
            for (int b = 0; b < 81; ++b) {
                int sum = 0;
                for (int j = 0, m = 1; j < 4; ++j, m *= 3)
                    sum += (((a / m) % 3 + (b / m) % 3) % 3) * m;
                add[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
                    static_cast<std::uint8_t>(sum);
            }
        }
    }
};

const TritTables &tables()
{
    static const TritTables t;
    return t;
}

} // namespace

Index tritSum(Index a, Index b)
{
    const TritTables &t = tables();
    Index out = 0;
    // Runs until both numbers are used up, so the shorter one counts as padded with zeros.
    for (Index m = 1; a != 0 || b != 0; m *= 81, a /= 81, b /= 81)
        out += t.add[static_cast<std::size_t>(a % 81)][static_cast<std::size_t>(b % 81)] * m;
    return out;
}

Index tritNegate(Index a)
{
    const TritTables &t = tables();
    Index out = 0;
    for (Index m = 1; a != 0; m *= 81, a /= 81)
        out += t.neg[static_cast<std::size_t>(a % 81)] * m;
    return out;
}

int rank(const Matrix &h, int triples)
{
    // Gaussian elimination over GF(3) on the columns as digit vectors.
    std::vector<std::array<int, MaxCoordinates>> rows;
    for (int p = 0; p < triples; ++p) {
        std::array<int, MaxCoordinates> v{};
        Index c = h.column[static_cast<std::size_t>(p)];
        for (int j = 0; j < h.r; ++j, c /= 3)
            v[static_cast<std::size_t>(j)] = c % 3;
        // The matrix's columns are laid out as rows here; the rank is the same either way.
        rows.push_back(v);
    }
    int found = 0;
    for (int j = 0; j < h.r && found < static_cast<int>(rows.size()); ++j) {
        auto pivot = std::find_if(rows.begin() + found, rows.end(),
                                  [&](const auto &v) { return v[static_cast<std::size_t>(j)] != 0; });
        // No remaining row has a digit here, so this position adds nothing to the rank and the
        // same row slot is tried at the next one.
        if (pivot == rows.end())
            continue;
        std::iter_swap(rows.begin() + found, pivot);
        const auto &pv = rows[static_cast<std::size_t>(found)];
        const int inv = pv[static_cast<std::size_t>(j)]; // 1 and 2 are their own inverses
        for (std::size_t q = 0; q < rows.size(); ++q) {
            if (q == static_cast<std::size_t>(found) || rows[q][static_cast<std::size_t>(j)] == 0)
                continue;
            // The multiple of the pivot row that clears this digit: with 2 over a pivot of 2, f =
            // 4 % 3 = 1 and 2 - 1 * 2 = 0. The added 3 below is needed because % keeps the sign of
            // a negative difference.
            const int f = (rows[q][static_cast<std::size_t>(j)] * inv) % 3;
            for (int i = 0; i < h.r; ++i)
                rows[q][static_cast<std::size_t>(i)] =
                    ((rows[q][static_cast<std::size_t>(i)] - f * pv[static_cast<std::size_t>(i)]) % 3 + 3) %
                    3;
        }
        ++found;
    }
    return found;
}

Group::Group(int triples, int doubles, int g, const Matrix &h)
    : m_triples(triples), m_doubles(doubles), m_g(g), m_h(h), m_syndromes(pow3(h.r)),
      m_size((Index(1) << doubles) * pow3(h.r))
{
    // The fewest triples whose change moves the syndrome by t, up to g.
    std::vector<std::uint8_t> depth(static_cast<std::size_t>(m_syndromes), 0xFF);
    depth[0] = 0;
    // Tries every choice of up to g different triples. Going on from p + 1 uses each triple at
    // most once, and the lambda gets itself as an argument so that it can recurse.
    const auto combine = [&](auto &self, Index v, int from, int used) -> void {
        for (int p = from; p < triples; ++p) {
            const Index c = h.column[static_cast<std::size_t>(p)];
            // Over GF(3) twice a column is its negation, so these are the two ways a triple can
            // change.
            for (const Index step : {c, tritNegate(c)}) {
                const Index next = tritSum(v, step);
                auto &d = depth[static_cast<std::size_t>(next)];
                d = std::min<std::uint8_t>(d, static_cast<std::uint8_t>(used + 1));
                if (used + 1 < g)
                    self(self, next, p + 1, used + 1);
            }
        }
    };
    if (g > 0)
        combine(combine, 0, 0, 0);
    // Each set bit of e is a changed double, and what is left of g goes to the triples: with g = 2
    // and one double flipped, only syndromes within one change qualify. The list holds (0, 0), so
    // a point covers itself, and with each t also its negation, which makes covering symmetric.
    for (Index e = 0; e < (Index(1) << doubles); ++e) {
        const int flips = std::popcount(static_cast<std::uint32_t>(e));
        if (flips > g)
            continue;
        for (Index t = 0; t < m_syndromes; ++t) {
            if (depth[static_cast<std::size_t>(t)] <= g - flips)
                m_offsets.push_back({e, t});
        }
    }
}

// Turns the acceptance probabilities into thresholds for a 32-bit draw, so run() needs no
// exponentials. At temperature 0.5 a loss of 1 gives exp(-2), about 0.135 of the range. The lower
// bound on the temperature avoids a division by zero; there the thresholds for losses come out as
// 0 and no worse move passes.
Annealer::Annealer(const Group &group, std::uint32_t seed, double temperature)
    : m_group(group), m_rng(seed), m_temperature(temperature)
{
    for (std::size_t d = 0; d < m_acceptBelow.size(); ++d) {
        const double p = d == 0 ? 1.0 : std::exp(-static_cast<double>(d) / std::max(m_temperature, 1e-9));
        m_acceptBelow[d] = static_cast<std::uint32_t>(std::min(p * 4294967295.0, 4294967295.0));
    }
}

// Adds (+1) or takes away (-1) one element's coverage. It leaves m_set to the caller, and a
// removal must match an earlier addition or the counts go wrong.
void Annealer::place(Index point, int sign)
{
    m_group.ball(point, [&](Index p) {
        const auto pu = static_cast<std::size_t>(p);
        if (sign > 0) {
            if (m_count[pu]++ == 0) {
                // Covered now: out of the uncovered list, the last entry taking its place.
                const Index at = m_where[pu];
                const Index last = m_uncovered.back();
                m_uncovered[static_cast<std::size_t>(at)] = last;
                m_where[static_cast<std::size_t>(last)] = at;
                m_uncovered.pop_back();
                // Must follow the update of the moved entry: when p is itself the last one, both
                // writes hit the same slot and -1 has to win.
                m_where[pu] = -1;
            }
        } else if (--m_count[pu] == 0) {
            m_where[pu] = static_cast<Index>(m_uncovered.size());
            m_uncovered.push_back(p);
        }
    });
    m_work += static_cast<std::int64_t>(m_group.neighbourhood());
}

// Resets the set and its coverage, but not the best set, the work counter or the generator.
void Annealer::start()
{
    const Index n = m_group.size();
    const auto full = static_cast<std::int32_t>(m_group.neighbourhood());
    m_count.assign(static_cast<std::size_t>(n), 0);
    m_stamp.assign(static_cast<std::size_t>(n), 0);
    m_uncovered.resize(static_cast<std::size_t>(n));
    m_where.resize(static_cast<std::size_t>(n));
    for (Index p = 0; p < n; ++p) {
        m_uncovered[static_cast<std::size_t>(p)] = p;
        m_where[static_cast<std::size_t>(p)] = p;
    }
    m_set.clear();

    // The greedy: exact gains in a bucket queue. The neighbourhood is symmetric, so the elements
    // that cover p are the neighbourhood of p.
    std::vector<std::int32_t> gain(static_cast<std::size_t>(n), full);
    std::vector<std::vector<Index>> bucket(static_cast<std::size_t>(full) + 1);
    // Pushed from the highest down, so that among the untouched candidates the lowest number is
    // popped first.
    for (Index p = n - 1; p >= 0; --p)
        bucket[static_cast<std::size_t>(full)].push_back(p);
    std::size_t top = static_cast<std::size_t>(full);
    // Gains only fall, so `top` never has to rise. Entries are not moved when their gain drops,
    // only when they are popped: one with a gain of 6 found in bucket 9 goes to bucket 6, and one
    // with no gain left is discarded.
    while (!m_uncovered.empty()) {
        while (bucket[top].empty())
            --top;
        const Index c = bucket[top].back();
        bucket[top].pop_back();
        const std::int32_t now = gain[static_cast<std::size_t>(c)];
        if (static_cast<std::size_t>(now) != top) {
            if (now > 0)
                bucket[static_cast<std::size_t>(now)].push_back(c);
            continue;
        }
        // Has to run before place(), while a count of 0 still tells which elements c newly covers.
        // Each of them lowers the gain of everything that could have covered it.
        m_group.ball(c, [&](Index p) {
            if (m_count[static_cast<std::size_t>(p)] != 0)
                return;
            m_group.ball(p, [&](Index q) { --gain[static_cast<std::size_t>(q)]; });
            m_work += full;
        });
        m_set.push_back(c);
        place(c, +1);
    }
    keepIfComplete();
}

// Repeats because the set may still be complete after an element is dropped, and then the smaller
// set is kept too. It ends with something uncovered, the state run() needs, or with an empty set.
void Annealer::keepIfComplete()
{
    while (m_uncovered.empty() && !m_set.empty()) {
        if (m_best.empty() || m_set.size() < m_best.size()) {
            m_best = m_set;
            std::sort(m_best.begin(), m_best.end());
            m_improvedAt = m_work;
            // The old figure belonged to a larger size; counting starts again for the next one
            // down.
            m_fewestUncovered = SIZE_MAX;
        }
        dropOne();
        m_fewestUncovered = std::min(m_fewestUncovered, m_uncovered.size());
    }
}

void Annealer::dropOne()
{
    const auto i = static_cast<std::size_t>(m_rng() % m_set.size());
    // Takes the coverage away before the slot is overwritten by the last element. The set must not
    // be empty, since its size is the divisor of the draw.
    place(m_set[i], -1);
    m_set[i] = m_set.back();
    m_set.pop_back();
}

void Annealer::run(std::int64_t work, std::size_t lowest)
{
    // Also keeps the draws below from dividing by zero.
    if (m_set.empty() || m_uncovered.empty())
        return;
    // The budget is counted from the work already done, so a search can be continued by further
    // calls.
    const std::int64_t until = m_work + work;
    const auto offsets = static_cast<std::uint32_t>(m_group.neighbourhood());
    // Judging a move walks two neighbourhoods. This is charged for rejected moves too, and place()
    // adds its own share for accepted ones.
    const auto cost = static_cast<std::int64_t>(offsets) * 2;
    while (m_work < until && m_best.size() > lowest) {
        m_work += cost;
        const Index u = m_uncovered[m_rng() % m_uncovered.size()];
        // Covering is symmetric, so any neighbour of u is an element that covers u.
        const Index to = m_group.add(u, m_rng() % offsets);
        const auto i = static_cast<std::size_t>(m_rng() % m_set.size());
        const Index from = m_set[i];
        if (from == to)
            continue;
        ++m_stampNow;
        // After the counter wraps, old stamps could match new ones, so all are cleared and 0 stays
        // the value for "not stamped".
        if (m_stampNow == 0) {
            std::fill(m_stamp.begin(), m_stamp.end(), 0);
            m_stampNow = 1;
        }
        std::int32_t gain = 0;
        m_group.ball(to, [&](Index p) {
            m_stamp[static_cast<std::size_t>(p)] = m_stampNow;
            gain += m_count[static_cast<std::size_t>(p)] == 0;
        });
        std::int32_t loss = 0;
        m_group.ball(from, [&](Index p) {
            // Lost are the elements that only `from` covers, except those stamped as covered by
            // `to`.
            loss += m_count[static_cast<std::size_t>(p)] == 1 &&
                    m_stamp[static_cast<std::size_t>(p)] != m_stampNow;
        });
        // The change in the number uncovered: a loss of 5 and a gain of 3 give 2, accepted when
        // the draw is below m_acceptBelow[2]. Zero or less is always taken, and a delta of 64 or
        // more never.
        const std::int32_t delta = loss - gain;
        const std::uint32_t draw = static_cast<std::uint32_t>(m_rng());
        if (delta > 0 && (delta >= static_cast<std::int32_t>(m_acceptBelow.size()) ||
                          draw >= m_acceptBelow[static_cast<std::size_t>(delta)]))
            continue;
        // Added before the removal, so elements covered by both never drop to 0 and the uncovered
        // list is not reordered for them.
        place(to, +1);
        place(from, -1);
        m_set[i] = to;
        m_fewestUncovered = std::min(m_fewestUncovered, m_uncovered.size());
        keepIfComplete();
    }
}

// Each syndrome is met by 3^(triples - r) words, given a matrix of full rank: 4 triples and r = 2
// give 9 columns per pair.
std::int64_t codeSize(const Group &group, const std::vector<Index> &set)
{
    return static_cast<std::int64_t>(set.size()) * pow3(group.triples() - group.matrix().r);
}

std::vector<Index> expand(const Group &group, const std::vector<Index> &set, std::int64_t &work)
{
    const int n3 = group.triples();
    const int b = group.doubles();
    const Index syndromes = group.syndromes();
    // The doubles' digits of the set by syndrome, as base-3 numbers (double j the digit of 3^(b-1-j)).
    std::vector<std::vector<Index>> bySyndrome(static_cast<std::size_t>(syndromes));
    for (const Index point : set) {
        const Index y = point / syndromes;
        Index ternary = 0;
        for (int j = 0; j < b; ++j)
            ternary = ternary * 3 + ((y >> j) & 1);
        bySyndrome[static_cast<std::size_t>(point - y * syndromes)].push_back(ternary);
    }
    // Sorted lists and ascending x make the whole result sorted without a final sort, as each
    // doubles' part stays below doubleSpan.
    for (auto &list : bySyndrome) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    const Index doubleSpan = pow3(b);
    const Index tripleCount = pow3(n3);
    std::vector<Index> words;
    words.reserve(static_cast<std::size_t>(codeSize(group, set)));
    std::array<int, MaxCoordinates> digit{};
    // The syndrome of the current word x, starting from 0 for the all-zero word and updated with
    // each step instead of being recomputed.
    Index s = 0;
    for (Index x = 0; x < tripleCount; ++x) {
        for (const Index y : bySyndrome[static_cast<std::size_t>(s)])
            words.push_back(x * doubleSpan + y);
        // The next triples' word: every digit that turns (2 to 0 or up by one) adds its column.
        for (int p = n3 - 1; p >= 0; --p) {
            s = tritSum(s, group.matrix().column[static_cast<std::size_t>(p)]);
            if (++digit[static_cast<std::size_t>(p)] < 3)
                break;
            digit[static_cast<std::size_t>(p)] = 0;
        }
    }
    work += tripleCount + static_cast<std::int64_t>(words.size());
    return words;
}

} // namespace CoverSearch
