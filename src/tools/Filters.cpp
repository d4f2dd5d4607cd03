#include "tools/Filters.h"

#include "systems/Cells.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTable.h"
#include "systems/TipPattern.h"
#include "core/Chunks.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

using Filters::Condition;
using Filters::Matches;
using Filters::Tips;

// The value of a Condition is its bit number, and count() uses the same number as the index of its
// tally.
constexpr unsigned bitOf(Condition c)
{
    return 1u << static_cast<int>(c);
}
// Set when one word alone meets every condition. The condition bits of a column may come from
// different words, so they cannot tell this.
constexpr unsigned AllBit = Filters::Filter::PassBit;
// Sweeps over fewer columns than this stay on one thread.
constexpr std::int64_t ColumnsPerChunk = 50000;
// Once a column has these bits, its remaining words can add nothing and columnBits stops.
constexpr unsigned EveryBit = Filters::Filter::AllConditions | AllBit;

// The tip digits each cell code allows. A cell without a tip (an empty one, or a code no file
// should hold) says nothing about its match, so it allows every tip.
struct CellTips
{
    // Indexed by the raw cell code, so a byte needs no range check. The first count[code] entries
    // of a row are valid, in rising order of digit.
    std::array<std::array<std::uint8_t, Tips>, 256> digits{};
    std::array<std::uint8_t, 256> count{};
    CellTips()
    {
        for (int code = 0; code < 256; ++code) {
            const auto c = static_cast<std::size_t>(code);
            for (int d = 0; d < Tips; ++d) {
                if (Cells::containsDigit(static_cast<std::uint8_t>(code), d))
                    digits[c][count[c]++] = static_cast<std::uint8_t>(d);
            }
            if (count[c] == 0) {
                digits[c] = {0, 1, 2};
                count[c] = Tips;
            }
        }
    }
};
const CellTips &cellTips()
{
    static const CellTips tips;
    return tips;
}

// The longest run of set bits in each 13-bit mask.
const std::array<std::uint8_t, 1u << Matches> &longestRun()
{
    static const auto table = [] {
        std::array<std::uint8_t, 1u << Matches> t{};
        // mask & (mask >> 1) is smaller than mask, so its entry is already filled. 0b0111 leads to
        // 0b0011, 0b0001 and 0, whose lengths are 2, 1 and 0, and so gets 3.
        for (unsigned mask = 1; mask < t.size(); ++mask) {
            // A run in `mask` is one longer than the longest run of `mask & (mask >> 1)`.
            t[mask] = static_cast<std::uint8_t>(1 + t[mask & (mask >> 1)]);
        }
        return t;
    }();
    return table;
}

// A relative slack at the ends of the share's range, so that a word whose probability equals the
// end mathematically is not lost to the order of the multiplications.
constexpr double ShareSlack = 1e-9;

} // namespace

