/*
 * Checks the cost figures of a reduced betting system against rows worked out by hand.
 * Comma-separated texts become a tip pattern and the columns of a SystemTable, and Cost::compute()
 * turns pattern, table and price into figures that are compared as numbers and as formatted text.
 * Two counts run through the rows: the full system multiplies the tips of the 13 matches, while
 * the reduced one adds up the combinations of the selected columns. Where a table is filled column
 * by column, its grid size, column count and selected count are set afterwards and have to agree
 * with what was written.
 */
#include "SystemTableBuilder.h"
#include "tools/Cost.h"

#include "systems/Cells.h"
#include "systems/SystemTable.h"
#include "systems/TipPattern.h"

#include <QTest>

#include <array>

namespace {

// 13 comma-separated fields: "#" marks a mixed match, then its allowed tips.
TipPattern pattern(const QString &fields)
{
    // Digits are searched for anywhere in a field, so "02" and "20" set the same buttons. A field
    // without digits switches all three off but still needs its place between the commas: split()
    // keeps empty parts, and the position gives the match number.
    TipPattern p;
    const QStringList list = fields.split(QLatin1Char(','));
    Q_ASSERT(list.size() == 13);
    for (int m = 1; m <= 13; ++m) {
        const QString &f = list.at(m - 1);
        p.setMixed(m, f.startsWith(QLatin1Char('#')));
        p.setButton(m, 1, f.contains(QLatin1Char('1')));
        p.setButton(m, 0, f.contains(QLatin1Char('0')));
        p.setButton(m, 2, f.contains(QLatin1Char('2')));
    }
    return p;
}

// A column from 13 comma-separated cell texts.
std::array<std::uint8_t, 13> column(const QString &cells)
{
    std::array<std::uint8_t, 13> c{};
    const QStringList list = cells.split(QLatin1Char(','));
    Q_ASSERT(list.size() == 13);
    // Matches count from 0 here, but from 1 in pattern().
    for (int m = 0; m < 13; ++m)
        c[static_cast<std::size_t>(m)] = Cells::codeOf(list.at(m));
    return c;
}

// Serves both as a pattern and as a column. Either way it stands for one combination, so n
// selected columns of it give n combinations.
const QString kSingles = QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1");

} // namespace

// Qt Test runs a slot once for each row of its partner ending in _data. QFETCH finds the values by
// column name, so names and types have to match in both.
class TestCost : public QObject
{
    Q_OBJECT

private slots:
    void fullCombinations_data();
    void fullCombinations();
    void tickets_data();
    void tickets();
    void figures_data();
    void figures();
    void combinationsBeyond32Bits();
    void formatAmount_data();
    void formatAmount();
    void labels_data();
    void labels();
};

// Expected values are products over the matches: three triples and two doubles give 3 x 3 x 3 x 2
// x 2 = 108, and 13 triples give 3^13 = 1594323.
void TestCost::fullCombinations_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qint64>("full");
    QTest::newRow("13 single tips") << kSingles << qint64(1);
    QTest::newRow("three triples, two doubles")
        << QStringLiteral("#102,#102,#102,#10,#12,1,1,1,1,1,1,1,1") << qint64(108);
    // Fixed matches count by their tips just like mixed ones.
    QTest::newRow("fixed triple and double") << QStringLiteral("102,02,1,1,1,1,1,1,1,1,1,1,1") << qint64(6);
    // A match without tips is a factor of 1, since a 0 would wipe out the whole product. The
    // second field is mixed and has no tips either.
    QTest::newRow("no tip counts 1") << QStringLiteral(",#,,,,,,,,,,,") << qint64(1);
    QTest::newRow("all open") << QStringLiteral(
                                     "#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102")
                              << qint64(1594323);
}

void TestCost::fullCombinations()
{
    QFETCH(QString, pattern);
    QFETCH(qint64, full);
    // The variable from QFETCH hides the helper of the same name, hence the leading "::". The cast
    // gives both sides of QCOMPARE the same type.
    QCOMPARE(qint64(Cost::fullCombinations(::pattern(pattern))), full);
}

// A ticket holds eight bets, and a started ticket counts whole: 9 / 8 is rounded up to 2 and 17 /
// 8 to 3. The full tickets at 8 and 16 must not be rounded up further.
void TestCost::tickets_data()
{
    QTest::addColumn<int>("bets");
    QTest::addColumn<int>("tickets");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("8 fill one") << 8 << 1;
    QTest::newRow("9 need two") << 9 << 2;
    QTest::newRow("16 fill two") << 16 << 2;
    QTest::newRow("17 need three") << 17 << 3;
}

void TestCost::tickets()
{
    QFETCH(int, bets);
    QFETCH(int, tickets);
    QCOMPARE(Cost::ticketsFor(bets), tickets);
}

