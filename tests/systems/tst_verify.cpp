#include "systems/Cells.h"
#include "systems/Verify.h"

#include "ReferenceCover.h"

#include "Patterns.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <random>

Q_DECLARE_METATYPE(TipPattern)
Q_DECLARE_METATYPE(TipRanges)

namespace {

// A random system of `count` columns: mostly single tips, with `multi` per mille of cells holding
// any code 1 to 8 (empty, doubles, all three), flags random when `someUnselected`.
void randomSystem(std::mt19937 &rng, int count, int multi, bool someUnselected,
                  std::vector<std::uint8_t> &codes, std::vector<std::uint8_t> &flags)
{
    codes.clear();
    flags.clear();
    for (int c = 0; c < count; ++c) {
        for (int m = 0; m < 13; ++m) {
            const bool odd = static_cast<int>(rng() % 1000) < multi;
            codes.push_back(static_cast<std::uint8_t>(odd ? 1 + rng() % 8 : 2 + rng() % 3));
        }
        flags.push_back(someUnselected ? static_cast<std::uint8_t>(rng() % 4 != 0) : 1);
    }
}

} // namespace

class TestVerify : public QObject
{
    Q_OBJECT

private slots:
    void againstBruteForce_data();
    void againstBruteForce();
    void reportsABreakingResult();
    void scanningGivesWhatTheSearchGives_data();
    void scanningGivesWhatTheSearchGives();
    void provesColumnsOfManyTips();
    void answersInTheRightPlural_data();
    void answersInTheRightPlural();
};

void TestVerify::againstBruteForce_data()
{
    QTest::addColumn<TipPattern>("pattern");
    QTest::addColumn<TipRanges>("ranges");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("multi");
    QTest::addColumn<bool>("someUnselected");

    QTest::newRow("one open match, one column")
        << Patterns::fromLetters("3") << Patterns::OpenRanges << 1 << 0 << false;
    QTest::newRow("three open, a few columns")
        << Patterns::fromLetters("333") << Patterns::OpenRanges << 3 << 0 << false;
    QTest::newRow("five open, many columns")
        << Patterns::fromLetters("33333") << Patterns::OpenRanges << 40 << 0 << false;
    QTest::newRow("six open, unselected columns count for nothing")
        << Patterns::fromLetters("333333") << Patterns::OpenRanges << 60 << 0 << true;
    QTest::newRow("cells with several tips or none")
        << Patterns::fromLetters("3333") << Patterns::OpenRanges << 6 << 300 << false;
    QTest::newRow("doubles and fixed matches between")
        << Patterns::fromLetters("3af3bgc3") << Patterns::OpenRanges << 12 << 100 << true;
    QTest::newRow("ranges leave a band")
        << Patterns::fromLetters("333333") << TipRanges{1, 3, 2, 4, 0, 2} << 20 << 0 << false;
    QTest::newRow("ranges allow nothing")
        << Patterns::fromLetters("333") << TipRanges{0, 0, 0, 0, 0, 0} << 3 << 0 << false;
    QTest::newRow("a mixed match with no tip allows nothing")
        << Patterns::fromLetters("3x3") << Patterns::OpenRanges << 3 << 0 << false;
    QTest::newRow("no column selected")
        << Patterns::fromLetters("33") << Patterns::OpenRanges << 0 << 0 << false;
    QTest::newRow("columns outside the pattern's tips")
        << Patterns::fromLetters("aaa") << Patterns::OpenRanges << 5 << 0 << false;
}

