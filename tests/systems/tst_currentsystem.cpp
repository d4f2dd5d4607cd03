/*
 * Checks that a system's table, its count line and its announcements stay in step through each
 * operation. Numbered columns are fed in as generated codes or file data, then signal spies count
 * what was announced while the table's counters and flags are read back. Every test builds its own
 * system, so the tests do not depend on each other's order.
 */
#include "systems/CurrentSystem.h"

#include "core/Texts.h"

#include "FileBytes.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

// Distinct columns by number: the digits of n in base 8 are the codes minus one.
std::array<std::uint8_t, 13> numbered(std::int64_t n)
{
    std::array<std::uint8_t, 13> column{};
    // The lowest digit goes to match 1: n = 10 is 12 in base 8, giving codes 3, 2, 1, 1 and so on.
    // Codes stay within 1 to 8, and numbers below 8 to the power 13 give distinct columns.
    for (int m = 0; m < 13; ++m, n /= 8)
        column[std::size_t(m)] = std::uint8_t(1 + n % 8);
    return column;
}

// Columns from, from + 1 and so on, back to back. Two calls share columns exactly where their
// number ranges overlap, which the join test relies on.
std::vector<std::uint8_t> codesOf(std::int64_t from, int count)
{
    std::vector<std::uint8_t> codes(std::size_t(count) * 13);
    for (int i = 0; i < count; ++i) {
        const auto column = numbered(from + i);
        std::copy(column.begin(), column.end(), codes.begin() + std::ptrdiff_t(i) * 13);
    }
    return codes;
}

// Every record gets the same flag. The header's record count is set along with the codes and flags
// so that all three agree when the data is written or joined.
SystemFileData fileOf(std::int64_t from, int count, std::uint8_t flag)
{
    SystemFileData data;
    data.codes = codesOf(from, count);
    data.flags.assign(std::size_t(count), flag);
    data.header.recordCount = count;
    return data;
}

// The count line expected while some columns are unselected. With all of them selected after a
// toggle, the line has another form, without the parentheses.
QString remaining(int selected, int all)
{
    return Texts::at(Texts::RemainingCombinations) + QString::number(selected) + QStringLiteral(" (")
        + Texts::at(Texts::AllCombinations) + QString::number(all) + QStringLiteral(")");
}

// Every announcement of one operation, in order.
struct Spies
{
    // A spy records only from its construction on, so the tests create it after the setup whose
    // signals should not count.
    explicit Spies(CurrentSystem &s)
        : reset(&s, &CurrentSystem::reset)
        , flags(&s, &CurrentSystem::flagsChanged)
        , line(&s, &CurrentSystem::countLineChanged)
    {
    }
    void clear()
    {
        reset.clear();
        flags.clear();
        line.clear();
    }
    QSignalSpy reset;
    QSignalSpy flags;
    QSignalSpy line;
};

} // namespace

class TestCurrentSystem : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void generatedSystemIsAnnouncedOnce();
    void toggleAnnouncesTheColumnAndTheCountLine();
    void aFlagPassIsOneAnnouncement();
    void setFlagsClipsToTheSystem();
    void openReplacesOrLeavesAlone();
    void joinAppendsOrRefuses();
    void clearEmptiesTheSystem();
};

void TestCurrentSystem::startsEmpty()
{
    CurrentSystem system;
    QVERIFY(system.isEmpty());
    QCOMPARE(system.table().columnCount(), 0);
    QCOMPARE(system.table().selectedCount(), 0);
    // The table keeps one data column even with no system, so dataColumnCount cannot serve as a
    // test for emptiness.
    QCOMPARE(system.table().dataColumnCount(), 1);
}

void TestCurrentSystem::generatedSystemIsAnnouncedOnce()
{
    CurrentSystem system;
    Spies spies(system);
    system.takeGenerated(codesOf(0, 5), 5);
    QCOMPARE(spies.reset.count(), 1);
    QCOMPARE(spies.flags.count(), 0);
    QCOMPARE(spies.line.count(), 1);
    QCOMPARE(spies.line.at(0).at(0).toString(), Texts::at(Texts::GeneratedCount) + QStringLiteral("5"));
    QCOMPARE(system.countLine(), spies.line.at(0).at(0).toString());
    QCOMPARE(system.table().columnCount(), 5);
    QCOMPARE(system.table().selectedCount(), 5);

    spies.clear();
    // A generation that finds nothing still replaces the previous five columns and is announced
    // like any other.
    system.takeGenerated({}, 0);
    QCOMPARE(spies.reset.count(), 1);
    QCOMPARE(system.countLine(), Texts::at(Texts::NoCombination));
    QVERIFY(system.isEmpty());
    QCOMPARE(system.table().columnCount(), 0);
}

