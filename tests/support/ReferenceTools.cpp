/*
 * Recomputes flag passes, column statistics and round results from cell texts. Each function only
 * reads the table and returns a fresh result, so it can run on the same table as the pass it is
 * compared with. The tip order 1, 0, 2 links the texts to the per-tip arrays.
 */
#include "ReferenceTools.h"

#include <algorithm>

namespace {

// The index is shared with rule.tips, rule.ranges and the analysis counts, so reordering these
// would pair tips with the wrong ranges.
const std::array<QChar, 3> kTips = {QLatin1Char('1'), QLatin1Char('0'), QLatin1Char('2')};

} // namespace

ReferencePass referenceRemoveAdd(const SystemTable &table, const RemoveAdd::Rule &rule, RemoveAdd::Mode mode)
{
    ReferencePass out;
    const int columns = table.columnCount();
    for (int c = 1; c <= columns; ++c) {
        std::array<int, 3> count{};
        for (int m = 1; m <= 13; ++m) {
            if (!rule.matches[static_cast<std::size_t>(m - 1)])
                continue;
            const QString cell = table.cellText(c, m);
            // A cell holding several tips counts once for each of them, so the three counts can
            // add up to more than the matches chosen.
            for (std::size_t t = 0; t < 3; ++t)
                if (cell.contains(kTips[t]))
                    ++count[t];
        }
        bool meets = false;
        for (std::size_t t = 0; t < 3; ++t) {
            const bool in = rule.ranges[t].lowest <= count[t] && count[t] <= rule.ranges[t].highest;
            // One enabled tip within its range is enough. Both ends belong to the range: with 2 to
            // 4, a count of 4 meets it and 5 does not.
            meets = meets || (rule.tips[t] && in);
        }
        bool flag = table.flag(c);
        // Columns that do not meet the rule keep their flag, so out.selected covers them too.
        if (meets)
            flag = mode == RemoveAdd::Mode::Add;
        out.flags.push_back(flag ? 1 : 0);
        if (flag)
            ++out.selected;
    }
    return out;
}

Analysis::Result referenceAnalysis(const SystemTable &table, const std::array<bool, 13> &mixed)
{
    Analysis::Result r;
    r.selected = table.selectedCount();
    for (int c = 1; c <= table.columnCount(); ++c) {
        if (!table.flag(c))
            continue;
        std::array<int, 3> all{};
        std::array<int, 3> inMixed{};
        for (int m = 1; m <= 13; ++m) {
            const QString cell = table.cellText(c, m);
            for (std::size_t t = 0; t < 3; ++t) {
                if (!cell.contains(kTips[t]))
                    continue;
                ++all[t];
                if (mixed[static_cast<std::size_t>(m - 1)])
                    ++inMixed[t];
                ++r.counts[static_cast<std::size_t>(m - 1)][t];
            }
        }
        for (std::size_t t = 0; t < 3; ++t) {
            r.mixed[t].lowest = std::min(r.mixed[t].lowest, inMixed[t]);
            r.all[t].lowest = std::min(r.all[t].lowest, all[t]);
            r.mixed[t].highest = std::max(r.mixed[t].highest, inMixed[t]);
            r.all[t].highest = std::max(r.all[t].highest, all[t]);
        }
    }
    return r;
}

RoundTest::Outcome referenceRoundTest(const SystemTable &table, const QString &results)
{
    RoundTest::Outcome out;
    int n = 0;
    for (int c = 1; c <= table.dataColumnCount(); ++c) {
        if (!table.flag(c))
            continue;
        ++n;
        int misses = 0;
        // Stops at the fourth miss, since such a column can no longer reach 10 hits.
        for (int m = 1; m <= 13 && misses <= 3; ++m) {
            if (!table.cellText(c, m).contains(results.at(m - 1)))
                ++misses;
        }
        if (misses <= 3) {
            ++out.counts[static_cast<std::size_t>(misses)];
            // n numbers the selected columns only, in groups of eight: the 12th gives 2 and 4. The
            // last value, c, is the column's number in the table.
            out.winners.push_back({(n - 1) / 8 + 1, (n - 1) % 8 + 1, 13 - misses, c});
        }
    }
    return out;
}
