#include "tools/Chances.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

using Probabilities = Estimates::Probabilities;
using Index = std::int32_t;
constexpr int Matches = Chances::Matches;
constexpr int Classes = Chances::Classes;
// Farther than any result can be (13 misses at most); stays below 255 when one is added to it.
constexpr std::uint8_t Far = 200;
// The product tables of the walk's sum split the open matches at this many: 3^7 = 2187 entries.
constexpr int LowMatches = 7;

// Bit d set when the cell holds the tip with digit d.
std::uint8_t tipMask(std::uint8_t code)
{
    std::uint8_t mask = 0;
    for (int digit = 0; digit < 3; ++digit) {
        if (Cells::containsDigit(code, digit))
            mask = static_cast<std::uint8_t>(mask | (1u << digit));
    }
    return mask;
}

// Per match and per tip mask (0 to 7): the probability that a cell with these tips hits, and that
// it misses. Both are sums of the tips' own probabilities, so a certain miss is exactly 0 and not
// 1 - 1 with a rounding error.
struct CellChances
{
    std::array<std::array<double, 8>, Matches> hit{};
    std::array<std::array<double, 8>, Matches> miss{};
    // The single combinations of the cell that miss, expected: each of its tips misses when another
    // tip comes; an empty cell is one combination that always misses, as the cost counts it.
    std::array<std::array<double, 8>, Matches> singlesMissing{};

    explicit CellChances(const Probabilities &p)
    {
        for (int m = 0; m < Matches; ++m) {
            for (int mask = 0; mask < 8; ++mask) {
                double h = 0;
                double q = 0;
                for (int d = 0; d < 3; ++d)
                    ((mask >> d) & 1 ? h : q) += p[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)];
                hit[static_cast<std::size_t>(m)][static_cast<std::size_t>(mask)] = h;
                miss[static_cast<std::size_t>(m)][static_cast<std::size_t>(mask)] = q;
                double missing = mask == 0 ? 1.0 : 0.0;
                for (int d = 0; d < 3; ++d) {
                    if ((mask >> d) & 1) {
                        for (int other = 0; other < 3; ++other) {
                            if (other != d)
                                missing += p[static_cast<std::size_t>(m)][static_cast<std::size_t>(other)];
                        }
                    }
                }
                singlesMissing[static_cast<std::size_t>(m)][static_cast<std::size_t>(mask)] = missing;
            }
        }
    }
};

// Multiplies a distribution of misses (index = misses, cut after Classes entries, which is exact
// for those entries) by one match that hits with weight h and misses with weight q.
void addMatch(std::array<double, Classes> &dist, double h, double q)
{
    for (int j = Classes - 1; j > 0; --j)
        dist[static_cast<std::size_t>(j)] =
            dist[static_cast<std::size_t>(j)] * h + dist[static_cast<std::size_t>(j - 1)] * q;
    dist[0] *= h;
}

// The products of the probabilities of the tips of `count` open matches from `first` on, one
// entry per result of those matches, the first of them the fastest-changing digit.
std::vector<double> productTable(const Probabilities &p, const std::array<int, Matches> &open, int first,
                                 int count)
{
    std::vector<double> table(1, 1.0);
    for (int j = 0; j < count; ++j) {
        const auto &tips = p[static_cast<std::size_t>(open[static_cast<std::size_t>(first + j)])];
        const std::size_t size = table.size();
        table.resize(size * 3);
        for (int d = 2; d >= 0; --d) {
            for (std::size_t x = 0; x < size; ++x)
                table[static_cast<std::size_t>(d) * size + x] = table[x] * tips[static_cast<std::size_t>(d)];
        }
    }
    return table;
}

Result<Chances::Outcome> computeColumns(const Probabilities &p,
                                        const std::vector<const std::uint8_t *> &columns)
{
    using R = Result<Chances::Outcome>;
    Chances::Outcome out;
    out.columns = static_cast<std::int64_t>(columns.size());
    if (columns.empty())
        return out;
    const CellChances cells(p);

    // Expected counts: per column the expected number of its single combinations with each count of
    // misses, a product over the matches.
    std::array<long double, Classes> expected{};
    std::vector<std::array<std::uint8_t, Matches>> masks(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::array<double, Classes> dist{1.0, 0.0, 0.0, 0.0};
        for (int m = 0; m < Matches; ++m) {
            const std::uint8_t mask = tipMask(columns[c][m]);
            masks[c][static_cast<std::size_t>(m)] = mask;
            addMatch(dist, cells.hit[static_cast<std::size_t>(m)][mask],
                     cells.singlesMissing[static_cast<std::size_t>(m)][mask]);
        }
        for (int k = 0; k < Classes; ++k)
            expected[static_cast<std::size_t>(k)] += dist[static_cast<std::size_t>(k)];
    }
    for (int k = 0; k < Classes; ++k)
        out.expected[static_cast<std::size_t>(k)] =
            static_cast<double>(expected[static_cast<std::size_t>(k)]);

    // A match where every column has the same cell misses for all columns alike: its misses are
    // added to everyone's, so it leaves the walk and joins a distribution of its own.
    std::array<int, Matches> open{};
    int k = 0;
    std::array<double, Classes> common{1.0, 0.0, 0.0, 0.0};
    for (int m = 0; m < Matches; ++m) {
        const std::uint8_t first = masks[0][static_cast<std::size_t>(m)];
        const bool same = std::all_of(masks.begin(), masks.end(), [m, first](const auto &c) {
            return c[static_cast<std::size_t>(m)] == first;
        });
        if (same)
            addMatch(common, cells.hit[static_cast<std::size_t>(m)][first],
                     cells.miss[static_cast<std::size_t>(m)][first]);
        else
            open[static_cast<std::size_t>(k++)] = m;
    }
    std::array<Index, Matches + 1> weight{};
    weight[0] = 1;
    for (int j = 0; j < k; ++j)
        weight[static_cast<std::size_t>(j + 1)] = weight[static_cast<std::size_t>(j)] * 3;
    const Index size = weight[static_cast<std::size_t>(k)];

    // A cell with several tips stands for each of them at no miss, an empty one for every tip at
    // one miss: a column is a small box of starting points. Boxes of many such cells could make
    // the start alone larger than any sensible walk, so their total is bounded.
    const std::int64_t sourceLimit = std::int64_t(size) * 16 + (std::int64_t(1) << 20);
    std::int64_t sources = 0;
    for (const auto &mask : masks) {
        std::int64_t box = 1;
        for (int j = 0; j < k; ++j) {
            const int n = std::popcount(mask[static_cast<std::size_t>(open[static_cast<std::size_t>(j)])]);
            box *= n == 0 ? 3 : n;
        }
        sources += box;
        if (sources > sourceLimit)
            return R::failure(
                QStringLiteral("Systém má v zápasech, kde se kombinace liší, příliš mnoho políček "
                               "s více tipy; šance nelze spočítat."));
    }

    std::vector<std::uint8_t> misses(static_cast<std::size_t>(size), Far);
    for (const auto &mask : masks) {
        int empty = 0;
        Index start = 0;
        bool single = true;
        for (int j = 0; j < k; ++j) {
            const std::uint8_t cell = mask[static_cast<std::size_t>(open[static_cast<std::size_t>(j)])];
            empty += cell == 0;
            if (std::popcount(cell) == 1)
                start += std::countr_zero(cell) * weight[static_cast<std::size_t>(j)];
            else
                single = false;
        }
        if (single) {
            std::uint8_t &at = misses[static_cast<std::size_t>(start)];
            at = std::min<std::uint8_t>(at, static_cast<std::uint8_t>(empty));
            continue;
        }
        const auto expand = [&](auto &self, int j, Index x) -> void {
            if (j == k) {
                std::uint8_t &at = misses[static_cast<std::size_t>(x)];
                at = std::min<std::uint8_t>(at, static_cast<std::uint8_t>(empty));
                return;
            }
            const std::uint8_t cell = mask[static_cast<std::size_t>(open[static_cast<std::size_t>(j)])];
            for (int d = 0; d < 3; ++d) {
                if (cell == 0 || (cell >> d) & 1)
                    self(self, j + 1, x + d * weight[static_cast<std::size_t>(j)]);
            }
        };
        expand(expand, 0, 0);
    }

    // Misses add up match by match, so the fewest misses from any column follow from one pass per
    // match: along each line of three results that differ in that match only, a result is as
    // near as the nearest of the three plus one miss.
    for (int j = 0; j < k; ++j) {
        const Index w = weight[static_cast<std::size_t>(j)];
        for (Index base = 0; base < size; base += 3 * w) {
            std::uint8_t *a = misses.data() + base;
            std::uint8_t *b = a + w;
            std::uint8_t *c = b + w;
            for (Index i = 0; i < w; ++i) {
                const auto nearest = static_cast<std::uint8_t>(std::min({a[i], b[i], c[i]}) + 1);
                a[i] = std::min(a[i], nearest);
                b[i] = std::min(b[i], nearest);
                c[i] = std::min(c[i], nearest);
            }
        }
    }

    // The probability mass of the results by their fewest misses over the open matches (only 0 to
    // 3 can still win): the products of the low and the high open matches' tips, summed inner
    // first so each inner sum is multiplied once.
    const int low = std::min(k, LowMatches);
    const std::vector<double> lowTable = productTable(p, open, 0, low);
    const std::vector<double> highTable = productTable(p, open, low, k - low);
    const auto lowSize = static_cast<Index>(lowTable.size());
    std::array<long double, Classes> mass{};
    for (std::size_t h = 0; h < highTable.size(); ++h) {
        const double ph = highTable[h];
        if (ph == 0)
            continue;
        std::array<double, Classes + 1> inner{};
        const std::uint8_t *row = misses.data() + static_cast<Index>(h) * lowSize;
        for (Index l = 0; l < lowSize; ++l)
            inner[std::min<std::size_t>(row[l], Classes)] += lowTable[static_cast<std::size_t>(l)];
        for (int d = 0; d < Classes; ++d)
            mass[static_cast<std::size_t>(d)] +=
                static_cast<long double>(ph) * inner[static_cast<std::size_t>(d)];
    }

    // The best column misses in the open matches what the walk found and in the common ones what
    // every column misses there.
    long double cumulative = 0;
    for (int t = 0; t < Classes; ++t) {
        for (int d = 0; d <= t; ++d)
            cumulative += mass[static_cast<std::size_t>(d)] * common[static_cast<std::size_t>(t - d)];
        out.atLeast[static_cast<std::size_t>(t)] = std::min(1.0, static_cast<double>(cumulative));
    }
    return out;
}

} // namespace