// Flag i tells whether column i is selected. Costs are price times combinations, and the factor is
// the full count divided by the reduced one.
void TestCost::figures_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<double>("price");
    QTest::addColumn<qint64>("full");
    QTest::addColumn<qint64>("reduced");
    QTest::addColumn<int>("bets");
    QTest::addColumn<int>("tickets");
    QTest::addColumn<QString>("fullCost");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("factor");

    QTest::newRow("one column of single tips")
        << kSingles << QStringList{kSingles} << QList<bool>{true} << 0.5 << qint64(1) << qint64(1) << 1 << 1
        << QStringLiteral("0,50") << QStringLiteral("0,50") << QStringLiteral("1,00");

    // A double and a triple: 2 x 3 = 6 single combinations; the unselected column adds nothing.
    const QString pat = QStringLiteral("#102,#102,#102,#10,#12,1,1,1,1,1,1,1,1");
    // The costs are 108 x 2 = 216 and 6 x 2 = 12, the factor is 108 / 6 = 18. Six combinations are
    // still one bet, because bets count columns. If it were counted, the second column would add
    // 27 combinations.
    QTest::newRow("double and triple count 6")
        << pat
        << QStringList{QStringLiteral("10,102,1,1,1,1,1,1,1,1,1,1,1"),
                       QStringLiteral("102,102,102,1,1,1,1,1,1,1,1,1,1")}
        << QList<bool>{true, false} << 2.0 << qint64(108) << qint64(6) << 1 << 1 << QStringLiteral("216,00")
        << QStringLiteral("12,00") << QStringLiteral("18,00");

    // Ten columns, the third unselected: 9 bets on 2 tickets, 108 / 9 = 12.
    QTest::newRow("nine selected need two tickets")
        << pat << QStringList(10, kSingles)
        << QList<bool>{true, true, false, true, true, true, true, true, true, true} << 1.0 << qint64(108)
        << qint64(9) << 9 << 2 << QStringLiteral("108,00") << QStringLiteral("9,00")
        << QStringLiteral("12,00");

    QTest::newRow("every column removed")
        << pat << QStringList{kSingles, kSingles} << QList<bool>{false, false} << 0.5 << qint64(108)
        << qint64(0) << 0 << 0 << QStringLiteral("54,00") << QStringLiteral("0,00") << QStringLiteral("???");

    QTest::newRow("price 0") << pat << QStringList{kSingles} << QList<bool>{true} << 0.0 << qint64(108)
                             << qint64(1) << 1 << 1 << QStringLiteral("0,00") << QStringLiteral("0,00")
                             << QStringLiteral("???");

    // 1 / 3 of a combination.
    QTest::newRow("factor below 1") << kSingles << QStringList{QStringLiteral("102,1,1,1,1,1,1,1,1,1,1,1,1")}
                                    << QList<bool>{true} << 0.5 << qint64(1) << qint64(3) << 1 << 1
                                    << QStringLiteral("0,50") << QStringLiteral("1,50")
                                    << QStringLiteral("0,33");
}

void TestCost::figures()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, columns);
    QFETCH(QList<bool>, flags);
    QFETCH(double, price);
    QFETCH(qint64, full);
    QFETCH(qint64, reduced);
    QFETCH(int, bets);
    QFETCH(int, tickets);
    QFETCH(QString, fullCost);
    QFETCH(QString, cost);
    QFETCH(QString, factor);

    SystemTable table;
    int selected = 0;
    for (int c = 1; c <= columns.size(); ++c) {
        const bool flag = flags.at(c - 1);
        // The array is a temporary that lives until the end of this statement, so the pointer is
        // valid only during the call.
        table.writeColumn(c, column(columns.at(c - 1)).data(), flag);
        selected += flag ? 1 : 0;
    }
    // The grid is one column wider than the data. All three counts come from the same lists as the
    // columns, which keeps the table consistent.
    table.setGridColumnCount(int(columns.size()) + 1);
    SystemTableBuilder::setColumnCount(table, int(columns.size()));
    SystemTableBuilder::setSelectedCount(table, selected);

    const Cost::Figures f = Cost::compute(::pattern(pattern), table, price);
    QCOMPARE(qint64(f.fullCombinations), full);
    QCOMPARE(qint64(f.combinations), reduced);
    QCOMPARE(f.bets, bets);
    QCOMPARE(f.tickets, tickets);
    const QString comma = QStringLiteral(",");
    QCOMPARE(Cost::formatAmount(f.fullCost, comma), fullCost);
    QCOMPARE(Cost::formatAmount(f.cost, comma), cost);
    QCOMPARE(Cost::factorText(f, comma), factor);
}

void TestCost::combinationsBeyond32Bits()
{
    // 1347 columns of 13 triples cover 1347 x 1594323 = 2,147,553,081 combinations, past 2^31 - 1.
    const auto triples = column(QStringLiteral("102,102,102,102,102,102,102,102,102,102,102,102,102"));
    // Codes are laid out column after column, 13 for each. The expected total is reached only if
    // all 1347 columns count as selected.
    std::vector<std::uint8_t> codes;
    for (int c = 0; c < 1347; ++c)
        codes.insert(codes.end(), triples.begin(), triples.end());
    SystemTable table;
    table.assign(std::move(codes), 1347, true);
    const Cost::Figures f = Cost::compute(pattern(kSingles), table, 1.0);
    QCOMPARE(qint64(f.combinations), Q_INT64_C(2147553081));
    // 1347 / 8 = 168.375, rounded up to 169.
    QCOMPARE(f.tickets, 169);
    QCOMPARE(Cost::formatAmount(f.cost, QStringLiteral(".")), QStringLiteral("2.147553E+09"));
}

