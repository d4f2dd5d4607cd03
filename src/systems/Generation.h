#pragma once

#include "systems/TipPattern.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The limits on how many 1s, 0s and 2s (over the mixed matches) a column may hold.
struct TipRanges
{
    int min1 = 0, max1 = 0; // tip "1"
    int min0 = 0, max0 = 0; // tip "0"
    int min2 = 0, max2 = 0; // tip "2"
    bool operator==(const TipRanges &) const = default;
};

// A rule on whole columns beyond the ranges (the player's filters): given the 13 cell codes of a
// column, whether the results it stands for are among those the player allows. Generation keeps
// only candidates the rule takes, so a guarantee then covers exactly those results; an empty rule
// takes every column.
using ColumnRule = std::function<bool(const std::uint8_t *cells)>;

// Guarantee index: 0 = "13" (full system), 1 = "12", 2 = "11", 3 = "10".
// A candidate is rejected when it lies within this many differences (over the mixed matches) of a
// column kept before it.

// Walks every candidate of a pattern in order ("1" before "0" before "2", the last mixed match
// turning fastest) and keeps those that pass the range, pattern and guarantee tests. Work is done
// in slices so the caller can show progress and offer Stop between them; resuming after a slice
// neither repeats nor skips a candidate.
//
// The constructor settles the range and pattern tests for every candidate at once (a few
// milliseconds for 13 mixed matches); a pattern without mixed matches has one candidate, the column
// of fixed-match cells.
class Generator
{
public:
    // With a rule, candidates the rule refuses count as failing the range test.
    Generator(const TipPattern &pattern, const TipRanges &ranges, int guaranteeIndex, const ColumnRule &rule = {});
    ~Generator();
    Generator(const Generator &) = delete;
    Generator &operator=(const Generator &) = delete;

    // Number of candidates, 3^k for k mixed matches.
    std::int64_t total() const;
    // Candidates examined so far.
    std::int64_t examined() const;
    // Columns kept so far.
    int kept() const;
    // True when every candidate has been examined or more than SystemTable::GenerationLimit
    // columns are kept.
    bool finished() const;

    // Examines up to `maxCandidates` more candidates (fewer when it finishes first).
    void run(std::int64_t maxCandidates);
    // Runs to the end.
    void runAll();

    // The kept columns' cell codes, 13 per column back to back, in the order they were kept:
    // fixed matches hold the pattern's fixed-match code, mixed matches the code of their tip.
    const std::vector<std::uint8_t> &columns() const;
    // Hands the kept columns over (the generator is spent afterwards).
    std::vector<std::uint8_t> takeColumns();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// "1 g. 2 m. 5 s." style text of a duration in milliseconds.
QString FormatDuration(std::int64_t ms);
