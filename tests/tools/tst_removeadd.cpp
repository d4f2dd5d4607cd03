/*
 * Tests a rule that counts the tips 1, 0 and 2 of a column over the toggled matches and then
 * clears or sets the flags of the columns that meet it. Rows hold the settings as short texts,
 * which rule() turns into a RemoveAdd::Rule. One group of tests asks meets() about a single
 * column, another runs pass() on a loaded CurrentSystem and compares flags, returned count line
 * and signals. The last test compares pass() with referenceRemoveAdd on random systems, which has
 * to be asked before pass() changes the flags.
 */
#include "tools/RemoveAdd.h"

#include "ReferenceTools.h"
#include "ToolFixtures.h"
#include "systems/CurrentSystem.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

// "a-b" to a range.
RemoveAdd::Range range(const QString &text)
{
    // "5-13" gives {5, 13}. The dash is the separator, so a negative bound would split into more
    // than two parts and trip the assertion. The order of the bounds is not checked, which lets
    // rows pass "13-0" through unchanged.
    const QStringList parts = text.split(QLatin1Char('-'));
    Q_ASSERT(parts.size() == 2);
    return {parts.at(0).toInt(), parts.at(1).toInt()};
}

// matches: the toggled matches; tips: the ticked tips among "1", "0", "2".
RemoveAdd::Rule rule(const QList<int> &matches, const QString &tips, const QString &ones,
                     const QString &draws, const QString &twos)
{
    // Tips and ranges share one slot order, 1, 0, 2, so a ticked tip and its range stand at the
    // same index. Changing the order in one list means changing it in the other.
    RemoveAdd::Rule r;
    // Matches are numbered from 1 and the array from 0: match 13 sets index 12. An empty list
    // leaves the matches as a new Rule has them, and the rows without toggled matches rely on that
    // being off.
    for (int m : matches)
        r.matches[static_cast<std::size_t>(m - 1)] = true;
    // The order of characters in the text does not matter: "12" and "21" both give {true, false,
    // true}, and an empty text ticks nothing.
    r.tips = {tips.contains(QLatin1Char('1')), tips.contains(QLatin1Char('0')),
              tips.contains(QLatin1Char('2'))};
    r.ranges = {range(ones), range(draws), range(twos)};
    return r;
}

// With all 13 matches toggled, the counts are those listed beside the columns below.
const QList<int> kAll = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// A cell adds at most one to a tip's count, so over 13 matches a count lies between 0 and 13 and
// this range accepts it whatever the column holds.
const QString kFull = QStringLiteral("0-13");

// Five columns, the third unselected as by a click in the table.
//   1: thirteen 1s                    ones 13, draws 0,  twos 0
//   2: thirteen 2s                    ones 0,  draws 0,  twos 13
//   3: 10 then 1 0 2 repeated         ones 5,  draws 5,  twos 4
//   4: 102 then twelve 0s             ones 1,  draws 13, twos 1
//   5: six 1s, two 2s, five 0s        ones 6,  draws 5,  twos 2
const QStringList kColumns = {
    QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1"), QStringLiteral("2,2,2,2,2,2,2,2,2,2,2,2,2"),
    QStringLiteral("10,1,0,2,1,0,2,1,0,2,1,0,2"), QStringLiteral("102,0,0,0,0,0,0,0,0,0,0,0,0"),
    QStringLiteral("1,1,1,1,1,1,2,2,0,0,0,0,0")};
// Four columns start selected. Column 3 is the one that shows whether an add also reaches columns
// unselected beforehand.
const QString kFlags = QStringLiteral("11011");

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data runs before its namesake and
// supplies the rows which that one fetches by column name, so the names in addColumn and QFETCH
// must match.
class TestRemoveAdd : public QObject
{
    Q_OBJECT

private slots:
    void meets_data();
    void meets();
    void pass_data();
    void pass();
    void removeThenAdd();
    void countLine_data();
    void countLine();
    void agreesWithPlainPass();
};

