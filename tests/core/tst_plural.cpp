// The Czech plural forms the windows' count texts are built with.

#include "core/Plural.h"

#include <QTest>

// Checks the two Czech plural helpers against one table: a row holds a count and the word expected
// from each helper, and Qt Test runs the check once per row.
class TestPlural : public QObject
{
    Q_OBJECT

private slots:
    void formOfEachCount_data();
    void formOfEachCount();
};

void TestPlural::formOfEachCount_data()
{
    QTest::addColumn<qlonglong>("count");
    QTest::addColumn<QString>("hits");   // 1, 2 to 4, the rest
    QTest::addColumn<QString>("ofResults"); // after "z": 1, the rest
    // The count is a qlonglong because a streamed value must have its column's exact type; it also
    // names the row.
    const auto row = [](qlonglong n, const char *hits, const char *of) {
        QTest::addRow("%lld", n) << n << QString::fromUtf8(hits) << QString::fromUtf8(of);
    };
    row(0, "zásahů", "výsledků");
    row(1, "zásah", "výsledku");
    row(2, "zásahy", "výsledků");
    row(3, "zásahy", "výsledků");
    row(4, "zásahy", "výsledků");
    row(5, "zásahů", "výsledků");
    row(11, "zásahů", "výsledků");
    row(12, "zásahů", "výsledků");
    // The whole number decides, not its last digit: 21 goes with 5, not with 1.
    row(21, "zásahů", "výsledků");
    row(22, "zásahů", "výsledků");
    row(101, "zásahů", "výsledků");
    row(1594323, "zásahů", "výsledků");
}

void TestPlural::formOfEachCount()
{
    QFETCH(qlonglong, count);
    QFETCH(QString, hits);
    QFETCH(QString, ofResults);
    QCOMPARE(Plural::czech(count, QStringLiteral("zásah"), QStringLiteral("zásahy"), QStringLiteral("zásahů")), hits);
    // Not reached when the comparison above fails, since QCOMPARE then returns.
    QCOMPARE(Plural::czechOf(count, QStringLiteral("výsledku"), QStringLiteral("výsledků")), ofResults);
}

QTEST_GUILESS_MAIN(TestPlural)
#include "tst_plural.moc"
