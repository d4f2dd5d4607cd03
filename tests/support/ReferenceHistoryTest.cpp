/*
 * Scores each complete round against the selected columns and adds its class counts to the totals.
 * Incomplete rounds leave no entry, so each entry carries the round's index in the input span.
 */
#include "ReferenceHistoryTest.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"

HistoryTest::Outcome referenceHistoryTest(std::span<const Round> rounds, const SystemTable &table)
{
    HistoryTest::Outcome outcome;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const Round &round = rounds[r];
        if (!round.isComplete())
            continue;
        HistoryTest::RoundOutcome result{static_cast<int>(r), round.date, {}};
        for (int c = 1; c <= table.dataColumnCount(); ++c) {
            if (!table.flag(c))
                continue;
            int hits = 0;
            for (int m = 1; m <= Round::Matches; ++m) {
                const char tip = round.results[std::size_t(m - 1)];
                const int digit = tip == '1' ? Cells::Digit1 : tip == '0' ? Cells::Digit0 : Cells::Digit2;
                if (Cells::containsDigit(table.cellCode(c, m), digit))
                    ++hits;
            }
            // Only 10 to 13 hits count, and the index is the number of misses: 11 hits go to
            // counts[2]. The check also keeps the index within 0 to 3.
            if (hits >= Round::Matches - 3)
                ++result.counts[std::size_t(Round::Matches - hits)];
        }
        for (int k = 0; k < HistoryTest::Classes; ++k)
            outcome.totals[std::size_t(k)] += result.counts[std::size_t(k)];
        outcome.rounds.push_back(result);
    }
    return outcome;
}
