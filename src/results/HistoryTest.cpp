/*
 * Counts, for each complete round, the selected columns with at most three misses, handling 64
 * columns at a time. The rounds are first reduced to word offsets and the selected columns packed
 * into blocks of bit words; then every block is run against every round with bitwise counters. The
 * outcome's rounds, the offsets and the counts share one index, so they must stay in step.
 */
#include "results/HistoryTest.h"

#include "results/ResultsHistory.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <bit>
#include <cstdint>

namespace {

constexpr int Matches = Round::Matches;
constexpr int Tips = 3;
// Word m * Tips + t of a block has a bit set for each of its columns that holds tip t in match m,
// with m counted from 0.
constexpr int WordsPerBlock = Matches * Tips;

int tipDigit(char c)
{
    // Any character other than '1' and '0' falls to Digit2, so this is called only for complete
    // rounds.
    return c == '1' ? Cells::Digit1 : c == '0' ? Cells::Digit0 : Cells::Digit2;
}

} // namespace

namespace HistoryTest {

Outcome run(std::span<const Round> rounds, const SystemTable &table)
{
    Outcome outcome;
    // Per complete round, for each match the word offset of its result's bits.
    std::vector<std::array<std::uint8_t, Matches>> offsets;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const Round &round = rounds[r];
        if (!round.isComplete())
            continue;
        // Pushed together with the offsets below. The row keeps the place in the full history: if
        // round 1 is incomplete, round 2 is entry 1 with row 2.
        outcome.rounds.push_back({static_cast<int>(r), round.date, {}});
        std::array<std::uint8_t, Matches> o{};
        for (int m = 0; m < Matches; ++m)
            o[std::size_t(m)] = static_cast<std::uint8_t>(m * Tips + tipDigit(round.results[std::size_t(m)]));
        offsets.push_back(o);
    }
    if (outcome.rounds.empty())
        return outcome;

    // The selected columns, 64 to a word: for each match and tip, which of them hold that tip.
    // A system of 400,001 columns tested against 500 rounds is then 13 word operations per 64
    // columns and round instead of 13 cell lookups per column and round.
    std::array<std::uint8_t, 256> tipsOf{};
    for (int code = 0; code < 256; ++code) {
        for (int t = 0; t < Tips; ++t) {
            if (Cells::containsDigit(static_cast<std::uint8_t>(code), t))
                tipsOf[std::size_t(code)] |= static_cast<std::uint8_t>(1u << t);
        }
    }
    std::vector<std::uint64_t> bits;
    std::vector<std::uint64_t> valid;
    int selected = 0;
    const int columns = table.dataColumnCount();
    for (int c = 1; c <= columns; ++c) {
        if (!table.flag(c))
            continue;
        // Counts selected columns only, so the bits have no gaps: the column with selected = 70
        // goes to word 1, bit 6.
        const std::size_t word = std::size_t(selected / 64);
        const std::uint64_t bit = std::uint64_t(1) << (selected % 64);
        if (word == valid.size()) {
            valid.push_back(0);
            bits.resize(bits.size() + WordsPerBlock, 0);
        }
        valid[word] |= bit;
        // Taken after the resize above, which may move the storage.
        std::uint64_t *block = bits.data() + word * WordsPerBlock;
        const std::uint8_t *cells = table.column(c);
        for (int m = 0; m < Matches; ++m) {
            const std::uint8_t tips = tipsOf[cells[m]];
            for (int t = 0; t < Tips; ++t) {
                if (tips & (1u << t))
                    block[m * Tips + t] |= bit;
            }
        }
        ++selected;
    }

    const std::size_t roundCount = offsets.size();
    std::vector<std::array<int, Classes>> counts(roundCount);
    // Blocks are the outer loop, so one block's few words serve all rounds before the next is
    // touched.
    for (std::size_t w = 0; w < valid.size(); ++w) {
        const std::uint64_t *block = bits.data() + w * WordsPerBlock;
        for (std::size_t r = 0; r < roundCount; ++r) {
            const std::uint8_t *o = offsets[r].data();
            // A two-bit counter of misses per column, and a mark for four or more.
            std::uint64_t low = 0;
            std::uint64_t high = 0;
            std::uint64_t over = 0;
            for (int m = 0; m < Matches; ++m) {
                const std::uint64_t miss = ~block[o[m]];
                // The order matters: the carry needs the old low, and over needs the old high.
                // After three misses low and high are both 1; a fourth clears both but sets over,
                // which is never cleared, so the wrapped counter is not taken for a full hit.
                const std::uint64_t carry = low & miss;
                low ^= miss;
                over |= high & carry;
                high ^= carry;
            }
            // Leaves real columns with zero to three misses. Low 0 and high 1 mean two misses, so
            // 11 hits, counted in c[2].
            const std::uint64_t live = valid[w] & ~over;
            std::array<int, Classes> &c = counts[r];
            c[0] += std::popcount(live & ~low & ~high);
            c[1] += std::popcount(live & low & ~high);
            c[2] += std::popcount(live & ~low & high);
            c[3] += std::popcount(live & low & high);
        }
    }

    for (std::size_t r = 0; r < roundCount; ++r) {
        outcome.rounds[r].counts = counts[r];
        // A round's count cannot exceed the number of selected columns; the totals add up over all
        // rounds and are kept in 64 bits.
        for (int k = 0; k < Classes; ++k)
            outcome.totals[std::size_t(k)] += counts[r][std::size_t(k)];
    }
    return outcome;
}

Outcome run(const ResultsHistory &history, const SystemTable &table)
{
    return run(history.rounds(), table);
}

} // namespace HistoryTest
