/*
 * Tests joining the records of a system file into a system table, with cases worked by hand,
 * against a reference join, through a real file and at the capacity limit. Columns are arrays of
 * 13 codes that fileOf flattens into file data and tableOf loads into a table. The rule under
 * test: a record is skipped when the system held its column before the join, whatever the flags,
 * while equal records within the file are each added. A join that would pass the capacity still
 * reports its counts but leaves the table as it was.
 */
#include "SystemTableBuilder.h"
#include "systems/Join.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"

#include "ReferenceJoin.h"

#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <random>

namespace {

using Column = std::array<std::uint8_t, 13>;

// The text must hold at least 13 characters, as the loop reads that many without looking for the
// end.
Column columnOf(const char *cells)
{
    // One character per match: the code 1 to 8.
    Column column{};
    for (int m = 0; m < 13; ++m)
        column[std::size_t(m)] = std::uint8_t(cells[m] - '0');
    return column;
}

// Distinct columns by number: the digits of n in base 8 are the codes minus one.
Column numbered(std::int64_t n)
{
    // Match 1 takes the lowest digit: 7 gives code 8 and then all 1s, and 8 gives 1, 2 and then
    // 1s. Numbers from 0 up to 8^13 - 1 give distinct columns.
    Column column{};
    for (int m = 0; m < 13; ++m, n /= 8)
        column[std::size_t(m)] = std::uint8_t(1 + n % 8);
    return column;
}

// The record count comes from the flags, so both vectors must have the same length, with 13 codes
// for each flag.
SystemFileData fileOf(const std::vector<Column> &columns, const std::vector<std::uint8_t> &flags)
{
    SystemFileData data;
    for (const Column &column : columns)
        data.codes.insert(data.codes.end(), column.begin(), column.end());
    data.flags = flags;
    data.header.recordCount = int(flags.size());
    return data;
}

SystemTable tableOf(const std::vector<Column> &columns, const std::vector<std::uint8_t> &flags)
{
    SystemTable table;
    const SystemFileData data = fileOf(columns, flags);
    SystemFile::loadIntoTable(data, table);
    return table;
}

} // namespace

class TestJoin : public QObject
{
    Q_OBJECT

private slots:
    void handWorked();
    void matchesReference_data();
    void matchesReference();
    void intoEmptySystem();
    void sameFileAddsNothing();
    void capacity_data();
    void capacity();
};

void TestJoin::handWorked()
{
    // B differs from A in the last match and D in the first, so a comparison that missed either
    // end would take them for A.
    const Column a = columnOf("2222222222222");
    const Column b = columnOf("2222222222223");
    const Column c = columnOf("8765432112345");
    const Column d = columnOf("3222222222222");
    const Column e = columnOf("1111111111111");
    SystemTable table = tableOf({a, b, c}, {1, 0, 1});

    // A again (other flag), D twice, B, E, C again: D is added both times, the others that the
    // system holds are not, whatever their flags.
    const SystemFileData file = fileOf({a, d, d, b, e, c}, {0, 1, 0, 1, 1, 0});
    const Join::Outcome result = Join::join(table, file);

    QCOMPARE(result.status, Join::Status::Joined);
    QCOMPARE(result.before, 3);
    QCOMPARE(result.added, 3);
    QCOMPARE(result.total, 6);
    // The figure for system 2 is the number of columns added, not the six records in the file.
    QCOMPARE(Join::summaryText(result), QStringLiteral("System 1: 3, system 2: 3    Wszystkich: 6"));
    QCOMPARE(table.columnCount(), 6);
    // The grid counts one column more than the system holds.
    QCOMPARE(table.gridColumnCount(), 7);
    // Two selected columns were there before; the first D and E bring one each.
    QCOMPARE(table.selectedCount(), 4);
    const std::vector<Column> expected = {a, b, c, d, d, e};
    // Columns already held keep their own flags: A stays set though the file has 0, and B stays
    // clear though the file has 1.
    const bool flags[] = {true, false, true, true, false, true};
    for (int col = 1; col <= 6; ++col) {
        QCOMPARE(table.headerText(col), QString::number(col));
        QCOMPARE(table.flag(col), flags[col - 1]);
        for (int m = 1; m <= 13; ++m)
            QCOMPARE(table.cellCode(col, m), expected[std::size_t(col - 1)][std::size_t(m - 1)]);
    }
}

