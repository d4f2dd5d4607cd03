#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include "ReferenceGeneration.h"

#include "Patterns.h"

#include <benchmark/benchmark.h>

namespace {

// All 13 matches mixed and open, ranges 0 to 13; the argument is the guarantee index
// ("13" stops at 400,001 columns, "12" keeps 398,581, "11" 26,142, "10" 5,022).
void BM_Generation_Open13(benchmark::State &state)
{
    const TipPattern pattern = Patterns::openMixed(13);
    const int guarantee = static_cast<int>(state.range(0));
    int kept = 0;
    for (auto _ : state) {
        Generator gen(pattern, Patterns::OpenRanges, guarantee);
        gen.runAll();
        kept = gen.kept();
        benchmark::DoNotOptimize(gen.columns().data());
    }
    state.counters["kept"] = kept;
}
BENCHMARK(BM_Generation_Open13)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same input for both: 12 open mixed matches, guarantee "10".
void BM_Generation_Open12Guarantee10_Reference(benchmark::State &state)
{
    const TipPattern pattern = Patterns::openMixed(12);
    int kept = 0;
    for (auto _ : state) {
        const ReferenceGenerationResult result = referenceGenerate(pattern, Patterns::OpenRanges, 3);
        kept = result.kept;
        benchmark::DoNotOptimize(result.columns.data());
    }
    state.counters["kept"] = kept;
}
BENCHMARK(BM_Generation_Open12Guarantee10_Reference)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Generation_Open12Guarantee10_Ours(benchmark::State &state)
{
    const TipPattern pattern = Patterns::openMixed(12);
    int kept = 0;
    for (auto _ : state) {
        Generator gen(pattern, Patterns::OpenRanges, 3);
        gen.runAll();
        kept = gen.kept();
        benchmark::DoNotOptimize(gen.columns().data());
    }
    state.counters["kept"] = kept;
}
BENCHMARK(BM_Generation_Open12Guarantee10_Ours)->Unit(benchmark::kMillisecond);

// Slices of the size a caller would run between looks at the clock: the cost of stopping and
// resuming must stay small.
void BM_Generation_Open13Guarantee10_Slices(benchmark::State &state)
{
    const TipPattern pattern = Patterns::openMixed(13);
    const std::int64_t slice = state.range(0);
    for (auto _ : state) {
        Generator gen(pattern, Patterns::OpenRanges, 3);
        while (!gen.finished())
            gen.run(slice);
        benchmark::DoNotOptimize(gen.columns().data());
    }
}
BENCHMARK(BM_Generation_Open13Guarantee10_Slices)->Arg(1)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace
