#pragma once

#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <cstdint>
#include <memory>
#include <vector>

// The economical reduction: among the columns the pattern and ranges allow, a set that covers
// every allowed column within g differences (over the mixed matches) with as few columns as the
// search finds within its work budget. It holds the same guarantee as the greedy of generation,
// usually with far fewer columns.
//
// The start is a covering code of the whole space of mixed matches (a parity-check matrix over
// GF(3) and a set of syndromes: the words whose syndrome lies in the set), kept as its words that
// the pattern and ranges allow and completed greedily where that leaves allowed columns uncovered;
// the greedy of generation is a second candidate. Then the work budget goes to a search over
// parity-check matrices. Every candidate is pruned of columns that no allowed column needs, and
// only complete covers ever become the best, so stopping at any point leaves a system that holds
// the guarantee.
//
// Work is counted in units of 1024 elementary steps, never in time, so the same input gives the
// same columns on any machine. The driver calls run() in slices as it does for the Generator.
class Reduction
{
public:
    // About three seconds of work on one core of a current machine for 13 mixed matches.
    static constexpr std::int64_t DefaultBudget = 200'000;

    // guaranteeIndex 1 to 3 ("12", "11", "10"); 0 gives every allowed column, as generation does
    // without the reduction (up to SystemTable::GenerationLimit + 1 columns).
    Reduction(const TipPattern &pattern, const TipRanges &ranges, int guaranteeIndex,
              std::int64_t budget = DefaultBudget);
    ~Reduction();
    Reduction(const Reduction &) = delete;
    Reduction &operator=(const Reduction &) = delete;

    // The work budget and the work done so far, in units.
    std::int64_t total() const;
    std::int64_t examined() const;
    // Columns of the best complete system so far.
    int kept() const;
    // True once the budget is spent or the best system cannot be beaten (it meets the lower bound).
    bool finished() const;

    // Spends up to about `maxWork` more units: the search step in progress is always completed, so
    // one call may overrun by one step.
    void run(std::int64_t maxWork);
    void runAll();

    // The best system's cell codes, 13 per column back to back: fixed matches hold the pattern's
    // fixed-match code, mixed matches the code of their tip; columns in candidate order.
    const std::vector<std::uint8_t> &columns() const;
    std::vector<std::uint8_t> takeColumns();

    // Allowed columns: the size of the space to cover.
    std::int64_t allowedCount() const;
    // Columns the greedy of generation keeps on the same input (known once the search has run
    // its first step; -1 before, or when the greedy stopped at the generation limit).
    int greedyCount() const;
    // No system with the guarantee can have fewer columns than this (allowed columns over the
    // largest neighbourhood).
    std::int64_t lowerBound() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
