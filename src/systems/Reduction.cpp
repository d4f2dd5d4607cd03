#include "systems/Reduction.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

namespace {

using Index = std::int32_t;
constexpr int kMaxMixed = Cells::Matches;
constexpr int kMaxRows = 12; // syndromes of up to 12 trits: three chunks of four
constexpr std::array<int, 3> kSelectorOfDigit = {1, 0, 2};

constexpr Index pow3(int n)
{
    Index p = 1;
    for (int i = 0; i < n; ++i)
        p *= 3;
    return p;
}

// ---- The space of allowed columns ---------------------------------------------------------------

// A column of k mixed matches is the number whose base-3 digits are its tips (0 = "1", 1 = "0",
// 2 = "2"), the first mixed match the most significant digit, as in generation. The product space
// is every number whose digits are tips the pattern allows; the allowed columns are those of it
// that also pass the ranges.
struct Space
{
    struct Steps
    {
        int count = 0;
        std::array<Index, 2> delta{};
    };

    int k = 0;
    int g = 0;
    Index size = 1;
    std::array<Index, kMaxMixed> weight{};
    std::array<std::array<bool, 3>, kMaxMixed> allowedTip{};
    std::array<std::array<Steps, 3>, kMaxMixed> others{}; // to the other allowed tips, by digit
    std::vector<std::uint8_t> inA;                          // 1 = allowed column
    std::vector<Index> words;                               // the allowed columns, ascending
    std::int64_t ballSize = 1;                              // neighbourhood within the product space
    std::int64_t *work = nullptr;

    using Digits = std::array<std::uint8_t, kMaxMixed>;

