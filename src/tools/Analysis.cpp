/*
 * Counts how often each tip occurs in the selected columns of a system and formats the figures as
 * text. The pattern overload only reduces the pattern to mixed flags and hands over to the main
 * pass, which fills the counts and both sets of ranges together. The text functions keep no state
 * and work on the numbers they are given.
 */
#include "tools/Analysis.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"
#include "systems/TipPattern.h"

#include <algorithm>

namespace Analysis {

Result compute(const SystemTable &table, const std::array<bool, Matches> &mixed)
{
    // Per cell code, the tips it holds; looked up once per cell of up to 400,001 columns.
    std::array<std::array<int, Tips>, 256> holds{};
    for (int code = 0; code < 256; ++code) {
        for (int t = 0; t < Tips; ++t)
            holds[static_cast<std::size_t>(code)][static_cast<std::size_t>(t)] =
                Cells::containsDigit(static_cast<std::uint8_t>(code), t) ? 1 : 0;
    }

    Result r;
    r.selected = table.selectedCount();
    const int columns = table.columnCount();
    for (int c = 1; c <= columns; ++c) {
        if (!table.flag(c))
            continue;
        // Columns are numbered from 1, but the cells within one from 0, so match m + 1 is
        // cells[m].
        const std::uint8_t *cells = table.column(c);
        std::array<int, Tips> all{};
        std::array<int, Tips> inMixed{};
        for (int m = 0; m < Matches; ++m) {
            const auto &h = holds[cells[m]];
            auto &count = r.counts[static_cast<std::size_t>(m)];
            const bool isMixed = mixed[static_cast<std::size_t>(m)];
            for (std::size_t t = 0; t < Tips; ++t) {
                // A cell with several tips adds one to each of them: "10" raises both "1" and "0",
                // so a column's totals can exceed 13.
                all[t] += h[t];
                count[t] += h[t];
                if (isMixed)
                    inMixed[t] += h[t];
            }
        }
        // The starting values 13 and 0 give way to the first selected column: totals of 4, then 6,
        // leave 4 to 4, then 4 to 6.
        for (std::size_t t = 0; t < Tips; ++t) {
            r.mixed[t].lowest = std::min(r.mixed[t].lowest, inMixed[t]);
            r.mixed[t].highest = std::max(r.mixed[t].highest, inMixed[t]);
            r.all[t].lowest = std::min(r.all[t].lowest, all[t]);
            r.all[t].highest = std::max(r.all[t].highest, all[t]);
        }
    }
    return r;
}

Result compute(const SystemTable &table, const TipPattern &pattern)
{
    std::array<bool, Matches> mixed{};
    for (int m = 1; m <= Matches; ++m)
        mixed[static_cast<std::size_t>(m - 1)] = pattern.isMixed(m);
    return compute(table, mixed);
}

QString shareText(int count, int selected, const QString &decimalPoint)
{
    // Every column removed leaves nothing to divide by: the share of nothing is 0.
    const double share = selected > 0 ? count * 100.0 / selected : 0.0;
    // asprintf writes a point whatever the locale, so the replacement below finds it.
    QString percent = QString::asprintf("%0.1f", share);
    percent.replace(QLatin1Char('.'), decimalPoint);
    return QString::number(count) + QStringLiteral(" (") + percent + QStringLiteral("%)");
}

QString rangeText(const Range &range)
{
    return QString::number(range.lowest) + QStringLiteral(" - ") + QString::number(range.highest);
}

} // namespace Analysis
