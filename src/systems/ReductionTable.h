#pragma once

#include "systems/CoverSearch.h"

#include <vector>

// Covering sets found by long runs of the search (tools/coversearch) for common spaces, kept so
// that the economical reduction starts from them: for a space of `triples` open triples and
// `doubles` doubles with guarantee index `g`, the parity-check matrix of the triples (`rows` rows)
// and the covering set of the group of syndromes and doubles (see CoverSearch). The program
// proves nothing from the table: each entry becomes columns that go through the same completion
// as every other candidate, and the tests prove the systems.
namespace ReductionTable {

struct Entry
{
    int triples;
    int doubles;
    int g;
    int rows;
    std::vector<CoverSearch::Index> columns;
    std::vector<CoverSearch::Index> set;
};

const std::vector<Entry> &entries();

} // namespace ReductionTable
