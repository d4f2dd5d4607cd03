/*
 * Checks the selected columns of a system against the results of one round. Typed results are
 * turned into tip digits, and run counts each selected column's misses, tallies it by that number
 * and lists the winners with their place on the tickets.
 */
#include "tools/RoundTest.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"

namespace RoundTest {

// Accepts exactly one character, so an empty text, "10" or "1 " gives nothing.
std::optional<std::uint8_t> resultDigit(QStringView text)
{
    if (text.size() != 1)
        return std::nullopt;
    switch (text.front().unicode()) {
    case u'1':
        return std::uint8_t(Cells::Digit1);
    case u'0':
        return std::uint8_t(Cells::Digit0);
    case u'2':
        return std::uint8_t(Cells::Digit2);
    default:
        return std::nullopt;
    }
}

// One bad character refuses the whole text; the length check also keeps each slice inside it.
std::optional<Results> parseResults(QStringView text)
{
    if (text.size() != Matches)
        return std::nullopt;
    Results results{};
    for (int m = 0; m < Matches; ++m) {
        const auto digit = resultDigit(text.sliced(m, 1));
        if (!digit)
            return std::nullopt;
        results[static_cast<std::size_t>(m)] = *digit;
    }
    return results;
}

std::optional<Results> resultsFromTexts(const QStringList &texts)
{
    if (texts.size() != Matches)
        return std::nullopt;
    Results results{};
    for (int m = 0; m < Matches; ++m) {
        const auto digit = resultDigit(texts.at(m));
        if (!digit)
            return std::nullopt;
        results[static_cast<std::size_t>(m)] = *digit;
    }
    return results;
}

bool isHit(std::uint8_t code, int digit)
{
    // Cells::containsDigit already says "no" for the empty cell and for codes outside 1 to 8.
    return Cells::containsDigit(code, digit);
}

int Outcome::countFor(int hits) const
{
    // The counts are indexed by misses: with 13 matches, 12 hits read counts[1]. More hits than
    // matches, or too few for a prize class, give 0.
    const int misses = Matches - hits;
    if (misses < 0 || misses >= Classes)
        return 0;
    return counts[static_cast<std::size_t>(misses)];
}

QString Outcome::classCaption(int k)
{
    return QString::number(Matches - k);
}

Outcome run(const SystemTable &table, const Results &results)
{
    // One miss table per match, indexed by cell code, so the pass over up to 400,001 columns is a
    // byte lookup per cell.
    std::array<std::array<std::uint8_t, 256>, Matches> miss{};
    for (int m = 0; m < Matches; ++m) {
        for (int code = 0; code < 256; ++code)
            miss[static_cast<std::size_t>(m)][static_cast<std::size_t>(code)] =
                isHit(static_cast<std::uint8_t>(code), results[static_cast<std::size_t>(m)]) ? 0 : 1;
    }

    Outcome outcome;
    int ordinal = 0;
    const int columns = table.dataColumnCount();
    for (int c = 1; c <= columns; ++c) {
        if (!table.flag(c))
            continue;
        // Counted before the misses are, so a losing column still takes up its place on a ticket,
        // while an unselected one takes none.
        ++ordinal;
        const std::uint8_t *cells = table.column(c);
        int misses = 0;
        // Stops once the column is out of the prize classes, as further matches can only add
        // misses.
        for (int m = 0; m < Matches && misses < Classes; ++m)
            misses += miss[static_cast<std::size_t>(m)][cells[m]];
        if (misses >= Classes)
            continue;
        ++outcome.counts[static_cast<std::size_t>(misses)];
        // Ticket and place both start at 1: ordinal 1 is ticket 1, place 1, and ordinal
        // ColumnsPerTicket + 1 is ticket 2, place 1. The last value is the column's number in the
        // table, unselected ones included.
        outcome.winners.push_back({(ordinal - 1) / ColumnsPerTicket + 1, (ordinal - 1) % ColumnsPerTicket + 1,
                                   Matches - misses, c});
    }
    return outcome;
}

} // namespace RoundTest