    void digitsOf(Index x, Digits &digits) const
    {
        for (int p = k - 1; p >= 0; --p) {
            digits[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(x % 3);
            x /= 3;
        }
    }

    // Calls f(z) for every z of the product space within distance g of x, x itself included.
    template <typename F> void ball(Index x, F &&f) const
    {
        Digits digits;
        digitsOf(x, digits);
        *work += ballSize;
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
    explicit Cover(const Space &space) : s(space) {}

    std::vector<Index> complete(std::vector<Index> words)
    {
        const auto &inA = s.inA;
        m_mult.assign(static_cast<std::size_t>(s.size), 0);
        for (const Index x : words) {
            s.ball(x, [&](Index z) {
                if (inA[static_cast<std::size_t>(z)])
                    ++m_mult[static_cast<std::size_t>(z)];
            });
        }
        std::int64_t uncovered = 0;
        for (const Index y : s.words)
            uncovered += m_mult[static_cast<std::size_t>(y)] == 0;
        if (uncovered > 0)
            repair(words, uncovered);
        return prune(words);
    }

private:
    void repair(std::vector<Index> &words, std::int64_t uncovered)
    {
        const auto &inA = s.inA;
        m_gain.assign(static_cast<std::size_t>(s.size), 0);
        for (const Index y : s.words) {
            if (m_mult[static_cast<std::size_t>(y)] != 0)
                continue;
            s.ball(y, [&](Index z) {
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
            s.ball(z, [&](Index y) {
                if (!inA[static_cast<std::size_t>(y)])
                    return;
                if (m_mult[static_cast<std::size_t>(y)]++ != 0)
                    return;
                --uncovered;
                s.ball(y, [&](Index w) {
                    if (inA[static_cast<std::size_t>(w)])
                        --m_gain[static_cast<std::size_t>(w)];
                });
            });
        }
    }

    std::vector<Index> prune(const std::vector<Index> &words)
    {
        const auto &inA = s.inA;
        std::vector<Index> kept;
        kept.reserve(words.size());
        // The columns added last were added for a few uncovered columns each; the code's own
        // columns, looked at last, are the ones the repair most often made redundant.
        for (auto it = words.rbegin(); it != words.rend(); ++it) {
            bool needed = false;
            s.ball(*it, [&](Index y) {
                if (inA[static_cast<std::size_t>(y)] && m_mult[static_cast<std::size_t>(y)] < 2)
                    needed = true;
            });
            if (needed) {
                kept.push_back(*it);
                continue;
            }
            s.ball(*it, [&](Index y) {
                if (inA[static_cast<std::size_t>(y)])
                    --m_mult[static_cast<std::size_t>(y)];
            });
        }
        std::sort(kept.begin(), kept.end());
        return kept;
    }

    const Space &s;
    std::vector<std::uint16_t> m_mult; // covering columns within g, per allowed column
    std::vector<std::int32_t> m_gain;  // uncovered allowed columns within g, per allowed column
};

// ---- Codes from parity-check matrices over GF(3) ------------------------------------------------

// Vectors of GF(3)^r as numbers 0 .. 3^r - 1 (trit j the j-th base-3 digit). Adding works on
// chunks of four trits through a table.
struct Trits
{
    std::array<std::array<std::uint8_t, 81>, 81> add{};
    std::array<std::uint8_t, 81> neg{};

    Trits()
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
                add[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(sum);
            }
        }
    }

    Index sum(Index a, Index b) const
    {
        Index out = 0;
        for (Index m = 1; a != 0 || b != 0; m *= 81, a /= 81, b /= 81)
            out += add[static_cast<std::size_t>(a % 81)][static_cast<std::size_t>(b % 81)] * m;
        return out;
    }

    Index negate(Index a) const
    {
        Index out = 0;
        for (Index m = 1; a != 0; m *= 81, a /= 81)
            out += neg[static_cast<std::size_t>(a % 81)] * m;
        return out;
    }
};

const Trits &trits()
{
    static const Trits t;
    return t;
}

// A parity-check matrix: r rows, one column per mixed match (a non-zero vector of GF(3)^r).
struct Matrix
{
    int r = 0;
    std::array<Index, kMaxMixed> column{};
};

// The code of H and S: every word whose syndrome lies in S. S is chosen so that every syndrome is
// S plus the syndrome of at most g changes; then every word lies within g of the code. S comes
// from a greedy cover of GF(3)^r by translates of that set of small syndromes.
std::vector<Index> syndromeCover(const Matrix &h, int k, int g, std::int64_t &work)
{
    const Trits &t = trits();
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
            for (const Index step : {c, t.negate(c)}) {
                const Index next = t.sum(v, step);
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
        negSmall.push_back(t.negate(b));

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
            const Index u = t.sum(s, b);
            if (covered[static_cast<std::size_t>(u)])
                continue;
            covered[static_cast<std::size_t>(u)] = 1;
            --remaining;
            // Every translate that holds u gains one uncovered syndrome less.
            for (const Index nb : negSmall)
                --gain[static_cast<std::size_t>(t.sum(u, nb))];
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
    const Trits &t = trits();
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
                t.sum(out[static_cast<std::size_t>(x - place)], h.column[static_cast<std::size_t>(p)]);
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
            t.sum(high[static_cast<std::size_t>(x / lowSize)], low[static_cast<std::size_t>(x % lowSize)]);
        if (inS[static_cast<std::size_t>(syndrome)])
            words.push_back(x);
    }
    work += static_cast<std::int64_t>(space.words.size()) * 2 + highSize + lowSize;
    return words;
}

// Codes for all 13 matches mixed, the search's starting points there: the ternary Hamming code for
// "12", the Golay code with two free matches for "11" (6,561 columns), and for "10" a matrix found
// by a longer run of this search whose greedy syndrome cover has 6 syndromes (1,458 columns).
// Shorter spaces start from their first columns. Trit j of a column is its j-th base-3 digit.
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

} // namespace

// ---- The reduction ------------------------------------------------------------------------------

struct Reduction::Impl
{
    struct Search
    {
        Matrix h;
        std::int64_t score = -1; // columns of the complete system from h; -1 before the first try
    };

    TipPattern pattern;
    TipRanges ranges;
    int g = 0;
    std::int64_t budget = 0;
    std::int64_t steps = 0; // elementary steps done
    Space space;
    std::array<int, kMaxMixed> mixedMatch{};
    std::array<std::uint8_t, Cells::Matches> columnTemplate{};

    bool started = false;
    bool done = false;
    int phase = 0;
    int sinceBest = 0; // search trials since the best last improved
    int greedy = -1;
    std::int64_t lower = 0;
    std::vector<Index> best;
    bool haveBest = false;
    std::vector<std::uint8_t> columns;

    std::vector<Search> searches;
    std::size_t nextSearch = 0;
    std::mt19937 rng{20240614u};

    std::unique_ptr<Cover> cover;