namespace Filters {

// The tolerance is not asked for, as without groups it has nothing to act on.
bool Rules::any() const
{
    return series.on || changes.on || !groups.empty() || !bases.empty() || needsEstimates();
}

bool Rules::needsEstimates() const
{
    return share.on || ranks[0].on || ranks[1].on || ranks[2].on;
}

// A rank is 1 plus the number of strictly more likely tips, so equal tips share the better one:
// 0.4, 0.4, 0.2 gives 1, 1, 3 and no tip of rank 2.
std::array<std::array<std::uint8_t, Tips>, Matches> ranksOf(const Probabilities &p)
{
    std::array<std::array<std::uint8_t, Tips>, Matches> ranks{};
    for (std::size_t m = 0; m < Matches; ++m) {
        for (std::size_t d = 0; d < Tips; ++d) {
            int above = 0;
            for (std::size_t o = 0; o < Tips; ++o)
                above += p[m][o] > p[m][d] ? 1 : 0;
            ranks[m][d] = static_cast<std::uint8_t>(1 + above);
        }
    }
    return ranks;
}

Filter::Filter(const Rules &rules, const std::optional<Probabilities> &estimates,
               const AllowedTips &allowed)
    : m_rules(rules)
{
    // Stays false when the rules need estimates and none are given; wordBits then fails the odds
    // condition.
    m_useEstimates = rules.needsEstimates() && estimates.has_value();
    if (estimates) {
        m_p = *estimates;
        m_best = 1;
        const auto ranks = ranksOf(*estimates);
        for (std::size_t m = 0; m < Matches; ++m) {
            double best = -1;
            for (std::size_t d = 0; d < Tips; ++d) {
                if (allowed[m][d])
                    best = std::max(best, m_p[m][d]);
                // Ranks compare all three tips, while m_best takes the allowed ones. With 0.5,
                // 0.3, 0.2 and the first tip not allowed, m_best is multiplied by 0.3, yet the
                // second tip keeps rank 2.
                m_rankMasks[ranks[m][d] - 1u][d] |= static_cast<std::uint16_t>(1u << m);
            }
            // A match that allows no tip holds no column; its best tip of all stands in.
            if (best < 0)
                best = *std::max_element(m_p[m].begin(), m_p[m].end());
            m_best *= best;
        }
    }
    // m_groups and m_bases keep the order of the rules, as wordBits looks up the permitted counts
    // by the same index.
    for (const Rules::Group &g : rules.groups) {
        std::uint16_t mask = 0;
        for (std::size_t m = 0; m < Matches; ++m)
            mask |= g.matches[m] ? static_cast<std::uint16_t>(1u << m) : std::uint16_t(0);
        m_groups.emplace_back(mask, g.tips);
    }
    for (const Rules::Base &b : rules.bases) {
        std::array<std::uint16_t, Tips> masks{};
        for (std::size_t m = 0; m < Matches; ++m) {
            // A value that is not a tip digit sets no bit, so that match is never a hit.
            if (b.tips[m] < Tips)
                masks[b.tips[m]] |= static_cast<std::uint16_t>(1u << m);
        }
        m_bases.push_back(masks);
    }
}

AllowedTips allowedTips(const TipPattern &pattern)
{
    AllowedTips allowed{};
    for (int m = 1; m <= Matches; ++m) {
        // The pattern numbers matches from 1 and is asked for a tip by its printed number, so both
        // are converted from the indexes used here.
        for (int d = 0; d < Tips; ++d)
            allowed[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(d)] =
                pattern.isButtonDown(m, d == Cells::Digit1 ? 1 : d == Cells::Digit0 ? 0 : 2);
    }
    return allowed;
}

// Relative to the most likely allowed column: with each match at its best save one at 0.2 against
// 0.5, the result is 40. A best of 0 returns early, as it cannot be divided by.
double Filter::sharePercent(const Word &word) const
{
    if (m_best <= 0)
        return 0;
    double p = 1;
    for (std::size_t m = 0; m < Matches; ++m)
        p *= m_p[m][word[m]];
    return p / m_best * 100;
}

// The tips of w must be 0 to 2, as they index `at`. A condition that is switched off counts as
// met, so that the pass bit depends on those that are on.
unsigned Filter::wordBits(const Word &w) const
{
    unsigned met = 0;
    std::array<std::uint16_t, Tips> at{};
    for (std::size_t m = 0; m < Matches; ++m)
        at[w[m]] |= static_cast<std::uint16_t>(1u << m);

    // Bit m (1 to 12) of `same` is set where match m + 1 repeats the tip of match m.
    const unsigned same = ((at[0] & (at[0] << 1)) | (at[1] & (at[1] << 1)) | (at[2] & (at[2] << 1))) & 0x1FFEu;
    if (m_rules.series.on) {
        const int tip = m_rules.series.tip;
        // A run of r equal tips leaves r - 1 neighbouring bits in `same`, hence the + 1: three
        // equal tips set two bits. A named tip uses its own mask and gives 0 when it does not
        // occur.
        const int longest = tip >= 0 ? longestRun()[at[static_cast<std::size_t>(tip)]] : longestRun()[same] + 1;
        if (m_rules.series.range.holds(longest))
            met |= bitOf(Condition::Series);
    } else {
        met |= bitOf(Condition::Series);
    }

    // Each of the 12 neighbouring pairs is a repeat or a change, so 4 repeats leave 8 changes.
    if (!m_rules.changes.on || m_rules.changes.range.holds(Matches - 1 - std::popcount(same)))
        met |= bitOf(Condition::Changes);

    int failed = 0;
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const auto &[mask, tips] = m_groups[g];
        int count = 0;
        // A match has one tip, so the three masks do not overlap and their counts can be added.
        for (std::size_t d = 0; d < Tips; ++d)
            count += tips[d] ? std::popcount(static_cast<unsigned>(at[d] & mask)) : 0;
        failed += m_rules.groups[g].count.holds(count) ? 0 : 1;
    }
    if (failed <= m_rules.tolerance)
        met |= bitOf(Condition::Groups);

