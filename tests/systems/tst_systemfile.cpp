/*
 * Checks the binary file of a system from both sides: which bytes SystemFile writes, and what it
 * reads back or refuses. The layout is a 68-byte header followed by 14 bytes per column, 13 codes
 * and then a flag. Random systems go through save and open and must come back equal, while
 * hand-built bytes catch a mistake that writer and reader share. Failure tests start from a filled
 * table or an existing file and compare it with its state afterwards, since a failed open, join or
 * save must change nothing. init() gives each test its own temporary folder, which path() points
 * into.
 */
#include "SystemTableBuilder.h"
#include "core/SystemReasons.h"
#include "systems/Join.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"

#include "FileBytes.h"
#include "ResultKinds.h"
#include "OtherUser.h"
#include "ReferenceJoin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <random>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// The macro has to expand to a string literal, because QStringLiteral builds its data at compile
// time. The fixtures are read from this folder; files the tests write go to the temporary folder
// instead.
const QString kFixtures = QStringLiteral(LOSAR_STP_FIXTURES);

// Joins the name on without looking whether the file exists, so a test that expects a failure has
// to check that first, as damaged() does.
QString fixture(const QString &name)
{
    return kFixtures + QLatin1Char('/') + name;
}

// Stores the value in four bytes, lowest byte first, whatever the byte order of the machine: 5
// becomes 05 00 00 00. The shifts work on the unsigned copy, so a negative value gives its two's
// complement bytes. The array must already reach offset + 3.
void putInt32(QByteArray &bytes, int offset, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A system of `count` random columns and flags, with the controls that go with a save.
struct RandomSystem
{
    SystemFileHeader controls;
    std::vector<std::uint8_t> codes;
    std::vector<std::uint8_t> flags;
};

RandomSystem randomSystem(int count, unsigned seed)
{
    // The sequence of mt19937 is fixed by the standard, and taking remainders avoids the
    // distributions, whose results differ between libraries. The same count and seed therefore
    // give the same system everywhere. Controls are drawn before codes and flags, so moving a draw
    // changes everything after it.
    std::mt19937 rng(seed);
    RandomSystem s;
    for (int m = 1; m <= 13; ++m) {
        s.controls.pattern.setMixed(m, rng() & 1);
        for (int selector : {1, 0, 2})
            s.controls.pattern.setButton(m, selector, rng() & 1);
    }
    s.controls.guaranteeIndex = int(rng() % 4);
    s.controls.ranges = {int(rng() % 14), int(rng() % 14), int(rng() % 14),
                         int(rng() % 14), int(rng() % 14), int(rng() % 14)};
    // Codes lie column after column, 13 to a column, with no flag between them; the flags have a
    // vector of their own. Valid codes run from 1 to 8, hence the 1 + rng() % 8.
    s.codes.resize(std::size_t(count) * 13);
    for (auto &code : s.codes)
        code = std::uint8_t(1 + rng() % 8);
    s.flags.resize(std::size_t(count));
    for (auto &flag : s.flags)
        flag = std::uint8_t(rng() & 1);
    return s;
}

// Builds a table from codes and flags without going through a file, so it can serve as the
// expected side of a comparison. The codes must hold 13 entries for each flag, as the number of
// columns is taken from the flags.
SystemTable tableOf(const std::vector<std::uint8_t> &codes, const std::vector<std::uint8_t> &flags)
{
    SystemTable table;
    const int count = int(flags.size());
    table.assign(codes, count, false);
    int selected = 0;
    // Table columns count from 1 and the vector from 0, hence c - 1.
    for (int c = 1; c <= count; ++c) {
        if (flags[std::size_t(c - 1)]) {
            table.setFlag(c, true);
            ++selected;
        }
    }
    // The selected count is handed over separately and must agree with the flags just set: flags
    // 1, 0, 1 give 2.
    SystemTableBuilder::setSelectedCount(table, selected);
    return table;
}

// A table some earlier work left behind, to see that a failed open or join leaves it alone.
SystemTable prefilledTable()
{
    // Five columns from a fixed seed. openReplacesSystem() depends on the five when it expects 6
    // grid columns before the open.
    const RandomSystem s = randomSystem(5, 99);
    return tableOf(s.codes, s.flags);
}

// Leaves recordCount out on purpose: the controls given to a save never had it filled in, while a
// header that was read carries the real count. roundTrip() compares the count by itself.
bool sameHeader(const SystemFileHeader &a, const SystemFileHeader &b)
{
    return a.pattern == b.pattern && a.guaranteeIndex == b.guaranteeIndex && a.ranges == b.ranges;
}

} // namespace

