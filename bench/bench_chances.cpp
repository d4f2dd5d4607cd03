// The chances of a system under the player's estimates: the largest system generation allows
// (400,001 columns) and a system of 5,000 columns, both varying in all 13 matches so the walk
// covers every one of the 3^13 results; and, on a small space where the plain loop over results
// and columns finishes, both side by side on the same input.

#include "Patterns.h"
#include "ReferenceChances.h"
#include "systems/Cells.h"
#include "systems/Generation.h"
#include "tools/Chances.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// Estimates of a real round: a favourite, open matches and an outsider in turn.
Estimates::Probabilities roundEstimates()
{
    Estimates e;
    e.form = Estimates::Form::Odds;
    const std::array<Estimates::Triple, 3> kinds = {
        {{1.55, 4.10, 5.80}, {2.45, 3.20, 2.90}, {4.60, 3.70, 1.75}}};
    for (int m = 0; m < Estimates::Matches; ++m)
        e.numbers[static_cast<std::size_t>(m)] = kinds[static_cast<std::size_t>(m % 3)];
    return e.probabilities();
}

// `count` columns of single tips drawn at random in all 13 matches.
std::vector<std::uint8_t> randomColumns(int count, quint32 seed)
{
    QRandomGenerator rng(seed);
    std::vector<std::uint8_t> codes;
    codes.reserve(static_cast<std::size_t>(count) * 13);
    for (int i = 0; i < count * 13; ++i)
        codes.push_back(Cells::codeOfDigit(static_cast<int>(rng.bounded(3))));
    return codes;
}

void runChances(benchmark::State &state, const std::vector<std::uint8_t> &codes)
{
    const Estimates::Probabilities p = roundEstimates();
    double p10 = 0;
    for (auto _ : state) {
        const Result<Chances::Outcome> outcome = Chances::compute(p, codes);
        benchmark::DoNotOptimize(outcome->atLeast.data());
        benchmark::ClobberMemory();
        p10 = outcome->atLeast[3];
    }
    state.counters["columns"] = static_cast<double>(codes.size() / 13);
    state.counters["p10"] = p10;
}

// Target: within 1 s.
void BM_Chances_400001(benchmark::State &state)
{
    static const std::vector<std::uint8_t> codes = randomColumns(400001, 400001);
    runChances(state, codes);
}
BENCHMARK(BM_Chances_400001)->Unit(benchmark::kMillisecond);

// Target: within 100 ms.
void BM_Chances_5000(benchmark::State &state)
{
    static const std::vector<std::uint8_t> codes = randomColumns(5000, 5000);
    runChances(state, codes);
}
BENCHMARK(BM_Chances_5000)->Unit(benchmark::kMillisecond);

// The same input for both: the greedy system for "11" over 6 open matches, the other 7 fixed with
// one tip. The plain loop looks at every result of the 13 matches against every column.
const std::vector<std::uint8_t> &smallSystem()
{
    static const std::vector<std::uint8_t> codes = [] {
        TipPattern pattern = Patterns::openMixed(6);
        for (int m = 7; m <= 13; ++m)
            pattern.setButton(m, 1, true);
        Generator generator(pattern, Patterns::OpenRanges, 2);
        generator.runAll();
        return generator.columns();
    }();
    return codes;
}

void BM_Chances_Open6_Reference(benchmark::State &state)
{
    const Estimates::Probabilities p = roundEstimates();
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceChances(p, smallSystem()).atLeast[3]);
    state.counters["columns"] = static_cast<double>(smallSystem().size() / 13);
}
BENCHMARK(BM_Chances_Open6_Reference)->Unit(benchmark::kMillisecond);

void BM_Chances_Open6_Ours(benchmark::State &state)
{
    runChances(state, smallSystem());
}
BENCHMARK(BM_Chances_Open6_Ours)->Unit(benchmark::kMillisecond);

} // namespace
