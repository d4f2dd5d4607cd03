// Columns as text, each beside a plain loop on the same input: the export of 400,001 selected
// columns (to memory, and to a file through the save file) and their import (from memory, and from
// the file). Target: each at most 200 ms.

#include "systems/Cells.h"
#include "systems/SystemTable.h"
#include "systems/TextColumns.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <numeric>
#include <random>

namespace {

constexpr int FullSize = 400001;

// A generated system's columns (single tips, all different) in random order, with a fixed double
// and a fixed triple in two matches, as a system with fixed matches has them: every line then
// carries brackets too.
const SystemTable &fullTable()
{
    static const SystemTable table = [] {
        std::mt19937 rng(7);
        std::vector<int> numbers(1594323); // 3^13
        std::iota(numbers.begin(), numbers.end(), 0);
        std::shuffle(numbers.begin(), numbers.end(), rng);
        std::vector<std::uint8_t> codes;
        codes.reserve(std::size_t(FullSize) * Cells::Matches);
        for (int i = 0; i < FullSize; ++i) {
            int n = numbers[std::size_t(i)];
            for (int m = 0; m < Cells::Matches; ++m, n /= 3)
                codes.push_back(m == 4 ? 5 : m == 9 ? 8 : Cells::codeOfDigit(n % 3));
        }
        SystemTable t;
        t.assign(std::move(codes), FullSize, true);
        return t;
    }();
    return table;
}

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

const QByteArray &fullText(TextColumns::Notation notation)
{
    static const QByteArray digits = TextColumns::format(fullTable(), TextColumns::Notation::Digits);
    static const QByteArray letters = TextColumns::format(fullTable(), TextColumns::Notation::Letters);
    return notation == TextColumns::Notation::Letters ? letters : digits;
}

// Export the plain way: per selected column and match the cell's text looked up and appended to a
// QString, the draw replaced for "1 X 2", then the whole text converted to UTF-8.
QByteArray referenceExport(const SystemTable &table, bool letters)
{
    QString out;
    for (int c = 1; c <= table.columnCount(); ++c) {
        if (!table.flag(c))
            continue;
        for (int m = 1; m <= Cells::Matches; ++m) {
            QString cell = table.cellText(c, m);
            if (letters)
                cell.replace(QLatin1Char('0'), QLatin1Char('X'));
            if (cell.size() == 1)
                out += cell;
            else
                out += QLatin1Char('(') + cell + QLatin1Char(')');
        }
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

// Import the plain way: the text decoded, split into lines, each line trimmed and read character
// by character into tips; brackets gather a fixed cell. Returns the codes, or nothing on a bad line.
std::vector<std::uint8_t> referenceImport(const QByteArray &bytes)
{
    std::vector<std::uint8_t> codes;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        std::vector<std::uint8_t> cells;
        bool inBracket = false;
        bool tips[3] = {false, false, false};
        for (const QChar ch : line.toUpper()) {
            if (ch == QLatin1Char(' ') || ch == QLatin1Char(',') || ch == QLatin1Char(';') ||
                ch == QLatin1Char('\t'))
                continue;
            int digit = -1;
            if (ch == QLatin1Char('1'))
                digit = 0;
            else if (ch == QLatin1Char('0') || ch == QLatin1Char('X'))
                digit = 1;
            else if (ch == QLatin1Char('2'))
                digit = 2;
            if (ch == QLatin1Char('(') && !inBracket) {
                inBracket = true;
                tips[0] = tips[1] = tips[2] = false;
            } else if (ch == QLatin1Char(')') && inBracket) {
                inBracket = false;
                cells.push_back(Cells::codeOfTips(tips[0], tips[1], tips[2]));
            } else if (digit >= 0 && inBracket) {
                tips[digit] = true;
            } else if (digit >= 0) {
                cells.push_back(Cells::codeOfDigit(digit));
            } else {
                return {};
            }
        }
        if (inBracket || cells.size() != std::size_t(Cells::Matches))
            return {};
        codes.insert(codes.end(), cells.begin(), cells.end());
    }
    return codes;
}

void BM_ExportText(benchmark::State &state)
{
    const SystemTable &table = fullTable();
    const auto notation = TextColumns::Notation(state.range(0));
    for (auto _ : state) {
        const QByteArray text = TextColumns::format(table, notation);
        if (text.size() != fullText(notation).size())
            state.SkipWithError("export differs");
        benchmark::DoNotOptimize(text.constData());
    }
}

void BM_ReferenceExportText(benchmark::State &state)
{
    const SystemTable &table = fullTable();
    const auto notation = TextColumns::Notation(state.range(0));
    for (auto _ : state) {
        const QByteArray text = referenceExport(table, notation == TextColumns::Notation::Letters);
        if (text != fullText(notation))
            state.SkipWithError("reference export differs");
        benchmark::DoNotOptimize(text.constData());
    }
}

void BM_ExportTextFile(benchmark::State &state)
{
    const SystemTable &table = fullTable();
    const QString file = tempDir().filePath(QStringLiteral("export.txt"));
    for (auto _ : state) {
        if (!TextColumns::writeFile(file, TextColumns::format(table, TextColumns::Notation::Digits)))
            state.SkipWithError("write failed");
    }
}

void BM_ImportText(benchmark::State &state)
{
    const QByteArray &text = fullText(TextColumns::Notation(state.range(0)));
    for (auto _ : state) {
        const TextColumns::ReadResult r = TextColumns::parse(text);
        if (!r || r->count != FullSize)
            state.SkipWithError("import failed");
        else
            benchmark::DoNotOptimize(r->codes.data());
    }
}

void BM_ReferenceImportText(benchmark::State &state)
{
    const QByteArray &text = fullText(TextColumns::Notation(state.range(0)));
    for (auto _ : state) {
        const std::vector<std::uint8_t> codes = referenceImport(text);
        if (codes.size() != std::size_t(FullSize) * Cells::Matches)
            state.SkipWithError("reference import failed");
        benchmark::DoNotOptimize(codes.data());
    }
}

void BM_ImportTextFile(benchmark::State &state)
{
    const QString file = tempDir().filePath(QStringLiteral("import.txt"));
    if (!TextColumns::writeFile(file, fullText(TextColumns::Notation::Letters))) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        const TextColumns::ReadResult r = TextColumns::read(file);
        if (!r || r->count != FullSize)
            state.SkipWithError("import failed");
    }
}

// Argument: 0 = "1 0 2", 1 = "1 X 2".
BENCHMARK(BM_ExportText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceExportText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceImportText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTextFile)->Unit(benchmark::kMillisecond);

} // namespace