// The rows pin down how a column is judged: count each tip over the toggled matches, then accept
// the column if the count of at least one ticked tip lies within that tip's range, both ends
// included.
void TestRemoveAdd::meets_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QList<int>>("matches");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QString>("ones");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QString>("twos");
    QTest::addColumn<bool>("meets");

    const QString ones = kColumns.at(0);
    // The ranges accept any count here, so the false result comes from the missing tip alone.
    QTest::newRow("no tip ticked") << ones << kAll << QString() << kFull << kFull << kFull << false;
    QTest::newRow("no match toggled, lowest 0")
        << ones << QList<int>{} << QStringLiteral("1") << kFull << kFull << kFull << true;
    // With no match toggled the count is 0, which is below 1. The row above differs only in its
    // lowest value, 0, and meets.
    QTest::newRow("no match toggled, lowest 1")
        << ones << QList<int>{} << QStringLiteral("1") << QStringLiteral("1-13") << kFull << kFull << false;
    // The column has no 2 at all, yet it meets: its count of 0 lies within 0-13.
    QTest::newRow("defaults meet with any tip")
        << ones << kAll << QStringLiteral("2") << kFull << kFull << kFull << true;
    QTest::newRow("count 13 at the top of its range")
        << ones << kAll << QStringLiteral("1") << QStringLiteral("13-13") << kFull << kFull << true;
    QTest::newRow("count 13 above its range")
        << ones << kAll << QStringLiteral("1") << QStringLiteral("0-12") << kFull << kFull << false;

    // A fixed double adds to both its tips, a triple to all three.
    const QString dbl = QStringLiteral("10,2,2,2,2,2,2,2,2,2,2,2,2");
    QTest::newRow("double counts for 1")
        << dbl << QList<int>{1} << QStringLiteral("1") << QStringLiteral("1-1") << kFull << kFull << true;
    QTest::newRow("double counts for 0")
        << dbl << QList<int>{1} << QStringLiteral("0") << kFull << QStringLiteral("1-1") << kFull << true;
    // The twelve 2s stand in matches 2 to 13, which are not toggled. Match 1 holds 10, so the
    // count of 2s is 0 and misses 1-13.
    QTest::newRow("double not for 2")
        << dbl << QList<int>{1} << QStringLiteral("2") << kFull << kFull << QStringLiteral("1-13") << false;
    const QString triple = QStringLiteral("102,1,1,1,1,1,1,1,1,1,1,1,1");
    QTest::newRow("triple counts for 2")
        << triple << QList<int>{1} << QStringLiteral("2") << kFull << kFull << QStringLiteral("1-1") << true;
    // Match 1 adds one 0 through the triple and match 2 holds a 1, so the count of 0s is exactly
    // 1.
    QTest::newRow("triple counts for 0") << triple << QList<int>{1, 2} << QStringLiteral("0") << kFull
                                         << QStringLiteral("1-1") << kFull << true;
    QTest::newRow("triple and a 1 make two 1s") << triple << QList<int>{1, 2} << QStringLiteral("1")
                                                << QStringLiteral("2-2") << kFull << kFull << true;
    // All three tips are ticked and each range starts at 1, so a single tip counted for the empty
    // cell would turn the result to true.
    QTest::newRow("empty cell holds no tip")
        << QStringLiteral(",1,1,1,1,1,1,1,1,1,1,1,1") << QList<int>{1} << QStringLiteral("102")
        << QStringLiteral("1-13") << QStringLiteral("1-13") << QStringLiteral("1-13") << false;

    // Ranges of ticked tips are joined by or.
    const QString six = kColumns.at(4);
    // This column has six 1s and two 2s. Six lies within 5-13 and two does not, and one fitting
    // range is enough.
    QTest::newRow("or: ones in range") << six << kAll << QStringLiteral("12") << QStringLiteral("5-13")
                                       << kFull << QStringLiteral("5-13") << true;
    QTest::newRow("or: neither in range") << six << kAll << QStringLiteral("12") << QStringLiteral("7-13")
                                          << kFull << QStringLiteral("5-13") << false;
    // The six 1s would fit 5-13, but only tip 2 is ticked and its count of two does not fit.
    QTest::newRow("or: an unticked range in range")
        << six << kAll << QStringLiteral("2") << QStringLiteral("5-13") << kFull << QStringLiteral("5-13")
        << false;
    // No number is both at least 13 and at most 0, so a reversed range rejects even the count of
    // 13. The bounds are not swapped.
    QTest::newRow("lowest above highest")
        << ones << kAll << QStringLiteral("1") << QStringLiteral("13-0") << kFull << kFull << false;
    // A reversed range rules out its own tip only: the column holds no 0, and that count of 0 fits
    // 0-0.
    QTest::newRow("lowest above highest, other tip meets")
        << ones << kAll << QStringLiteral("10") << QStringLiteral("13-0") << QStringLiteral("0-0") << kFull
        << true;
    // The four 2s are in matches 1 to 4, outside the toggled ones, so the count is 0 and not 4.
    QTest::newRow("matches switched off are not looked at")
        << QStringLiteral("2,2,2,2,1,1,1,1,1,1,1,1,1") << QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13}
        << QStringLiteral("2") << kFull << kFull << QStringLiteral("1-13") << false;
}