    // Base columns have no tolerance: the first one out of its range decides.
    bool bases = true;
    for (std::size_t b = 0; b < m_bases.size() && bases; ++b) {
        int hits = 0;
        for (std::size_t d = 0; d < Tips; ++d)
            hits += std::popcount(static_cast<unsigned>(at[d] & m_bases[b][d]));
        bases = m_rules.bases[b].hits.holds(hits);
    }
    if (bases)
        met |= bitOf(Condition::Bases);

    bool odds = true;
    if (m_useEstimates) {
        if (m_rules.share.on) {
            const double share = sharePercent(w);
            odds = share >= m_rules.share.lowest * (1 - ShareSlack) &&
                   share <= m_rules.share.highest * (1 + ShareSlack);
        }
        // Counts the matches in which the word takes a tip of rank r + 1. Share and ranks make up
        // one condition, so the first failure settles it.
        for (std::size_t r = 0; r < Tips && odds; ++r) {
            if (!m_rules.ranks[r].on)
                continue;
            int count = 0;
            for (std::size_t d = 0; d < Tips; ++d)
                count += std::popcount(static_cast<unsigned>(at[d] & m_rankMasks[r][d]));
            odds = m_rules.ranks[r].range.holds(count);
        }
    } else if (m_rules.needsEstimates()) {
        // Without estimates no word can be judged by them.
        odds = false;
    }
    if (odds)
        met |= bitOf(Condition::Odds);

    if (met == AllConditions)
        met |= AllBit;
    return met;
}

unsigned Filter::metBy(const Word &word) const
{
    return wordBits(word) & AllConditions;
}

// Two double tips and one triple stand for 2 * 2 * 3 = 12 words, so the work grows with the
// product of the tips per cell.
unsigned Filter::columnBits(const std::uint8_t *cells) const
{
    const CellTips &tips = cellTips();
    Word w{};
    std::array<std::uint8_t, Matches> index{};
    for (std::size_t m = 0; m < Matches; ++m)
        w[m] = tips.digits[cells[m]][0];
    // Every word of the column, as an odometer over its cells with several tips; a column of
    // single tips is one word.
    unsigned bits = 0;
    for (;;) {
        bits |= wordBits(w);
        if (bits == EveryBit)
            return bits;
        std::size_t m = 0;
        for (; m < Matches; ++m) {
            const std::uint8_t code = cells[m];
            // Match 1 turns fastest. A cell that has used up its tips goes back to its first and
            // carries to the next match; a carry past the last match ends the loop.
            if (++index[m] < tips.count[code]) {
                w[m] = tips.digits[code][index[m]];
                break;
            }
            index[m] = 0;
            w[m] = tips.digits[code][0];
        }
        if (m == Matches)
            return bits;
    }
}

// A bit says that some word of the column meets that condition. Having them all does not mean that
// the column passes; columnPasses answers that.
unsigned Filter::metByColumn(const std::uint8_t *cells) const
{
    return columnBits(cells) & AllConditions;
}

bool Filter::columnPasses(const std::uint8_t *cells) const
{
    return (columnBits(cells) & AllBit) != 0;
}

Counts count(const SystemTable &table, const Filter &filter)
{
    // One tally per chunk, so the threads need no lock; tallies without a chunk stay 0 and add
    // nothing.
    std::array<Counts, Chunks::MaxChunks> tallies{};
    Chunks::run(table.columnCount(), ColumnsPerChunk, [&](int chunk, std::int64_t first, std::int64_t end) {
        Counts &counts = tallies[static_cast<std::size_t>(chunk)];
        // Chunks count from 0 with the end excluded, columns from 1: first 0 and end 50000 cover
        // columns 1 to 50000.
        for (int c = static_cast<int>(first) + 1; c <= static_cast<int>(end); ++c) {
            if (!table.flag(c))
                continue;
            ++counts.selected;
            const unsigned bits = filter.columnBits(table.column(c));
            for (int k = 0; k < ConditionCount; ++k)
                counts.meeting[static_cast<std::size_t>(k)] += (bits >> k) & 1u;
            counts.passing += (bits & AllBit) ? 1 : 0;
        }
    });
    Counts total;
    for (const Counts &tally : tallies) {
        for (int k = 0; k < ConditionCount; ++k)
            total.meeting[static_cast<std::size_t>(k)] += tally.meeting[static_cast<std::size_t>(k)];
        total.passing += tally.passing;
        total.selected += tally.selected;
    }
    return total;
}

