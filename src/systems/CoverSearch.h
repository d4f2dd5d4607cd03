#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

// Covering sets for mixed spaces of triples (matches with three tips) and doubles (two tips).
//
// The triples go through a parity-check matrix H over GF(3) (r rows, one column per triple); the
// doubles stay binary coordinates. A column is the pair (doubles' word y, triples' word x) and lies in
// the code of a set S of pairs (y, s) of {0,1}^b x GF(3)^r when (y, Hx) is in S. Every column
// lies within g changes of the code when every pair (y', s') of the group is "covered" by S: some
// (y, s) in S with y differing from y' in i places and s - s' a sum of at most g - i columns of H
// times 1 or 2 (the syndrome moves of changing at most g - i triples). The code has
// 3^(triples - r) columns per pair of S, so a small S gives a small system, and S is searched in
// the group, far smaller than the space of columns.
//
// With r = triples and H the unit matrix the group is the space of columns itself, and the search
// is one over the columns (the small spaces).
//
// Everything is deterministic: the same shape, matrix, seed and work give the same set. Work is
// counted in elementary steps (one visited group element each).
namespace CoverSearch {

using Index = std::int32_t;
constexpr int MaxCoordinates = 13;

constexpr Index pow3(int n)
{
    Index p = 1;
    for (int i = 0; i < n; ++i)
        p *= 3;
    return p;
}

// Sums of vectors of GF(3)^r written as base-3 numbers (trit j the j-th digit), four trits at a
// time through a table.
Index tritSum(Index a, Index b);
Index tritNegate(Index a);

// A parity-check matrix for the triples: `r` rows, column p of triple p as a base-3 number.
struct Matrix
{
    int r = 0;
    std::array<Index, MaxCoordinates> column{};
    bool operator==(const Matrix &) const = default;
};

// The rank of the matrix's columns over GF(3) (taking the first `triples` of them).
int rank(const Matrix &h, int triples);

// The group {0,1}^b x GF(3)^r with the coverage rule above.
class Group
{
public:
    Group(int triples, int doubles, int g, const Matrix &h);

    int triples() const { return m_triples; }
    int doubles() const { return m_doubles; }
    int g() const { return m_g; }
    const Matrix &matrix() const { return m_h; }
    // 2^b * 3^r; a pair (y, s) is the number y * 3^r + s.
    Index size() const { return m_size; }
    Index syndromes() const { return m_syndromes; }
    // The offsets (e, t) of the covered neighbourhood: (y, s) covers (y ^ e, s + t).
    std::size_t neighbourhood() const { return m_offsets.size(); }

    Index add(Index point, std::size_t offset) const
    {
        const Offset &o = m_offsets[offset];
        const Index y = point / m_syndromes;
        const Index s = point - y * m_syndromes;
        return (y ^ o.e) * m_syndromes + tritSum(s, o.t);
    }

    template <typename F> void ball(Index point, F &&f) const
    {
        const Index y = point / m_syndromes;
        const Index s = point - y * m_syndromes;
        for (const Offset &o : m_offsets)
            f((y ^ o.e) * m_syndromes + tritSum(s, o.t));
    }

private:
    struct Offset
    {
        Index e;
        Index t;
    };
    int m_triples;
    int m_doubles;
    int m_g;
    Matrix m_h;
    Index m_syndromes;
    Index m_size;
    std::vector<Offset> m_offsets;
};

// A covering set of the group, improved by simulated annealing: at a fixed size K the search
// moves one element of the set at a time towards an uncovered element and takes moves that leave
// no more of the group uncovered, and worse ones with a probability that falls with the loss.
// Each time nothing is left uncovered the set is kept and the search goes on with one element
// less.
class Annealer
{
public:
    // `temperature` scales the acceptance of worse moves: a move that uncovers d more elements is
    // taken with probability exp(-d / temperature).
    Annealer(const Group &group, std::uint32_t seed, double temperature);

    // Starts from the greedy cover (each time the element that covers most of what is left).
    void start();
    // Runs until about `work` more steps are done or the set meets `lowest` elements.
    void run(std::int64_t work, std::size_t lowest);

    std::int64_t work() const { return m_work; }
    // The fewest elements left uncovered at the size below the best so far: how near the search
    // came to the next smaller set.
    std::size_t fewestUncovered() const { return m_fewestUncovered; }
    // The work done when the best set last became smaller.
    std::int64_t improvedAt() const { return m_improvedAt; }
    // The smallest complete covering set found so far, sorted.
    const std::vector<Index> &best() const { return m_best; }

private:
    void place(Index point, int sign);
    void dropOne();
    void keepIfComplete();

    const Group &m_group;
    std::mt19937 m_rng;
    double m_temperature;
    std::array<std::uint32_t, 64> m_acceptBelow{}; // by loss, out of 2^32
    std::vector<Index> m_set;
    std::vector<std::uint16_t> m_count;
    std::vector<Index> m_uncovered;
    std::vector<Index> m_where; // position in m_uncovered, or -1
    std::vector<std::uint32_t> m_stamp;
    std::uint32_t m_stampNow = 0;
    std::vector<Index> m_best;
    std::int64_t m_work = 0;
    std::int64_t m_improvedAt = 0;
    std::size_t m_fewestUncovered = SIZE_MAX;
};

// The columns of the code of a covering set: for every triples' word x and every pair (y, Hx) of
// the set, the column with doubles y and triples x, as digits (triples first, then doubles; a
// double's digit is 0 or 1), each column a base-3 number whose first coordinate is the most
// significant digit. Sorted.
std::vector<Index> expand(const Group &group, const std::vector<Index> &set, std::int64_t &work);

// The number of columns expand() gives.
std::int64_t codeSize(const Group &group, const std::vector<Index> &set);

} // namespace CoverSearch
