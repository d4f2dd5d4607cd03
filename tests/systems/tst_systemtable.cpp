/*
 * These tests fix the rules of the in-memory system table and of the small types it shows: cell
 * codes and tip patterns. Cell codes are checked in both directions between number, text and the
 * three tips. Tables are filled by writeColumn or assign, then toggled or cleared, and the flags,
 * counters and texts are read back. Columns count from 1, because grid column 0 holds the match
 * numbers. Where columns are written one at a time, the counters are set afterwards through
 * SystemTableBuilder.
 */
#include "SystemTableBuilder.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"
#include "systems/TipPattern.h"

#include <QTest>

#include <array>

class TestSystemTable : public QObject
{
    Q_OBJECT

private slots:
    void cellCodes_data();
    void cellCodes();
    void tipsText_data();
    void tipsText();
    void startsEmpty();
    void toggleAndCountLine();
    void toggleOutsideDoesNothing_data();
    void toggleOutsideDoesNothing();
    void assignAndClear();
};

void TestSystemTable::cellCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Entry code - 1 is the text of a code. Digits stand in the order 1, 0, 2, which is why both
    // tips 1 and 0 read 10 and not 01.
    const char *texts[] = {"", "1", "0", "2", "10", "12", "02", "102"};
    for (int code = 1; code <= 8; ++code)
        QTest::addRow("code %d", code) << code << QString::fromLatin1(texts[code - 1]);
}

void TestSystemTable::cellCodes()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(Cells::text(static_cast<std::uint8_t>(code)), text);
    QCOMPARE(int(Cells::codeOf(text)), code);
    // The tips are taken from the text, so one row checks every direction. For 12, t1 and t2 are
    // true and t0 is false, which must give code 6 again.
    const bool t1 = text.contains(QLatin1Char('1'));
    const bool t0 = text.contains(QLatin1Char('0'));
    const bool t2 = text.contains(QLatin1Char('2'));
    QCOMPARE(int(Cells::codeOfTips(t1, t0, t2)), code);
    QCOMPARE(Cells::containsDigit(static_cast<std::uint8_t>(code), Cells::Digit1), t1);
    QCOMPARE(Cells::containsDigit(static_cast<std::uint8_t>(code), Cells::Digit0), t0);
    QCOMPARE(Cells::containsDigit(static_cast<std::uint8_t>(code), Cells::Digit2), t2);
}

void TestSystemTable::tipsText_data()
{
    QTest::addColumn<bool>("t1");
    QTest::addColumn<bool>("t0");
    QTest::addColumn<bool>("t2");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << false << false << false << QString();
    QTest::newRow("2 and 1 read 12") << true << false << true << QStringLiteral("12");
    QTest::newRow("all read 102") << true << true << true << QStringLiteral("102");
    QTest::newRow("0 and 2") << false << true << true << QStringLiteral("02");
}

void TestSystemTable::tipsText()
{
    QFETCH(bool, t1);
    QFETCH(bool, t0);
    QFETCH(bool, t2);
    QFETCH(QString, text);
    TipPattern p;
    // The buttons are pressed in the order 2, 1, 0, so the text can only come out right if it
    // follows the fixed order 1, 0, 2.
    p.setButton(5, 2, t2);
    p.setButton(5, 1, t1);
    p.setButton(5, 0, t0);
    QCOMPARE(p.tipsText(5), text);
    QVERIFY(!p.isMixed(5));
    // A selector other than 0, 1 or 2 sets the mixed state instead of a button. Clearing it in
    // each pass makes the next selector set it anew, and shows that no button was recorded.
    for (int selector : {3, 4, 5, -1}) {
        p.setButton(5, selector, true);
        QVERIFY(p.isMixed(5));
        p.setMixed(5, false);
        QVERIFY(!p.isButtonDown(5, selector));
    }
}

