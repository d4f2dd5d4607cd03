#include "systems/Generation.h"
#include "systems/Reduction.h"
#include "systems/TipPattern.h"
#include "systems/Verify.h"

#include "ReferenceCover.h"
#include "tools/FilterRules.h"
#include "tools/Filters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <memory>
#include <array>
#include <vector>

namespace {

TipPattern mixedPattern(int triples, int doubles)
{
    TipPattern p;
    for (int m = 1; m <= triples + doubles; ++m) {
        p.setMixed(m, true);
        p.setButton(m, 1, true);
        p.setButton(m, 0, true);
        p.setButton(m, 2, m <= triples);
    }
    return p;
}

const TipRanges kOpenRanges{0, 13, 0, 13, 0, 13};

// The proof on the largest space, 3^13 results.
void BM_Verify_Open13(benchmark::State &state)
{
    const TipPattern pattern = mixedPattern(13, 0);
    Reduction reduction(pattern, kOpenRanges, 3);
    reduction.runAll();
    int worst = 0;
    for (auto _ : state) {
        const Result<Verify::Outcome> outcome = Verify::check(pattern, kOpenRanges, reduction.columns());
        worst = outcome->worst;
        benchmark::DoNotOptimize(worst);
    }
    state.counters["columns"] = reduction.kept();
    state.counters["worst"] = worst;
}
BENCHMARK(BM_Verify_Open13)->Unit(benchmark::kMillisecond);

// The same input for both: 8 open matches, the greedy system for "11".
void BM_Verify_Open8_Reference(benchmark::State &state)
{
    const TipPattern pattern = mixedPattern(8, 0);
    Generator generator(pattern, kOpenRanges, 2);
    generator.runAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceWorstHits(pattern, kOpenRanges, generator.columns()).worst);
    state.counters["columns"] = generator.kept();
}
BENCHMARK(BM_Verify_Open8_Reference)->Unit(benchmark::kMillisecond);

void BM_Verify_Open8_Ours(benchmark::State &state)
{
    const TipPattern pattern = mixedPattern(8, 0);
    Generator generator(pattern, kOpenRanges, 2);
    generator.runAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(Verify::check(pattern, kOpenRanges, generator.columns())->worst);
    state.counters["columns"] = generator.kept();
}
BENCHMARK(BM_Verify_Open8_Ours)->Unit(benchmark::kMillisecond);

// A pattern of triples and doubles placed in the 13 matches: placement 0 puts the doubles last,
// 1 first, 2 between the triples with their tips changing (10, 12, 02).
TipPattern placedPattern(int triples, int doubles, int placement)
{
    TipPattern p;
    std::vector<int> kinds; // 3 triple, 2 double
    kinds.insert(kinds.end(), static_cast<std::size_t>(triples), 3);
    if (placement == 1)
        kinds.insert(kinds.begin(), static_cast<std::size_t>(doubles), 2);
    else if (placement == 0)
        kinds.insert(kinds.end(), static_cast<std::size_t>(doubles), 2);
    else
        for (int i = 0; i < doubles; ++i)
            kinds.insert(kinds.begin() + std::min<std::ptrdiff_t>(2 * i + 1, static_cast<std::ptrdiff_t>(kinds.size())), 2);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int m = static_cast<int>(i) + 1;
        p.setMixed(m, true);
        if (kinds[i] == 3) {
            for (int tip : {1, 0, 2})
                p.setButton(m, tip, true);
            continue;
        }
        const int missing = placement == 2 ? std::array<int, 3>{2, 0, 1}[i % 3] : 2;
        for (int tip : {1, 0, 2})
            p.setButton(m, tip, tip != missing);
    }
    return p;
}