void TestJoin::matchesReference_data()
{
    QTest::addColumn<int>("systemSize");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("codesPerCell"); // codes drawn from 1 + (0 .. codesPerCell - 1) + 1
    QTest::addColumn<int>("fromSystemPercent");
    QTest::addColumn<int>("repeatPercent");
    QTest::addColumn<unsigned>("seed");
    // Eight free matches with two codes give 2^8 = 256 possible columns, fewer than the 300 in the
    // system, so duplicates are certain.
    QTest::newRow("two codes per cell, many chance duplicates") << 300 << 400 << 2 << 0 << 10 << 11u;
    QTest::newRow("copies from the system and repeats in the file") << 2000 << 3000 << 3 << 40 << 20 << 12u;
    QTest::newRow("all eight codes") << 1000 << 1000 << 8 << 50 << 10 << 13u;
    QTest::newRow("only copies") << 500 << 500 << 3 << 100 << 0 << 14u;
    QTest::newRow("no records") << 50 << 0 << 3 << 0 << 0 << 15u;
    QTest::newRow("into an empty system") << 0 << 300 << 2 << 0 << 30 << 16u;
}

void TestJoin::matchesReference()
{
    QFETCH(int, systemSize);
    QFETCH(int, records);
    QFETCH(int, codesPerCell);
    QFETCH(int, fromSystemPercent);
    QFETCH(int, repeatPercent);
    QFETCH(unsigned, seed);

    std::mt19937 rng(seed);
    const auto randomColumn = [&] {
        Column column{};
        // Some matches fixed, as in a generated system, so that columns share cells.
        for (int m = 0; m < 13; ++m)
            column[std::size_t(m)] =
                m >= 8 ? std::uint8_t(5) : std::uint8_t(2 + rng() % unsigned(codesPerCell));
        // The draw above gives 2 up to codesPerCell + 1, which for 8 would reach 9, outside the
        // codes 1 to 8. The whole column is therefore drawn again, including the matches fixed at
        // 5.
        if (codesPerCell == 8) {
            for (auto &code : column)
                code = std::uint8_t(1 + rng() % 8);
        }
        return column;
    };
    std::vector<Column> system;
    std::vector<std::uint8_t> systemFlags;
    for (int i = 0; i < systemSize; ++i) {
        // The system may hold repeats itself, from an earlier join.
        system.push_back(i > 0 && rng() % 10 == 0 ? system[rng() % system.size()] : randomColumn());
        systemFlags.push_back(std::uint8_t(rng() & 1));
    }
    std::vector<Column> file;
    std::vector<std::uint8_t> fileFlags;
    for (int i = 0; i < records; ++i) {
        // One roll decides the source. With 40 and 20 percent, 0 to 39 copies a system column, 40
        // to 59 repeats an earlier file record, and the rest is random. If the chosen source is
        // still empty, the choice falls through.
        const unsigned roll = rng() % 100;
        if (!system.empty() && roll < unsigned(fromSystemPercent))
            file.push_back(system[rng() % system.size()]);
        else if (!file.empty() && roll < unsigned(fromSystemPercent + repeatPercent))
            file.push_back(file[rng() % file.size()]);
        else
            file.push_back(randomColumn());
        // About a third of the flags are 0 and the others 1 to 200, so the join also meets set
        // flags that are not 1.
        fileFlags.push_back(std::uint8_t(rng() % 3 == 0 ? 0 : 1 + rng() % 200));
    }
    const SystemFileData data = fileOf(file, fileFlags);

    SystemTable ours = systemSize > 0 ? tableOf(system, systemFlags) : SystemTable();
    // Copied before the join, so both versions start from the same state.
    SystemTable reference = ours;
    const Join::Outcome result = Join::join(ours, data);
    const ReferenceJoinResult expected = referenceJoin(reference, data);

    QCOMPARE(result.status, Join::Status::Joined);
    QCOMPARE(result.before, expected.before);
    QCOMPARE(result.added, expected.added);
    QCOMPARE(result.total, expected.total);
    QVERIFY(stateOf(ours) == stateOf(reference));
    // The row must exercise what it is named after.
    if (systemSize > 0 && fromSystemPercent < 100 && records > 0)
        QVERIFY(result.added > 0 && result.added < records);
    // Every record was copied from the system, so nothing may be added.
    if (fromSystemPercent == 100)
        QCOMPARE(result.added, 0);
}

