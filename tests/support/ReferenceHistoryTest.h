#pragma once

#include "results/HistoryTest.h"

#include <span>

class SystemTable;

// The history test done the plain way: for every complete round, every selected column is compared
// with the results match by match (a hit when the cell holds the result, as in the round test) and
// counted in its prize class. The fast test is checked and measured against it.
HistoryTest::Outcome referenceHistoryTest(std::span<const Round> rounds, const SystemTable &table);
