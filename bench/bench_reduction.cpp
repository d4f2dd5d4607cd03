#include "systems/Generation.h"
#include "systems/Reduction.h"
#include "systems/TipPattern.h"
#include "systems/Verify.h"

#include "ReferenceCover.h"

#include <benchmark/benchmark.h>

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

// The reduction with its default budget on the spaces of the targets; the greedy's columns beside.
// Arguments: triples, doubles, guarantee index, lowest and highest count of draws.
void BM_Reduction(benchmark::State &state)
{
    const TipPattern pattern = mixedPattern(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int guarantee = static_cast<int>(state.range(2));
    const TipRanges ranges{0, 13, static_cast<int>(state.range(3)), static_cast<int>(state.range(4)), 0, 13};
    int kept = 0, greedy = 0;
    std::int64_t work = 0;
    for (auto _ : state) {
        Reduction reduction(pattern, ranges, guarantee);
        reduction.runAll();
        kept = reduction.kept();
        greedy = reduction.greedyCount();
        work = reduction.examined();
    }
    state.counters["columns"] = kept;
    state.counters["greedy"] = greedy;
    state.counters["work"] = static_cast<double>(work);
}
BENCHMARK(BM_Reduction)
    ->Args({13, 0, 1, 0, 13})
    ->Args({13, 0, 2, 0, 13})
    ->Args({13, 0, 3, 0, 13})
    ->Args({8, 5, 2, 0, 13})
    ->Args({13, 0, 2, 2, 5})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