    void step();
    void offer(std::vector<Index> words);
    void trial(Search &search);
    std::int64_t evaluate(const Matrix &h);
    void buildColumns();
    std::uint32_t random(std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); }
};

Reduction::Reduction(const TipPattern &pattern, const TipRanges &ranges, int guaranteeIndex,
                     std::int64_t budget)
    : d(std::make_unique<Impl>())
{
    Q_ASSERT(guaranteeIndex >= 0 && guaranteeIndex <= 3);
    d->pattern = pattern;
    d->ranges = ranges;
    d->g = std::clamp(guaranteeIndex, 0, 3);
    d->budget = std::max<std::int64_t>(budget, 1);

    Space &s = d->space;
    s.work = &d->steps;
    s.g = d->g;
    for (int m = 1; m <= Cells::Matches; ++m) {
        if (!pattern.isMixed(m)) {
            d->columnTemplate[static_cast<std::size_t>(m - 1)] = pattern.tipsCode(m);
            continue;
        }
        const auto p = static_cast<std::size_t>(s.k);
        d->mixedMatch[p] = m;
        for (int digit = 0; digit < 3; ++digit)
            s.allowedTip[p][static_cast<std::size_t>(digit)] =
                pattern.isButtonDown(m, kSelectorOfDigit[static_cast<std::size_t>(digit)]);
        ++s.k;
    }
    const int k = s.k;
    s.size = pow3(k);
    std::vector<int> choices(static_cast<std::size_t>(k));
    for (int p = 0; p < k; ++p) {
        const auto pu = static_cast<std::size_t>(p);
        s.weight[pu] = pow3(k - 1 - p);
        for (int from = 0; from < 3; ++from) {
            for (int to = 0; to < 3; ++to) {
                if (to != from && s.allowedTip[pu][static_cast<std::size_t>(to)]) {
                    Space::Steps &st = s.others[pu][static_cast<std::size_t>(from)];
                    st.delta[static_cast<std::size_t>(st.count++)] = (to - from) * s.weight[pu];
                }
            }
        }
        choices[pu] = static_cast<int>(std::count(s.allowedTip[pu].begin(), s.allowedTip[pu].end(), true)) - 1;
    }
    // The neighbourhood's size in the product space: sum over at most g changed matches of the
    // product of their other choices.
    std::vector<std::int64_t> byChanges(static_cast<std::size_t>(d->g) + 1, 0);
    byChanges[0] = 1;
    for (int p = 0; p < k; ++p) {
        for (int j = d->g; j >= 1; --j)
            byChanges[static_cast<std::size_t>(j)] +=
                byChanges[static_cast<std::size_t>(j - 1)] * std::max(choices[static_cast<std::size_t>(p)], 0);
    }
    s.ballSize = 0;
    for (const std::int64_t n : byChanges)
        s.ballSize += n;

    s.inA.assign(static_cast<std::size_t>(s.size), 0);
    for (Index x = 0; x < s.size; ++x) {
        int c[3] = {0, 0, 0};
        bool ok = true;
        Index rest = x;
        for (int p = k - 1; p >= 0 && ok; --p) {
            const int digit = rest % 3;
            rest /= 3;
            ok = s.allowedTip[static_cast<std::size_t>(p)][static_cast<std::size_t>(digit)];
            ++c[digit];
        }
        ok = ok && ranges.min1 <= c[0] && c[0] <= ranges.max1 && ranges.min0 <= c[1] && c[1] <= ranges.max0 &&
             ranges.min2 <= c[2] && c[2] <= ranges.max2;
        if (ok) {
            s.inA[static_cast<std::size_t>(x)] = 1;
            s.words.push_back(x);
        }
    }
    d->steps += s.size;
    const auto allowed = static_cast<std::int64_t>(s.words.size());
    d->lower = d->g == 0 ? std::min<std::int64_t>(allowed, SystemTable::GenerationLimit + 1)
                         : (allowed + s.ballSize - 1) / s.ballSize;

    if (allowed == 0 || d->g == 0) {
        // Nothing to search: no column at all, or every allowed column as generation keeps them.
        d->best.assign(s.words.begin(), s.words.begin() + d->lower);
        d->haveBest = true;
        d->done = true;
        d->buildColumns();
        return;
    }

    d->cover = std::make_unique<Cover>(s);
    if (k > 0) {
        for (const int r : rowChoices(k, d->g)) {
            Impl::Search search;
            search.h.r = r;
            const auto stored = std::find_if(kStoredCodes.begin(), kStoredCodes.end(),
                                             [&](const StoredCode &c) { return c.g == d->g && c.r == r; });
            const Index top = pow3(r);
            for (int p = 0; p < k; ++p) {
                Index column = stored != kStoredCodes.end() ? stored->column[static_cast<std::size_t>(p)] : 0;
                if (stored == kStoredCodes.end() || column >= top)
                    column = 1 + static_cast<Index>(d->random(static_cast<std::uint32_t>(top - 1)));
                search.h.column[static_cast<std::size_t>(p)] = column;
            }
            d->searches.push_back(search);
        }
    }
}

Reduction::~Reduction() = default;

// Keeps a complete system when it beats the best so far.
void Reduction::Impl::offer(std::vector<Index> words)
{
    if (haveBest && words.size() >= best.size())
        return;
    best = std::move(words);
    haveBest = true;
    sinceBest = 0;
    buildColumns();
    if (static_cast<std::int64_t>(best.size()) <= lower)
        done = true;
}

std::int64_t Reduction::Impl::evaluate(const Matrix &h)
{
    const std::vector<Index> syndromes = syndromeCover(h, space.k, g, steps);
    if (static_cast<Index>(space.words.size()) == space.size) {
        // Every column is allowed: the code covers by itself and its size is known without
        // building it; only a code that beats the best is built.
        const std::int64_t size = static_cast<std::int64_t>(syndromes.size()) * pow3(space.k - h.r);
        if (haveBest && size >= static_cast<std::int64_t>(best.size()))
            return size;
    }
    std::vector<Index> words = cover->complete(codeWords(space, h, syndromes, steps));
    const auto size = static_cast<std::int64_t>(words.size());
    offer(std::move(words));
    return size;
}

// One step of the search: one column of the matrix changed at random; kept when the system it
// gives is no larger.
void Reduction::Impl::trial(Search &search)
{
    if (search.score < 0) {
        search.score = evaluate(search.h);
        return;
    }
    Matrix h = search.h;
    const auto p = static_cast<std::size_t>(random(static_cast<std::uint32_t>(space.k)));
    h.column[p] = 1 + static_cast<Index>(random(static_cast<std::uint32_t>(pow3(h.r) - 1)));
    const std::int64_t score = evaluate(h);
    if (score <= search.score) {
        search.h = h;
        search.score = score;
    }
}

void Reduction::Impl::step()
{
    if (phase == 0) {
        // The greedy of generation: complete by its own rule unless it stopped at the limit.
        Generator generator(pattern, ranges, g);
        generator.runAll();
        steps += generator.total() + static_cast<std::int64_t>(generator.kept()) * space.ballSize;
        if (generator.kept() <= SystemTable::GenerationLimit) {
            greedy = generator.kept();
            const std::vector<std::uint8_t> &codes = generator.columns();
            std::vector<Index> words;
            words.reserve(static_cast<std::size_t>(generator.kept()));
            for (std::size_t c = 0; c * Cells::Matches < codes.size(); ++c) {
                Index x = 0;
                for (int p = 0; p < space.k; ++p) {
                    const std::uint8_t code =
                        codes[c * Cells::Matches + static_cast<std::size_t>(mixedMatch[static_cast<std::size_t>(p)] - 1)];
                    x = x * 3 + (code - Cells::codeOfDigit(0));
                }
                words.push_back(x);
            }
            offer(cover->complete(std::move(words)));
        }
        phase = 1;
        return;
    }
    if (phase == 1) {
        // A plain greedy set cover from nothing, where the space is small enough for it to be cheap:
        // on short spaces it can beat every code of the search.
        phase = 2;
        if (static_cast<std::int64_t>(space.words.size()) * space.ballSize <= (std::int64_t(1) << 24)) {
            offer(cover->complete({}));
            return;
        }
    }
    if (searches.empty()) {
        offer(cover->complete({}));
        done = true;
        return;
    }
    trial(searches[nextSearch]);
    nextSearch = (nextSearch + 1) % searches.size();
    // A small space runs out of better matrices long before the budget does.
    if (++sinceBest > 400)
        done = true;
}

void Reduction::Impl::buildColumns()
{
    columns.assign(best.size() * Cells::Matches, 0);
    for (std::size_t c = 0; c < best.size(); ++c) {
        std::uint8_t *out = columns.data() + c * Cells::Matches;
        std::copy(columnTemplate.begin(), columnTemplate.end(), out);
        Index x = best[c];
        for (int p = space.k - 1; p >= 0; --p) {
            out[mixedMatch[static_cast<std::size_t>(p)] - 1] = Cells::codeOfDigit(x % 3);
            x /= 3;
        }
    }
}

std::int64_t Reduction::total() const
{
    return d->budget;
}

std::int64_t Reduction::examined() const
{
    return std::min(d->budget, d->steps / 1024);
}

int Reduction::kept() const
{
    return static_cast<int>(d->best.size());
}

bool Reduction::finished() const
{
    return d->done || (d->haveBest && d->steps / 1024 >= d->budget);
}

void Reduction::run(std::int64_t maxWork)
{
    if (maxWork <= 0)
        return;
    const std::int64_t target = d->steps + maxWork * 1024;
    // The first step always runs, so a system exists after the first call whatever it was given.
    while (!finished() && (d->steps < target || !d->haveBest))
        d->step();
}

void Reduction::runAll()
{
    run(d->budget);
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
    return static_cast<std::int64_t>(d->space.words.size());
}

int Reduction::greedyCount() const
{
    return d->greedy;
}

std::int64_t Reduction::lowerBound() const
{
    return d->lower;
}
