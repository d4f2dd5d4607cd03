#include "tools/Chances.h"

#include "ReferenceChances.h"
#include "SystemTableBuilder.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

using Probabilities = Estimates::Probabilities;
constexpr double Tolerance = 1e-12;
constexpr double Space = 1594323.0; // 3^13

Probabilities uniform(double p1, double p0, double p2)
{
    Probabilities p;
    p.fill({p1, p0, p2});
    return p;
}

// Columns from texts of 13 cells separated by commas ("1,0,2,10,..."), or 13 one-tip characters.
std::vector<std::uint8_t> columns(const QStringList &texts)
{
    std::vector<std::uint8_t> codes;
    for (const QString &t : texts) {
        const QStringList cells =
            t.contains(QLatin1Char(',')) ? t.split(QLatin1Char(',')) : t.split(QString(), Qt::SkipEmptyParts);
        Q_ASSERT(cells.size() == 13);
        for (const QString &cell : cells)
            codes.push_back(Cells::codeOf(cell == QLatin1String("-") ? QString() : cell));
    }
    return codes;
}

QString describe(const Chances::Outcome &o)
{
    QString s;
    for (int k = 0; k < 4; ++k)
        s += QStringLiteral("p%1=%2 ").arg(13 - k).arg(o.atLeast[static_cast<std::size_t>(k)], 0, 'g', 17);
    for (int k = 0; k < 4; ++k)
        s += QStringLiteral("e%1=%2 ").arg(13 - k).arg(o.expected[static_cast<std::size_t>(k)], 0, 'g', 17);
    return s;
}

bool near(const Chances::Outcome &a, const Chances::Outcome &b)
{
    for (int k = 0; k < 4; ++k) {
        if (std::abs(a.atLeast[static_cast<std::size_t>(k)] - b.atLeast[static_cast<std::size_t>(k)]) >
                Tolerance ||
            std::abs(a.expected[static_cast<std::size_t>(k)] - b.expected[static_cast<std::size_t>(k)]) >
                Tolerance)
            return false;
    }
    return a.columns == b.columns;
}

} // namespace

Q_DECLARE_METATYPE(Probabilities)

class TestChances : public QObject
{
    Q_OBJECT

private slots:
    void handComputed_data();
    void handComputed();
    void againstBruteForce_data();
    void againstBruteForce();
    void tableSkipsUnselectedColumns();
    void emptySystem();
    void tooManyMultiTipCellsRefused();
    void columnProbability();
    void money();
    void texts_data();
    void texts();
    void significant_data();
    void significant();
};

