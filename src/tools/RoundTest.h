#pragma once

#include "core/Limits.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class SystemTable;

// The test of a system against the results of a round: which selected columns hit 13, 12, 11 or
// 10 matches, and on which ticket and at which place each of them stands once the selected
// columns are printed 8 to a ticket.
namespace RoundTest {

inline constexpr int Matches = Limits::Matches;
// Prize classes, best first: class k holds the columns with k misses (13 - k hits).
inline constexpr int Classes = 4;
inline constexpr int ColumnsPerTicket = 8;

// The results of one round, match 1 first, as tip digits (0 = "1", 1 = "0", 2 = "2").
using Results = std::array<std::uint8_t, Matches>;

// The tip digit of a one-character result text "1", "0" or "2"; nothing for any other text.
std::optional<std::uint8_t> resultDigit(QStringView text);

// 13 characters, each "1", "0" or "2"; nothing for any other text.
std::optional<Results> parseResults(QStringView text);

// The results as the test dialog holds them, one text per match; nothing while any of the 13 is
// missing or not a result.
std::optional<Results> resultsFromTexts(const QStringList &texts);

// Whether a cell (code 1 to 8) holds the result `digit`: a single tip must equal it, a double
// holds two tips, the triple holds every result. An empty cell holds no tip and so never hits.
bool isHit(std::uint8_t code, int digit);

// One selected column with 10 or more hits.
struct Winner
{
    int ticket = 0; // (n - 1) div 8 + 1, n = the column's ordinal among the selected columns
    int bet = 0;    // (n - 1) mod 8 + 1, the place on that ticket
    int hits = 0;   // 10 to 13
    int column = 0; // the column's own number in the table, selected or not
    bool operator==(const Winner &) const = default;
};

struct Outcome
{
    // counts[k]: selected columns with exactly k misses, i.e. 13 - k hits.
    std::array<int, Classes> counts{};
    // In table order.
    std::vector<Winner> winners;

    // The count of the class with this many hits (10 to 13); 0 outside.
    int countFor(int hits) const;
    // "13", "12", "11", "10": the caption of class k.
    static QString classCaption(int k);
};

// Compares every selected data column of the table with the results. The table is only read.
Outcome run(const SystemTable &table, const Results &results);

} // namespace RoundTest
