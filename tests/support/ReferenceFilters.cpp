/*
 * Spells out each selected column as words of 13 tip digits, judges every word against the five
 * conditions and gathers the verdicts per column. A condition counts for a column when some word
 * meets it; the column passes when one word meets them all.
 */
#include "ReferenceFilters.h"

#include "systems/SystemTable.h"

#include <QString>

#include <algorithm>
#include <functional>

namespace {

// The position is the digit used in the words: 0 for tip 1, 1 for tip 0, 2 for tip 2.
const QString kTips = QStringLiteral("102");

// Which of the five conditions the word meets, as a list of flags.
std::array<bool, Filters::ConditionCount> judge(const std::array<int, 13> &w, const Filters::Rules &r,
                                                const std::optional<Filters::Probabilities> &p,
                                                const std::array<std::array<bool, 3>, 13> &allowed)
{
    std::array<bool, Filters::ConditionCount> met{};
    // Series: the longest stretch of equal tips (of the one tip, when named).
    int longest = 0;
    // A stretch is measured from every start, so 0 0 1 1 1 0 gives 3. With a tip named, a start on
    // another tip measures 0.
    for (int i = 0; i < 13; ++i) {
        int j = i;
        while (j < 13 && w[j] == w[i] && (r.series.tip < 0 || w[j] == r.series.tip))
            ++j;
        longest = std::max(longest, j - i);
    }
    // A condition that is switched off counts as met.
    met[0] = !r.series.on || r.series.range.holds(longest);
    int changes = 0;
    for (int i = 0; i + 1 < 13; ++i)
        if (w[i] != w[i + 1])
            ++changes;
    met[1] = !r.changes.on || r.changes.range.holds(changes);
    int failed = 0;
    for (const auto &g : r.groups) {
        int count = 0;
        for (int m = 0; m < 13; ++m)
            if (g.matches[m] && g.tips[w[m]])
                ++count;
        if (!g.count.holds(count))
            ++failed;
    }
    // With a tolerance of 1, one group out of its range is forgiven and a second one fails the
    // word.
    met[2] = failed <= r.tolerance;
    met[3] = true;
    for (const auto &b : r.bases) {
        int hits = 0;
        for (int m = 0; m < 13; ++m)
            if (b.tips[m] == w[m])
                ++hits;
        met[3] = met[3] && b.hits.holds(hits);
    }
    met[4] = true;
    // Rules that need estimates cannot be met without them; rules that do not need them leave this
    // condition met.
    if (r.needsEstimates()) {
        if (!p) {
            met[4] = false;
        } else {
            double prob = 1, best = 1;
            std::array<int, 3> ranks{};
            for (int m = 0; m < 13; ++m) {
                prob *= (*p)[m][w[m]];
                double top = -1;
                for (int d = 0; d < 3; ++d)
                    if (allowed[m][d])
                        top = std::max(top, (*p)[m][d]);
                // The best word takes the likeliest allowed tip of each match. Where no tip is
                // allowed, top stays at -1 and the likeliest of all three is used.
                best *= top < 0 ? std::max({(*p)[m][0], (*p)[m][1], (*p)[m][2]}) : top;
                int rank = 0;
                // The rank is the number of strictly likelier tips, so equal tips share the better
                // one: with 0.5, 0.25 and 0.25 the ranks are 0, 1 and 1.
                for (int d = 0; d < 3; ++d)
                    if ((*p)[m][d] > (*p)[m][w[m]])
                        ++rank;
                ++ranks[rank];
            }
            // A percentage of the best word: a tip of 0.2 where the best is 0.5, with the best tip
            // everywhere else, gives 40.
            const double share = best > 0 ? prob / best * 100 : 0;
            // The small relative margin keeps a share on the limit from falling out through
            // rounding.
            if (r.share.on)
                met[4] = share >= r.share.lowest * (1 - 1e-9) && share <= r.share.highest * (1 + 1e-9);
            for (int k = 0; k < 3; ++k)
                if (r.ranks[k].on)
                    met[4] = met[4] && r.ranks[k].range.holds(ranks[k]);
        }
    }
    return met;
}

} // namespace

ReferenceFilterCounts referenceFilterCounts(const SystemTable &table, const Filters::Rules &rules,
                                            const std::optional<Filters::Probabilities> &estimates,
                                            const std::array<std::array<bool, 3>, 13> &allowed)
{
    ReferenceFilterCounts out;
    for (int c = 1; c <= table.columnCount(); ++c) {
        if (!table.flag(c))
            continue;
        ++out.selected;
        std::array<bool, Filters::ConditionCount> any{};
        bool passes = false;
        std::array<int, 13> w{};
        // One word is shared by all depths, each overwriting its own match, so it is complete only
        // at depth 13. Three doubles among single tips give 8 words.
        std::function<void(int)> walk = [&](int m) {
            if (m == 13) {
                const auto met = judge(w, rules, estimates, allowed);
                bool all = true;
                for (int k = 0; k < Filters::ConditionCount; ++k) {
                    // Different words may meet different conditions, so a column can count under
                    // all five and still not pass.
                    any[k] = any[k] || met[k];
                    all = all && met[k];
                }
                passes = passes || all;
                return;
            }
            // A cell without a tip says nothing of its match.
            QString cell = table.cellText(c, m + 1);
            if (cell.isEmpty())
                cell = kTips;
            for (int d = 0; d < 3; ++d) {
                if (cell.contains(kTips[d])) {
                    w[m] = d;
                    walk(m + 1);
                }
            }
        };
        walk(0);
        for (int k = 0; k < Filters::ConditionCount; ++k)
            out.meeting[k] += any[k] ? 1 : 0;
        out.passing += passes ? 1 : 0;
    }
    return out;
}
