/*
 * Tests the comparison of 13 match results with the selected columns of a system, where a column
 * with at most three misses is listed as a winner. Texts become results through parseResults() and
 * columns through tips(), fill() puts the columns into a SystemTable, and run() returns the counts
 * per number of misses together with the winners. A winner holds ticket, bet, hits and column
 * number, with eight selected columns to a ticket. The last test sets run() against reference(),
 * which works on cell texts instead of codes.
 */
#include "SystemTableBuilder.h"
#include "tools/RoundTest.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

namespace {

using Column = std::array<std::uint8_t, 13>;

// A column written as 13 cell texts separated by blanks is clumsy; a column of single tips is
// written as 13 characters, and fixed cells are patched in afterwards.
Column tips(const char *text)
{
    // Reads exactly 13 characters, so the text must be at least that long. Each character becomes
    // a cell with a single tip; tests that need doubles, triples or empty cells overwrite entries
    // of the returned array.
    Column c{};
    for (int m = 0; m < 13; ++m)
        c[static_cast<std::size_t>(m)] = Cells::codeOf(QString(QLatin1Char(text[m])));
    return c;
}

RoundTest::Results results(const char *text)
{
    // For texts known to be valid. Tests of invalid input call parseResults() directly, since an
    // empty optional must not be dereferenced.
    const auto r = RoundTest::parseResults(QString::fromLatin1(text));
    Q_ASSERT(r);
    return *r;
}

void fill(SystemTable &table, const std::vector<Column> &columns, const std::vector<bool> &flags)
{
    // flags needs an entry for each column. Table columns are numbered from 1, so columns[0] is
    // written as column 1.
    int selected = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        table.writeColumn(static_cast<int>(i + 1), columns[i].data(), flags[i]);
        selected += flags[i] ? 1 : 0;
    }
    table.setGridColumnCount(static_cast<int>(columns.size()) + 1);
    // The counts are set directly to match what was written: flags {true, false} give two columns
    // with one selected.
    SystemTableBuilder::setColumnCount(table, static_cast<int>(columns.size()));
    SystemTableBuilder::setSelectedCount(table, selected);
}

// The test as the dialog describes it, over cell texts, kept deliberately naive.
RoundTest::Outcome reference(const SystemTable &table, const QString &resultText)
{
    RoundTest::Outcome out;
    int n = 0;
    for (int c = 1; c <= table.dataColumnCount(); ++c) {
        // Unselected columns are skipped before n is raised, so they take no place on a ticket.
        // Columns that lose do take one, because n is raised before the misses are known.
        if (!table.flag(c))
            continue;
        ++n;
        int misses = 0;
        for (int m = 1; m <= 13; ++m) {
            // A cell is hit when its text contains the result's character: "10" is hit by 1 and by
            // 0, while an empty cell contains nothing and is a miss.
            const QString cell = table.cellText(c, m);
            if (!cell.contains(resultText.at(m - 1)))
                ++misses;
        }
        // The number of misses is the index into counts, which has four entries, so this limit
        // also keeps the index within the array.
        if (misses <= 3) {
            ++out.counts[static_cast<std::size_t>(misses)];
            // n starts at 1, hence the subtraction before dividing: n = 8 gives ticket 1, bet 8,
            // and n = 9 gives ticket 2, bet 1. The column number c still counts the unselected
            // ones.
            out.winners.push_back({(n - 1) / 8 + 1, (n - 1) % 8 + 1, 13 - misses, c});
        }
    }
    return out;
}

} // namespace

class TestRoundTest : public QObject
{
    Q_OBJECT

private slots:
    void parseResults_data();
    void parseResults();
    void resultsFromTexts();
    void hitRule_data();
    void hitRule();
    void prizeClasses_data();
    void prizeClasses();
    void ticketAndBetSkipUnselected();
    void nothingWins();
    void agreesWithPlainComparison();
};