// QtTest calls init() before each test function and again before each data row, so no test sees
// files left by another. A function ending in _data supplies the rows for the test of the same
// name.
class TestSystemFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void headerBytes();
    void goodFixture();
    void roundTrip_data();
    void roundTrip();
    void emptySystem();
    void noRecords();
    void openReplacesSystem();

    void damaged_data();
    void damaged();
    void countAboveCapacityAtFullLength_data();
    void countAboveCapacityAtFullLength();
    void foreignHeaderAccepted();
    void cannotOpen_data();
    void cannotOpen();

    void saveOverFolderFails();
    void saveIntoReadOnlyFolderKeepsOldFile();
    void interruptedWriteKeepsOldFile();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder from the
    // disk. That removal needs a writable folder, so a test that takes permissions away has to
    // give them back.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSystemFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Pins the layout down byte by byte, against values written out by hand rather than computed by
// the code under test. The values in the header differ from one another where an exchange of two
// fields would otherwise go unnoticed.
void TestSystemFile::headerBytes()
{
    SystemFileData data;
    TipPattern &p = data.header.pattern;
    p.setMixed(1, true);
    p.setButton(1, 1, true);
    p.setButton(1, 0, true);
    p.setButton(1, 2, true);
    p.setButton(2, 0, true); // fixed "0"
    p.setMixed(13, true);
    p.setButton(13, 2, true);
    data.header.guaranteeIndex = 3;
    data.header.ranges = {1, 13, 2, 12, 3, 11}; // min1 max1 min0 max0 min2 max2
    data.header.recordCount = 77;               // not what is written: the records are
    data.codes = {2, 3, 4, 5, 6, 7, 8, 1, 1, 1, 1, 1, 1, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    data.flags = {1, 0};

    // Two columns make 68 + 2 * 14 = 96 bytes. Starting from zeros means that put() has to name
    // only the stretches that hold something; matches 3 to 12 stay zero.
    QByteArray expected(68 + 2 * 14, '\0');
    const auto put = [&expected](int at, std::initializer_list<int> bytes) {
        for (int b : bytes)
            expected[at++] = char(b);
    };
    // Four bytes per match, in the order mixed, 1, 0, 2. Match 1 has all four set; match 2 starts
    // at byte 4 and has just its 0 pressed.
    put(0, {1, 1, 1, 1, /* match 2 */ 0, 0, 1, 0});
    // Match 13 starts at 4 * (13 - 1) = 48: mixed and the 2 are set.
    put(48, {1, 0, 0, 1});
    // The file groups the three minimums before the three maximums, while the structure pairs them
    // by tip. So {1, 13, 2, 12, 3, 11} in memory becomes 1, 2, 3, 13, 12, 11 on disk.
    put(52, {3, /* min 1, 0, 2 */ 1, 2, 3, /* max 1, 0, 2 */ 13, 12, 11, /* reserved */ 0});
    // The count is 2, taken from the records, although the header said 77.
    put(60, {2, 0, 0, 0, /* mark */ 0xF1, 0, 2, 0});
    // Records follow the header without a gap: 13 codes, then the flag. The second one starts at
    // 68 + 14 = 82 and ends with the flag 0.
    put(68, {2, 3, 4, 5, 6, 7, 8, 1, 1, 1, 1, 1, 1, 1});
    put(82, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 0});
    QCOMPARE(expected.size(), 96);

    QCOMPARE(SystemFile::serialize(data), expected);
    const QString file = path(QStringLiteral("h.stp"));
    QVERIFY(SystemFile::write(file, data).ok());
    QCOMPARE(readAll(file), expected);
}

