#pragma once

// Codes for the economical reduction's candidates from parity-check matrices over GF(3): codes of
// the whole space (a matrix and a greedy cover of its syndromes) with the stored matrices they
// start from, and the matrices of the triples for the group searches (CoverSearch).

#include "systems/ReductionSpace.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace ReductionStages {

// The code of H and S over every coordinate: every word whose syndrome lies in S. S is chosen so
// that every syndrome is S plus the syndrome of at most g changes; then every word lies within g
// of the code. S comes from a greedy cover of GF(3)^r by translates of that set of small
// syndromes. (Doubles count as triples here; the words that use a tip they lack are dropped
// and the cover completed.)
std::vector<Index> syndromeCover(const Matrix &h, int k, int g, std::int64_t &work);

// The allowed columns whose syndrome lies in S.
std::vector<Index> codeWords(const Space &space, const Matrix &h, const std::vector<Index> &syndromes,
                             std::int64_t &work);

// The rows worth trying for k mixed matches and guarantee g: syndromes of at most g changes number
// about V (the neighbourhood's size), so the syndrome space should be a small multiple of V.
std::vector<int> rowChoices(int k, int g);

// A matrix for the triples with r rows and full rank, its columns pairwise independent where there
// are enough of them: for five rows the columns of the Golay code's parity check, which the seed
// picks; for as many rows as triples the unit matrix (the search then runs over the columns
// themselves).
Matrix groupMatrix(int triples, int r, std::mt19937 &rng);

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

inline constexpr std::array<StoredCode, 3> kStoredCodes = {{
    // The 13 points of the projective plane over GF(3): a perfect code of radius 1.
    {1, 3, {1, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    // The ternary Golay code (columns t^i mod t^5 + t^4 - t^3 + t^2 - 1, perfect of radius 2) and
    // two free matches.
    {2, 5, {1, 3, 9, 27, 81, 208, 203, 188, 116, 43, 129, 0, 0}},
    {3, 8, {4734, 6113, 6458, 330, 2201, 1818, 3747, 4029, 5182, 3060, 1928, 5623, 1946}},
}};

} // namespace ReductionStages