// Valid means exactly 13 characters out of 1, 0 and 2. The last wrong character stands at match
// 13, so the check has to reach the end of the text.
void TestRoundTest::parseResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("13 tips") << QStringLiteral("1021021021021") << true;
    QTest::newRow("12 tips") << QStringLiteral("102102102102") << false;
    QTest::newRow("14 tips") << QStringLiteral("10210210210210") << false;
    QTest::newRow("X is not a tip") << QStringLiteral("X021021021021") << false;
    QTest::newRow("3 is not a tip") << QStringLiteral("1021021021023") << false;
    QTest::newRow("blank inside") << QStringLiteral("102102 021021") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestRoundTest::parseResults()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto r = RoundTest::parseResults(text);
    QCOMPARE(r.has_value(), valid);
    if (valid) {
        // "1" is digit 0, "0" digit 1, "2" digit 2.
        const std::array<std::uint8_t, 3> expected = {0, 1, 2};
        for (int m = 0; m < 13; ++m)
            QCOMPARE((*r)[static_cast<std::size_t>(m)], expected[static_cast<std::size_t>(m % 3)]);
    }

    // The same results as the dialog's 13 cells hold them.
    QStringList cells;
    // One cell per character, so texts of the wrong length become lists of the wrong length, and
    // the empty text an empty list. Both ways of entering results must accept and reject the same
    // input.
    for (const QChar ch : text)
        cells += QString(ch);
    const auto fromCells = RoundTest::resultsFromTexts(cells);
    QCOMPARE(fromCells.has_value(), valid && !text.contains(QLatin1Char(' ')));
    if (fromCells)
        QCOMPARE(*fromCells, *r);
}

void TestRoundTest::resultsFromTexts()
{
    QStringList cells(13, QStringLiteral("1"));
    QVERIFY(RoundTest::resultsFromTexts(cells));
    // One unfilled match is enough to reject the whole list; there is no partial result.
    cells[12] = QString(); // match 13 not entered yet
    QVERIFY(!RoundTest::resultsFromTexts(cells));
    // A double is a proper cell in a column but not a result, which has to be a single tip.
    cells[12] = QStringLiteral("10");
    QVERIFY(!RoundTest::resultsFromTexts(cells));
    QVERIFY(!RoundTest::resultsFromTexts(QStringList(12, QStringLiteral("1"))));
}

// The rows pair single, double, triple and empty cells with a result; a hit means the result is
// among the tips of the cell.
void TestRoundTest::hitRule_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("hit");
    const QString r1 = QStringLiteral("1"), r0 = QStringLiteral("0"), r2 = QStringLiteral("2");
    QTest::newRow("1 on 1") << QStringLiteral("1") << r1 << true;
    QTest::newRow("1 on 0") << QStringLiteral("1") << r0 << false;
    QTest::newRow("0 on 0") << QStringLiteral("0") << r0 << true;
    QTest::newRow("2 on 1") << QStringLiteral("2") << r1 << false;
    QTest::newRow("2 on 2") << QStringLiteral("2") << r2 << true;
    QTest::newRow("10 on 1") << QStringLiteral("10") << r1 << true;
    QTest::newRow("10 on 0") << QStringLiteral("10") << r0 << true;
    QTest::newRow("10 on 2") << QStringLiteral("10") << r2 << false;
    QTest::newRow("12 on 0") << QStringLiteral("12") << r0 << false;
    QTest::newRow("12 on 2") << QStringLiteral("12") << r2 << true;
    QTest::newRow("02 on 1") << QStringLiteral("02") << r1 << false;
    QTest::newRow("02 on 0") << QStringLiteral("02") << r0 << true;
    QTest::newRow("102 on 1") << QStringLiteral("102") << r1 << true;
    QTest::newRow("102 on 0") << QStringLiteral("102") << r0 << true;
    QTest::newRow("102 on 2") << QStringLiteral("102") << r2 << true;
    // A cell with no tip cannot be won on.
    QTest::newRow("empty on 1") << QString() << r1 << false;
    QTest::newRow("empty on 2") << QString() << r2 << false;
}