void TestSystemTable::startsEmpty()
{
    SystemTable t;
    QVERIFY(t.isEmpty());
    QCOMPARE(t.gridColumnCount(), 2);
    QCOMPARE(t.headerText(1), QString());
    QCOMPARE(t.cellText(1, 1), QString());
    QCOMPARE(t.columnCount(), 0);
    QCOMPARE(t.selectedCount(), 0);
    QVERIFY(!t.flag(1));
    // A click on the blank column of an empty system changes nothing.
    QVERIFY(!t.toggleColumn(1));
    QVERIFY(!t.flag(1));
}

void TestSystemTable::toggleAndCountLine()
{
    SystemTable t;
    std::array<std::uint8_t, 13> codes;
    codes.fill(2);
    // All three columns are written as selected, and the counters are then set to 3 and 3 to agree
    // with them.
    for (int c = 1; c <= 3; ++c)
        t.writeColumn(c, codes.data(), true);
    SystemTableBuilder::setColumnCount(t, 3);
    SystemTableBuilder::setSelectedCount(t, 3);
    QCOMPARE(t.gridColumnCount(), 4);
    QCOMPARE(t.headerText(3), QStringLiteral("3"));
    // With every column selected the line gives only the total; once one is switched off it shows
    // the remaining count as well, here 2 of 3.
    QCOMPARE(t.countLineText(), QStringLiteral("Všechny kombinace: 3"));

    QVERIFY(t.toggleColumn(2));
    QVERIFY(!t.flag(2));
    QCOMPARE(t.selectedCount(), 2);
    QCOMPARE(t.countLineText(), QStringLiteral("Zbývajících kombinací: 2 (Všechny kombinace: 3)"));

    QVERIFY(t.toggleColumn(2));
    QVERIFY(t.flag(2));
    QCOMPARE(t.countLineText(), QStringLiteral("Všechny kombinace: 3"));
}

void TestSystemTable::toggleOutsideDoesNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("match-number column") << 0;
    // The table in this test has columns 1 and 2, so 3 is the first one past the end.
    QTest::newRow("right of the last column") << 3;
    QTest::newRow("far right") << 1000;
    QTest::newRow("negative") << -1;
}

void TestSystemTable::toggleOutsideDoesNothing()
{
    QFETCH(int, column);
    SystemTable t;
    std::array<std::uint8_t, 13> codes;
    codes.fill(3);
    t.writeColumn(1, codes.data(), true);
    t.writeColumn(2, codes.data(), true);
    SystemTableBuilder::setColumnCount(t, 2);
    SystemTableBuilder::setSelectedCount(t, 2);
    QVERIFY(!t.toggleColumn(column));
    QCOMPARE(t.selectedCount(), 2);
    QVERIFY(t.flag(1) && t.flag(2));
}

void TestSystemTable::assignAndClear()
{
    SystemTable t;
    std::vector<std::uint8_t> codes(13 * SystemTable::Capacity, 8);
    t.assign(codes, SystemTable::Capacity, true);
    QCOMPARE(t.gridColumnCount(), SystemTable::Capacity + 1);
    QCOMPARE(t.selectedCount(), SystemTable::Capacity);
    QCOMPARE(t.cellText(SystemTable::Capacity, 13), QStringLiteral("102"));
    // Asking one column past a full table must give an empty text.
    QCOMPARE(t.cellText(SystemTable::Capacity + 1, 13), QString());
    QVERIFY(t.flag(SystemTable::Capacity));

    t.clearTable();
    QCOMPARE(t.gridColumnCount(), 2);
    QVERIFY(t.isEmpty());
    // Counters belong to the caller.
    QCOMPARE(t.columnCount(), SystemTable::Capacity);

    // Clearing left the column count at capacity, so it is assign that resets both counters. The
    // true passed here must not select the blank column, as there are no columns to select.
    t.assign({}, 0, true);
    QCOMPARE(t.columnCount(), 0);
    QCOMPARE(t.selectedCount(), 0);
    QVERIFY(!t.flag(1));
}

// Runs without any application object, which these tests of plain values do not need.
QTEST_APPLESS_MAIN(TestSystemTable)
#include "tst_systemtable.moc"