// Reads a file kept with the tests, so a change that alters writer and reader together still fails
// here. The header is checked through read(), the columns through open() into a table that already
// holds another system.
void TestSystemFile::goodFixture()
{
    const SystemFile::ReadResult<SystemFileData> read = SystemFile::read(fixture(QStringLiteral("good.stp")));
    QVERIFY(read.ok());
    const SystemFileHeader &h = read->header;
    QVERIFY(h.pattern.isMixed(1) && h.pattern.isButtonDown(1, 1) && h.pattern.isButtonDown(1, 0) &&
            h.pattern.isButtonDown(1, 2));
    QVERIFY(!h.pattern.isMixed(2));
    QCOMPARE(h.pattern.tipsText(2), QStringLiteral("10"));
    QVERIFY(h.pattern.isMixed(3) && !h.pattern.isButtonDown(3, 0));
    QCOMPARE(h.pattern.tipsText(11), QString());
    QCOMPARE(h.pattern.tipsText(12), QStringLiteral("102"));
    QCOMPARE(h.pattern.tipsText(13), QStringLiteral("2"));
    QCOMPARE(h.guaranteeIndex, 1);
    // The order is min and max for tip 1, then for tip 0, then for tip 2.
    QCOMPARE(h.ranges, (TipRanges{2, 9, 0, 3, 1, 4}));
    QCOMPARE(h.recordCount, 3);

    SystemTable table = prefilledTable();
    const SystemFile::ReadResult<SystemFileHeader> opened = SystemFile::open(fixture(QStringLiteral("good.stp")), table);
    QVERIFY(opened.ok());
    QVERIFY(sameHeader(opened.value(), h));
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.gridColumnCount(), 4);
    QVERIFY(table.flag(1));
    QVERIFY(!table.flag(2));
    // Any flag byte other than zero means selected, which is why the count line below says 2 of 3.
    QVERIFY(table.flag(3)); // stored as 0x2A
    QCOMPARE(table.countLineText(), QStringLiteral("Zbývajících kombinací: 2 (Všechny kombinace: 3)"));
    const QStringList column3 = {
        QStringLiteral("2"),  QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("12"),
        QStringLiteral("02"), QStringLiteral("1"),  QStringLiteral("1"), QStringLiteral("1"),
        QStringLiteral("1"),  QStringLiteral("1"),  QString(),           QStringLiteral("102"),
        QStringLiteral("2")};
    // Match 11 is an empty string: a blank cell is a valid content of a column and must not be
    // confused with a failed lookup.
    for (int m = 1; m <= 13; ++m)
        QCOMPARE(table.cellText(3, m), column3[m - 1]);
    QCOMPARE(table.cellText(2, 1), QStringLiteral("0"));
    QCOMPARE(table.headerText(3), QStringLiteral("3"));
}

// The sizes cover the smallest system, a small one, one that needs a progress report on the way,
// and the largest the table can hold. Different seeds keep the rows from sharing their first
// columns.
void TestSystemFile::roundTrip_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("one column") << 1 << 1u;
    QTest::newRow("a few columns") << 7 << 2u;
    QTest::newRow("past one progress step") << SystemFile::ProgressStep + 3 << 3u;
    QTest::newRow("capacity") << SystemTable::Capacity << 4u;
}

// Saves, opens and saves again. Equal tables show that nothing was lost, and equal bytes in the
// second file show that the header which open() returns can be passed straight back to save().
void TestSystemFile::roundTrip()
{
    QFETCH(int, count);
    QFETCH(unsigned, seed);
    const RandomSystem s = randomSystem(count, seed);
    const SystemTable saved = tableOf(s.codes, s.flags);

    std::vector<std::pair<int, int>> calls;
    const SystemFile::Progress progress = [&calls](int done, int total) { calls.emplace_back(done, total); };

    const QString first = path(QStringLiteral("first.stp"));
    QVERIFY(SystemFile::save(first, saved, s.controls, progress).ok());
    // For 7 columns this is 68 + 98 = 166 bytes.
    QCOMPARE(QFileInfo(first).size(), 68 + 14 * qint64(count));

    // Progress: from 0 to the record count, in order, and not once per record.
    QVERIFY(!calls.empty());
    QCOMPARE(calls.front(), std::make_pair(0, count));
    QCOMPARE(calls.back(), std::make_pair(count, count));
    for (std::size_t i = 1; i < calls.size(); ++i)
        QVERIFY(calls[i].first >= calls[i - 1].first);
    // One report for each full step, with room for three more around the start and the end. A
    // report per record would break this limit for the larger systems.
    QVERIFY(int(calls.size()) <= count / SystemFile::ProgressStep + 3);

    SystemTable opened = prefilledTable();
    // The same callback serves the open, so the calls of the save must go first; otherwise the
    // last of them would satisfy the check below.
    calls.clear();
    const SystemFile::ReadResult<SystemFileHeader> result = SystemFile::open(first, opened, progress);
    QVERIFY(result.ok());
    QCOMPARE(calls.back(), std::make_pair(count, count));
    QVERIFY(sameHeader(result.value(), s.controls));
    QCOMPARE(result->recordCount, count);
    QVERIFY(stateOf(opened) == stateOf(saved));
    // Counting the value 1 is enough here because randomSystem() makes no flags other than 0 and
    // 1.
    QCOMPARE(opened.selectedCount(), int(std::count(s.flags.begin(), s.flags.end(), 1)));
    QCOMPARE(opened.columnCount(), count);

    // Saving what was opened gives the same bytes.
    const QString second = path(QStringLiteral("second.stp"));
    QVERIFY(SystemFile::save(second, opened, result.value()).ok());
    QCOMPARE(readAll(second), readAll(first));
}