void TestJoin::intoEmptySystem()
{
    // An empty system shows one blank column that is no system column: the first record goes to
    // column 1, even when that column's flag slot still holds an old system's flag.
    SystemTable table = tableOf({numbered(1), numbered(2)}, {1, 1});
    // Clears the table and sets both counters to zero by hand, to reach the empty state described
    // above after a system with set flags.
    table.clearTable();
    SystemTableBuilder::setColumnCount(table, 0);
    SystemTableBuilder::setSelectedCount(table, 0);
    // If the blank column on show counted as part of the system, both blank records would be
    // skipped as already held. All three records must be added.
    const Column blank = columnOf("1111111111111");
    const SystemFileData file = fileOf({blank, numbered(7), blank}, {0, 1, 0});

    const Join::Outcome result = Join::join(table, file);
    QCOMPARE(result.added, 3);
    QCOMPARE(Join::summaryText(result), QStringLiteral("System 1: 0, system 2: 3    Wszystkich: 3"));
    QCOMPARE(table.gridColumnCount(), 4);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.selectedCount(), 1);
    QCOMPARE(table.headerText(1), QStringLiteral("1"));
    // The old system had this flag set; the record's 0 must replace it.
    QVERIFY(!table.flag(1));
    QVERIFY(table.flag(2));
    QCOMPARE(table.cellCode(2, 1), numbered(7)[0]);
    QCOMPARE(table.countLineText(), QStringLiteral("Zbývajících kombinací: 1 (Všechny kombinace: 3)"));
}

void TestJoin::sameFileAddsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::vector<Column> columns;
    std::vector<std::uint8_t> flags;
    for (int i = 0; i < 1000; ++i) {
        // Multiples of 7919 stay far below 8^13, so the 1000 columns are distinct.
        columns.push_back(numbered(std::int64_t(i) * 7919));
        flags.push_back(std::uint8_t(i % 3 != 0));
    }
    const QString file = dir.filePath(QStringLiteral("system.stp"));
    QVERIFY(SystemFile::write(file, fileOf(columns, flags)).ok());

    SystemTable table;
    QVERIFY(SystemFile::open(file, table).ok());
    // Taken after opening, so the comparison below shows that joining the same file changed
    // nothing.
    const TableState before = stateOf(table);
    const SystemFile::ReadResult<Join::Outcome> joined = Join::joinFile(file, table);
    QVERIFY(joined.ok());
    QCOMPARE(joined->status, Join::Status::Joined);
    QCOMPARE(Join::summaryText(joined.value()),
             QStringLiteral("System 1: 1000, system 2: 0    Wszystkich: 1000"));
    QVERIFY(stateOf(table) == before);
}

void TestJoin::capacity_data()
{
    QTest::addColumn<int>("systemSize");
    QTest::addColumn<int>("newRecords");
    QTest::addColumn<int>("duplicates");
    QTest::addColumn<bool>("refused");
    // The duplicates would not fit if they counted, so the capacity test must use the new columns
    // alone.
    QTest::newRow("fills to capacity") << SystemTable::Capacity - 2 << 2 << 5 << false;
    QTest::newRow("one past capacity") << SystemTable::Capacity - 2 << 3 << 5 << true;
    QTest::newRow("full system, duplicates only") << SystemTable::Capacity << 0 << 10 << false;
    QTest::newRow("full system, one new") << SystemTable::Capacity << 1 << 0 << true;
}

void TestJoin::capacity()
{
    QFETCH(int, systemSize);
    QFETCH(int, newRecords);
    QFETCH(int, duplicates);
    QFETCH(bool, refused);

    std::vector<Column> columns;
    for (int i = 0; i < systemSize; ++i)
        columns.push_back(numbered(i));
    // All flags are set, here and in the file, so the selected count must equal the column count
    // after a successful join.
    SystemTable table = tableOf(columns, std::vector<std::uint8_t>(std::size_t(systemSize), 1));
    std::vector<Column> file;
    // Ten duplicates reach number 279, which must lie below systemSize to be in the system
    // already. The new records start at systemSize, the first number the system does not hold.
    for (int i = 0; i < duplicates; ++i)
        file.push_back(numbered(std::int64_t(i) * 31));
    for (int i = 0; i < newRecords; ++i)
        file.push_back(numbered(std::int64_t(systemSize) + i));
    const SystemFileData data = fileOf(file, std::vector<std::uint8_t>(file.size(), 1));

    const TableState before = stateOf(table);
    const Join::Outcome result = Join::join(table, data);
    // The counts are reported for a refused join too: one past capacity gives a total of Capacity
    // + 1.
    QCOMPARE(result.before, systemSize);
    QCOMPARE(result.added, newRecords);
    QCOMPARE(result.total, systemSize + newRecords);
    if (refused) {
        QCOMPARE(result.status, Join::Status::CapacityExceeded);
        // A refusal must leave no partial result, even though the first new records would still
        // have fitted.
        QVERIFY(stateOf(table) == before);
    } else {
        QCOMPARE(result.status, Join::Status::Joined);
        QCOMPARE(table.columnCount(), systemSize + newRecords);
        QCOMPARE(table.selectedCount(), systemSize + newRecords);
        QCOMPARE(table.gridColumnCount(), systemSize + newRecords + 1);
    }
}

QTEST_GUILESS_MAIN(TestJoin)
#include "tst_join.moc"
