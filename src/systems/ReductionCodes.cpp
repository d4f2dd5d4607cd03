// Codes of the whole space from parity-check matrices over GF(3) for the economical reduction,
// and the matrices of the triples its group searches start from.
#include "systems/ReductionCodes.h"

#include <algorithm>

namespace ReductionStages {

// Builds and applies parity-check codes over GF(3): a matrix turns each word into a syndrome, and
// words are chosen by syndrome instead of one by one. The set S found here is what codeWords
// takes, with the same matrix, to pick allowed columns; rowChoices limits the row counts and
// groupMatrix draws matrices for them. S comes from a greedy that takes the syndrome whose
// translate of the small set covers most uncovered syndromes, until none is left. The functions
// share no state; the caller carries the work counter and the random generator between them.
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
        // Starting at `from` uses each column at most once and meets each set of columns in one
        // order only. The first level adds its syndromes before `left` is tested, so g must be at
        // least 1.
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
    // gain[s] is the number of uncovered syndromes in s + small. It only falls, so buckets may
    // hold outdated entries and `top` never has to rise.
    std::vector<std::int32_t> gain(static_cast<std::size_t>(size), full);
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(size), 0);
    std::vector<std::vector<Index>> bucket(small.size() + 1);
    // Filled downwards so that back() gives the smallest syndrome first; ties are thus settled the
    // same way in every run, and 0 is the first choice.
    for (Index s = size - 1; s >= 0; --s)
        bucket[static_cast<std::size_t>(full)].push_back(s);
    std::size_t top = small.size();
    Index remaining = size;
    std::vector<Index> chosen;
    while (remaining > 0) {
        // This cannot run below bucket 0: small holds 0, so an uncovered syndrome u has gain of at
        // least 1 itself and still waits in a bucket.
        while (bucket[top].empty())
            --top;
        const Index s = bucket[top].back();
        bucket[top].pop_back();
        // An outdated entry moves to the bucket of its present gain, or is dropped at gain 0,
        // since it could cover nothing new.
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

// Splitting a word index into its low seven digits and the rest keeps the tables small: for k = 13
// they have 729 and 2,187 entries instead of 1,594,323. The words keep the order of space.words.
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
            // Match p has its digit at this place, the last match lowest. A digit 2 adds its
            // column in two steps: with first = 0 and count = 2, out[5] is out[4] plus column 1,
            // and out[4] is out[3] plus column 1.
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

// Keeps r while 3^r lies between a third of the ball and nine times it. For k = 13 and g = 1 the
// ball is 1 + 13 * 2 = 27, so r runs from 2 to 5 as far as kMaxRows allows.
std::vector<int> rowChoices(int k, int g)
{
    std::int64_t ball = 0, binom = 1, twos = 1;
    for (int j = 0; j <= g && j <= k; ++j) {
        ball += binom * twos;
        // The product is divided only after multiplying, which keeps each binomial coefficient
        // exact.
        binom = binom * (k - j) / (j + 1);
        twos *= 2;
    }
    std::vector<int> rows;
    for (int r = 1; r <= std::min(k, kMaxRows); ++r) {
        const std::int64_t size = pow3(r);
        if (size * 3 >= ball && size <= ball * 9)
            rows.push_back(r);
    }
    // With k = 0 the loop tries nothing; callers still get one row count.
    if (rows.empty())
        rows.push_back(std::max(1, std::min(k, kMaxRows)));
    return rows;
}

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
        // Plain rng() with a remainder gives the same order with every standard library, which
        // std::shuffle does not promise.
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
        // Of v and its negative only one passes, so two different points are never multiples of
        // each other. For r = 3 this leaves 13 of 26 vectors.
        if (rest % 3 == 1)
            points.push_back(v);
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        for (std::size_t i = points.size() - 1; i > 0; --i)
            std::swap(points[i], points[rng() % (i + 1)]);
        // With more triples than points the columns repeat: r = 2 has 4 points, so a fifth triple
        // gets the first one again.
        for (int p = 0; p < triples; ++p)
            h.column[static_cast<std::size_t>(p)] = points[static_cast<std::size_t>(p) % points.size()];
        // A lower rank would leave some syndromes that no word of the triples reaches. After 1000
        // draws the last one is returned whatever its rank.
        if (CoverSearch::rank(h, triples) == r)
            break;
    }
    return h;
}

} // namespace ReductionStages