namespace Chances {

Result<Outcome> compute(const Estimates::Probabilities &p, const std::vector<std::uint8_t> &codes,
                        const std::vector<std::uint8_t> &flags)
{
    const std::size_t count = codes.size() / Matches;
    std::vector<const std::uint8_t *> columns;
    columns.reserve(count);
    for (std::size_t c = 0; c < count; ++c) {
        if (flags.empty() || (c < flags.size() && flags[c] != 0))
            columns.push_back(codes.data() + c * Matches);
    }
    return computeColumns(p, columns);
}

Result<Outcome> compute(const Estimates::Probabilities &p, const SystemTable &table)
{
    std::vector<const std::uint8_t *> columns;
    if (!table.isEmpty()) {
        const int count = table.dataColumnCount();
        columns.reserve(static_cast<std::size_t>(table.selectedCount()));
        for (int c = 1; c <= count; ++c) {
            if (table.flag(c))
                columns.push_back(table.column(c));
        }
    }
    return computeColumns(p, columns);
}

double columnProbability(const Estimates::Probabilities &p, const std::uint8_t *codes)
{
    double product = 1.0;
    for (int m = 0; m < Matches; ++m) {
        double h = 0;
        for (int d = 0; d < 3; ++d) {
            if (Cells::containsDigit(codes[m], d))
                h += p[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)];
        }
        product *= h;
    }
    return product;
}

Money money(const Outcome &outcome, const std::array<double, Classes> &prizes, std::int64_t combinations,
            double price)
{
    Money m;
    long double winnings = 0;
    for (int k = 0; k < Classes; ++k)
        winnings += static_cast<long double>(prizes[static_cast<std::size_t>(k)]) *
                    outcome.expected[static_cast<std::size_t>(k)];
    m.winnings = static_cast<double>(winnings);
    m.cost = static_cast<double>(static_cast<long double>(combinations) * price);
    m.balance = m.winnings - m.cost;
    return m;
}

QString significantText(double value, int digits, QChar decimalPoint)
{
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? QStringLiteral("0") : QStringLiteral("?");
    int decimals = std::clamp(digits - 1 - static_cast<int>(std::floor(std::log10(std::abs(value)))), 0, 60);
    QString text = QString::number(value, 'f', decimals);
    // Rounding may carry into one more digit before the point (9.9999999996 to "10.00000000").
    const auto significant = [](const QString &t) {
        int count = 0;
        bool leading = true;
        for (const QChar c : t) {
            if (!c.isDigit())
                continue;
            if (c != QLatin1Char('0'))
                leading = false;
            if (!leading)
                ++count;
        }
        return count;
    };
    if (decimals > 0 && significant(text) > digits)
        text = QString::number(value, 'f', --decimals);
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

QString percentText(double probability, QChar decimalPoint)
{
    const double percent = probability * 100.0;
    if (!(percent > 0))
        return QStringLiteral("0 %");
    const int decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(percent))), 0, 30);
    QString text = QString::number(percent, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    text.replace(QLatin1Char('.'), decimalPoint);
    return text + QStringLiteral(" %");
}

QString oneInText(double probability)
{
    if (!(probability > 0))
        return QStringLiteral("—");
    const double rounds = std::max(1.0, std::round(1.0 / probability));
    if (rounds >= 1e15)
        return QStringLiteral("1 : %1").arg(
            QString::number(rounds, 'g', 3).replace(QLatin1Char('.'), QLatin1Char(',')));
    QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return QStringLiteral("1 : ") + czech.toString(static_cast<qint64>(rounds));
}

} // namespace Chances