// Two limits apply together: two decimals and seven significant digits. Decimals lost to the
// second limit are filled with zeros, and an amount with eight digits before the point takes the
// exponent form.
void TestCost::formatAmount_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0.00");
    QTest::newRow("two decimals padded") << 216.0 << QStringLiteral("216.00");
    QTest::newRow("rounded to 2 decimals") << 12.345678 << QStringLiteral("12.35");
    QTest::newRow("below one") << 0.333333 << QStringLiteral("0.33");
    QTest::newRow("half a heller up") << 0.005 << QStringLiteral("0.01");
    QTest::newRow("below half a heller") << 0.004 << QStringLiteral("0.00");
    // 6 digits before the point leave one decimal of the seven significant ones.
    QTest::newRow("7 significant digits") << 123456.78 << QStringLiteral("123456.80");
    // 352733 x 0.35 Kč: a true half, though not exact in binary.
    QTest::newRow("binary half rounds up") << 352733 * 0.35 << QStringLiteral("123456.60");
    QTest::newRow("7 digits, no decimals left") << 1234567.891 << QStringLiteral("1234568.00");
    QTest::newRow("largest fixed") << 9999999.0 << QStringLiteral("9999999.00");
    // The form is chosen by the rounded value: 9999999.6 has seven digits before the point but
    // becomes 10000000, which has eight.
    QTest::newRow("rounds into 8 digits") << 9999999.6 << QStringLiteral("1.000000E+07");
    QTest::newRow("8 digits") << 12345678.0 << QStringLiteral("1.234568E+07");
    QTest::newRow("full system at 10 Kc") << 15943230.0 << QStringLiteral("1.594323E+07");
    QTest::newRow("negative") << -2.5 << QStringLiteral("-2.50");
    // The sign disappears together with the digits, so "-0.00" is not a valid result.
    QTest::newRow("negative rounding to zero") << -0.001 << QStringLiteral("0.00");
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QStringLiteral("???");
}

void TestCost::formatAmount()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Cost::formatAmount(value, QStringLiteral(".")), text);
    QString comma = text;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(Cost::formatAmount(value, QStringLiteral(",")), comma);
}

// The flags hold one character per column, "1" for selected. The labels are listed as factor, full
// cost, cost, combinations, bets, tickets, the order in which labels() collects them.
void TestCost::labels_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<double>("price");
    QTest::addColumn<QStringList>("labels");

    const QString open = QStringLiteral("#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102,#102");
    // Ten columns of single tips, the third unselected: 9 bets on 2 tickets.
    QTest::newRow("factor and crowns")
        << QStringLiteral("#102,#102,#102,#10,#12,1,1,1,1,1,1,1,1") << QStringLiteral("1101111111") << 0.5
        << QStringList{QStringLiteral("12,00 krát"), QStringLiteral("54,00 Kč"), QStringLiteral("4,50 Kč"),
                       QStringLiteral("9"),          QStringLiteral("9"),        QStringLiteral("2")};
    // 3^13 x 10 Kč = 15,943,230 Kč has eight digits before the point.
    QTest::newRow("ten million and more") << open << QStringLiteral("1000000000") << 10.0
                                          << QStringList{QStringLiteral("1594323,00 krát"),
                                                         QStringLiteral("1,594323E+07 Kč"),
                                                         QStringLiteral("10,00 Kč"),
                                                         QStringLiteral("1"),
                                                         QStringLiteral("1"),
                                                         QStringLiteral("1")};
    QTest::newRow("every column removed")
        << open << QStringLiteral("0000000000") << 0.5
        << QStringList{QStringLiteral("???"),     QStringLiteral("797161,50 Kč"),
                       QStringLiteral("0,00 Kč"), QStringLiteral("0"),
                       QStringLiteral("0"),       QStringLiteral("0")};
}

void TestCost::labels()
{
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(double, price);
    QFETCH(QStringList, labels);

    SystemTable table;
    int selected = 0;
    for (int c = 1; c <= flags.size(); ++c) {
        const bool flag = flags.at(c - 1) == QLatin1Char('1');
        table.writeColumn(c, column(kSingles).data(), flag);
        selected += flag ? 1 : 0;
    }
    table.setGridColumnCount(int(flags.size()) + 1);
    SystemTableBuilder::setColumnCount(table, int(flags.size()));
    SystemTableBuilder::setSelectedCount(table, selected);

    const Cost::Labels l = Cost::labels(Cost::compute(::pattern(pattern), table, price), QStringLiteral(","));
    // The extra parentheses keep the preprocessor from splitting the list at its commas.
    QCOMPARE((QStringList{l.factor, l.fullCost, l.cost, l.combinations, l.bets, l.tickets}), labels);
}

// Runs the slots without an application object. The moc include follows the class because Q_OBJECT
// is used in a .cpp file.
QTEST_APPLESS_MAIN(TestCost)
#include "tst_cost.moc"