void TestVerify::againstBruteForce()
{
    QFETCH(TipPattern, pattern);
    QFETCH(TipRanges, ranges);
    QFETCH(int, columns);
    QFETCH(int, multi);
    QFETCH(bool, someUnselected);

    std::mt19937 rng(7u);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::uint8_t> codes, flags;
        randomSystem(rng, columns, multi, someUnselected, codes, flags);
        const ReferenceCoverResult expected = referenceWorstHits(pattern, ranges, codes, flags);
        const Result<Verify::Outcome> got = Verify::check(pattern, ranges, codes, flags);
        QVERIFY(got.ok());
        QCOMPARE(got->results, expected.results);
        QCOMPARE(got->worst, expected.worst);
        if (expected.results == 0)
            continue;
        // The reported result is allowed and gets exactly the worst number of hits.
        const auto allowed = referenceAllowedResults(pattern, ranges);
        QVERIFY(std::find(allowed.begin(), allowed.end(), got->worstResult) != allowed.end());
        int best = 0;
        for (std::size_t c = 0; c < flags.size(); ++c) {
            if (flags[c])
                best = std::max(best, referenceHits(pattern, codes.data() + c * 13, got->worstResult));
        }
        QCOMPARE(best, got->worst);
    }
}

void TestVerify::reportsABreakingResult()
{
    // Columns 11, 00, 22 in two open matches (the fixed ones "1"): every result is one tip away at
    // most, so they hold "12" but not "13"; the first result one tip away is 1 then 0.
    const TipPattern pattern = Patterns::fromLetters("33");
    std::vector<std::uint8_t> codes;
    for (const int digit : {0, 1, 2}) {
        codes.push_back(Cells::codeOfDigit(digit));
        codes.push_back(Cells::codeOfDigit(digit));
        codes.insert(codes.end(), 11, Cells::codeOfDigit(0));
    }
    const Result<Verify::Outcome> got = Verify::check(pattern, Patterns::OpenRanges, codes);
    QVERIFY(got.ok());
    QCOMPARE(got->results, 9);
    QCOMPARE(got->worst, 12);
    QVERIFY(got->holds(1));
    QVERIFY(!got->holds(0));
    QCOMPARE(got->worstResultText(), QStringLiteral("1011111111111"));
}

void TestVerify::scanningGivesWhatTheSearchGives_data()
{
    againstBruteForce_data();
}

// The scan over columns, used where cells of several tips would make the breadth-first start too
// large, forced here on the same systems: the same worst case and the same worst result.
void TestVerify::scanningGivesWhatTheSearchGives()
{
    QFETCH(TipPattern, pattern);
    QFETCH(TipRanges, ranges);
    QFETCH(int, columns);
    QFETCH(int, multi);
    QFETCH(bool, someUnselected);

    std::mt19937 rng(11u);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::uint8_t> codes, flags;
        randomSystem(rng, columns, multi, someUnselected, codes, flags);
        const Result<Verify::Outcome> search = Verify::check(pattern, ranges, codes, flags);
        const Result<Verify::Outcome> scan = Verify::check(pattern, ranges, codes, flags, 0);
        QVERIFY(search.ok());
        QVERIFY(scan.ok());
        QCOMPARE(scan->results, search->results);
        QCOMPARE(scan->worst, search->worst);
        if (search->results > 0)
            QCOMPARE(scan->worstResultText(), search->worstResultText());
    }
}

