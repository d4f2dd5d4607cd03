#include "systems/Generation.h"
#include "systems/Reduction.h"
#include "systems/RunDriver.h"

#include "Patterns.h"

#include <QTest>

#include <algorithm>
#include <vector>

class TestRunDriver : public QObject
{
    Q_OBJECT

private slots:
    void runsToTheEndInSlices();
    void stopEndsAfterTheSliceItWasAskedIn();
    void updatesComeOncePerSecondOfClock();
    void reductionShowsBestSystemAndShareDone();
};

void TestRunDriver::runsToTheEndInSlices()
{
    Generator sliced(Patterns::openMixed(7), Patterns::OpenRanges, 2);
    Generator whole(Patterns::openMixed(7), Patterns::OpenRanges, 2);
    whole.runAll();

    GenerationProgress progress([] { return qint64(0); });
    int asked = 0;
    const RunOutcome outcome = runSliced(sliced, progress, 100, {{}, [&] {
                                             ++asked;
                                             return false;
                                         }});
    QCOMPARE(outcome, RunOutcome::Finished);
    QCOMPARE(sliced.examined(), sliced.total());
    QCOMPARE(sliced.columns(), whole.columns());
    // 3^7 = 2187 candidates in slices of 100: the question is put after each of the 22 slices.
    QCOMPARE(asked, 22);
    QCOMPARE(progress.total(), sliced.total());
}

void TestRunDriver::stopEndsAfterTheSliceItWasAskedIn()
{
    Generator generator(Patterns::openMixed(8), Patterns::OpenRanges, 0);
    GenerationProgress progress([] { return qint64(0); });
    int slices = 0;
    // The first two requests are answered "go on" (the window's Stornuj), the third one stops.
    const RunOutcome outcome = runSliced(generator, progress, 50, {{}, [&] { return ++slices == 3; }});
    QCOMPARE(outcome, RunOutcome::Stopped);
    QCOMPARE(generator.examined(), std::int64_t(150));
    QVERIFY(!generator.finished());
    // What was kept so far is a whole prefix of the full run.
    Generator whole(Patterns::openMixed(8), Patterns::OpenRanges, 0);
    whole.run(150);
    QCOMPARE(generator.columns(), whole.columns());
}

void TestRunDriver::updatesComeOncePerSecondOfClock()
{
    qint64 now = 0;
    Generator generator(Patterns::openMixed(6), Patterns::OpenRanges, 1);
    GenerationProgress progress([&] { return now; });
    std::vector<std::int64_t> seen;
    // Each slice takes 400 ms of the fake clock: an update is due after every third slice.
    const RunOutcome outcome = runSliced(generator, progress, 10,
                                         {[&](const GenerationProgress::Texts &texts, std::int64_t examined) {
                                              QVERIFY(!texts.candidates.isEmpty());
                                              seen.push_back(examined);
                                          },
                                          [&] {
                                              now += 400;
                                              return false;
                                          }});
    QCOMPARE(outcome, RunOutcome::Finished);
    // 729 candidates, 73 slices; due when more than 1000 ms passed since the last update.
    QVERIFY(!seen.empty());
    QCOMPARE(seen.front(), std::int64_t(40));
    // The last slice is short (729 = 72 * 10 + 9).
    for (std::size_t i = 1; i < seen.size(); ++i)
        QCOMPARE(seen[i] - seen[i - 1], seen[i] == generator.total() ? std::int64_t(29) : std::int64_t(30));
    QCOMPARE(seen.size(), std::size_t(24));
}

void TestRunDriver::reductionShowsBestSystemAndShareDone()
{
    // The reduction's work units are no columns: "Kombinace" shows the columns of the best
    // system so far and the share of the budget spent, never the units themselves.
    qint64 now = 0;
    Reduction reduction(Patterns::openMixed(8), Patterns::OpenRanges, 2, 4000);
    reduction.setThreads(2);
    GenerationProgress progress([&] { return now; });
    std::vector<int> shares;
    const RunOutcome outcome = runSliced(
        reduction, progress, 100,
        {[&](const GenerationProgress::Texts &texts, std::int64_t examined) {
             const int share = static_cast<int>(examined * 100 / reduction.total());
             QCOMPARE(texts.candidates,
                      QString::number(reduction.kept()) + QStringLiteral(" (") + QString::number(share) +
                          QStringLiteral("\u00A0%)"));
             shares.push_back(share);
         },
         [&] {
             now += 1001;
             return false;
         }});
    QCOMPARE(outcome, RunOutcome::Finished);
    QVERIFY(shares.size() > 2);
    QVERIFY(std::is_sorted(shares.begin(), shares.end()));
    QVERIFY(shares.back() <= 100);
    QVERIFY(shares.front() < shares.back());

    // Generation keeps its own count: candidates examined over columns kept.
    Generator generator(Patterns::openMixed(4), Patterns::OpenRanges, 1);
    GenerationProgress generation([&] { return now; });
    QString last;
    runSliced(generator, generation, 10,
              {[&](const GenerationProgress::Texts &texts, std::int64_t) { last = texts.candidates; },
               [&] {
                   now += 1001;
                   return false;
               }});
    QCOMPARE(last, QStringLiteral("81/%1").arg(generator.kept()));
}

QTEST_GUILESS_MAIN(TestRunDriver)
#include "tst_rundriver.moc"