void TestSystemFile::emptySystem()
{
    // After a generation that kept nothing: the blank column's flag slot still holds the flag of
    // the old system's first column, which was selected.
    SystemTable table = tableOf(std::vector<std::uint8_t>(3 * 13, 2), {1, 1, 1});
    // The counts are set to 0 after the clearing, which leaves a blank column in the grid but no
    // columns in the system.
    table.clearTable();
    SystemTableBuilder::setColumnCount(table, 0);
    SystemTableBuilder::setSelectedCount(table, 0);

    const QString file = path(QStringLiteral("empty.stp"));
    QVERIFY(SystemFile::save(file, table, SystemFileHeader()).ok());
    const QByteArray bytes = readAll(file);
    // The blank column is written as a record even though the system has none, so the count in the
    // file is 1 and not 0.
    QCOMPARE(bytes.size(), 68 + 14);
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // from a C string would stop.
    QCOMPARE(bytes.mid(60, 4), QByteArray("\x01\x00\x00\x00", 4));
    // Code 1 is the blank cell, repeated for the 13 matches. The flag must be 0 in spite of the
    // one left in the table's slot.
    QCOMPARE(bytes.mid(68), QByteArray(13, '\x01') + QByteArray(1, '\0'));

    SystemTable opened = prefilledTable();
    QVERIFY(SystemFile::open(file, opened).ok());
    // An empty system does not come back as zero columns: the blank record counts as one
    // unselected column. Compare noRecords(), where the file has no record and the count stays 0.
    QCOMPARE(opened.columnCount(), 1);
    QCOMPARE(opened.selectedCount(), 0);
    QCOMPARE(opened.gridColumnCount(), 2);
    QVERIFY(!opened.flag(1));
    for (int m = 1; m <= 13; ++m)
        QCOMPARE(opened.cellText(1, m), QString());
    QCOMPARE(opened.countLineText(), QStringLiteral("Zbývajících kombinací: 0 (Všechny kombinace: 1)"));
}

void TestSystemFile::noRecords()
{
    // A header with no records at all is a valid file; it opens as an empty system.
    const QString file = path(QStringLiteral("none.stp"));
    QVERIFY(writeAll(file, SystemFile::serialize(SystemFileData())));
    QCOMPARE(QFileInfo(file).size(), 68);
    SystemTable table = prefilledTable();
    QVERIFY(SystemFile::open(file, table).ok());
    QVERIFY(table.isEmpty());
    // The grid keeps its blank column even without records, so it has 2 columns here, just as it
    // has for a single record.
    QCOMPARE(table.gridColumnCount(), 2);
    QCOMPARE(table.columnCount(), 0);
    QCOMPARE(table.selectedCount(), 0);
    QVERIFY(!table.flag(1));
}

void TestSystemFile::openReplacesSystem()
{
    // A selected and an unselected column, opened over a bigger system: its columns beyond are gone.
    SystemFileData data;
    data.codes.assign(2 * 13, 3);
    data.flags = {1, 0};
    const QString file = path(QStringLiteral("two.stp"));
    QVERIFY(SystemFile::write(file, data).ok());

    SystemTable table = prefilledTable();
    // The grid is one wider than the system: 6 for five columns here, and 3 for the two that
    // replace them.
    QCOMPARE(table.gridColumnCount(), 6);
    QVERIFY(SystemFile::open(file, table).ok());
    QCOMPARE(table.gridColumnCount(), 3);
    QCOMPARE(table.columnCount(), 2);
    QVERIFY(table.flag(1));
    QVERIFY(!table.flag(2));
    QVERIFY(!table.hasHeader(3));
    QCOMPARE(table.countLineText(), QStringLiteral("Zbývajících kombinací: 1 (Všechny kombinace: 2)"));
}

