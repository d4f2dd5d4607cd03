#include "systems/Cells.h"
#include "systems/SystemTable.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

// The system table at its largest: the 400,001 columns of a full generation of 13 open mixed
// matches. Appending them and showing them must stay within 100 ms and 20 MB; reading every cell
// through the model shows what a tool or a full repaint of every column would cost.
//
// Each measurement runs beside a reference that does the least any implementation must do with the
// same data (copy the bytes in, paint the unchanged grid, read the texts from the table), so the
// ratio holds on any machine.

namespace {

constexpr int Columns = SystemTable::GenerationLimit + 1;
constexpr int Matches = SystemTable::Matches;

// The first 400,001 columns a full generation writes: the odometer over 13 matches, the last match
// turning fastest, tips in the order 1, 0, 2.
const std::vector<std::uint8_t> &generatedCodes()
{
    static const std::vector<std::uint8_t> codes = [] {
        std::vector<std::uint8_t> v(static_cast<std::size_t>(Columns) * Matches);
        std::array<int, Matches> digits{};
        for (int c = 0; c < Columns; ++c) {
            for (int m = 0; m < Matches; ++m)
                v[static_cast<std::size_t>(c) * Matches + static_cast<std::size_t>(m)] =
                    Cells::codeOfDigit(digits[static_cast<std::size_t>(m)]);
            for (int m = Matches - 1; m >= 0; --m) {
                if (++digits[static_cast<std::size_t>(m)] < 3)
                    break;
                digits[static_cast<std::size_t>(m)] = 0;
            }
        }
        return v;
    }();
    return codes;
}

// Bytes in use on the heap, small and mapped blocks together.
std::size_t heapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

constexpr double MiB = 1024.0 * 1024.0;

void showNow(SystemGrid &grid)
{
    QApplication::processEvents();
    grid.viewport()->repaint();
}

} // namespace

// A grid on screen over a table, as the main window holds them.
struct ShownGrid
{
    CurrentSystem system;
    SystemTableModel model{system};
    SystemGrid grid;

    ShownGrid()
    {
        grid.setModel(&model);
        grid.resize(1000, 400);
        grid.show();
        showNow(grid);
    }
};

// Append the columns to the table of a grid that is already on screen, as a generation or an
// opened file does at its end, and paint the grid with the new system. The argument is the number
// of columns; the small run shows how little of the cost grows with the system.
static void BM_SystemTable_AppendAndShow(benchmark::State &state)
{
    const int columns = int(state.range(0));
    const std::vector<std::uint8_t> codes(generatedCodes().begin(),
                                          generatedCodes().begin() + std::ptrdiff_t(columns) * Matches);

    const std::size_t heap0 = heapInUse();
    auto shown = std::make_unique<ShownGrid>();
    const std::size_t heap1 = heapInUse();
    shown->system.takeGenerated(codes, columns);
    const std::size_t heap2 = heapInUse();
    showNow(shown->grid);
    const std::size_t heap3 = heapInUse();

    for (auto _ : state) {
        state.PauseTiming();
        shown->system.clear();
        showNow(shown->grid);
        state.ResumeTiming();

        shown->system.takeGenerated(codes, columns); // a copy, as generation hands over its columns
        showNow(shown->grid);
    }
    if (shown->grid.horizontalHeader()->count() != columns || shown->model.columnCount() != columns)
        state.SkipWithError("the grid does not show every column");

    // Memory the columns cost: the table's arrays, and what the model and the view add for them.
    state.counters["table_MiB"] = double(heap2 - heap1) / MiB;
    state.counters["view_MiB"] = double(heap3 - heap2) / MiB;
    state.counters["all_MiB"] = double(heap3 - heap0) / MiB;
}
BENCHMARK(BM_SystemTable_AppendAndShow)
    ->Arg(1000)
    ->Arg(Columns)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reference: copy the same bytes into place and set the flags, nothing else.
static void BM_Reference_CopyColumns(benchmark::State &state)
{
    const std::vector<std::uint8_t> &codes = generatedCodes();
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(SystemTable::Capacity) + 1);
    for (auto _ : state) {
        std::vector<std::uint8_t> cells = codes;
        std::memset(flags.data() + 1, 1, static_cast<std::size_t>(Columns));
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(flags.data());
    }
}
BENCHMARK(BM_Reference_CopyColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a column of the full system, as toggleColumn does it: toggle, recount, repaint.
static void BM_SystemTable_PressColumn(benchmark::State &state)
{
    ShownGrid shown;
    shown.system.takeGenerated(generatedCodes(), Columns);
    showNow(shown.grid);
    const int c = 1 + shown.grid.columnAt(500);
    for (auto _ : state) {
        shown.system.toggleColumn(c);
        showNow(shown.grid);
    }
}
BENCHMARK(BM_SystemTable_PressColumn)->Unit(benchmark::kMillisecond)->UseRealTime();

// Scrolling the full system by one screen width, alternating between two places far apart.
static void BM_SystemTable_ScrollPage(benchmark::State &state)
{
    ShownGrid shown;
    shown.system.takeGenerated(generatedCodes(), Columns);
    showNow(shown.grid);
    QScrollBar *bar = shown.grid.horizontalScrollBar();
    const int page = bar->pageStep();
    int at = 0;
    for (auto _ : state) {
        at = at == 0 ? bar->maximum() / 2 + page : 0;
        bar->setValue(at);
        showNow(shown.grid);
    }
}
BENCHMARK(BM_SystemTable_ScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference for the two above: painting the full system's grid with nothing changed.
static void BM_Reference_Repaint(benchmark::State &state)
{
    ShownGrid shown;
    shown.system.takeGenerated(generatedCodes(), Columns);
    showNow(shown.grid);
    for (auto _ : state)
        showNow(shown.grid);
}
BENCHMARK(BM_Reference_Repaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Read the text of every one of the 5.2 million cells through the model.
static void BM_SystemTable_ReadEveryCellThroughModel(benchmark::State &state)
{
    CurrentSystem system;
    system.takeGenerated(generatedCodes(), Columns);
    SystemTableModel model(system);

    for (auto _ : state) {
        qsizetype chars = 0;
        for (int col = 0; col < Columns; ++col) {
            for (int row = 0; row < Matches; ++row)
                chars += model.data(model.index(row, col), Qt::DisplayRole).toString().size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Columns) * Matches);
}
BENCHMARK(BM_SystemTable_ReadEveryCellThroughModel)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: read the same cells as texts straight from the table.
static void BM_Reference_ReadEveryCellText(benchmark::State &state)
{
    SystemTable table;
    table.assign(generatedCodes(), Columns, true);
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int c = 1; c <= Columns; ++c) {
            for (int m = 1; m <= Matches; ++m)
                chars += table.cellText(c, m).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Columns) * Matches);
}
BENCHMARK(BM_Reference_ReadEveryCellText)->Unit(benchmark::kMillisecond)->UseRealTime();