// The reduction with its default budget on two cores on the spaces of the targets, the greedy of
// generation (the reference: what the player gets without the reduction) beside, and the proof.
// Arguments: triples, doubles, guarantee index, lowest and highest count of draws, placement, and
// whether columns outside the ranges may cover ("Krýt i sloupci mimo rozsah"). The same input on
// one core and on all of them must give the same columns ("same").
void BM_Reduction(benchmark::State &state)
{
    const TipPattern pattern = placedPattern(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                             static_cast<int>(state.range(5)));
    const int guarantee = static_cast<int>(state.range(2));
    const TipRanges ranges{0, 13, static_cast<int>(state.range(3)), static_cast<int>(state.range(4)), 0, 13};
    const bool outside = state.range(6) != 0;
    int kept = 0, greedy = 0;
    bool proven = false, same = false;
    std::int64_t work = 0;
    for (auto _ : state) {
        Reduction reduction(pattern, ranges, guarantee, Reduction::DefaultBudget, {}, outside);
        reduction.setThreads(2);
        reduction.runAll();
        kept = reduction.kept();
        greedy = reduction.greedyCount();
        work = reduction.examined();
        state.PauseTiming();
        const Result<Verify::Outcome> proof = Verify::check(pattern, ranges, reduction.columns());
        proven = proof.ok() && proof->holds(guarantee);
        same = true;
        for (const int threads : {1, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))}) {
            Reduction again(pattern, ranges, guarantee, Reduction::DefaultBudget, {}, outside);
            again.setThreads(threads);
            again.runAll();
            same = same && again.columns() == reduction.columns();
        }
        state.ResumeTiming();
    }
    state.counters["columns"] = kept;
    state.counters["greedy"] = greedy;
    state.counters["proven"] = proven;
    state.counters["same"] = same;
    state.counters["work"] = static_cast<double>(work);
}
BENCHMARK(BM_Reduction)
    ->ArgNames({"triples", "doubles", "g", "min0", "max0", "placement", "outside"})
    ->Args({8, 5, 2, 0, 13, 0, 0})
    ->Args({8, 5, 2, 0, 13, 1, 0})
    ->Args({8, 5, 2, 0, 13, 2, 0})
    ->Args({12, 0, 1, 0, 13, 0, 0})
    ->Args({7, 0, 1, 0, 13, 0, 0})
    ->Args({6, 0, 1, 0, 13, 0, 0})
    ->Args({5, 0, 2, 0, 13, 0, 0})
    ->Args({3, 0, 1, 0, 13, 0, 0})
    ->Args({13, 0, 3, 0, 13, 0, 0})
    ->Args({13, 0, 1, 0, 13, 0, 0})
    ->Args({13, 0, 2, 0, 13, 0, 0})
    ->Args({13, 0, 2, 2, 5, 0, 0})
    ->Args({11, 0, 1, 0, 13, 0, 0})
    ->Args({10, 0, 1, 0, 13, 0, 0})
    ->Args({9, 0, 1, 0, 13, 0, 0})
    ->Args({10, 0, 2, 0, 13, 0, 0})
    ->Args({9, 0, 2, 0, 13, 0, 0})
    ->Args({7, 0, 2, 0, 13, 0, 0})
    ->Args({12, 0, 3, 0, 13, 0, 0})
    ->Args({11, 0, 3, 0, 13, 0, 0})
    ->Args({10, 0, 3, 0, 13, 0, 0})
    ->Args({9, 0, 3, 0, 13, 0, 0})
    ->Args({13, 0, 2, 2, 5, 0, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The player's filters as the rule of "Omezit výsledky": a run of at most five, four changes or
// more, and between 3 and 10 home wins in matches 1 to 10. About 60 % of the 3^13 results pass.
ColumnRule benchFilters()
{
    const auto filter = std::make_shared<const Filters::Filter>(
        FilterRules::parse("series 1-5\nchanges 4-12\ngroup 1-10 tips 1 count 3-10\n").value(), std::nullopt,
        Filters::allowedTips(mixedPattern(13, 0)));
    return [filter](const std::uint8_t *cells) { return filter->columnPasses(cells); };
}

// Beside BM_Verify_Open13: the proof over the results the filters pass.
void BM_Verify_Open13_Filtered(benchmark::State &state)
{
    const TipPattern pattern = mixedPattern(13, 0);
    const ColumnRule rule = benchFilters();
    Reduction reduction(pattern, kOpenRanges, 3, Reduction::DefaultBudget, rule);
    reduction.runAll();
    std::int64_t results = 0;
    for (auto _ : state) {
        const Result<Verify::Outcome> outcome =
            Verify::check(pattern, kOpenRanges, reduction.columns(), {}, Verify::DefaultExpansionLimit, rule);
        results = outcome->results;
        benchmark::DoNotOptimize(outcome->worst);
    }
    state.counters["columns"] = reduction.kept();
    state.counters["results"] = static_cast<double>(results);
}
BENCHMARK(BM_Verify_Open13_Filtered)->Unit(benchmark::kMillisecond);

// Beside BM_Reduction's 13 triples: the same budget on two cores over the filtered results.
void BM_Reduction_Filtered(benchmark::State &state)
{
    const TipPattern pattern = mixedPattern(13, 0);
    const int guarantee = static_cast<int>(state.range(0));
    const ColumnRule rule = benchFilters();
    int kept = 0;
    bool proven = false;
    std::int64_t work = 0;
    for (auto _ : state) {
        Reduction reduction(pattern, kOpenRanges, guarantee, Reduction::DefaultBudget, rule);
        reduction.setThreads(2);
        reduction.runAll();
        kept = reduction.kept();
        work = reduction.examined();
        state.PauseTiming();
        const Result<Verify::Outcome> proof =
            Verify::check(pattern, kOpenRanges, reduction.columns(), {}, Verify::DefaultExpansionLimit, rule);
        proven = proof.ok() && proof->holds(guarantee);
        state.ResumeTiming();
    }
    state.counters["columns"] = kept;
    state.counters["proven"] = proven;
    state.counters["work"] = static_cast<double>(work);
}
BENCHMARK(BM_Reduction_Filtered)->ArgNames({"g"})->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
