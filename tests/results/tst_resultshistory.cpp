/*
 * These tests drive ResultsHistory, the table of rounds with its current row, and
 * ResultsStatistics, which groups rounds by their counts of "1", "0" and "2". Most of them load a
 * history with replace(), act on it, and compare it as one string made by shown(), so a single
 * comparison covers the rows, their counts and the current row. Saving is checked in two steps,
 * planSave() and then applySaved(), without touching a file. The distinction that runs through the
 * tests is between a counted row, even one with the counts 0 0 0, and a row never counted, which
 * the statistics leave out.
 */
#include "results/ResultsHistory.h"
#include "results/ResultsStatistics.h"

#include "HistoryRounds.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::vector<TipCounts>)

namespace {

// The history as the table shows it: "date|results|counts" per row, the counts "-" for a row never
// counted, then "@" and the current row.
QString shown(const ResultsHistory &h)
{
    QStringList rows;
    for (int r = 0; r < h.rowCount(); ++r) {
        const TipCounts c = h.counts(r);
        // isCounted() decides between numbers and "-", because the counts alone could not tell a
        // cleared row, shown as "0 0 0", from one never counted.
        rows += h.round(r).date + QLatin1Char('|') + h.round(r).resultsText() + QLatin1Char('|') +
                (h.isCounted(r) ? u"%1 %2 %3"_s.arg(c.ones).arg(c.draws).arg(c.twos) : u"-"_s);
    }
    return rows.join(QLatin1Char(';')) + u"@"_s + QString::number(h.current());
}

// One group per tip, in the order "1", "0", "2": thirteen counts by match, then "=" and the total.
// The total is asked from the history and not added up here, so a total that disagrees with its
// matches shows in the string.
QString sums(const ResultsHistory &h)
{
    QStringList tips;
    for (int t = 0; t < 3; ++t) {
        QString line;
        for (int m = 0; m < Round::Matches; ++m)
            line += QString::number(h.matchCount(m, t)) + QLatin1Char(' ');
        tips += line + u"= "_s + QString::number(h.total(t));
    }
    return tips.join(u" / "_s);
}

// Each item is the frequency followed by the counts of "1", "0" and "2", as in "2 6 4 3, 1 5 5 3".
// The items stay in the order collect() returned them, so comparing the string checks the sorting
// as well.
QString listed(const std::vector<ResultsStatistics::Combination> &list)
{
    QStringList rows;
    for (const auto &c : list)
        rows += u"%1 %2 %3 %4"_s.arg(c.frequency).arg(c.counts.ones).arg(c.counts.draws).arg(c.counts.twos);
    return rows.join(u", "_s);
}

// Rounds with exactly the given counts of "1", "0" and "2" (the rest of the 13 missing).
Round withCounts(int ones, int draws, int twos)
{
    Round r;
    // The date is set even for the counts 0 0 0, so that such a round is still a dated row and not
    // an empty one.
    r.date = u"01.01.2001"_s;
    // m runs on through the three loops, which puts the "1"s first, then the "0"s, then the "2"s.
    // The three counts together must not exceed 13, as nothing here stops m at the end of results.
    int m = 0;
    for (int i = 0; i < ones; ++i)
        r.results[std::size_t(m++)] = '1';
    for (int i = 0; i < draws; ++i)
        r.results[std::size_t(m++)] = '0';
    for (int i = 0; i < twos; ++i)
        r.results[std::size_t(m++)] = '2';
    return r;
}

// The counts of these rounds are 13 0 0, 0 13 0 and 5 4 4. Many expected strings and sums below
// are worked out from them, so a change here means working those out again.
const QString kThree = u"07.03.2001|1111111111111;14.03.2001|0000000000000;21.03.2001|1021021021021"_s;

} // namespace

class TestResultsHistory : public QObject
{
    Q_OBJECT

private slots:
    void fresh();
    void commands_data();
    void commands();
    void sumsFollowRows();
    void save_data();
    void save();
    void failedSaveLeavesTable();
    void announcements();
    void statistics_data();
    void statistics();
};

void TestResultsHistory::fresh()
{
    ResultsHistory h;
    // A new history already has one empty row, and it is uncounted. After clear() or replace() the
    // same empty row reads "0 0 0" instead.
    QCOMPARE(shown(h), u"|-------------|-@0"_s);
    QCOMPARE(sums(h), u"0 0 0 0 0 0 0 0 0 0 0 0 0 = 0 / 0 0 0 0 0 0 0 0 0 0 0 0 0 = 0 / 0 0 0 0 0 0 0 0 0 0 0 0 0 = 0"_s);
    // Never counted: nothing for the statistics.
    QVERIFY(ResultsStatistics::collect(h).empty());
}