void TestRoundTest::hitRule()
{
    QFETCH(QString, cell);
    QFETCH(QString, result);
    QFETCH(bool, hit);
    const auto digit = RoundTest::resultDigit(result);
    // Checked before the digit is dereferenced in the next step.
    QVERIFY(digit);
    QCOMPARE(RoundTest::isHit(Cells::codeOf(cell), *digit), hit);

    // The same through a whole test: the other 12 matches are hits, so the column is listed with
    // 13 or 12 hits.
    Column column = tips("1111111111111");
    // Index 6 is match 7, and the result is replaced at the same index. The other twelve cells are
    // 1 against 1, so this cell alone decides between 13 and 12 hits.
    column[6] = Cells::codeOf(cell);
    QByteArray res("1111111111111");
    res[6] = result.at(0).toLatin1();
    SystemTable table;
    fill(table, {column}, {true});
    const auto out = RoundTest::run(table, results(res.constData()));
    // One miss is still within the limit of three, so the column is listed whether or not the cell
    // was hit.
    QCOMPARE(out.winners.size(), std::size_t(1));
    QCOMPARE(out.winners[0].hits, hit ? 13 : 12);
}

void TestRoundTest::prizeClasses_data()
{
    QTest::addColumn<QByteArray>("column");
    QTest::addColumn<int>("hits"); // 0: not listed
    // Results for every row: 1021021021021.
    QTest::newRow("equal to the results") << QByteArray("1021021021021") << 13;
    QTest::newRow("only match 13 differs") << QByteArray("1021021021020") << 12;
    QTest::newRow("only match 1 differs") << QByteArray("2021021021021") << 12;
    // Matches 1 to 3 read 011 against 102, three misses, the most that is still listed.
    QTest::newRow("three misses") << QByteArray("0111021021021") << 10;
    // Matches 1, 2, 4 and 5 differ while 3 and 6 agree. The fourth miss drops the column from the
    // list.
    QTest::newRow("four misses") << QByteArray("0120121021021") << 0;
    // Here matches 10 to 13 differ, so the column has nine hits in a row before it is ruled out at
    // the very last match.
    QTest::newRow("four misses at the end") << QByteArray("1021021020110") << 0;
    QTest::newRow("everything wrong") << QByteArray("0110110110110") << 0;
}

void TestRoundTest::prizeClasses()
{
    QFETCH(QByteArray, column);
    QFETCH(int, hits);
    SystemTable table;
    fill(table, {tips(column.constData())}, {true});
    const auto out = RoundTest::run(table, results("1021021021021"));
    // The expected class must count 1 and the other three 0. With hits at 0 no h matches, so all
    // four must be 0.
    for (int h = 10; h <= 13; ++h)
        QCOMPARE(out.countFor(h), h == hits ? 1 : 0);
    if (hits == 0) {
        QVERIFY(out.winners.empty());
    } else {
        QCOMPARE(out.winners.size(), std::size_t(1));
        // The only column is also the first selected one, so it is bet 1 on ticket 1.
        QCOMPARE(out.winners[0], (RoundTest::Winner{1, 1, hits, 1}));
    }
}

