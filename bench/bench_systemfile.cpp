// The system file and join, each beside the plain algorithm on the same input: opening and saving a
// system of 400,001 columns, and joining a file into a system. The plain join compares every record
// with every earlier column, so it runs on 20,000 x 20,000 (ours too, for the ratio) and ours alone
// on the full 400,001 x 400,001.

#include "SystemTableBuilder.h"
#include "systems/Cells.h"
#include "systems/Join.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"

#include "ReferenceJoin.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <random>

namespace {

constexpr int FullSize = 400001;
constexpr int ReferenceJoinSize = 20000;

// Distinct columns: those of a generated system over 13 mixed matches (3^13 > 1.5 million), drawn
// at random, with random flags.
SystemFileData randomSystem(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    SystemFileData data;
    std::vector<int> numbers(1594323); // 3^13
    std::iota(numbers.begin(), numbers.end(), 0);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    for (int i = 0; i < count; ++i) {
        int n = numbers[std::size_t(i)];
        for (int m = 0; m < Cells::Matches; ++m, n /= 3)
            data.codes.push_back(Cells::codeOfDigit(n % 3));
        data.flags.push_back(std::uint8_t(rng() % 4 != 0));
    }
    data.header.recordCount = count;
    return data;
}

// The file to join: the system's own columns in another order, but one replaced by a column the
// system does not hold, so the join adds exactly one and a full-size join ends at capacity.
SystemFileData joinFileFor(const SystemFileData &system, unsigned seed)
{
    std::mt19937 rng(seed);
    const int count = system.records();
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    SystemFileData file;
    for (int r : order) {
        const auto *column = system.codes.data() + std::size_t(r) * Cells::Matches;
        file.codes.insert(file.codes.end(), column, column + Cells::Matches);
        file.flags.push_back(system.flags[std::size_t(r)]);
    }
    // "102" in match 1 never occurs in a column of single tips.
    file.codes[std::size_t(count / 2) * Cells::Matches] = 8;
    file.header.recordCount = count;
    return file;
}

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

const QString &fullFile()
{
    static const QString name = [] {
        const QString file = tempDir().filePath(QStringLiteral("full.stp"));
        if (!SystemFile::write(file, randomSystem(FullSize, 1)))
            return QString();
        return file;
    }();
    return name;
}

const SystemTable &fullTable()
{
    static const SystemTable table = [] {
        SystemTable t;
        // A failed open leaves the table empty, which the benchmarks' size checks report.
        (void)SystemFile::open(fullFile(), t).ok();
        return t;
    }();
    return table;
}

struct JoinInput
{
    SystemTable table;
    SystemFileData file;
};

const JoinInput &joinInput(int size)
{
    static std::map<int, JoinInput> inputs;
    auto it = inputs.find(size);
    if (it == inputs.end()) {
        JoinInput input;
        const SystemFileData system = randomSystem(size, 2);
        SystemFile::loadIntoTable(system, input.table);
        input.file = joinFileFor(system, 3);
        it = inputs.emplace(size, std::move(input)).first;
    }
    return it->second;
}

// Opening as the plain algorithm does it: 68 header bytes, then per record 14 bytes read, the flag
// and the counters set and the column written, one record at a time. It checks nothing but the mark.
bool referenceOpen(const QString &fileName, SystemTable &table)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char header[SystemFile::HeaderSize];
    if (file.read(header, sizeof header) != qint64(sizeof header))
        return false;
    std::int32_t count = 0;
    std::int32_t mark = 0;
    std::memcpy(&count, header + 60, 4);
    std::memcpy(&mark, header + 64, 4);
    if (mark != SystemFile::FormatMark)
        return false;
    SystemTableBuilder::setColumnCount(table, 0);
    SystemTableBuilder::setSelectedCount(table, 0);
    for (int c = 1; c <= count; ++c) {
        std::uint8_t record[SystemFile::RecordSize];
        file.read(reinterpret_cast<char *>(record), sizeof record);
        const bool selected = record[13] != 0;
        if (selected)
            SystemTableBuilder::setSelectedCount(table, table.selectedCount() + 1);
        table.writeColumn(c, record, selected);
        SystemTableBuilder::setColumnCount(table, table.columnCount() + 1);
    }
    table.setGridColumnCount(count + 1);
    return true;
}

// Saving as the plain algorithm does it: the old file truncated, then per column the code found by
// comparing cell texts, 14 bytes written at a time.
bool referenceSave(const QString &fileName, const SystemTable &table, const SystemFileHeader &controls)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    SystemFileData empty;
    empty.header = controls;
    QByteArray header = SystemFile::serialize(empty);
    const std::int32_t count = table.gridColumnCount() - 1;
    std::memcpy(header.data() + 60, &count, 4);
    file.write(header);
    for (int c = 1; c <= count; ++c) {
        char record[SystemFile::RecordSize];
        record[13] = table.flag(c) ? 1 : 0;
        for (int m = 1; m <= Cells::Matches; ++m)
            record[m - 1] = char(Cells::codeOf(table.cellText(c, m)));
        file.write(record, sizeof record);
    }
    return true;
}

void BM_Open(benchmark::State &state)
{
    const QString &file = fullFile();
    for (auto _ : state) {
        SystemTable table;
        const auto result = SystemFile::open(file, table);
        benchmark::DoNotOptimize(result.ok());
        if (table.columnCount() != FullSize)
            state.SkipWithError("open failed");
    }
}

void BM_ReferenceOpen(benchmark::State &state)
{
    const QString &file = fullFile();
    for (auto _ : state) {
        SystemTable table;
        const bool ok = referenceOpen(file, table);
        if (!ok || table.columnCount() != FullSize)
            state.SkipWithError("open failed");
    }
}

void BM_Save(benchmark::State &state)
{
    const SystemTable &table = fullTable();
    const QString file = tempDir().filePath(QStringLiteral("saved.stp"));
    for (auto _ : state) {
        if (!SystemFile::save(file, table, SystemFileHeader()))
            state.SkipWithError("save failed");
    }
}

void BM_ReferenceSave(benchmark::State &state)
{
    const SystemTable &table = fullTable();
    const QString file = tempDir().filePath(QStringLiteral("saved-reference.stp"));
    for (auto _ : state) {
        if (!referenceSave(file, table, SystemFileHeader()))
            state.SkipWithError("save failed");
    }
}

void BM_Join(benchmark::State &state)
{
    const JoinInput &input = joinInput(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SystemTable table = input.table;
        state.ResumeTiming();
        const Join::Outcome result = Join::join(table, input.file);
        if (result.status != Join::Status::Joined || result.added != 1)
            state.SkipWithError("unexpected join");
    }
}

void BM_ReferenceJoin(benchmark::State &state)
{
    const JoinInput &input = joinInput(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SystemTable table = input.table;
        state.ResumeTiming();
        const ReferenceJoinResult result = referenceJoin(table, input.file);
        if (result.added != 1)
            state.SkipWithError("unexpected join");
    }
}

} // namespace

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Join)->Arg(ReferenceJoinSize)->Arg(FullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceJoin)->Arg(ReferenceJoinSize)->Unit(benchmark::kMillisecond)->Iterations(2);
