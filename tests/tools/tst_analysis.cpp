/*
 * Checks the tip counts per match, the ranges per column and their text forms that Analysis gives
 * for a system. The tests of compute fill a CurrentSystem, pass its table along with a choice of
 * mixed matches, and compare the counts, ranges and number of selected columns that come back.
 * Hand-worked cases share the columns of kColumns, while random systems are compared with
 * referenceAnalysis. Tips are indexed in the order "1", "0", "2", so index 1 means the tip "0",
 * and matches are indexed from 0.
 */
#include "tools/Analysis.h"

#include "ReferenceTools.h"
#include "ToolFixtures.h"
#include "systems/CurrentSystem.h"
#include "systems/TipPattern.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

using Counts = std::array<int, 3>;

// Takes match numbers from 1 to 13 and turns each into an index from 0, so {1, 2, 3} sets entries
// 0 to 2. A number outside that range would write past the array; a repeated one changes nothing.
std::array<bool, 13> mixedMatches(const QList<int> &matches)
{
    std::array<bool, 13> mixed{};
    for (int m : matches)
        mixed[static_cast<std::size_t>(m - 1)] = true;
    return mixed;
}

// Four columns, the third unselected; matches 1 to 3 mixed, match 4 a fixed double.
//   A  1 0 2 10 1 1 1 1 1 1 1 1 1     all: 1s 11, 0s 2, 2s 1    mixed: 1 1 1
//   B  1 1 2 10 2 2 2 2 2 2 2 2 2     all: 1s 3,  0s 1, 2s 10   mixed: 2 0 1
//   C  2 0 0 10 102 0 ... 0           unselected
//   D  0 2 1 10 - 1 1 1 1 1 1 1 1     all: 1s 10, 0s 2, 2s 1    mixed: 1 1 1
const QStringList kColumns = {
    QStringLiteral("1,0,2,10,1,1,1,1,1,1,1,1,1"), QStringLiteral("1,1,2,10,2,2,2,2,2,2,2,2,2"),
    QStringLiteral("2,0,0,10,102,0,0,0,0,0,0,0,0"), QStringLiteral("0,2,1,10,,1,1,1,1,1,1,1,1")};

} // namespace

class TestAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void countsAndRanges();
    void mixedFromThePattern();
    void oneColumn();
    void noneSelected();
    // Qt Test pairs this with shareText by the _data suffix and runs shareText once for each row
    // added here.
    void shareText_data();
    void shareText();
    void agreesWithPlainAnalysis();
};

void TestAnalysis::countsAndRanges()
{
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("1101"));
    const Analysis::Result r = Analysis::compute(system.table(), mixedMatches({1, 2, 3}));

    QCOMPARE(r.selected, 3);
    // One row per match, counted over A, B and D. A double adds to both of its tips, so match 4
    // gives {3, 3, 0}, a sum above the three columns. The empty cell of D adds nothing, so match 5
    // gives {1, 0, 1}, a sum below them.
    const std::array<Counts, 13> expected = {{
        {2, 1, 0},
        {1, 1, 1},
        {1, 0, 2},
        {3, 3, 0},
        {1, 0, 1},
        {2, 0, 1},
        {2, 0, 1},
        {2, 0, 1},
        {2, 0, 1},
        {2, 0, 1},
        {2, 0, 1},
        {2, 0, 1},
        {2, 0, 1},
    }};
    QCOMPARE(r.counts, expected);
    // Each range is the lowest and highest number of cells in one column that hold the tip: "1"
    // occurs 11, 3 and 10 times in A, B and D, hence 3 to 11. The extra parentheses keep the
    // commas of the template arguments from splitting the macro's arguments.
    QCOMPARE(r.all, (std::array<Analysis::Range, 3>{{{3, 11}, {1, 2}, {1, 10}}}));
    QCOMPARE(r.mixed, (std::array<Analysis::Range, 3>{{{1, 2}, {0, 1}, {1, 1}}}));

    // As the dialog shows them: the fixed double in every column is 100 % for "1" and "0".
    const QString comma = QStringLiteral(",");
    QCOMPARE(Analysis::shareText(r.counts[3][0], r.selected, comma), QStringLiteral("3 (100,0%)"));
    QCOMPARE(Analysis::shareText(r.counts[3][2], r.selected, comma), QStringLiteral("0 (0,0%)"));
    QCOMPARE(Analysis::shareText(r.counts[0][0], r.selected, comma), QStringLiteral("2 (66,7%)"));
    QCOMPARE(Analysis::rangeText(r.all[0]), QStringLiteral("3 - 11"));
    QCOMPARE(Analysis::rangeText(r.mixed[1]), QStringLiteral("0 - 1"));

    // Selecting the third column changes the counts by its own cells.
    ToolFixtures::load(system, kColumns, QStringLiteral("1111"));
    const Analysis::Result withC = Analysis::compute(system.table(), mixedMatches({1, 2, 3}));
    // The triple of C in match 5 raises all three counts by one, from {1, 0, 1} to {2, 1, 2}.
    QCOMPARE(withC.counts[4], (Counts{2, 1, 2}));
    QCOMPARE(withC.counts[5], (Counts{2, 1, 1}));
    // C holds "0" in 12 cells, the double and the triple included, which lifts the upper end from
    // 2 to 12.
    QCOMPARE(withC.all[1], (Analysis::Range{1, 12}));
    QCOMPARE(withC.mixed[1], (Analysis::Range{0, 2}));
}