void TestRemoveAdd::meets()
{
    QFETCH(QString, column);
    QFETCH(QList<int>, matches);
    QFETCH(QString, tips);
    QFETCH(QString, ones);
    QFETCH(QString, draws);
    QFETCH(QString, twos);
    QFETCH(bool, meets);
    // meets() gets a pointer to the codes, so the column is kept in a local variable that lives
    // through the call.
    const auto codes = ToolFixtures::column(column);
    QCOMPARE(RemoveAdd::meets(rule(matches, tips, ones, draws, twos), codes.data()), meets);
}

// Each row starts from kColumns with flags 11011. There is no field for the range of 2s because no
// row ticks that tip; pass() fills in kFull for it.
void TestRemoveAdd::pass_data()
{
    QTest::addColumn<QList<int>>("matches");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QString>("ones");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("line");

    const QString remain4 = QStringLiteral("Pozostałych kombinacji: 4 (wszystkich kombinacji - 5)");
    const QString all5 = QStringLiteral("Wszystkich kombinacji: 5");
    // Ones 13, 0, 5, 1, 6: columns 1, 3 and 5 have five or more.
    QTest::newRow("remove five 1s or more")
        << kAll << QStringLiteral("1") << QStringLiteral("5-13") << kFull << false << QStringLiteral("01010")
        << QStringLiteral("Pozostałych kombinacji: 2 (wszystkich kombinacji - 5)");
    // Column 3, unselected by a click, is selected again.
    QTest::newRow("add five 1s or more") << kAll << QStringLiteral("1") << QStringLiteral("5-13") << kFull
                                         << true << QStringLiteral("11111") << all5;
    // Nothing meets the rule, so the flags stay as loaded, but the pass still returns the line for
    // the four selected columns.
    QTest::newRow("no tip ticked") << kAll << QString() << kFull << kFull << false << kFlags << remain4;
    // Counts of 0 fit 0-13 too, so even the columns without a 0 are removed.
    QTest::newRow("defaults remove everything")
        << kAll << QStringLiteral("0") << kFull << kFull << false << QStringLiteral("00000")
        << QStringLiteral("Pozostałych kombinacji: 0 (wszystkich kombinacji - 5)");
    QTest::newRow("defaults add everything")
        << kAll << QStringLiteral("0") << kFull << kFull << true << QStringLiteral("11111") << all5;
    // Column 5 has six 1s, which reaches the lowest value 6 but exceeds the highest value 5.
    QTest::newRow("lowest above highest")
        << kAll << QStringLiteral("1") << QStringLiteral("6-5") << kFull << false << kFlags << remain4;
    // Match 1 alone: "1", "2", "10", "102", "1" hold one 0 in columns 3 and 4.
    QTest::newRow("remove a 0 in match 1")
        << QList<int>{1} << QStringLiteral("0") << kFull << QStringLiteral("1-1") << false
        << QStringLiteral("11001") << QStringLiteral("Pozostałych kombinacji: 3 (wszystkich kombinacji - 5)");
    QTest::newRow("add a 0 in match 1") << QList<int>{1} << QStringLiteral("0") << kFull
                                        << QStringLiteral("1-1") << true << QStringLiteral("11111") << all5;
    // No match toggled: every count is 0, so a lowest value of 0 takes every column.
    QTest::newRow("no match toggled")
        << QList<int>{} << QStringLiteral("1") << QStringLiteral("0-3") << kFull << false
        << QStringLiteral("00000") << QStringLiteral("Pozostałych kombinacji: 0 (wszystkich kombinacji - 5)");
}

void TestRemoveAdd::pass()
{
    QFETCH(QList<int>, matches);
    QFETCH(QString, tips);
    QFETCH(QString, ones);
    QFETCH(QString, draws);
    QFETCH(bool, add);
    QFETCH(QString, flags);
    QFETCH(QString, line);

    CurrentSystem system;
    ToolFixtures::load(system, kColumns, kFlags);
    // The spies are attached after loading, so signals sent while the fixture is set up are not
    // counted as the work of the pass.
    QSignalSpy changed(&system, &CurrentSystem::flagsChanged);
    QSignalSpy counted(&system, &CurrentSystem::countLineChanged);
    QSignalSpy reset(&system, &CurrentSystem::reset);

    const RemoveAdd::Rule r = rule(matches, tips, ones, draws, kFull);
    const RemoveAdd::Mode mode = add ? RemoveAdd::Mode::Add : RemoveAdd::Mode::Remove;
    QCOMPARE(RemoveAdd::pass(system, r, mode), line);
    QCOMPARE(ToolFixtures::flags(system), flags);
    // The selected count has to agree with the flags just compared: 01010 requires 2. The column
    // count stays 5, since removing clears a flag and deletes no column.
    QCOMPARE(system.table().selectedCount(), int(flags.count(QLatin1Char('1'))));
    QCOMPARE(system.table().columnCount(), 5);
    // One announcement for the whole pass, and none when no flag moved.
    QCOMPARE(changed.size(), flags == kFlags ? 0 : 1);
    // Unlike flagsChanged, the count line is announced once even when no flag moved.
    QCOMPARE(counted.size(), 1);
    QCOMPARE(reset.size(), 0);

    // The same press again changes nothing.
    changed.clear();
    // After a remove the columns that meet the rule are already cleared, and after an add already
    // set, so a repeat has nothing to move and must not announce flagsChanged. The count line
    // signals are not checked again here.
    QCOMPARE(RemoveAdd::pass(system, r, mode), line);
    QCOMPARE(ToolFixtures::flags(system), flags);
    QCOMPARE(changed.size(), 0);
}