void TestChances::handComputed_data()
{
    QTest::addColumn<Probabilities>("p");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QList<double>>("atLeast");
    QTest::addColumn<QList<double>>("expected");

    // One column of 13 "1" at one chance in two: 13 hits 1/2^13, 12 hits 13/2^13, 11 hits 78/2^13,
    // 10 hits 286/2^13.
    const double half13 = 1.0 / 8192;
    QTest::newRow("one column") << uniform(0.5, 0.25, 0.25) << QStringList{QStringLiteral("1111111111111")}
                                << QList<double>{half13, 14 * half13, 92 * half13, 378 * half13}
                                << QList<double>{half13, 13 * half13, 78 * half13, 286 * half13};

    // Certain tips: a column equal to them wins 13, one with a single other tip 12.
    QTest::newRow("certain, hit") << uniform(1, 0, 0)
                                  << QStringList{QStringLiteral("1111111111111"),
                                                 QStringLiteral("0111111111111")}
                                  << QList<double>{1, 1, 1, 1} << QList<double>{1, 1, 0, 0};
    QTest::newRow("certain, two misses") << uniform(1, 0, 0) << QStringList{QStringLiteral("0211111111111")}
                                         << QList<double>{0, 0, 1, 1} << QList<double>{0, 0, 1, 0};

    // Matches 1 and 2 open in all nine ways, the rest fixed "1"; the estimates make matches 3 to
    // 12 a certain "1" and rule "1" out in match 13. So no column wins 13, exactly one wins 12,
    // four win 11 and four 10.
    Probabilities ruledOut = uniform(1, 0, 0);
    ruledOut[0] = {0.2, 0.3, 0.5};
    ruledOut[1] = {0.6, 0.3, 0.1};
    ruledOut[12] = {0, 0.5, 0.5};
    QStringList nine;
    for (const char *pair : {"11", "10", "12", "01", "00", "02", "21", "20", "22"})
        nine << QLatin1String(pair) + QStringLiteral("11111111111");
    QTest::newRow("fixed match ruled out")
        << ruledOut << nine << QList<double>{0, 1, 1, 1} << QList<double>{0, 1, 4, 4};

    // An even round: every probability is a count of results divided by 3^13. The nine words of
    // the ternary Hamming code on matches 1 to 4 (each result of those four is within one tip of
    // exactly one of them), nine fixed single tips after them:
    //   13: 9 results; 12: 9 x 19 (one miss among the nine fixed) + 72 (one miss among the four)
    //   = 243; 11: 9 x 163 + 72 x 19 = 2835; 10: 9 x 835 + 72 x 163 = 19251.
    // Each column alone: 1 result with 13 hits, 26 with 12, 4 x 78 = 312 with 11, 8 x 286 = 2288
    // with 10.
    QStringList tetracode;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            const int word[4] = {a, b, (a + b) % 3, (a + 2 * b) % 3};
            QString text;
            for (const int d : word)
                text += Cells::tipChar(d);
            tetracode << text + QStringLiteral("111111111");
        }
    }
    const Probabilities even = uniform(1.0 / 3, 1.0 / 3, 1.0 / 3);
    QTest::newRow("even round, Hamming code")
        << even << tetracode << QList<double>{9 / Space, 243 / Space, 2835 / Space, 19251 / Space}
        << QList<double>{9 / Space, 9 * 26 / Space, 9 * 312 / Space, 9 * 2288 / Space};

    // An even round and one column with a fixed double and the triple: the results where it misses
    // j times are the coefficients of 3 (2 + z) (1 + 2z)^11: 6, 135, 1386 and 8580. It stands for
    // 2 x 3 single combinations of 13 hits in one result each, so each of them gets 12 hits in 26
    // results, 11 in 312 and 10 in 2288.
    QTest::newRow("even round, double and triple")
        << even << QStringList{QStringLiteral("10,102,1,1,1,1,1,1,1,1,1,1,1")}
        << QList<double>{6 / Space, 141 / Space, 1527 / Space, 10107 / Space}
        << QList<double>{6 / Space, 6 * 26 / Space, 6 * 312 / Space, 6 * 2288 / Space};

    // An empty cell never hits: at best 12.
    QTest::newRow("empty cell") << uniform(1, 0, 0)
                                << QStringList{QStringLiteral("-,1,1,1,1,1,1,1,1,1,1,1,1")}
                                << QList<double>{0, 1, 1, 1} << QList<double>{0, 1, 0, 0};
}

void TestChances::handComputed()
{
    QFETCH(Probabilities, p);
    QFETCH(QStringList, system);
    QFETCH(QList<double>, atLeast);
    QFETCH(QList<double>, expected);
    const Result<Chances::Outcome> r = Chances::compute(p, columns(system));
    QVERIFY2(r.ok(), qPrintable(r.error()));
    for (int k = 0; k < 4; ++k) {
        QVERIFY2(std::abs(r->atLeast[static_cast<std::size_t>(k)] - atLeast[k]) < Tolerance,
                 qPrintable(describe(r.value())));
        QVERIFY2(std::abs(r->expected[static_cast<std::size_t>(k)] - expected[k]) < Tolerance,
                 qPrintable(describe(r.value())));
    }
    QCOMPARE(r->columns, system.size());
    // The plain loop agrees with every hand count.
    QVERIFY2(near(r.value(), referenceChances(p, columns(system), {})),
             qPrintable(describe(referenceChances(p, columns(system), {}))));
}

void TestChances::againstBruteForce_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("open");
    for (quint32 seed = 1; seed <= 28; ++seed) {
        const int open = static_cast<int>(seed % 7); // 0 to 6 open matches
        QTest::addRow("seed %u, %d open", seed, open) << seed << open;
    }
    // A few columns that differ in every match: the walk covers all 3^13 results.
    for (quint32 seed = 101; seed <= 103; ++seed)
        QTest::addRow("seed %u, 13 open", seed) << seed << 13;
}

