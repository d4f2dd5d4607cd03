/*
 * Drives GenerationProgress with a clock moved by hand, so no test waits for real time. start()
 * notes the time and clears the counters, due() tells whether more than 1000 ms have passed since
 * the last update, and update() takes the running totals examined and kept and returns the display
 * texts. The time left rests on the last complete window of five updates, so it is unknown until
 * the sixth.
 */
#include "systems/Generation.h"
#include "systems/GenerationProgress.h"

#include <QTest>

// A clock the test moves by hand.
struct FakeClock
{
    qint64 now = 0;
    // The function holds a pointer to this object, so the FakeClock must outlive the progress
    // object and must not be moved; later changes to now are seen at once.
    GenerationProgress::Clock clock()
    {
        return [this] { return now; };
    }
};

class TestGenerationProgress : public QObject
{
    Q_OBJECT

private slots:
    void dueAfterMoreThanASecond();
    void estimateFromTheLastWindowOfFive();
    void elapsedCountsUpdatesNotTime();
    void startResetsTheBookkeeping();
    void noProgressDoesNotDivideByZero();
    void finalTexts();
};

void TestGenerationProgress::dueAfterMoreThanASecond()
{
    FakeClock c;
    c.now = 5000;
    GenerationProgress progress(c.clock());
    progress.start(100);
    QCOMPARE(progress.startTime(), qint64(5000));
    // Exactly 1000 ms is not yet due; the comparison is strict.
    QVERIFY(!progress.due(6000));
    QVERIFY(progress.due(6001));
    c.now = 6000;
    QVERIFY(!progress.due());
    c.now = 7500;
    QVERIFY(progress.due());

    // t1 is taken after the update, so the next one waits a full second from there.
    progress.update(10, 1);
    QCOMPARE(progress.lastUpdateTime(), qint64(7500));
    QVERIFY(!progress.due(8500));
    QVERIFY(progress.due(8501));
}

void TestGenerationProgress::estimateFromTheLastWindowOfFive()
{
    FakeClock c;
    GenerationProgress progress(c.clock());
    const qint64 total = 100000;
    progress.start(total);

    // Candidates examined in updates 1..5: 100, 200, 300, 400, 500 (a window of 1500, rate 300).
    qint64 n = 0;
    for (int u = 1; u <= 5; ++u) {
        n += 100 * u;
        c.now += 1001;
        const GenerationProgress::Texts t = progress.update(n, u);
        QCOMPARE(t.timeLeft, QStringLiteral(" ???"));
        QCOMPARE(t.elapsed, QStringLiteral("%1 s.").arg(u));
        QCOMPARE(t.candidates, QStringLiteral("%1/%2").arg(n).arg(u));
    }
    QVERIFY(progress.ready());

    // Update 6: (100000 - 1600) div 300 = 328 s.
    n += 100;
    c.now += 1001;
    GenerationProgress::Texts t = progress.update(n, 42);
    QCOMPARE(t.timeLeft, QStringLiteral("5 m. 28 s."));
    QCOMPARE(t.elapsed, QStringLiteral("6 s."));
    QCOMPARE(t.candidates, QStringLiteral("1600/42"));

    // Updates 7..10 still use the first window; the window of updates 6..10 (100 + 4 * 1000)
    // takes over at update 11: rate 820.
    for (int u = 7; u <= 10; ++u) {
        n += 1000;
        t = progress.update(n, 42);
        // The division cuts to whole seconds before the step to milliseconds. At update 7, n is
        // 2600 and 97400 div 300 = 324.
        QCOMPARE(t.timeLeft, FormatDuration((total - n) / 300 * 1000));
    }
    // The 5000 of this update raise n but not the rate, which comes from updates 6 to 10.
    n += 5000;
    t = progress.update(n, 43);
    QCOMPARE(t.timeLeft, QStringLiteral("1 m. 49 s.")); // (100000 - 10600) div 820 = 109
}

void TestGenerationProgress::elapsedCountsUpdatesNotTime()
{
    FakeClock c;
    GenerationProgress progress(c.clock());
    progress.start(1000000);
    GenerationProgress::Texts t;
    // The clock moves 65 * 7 = 455 s, yet the text shows 65 s, one second per update.
    for (int u = 1; u <= 65; ++u) {
        c.now += 7000; // a slow machine: seven seconds between updates
        t = progress.update(u * 10, 0);
    }
    QCOMPARE(t.elapsed, QStringLiteral("1 m. 5 s."));
}

void TestGenerationProgress::startResetsTheBookkeeping()
{
    FakeClock c;
    GenerationProgress progress(c.clock());
    progress.start(1000);
    // Seven updates fill one window and begin the next, so start() has both a rate and a partial
    // sum to clear.
    for (int u = 1; u <= 7; ++u)
        progress.update(u * 10, u);
    QVERIFY(progress.ready());

    c.now = 90000;
    progress.start(500);
    QCOMPARE(progress.updates(), 0);
    QVERIFY(!progress.ready());
    QCOMPARE(progress.lastUpdateTime(), qint64(90000));
    const GenerationProgress::Texts t = progress.update(5, 1);
    QCOMPARE(t.timeLeft, QStringLiteral(" ???"));
    QCOMPARE(t.elapsed, QStringLiteral("1 s."));
    QCOMPARE(t.candidates, QStringLiteral("5/1"));
}

void TestGenerationProgress::noProgressDoesNotDivideByZero()
{
    FakeClock c;
    GenerationProgress progress(c.clock());
    progress.start(1000);
    // Five updates without progress make a window of 0. The estimate then equals a rate of one
    // candidate per second: 1000 s, or 16 m. 40 s.
    for (int u = 1; u <= 5; ++u)
        progress.update(0, 0);
    const GenerationProgress::Texts t = progress.update(0, 0);
    QCOMPARE(progress.estimateSeconds(), qint64(1000));
    QCOMPARE(t.timeLeft, QStringLiteral("16 m. 40 s."));
}

void TestGenerationProgress::finalTexts()
{
    const GenerationProgress::Texts t = GenerationProgress::finalTexts();
    QCOMPARE(t.timeLeft, QStringLiteral("0 s."));
    QCOMPARE(t.candidates, QStringLiteral("0/0"));
    QCOMPARE(t.elapsed, QStringLiteral("0 s."));
}

QTEST_GUILESS_MAIN(TestGenerationProgress)
#include "tst_generationprogress.moc"
