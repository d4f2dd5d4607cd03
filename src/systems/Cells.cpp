/*
 * Translates between a cell's code, its text and the tips it holds, by lookup in small tables. The
 * two mask tables are inverses of each other over codes 1 to 8, so a change to one needs the same
 * change in the other.
 */
#include "systems/Cells.h"

#include <array>

namespace {

// Code 1 to 8 at index code - 1.
const std::array<const char16_t *, 8> kCellTexts = {u"", u"1", u"0", u"2", u"10", u"12", u"02", u"102"};

// Which tips each code holds, as a bit mask: bit 0 = "1", bit 1 = "0", bit 2 = "2".
constexpr std::array<std::uint8_t, 9> kTipMask = {0, 0, 1, 2, 4, 3, 5, 6, 7};

// The code of each tip mask.
constexpr std::array<std::uint8_t, 8> kCodeOfMask = {1, 2, 3, 5, 4, 6, 7, 8};

} // namespace

namespace Cells {

QString text(std::uint8_t code)
{
    if (!isValidCode(code))
        return QString();
    return QString::fromUtf16(kCellTexts[code - 1]);
}

// The order of characters counts: "02" gives 7, while "20" gives 0.
std::uint8_t codeOf(const QString &text)
{
    for (std::size_t i = 0; i < kCellTexts.size(); ++i) {
        if (text == QStringView(kCellTexts[i]))
            return static_cast<std::uint8_t>(i + 1);
    }
    return 0;
}

std::uint8_t codeOfTips(bool tip1, bool tip0, bool tip2)
{
    // Tips "1" and "2" give mask 1 + 4 = 5, and so code 6.
    const int mask = (tip1 ? 1 : 0) | (tip0 ? 2 : 0) | (tip2 ? 4 : 0);
    return kCodeOfMask[static_cast<std::size_t>(mask)];
}

bool containsDigit(std::uint8_t code, int digit)
{
    if (!isValidCode(code) || digit < 0 || digit > 2)
        return false;
    // Code 7 has mask 6, so digits 1 and 2 are found and digit 0 is not.
    return (kTipMask[code] >> digit) & 1;
}

QString tipChar(int digit)
{
    switch (digit) {
    case 0:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("2");
    default:
        return QStringLiteral("?");
    }
}

} // namespace Cells
