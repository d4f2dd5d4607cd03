// The system tools on the largest system generation allows (400,001 columns): the remove/add
// pass, the analysis, the round test and the filters, each beside the plain loop over cell texts, and each
// through its window from the click to the updated count line or the filled dialog.

#include "ReferenceFilters.h"
#include "ReferenceTools.h"
#include "AppFixture.h"
#include "TempSettings.h"
#include "app/Windows.h"
#include "core/Settings.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemFile.h"
#include "tools/Analysis.h"
#include "tools/FilterRules.h"
#include "tools/Filters.h"
#include "tools/TextGrid.h"
#include "tools/RemoveAdd.h"
#include "tools/RoundTest.h"
#include "tools/AnalysisWindow.h"
#include "tools/FiltersWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QRandomGenerator>
#include <QSpinBox>

#include <benchmark/benchmark.h>

namespace {

constexpr int Columns = 400001;
const QString kResults = QStringLiteral("1021021021021");

struct ToolsFixture
{
    TempSettings settingsDir;
    CurrentSystem system;
    std::array<bool, 13> mixed{};

    ToolsFixture()
    {
        Windows::createAll();
        settings().PokazPomoc = false;
        // Nine open matches of single tips, four fixed ones holding doubles and the triple, every
        // column selected: the mix a reduced system of the largest size carries.
        QRandomGenerator rng(400001);
        SystemFileData data;
        data.codes.reserve(static_cast<std::size_t>(Columns) * 13);
        const std::array<std::uint8_t, 4> fixed = {5, 8, 2, 7};
        for (int c = 0; c < Columns; ++c) {
            for (int m = 0; m < 9; ++m)
                data.codes.push_back(static_cast<std::uint8_t>(2 + rng.bounded(3)));
            data.codes.insert(data.codes.end(), fixed.begin(), fixed.end());
        }
        data.flags.assign(Columns, 1);
        data.header.recordCount = Columns;
        system.load(std::move(data));
        for (int m = 0; m < 9; ++m)
            mixed[static_cast<std::size_t>(m)] = true;
    }
    ~ToolsFixture() { Windows::destroyAll(); }
};

ToolsFixture &fixture()
{
    return appFixture<ToolsFixture>();
}

RemoveAdd::Rule benchRule()
{
    RemoveAdd::Rule r;
    r.matches.fill(true);
    r.tips = {true, false, true};
    r.ranges = {RemoveAdd::Range{6, 13}, RemoveAdd::Range{0, 13}, RemoveAdd::Range{7, 13}};
    return r;
}

// One remove and one add per iteration leave the system as it was; the time is for both passes.
void BM_Tools_RemoveAdd(benchmark::State &state)
{
    CurrentSystem &system = fixture().system;
    const RemoveAdd::Rule rule = benchRule();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RemoveAdd::pass(system, rule, RemoveAdd::Mode::Remove));
        benchmark::DoNotOptimize(RemoveAdd::pass(system, rule, RemoveAdd::Mode::Add));
    }
}
BENCHMARK(BM_Tools_RemoveAdd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tools_RemoveAdd_Reference(benchmark::State &state)
{
    const SystemTable &table = fixture().system.table();
    const RemoveAdd::Rule rule = benchRule();
    for (auto _ : state) {
        benchmark::DoNotOptimize(referenceRemoveAdd(table, rule, RemoveAdd::Mode::Remove).selected);
        benchmark::DoNotOptimize(referenceRemoveAdd(table, rule, RemoveAdd::Mode::Add).selected);
    }
}
BENCHMARK(BM_Tools_RemoveAdd_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the clicks on Odstraň and Přidej to the written count line.
void BM_Tools_RemoveAdd_Window(benchmark::State &state)
{
    RemoveAddWindow dlg(fixture().system);
    dlg.switchAllMatchesOn();
    dlg.m_onesBox->setChecked(true);
    dlg.m_twosBox->setChecked(true);
    dlg.m_lowestOnes->setValue(6);
    dlg.m_lowestTwos->setValue(7);
    dlg.show();
    QApplication::processEvents();
    int selected = 0;
    for (auto _ : state) {
        dlg.m_removeButton->click();
        selected = fixture().system.table().selectedCount();
        dlg.m_addButton->click();
        QApplication::processEvents();
    }
    state.counters["selected after remove"] = selected;
}
BENCHMARK(BM_Tools_RemoveAdd_Window)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tools_Analysis(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Analysis::compute(fixture().system.table(), fixture().mixed).selected);
}
BENCHMARK(BM_Tools_Analysis)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tools_Analysis_Reference(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceAnalysis(fixture().system.table(), fixture().mixed).selected);
}
BENCHMARK(BM_Tools_Analysis_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the click on Analýza to the filled grids (the modal showing itself left out).
void BM_Tools_Analysis_Window(benchmark::State &state)
{
    TipPattern pattern;
    for (int m = 1; m <= 9; ++m)
        pattern.setMixed(m, true);
    AnalysisWindow dlg(fixture().system, [pattern] { return pattern; });
    for (auto _ : state) {
        dlg.analyze();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Tools_Analysis_Window)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tools_RoundTest(benchmark::State &state)
{
    const auto results = RoundTest::parseResults(kResults);
    std::size_t winners = 0;
    for (auto _ : state)
        winners = RoundTest::run(fixture().system.table(), *results).winners.size();
    state.counters["winners"] = static_cast<double>(winners);
}
BENCHMARK(BM_Tools_RoundTest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tools_RoundTest_Reference(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(referenceRoundTest(fixture().system.table(), kResults).winners.size());
}
BENCHMARK(BM_Tools_RoundTest_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the click on Testuj to the filled prize classes and list of winning columns.
void BM_Tools_RoundTest_Window(benchmark::State &state)
{
    RoundTestWindow dlg(fixture().system);
    for (const QChar ch : kResults)
        dlg.enterResult(QString(ch));
    dlg.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dlg.m_testButton->click();
        QApplication::processEvents();
    }
    state.counters["list rows"] = dlg.m_winnersGrid->rowCount();
}
BENCHMARK(BM_Tools_RoundTest_Window)->Unit(benchmark::kMillisecond)->UseRealTime();

// All five filters at once: a run and changes, two groups with a tolerance, two base columns, the
// share of the most likely column and the favourites.
struct FilterInput
{
    Filters::Rules rules;
    Filters::Probabilities estimates{};
    std::array<std::array<bool, 3>, 13> allowed{};
    FilterInput()
    {
        rules = FilterRules::parse("series 1-6\nchanges 3-11\n"
                                   "group 1-5 tips 1 count 1-4\ngroup 6-9 tips 0,2 count 1-3\ntolerance 1\n"
                                   "base 1021021021021 hits 2-11\nbase 1111111112222 hits 0-9\n"
                                   "odds 0.01-100\nfavourites 2-11\n")
                    .value();
        QRandomGenerator rng(24);
        for (auto &m : estimates) {
            const std::array<double, 3> v = {rng.bounded(1.0) + 0.1, rng.bounded(1.0) + 0.1, rng.bounded(1.0) + 0.1};
            const double sum = v[0] + v[1] + v[2];
            m = {v[0] / sum, v[1] / sum, v[2] / sum};
        }
        for (auto &m : allowed)
            m = {true, true, true};
    }
};

const FilterInput &filterInput()
{
    static const FilterInput input;
    return input;
}

void BM_Tools_Filters_Count(benchmark::State &state)
{
    const FilterInput &in = filterInput();
    int passing = 0;
    for (auto _ : state) {
        const Filters::Filter filter(in.rules, in.estimates, in.allowed);
        passing = Filters::count(fixture().system.table(), filter).passing;
    }
    state.counters["passing"] = passing;
}
BENCHMARK(BM_Tools_Filters_Count)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tools_Filters_Count_Reference(benchmark::State &state)
{
    const FilterInput &in = filterInput();
    int passing = 0;
    for (auto _ : state)
        passing = referenceFilterCounts(fixture().system.table(), in.rules, in.estimates, in.allowed).passing;
    state.counters["passing"] = passing;
}
BENCHMARK(BM_Tools_Filters_Count_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

// Odstraň nevyhovující from a system of only selected columns, then Přidej vyhovující after every
// column has been unselected: each pass judges all 400,001 columns.
void BM_Tools_Filters_Pass(benchmark::State &state)
{
    const FilterInput &in = filterInput();
    CurrentSystem &system = fixture().system;
    const std::vector<std::uint8_t> all(Columns, 1);
    const std::vector<std::uint8_t> none(Columns, 0);
    int selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        system.setFlags(1, all);
        state.ResumeTiming();
        const Filters::Filter filter(in.rules, in.estimates, in.allowed);
        benchmark::DoNotOptimize(Filters::pass(system, filter, Filters::Mode::RemoveFailing));
        selected = system.table().selectedCount();
        state.PauseTiming();
        system.setFlags(1, none);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Filters::pass(system, filter, Filters::Mode::AddPassing));
    }
    system.setFlags(1, all);
    state.counters["selected after remove"] = selected;
}
BENCHMARK(BM_Tools_Filters_Pass)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the click on Odstraň nevyhovující to the count line and the window's counts written again,
// all five conditions on: the time a player waits.
void BM_Tools_Filters_Window(benchmark::State &state)
{
    const FilterInput &in = filterInput();
    CurrentSystem &system = fixture().system;
    const auto estimates = in.estimates;
    FiltersWindow dlg(system, [] { return TipPattern(); }, [estimates] { return std::optional<Filters::Probabilities>(estimates); });
    dlg.setRules(in.rules);
    dlg.showTool();
    QApplication::processEvents();
    const std::vector<std::uint8_t> all(Columns, 1);
    int selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        system.setFlags(1, all);
        QApplication::processEvents();
        state.ResumeTiming();
        dlg.m_removeButton->click();
        selected = system.table().selectedCount();
    }
    system.setFlags(1, all);
    dlg.hide();
    state.counters["selected after remove"] = selected;
}
BENCHMARK(BM_Tools_Filters_Window)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