void TestResultsHistory::commands_data()
{
    QTest::addColumn<QString>("rounds");  // replace() with these first, all counted
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("commands"); // c clear, i insert, d delete, n new, x drop empty last, r recount
    QTest::addColumn<QString>("expected");

    QTest::newRow("clear") << kThree << 2 << u"c"_s << u"|-------------|0 0 0@0"_s;
    QTest::newRow("insert on row 1 of two")
        << u"07.03.2001|1111111111111;14.03.2001|0000000000000"_s << 0 << u"i"_s
        << u"|-------------|0 0 0;07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0@0"_s;
    // The empty row takes the current index and the old row 2 moves down, so the current index
    // stays 1. Unlike a row appended by prepareNewRow(), an inserted one is counted at once.
    QTest::newRow("insert in the middle") << kThree << 1 << u"i"_s
        << u"07.03.2001|1111111111111|13 0 0;|-------------|0 0 0;14.03.2001|0000000000000|0 13 0;"
           u"21.03.2001|1021021021021|5 4 4@1"_s;
    // The history keeps at least one row: deleting the only one leaves it as it was, results
    // included.
    QTest::newRow("delete the only row") << u"07.03.2001|1111111111111"_s << 0 << u"d"_s
                                         << u"07.03.2001|1111111111111|13 0 0@0"_s;
    // Index 2 no longer exists after the deletion, so the current row moves up to 1. Deleting the
    // first row, below, leaves the index at 0, now on the round that followed.
    QTest::newRow("delete the last row") << kThree << 2 << u"d"_s
        << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0@1"_s;
    QTest::newRow("delete the first row") << kThree << 0 << u"d"_s
        << u"14.03.2001|0000000000000|0 13 0;21.03.2001|1021021021021|5 4 4@0"_s;
    QTest::newRow("new after clear reuses row 1") << kThree << 1 << u"cn"_s << u"|-------------|0 0 0@0"_s;
    QTest::newRow("new appends after a full row") << kThree << 0 << u"n"_s
        << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0;21.03.2001|1021021021021|5 4 4;"
           u"|-------------|-@3"_s;
    // "n" appends a fourth row and makes it current, "x" drops it again. The current row is then
    // the new last one, 2, and not row 0 where the sequence began.
    QTest::newRow("new, then cancel drops the row") << kThree << 0 << u"nxr"_s
        << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0;21.03.2001|1021021021021|5 4 4@2"_s;
    // Here "n" adds nothing, it only moves to the empty third row. "x" still removes that row,
    // though it came with the loaded rounds.
    QTest::newRow("new reusing an empty last row, cancel drops it too")
        << u"07.03.2001|1111111111111;14.03.2001|0000000000000;|-------------"_s << 0 << u"nxr"_s
        << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0@1"_s;
    // The only row is empty and also the last, but dropping it would leave no rows, so it stays.
    QTest::newRow("cancel keeps the only row") << QString() << 0 << u"nxr"_s << u"|-------------|0 0 0@0"_s;
    QTest::newRow("cancel keeps a last row with a date")
        << kThree << 0 << u"x"_s
        << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0;21.03.2001|1021021021021|5 4 4@0"_s;
    QTest::newRow("an empty file leaves one counted row") << QString() << 0 << QString() << u"|-------------|0 0 0@0"_s;
}

void TestResultsHistory::commands()
{
    QFETCH(QString, rounds);
    QFETCH(int, current);
    QFETCH(QString, commands);
    QFETCH(QString, expected);
    ResultsHistory h;
    h.replace(makeRounds(rounds));
    h.setCurrent(current);
    // The letters run in order on the same history, each acting on the current row the one before
    // it left. A new letter needs a case here, because an unknown one is passed over silently and
    // the test would check less than it seems to.
    for (const QChar c : commands) {
        switch (c.unicode()) {
        case u'c':
            h.clear();
            break;
        case u'i':
            h.insertRow();
            break;
        case u'd':
            h.deleteRow();
            break;
        case u'n':
            h.prepareNewRow();
            break;
        case u'x':
            h.dropEmptyLastRow();
            break;
        case u'r':
            h.recountCurrent();
            break;
        }
    }
    QCOMPARE(shown(h), expected);
}

