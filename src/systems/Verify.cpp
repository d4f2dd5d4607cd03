#include "systems/Verify.h"

#include "core/Chunks.h"
#include "core/Plural.h"
#include "systems/Cells.h"

#include <algorithm>
#include <bit>

namespace {

using Index = std::int32_t;
constexpr int Matches = Cells::Matches;
constexpr std::uint8_t Unreached = 0xFF;
constexpr std::array<int, 3> kSelectorOfDigit = {1, 0, 2};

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

} // namespace

namespace Verify {

QString Outcome::worstResultText() const
{
    QString text;
    for (const std::uint8_t digit : worstResult)
        text += Cells::tipChar(digit);
    return text;
}

Result<Outcome> check(const TipPattern &pattern, const TipRanges &ranges, const std::vector<std::uint8_t> &codes,
                      const std::vector<std::uint8_t> &flags, std::int64_t expansionLimit, const ColumnRule &rule)
{
    std::array<int, Matches> mixed{};
    int k = 0;
    for (int m = 1; m <= Matches; ++m) {
        if (pattern.isMixed(m))
            mixed[static_cast<std::size_t>(k++)] = m;
    }
    Index size = 1;
    std::array<Index, Matches> weight{};
    for (int p = k - 1; p >= 0; --p) {
        weight[static_cast<std::size_t>(p)] = size;
        size *= 3;
    }

    // The selected columns over the mixed matches, each once: a column's cells as tip masks.
    const std::size_t columnCount = codes.size() / Matches;
    std::vector<std::array<std::uint8_t, Matches>> columns;
    columns.reserve(columnCount);
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (!flags.empty() && (c >= flags.size() || flags[c] == 0))
            continue;
        std::array<std::uint8_t, Matches> masks{};
        for (int p = 0; p < k; ++p)
            masks[static_cast<std::size_t>(p)] =
                tipMask(codes[c * Matches + static_cast<std::size_t>(mixed[static_cast<std::size_t>(p)] - 1)]);
        columns.push_back(masks);
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());

    std::array<std::array<bool, 3>, Matches> allowed{};
    for (int p = 0; p < k; ++p) {
        for (int digit = 0; digit < 3; ++digit)
            allowed[static_cast<std::size_t>(p)][static_cast<std::size_t>(digit)] = pattern.isButtonDown(
                mixed[static_cast<std::size_t>(p)], kSelectorOfDigit[static_cast<std::size_t>(digit)]);
    }
    // The worst case and one result that meets it, the fixed matches carrying their first tip.
    const auto finish = [&](Outcome out, int worstDistance, Index worstWord) {
        // No column at all gives no hit, not even in the fixed matches.
        out.worst = worstDistance > Matches ? 0 : Matches - worstDistance;
        for (int m = 1; m <= Matches; ++m) {
            int digit = 0;
            if (!pattern.isMixed(m)) {
                for (int dg = 0; dg < 3; ++dg) {
                    if (pattern.isButtonDown(m, kSelectorOfDigit[static_cast<std::size_t>(dg)])) {
                        digit = dg;
                        break;
                    }
                }
            }
            out.worstResult[static_cast<std::size_t>(m - 1)] = static_cast<std::uint8_t>(digit);
        }
        for (int p = k - 1; p >= 0; --p) {
            out.worstResult[static_cast<std::size_t>(mixed[static_cast<std::size_t>(p)] - 1)] =
                static_cast<std::uint8_t>(worstWord % 3);
            worstWord /= 3;
        }
        return Result<Outcome>(out);
    };
    const auto inRanges = [&](Index x) {
        int count[3] = {0, 0, 0};
        Index rest = x;
        for (int p = k - 1; p >= 0; --p) {
            const int digit = rest % 3;
            rest /= 3;
            if (!allowed[static_cast<std::size_t>(p)][static_cast<std::size_t>(digit)])
                return false;
            ++count[digit];
        }
        return count[0] >= ranges.min1 && count[0] <= ranges.max1 && count[1] >= ranges.min0 &&
               count[1] <= ranges.max0 && count[2] >= ranges.min2 && count[2] <= ranges.max2;
    };
    // With a rule every result is judged once, in a few chunks at once, before the search.
    std::vector<std::uint8_t> taken;
    if (rule) {
        taken.assign(static_cast<std::size_t>(size), 0);
        std::array<std::uint8_t, Matches> fixed{};
        for (int m = 1; m <= Matches; ++m)
            fixed[static_cast<std::size_t>(m - 1)] = pattern.isMixed(m) ? Cells::EmptyCode : pattern.tipsCode(m);
        Chunks::run(size, 100000, [&](int, std::int64_t first, std::int64_t last) {
            std::array<std::uint8_t, Matches> column = fixed;
            for (auto x = static_cast<Index>(first); x < static_cast<Index>(last); ++x) {
                if (!inRanges(x))
                    continue;
                Index rest = x;
                for (int p = k - 1; p >= 0; --p) {
                    column[static_cast<std::size_t>(mixed[static_cast<std::size_t>(p)] - 1)] =
                        Cells::codeOfDigit(rest % 3);
                    rest /= 3;
                }
                taken[static_cast<std::size_t>(x)] = rule(column.data()) ? 1 : 0;
            }
        });
    }
    const auto isAllowed = [&](Index x) {
        return rule ? taken[static_cast<std::size_t>(x)] != 0 : inRanges(x);
    };

