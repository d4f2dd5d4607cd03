/*
 * Checks the column generator in three ways: against column lists written by hand, against a
 * separate reference implementation, and against fixed counts for 13 open matches. A case is a tip
 * pattern, ranges for how often 1, 0 and 2 may occur, and a guarantee number; a Generator built
 * from these runs to its end and its flat cell codes and counters are compared. Small helpers
 * build the patterns and turn codes back into text for the expected lists and failure messages.
 * Other tests add a rule on whole columns, cut the run into slices, and check the duration texts.
 */
#include "systems/Cells.h"
#include "systems/Generation.h"
#include "systems/SystemTable.h"
#include "systems/TipPattern.h"

#include "ReferenceGeneration.h"

#include <QTest>

#include <random>

// Lets QTest::addColumn and QFETCH carry the type in a QVariant; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(TipPattern)
Q_DECLARE_METATYPE(TipRanges)

namespace {

// The order is min and max for 1, then for 0, then for 2. With 13 matches no count can leave 0 to
// 13, so these ranges refuse nothing.
const TipRanges kOpenRanges{0, 13, 0, 13, 0, 13};

// The tips come in the order 1, 0, 2, the same order in which the generator steps through them.
// All four settings are written, so a second call for a match replaces the first.
void setTips(TipPattern &p, int match, bool mixed, bool tip1, bool tip0, bool tip2)
{
    p.setMixed(match, mixed);
    p.setButton(match, 1, tip1);
    p.setButton(match, 0, tip0);
    p.setButton(match, 2, tip2);
}

// Matches not listed keep the default state, not mixed and without a tip, and so give empty cells.
TipPattern openMixed(std::initializer_list<int> matches)
{
    TipPattern p;
    for (int m : matches)
        setTips(p, m, true, true, true, true);
    return p;
}

// Gives 3^count candidates, from 59049 for 10 matches to 1594323 for 13.
TipPattern firstOpenMixed(int count)
{
    TipPattern p;
    for (int m = 1; m <= count; ++m)
        setTips(p, m, true, true, true, true);
    return p;
}

// Each column as the texts of the given matches joined by "|".
QStringList columnTexts(const std::vector<std::uint8_t> &columns, const QList<int> &matches)
{
    QStringList out;
    // The codes lie flat, one block of Cells::Matches per column, so column c starts at c *
    // Cells::Matches and match m, counted from 1, is at offset m - 1.
    for (std::size_t c = 0; c * Cells::Matches < columns.size(); ++c) {
        QStringList cells;
        for (int m : matches)
            cells << Cells::text(columns[c * Cells::Matches + static_cast<std::size_t>(m - 1)]);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Writes a whole case into a failure message: "#" marks a mixed match, "-" a fixed one and "_" a
// match without tips, so a fixed 10 reads "-10".
QString describe(const TipPattern &p, const TipRanges &r, int g)
{
    QString s;
    for (int m = 1; m <= TipPattern::Matches; ++m) {
        s += p.isMixed(m) ? QStringLiteral("#") : QStringLiteral("-");
        const QString tips = p.tipsText(m);
        s += tips.isEmpty() ? QStringLiteral("_") : tips;
        s += QLatin1Char(' ');
    }
    // The arg calls apply to the literal alone, not to s, and fill the markers in rising order, so
    // their order must follow the numbers.
    return s + QStringLiteral("ranges 1:%1-%2 0:%3-%4 2:%5-%6 g=%7")
                   .arg(r.min1)
                   .arg(r.max1)
                   .arg(r.min0)
                   .arg(r.max0)
                   .arg(r.min2)
                   .arg(r.max2)
                   .arg(g);
}

// The number of mixed matches in which two columns differ.
int distance(const std::uint8_t *a, const std::uint8_t *b, const TipPattern &p)
{
    // With matches 1 to 3 mixed, 1|0|2 and 1|2|2 are one apart. A difference in a fixed match
    // would not count.
    int d = 0;
    for (int m = 1; m <= Cells::Matches; ++m) {
        if (p.isMixed(m) && a[m - 1] != b[m - 1])
            ++d;
    }
    return d;
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data: such a slot runs first
// and fills the table, and its partner is then called once per row.
class TestGeneration : public QObject
{
    Q_OBJECT

private slots:
    void edgeCases_data();
    void edgeCases();
    void matchesReferenceOnRandomPatterns();
    void ruleOnColumnsMatchesReference();
    void matchesReferenceOnLargerPatterns_data();
    void matchesReferenceOnLargerPatterns();
    void knownFigures_data();
    void knownFigures();
    void slicesResumeWithoutRepeatOrSkip_data();
    void slicesResumeWithoutRepeatOrSkip();
    void formatDuration_data();
    void formatDuration();
};

void TestGeneration::edgeCases_data()
{
    // Each row must stream its values in this order and with exactly these types, since QFETCH
    // looks them up by name and type.
    QTest::addColumn<TipPattern>("pattern");
    QTest::addColumn<TipRanges>("ranges");
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QStringList>("expected");

    // The last mixed match turns fastest, and each one steps through 1, 0, 2.
    QTest::newRow("two open mixed, 13: every combination in odometer order")
        << openMixed({4, 9}) << kOpenRanges << 0 << QList<int>{4, 9}
        << QStringList{QStringLiteral("1|1"), QStringLiteral("1|0"), QStringLiteral("1|2"),
                       QStringLiteral("0|1"), QStringLiteral("0|0"), QStringLiteral("0|2"),
                       QStringLiteral("2|1"), QStringLiteral("2|0"), QStringLiteral("2|2")};
    // A candidate is kept when it differs from each kept column in more than one mixed match. 1|0
    // is one away from 1|1 and falls out, 0|0 is two away and stays, and 2|2 is two away from
    // both.
    QTest::newRow("two open mixed, 12: greedy reduction")
        << openMixed({4, 9}) << kOpenRanges << 1 << QList<int>{4, 9}
        << QStringList{QStringLiteral("1|1"), QStringLiteral("0|0"), QStringLiteral("2|2")};
    QTest::newRow("fixed matches with no tip are empty cells")
        << openMixed({4, 9}) << kOpenRanges << 1 << QList<int>{1, 4, 13}
        << QStringList{QStringLiteral("|1|"), QStringLiteral("|0|"), QStringLiteral("|2|")};
    // Three mixed matches must hold three signs, but each sign is allowed zero times.
    QTest::newRow("all ranges 0 to 0 keep nothing")
        << openMixed({1, 2, 3}) << TipRanges{} << 0 << QList<int>{1} << QStringList{};
    {
        // The third match offers no sign, so no full combination exists, whatever the first two
        // offer.
        TipPattern p = openMixed({1, 2});
        setTips(p, 3, true, false, false, false);
        QTest::newRow("a mixed match with no tip keeps nothing")
            << p << kOpenRanges << 0 << QList<int>{1} << QStringList{};
    }
    {
        // The fixed 10 contains a 1 while the range for 1 is 0 to 0. If it were counted, all four
        // columns would be refused.
        TipPattern p = openMixed({2, 3});
        setTips(p, 1, false, true, true, false);
        QTest::newRow("fixed 10 takes no part in the range counts")
            << p << TipRanges{0, 0, 0, 2, 0, 2} << 0 << QList<int>{1, 2, 3}
            << QStringList{QStringLiteral("10|0|0"), QStringLiteral("10|0|2"), QStringLiteral("10|2|0"),
                           QStringLiteral("10|2|2")};
        QTest::newRow("fixed 10 takes no part in the distances")
            << p << kOpenRanges << 1 << QList<int>{1, 2, 3}
            << QStringList{QStringLiteral("10|1|1"), QStringLiteral("10|0|0"), QStringLiteral("10|2|2")};
    }
    {
        // Two tips at match 6 times one at match 7 gives two candidates; the fixed 102 is copied
        // into both.
        TipPattern p;
        setTips(p, 6, true, true, false, true);
        setTips(p, 7, true, false, true, false);
        setTips(p, 8, false, true, true, true);
        QTest::newRow("restricted tips") << p << kOpenRanges << 0 << QList<int>{6, 7, 8}
                                         << QStringList{QStringLiteral("1|0|102"), QStringLiteral("2|0|102")};
    }
    {
        // Start refuses such a pattern; called directly, the one candidate is the fixed column.
        TipPattern p;
        setTips(p, 1, false, true, true, false);
        setTips(p, 2, false, false, false, true);
        QTest::newRow("no mixed match: the fixed column alone")
            << p << kOpenRanges << 3 << QList<int>{1, 2, 3} << QStringList{QStringLiteral("10|2|")};
    }
    // Two 1s, one 0 and no 2 can be placed in three ways, listed in odometer order.
    QTest::newRow("ranges count over the mixed matches")
        << openMixed({1, 2, 3}) << TipRanges{2, 2, 1, 1, 0, 0} << 0 << QList<int>{1, 2, 3}
        << QStringList{QStringLiteral("1|1|0"), QStringLiteral("1|0|1"), QStringLiteral("0|1|1")};
    // No count is both at least 2 and at most 1.
    QTest::newRow("min above max keeps nothing")
        << openMixed({1, 2}) << TipRanges{2, 1, 0, 13, 0, 13} << 0 << QList<int>{1} << QStringList{};
    // Three open matches, guarantee "11": 111 is kept, then everything within two of it is
    // covered until 222 (three away); then 000 is three from both.
    QTest::newRow("three open mixed, 11")
        << openMixed({1, 2, 3}) << kOpenRanges << 2 << QList<int>{1, 2, 3}
        << QStringList{QStringLiteral("1|1|1"), QStringLiteral("0|0|0"), QStringLiteral("2|2|2")};
}

void TestGeneration::edgeCases()
{
    QFETCH(TipPattern, pattern);
    QFETCH(TipRanges, ranges);
    QFETCH(int, guarantee);
    QFETCH(QList<int>, shown);
    QFETCH(QStringList, expected);

    Generator gen(pattern, ranges, guarantee);
    gen.runAll();
    QVERIFY(gen.finished());
    QCOMPARE(gen.kept(), expected.size());
    QCOMPARE(columnTexts(gen.columns(), shown), expected);

    // The list written by hand tests the reference as well, because the generator must equal both.
    // The examined count has no expected value in the table and is checked against the reference
    // alone.
    const ReferenceGenerationResult ref = referenceGenerate(pattern, ranges, guarantee);
    QCOMPARE(gen.columns(), ref.columns);
    QCOMPARE(gen.examined(), ref.examined);
}

void TestGeneration::matchesReferenceOnRandomPatterns()
{
    // A fixed seed repeats the same cases on each run. Adding, removing or moving a draw changes
    // all the cases after it.
    const std::uint32_t seed = 20240613;
    std::mt19937 rng(seed);
    // Draws 0 to 99, so chance(100) is true each time and chance(50) is true for 0 to 49. The
    // generator is captured by reference, so each call moves it on.
    auto chance = [&rng](int percent) { return int(rng() % 100) < percent; };

    for (int trial = 0; trial < 400; ++trial) {
        // At most 8 mixed matches means at most 3^8 = 6561 candidates, which keeps 400 reference
        // runs affordable.
        const int k = 1 + int(rng() % 8);
        // Which matches are mixed: k of the 13, anywhere.
        std::array<bool, 13> mixed{};
        // Only a fresh match raises the count; a repeated draw is tried again. The loop ends
        // because k is at most 8 of the 13 matches.
        for (int placed = 0; placed < k;) {
            const auto m = rng() % 13;
            if (!mixed[m]) {
                mixed[m] = true;
                ++placed;
            }
        }
        TipPattern p;
        const bool restricted = chance(50);
        for (int m = 1; m <= 13; ++m) {
            const bool isMixed = mixed[static_cast<std::size_t>(m - 1)];
            // The chance that each tip is set: half for a fixed match, 80 percent for a mixed
            // match in a restricted trial, otherwise 100, which leaves the match fully open.
            const int keep = !isMixed ? 50 : restricted ? 80 : 100;
            // A mixed match with no tip at all now and then.
            const bool none = isMixed && chance(2);
            // When none is true the && stops before chance, so these tips use up no draws.
            setTips(p, m, isMixed, !none && chance(keep), !none && chance(keep), !none && chance(keep));
        }
        TipRanges r = kOpenRanges;
        if (chance(70)) {
            // Both bounds come from 0 to k + 1 and are sorted, so min is at most max. The value k
            // + 1 is more than the mixed matches can reach: with k = 3, a range of 4 to 4 keeps
            // nothing, so empty results are covered too.
            auto pick = [&] {
                const int a = int(rng() % unsigned(k + 2));
                const int b = int(rng() % unsigned(k + 2));
                return std::pair{std::min(a, b), std::max(a, b)};
            };
            std::tie(r.min1, r.max1) = pick();
            std::tie(r.min0, r.max0) = pick();
            std::tie(r.min2, r.max2) = pick();
        }
        // Runs through the guarantees 0 to 3, giving 100 trials to each.
        const int g = trial % 4;

        const ReferenceGenerationResult ref = referenceGenerate(p, r, g);
        Generator gen(p, r, g);
        gen.runAll();
        // Gathered into one bool so that a failure prints the seed, trial and pattern rather than
        // long code vectors.
        const bool same =
            gen.columns() == ref.columns && gen.kept() == ref.kept && gen.examined() == ref.examined;
        QVERIFY2(same, qPrintable(QStringLiteral("seed %1, trial %2: %3 (kept %4, reference %5)")
                                      .arg(seed)
                                      .arg(trial)
                                      .arg(describe(p, r, g))
                                      .arg(gen.kept())
                                      .arg(ref.kept)));
    }
}

// A rule on whole columns (the player's filters) takes away candidates before the guarantee test:
// the same columns as the plain run with the rule as a fourth test. The rule here is arbitrary but
// fixed: a mix of the cells' codes, so it refuses about a third of the columns anywhere.
void TestGeneration::ruleOnColumnsMatchesReference()
{
    // True lets the column stay. The sum wraps as unsigned, which is well defined, and the answer
    // depends on the 13 codes alone, so the order in which columns are judged cannot change it.
    const ColumnRule rule = [](const std::uint8_t *cells) {
        unsigned h = 7;
        for (int m = 0; m < 13; ++m)
            h = h * 31 + cells[m];
        return (h >> 3) % 3 != 0;
    };
    std::mt19937 rng(20261218);
    for (int trial = 0; trial < 120; ++trial) {
        TipPattern p;
        const int k = 1 + int(rng() % 9);
        for (int m = 1; m <= 13; ++m) {
            const bool isMixed = m <= k;
            // Tip 1 is set everywhere. A mixed match also has 0 and, four times in five, 2, so it
            // has two or three tips; a fixed match holds 1 or 10.
            setTips(p, m, isMixed, true, isMixed || rng() % 2 == 0, isMixed && rng() % 5 != 0);
        }
        const int g = trial % 4;
        const ReferenceGenerationResult ref = referenceGenerate(p, kOpenRanges, g, rule);
        Generator gen(p, kOpenRanges, g, rule);
        gen.runAll();
        QVERIFY2(gen.columns() == ref.columns && gen.kept() == ref.kept,
                 qPrintable(QStringLiteral("trial %1: %2 (kept %3, reference %4)")
                                .arg(trial)
                                .arg(describe(p, kOpenRanges, g))
                                .arg(gen.kept())
                                .arg(ref.kept)));
        // The rule changes the outcome: fewer columns than without it, for the full system.
        if (g == 0) {
            // Guarantee 0 drops nothing for closeness, so a smaller count must come from the rule.
            // A plain system of at most one column is exempt, as it may have nothing to lose.
            Generator plain(p, kOpenRanges, 0);
            plain.runAll();
            QVERIFY(gen.kept() < plain.kept() || plain.kept() <= 1);
        }
    }
    // Large enough to be judged in several chunks at once.
    TipPattern p;
    // 11 open matches give 3^11 = 177147 candidates, below the 400,000 limit, so the run is not
    // cut short. Matches 12 and 13 are fixed as 102.
    for (int m = 1; m <= 13; ++m)
        setTips(p, m, m <= 11, true, true, true);
    const ReferenceGenerationResult ref = referenceGenerate(p, kOpenRanges, 0, rule);
    Generator gen(p, kOpenRanges, 0, rule);
    gen.runAll();
    QCOMPARE(gen.kept(), ref.kept);
    QVERIFY(gen.columns() == ref.columns);
}

void TestGeneration::matchesReferenceOnLargerPatterns_data()
{
    QTest::addColumn<TipPattern>("pattern");
    QTest::addColumn<TipRanges>("ranges");
    QTest::addColumn<int>("guarantee");

    // The last number in a row name is 13 minus the guarantee value, so "10" goes with 3 and "12"
    // with 1.
    QTest::newRow("10 open, 10") << firstOpenMixed(10) << kOpenRanges << 3;
    QTest::newRow("11 open, 11, ranges") << firstOpenMixed(11) << TipRanges{2, 7, 1, 6, 0, 5} << 2;
    // Matches 3 and 9 lose a tip each, leaving 3^8 * 2 * 2 = 26244 candidates. The fixed 02 at
    // match 2 splits the mixed matches, so their order does not equal their match numbers.
    TipPattern p = openMixed({1, 3, 4, 5, 7, 8, 9, 10, 12, 13});
    setTips(p, 3, true, true, false, true);
    setTips(p, 9, true, false, true, true);
    setTips(p, 2, false, false, true, true);
    QTest::newRow("10 mixed, restricted, 12") << p << kOpenRanges << 1;
}

void TestGeneration::matchesReferenceOnLargerPatterns()
{
    QFETCH(TipPattern, pattern);
    QFETCH(TipRanges, ranges);
    QFETCH(int, guarantee);

    const ReferenceGenerationResult ref = referenceGenerate(pattern, ranges, guarantee);
    Generator gen(pattern, ranges, guarantee);
    gen.runAll();
    // Guards the case itself: with one kept column or none, agreement would prove little about the
    // distance test.
    QVERIFY(ref.kept > 1);
    QCOMPARE(gen.kept(), ref.kept);
    QCOMPARE(gen.examined(), ref.examined);
    QVERIFY(gen.columns() == ref.columns);
}

void TestGeneration::knownFigures_data()
{
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<int>("kept");
    QTest::addColumn<qint64>("examined");

    // "13" stops once more than 400,000 columns are kept: at the 400,001st, which is the
    // 400,001st candidate, since every candidate passes.
    QTest::newRow("13") << 0 << 400001 << qint64(400001);
    // 398581 stays just under the limit, so this run and the two below it examine all 3^13 =
    // 1594323 candidates.
    QTest::newRow("12") << 1 << 398581 << qint64(1594323);
    QTest::newRow("11") << 2 << 26142 << qint64(1594323);
    QTest::newRow("10") << 3 << 5022 << qint64(1594323);
}

void TestGeneration::knownFigures()
{
    QFETCH(int, guarantee);
    QFETCH(int, kept);
    QFETCH(qint64, examined);

    const TipPattern pattern = firstOpenMixed(13);
    Generator gen(pattern, kOpenRanges, guarantee);
    // The total is known before the first candidate is examined.
    QCOMPARE(gen.total(), qint64(1594323));
    gen.runAll();
    QVERIFY(gen.finished());
    QCOMPARE(gen.kept(), kept);
    QCOMPARE(gen.examined(), examined);
    QCOMPARE(gen.columns().size(), std::size_t(kept) * Cells::Matches);

    if (guarantee == 0) {
        // Without a guarantee the reference is cheap: the whole system must agree.
        const ReferenceGenerationResult ref = referenceGenerate(pattern, kOpenRanges, guarantee);
        QVERIFY(gen.columns() == ref.columns);
    } else if (guarantee == 3) {
        // Pairwise, every two kept columns are more than the guarantee apart.
        const std::uint8_t *c = gen.columns().data();
        // For 5022 columns this is about 12.6 million pairs. The 26142 columns of "11" would need
        // about 342 million, so the check is kept to guarantee 3.
        for (int a = 0; a < kept; ++a) {
            for (int b = a + 1; b < kept; ++b) {
                if (distance(c + a * Cells::Matches, c + b * Cells::Matches, pattern) <= guarantee)
                    QFAIL(
                        qPrintable(QStringLiteral("columns %1 and %2 are too close").arg(a + 1).arg(b + 1)));
            }
        }
    }
}

void TestGeneration::slicesResumeWithoutRepeatOrSkip_data()
{
    QTest::addColumn<TipPattern>("pattern");
    QTest::addColumn<TipRanges>("ranges");
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<qint64>("slice");

    // Nine mixed matches, one with two tips, give 3^8 * 2 = 13122 candidates.
    TipPattern p = openMixed({2, 3, 5, 6, 8, 9, 11, 12, 13});
    setTips(p, 5, true, true, false, true);
    setTips(p, 1, false, true, false, true);
    // 1 stops after every candidate, while 7 and 1000 do not divide 13122, so the last slice there
    // is a short one.
    for (qint64 slice : {1, 7, 1000}) {
        QTest::addRow("9 mixed, 11, slice %lld", slice) << p << TipRanges{1, 8, 0, 6, 1, 9} << 2 << slice;
        QTest::addRow("13 open, 13 (limit), slice %lld", slice)
            << firstOpenMixed(13) << kOpenRanges << 0 << slice;
    }
    // Resumes in the middle of the distance reduction about 228,000 times; the last slice holds
    // 1594323 - 227760 * 7 = 3 candidates.
    QTest::newRow("13 open, 12, slice 7") << firstOpenMixed(13) << kOpenRanges << 1 << qint64(7);
}

void TestGeneration::slicesResumeWithoutRepeatOrSkip()
{
    QFETCH(TipPattern, pattern);
    QFETCH(TipRanges, ranges);
    QFETCH(int, guarantee);
    QFETCH(qint64, slice);

    Generator whole(pattern, ranges, guarantee);
    whole.runAll();

    Generator sliced(pattern, ranges, guarantee);
    // A zero or negative slice must do nothing, not even examine the first candidate.
    sliced.run(0);
    sliced.run(-5);
    QCOMPARE(sliced.examined(), qint64(0));
    // A call that made no progress fails one of the step checks below, so the loop cannot hang.
    while (!sliced.finished()) {
        const qint64 before = sliced.examined();
        sliced.run(slice);
        const qint64 step = sliced.examined() - before;
        // Past the limit the run stops inside a slice: with 1000, the call starting at 400000
        // examines one candidate. Before that, a slice must be full or reach the end exactly.
        if (sliced.kept() > SystemTable::GenerationLimit)
            QVERIFY(step >= 1 && step <= slice);
        else if (step != std::min(slice, sliced.total() - before))
            QFAIL(qPrintable(QStringLiteral("slice at %1 examined %2").arg(before).arg(step)));
    }
    // A finished generator stays where it is when run again.
    const qint64 end = sliced.examined();
    sliced.run(slice);
    QCOMPARE(sliced.examined(), end);

    QCOMPARE(sliced.examined(), whole.examined());
    QCOMPARE(sliced.kept(), whole.kept());
    QVERIFY(sliced.columns() == whole.columns());
    // Rules out two empty results agreeing with each other.
    QVERIFY(sliced.kept() > 0);
}

void TestGeneration::formatDuration_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");

    // Milliseconds are cut to whole seconds, not rounded. Seconds are shown even when zero, but
    // zero minutes are left out, also between hours and seconds. 90061 s = 25 * 3600 + 60 + 1.
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0 s.");
    QTest::newRow("under a second") << qint64(999) << QStringLiteral("0 s.");
    QTest::newRow("one second") << qint64(1000) << QStringLiteral("1 s.");
    QTest::newRow("59 s") << qint64(59999) << QStringLiteral("59 s.");
    QTest::newRow("one minute") << qint64(60000) << QStringLiteral("1 m. 0 s.");
    QTest::newRow("65 s") << qint64(65000) << QStringLiteral("1 m. 5 s.");
    QTest::newRow("one hour") << qint64(3600000) << QStringLiteral("1 g. 0 s.");
    QTest::newRow("one hour five seconds") << qint64(3605000) << QStringLiteral("1 g. 5 s.");
    QTest::newRow("1 h 1 min 5 s") << qint64(3665000) << QStringLiteral("1 g. 1 m. 5 s.");
    QTest::newRow("hours do not wrap at a day") << qint64(90061000) << QStringLiteral("25 g. 1 m. 1 s.");
}

void TestGeneration::formatDuration()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(FormatDuration(ms), text);
}

// The Q_OBJECT class lives in a .cpp file, so the moc output is included after it. No GUI
// application is created.
QTEST_GUILESS_MAIN(TestGeneration)
#include "tst_generation.moc"
