#include "tools/Cost.h"

#include "core/Texts.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"
#include "systems/TipPattern.h"
#include "tools/RoundTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The literal 10000000 in exponentForm and formatAmount is 10 to this power, so they have to
// change together.
constexpr int SignificantDigits = 7;
constexpr int Decimals = 2;

// The value's decimal digits as printed with 15 significant digits, and its decimal exponent:
// value = d0.d1d2... x 10^exponent. Fifteen digits absorb the binary error of count x price (0.35
// Kč is not exact in binary), so a true half such as 123456.55 is rounded as a half.
struct Decimal
{
    std::array<int, 15> digits{};
    int exponent = 0;
};

// Expects a finite magnitude without a sign. 216 prints as "2.16000000000000e+02", which gives the
// digits 2, 1, 6, 0 and so on and the exponent 2. The point is skipped as a non-digit, so a
// locale's comma does no harm.
Decimal toDecimal(long double magnitude)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", magnitude);
    Decimal d;
    int i = 0;
    const char *p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && i < 15)
            d.digits[static_cast<std::size_t>(i++)] = *p - '0';
    }
    if (*p == 'e')
        d.exponent = std::atoi(p + 1);
    return d;
}

// The first `count` digits as a whole number, rounded half up by the digit after them.
std::int64_t leadingDigitsRounded(const Decimal &d, int count)
{
    // A negative count means that even the first digit lies below the rounding place: 0.0004 asked
    // for two decimals comes here with -1. With count 0 the first digit still decides, so 0.006
    // rounds up to one hundredth.
    if (count < 0)
        return 0;
    std::int64_t n = 0;
    for (int i = 0; i < count; ++i)
        n = n * 10 + d.digits[static_cast<std::size_t>(i)];
    if (count < 15 && d.digits[static_cast<std::size_t>(count)] >= 5)
        ++n;
    return n;
}

QString exponentForm(const Decimal &d, bool negative, const QString &decimalPoint)
{
    std::int64_t mantissa = leadingDigitsRounded(d, SignificantDigits);
    int exponent = d.exponent;
    if (mantissa >= 10000000) { // 9999999.5 rounds up to the next power of ten
        mantissa /= 10;
        ++exponent;
    }
    const QString digits = QString::number(mantissa);
    QString text;
    if (negative)
        text += QLatin1Char('-');
    text += digits.front();
    text += decimalPoint;
    text += digits.mid(1);
    text += QLatin1Char('E');
    text += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
    text += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

namespace Cost {

// Matches with one tip or none are left out of the product, so an empty match cannot turn it into
// 0. Two doubles and one triple give 2 x 2 x 3 = 12.
std::int64_t fullCombinations(const TipPattern &pattern)
{
    std::int64_t full = 1;
    for (int m = 1; m <= TipPattern::Matches; ++m) {
        const int tips = int(pattern.isButtonDown(m, 1)) + int(pattern.isButtonDown(m, 0)) +
                         int(pattern.isButtonDown(m, 2));
        if (tips >= 2)
            full *= tips;
    }
    return full;
}

// The length of the cell's text serves as its number of tips. An invalid code gives 1, which
// leaves the column's product unchanged.
int cellFactor(std::uint8_t code)
{
    if (!Cells::isValidCode(code))
        return 1;
    const int length = static_cast<int>(Cells::text(code).size());
    return length >= 2 ? length : 1;
}

int ticketsFor(int bets)
{
    // Without this test 0 bets would give one ticket, because -1 / 8 is 0 in integer division. The
    // form below rounds up without adding to bets first: 8 bets give 1, 9 give 2.
    if (bets <= 0)
        return 0;
    return (bets - 1) / RoundTest::ColumnsPerTicket + 1;
}

Figures compute(const TipPattern &pattern, const SystemTable &table, long double price)
{
    // One entry for every value a byte can have, so a cell can index the table unchecked and its
    // text is measured once per code, not once per cell.
    std::array<std::int64_t, 256> factor{};
    for (int code = 0; code < 256; ++code)
        factor[static_cast<std::size_t>(code)] = cellFactor(static_cast<std::uint8_t>(code));

    Figures f;
    f.fullCombinations = fullCombinations(pattern);
    const int columns = table.dataColumnCount();
    for (int c = 1; c <= columns; ++c) {
        if (!table.flag(c))
            continue;
        const std::uint8_t *cells = table.column(c);
        std::int64_t product = 1;
        for (int m = 0; m < SystemTable::Matches; ++m)
            product *= factor[cells[m]];
        f.combinations += product;
    }
    // A column is one bet whatever its cells hold: three columns with one double each are 3 bets
    // but 6 combinations.
    f.bets = table.selectedCount();
    f.tickets = ticketsFor(f.bets);
    f.fullCost = static_cast<long double>(f.fullCombinations) * price;
    f.cost = static_cast<long double>(f.combinations) * price;
    // With nothing selected or a price of 0 the factor stays empty, which avoids the division by
    // zero.
    if (f.cost > 0)
        f.factor = f.fullCost / f.cost;
    return f;
}

QString formatAmount(long double value, const QString &decimalPoint)
{
    if (!std::isfinite(value))
        return QStringLiteral("???");
    const bool negative = std::signbit(value);
    const Decimal d = toDecimal(std::fabs(value));
    if (value == 0)
        return QStringLiteral("0") + decimalPoint + QStringLiteral("00");

    const int integerDigits = d.exponent + 1;
    if (integerDigits > SignificantDigits)
        return exponentForm(d, negative, decimalPoint);

    // Whichever is coarser: 7 significant digits or 2 decimals.
    const int decimals = std::min(Decimals, SignificantDigits - integerDigits);
    // For 123456.55 there is room for one decimal: the first seven digits 1234565 round up to
    // 1234566, and the loop below scales them to 12345660 hundredths, written as 123456.60.
    std::int64_t hundredths = leadingDigitsRounded(d, integerDigits + decimals);
    for (int i = decimals; i < Decimals; ++i)
        hundredths *= 10;
    const std::int64_t whole = hundredths / 100;
    if (whole >= 10000000) // rounding carried into an eighth digit
        return exponentForm(d, negative, decimalPoint);

    QString text;
    // A negative amount that rounds to nothing, such as -0.004, loses its sign and reads as plain
    // zero.
    if (negative && hundredths != 0)
        text += QLatin1Char('-');
    text += QString::number(whole);
    text += decimalPoint;
    text += QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return text;
}

QString factorText(const Figures &figures, const QString &decimalPoint)
{
    if (!figures.factor)
        return QStringLiteral("???");
    return formatAmount(*figures.factor, decimalPoint);
}

Labels labels(const Figures &figures, const QString &decimalPoint)
{
    Labels l;
    const QString factor = factorText(figures, decimalPoint);
    l.factor =
        factor == QLatin1String("???") ? factor : factor + QLatin1Char(' ') + Texts::at(Texts::Times);
    const QString crowns = QStringLiteral(" Kč");
    l.fullCost = formatAmount(figures.fullCost, decimalPoint) + crowns;
    l.cost = formatAmount(figures.cost, decimalPoint) + crowns;
    l.combinations = QString::number(figures.combinations);
    l.bets = QString::number(figures.bets);
    l.tickets = QString::number(figures.tickets);
    return l;
}

} // namespace Cost
