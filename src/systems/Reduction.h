#pragma once

#include "systems/Generation.h"
#include "systems/GenerationProgress.h"
#include "systems/TipPattern.h"

#include <cstdint>
#include <memory>
#include <vector>

// The economical reduction: among the columns the pattern and ranges allow, a set that covers
// every allowed column within g differences (over the mixed matches) with as few columns as the
// search finds within its work budget. It holds the same guarantee as the greedy of generation,
// usually with far fewer columns.
//
// The mixed matches are taken in an order of their own (triples, then doubles, then matches of one
// tip), so the order in which the pattern lists them and the tips a double holds never change the
// work or the number of columns.
//
// The candidates: covering sets found offline and stored (ReductionTable); the greedy of
// generation in that order; codes of the whole space (a parity-check matrix over GF(3) and a set
// of syndromes) searched over matrices; and, the main search, covering sets of the group of the
// triples' syndromes and the doubles as binary coordinates, improved by annealing (CoverSearch).
// Each candidate is kept as its words that the pattern and ranges allow, completed greedily where
// that leaves allowed columns uncovered and pruned of columns no allowed column needs; only
// complete covers ever become the best, so stopping at any point leaves a system that holds the
// guarantee. At the end the greedy of generation in the pattern's own order is the last
// candidate, so the system is never larger than it.
//
// Work is counted in units of 1024 elementary steps, never in time, and spent in a fixed number of
// rounds of seeded tasks that run side by side on the machine's cores; what the tasks find is taken
// in task order. So the same input gives the same columns on any machine, with any number of cores
// and however the run is sliced. The driver calls run() in slices as it does for the Generator.
class Reduction
{
public:
    // About six seconds of work on two cores of a current machine for 13 mixed matches (twelve on
    // one), within the ten seconds a player waits.
    static constexpr std::int64_t DefaultBudget = 800'000;
    // Work units are no columns: the status box shows the best system's columns and the share of
    // the budget spent.
    static constexpr GenerationProgress::Count ProgressCount = GenerationProgress::Count::BestAndShare;

    // guaranteeIndex 1 to 3 ("12", "11", "10"); 0 gives every allowed column, as generation does
    // without the reduction (up to SystemTable::GenerationLimit + 1 columns).
    //
    // A pattern with no open match is refused: the reduction is finished at once, with no column
    // and nothing allowed.
    //
    // With a rule (the player's filters), the system covers the allowed columns the rule takes:
    // its guarantee holds for those results, and its columns may be any allowed columns.
    //
    // With `outsideRanges` ("Krýt i sloupci mimo rozsah") the ranges only say which results must
    // be covered, as the rule does: the system may hold any column of the pattern, also one with
    // more or fewer 1s, 0s or 2s than the ranges allow, and is often far smaller for it.
    Reduction(const TipPattern &pattern, const TipRanges &ranges, int guaranteeIndex,
              std::int64_t budget = DefaultBudget, const ColumnRule &rule = {}, bool outsideRanges = false);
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

    // The number of threads the tasks of a round run on (at least 1; the machine's cores unless
    // set). The columns do not depend on it.
    void setThreads(int threads);

    // The best system's cell codes, 13 per column back to back: fixed matches hold the pattern's
    // fixed-match code, mixed matches the code of their tip; columns in candidate order.
    const std::vector<std::uint8_t> &columns() const;
    std::vector<std::uint8_t> takeColumns();

    // Allowed columns (those the rule takes, with a rule): the size of the space to cover; with
    // `outsideRanges` still the columns within the ranges.
    std::int64_t allowedCount() const;
    // Columns the greedy of generation keeps on the same input, in the pattern's order (known once
    // the reduction has finished; -1 before, after a stop, or when the greedy stopped at the
    // generation limit).
    int greedyCount() const;
    // No system with the guarantee can have fewer columns than this (allowed columns over the
    // largest neighbourhood).
    std::int64_t lowerBound() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