void TestResultsHistory::sumsFollowRows()
{
    ResultsHistory h;
    h.replace(makeRounds(kThree));
    // Match 1: 1, 0, 1; match 2: 1, 0, 0; match 3: 1, 0, 2 ...
    QCOMPARE(h.matchCount(0, 0), 2);
    // The arguments are match and tip, both counted from 0: this is the number of "0"s at match 1,
    // found in the second round only.
    QCOMPARE(h.matchCount(0, 1), 1);
    QCOMPARE(h.matchCount(0, 2), 0);
    QCOMPARE(h.matchCount(2, 2), 1);
    QCOMPARE(h.total(0), 13 + 5);
    QCOMPARE(h.total(1), 13 + 4);
    QCOMPARE(h.total(2), 4);
    // Every row complete: the totals add up to 13 times the rows.
    QCOMPARE(h.total(0) + h.total(1) + h.total(2), 13 * h.rowCount());

    // An edited round shows in the sums at once.
    h.setRound(1, makeRound(u"14.03.2001"_s, u"2222222222222"));
    // The second round gave 13 of the 17 draws. Turned into all "2", it leaves the 4 draws of the
    // third round and raises the "2"s from 4 to 17, with no recount asked for.
    QCOMPARE(h.total(1), 4);
    QCOMPARE(h.total(2), 4 + 13);
    h.setRound(1, makeRound(u"14.03.2001"_s, u"22222-2222222"));
    QCOMPARE(h.total(2), 4 + 12);
    // Match 6 is now missing in the second round, so only the "2" of the third round counts there.
    // A missing result adds to no tip.
    QCOMPARE(h.matchCount(5, 2), 1);
}

void TestResultsHistory::save_data()
{
    QTest::addColumn<QString>("rounds");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("undated");
    QTest::addColumn<QString>("after"); // the table after the save

    // A row with neither date nor results is not written and not reported as undated either.
    QTest::newRow("just cleared: nothing") << u"|-------------"_s << QString() << 0 << u"|-------------|0 0 0@0"_s;
    QTest::newRow("all dated") << kThree << kThree << 0
        << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0;21.03.2001|1021021021021|5 4 4@0"_s;
    // The empty row is left out of the written rounds only; in the table it stays after the save.
    QTest::newRow("empty trailing row left out")
        << u"07.03.2001|1111111111111;|-------------"_s << u"07.03.2001|1111111111111"_s << 0
        << u"07.03.2001|1111111111111|13 0 0;|-------------|0 0 0@0"_s;
    // The third row has results but no date; the rows after it are still saved.
    QTest::newRow("row 3 without a date")
        << u"07.03.2001|1111111111111;14.03.2001|0000000000000;|2222222222222;28.03.2001|1021021021021"_s
        << u"07.03.2001|1111111111111;14.03.2001|0000000000000;28.03.2001|1021021021021"_s << 1
        << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0;|2222222222222|0 0 13;"
           u"28.03.2001|1021021021021|5 4 4@0"_s;
    // Only rounds that get written are filled. The dated one goes from 0 11 0 to 2 11 0, while the
    // undated one keeps its gaps and its counts 0 0 2, and is the one reported in undated.
    QTest::newRow("results 5 and 9 missing become 1")
        << u"07.03.2001|0000-000-0000;|22-----------;|-------------"_s << u"07.03.2001|0000100010000"_s << 1
        << u"07.03.2001|0000100010000|2 11 0;|22-----------|0 0 2;|-------------|0 0 0@0"_s;
}

void TestResultsHistory::save()
{
    QFETCH(QString, rounds);
    QFETCH(QString, written);
    QFETCH(int, undated);
    QFETCH(QString, after);
    ResultsHistory h;
    h.replace(makeRounds(rounds));
    const ResultsHistory::SavePlan plan = h.planSave();
    QStringList items;
    for (const Round &r : plan.rounds)
        items += r.date + QLatin1Char('|') + r.resultsText();
    QCOMPARE(items.join(QLatin1Char(';')), written);
    QCOMPARE(plan.undated, undated);
    // applySaved() brings the filled results into the table, which is why the expected table can
    // differ from the loaded rounds.
    h.applySaved(plan);
    QCOMPARE(shown(h), after);
}

void TestResultsHistory::failedSaveLeavesTable()
{
    // The plan alone changes nothing: a save that fails never fills the table.
    ResultsHistory h;
    h.replace(makeRounds(u"07.03.2001|0000-000-0000"_s));
    const QString before = shown(h);
    const ResultsHistory::SavePlan plan = h.planSave();
    QVERIFY(plan.filled);
    QCOMPARE(shown(h), before);
}