void TestCurrentSystem::toggleAnnouncesTheColumnAndTheCountLine()
{
    CurrentSystem system;
    system.takeGenerated(codesOf(0, 3), 3);
    Spies spies(system);

    QVERIFY(system.toggleColumn(2));
    QCOMPARE(spies.reset.count(), 0);
    QCOMPARE(spies.flags.count(), 1);
    // The signal carries the first and last column of the changed range; for a single toggle both
    // are the same.
    QCOMPARE(spies.flags.at(0).at(0).toInt(), 2);
    QCOMPARE(spies.flags.at(0).at(1).toInt(), 2);
    QCOMPARE(system.countLine(), remaining(2, 3));
    QVERIFY(!system.table().flag(2));

    QVERIFY(system.toggleColumn(2));
    QCOMPARE(system.countLine(), Texts::at(Texts::AllCombinations) + QStringLiteral("3"));

    // Outside the system: nothing changes, nothing is announced.
    spies.clear();
    // Columns are numbered from 1, so 0 and 4 lie just outside a system of three.
    QVERIFY(!system.toggleColumn(0));
    QVERIFY(!system.toggleColumn(4));
    QCOMPARE(spies.flags.count() + spies.line.count() + spies.reset.count(), 0);
}

void TestCurrentSystem::aFlagPassIsOneAnnouncement()
{
    CurrentSystem system;
    system.takeGenerated(codesOf(0, 10), 10);
    Spies spies(system);

    // Clear the even columns: one flagsChanged from the first to the last column that changed.
    system.setFlagsWhere([](int c) { return c % 2 == 0; }, false);
    QCOMPARE(spies.flags.count(), 1);
    QCOMPARE(spies.flags.at(0).at(0).toInt(), 2);
    QCOMPARE(spies.flags.at(0).at(1).toInt(), 10);
    QCOMPARE(spies.line.count(), 1);
    QCOMPARE(system.table().selectedCount(), 5);
    QCOMPARE(system.countLine(), remaining(5, 10));
    for (int c = 1; c <= 10; ++c)
        QCOMPARE(system.table().flag(c), c % 2 == 1);

    // A pass that changes nothing still writes the count line, but no column needs repainting.
    spies.clear();
    system.setFlagsWhere([](int c) { return c % 2 == 0; }, false);
    QCOMPARE(spies.flags.count(), 0);
    QCOMPARE(spies.line.count(), 1);

    // Selecting again only touches the unselected columns picked (4 and 6; 5 is selected already).
    spies.clear();
    // After the first pass the odd columns are selected, so 3, 5 and 7 stay as they are. Columns 4
    // and 6 raise the count from 5 to 7.
    system.setFlagsWhere([](int c) { return c >= 3 && c <= 7; }, true);
    QCOMPARE(spies.flags.at(0).at(0).toInt(), 4);
    QCOMPARE(spies.flags.at(0).at(1).toInt(), 6);
    QCOMPARE(system.table().selectedCount(), 7);
}

void TestCurrentSystem::setFlagsClipsToTheSystem()
{
    CurrentSystem system;
    system.takeGenerated(codesOf(0, 4), 4);
    Spies spies(system);

    const std::array<std::uint8_t, 6> flags{0, 0, 7, 0, 0, 0}; // columns 0..5, two of them outside
    // The first array entry belongs to column 0. Columns 1, 3 and 4 lose their flag, hence the
    // announced range 1 to 4, although column 2 inside it does not change. Its value 7 shows that
    // any nonzero byte selects.
    system.setFlags(0, flags);
    QCOMPARE(spies.flags.count(), 1);
    QCOMPARE(spies.flags.at(0).at(0).toInt(), 1);
    QCOMPARE(spies.flags.at(0).at(1).toInt(), 4);
    QCOMPARE(system.table().selectedCount(), 1);
    QVERIFY(system.table().flag(2));
    QVERIFY(!system.table().flag(5));
    QCOMPARE(system.countLine(), remaining(1, 4));
}