void TestSystemFile::damaged_data()
{
    QTest::addColumn<QString>("name");
    // Each entry is both the label of the row and the name of a fixture, so a new damaged file
    // needs nothing but its name here.
    const char *names[] = {
        "empty.stp",
        "short_header.stp",
        "bad_mark.stp",
        "negative_count.stp",
        "negative_count_wrapping.stp",
        "count_above_capacity.stp",
        "short_file.stp",
        "long_file.stp",
        "count_too_small.stp",
        "bad_code_0.stp",
        "bad_code_9.stp",
        "bad_code_255.stp",
    };
    for (const char *name : names)
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Takes each damaged file through the three ways in, read(), open() and joinFile(). All must call
// it BadFormat, and the latter two must leave the table as it was.
void TestSystemFile::damaged()
{
    QFETCH(QString, name);
    const QString file = fixture(name);
    // A fixture that is not there would fail as CannotOpen further down; this says plainly which
    // file is missing.
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));

    const SystemFile::ReadResult<SystemFileData> read = SystemFile::read(file);
    QVERIFY(failureKind(read) == SystemFile::Error::BadFormat);

    SystemTable table = prefilledTable();
    const TableState before = stateOf(table);
    QVERIFY(failureKind(SystemFile::open(file, table)) == SystemFile::Error::BadFormat);
    QVERIFY(stateOf(table) == before);
    QVERIFY(failureKind(Join::joinFile(file, table)) == SystemFile::Error::BadFormat);
    QVERIFY(stateOf(table) == before);
}

void TestSystemFile::countAboveCapacityAtFullLength_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("at capacity") << SystemTable::Capacity << true;
    QTest::newRow("one above") << SystemTable::Capacity + 1 << false;
}

void TestSystemFile::countAboveCapacityAtFullLength()
{
    // The file's length agrees with its count, so only the capacity check can refuse it.
    QFETCH(int, count);
    QFETCH(bool, accepted);
    // The filler 2 is a valid code and a valid flag, and the header accepts it too, so nothing but
    // the count can be at fault. The count and the mark are then written over it.
    QByteArray bytes(68 + 14 * qsizetype(count), '\x02');
    putInt32(bytes, 60, count);
    putInt32(bytes, 64, SystemFile::FormatMark);
    const QString file = path(QStringLiteral("big.stp"));
    QVERIFY(writeAll(file, bytes));
    const SystemFile::ReadResult<SystemFileData> read = SystemFile::read(file);
    // A refused file has no value to ask for records, so -1 stands in and the comparison reports
    // it against the expected count.
    if (accepted)
        QCOMPARE(read.ok() ? read->records() : -1, count);
    else
        QVERIFY(failureKind(read) == SystemFile::Error::BadFormat);
}

void TestSystemFile::foreignHeaderAccepted()
{
    // Anything at all in the header's first 60 bytes, and any flag byte, as long as count and mark
    // agree with the file.
    std::mt19937 rng(7);
    QByteArray bytes(68 + 5 * 14, '\0');
    for (int i = 0; i < 60; ++i)
        bytes[i] = char(rng() % 256);
    // Three bytes get known values over the random ones, for the checks below. They exceed what
    // the controls produce, and two exceed 127, so reading them as signed would show up as a
    // negative number.
    bytes[52] = char(200);
    bytes[53] = char(99);
    bytes[58] = char(255);
    putInt32(bytes, 60, 5);
    putInt32(bytes, 64, SystemFile::FormatMark);
    for (int r = 0; r < 5; ++r) {
        // Codes are held to 1 to 8, unlike the header and the flags, because a code outside that
        // range makes the file invalid.
        for (int m = 0; m < 13; ++m)
            bytes[68 + 14 * r + m] = char(1 + rng() % 8);
        // Record 2 gets the flag 0 and the others something from 1 to 255. Reading turns these
        // into 1, hence 1, 1, 0, 1, 1 below.
        bytes[68 + 14 * r + 13] = char(r == 2 ? 0 : 1 + rng() % 255);
    }
    const QString file = path(QStringLiteral("foreign.stp"));
    QVERIFY(writeAll(file, bytes));

    const SystemFile::ReadResult<SystemFileData> read = SystemFile::read(file);
    QVERIFY(read.ok());
    QCOMPARE(read->records(), 5);
    QCOMPARE(read->header.guaranteeIndex, 200);
    QCOMPARE(read->header.ranges.min1, 99);
    QCOMPARE(read->header.ranges.max2, 255);
    QCOMPARE(read->header.pattern.isMixed(1), bytes[0] != 0);
    QCOMPARE(read->flags, (std::vector<std::uint8_t>{1, 1, 0, 1, 1}));
    // Records are 14 bytes apart in the file but 13 codes apart in memory. The first code of
    // record 2 is byte 68 + 28 = 96 in the file and entry 26 in the vector.
    for (int r = 0; r < 5; ++r) {
        for (int m = 0; m < 13; ++m)
            QCOMPARE(int(read->codes[std::size_t(13 * r + m)]), int(bytes[68 + 14 * r + m]));
    }
}