void TestResultsHistory::announcements()
{
    ResultsHistory h;
    h.replace(makeRounds(kThree));
    // The spies are made after replace(), so the sizes of 1 checked below count only what
    // insertRow() and deleteRow() announce.
    QSignalSpy inserted(&h, &ResultsHistory::aboutToInsertRows);
    QSignalSpy removed(&h, &ResultsHistory::aboutToRemoveRows);
    QSignalSpy changed(&h, &ResultsHistory::rowsChanged);
    QSignalSpy current(&h, &ResultsHistory::currentChanged);
    // Each announcement must come while the history still looks as it did before.
    connect(&h, &ResultsHistory::aboutToInsertRows, this, [&h] { QCOMPARE(h.rowCount(), 3); });

    h.setCurrent(1);
    h.insertRow();
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(0).toInt(), 1);
    QCOMPARE(changed.last().at(0).toInt(), 1);
    QCOMPARE(current.last().at(0).toInt(), 1);

    // The insertion made four rows, so index 3 is the last one. Deleting it has to announce a new
    // current row, 2.
    h.setCurrent(3);
    h.deleteRow();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 3);
    QCOMPARE(current.last().at(0).toInt(), 2);
}

void TestResultsHistory::statistics_data()
{
    QTest::addColumn<std::vector<TipCounts>>("rounds");
    QTest::addColumn<QString>("expected");
    using C = TipCounts;

    QTest::newRow("none") << std::vector<C>{} << QString();
    QTest::newRow("repeat first") << std::vector<C>{{6, 4, 3}, {5, 5, 3}, {6, 4, 3}} << u"2 6 4 3, 1 5 5 3"_s;
    QTest::newRow("more frequent later wins") << std::vector<C>{{5, 5, 3}, {6, 4, 3}, {6, 4, 3}} << u"2 6 4 3, 1 5 5 3"_s;
    QTest::newRow("ties in order of first appearance")
        << std::vector<C>{{1, 2, 10}, {7, 3, 3}, {7, 3, 3}, {1, 2, 10}} << u"2 1 2 10, 2 7 3 3"_s;
    // The combination seen three times comes first although it appears last, and 0 0 13, seen
    // once, goes to the end although it appears first. Between them 4 4 5 and 5 4 4, twice each,
    // keep the order of their first appearance.
    QTest::newRow("ties behind a leader keep their order")
        << std::vector<C>{{0, 0, 13}, {4, 4, 5}, {5, 4, 4}, {5, 4, 4}, {4, 4, 5}, {9, 2, 2}, {9, 2, 2}, {9, 2, 2}}
        << u"3 9 2 2, 2 4 4 5, 2 5 4 4, 1 0 0 13"_s;
    QTest::newRow("partly entered round") << std::vector<C>{{6, 3, 3}, {6, 4, 3}} << u"1 6 3 3, 1 6 4 3"_s;
    // The key holds every count: a round whose thirteenth result is missing differs from a full
    // one only in its 2s, and stays apart from it.
    QTest::newRow("a missing 2 is its own combination")
        << std::vector<C>{{6, 3, 4}, {6, 3, 3}, {6, 3, 4}} << u"2 6 3 4, 1 6 3 3"_s;
    QTest::newRow("so are missing 1s and 0s")
        << std::vector<C>{{6, 3, 4}, {5, 3, 4}, {6, 2, 4}, {6, 3, 4}} << u"2 6 3 4, 1 5 3 4, 1 6 2 4"_s;
    QTest::newRow("cleared history") << std::vector<C>{{0, 0, 0}} << u"1 0 0 0"_s;
}

void TestResultsHistory::statistics()
{
    QFETCH(std::vector<TipCounts>, rounds);
    QFETCH(QString, expected);
    QCOMPARE(listed(ResultsStatistics::collect(rounds)), expected);
    // The check through a history cannot run on no rounds: replace() with nothing leaves one
    // counted empty row, which would be listed as "1 0 0 0" and not as nothing.
    if (rounds.empty())
        return;

    // The same through a history, with one row never counted among them.
    std::vector<Round> rows;
    for (const TipCounts &c : rounds)
        rows.push_back(withCounts(c.ones, c.draws, c.twos));
    ResultsHistory h;
    h.replace(rows);
    // prepareNewRow() makes the row it prepares current, so the setRound() after it fills the new
    // row and none of the rounds under test.
    h.setCurrent(h.rowCount() - 1);
    h.prepareNewRow(); // an uncounted empty row at the end
    // Thirteen "1"s in the uncounted row would show up as an additional 13 0 0 if collect() took
    // it in. The expected string is the one used for the plain list, so the row must be skipped.
    h.setRound(h.current(), withCounts(13, 0, 0));
    QCOMPARE(listed(ResultsStatistics::collect(h)), expected);
}

// No test opens a window or needs a widget, so the main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestResultsHistory)
#include "tst_resultshistory.moc"
