/*
 * Checks HistoryTest::run by turning its outcome into one line of text and comparing that with an
 * expected line. The expectation comes from hand counting in the small cases and from
 * referenceHistoryTest in the random ones. Each case writes its columns into a SystemTable first,
 * sets the column count after that, and then runs the test over a set of rounds.
 */
#include "SystemTableBuilder.h"
#include "results/HistoryTest.h"
#include "results/ResultsHistory.h"
#include "systems/SystemTable.h"

#include "HistoryRounds.h"
#include "ReferenceHistoryTest.h"

#include <QTest>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// A column of 13 codes from a text of 13 code digits (1 "", 2 "1", 3 "0", 4 "2", 5 "10", 6 "12",
// 7 "02", 8 "102").
void put(SystemTable &table, int c, const char *codes, bool selected)
{
    std::array<std::uint8_t, 13> column{};
    // The text needs at least 13 characters, as the loop does not look for its end. The digit '8'
    // becomes code 8.
    for (int m = 0; m < 13; ++m)
        column[std::size_t(m)] = static_cast<std::uint8_t>(codes[m] - '0');
    table.writeColumn(c, column.data(), selected);
}

// Gives "row date: 13s 12s 11s 10s" for each tested round and the totals last, so one comparison
// covers the whole outcome and a failure prints both sides in full.
QString text(const HistoryTest::Outcome &o)
{
    QStringList lines;
    for (const auto &r : o.rounds)
        lines += u"%1 %2: %3 %4 %5 %6"_s.arg(r.row).arg(r.date).arg(r.counts[0]).arg(r.counts[1]).arg(r.counts[2]).arg(
            r.counts[3]);
    lines += u"total: %1 %2 %3 %4"_s.arg(o.totals[0]).arg(o.totals[1]).arg(o.totals[2]).arg(o.totals[3]);
    return lines.join(u"; "_s);
}

} // namespace

class TestHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void handChecked();
    void nothingToTest();
    void againstReference_data();
    void againstReference();
};

void TestHistoryTest::handChecked()
{
    SystemTable table;
    put(table, 1, "2222222222222", true);  // all "1"
    put(table, 2, "8888888888888", true);  // all "102": always 13
    put(table, 3, "2222222222333", true);  // "1" ten times, then "0"
    // Were the selection ignored, this column would raise the 13s of round 1 from 2 to 3.
    put(table, 4, "2222222222222", false); // unselected
    put(table, 5, "1222222222222", true);  // match 1 empty: never hits
    put(table, 6, "2222222222244", true);  // "1" eleven times, then "2"
    SystemTableBuilder::setColumnCount(table, 6);

    ResultsHistory history;
    history.replace(makeRounds(u"07.03.2001|1111111111111;14.03.2001|111111111111-;|1111111111000;"
                               u"21.03.2001|2222222222222"_s));
    // Round 1: columns 1, 2: 13; 5: 12; 6: 11; 3: 10.
    // Round 2 lacks match 13 and is left out.
    // Round 3 (no date): 2, 3: 13; 1: 10 (three misses); 6: 10; 5: 9, not counted.
    // Round 4: only column 2.
    QCOMPARE(text(HistoryTest::run(history, table)),
             u"0 07.03.2001: 2 1 1 1; 2 : 2 0 0 2; 3 21.03.2001: 1 0 0 0; total: 5 1 1 3"_s);
}

void TestHistoryTest::nothingToTest()
{
    SystemTable table;
    put(table, 1, "2222222222222", true);
    SystemTableBuilder::setColumnCount(table, 1);
    ResultsHistory history; // one empty row
    // The empty row has no results, so it gives no line at all, only zero totals.
    QCOMPARE(text(HistoryTest::run(history, table)), u"total: 0 0 0 0"_s);

    // Rounds, but no column selected.
    history.replace(makeRounds(u"07.03.2001|1111111111111"_s));
    // A complete round is still listed when nothing is selected, with four zeros.
    table.setFlag(1, false);
    QCOMPARE(text(HistoryTest::run(history, table)), u"0 07.03.2001: 0 0 0 0; total: 0 0 0 0"_s);
}

void TestHistoryTest::againstReference_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<bool>("nearResults"); // columns close to the rounds, so every class is reached
    // The counts lie just below, on and just above 64, with 129 one past its double; 3000 is a
    // large table.
    for (const int columns : {1, 63, 64, 65, 129, 3000}) {
        QTest::addRow("%d columns, random", columns) << columns << 40 << false;
        QTest::addRow("%d columns, near", columns) << columns << 40 << true;
    }
}

void TestHistoryTest::againstReference()
{
    QFETCH(int, columns);
    QFETCH(int, rounds);
    QFETCH(bool, nearResults);
    // The seed comes from the row's own values, so a failing case repeats exactly: 64 columns, 40
    // rounds, near gives 448 + 40 + 1 = 489.
    std::mt19937 rng(static_cast<unsigned>(columns * 7 + rounds + nearResults));

    std::vector<Round> history;
    const char tips[] = {'1', '0', '2'};
    for (int r = 0; r < rounds; ++r) {
        Round round;
        round.date = QString::number(r);
        for (char &c : round.results)
            c = tips[rng() % 3];
        if (rng() % 8 == 0)
            round.results[rng() % 13] = 0; // incomplete
        history.push_back(round);
    }

    SystemTable table;
    for (int c = 1; c <= columns; ++c) {
        std::array<std::uint8_t, 13> codes{};
        const Round &like = history[rng() % history.size()];
        for (int m = 0; m < 13; ++m) {
            const char tip = like.results[std::size_t(m)];
            // An empty result of the round (0) also ends up as code 4 here.
            const std::uint8_t single = tip == '1' ? 2 : tip == '0' ? 3 : 4;
            // Codes 1 to 8 and, rarely, a code no file holds (it holds no tip).
            const unsigned dice = rng() % 100;
            // In a near case, dice 0 to 84 copy the round's tip, 85 to 97 draw a code from 1 to 8,
            // and 98 and 99 draw one from 9 to 208, which still fits a byte. In a random case, 0
            // to 97 all draw from 1 to 8.
            codes[std::size_t(m)] = nearResults && dice < 85 ? single
                                    : dice < 98              ? static_cast<std::uint8_t>(1 + rng() % 8)
                                                             : static_cast<std::uint8_t>(9 + rng() % 200);
        }
        table.writeColumn(c, codes.data(), rng() % 5 != 0);
    }
    SystemTableBuilder::setColumnCount(table, columns);

    const HistoryTest::Outcome expected = referenceHistoryTest(history, table);
    const HistoryTest::Outcome got = HistoryTest::run(history, table);
    QCOMPARE(text(got), text(expected));
    // Guards the test itself: if the near columns reached no 13s or 10s, the two sides could agree
    // on zeros and prove little.
    if (nearResults && columns > 100)
        QVERIFY2(expected.totals[3] > 0 && expected.totals[0] > 0, "the case reaches 13 and 10 hits");
}

QTEST_GUILESS_MAIN(TestHistoryTest)
#include "tst_historytest.moc"