void TestChances::againstBruteForce()
{
    QFETCH(quint32, seed);
    QFETCH(int, open);
    QRandomGenerator rng(seed);

    // Random estimates, now and then with a tip ruled out or a certain one.
    Probabilities p;
    for (auto &match : p) {
        std::array<double, 3> w{};
        for (double &v : w)
            v = rng.bounded(1.0) + 0.01;
        if (rng.bounded(6) == 0)
            w[rng.bounded(3)] = 0;
        if (rng.bounded(12) == 0)
            w = {0, 0, 0}, w[rng.bounded(3)] = 1;
        const double sum = w[0] + w[1] + w[2];
        for (int d = 0; d < 3; ++d)
            match[static_cast<std::size_t>(d)] = w[static_cast<std::size_t>(d)] / sum;
    }

    // Which matches vary, and the common cell of the others (any of the eight).
    std::array<bool, 13> isOpen{};
    for (int n = 0; n < open;) {
        const int m = rng.bounded(13);
        if (!isOpen[static_cast<std::size_t>(m)]) {
            isOpen[static_cast<std::size_t>(m)] = true;
            ++n;
        }
    }
    // Mostly single tips; the plain loop looks at every single combination, so their number per
    // column is kept small.
    std::array<std::uint8_t, 13> fixed{};
    int combinations = 1;
    for (auto &code : fixed) {
        code = rng.bounded(3) == 0 ? static_cast<std::uint8_t>(1 + rng.bounded(8))
                                   : Cells::codeOfDigit(static_cast<int>(rng.bounded(3)));
        const int tips = code == 8 ? 3 : code >= 5 ? 2 : 1;
        if (combinations * tips > 12)
            code = Cells::codeOfDigit(0);
        else
            combinations *= tips;
    }

    const int count =
        open == 13 ? 2 + static_cast<int>(rng.bounded(3)) : 1 + static_cast<int>(rng.bounded(20));
    std::vector<std::uint8_t> codes;
    std::vector<std::uint8_t> flags;
    for (int c = 0; c < count; ++c) {
        for (int m = 0; m < 13; ++m) {
            std::uint8_t code = fixed[static_cast<std::size_t>(m)];
            if (isOpen[static_cast<std::size_t>(m)]) {
                // Mostly single tips, as generated systems hold; joined ones may carry any cell.
                code = rng.bounded(8) == 0 ? static_cast<std::uint8_t>(1 + rng.bounded(8))
                                           : Cells::codeOfDigit(rng.bounded(3));
            }
            codes.push_back(code);
        }
        flags.push_back(rng.bounded(5) == 0 ? 0 : 1);
    }

    const Result<Chances::Outcome> fast = Chances::compute(p, codes, flags);
    QVERIFY2(fast.ok(), qPrintable(fast.error()));
    const Chances::Outcome plain = referenceChances(p, codes, flags);
    QVERIFY2(near(fast.value(), plain),
             qPrintable(QStringLiteral("fast %1\nplain %2").arg(describe(fast.value()), describe(plain))));
}

void TestChances::tableSkipsUnselectedColumns()
{
    const std::vector<std::uint8_t> codes = columns(
        {QStringLiteral("1111111111111"), QStringLiteral("2222222222222"), QStringLiteral("1111111111110")});
    SystemTable table;
    table.assign(codes, 3, true);
    table.setFlag(1, false);
    SystemTableBuilder::setSelectedCount(table, 2);
    const Probabilities p = uniform(0.6, 0.3, 0.1);
    const Result<Chances::Outcome> fromTable = Chances::compute(p, table);
    const Result<Chances::Outcome> fromCodes = Chances::compute(p, codes, {0, 1, 1});
    QVERIFY(fromTable.ok() && fromCodes.ok());
    QVERIFY(near(fromTable.value(), fromCodes.value()));
    QCOMPARE(fromTable->columns, 2);
    // Without the first column no result of 13 "1" wins 13.
    QVERIFY(fromTable->atLeast[0] < Chances::compute(p, codes)->atLeast[0]);
}