    // A cell with several tips stands for all of them at distance 0, an empty one for every tip at
    // distance 1: a column is a small box of start words. Boxes of many such cells can make the
    // start larger than the space many times over; then the columns are scanned instead.
    std::int64_t sources = 0;
    for (const auto &masks : columns) {
        std::int64_t box = 1;
        for (int p = 0; p < k; ++p) {
            const int n = std::popcount(masks[static_cast<std::size_t>(p)]);
            box *= n == 0 ? 3 : n;
        }
        sources += box;
        if (sources > expansionLimit)
            break;
    }
    Outcome out;
    int worstDistance = -1;
    Index worstWord = 0;
    if (sources > expansionLimit) {
        // Each column as one word of 3 x 16 bits: bit 16 t + p set when its cell in coordinate p
        // holds the tip with digit t. A result is the same with one bit per coordinate, in the
        // share of its tip, so the hits of a column are the bits the two share.
        std::vector<std::uint64_t> hits;
        hits.reserve(columns.size());
        for (const auto &masks : columns) {
            std::uint64_t word = 0;
            for (int p = 0; p < k; ++p) {
                for (int digit = 0; digit < 3; ++digit) {
                    if ((masks[static_cast<std::size_t>(p)] >> digit) & 1)
                        word |= std::uint64_t(1) << (16 * digit + p);
                }
            }
            hits.push_back(word);
        }
        std::size_t lastClose = 0; // neighbouring results mostly share their nearest column
        for (Index x = 0; x < size; ++x) {
            if (!isAllowed(x))
                continue;
            ++out.results;
            std::uint64_t word = 0;
            Index rest = x;
            for (int p = k - 1; p >= 0; --p) {
                word |= std::uint64_t(1) << (16 * (rest % 3) + p);
                rest /= 3;
            }
            // Only a result farther from every column than the worst so far changes anything.
            const int enough = worstDistance < 0 ? k + 1 : k - worstDistance;
            int best = -1;
            const auto look = [&](std::size_t c) {
                best = std::max(best, std::popcount(hits[c] & word));
                return best >= enough;
            };
            bool close = !hits.empty() && look(lastClose);
            for (std::size_t c = 0; !close && c < hits.size(); ++c) {
                if (look(c)) {
                    lastClose = c;
                    close = true;
                }
            }
            const int dist = best < 0 ? Matches + 1 : k - best;
            if (!close && dist > worstDistance) {
                worstDistance = dist;
                worstWord = x;
            }
        }
        if (out.results == 0)
            return out;
        return finish(out, worstDistance, worstWord);
    }

