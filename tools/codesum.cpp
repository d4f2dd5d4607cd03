// The direct sum of two codes of the built-in table's form, for the table: a code of n1 triples
// with covering radius R1 and one of n2 triples with radius R2 give one of n1 + n2 triples with
// radius R1 + R2 and |C1| * |C2| columns (every pair of columns side by side). Each code is given
// as its parity-check matrix (R rows, one base-3 number per triple, trit j the j-th row) and its
// set of syndromes; the sum's matrix puts the two side by side, the second's rows below the
// first's, and its set holds every pair of syndromes.
//
//   losar-codesum R1 COLUMNS1 SET1 R2 COLUMNS2 SET2
//
// COLUMNS and SET are comma-separated base-3 numbers. Prints the rows, the matrix and the set in
// the form of src/systems/ReductionTable.cpp.
#include "systems/CoverSearch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using CoverSearch::Index;

namespace {

std::vector<Index> numbers(const std::string &text)
{
    std::vector<Index> out;
    for (std::size_t at = 0; at < text.size();) {
        out.push_back(static_cast<Index>(std::stol(text.substr(at))));
        at = text.find(',', at);
        if (at == std::string::npos)
            break;
        ++at;
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s R1 COLUMNS1 SET1 R2 COLUMNS2 SET2\n", argv[0]);
        return 2;
    }
    const int r1 = std::atoi(argv[1]);
    const int r2 = std::atoi(argv[4]);
    const std::vector<Index> columns1 = numbers(argv[2]), set1 = numbers(argv[3]);
    const std::vector<Index> columns2 = numbers(argv[5]), set2 = numbers(argv[6]);
    if (r1 < 1 || r2 < 1 || r1 + r2 > CoverSearch::MaxCoordinates ||
        columns1.size() + columns2.size() > static_cast<std::size_t>(CoverSearch::MaxCoordinates)) {
        std::fprintf(stderr, "bad arguments\n");
        return 2;
    }
    const Index shift = CoverSearch::pow3(r1);
    std::printf("rows: %d\n  matrix:", r1 + r2);
    for (const Index c : columns1)
        std::printf(" %d", c);
    for (const Index c : columns2)
        std::printf(" %d", c * shift);
    std::vector<Index> set;
    for (const Index s1 : set1)
        for (const Index s2 : set2)
            set.push_back(s1 + s2 * shift);
    std::sort(set.begin(), set.end());
    std::printf("\n  set:");
    for (const Index s : set)
        std::printf(" %d", s);
    std::printf("\n");
    return 0;
}