void TestCurrentSystem::openReplacesOrLeavesAlone()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.stp"));
    SystemFileData data = fileOf(100, 3, 1);
    // Leaves two of the three records selected, so the selected count after opening must come from
    // the flags and not from the record count.
    data.flags[1] = 0;
    QVERIFY(SystemFile::write(good, data).ok());
    const QString bad = dir.filePath(QStringLiteral("bad.stp"));
    // The header takes 68 bytes and each record 14, so 70 bytes end two bytes into the first of
    // three records.
    QVERIFY(writeAll(bad, SystemFile::serialize(data).left(70)));

    CurrentSystem system;
    system.takeGenerated(codesOf(0, 7), 7);
    const QString before = system.countLine();
    Spies spies(system);

    // A damaged file and an absent one must both leave the system, its count line and the spies
    // untouched.
    for (const QString &name : {bad, dir.filePath(QStringLiteral("missing.stp"))}) {
        const SystemFile::ReadResult<SystemFileHeader> result = system.open(name);
        QVERIFY(!result.ok());
        QCOMPARE(spies.reset.count() + spies.line.count() + spies.flags.count(), 0);
        QCOMPARE(system.table().columnCount(), 7);
        QCOMPARE(system.countLine(), before);
    }

    const SystemFile::ReadResult<SystemFileHeader> result = system.open(good);
    QVERIFY(result.ok());
    QCOMPARE(spies.reset.count(), 1);
    QCOMPARE(system.table().columnCount(), 3);
    QCOMPARE(system.table().selectedCount(), 2);
    QCOMPARE(system.countLine(), remaining(2, 3));
}

void TestCurrentSystem::joinAppendsOrRefuses()
{
    CurrentSystem system;
    system.takeGenerated(codesOf(0, 3), 3);
    Spies spies(system);

    // Columns 1 and 2 of the file repeat columns of the system; 3 and 4 are new.
    const Join::Outcome joined = system.join(fileOf(1, 4, 1));
    QVERIFY(joined.status == Join::Status::Joined);
    QCOMPARE(joined.added, 2);
    QCOMPARE(spies.reset.count(), 1);
    QCOMPARE(system.table().columnCount(), 5);
    QCOMPARE(system.countLine(), Join::summaryText(joined));

    // The same columns again add nothing: the count line says so, and no change is announced.
    const Join::Outcome nothing = system.join(fileOf(1, 4, 1));
    QCOMPARE(nothing.added, 0);
    // The spies were not cleared after the first join, so a count of 1 means that the second sent
    // no further reset.
    QCOMPARE(spies.reset.count(), 1);
    QCOMPARE(spies.flags.count(), 0);
    QCOMPARE(system.table().columnCount(), 5);
    QCOMPARE(system.countLine(), Join::summaryText(nothing));

    // A join beyond the capacity changes nothing and says nothing.
    CurrentSystem full;
    full.takeGenerated(codesOf(0, Limits::Capacity - 1), Limits::Capacity - 1);
    Spies fullSpies(full);
    // Both records are new, and Capacity - 1 + 2 is one too many. The one that would still fit is
    // not added either: a join is taken whole or refused.
    const Join::Outcome refused = full.join(fileOf(Limits::Capacity + 10, 2, 1));
    QVERIFY(refused.status == Join::Status::CapacityExceeded);
    QCOMPARE(fullSpies.reset.count() + fullSpies.line.count(), 0);
    QCOMPARE(full.table().columnCount(), Limits::Capacity - 1);
}

void TestCurrentSystem::clearEmptiesTheSystem()
{
    CurrentSystem system;
    system.takeGenerated(codesOf(0, 3), 3);
    Spies spies(system);
    system.clear();
    QCOMPARE(spies.reset.count(), 1);
    QVERIFY(system.isEmpty());
    QCOMPARE(system.table().columnCount(), 0);
    QCOMPARE(system.table().selectedCount(), 0);
    // Clearing gives a count of zero, not the NoCombination text that an empty generation leaves.
    QCOMPARE(system.countLine(), Texts::at(Texts::AllCombinations) + QStringLiteral("0"));
}

// The guiless main suffices because the signals are observed without any window.
QTEST_GUILESS_MAIN(TestCurrentSystem)
#include "tst_currentsystem.moc"