void TestChances::emptySystem()
{
    const Probabilities p = uniform(0.5, 0.3, 0.2);
    SystemTable table;
    const Result<Chances::Outcome> r = Chances::compute(p, table);
    QVERIFY(r.ok());
    QCOMPARE(r->columns, 0);
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(r->atLeast[static_cast<std::size_t>(k)], 0.0);
        QCOMPARE(r->expected[static_cast<std::size_t>(k)], 0.0);
    }
    // All columns switched off counts as none.
    const Result<Chances::Outcome> off = Chances::compute(p, columns({QStringLiteral("1111111111111")}), {0});
    QVERIFY(off.ok());
    QCOMPARE(off->atLeast[3], 0.0);
}

void TestChances::tooManyMultiTipCellsRefused()
{
    // Sixty columns, each with one single tip and the triple everywhere else: every match differs
    // between them, and each column alone stands for 3^12 starting points.
    std::vector<std::uint8_t> codes;
    for (int c = 0; c < 60; ++c) {
        for (int m = 0; m < 13; ++m)
            codes.push_back(m == c % 13 ? Cells::codeOfDigit(c / 13 % 3) : std::uint8_t(8));
    }
    const Result<Chances::Outcome> r = Chances::compute(uniform(0.5, 0.3, 0.2), codes);
    QVERIFY(!r.ok());
    QVERIFY(r.error().contains(QStringLiteral("šance nelze spočítat")));
}

void TestChances::columnProbability()
{
    Probabilities p = uniform(0.5, 0.3, 0.2);
    p[12] = {0, 0.4, 0.6};
    const std::vector<std::uint8_t> one = columns({QStringLiteral("1,0,2,10,12,02,102,1,1,1,1,1,2")});
    const double expected = 0.5 * 0.3 * 0.2 * 0.8 * 0.7 * 0.5 * 1.0 * std::pow(0.5, 5) * 0.6;
    QVERIFY(std::abs(Chances::columnProbability(p, one.data()) - expected) < 1e-15);
    // The tip the estimates rule out: no chance at all.
    const std::vector<std::uint8_t> ruled = columns({QStringLiteral("1111111111111")});
    QCOMPARE(Chances::columnProbability(p, ruled.data()), 0.0);
    // It is the chance of 13 hits of the column alone.
    QVERIFY(std::abs(Chances::compute(p, one)->atLeast[0] - expected) < 1e-15);
}

void TestChances::money()
{
    Chances::Outcome o;
    o.expected = {0.001, 0.02, 0.3, 2.5};
    const Chances::Money m = Chances::money(o, {100000, 5000, 200, 10}, 48, 0.5);
    QVERIFY(std::abs(m.winnings - (100 + 100 + 60 + 25)) < 1e-9);
    QCOMPARE(m.cost, 24.0);
    QVERIFY(std::abs(m.balance - (285 - 24)) < 1e-9);
}

void TestChances::texts_data()
{
    QTest::addColumn<double>("probability");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("oneIn");
    QTest::newRow("even") << 0.5 << QStringLiteral("50 %") << QStringLiteral("1 : 2");
    QTest::newRow("four digits") << 0.123456 << QStringLiteral("12,35 %") << QStringLiteral("1 : 8");
    QTest::newRow("small") << 1.0 / 1594323 << QStringLiteral("0,00006272 %")
                           << QStringLiteral("1 : 1") + QChar(0xA0) + QStringLiteral("594") + QChar(0xA0) +
                                  QStringLiteral("323");
    QTest::newRow("certain") << 1.0 << QStringLiteral("100 %") << QStringLiteral("1 : 1");
    QTest::newRow("none") << 0.0 << QStringLiteral("0 %") << QStringLiteral("—");
}

void TestChances::texts()
{
    QFETCH(double, probability);
    QFETCH(QString, percent);
    QFETCH(QString, oneIn);
    QCOMPARE(Chances::percentText(probability), percent);
    QCOMPARE(Chances::oneInText(probability), oneIn);
}

void TestChances::significant_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << 0.003300781234567 << QStringLiteral("0.00330078123");
    QTest::newRow("above one") << 7.369990123 << QStringLiteral("7.36999012");
    QTest::newRow("one") << 1.0 << QStringLiteral("1.00000000");
    QTest::newRow("carry") << 9.99999999987 << QStringLiteral("10.0000000");
    QTest::newRow("tiny") << 6.2722e-7 << QStringLiteral("0.000000627220000");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
}

void TestChances::significant()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Chances::significantText(value, 9), text);
}

QTEST_GUILESS_MAIN(TestChances)
#include "tst_chances.moc"