    std::vector<std::uint8_t> distance(static_cast<std::size_t>(size), Unreached);
    std::vector<std::vector<Index>> layer(static_cast<std::size_t>(k) + 2);
    for (const auto &masks : columns) {
        int empty = 0;
        for (int p = 0; p < k; ++p)
            empty += masks[static_cast<std::size_t>(p)] == 0;
        const auto expand = [&](auto &self, int p, Index x) -> void {
            if (p == k) {
                if (distance[static_cast<std::size_t>(x)] > empty) {
                    distance[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(empty);
                    layer[static_cast<std::size_t>(empty)].push_back(x);
                }
                return;
            }
            const std::uint8_t mask = masks[static_cast<std::size_t>(p)];
            for (int digit = 0; digit < 3; ++digit) {
                if (mask == 0 || (mask >> digit) & 1)
                    self(self, p + 1, x + digit * weight[static_cast<std::size_t>(p)]);
            }
        };
        expand(expand, 0, 0);
    }
    for (int dist = 0; dist < k; ++dist) {
        const auto next = static_cast<std::uint8_t>(dist + 1);
        // Entries may repeat or be stale (a word reached again at a smaller distance): only words
        // whose distance is this layer's spread further.
        for (std::size_t i = 0; i < layer[static_cast<std::size_t>(dist)].size(); ++i) {
            const Index x = layer[static_cast<std::size_t>(dist)][i];
            if (distance[static_cast<std::size_t>(x)] != dist)
                continue;
            for (int p = 0; p < k; ++p) {
                const Index w = weight[static_cast<std::size_t>(p)];
                const int digit = (x / w) % 3;
                for (int to = 0; to < 3; ++to) {
                    if (to == digit)
                        continue;
                    const Index z = x + (to - digit) * w;
                    if (distance[static_cast<std::size_t>(z)] > next) {
                        distance[static_cast<std::size_t>(z)] = next;
                        layer[static_cast<std::size_t>(next)].push_back(z);
                    }
                }
            }
        }
        std::vector<Index>().swap(layer[static_cast<std::size_t>(dist)]);
    }

    for (Index x = 0; x < size; ++x) {
        if (!isAllowed(x))
            continue;
        ++out.results;
        const int dist = distance[static_cast<std::size_t>(x)] == Unreached ? Matches + 1
                                                                             : distance[static_cast<std::size_t>(x)];
        if (dist > worstDistance) {
            worstDistance = dist;
            worstWord = x;
        }
    }
    if (out.results == 0)
        return out;
    return finish(out, worstDistance, worstWord);
}

namespace {

QString hitsText(int hits)
{
    return QString::number(hits) + QLatin1Char(' ') +
           Plural::czech(hits, QStringLiteral("zásah"), QStringLiteral("zásahy"), QStringLiteral("zásahů"));
}

} // namespace

QString holdsText(int guarantee, std::int64_t results, bool restricted, int worst)
{
    return QStringLiteral("Záruka %1 platí: nejhorší z %2 %3%4 má %5.")
        .arg(guarantee)
        .arg(results)
        .arg(Plural::czechOf(results, QStringLiteral("výsledku"), QStringLiteral("výsledků")))
        .arg(restricted ? Plural::czechOf(results, QStringLiteral(", který filtry připouštějí,"),
                                          QStringLiteral(", které filtry připouštějí,"))
                        : QString())
        .arg(hitsText(worst));
}

QString failsText(int guarantee, const QString &result, int worst)
{
    return QStringLiteral("Záruka %1 neplatí: výsledek %2 má jen %3.").arg(guarantee).arg(result, hitsText(worst));
}

} // namespace Verify
