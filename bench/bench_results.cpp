// The results history: opening and saving a history of 10,000 rounds end to end through the
// history window (chooser, file, table shown and painted), beside a plain record-by-record read and
// write of the same file; and the history test of a 400,001-column system against 500 rounds beside
// the plain loop over columns, rounds and matches.

#include "results/HistoryTest.h"
#include "results/ResultsFile.h"
#include "results/ResultsWindow.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include "AppFixture.h"
#include "ReferenceHistoryTest.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int HistoryRounds = 10000;
constexpr int SystemColumns = 400001;
constexpr int TestRounds = 500;
// The plain loop takes seconds for the full 500 rounds; a tenth of them gives its ratio.
constexpr int ReferenceRounds = 50;

std::vector<Round> randomRounds(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Round> rounds;
    const char tips[] = {'1', '0', '2'};
    QDate date(1990, 1, 6);
    for (int r = 0; r < count; ++r) {
        Round round;
        round.date = date.addDays(7 * r).toString(QStringLiteral("dd.MM.yyyy"));
        for (char &c : round.results)
            c = tips[rng() % 3];
        rounds.push_back(round);
    }
    return rounds;
}

struct Files
{
    QTemporaryDir dir;
    QString history = dir.filePath(QStringLiteral("history.wyn"));
    QString saved = dir.filePath(QStringLiteral("saved.wyn"));
    Files() { (void)ResultsFile::write(history, randomRounds(HistoryRounds, 1)); }
};

Files &files()
{
    static Files f;
    return f;
}

struct Window
{
    ResultsWindow window;
    Window()
    {
        window.setFileChooser([](ResultsWindow::FileDialog d) {
            return d == ResultsWindow::FileDialog::Open ? files().history : files().saved;
        });
        window.show();
        QApplication::processEvents();
    }
};

Window &window()
{
    return appFixture<Window>();
}

void BM_Results_OpenInWindow(benchmark::State &state)
{
    ResultsWindow &w = window().window;
    for (auto _ : state) {
        w.openResults();
        w.m_roundsTable->viewport()->repaint();
        w.m_sumsTable->viewport()->repaint();
    }
    if (w.history().rowCount() != HistoryRounds)
        state.SkipWithError("the history was not opened");
}
BENCHMARK(BM_Results_OpenInWindow)->Unit(benchmark::kMillisecond);

void BM_Results_SaveFromWindow(benchmark::State &state)
{
    ResultsWindow &w = window().window;
    w.openResults();
    for (auto _ : state)
        w.saveResults();
    if (QFile(files().saved).size() != qint64(HistoryRounds) * ResultsFile::RecordSize)
        state.SkipWithError("the history was not saved");
}
BENCHMARK(BM_Results_SaveFromWindow)->Unit(benchmark::kMillisecond);

// The plain reading: one record at a time from the file, each byte unscrambled with its mask,
// the date taken as Latin-1, the constant known beforehand.
void BM_Results_PlainRead(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(files().history);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        std::vector<Round> rounds;
        char record[ResultsFile::RecordSize];
        while (file.read(record, sizeof record) == sizeof record) {
            Round round;
            QByteArray date;
            for (int k = 1; k <= static_cast<unsigned char>(record[0]) && k <= 20; ++k)
                date += static_cast<char>(record[k] ^ ResultsFile::mask(k, ResultsFile::OurConstant));
            round.date = QString::fromLatin1(date);
            for (int m = 0; m < 13; ++m)
                round.results[std::size_t(m)] =
                    static_cast<char>(record[21 + m] ^ ResultsFile::mask(m + 1, ResultsFile::OurConstant));
            rounds.push_back(round);
        }
        benchmark::DoNotOptimize(rounds.data());
    }
}
BENCHMARK(BM_Results_PlainRead)->Unit(benchmark::kMillisecond);

// The plain writing: one record at a time straight into the file.
void BM_Results_PlainWrite(benchmark::State &state)
{
    const std::vector<Round> rounds = randomRounds(HistoryRounds, 1);
    for (auto _ : state) {
        QFile file(files().saved);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("cannot open");
        for (const Round &round : rounds) {
            char record[ResultsFile::RecordSize] = {};
            const QByteArray date = round.date.toLatin1();
            record[0] = static_cast<char>(date.size());
            for (int k = 1; k <= 20; ++k)
                record[k] = static_cast<char>((k <= date.size() ? date[k - 1] : 0) ^
                                              ResultsFile::mask(k, ResultsFile::OurConstant));
            for (int m = 0; m < 13; ++m)
                record[21 + m] = static_cast<char>(round.results[std::size_t(m)] ^
                                                   ResultsFile::mask(m + 1, ResultsFile::OurConstant));
            file.write(record, sizeof record);
        }
    }
}
BENCHMARK(BM_Results_PlainWrite)->Unit(benchmark::kMillisecond);

const SystemTable &bigSystem()
{
    static const SystemTable table = [] {
        std::mt19937 rng(7);
        SystemTable t;
        std::vector<std::uint8_t> codes(std::size_t(SystemColumns) * 13);
        // Mostly single tips, some doubles and triples, as reduced systems hold them.
        for (auto &c : codes) {
            const unsigned dice = rng() % 10;
            c = static_cast<std::uint8_t>(dice < 8 ? 2 + rng() % 3 : 5 + rng() % 4);
        }
        t.assign(std::move(codes), SystemColumns, true);
        for (int c = 1; c <= SystemColumns; c += 5)
            t.setFlag(c, false);
        return t;
    }();
    return table;
}

void BM_HistoryTest(benchmark::State &state)
{
    const std::vector<Round> rounds = randomRounds(static_cast<int>(state.range(0)), 3);
    const SystemTable &table = bigSystem();
    for (auto _ : state) {
        HistoryTest::Outcome outcome = HistoryTest::run(rounds, table);
        benchmark::DoNotOptimize(outcome.totals.data());
    }
}
BENCHMARK(BM_HistoryTest)->Arg(ReferenceRounds)->Arg(TestRounds)->Unit(benchmark::kMillisecond);

void BM_HistoryTest_PlainLoop(benchmark::State &state)
{
    const std::vector<Round> rounds = randomRounds(static_cast<int>(state.range(0)), 3);
    const SystemTable &table = bigSystem();
    for (auto _ : state) {
        HistoryTest::Outcome outcome = referenceHistoryTest(rounds, table);
        benchmark::DoNotOptimize(outcome.totals.data());
    }
}
BENCHMARK(BM_HistoryTest_PlainLoop)->Arg(ReferenceRounds)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