void TestSystemFile::cannotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("no such file.stp");
    QTest::newRow("a folder") << QStringLiteral("folder.stp");
}

void TestSystemFile::cannotOpen()
{
    QFETCH(QString, name);
    // Made for both rows, though just the second one names it. A folder must fail as CannotOpen,
    // not as a file with a bad format.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.stp")));
    SystemTable table = prefilledTable();
    const TableState before = stateOf(table);

    const SystemFile::ReadResult<SystemFileHeader> opened = SystemFile::open(path(name), table);
    QVERIFY(failureKind(opened) == SystemFile::Error::CannotOpen);
    QVERIFY(!opened.error().message.isEmpty());
    QVERIFY(stateOf(table) == before);

    const SystemFile::ReadResult<Join::Outcome> joined = Join::joinFile(path(name), table);
    QVERIFY(failureKind(joined) == SystemFile::Error::CannotOpen);
    QVERIFY(!joined.error().message.isEmpty());
    QVERIFY(stateOf(table) == before);
}

void TestSystemFile::saveOverFolderFails()
{
    const QString target = path(QStringLiteral("system.stp"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("system.stp")));
    QVERIFY(writeAll(target + QStringLiteral("/inside"), QByteArrayLiteral("kept")));
    // Hidden entries are listed too, so that a temporary file left beside the target would show in
    // the comparison at the end.
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const Status saved = SystemFile::save(target, prefilledTable(), SystemFileHeader());
    QVERIFY(!saved.ok());
    QVERIFY(!saved.error().isEmpty());
    QVERIFY(QFileInfo(target).isDir());
    QCOMPARE(readAll(target + QStringLiteral("/inside")), QByteArrayLiteral("kept"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void TestSystemFile::saveIntoReadOnlyFolderKeepsOldFile()
{
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("locked")));
    const QString target = folder + QStringLiteral("/system.stp");
    const QByteArray old = readAll(fixture(QStringLiteral("good.stp")));
    QVERIFY(writeAll(target, old));
    // Folder permissions do not stop root: the save runs as nobody, who owns the folder.
    QVERIFY(OtherUser::handOver(m_dir->path()));
    // Without write permission no entry can be created or replaced in the folder, while the
    // existing file can still be found and read.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    // The outcome comes back as bytes: empty for a save that succeeded, otherwise the error text.
    // No value at all means that the helper itself failed, which is checked apart from the save.
    const std::optional<QByteArray> answer = OtherUser::run([&] {
        const Status saved = SystemFile::save(target, prefilledTable(), SystemFileHeader());
        return saved ? QByteArray() : saved.error().toUtf8();
    });
    // Comes before the checks, since a failing check returns at once and would leave a folder that
    // cannot be cleaned up.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(answer);
    QCOMPARE(QString::fromUtf8(*answer), SystemReasons::fromErrno(EACCES));
    QCOMPARE(readAll(target), old);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("system.stp")});
}

void TestSystemFile::interruptedWriteKeepsOldFile()
{
#ifdef Q_OS_UNIX
    // A limit on the size of files this process may write makes the save fail half way, as a full
    // disk would, whoever the user is.
    const QString target = path(QStringLiteral("system.stp"));
    const QByteArray old = readAll(fixture(QStringLiteral("good.stp")));
    QVERIFY(writeAll(target, old));
    const RandomSystem s = randomSystem(2000, 5); // 28,068 bytes
    const SystemTable table = tableOf(s.codes, s.flags);

    // The old limit is kept whole and only the soft value is lowered. A process may raise its soft
    // limit again up to the hard one, so the restore works without special rights.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. With the signal ignored, the write beyond 4096 bytes
    // returns an error, which save() can then report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Status written = SystemFile::save(target, table, s.controls);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are both restored before the first check, because a failing check leaves
    // the function and the limit would go on to affect later tests.
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written.ok());
    QVERIFY(!written.error().isEmpty());
    QCOMPARE(readAll(target), old);
    // The half-written data must not stay behind under another name either.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("system.stp")});
#else
    QSKIP("needs a file size limit");
#endif
}

// Starts a QCoreApplication, so these tests run without a display; anything that needs a widget
// does not belong here.
QTEST_GUILESS_MAIN(TestSystemFile)
#include "tst_systemfile.moc"
