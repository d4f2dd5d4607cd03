#pragma once

#include "core/Result.h"
#include "tools/Estimates.h"

#include <array>
#include <cstdint>
#include <vector>

class SystemTable;

// How likely a system is to win under the player's estimates, the matches taken as independent.
//
// Every one of the 3^13 results counts, also those outside the tip pattern: the real result does
// not care about it. A column hits a match when the result's tip is among the tips of its cell (a
// double holds two tips, the triple every result, an empty cell none), as the round test counts.
//
// The probability of a class is the sum over all results of the result's probability where the
// best selected column reaches the class. The matches in which every selected column has the same
// cell miss or hit for all columns alike and are taken apart as a small distribution of their
// own; over the other matches the fewest misses of every result come from one multi-source walk
// of the whole space (a distance transform, one pass per match), started from every selected
// column. The expected count of each class is a sum over the columns of a product over the
// matches.
//
// The expected counts are of single combinations, the ones that are paid for and paid out: a
// column with a fixed double "10" stands for two bets, one with "1" and one with "0", and when the
// result is "1" the first may win 13 and the second 12. For a column of single tips that is the
// column itself. The best column's chance is the same either way.
namespace Chances {

inline constexpr int Matches = Estimates::Matches;
// Prize classes, best first: class k is 13 - k hits.
inline constexpr int Classes = 4;

struct Outcome
{
    // atLeast[k]: the probability that the best selected column has at least 13 - k hits
    // (p13, p12, p11, p10).
    std::array<double, Classes> atLeast{};
    // expected[k]: the expected number of single combinations of the selected columns with exactly
    // 13 - k hits (e13 .. e10); for columns of single tips, of columns.
    std::array<double, Classes> expected{};
    // The selected columns looked at.
    std::int64_t columns = 0;
};

// `codes` holds 13 cell codes per column; `flags` one byte per column (non-zero = selected), or is
// empty, and then every column counts. Fails only when the columns' cells with several tips in
// the matches where they differ would make the walk too large (no system this program generates).
Result<Outcome> compute(const Estimates::Probabilities &p, const std::vector<std::uint8_t> &codes,
                        const std::vector<std::uint8_t> &flags = {});
// The selected data columns of the table.
Result<Outcome> compute(const Estimates::Probabilities &p, const SystemTable &table);

// The probability of one column: the product over the matches of its cell's probability (the sum
// of the probabilities of the tips it holds), that is the chance of its 13 hits.
double columnProbability(const Estimates::Probabilities &p, const std::uint8_t *codes);

// Money under the estimates: the winnings expected from the prize per winning column in each
// class, what the system costs at the bet price (its single combinations, as the cost dialog
// counts them), and the balance of the two.
struct Money
{
    double winnings = 0;
    double cost = 0;
    double balance = 0;
};
Money money(const Outcome &outcome, const std::array<double, Classes> &prizes, std::int64_t combinations,
            double price);

// A number in fixed-point form with exactly `digits` significant digits ("0.00330078123",
// "7.36999012" for 9); 0 gives "0".
QString significantText(double value, int digits, QChar decimalPoint = QLatin1Char('.'));
// A probability for the player: a percentage with four significant digits, "12,35 %", "0,0001234 %",
// "100 %", "0 %".
QString percentText(double probability, QChar decimalPoint = QLatin1Char(','));
// Its odds against, "1 : 8 130": how many rounds one such win takes on average; "—" for 0.
QString oneInText(double probability);

} // namespace Chances
