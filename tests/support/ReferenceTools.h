#pragma once

#include "systems/SystemTable.h"
#include "tools/Analysis.h"
#include "tools/RemoveAdd.h"
#include "tools/RoundTest.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The system tools done the plain way, as the program's documentation describes them: every cell
// is read as its text and every tip looked for with a text search. The fast passes are checked and
// measured against them.

// The remove/add pass: the flags of columns 1 .. columnCount after the pass (one byte each), and
// the selected count.
struct ReferencePass
{
    std::vector<std::uint8_t> flags;
    int selected = 0;
};
ReferencePass referenceRemoveAdd(const SystemTable &table, const RemoveAdd::Rule &rule, RemoveAdd::Mode mode);

Analysis::Result referenceAnalysis(const SystemTable &table, const std::array<bool, 13> &mixed);

// `results`: 13 characters "1", "0", "2". A cell is a hit when it holds the result's character.
RoundTest::Outcome referenceRoundTest(const SystemTable &table, const QString &results);