void TestRemoveAdd::removeThenAdd()
{
    // A remove and an add with the same settings select every column that meets the rule, also
    // those unselected before; the others keep their flags.
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("10100"));
    const RemoveAdd::Rule r = rule(kAll, QStringLiteral("2"), kFull, kFull, QStringLiteral("4-13"));
    // Twos 0, 13, 4, 1, 2: columns 2 and 3 meet the rule.
    RemoveAdd::pass(system, r, RemoveAdd::Mode::Remove);
    // Column 3 had been selected and is cleared. Column 2 meets the rule too but was already
    // unselected, and column 1 does not meet it.
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("10000"));
    QCOMPARE(RemoveAdd::pass(system, r, RemoveAdd::Mode::Add),
             QStringLiteral("Pozostałych kombinacji: 3 (wszystkich kombinacji - 5)"));
    // The add sets columns 2 and 3, so the result is 11100 and not the 10100 loaded at the start:
    // an add does not undo a remove.
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("11100"));
}

void TestRemoveAdd::countLine_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("line");
    QTest::newRow("all selected") << 20 << 20 << QStringLiteral("Wszystkich kombinacji: 20");
    QTest::newRow("some removed") << 20 << 12
                                  << QStringLiteral(
                                         "Pozostałych kombinacji: 12 (wszystkich kombinacji - 20)");
    // The wording depends on whether both numbers are equal, so 0 of 0 counts as all selected.
    QTest::newRow("empty system") << 0 << 0 << QStringLiteral("Wszystkich kombinacji: 0");
}

void TestRemoveAdd::countLine()
{
    QFETCH(int, columns);
    QFETCH(int, selected);
    QFETCH(QString, line);
    QCOMPARE(RemoveAdd::countLineText(columns, selected), line);
}

void TestRemoveAdd::agreesWithPlainPass()
{
    // Random systems with every kind of cell and random flags, random rules in both modes.
    QRandomGenerator rng(80);
    // The fixed seed produces the same 40 systems and rules on each run, so a failing round can be
    // repeated. Adding or reordering a draw changes everything drawn after it.
    for (int round = 0; round < 40; ++round) {
        const int count = 1 + static_cast<int>(rng.bounded(200));
        SystemFileData data;
        // 13 codes per column, drawn from 1 to 8. The single-column test covers the empty cell.
        for (int i = 0; i < count * 13; ++i)
            data.codes.push_back(static_cast<std::uint8_t>(1 + rng.bounded(8)));
        // About two in three columns start selected, which gives both modes flags to move and
        // flags to leave alone.
        for (int i = 0; i < count; ++i)
            data.flags.push_back(rng.bounded(3) != 0 ? 1 : 0);
        CurrentSystem system;
        system.load(std::move(data));

        RemoveAdd::Rule r;
        for (bool &m : r.matches)
            m = rng.bounded(2) != 0;
        for (bool &t : r.tips)
            t = rng.bounded(3) != 0;
        // Both ends are drawn separately from 0 to 13, so reversed ranges turn up often and are
        // compared as well.
        for (RemoveAdd::Range &range : r.ranges)
            range = {static_cast<int>(rng.bounded(14)), static_cast<int>(rng.bounded(14))};
        const RemoveAdd::Mode mode = rng.bounded(2) ? RemoveAdd::Mode::Add : RemoveAdd::Mode::Remove;

        // The expected result is taken first because pass() changes the flags of this same table.
        const ReferencePass expected = referenceRemoveAdd(system.table(), r, mode);
        RemoveAdd::pass(system, r, mode);
        std::vector<std::uint8_t> flags;
        for (int c = 1; c <= count; ++c)
            flags.push_back(system.table().flag(c) ? 1 : 0);
        QCOMPARE(flags, expected.flags);
        QCOMPARE(system.table().selectedCount(), expected.selected);
    }
}

// This main creates no application object, so the tests must work without an event loop. The moc
// include below is needed because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestRemoveAdd)
#include "tst_removeadd.moc"
