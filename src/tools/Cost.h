#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class SystemTable;
class TipPattern;

// What a system costs to play against the full system of its tip pattern. It is the single
// combinations that are paid for: a column with a fixed double covers two of them, with a fixed
// triple three.
namespace Cost {

struct Figures
{
    // Full combinations F: 2^(matches with two tips allowed) x 3^(matches with three), at most
    // 3^13.
    std::int64_t fullCombinations = 0;
    // Reduced combinations R: over the selected columns, the product of 2 per double and 3 per
    // triple cell. Up to 400,002 columns of 3^13 each do not fit 32 bits.
    std::int64_t combinations = 0;
    // Bets B: the system's selected count; tickets T: B / 8 rounded up.
    int bets = 0;
    int tickets = 0;
    long double fullCost = 0;
    long double cost = 0;
    // Full cost / reduced cost; only when the reduced cost is above 0.
    std::optional<long double> factor;
};

// F of a pattern: every match counts by the number of tips allowed in it, mixed or fixed.
std::int64_t fullCombinations(const TipPattern &pattern);

// The factor a cell (code 1 to 8) multiplies its column's combinations by: 2 for a double, 3 for
// the triple, 1 otherwise.
int cellFactor(std::uint8_t code);

// The tickets that `bets` columns fill, 8 to a ticket.
int ticketsFor(int bets);

// All figures at one price of a single combination (Kč).
Figures compute(const TipPattern &pattern, const SystemTable &table, long double price);

// An amount or a factor as the cost dialog writes it, with the given decimal point (the dialog
// passes its locale's QLocale::decimalPoint()): rounded to 7 significant digits and to 2
// decimals, whichever is coarser, in fixed-point form with exactly two decimals, no thousands
// separators. With more than 7 digits before the decimal point the value is written in exponent
// form instead: 7 significant digits and a signed two-digit exponent, "1.234568E+07". A value
// that is not finite (an absurd price) reads "???".
QString formatAmount(long double value, const QString &decimalPoint);

// The factor's text: formatAmount, or "???" when the factor cannot be computed.
QString factorText(const Figures &figures, const QString &decimalPoint);

// The six value labels of the cost dialog.
struct Labels
{
    QString factor;       // "2,50 krát", or "???"
    QString fullCost;     // "216,00 Kč"
    QString cost;         // "12,00 Kč"
    QString combinations; // plain decimal
    QString bets;
    QString tickets;
};
Labels labels(const Figures &figures, const QString &decimalPoint);

} // namespace Cost