// A hand-made or joined system whose mixed cells hold two or three tips: far more start words
// than the space has results. It is proven all the same; each column covers every result its
// cells allow.
void TestVerify::provesColumnsOfManyTips()
{
    const TipPattern pattern = Patterns::openMixed(13);
    std::mt19937 rng(5u);
    std::vector<std::uint8_t> codes;
    // 3,000 columns, each with eight cells "102" and the rest "10" or "12": 3^8 * 2^5 start words
    // each, 20 million in all, against 1.6 million results.
    for (int c = 0; c < 3000; ++c) {
        for (int m = 0; m < 13; ++m)
            codes.push_back(m < 8 ? std::uint8_t(8) : std::uint8_t(5 + rng() % 2));
        std::shuffle(codes.end() - 13, codes.end(), rng);
    }
    const Result<Verify::Outcome> got = Verify::check(pattern, Patterns::OpenRanges, codes);
    QVERIFY(got.ok());
    QCOMPARE(got->results, 1594323);
    // The reported result is one that gets exactly the worst number of hits from its best column.
    int best = 0;
    for (std::size_t c = 0; c * 13 < codes.size(); ++c)
        best = std::max(best, referenceHits(pattern, codes.data() + c * 13, got->worstResult));
    QCOMPARE(best, got->worst);
    // And no result gets fewer: every result's hits from the columns, the plain way, for a sample.
    for (int i = 0; i < 2000; ++i) {
        std::array<std::uint8_t, 13> result{};
        for (auto &digit : result)
            digit = static_cast<std::uint8_t>(rng() % 3);
        int hits = 0;
        for (std::size_t c = 0; c * 13 < codes.size(); ++c)
            hits = std::max(hits, referenceHits(pattern, codes.data() + c * 13, result));
        QVERIFY(hits >= got->worst);
    }
    // The same system with the search forced: the same outcome.
    const Result<Verify::Outcome> searched =
        Verify::check(pattern, Patterns::OpenRanges, codes, {}, std::int64_t(1) << 40);
    QVERIFY(searched.ok());
    QCOMPARE(searched->worst, got->worst);
    QCOMPARE(searched->worstResultText(), got->worstResultText());
}

// The answers of Prověř záruku at counts of 1, 2 to 4 and 5 and more.
void TestVerify::answersInTheRightPlural_data()
{
    QTest::addColumn<qlonglong>("results");
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<int>("worst");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("fails");
    const auto row = [](const char *name, qlonglong results, bool restricted, int worst, const char *holds,
                        const char *fails) {
        QTest::newRow(name) << results << restricted << worst << QString::fromUtf8(holds) << QString::fromUtf8(fails);
    };
    row("1 result, 1 hit", 1, false, 1, "Záruka 12 platí: nejhorší z 1 výsledku má 1 zásah.",
        "Záruka 12 neplatí: výsledek 1111111111111 má jen 1 zásah.");
    row("1 result the filters allow", 1, true, 13,
        "Záruka 12 platí: nejhorší z 1 výsledku, který filtry připouštějí, má 13 zásahů.",
        "Záruka 12 neplatí: výsledek 1111111111111 má jen 13 zásahů.");
    row("3 results, 2 hits", 3, false, 2, "Záruka 12 platí: nejhorší z 3 výsledků má 2 zásahy.",
        "Záruka 12 neplatí: výsledek 1111111111111 má jen 2 zásahy.");
    row("4 results, 4 hits", 4, true, 4, "Záruka 12 platí: nejhorší z 4 výsledků, které filtry připouštějí, má 4 zásahy.",
        "Záruka 12 neplatí: výsledek 1111111111111 má jen 4 zásahy.");
    row("5 results, 5 hits", 5, false, 5, "Záruka 12 platí: nejhorší z 5 výsledků má 5 zásahů.",
        "Záruka 12 neplatí: výsledek 1111111111111 má jen 5 zásahů.");
    row("81 results, 12 hits", 81, false, 12, "Záruka 12 platí: nejhorší z 81 výsledků má 12 zásahů.",
        "Záruka 12 neplatí: výsledek 1111111111111 má jen 12 zásahů.");
    row("0 hits", 27, false, 0, "Záruka 12 platí: nejhorší z 27 výsledků má 0 zásahů.",
        "Záruka 12 neplatí: výsledek 1111111111111 má jen 0 zásahů.");
}

void TestVerify::answersInTheRightPlural()
{
    QFETCH(qlonglong, results);
    QFETCH(bool, restricted);
    QFETCH(int, worst);
    QFETCH(QString, holds);
    QFETCH(QString, fails);
    QCOMPARE(Verify::holdsText(12, results, restricted, worst), holds);
    QCOMPARE(Verify::failsText(12, QStringLiteral("1111111111111"), worst), fails);
}

QTEST_GUILESS_MAIN(TestVerify)
#include "tst_verify.moc"