void TestAnalysis::mixedFromThePattern()
{
    // The mixed matches come from the pattern, not from the columns: with none mixed the mixed
    // ranges are all 0 - 0, with all mixed they are the all ranges.
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("1101"));
    TipPattern pattern;
    const Analysis::Result none = Analysis::compute(system.table(), pattern);
    // Selected columns with no mixed match each count 0, so the lower end falls to 0 too. This
    // differs from having no selected column, where the range stays at 13 - 0.
    QCOMPARE(none.mixed, (std::array<Analysis::Range, 3>{{{0, 0}, {0, 0}, {0, 0}}}));
    for (int m = 1; m <= 13; ++m)
        pattern.setMixed(m, true);
    const Analysis::Result all = Analysis::compute(system.table(), pattern);
    QCOMPARE(all.mixed, all.all);
    QCOMPARE(all.counts, none.counts);
}

void TestAnalysis::oneColumn()
{
    CurrentSystem system;
    // B comes first but is unselected, so only A may count, and both ends of each range meet at
    // A's own numbers.
    ToolFixtures::load(system, {kColumns.at(1), kColumns.at(0)}, QStringLiteral("01"));
    const Analysis::Result r = Analysis::compute(system.table(), mixedMatches({1, 2, 3}));
    QCOMPARE(r.selected, 1);
    QCOMPARE(r.all, (std::array<Analysis::Range, 3>{{{11, 11}, {2, 2}, {1, 1}}}));
    QCOMPARE(r.mixed, (std::array<Analysis::Range, 3>{{{1, 1}, {1, 1}, {1, 1}}}));
    for (const Counts &c : r.counts)
        for (int n : c)
            QVERIFY(n == 0 || n == 1);
    QCOMPARE(Analysis::shareText(r.counts[4][0], 1, QStringLiteral(",")), QStringLiteral("1 (100,0%)"));
}

void TestAnalysis::noneSelected()
{
    // Every column removed: the counts are 0, the ranges keep their starting values and no share
    // divides by zero.
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("0000"));
    const Analysis::Result r = Analysis::compute(system.table(), mixedMatches({1, 2, 3}));
    QCOMPARE(r.selected, 0);
    QCOMPARE(r.counts, (std::array<Counts, 13>{}));
    // The start is the highest possible minimum and the lowest possible maximum, so that the first
    // selected column would replace both. The mixed ranges start at 13 as well, although only
    // three matches are mixed.
    for (const auto &range : {r.mixed, r.all})
        QCOMPARE(range, (std::array<Analysis::Range, 3>{{{13, 0}, {13, 0}, {13, 0}}}));
    QCOMPARE(Analysis::rangeText(r.all[2]), QStringLiteral("13 - 0"));
    QCOMPARE(Analysis::shareText(r.counts[0][0], r.selected, QStringLiteral(",")),
             QStringLiteral("0 (0,0%)"));
}

void TestAnalysis::shareText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    QTest::newRow("3 of 8") << 3 << 8 << QStringLiteral("3 (37,5%)");
    QTest::newRow("all") << 8 << 8 << QStringLiteral("8 (100,0%)");
    QTest::newRow("none of 8") << 0 << 8 << QStringLiteral("0 (0,0%)");
    QTest::newRow("a third") << 1 << 3 << QStringLiteral("1 (33,3%)");
    QTest::newRow("two thirds round up") << 2 << 3 << QStringLiteral("2 (66,7%)");
    QTest::newRow("tiny share") << 1 << 400001 << QStringLiteral("1 (0,0%)");
    // The exact share is slightly above 50 %, and one decimal place hides the difference.
    QTest::newRow("half of the largest") << 200001 << 400001 << QStringLiteral("200001 (50,0%)");
    QTest::newRow("nothing selected") << 0 << 0 << QStringLiteral("0 (0,0%)");
}

void TestAnalysis::shareText()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(QString, text);
    QCOMPARE(Analysis::shareText(count, selected, QStringLiteral(",")), text);
    // Only the decimal separator is a comma in these texts, so replacing it gives the expected
    // text for a point.
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    QCOMPARE(Analysis::shareText(count, selected, QStringLiteral(".")), point);
}

void TestAnalysis::agreesWithPlainAnalysis()
{
    // The fixed seed gives the same systems in every run, so a failing round can be repeated.
    QRandomGenerator rng(70);
    for (int round = 0; round < 30; ++round) {
        const int count = 1 + static_cast<int>(rng.bounded(200));
        SystemFileData data;
        // Codes 1 to 8 take in empty cells, single tips, doubles and the triple.
        for (int i = 0; i < count * 13; ++i)
            data.codes.push_back(static_cast<std::uint8_t>(1 + rng.bounded(8)));
        // About three columns in four are selected; in a small system it can happen that none is.
        for (int i = 0; i < count; ++i)
            data.flags.push_back(rng.bounded(4) != 0 ? 1 : 0);
        CurrentSystem system;
        system.load(std::move(data));
        std::array<bool, 13> mixed{};
        for (bool &m : mixed)
            m = rng.bounded(2) != 0;

        const Analysis::Result fast = Analysis::compute(system.table(), mixed);
        const Analysis::Result plain = referenceAnalysis(system.table(), mixed);
        QCOMPARE(fast.counts, plain.counts);
        QCOMPARE(fast.mixed, plain.mixed);
        QCOMPARE(fast.all, plain.all);
        QCOMPARE(fast.selected, plain.selected);
    }
}

QTEST_APPLESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