QString pass(CurrentSystem &system, const Filter &filter, Mode mode)
{
    const SystemTable &table = system.table();
    const bool select = mode == Mode::AddPassing;
    // Only the columns whose flag may change are judged: the selected ones when removing, the
    // others when adding.
    std::vector<std::uint8_t> change(static_cast<std::size_t>(table.columnCount()) + 1, 0);
    Chunks::run(table.columnCount(), ColumnsPerChunk, [&](int, std::int64_t first, std::int64_t end) {
        for (int c = static_cast<int>(first) + 1; c <= static_cast<int>(end); ++c) {
            if (table.flag(c) != select)
                change[static_cast<std::size_t>(c)] = filter.columnPasses(table.column(c)) == select ? 1 : 0;
        }
    });
    // The table's own Czech count line, as a click in the table would leave it.
    system.setFlagsWhere([&](int c) { return change[static_cast<std::size_t>(c)] != 0; }, select);
    return system.countLine();
}

double passingProbability(const Filter &filter, const Probabilities &p)
{
    // Matches 1 to 3 split the results into 27 slices of 3^10, one task each; the slices are added in
    // a fixed order, so the sum is the same on any number of cores.
    constexpr int Slices = 27;
    constexpr int Rest = Matches - 3;
    std::array<double, Slices> sums{};
    const auto slice = [&](int first, int last) {
        for (int k = first; k <= last; ++k) {
            // k in base 3 gives the first three tips: 14 is 1, 1, 2.
            Word w{};
            w[0] = static_cast<std::uint8_t>(k / 9);
            w[1] = static_cast<std::uint8_t>(k / 3 % 3);
            w[2] = static_cast<std::uint8_t>(k % 3);
            const double head = p[0][w[0]] * p[1][w[1]] * p[2][w[2]];
            double sum = 0;
            // A head of 0 makes each product of the slice 0, so its 59049 words are skipped.
            if (head > 0) {
                // An odometer over matches 4 to 13 with the products of the matches before each.
                std::array<double, Rest + 1> prefix{};
                prefix[0] = head;
                // prefix[j] is the product up to match 3 + j, so prefix[Rest] is the probability
                // of the whole word. The first word has digit 0 in matches 4 to 13.
                for (int m = 0; m < Rest; ++m)
                    prefix[static_cast<std::size_t>(m + 1)] = prefix[static_cast<std::size_t>(m)] * p[static_cast<std::size_t>(3 + m)][0];
                for (;;) {
                    if (filter.passes(w))
                        sum += prefix[Rest];
                    // The last match turns fastest, and just the products from the changed match
                    // on are redone, so a step without a carry costs one multiplication.
                    int m = Rest - 1;
                    while (m >= 0 && w[static_cast<std::size_t>(3 + m)] == 2) {
                        w[static_cast<std::size_t>(3 + m)] = 0;
                        --m;
                    }
                    if (m < 0)
                        break;
                    ++w[static_cast<std::size_t>(3 + m)];
                    for (int j = m; j < Rest; ++j)
                        prefix[static_cast<std::size_t>(j + 1)] =
                            prefix[static_cast<std::size_t>(j)] * p[static_cast<std::size_t>(3 + j)][w[static_cast<std::size_t>(3 + j)]];
                }
            }
            sums[static_cast<std::size_t>(k)] = sum;
        }
    };
    Chunks::run(Slices, 1, [&](int, std::int64_t first, std::int64_t end) {
        // slice includes its last index while the chunk's end is excluded, hence the - 1.
        slice(static_cast<int>(first), static_cast<int>(end) - 1);
    });
    double total = 0;
    for (double s : sums)
        total += s;
    return total;
}

// Returns the tip's digit, not the number it shows. X is another way to write 0, and -1 tells the
// caller that the character is no tip.
int digitOfTip(QChar c)
{
    switch (c.unicode()) {
    case u'1':
        return Cells::Digit1;
    case u'0':
    case u'X':
    case u'x':
        return Cells::Digit0;
    case u'2':
        return Cells::Digit2;
    default:
        return -1;
    }
}

} // namespace Filters