void TestRoundTest::ticketAndBetSkipUnselected()
{
    // 22 columns, 3 and 10 unselected: 20 selected. Odd columns hit 13, even ones 11.
    std::vector<Column> columns;
    std::vector<bool> flags;
    for (int c = 1; c <= 22; ++c) {
        // Even columns end in 02 where the results have 11, which makes two misses and 11 hits.
        // The two kinds alternate so that a shifted column number would show up as a wrong hit
        // count.
        columns.push_back(tips(c % 2 ? "1111111111111" : "1111111111102"));
        flags.push_back(c != 3 && c != 10);
    }
    SystemTable table;
    fill(table, columns, flags);
    const auto out = RoundTest::run(table, results("1111111111111"));

    // Selected columns in order: 1 2 4 5 6 7 8 9 | 11 12 ... 18 | 19 20 21 22.
    std::vector<RoundTest::Winner> expected;
    const std::array<int, 20> order = {1,  2,  4,  5,  6,  7,  8,  9,  11, 12,
                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    // Each selected column wins here, so n is both its place among the selected columns and its
    // place in the winners list.
    for (int n = 1; n <= 20; ++n) {
        const int c = order[static_cast<std::size_t>(n - 1)];
        expected.push_back({(n - 1) / 8 + 1, (n - 1) % 8 + 1, c % 2 ? 13 : 11, c});
    }
    QCOMPARE(out.winners, expected);
    // Three winners are also written out as plain numbers, independent of the formula above: the
    // last bet of ticket 1, the first of ticket 2, and the end of the incomplete ticket 3. Column
    // 9 is bet 8 because column 3 was skipped.
    QCOMPARE(out.winners[7], (RoundTest::Winner{1, 8, 13, 9}));
    QCOMPARE(out.winners[8], (RoundTest::Winner{2, 1, 13, 11}));
    QCOMPARE(out.winners[19], (RoundTest::Winner{3, 4, 11, 22}));
    // Odd selected columns: 1 5 7 9 11 13 15 17 19 21; even: 2 4 6 8 12 14 16 18 20 22.
    QCOMPARE(out.countFor(13), 10);
    QCOMPARE(out.countFor(12), 0);
    QCOMPARE(out.countFor(11), 10);
    QCOMPARE(out.countFor(10), 0);
}

void TestRoundTest::nothingWins()
{
    SystemTable table;
    // Selected but four misses; unselected but a full hit.
    fill(table, {tips("2222111111111"), tips("1111111111111")}, {true, false});
    const auto out = RoundTest::run(table, results("1111111111111"));
    // The two columns fail for different reasons, and neither may leave a trace in the list or in
    // the counts.
    QVERIFY(out.winners.empty());
    QCOMPARE(out.counts, (std::array<int, 4>{0, 0, 0, 0}));
    // The caption index is the number of misses, not of hits: index 0 stands for 13 and index 3
    // for 10.
    QCOMPARE(RoundTest::Outcome::classCaption(0), QStringLiteral("13"));
    QCOMPARE(RoundTest::Outcome::classCaption(3), QStringLiteral("10"));
}

void TestRoundTest::agreesWithPlainComparison()
{
    // Random systems with every kind of cell and random flags, against the text comparison.
    QRandomGenerator rng(1313);
    for (int round = 0; round < 20; ++round) {
        const int count = 1 + static_cast<int>(rng.bounded(300));
        std::vector<Column> columns(static_cast<std::size_t>(count));
        std::vector<bool> flags;
        // The same text serves as the starting point of the columns and as the results, so an
        // unchanged column has 13 hits.
        const char base[] = "1021021021021";
        for (auto &col : columns) {
            col = tips(base);
            // A few changed cells keep winners frequent.
            const int changes = static_cast<int>(rng.bounded(6));
            // Up to five cells are redrawn, so columns can fall on either side of the three-miss
            // limit. A redraw may strike the same cell twice or still contain the right tip, so
            // the misses can be fewer than the changes.
            for (int i = 0; i < changes; ++i)
                col[rng.bounded(13)] = static_cast<std::uint8_t>(1 + rng.bounded(8));
            // About one column in four is unselected, which shifts the ticket and bet numbers of
            // those after it.
            flags.push_back(rng.bounded(4) != 0);
        }
        SystemTable table;
        fill(table, columns, flags);
        const auto out = RoundTest::run(table, results(base));
        // reference() reads the same filled table, so a difference points to the comparison or the
        // numbering and not to the input. The winners are compared in order, by ascending column.
        const auto ref = reference(table, QString::fromLatin1(base));
        QCOMPARE(out.counts, ref.counts);
        QCOMPARE(out.winners, ref.winners);
    }
}

QTEST_APPLESS_MAIN(TestRoundTest)
#include "tst_roundtest.moc"
