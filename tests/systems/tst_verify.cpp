#include "systems/Cells.h"
#include "systems/Verify.h"

#include "ReferenceCover.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <random>

Q_DECLARE_METATYPE(TipPattern)
Q_DECLARE_METATYPE(TipRanges)

namespace {

const TipRanges kOpenRanges{0, 13, 0, 13, 0, 13};

// "3" an open mixed match, "a" / "b" / "c" a mixed match with tips 10 / 12 / 02, "x" a mixed match
// with no tip, "f" a fixed match with "1", "g" a fixed match with no tip; matches beyond the text
// are fixed with "1".
TipPattern patternOf(const char *text)
{
    TipPattern p;
    for (int m = 1; m <= 13; ++m) {
        const char c = m <= static_cast<int>(std::strlen(text)) ? text[m - 1] : 'f';
        p.setMixed(m, c != 'f' && c != 'g');
        p.setButton(m, 1, c == '3' || c == 'a' || c == 'b' || c == 'f');
        p.setButton(m, 0, c == '3' || c == 'a' || c == 'c');
        p.setButton(m, 2, c == '3' || c == 'b' || c == 'c');
    }
    return p;
}

// A random system of `count` columns: mostly single tips, with `multi` per mille of cells holding
// any code 1 to 8 (empty, doubles, all three), flags random when `someUnselected`.
void randomSystem(std::mt19937 &rng, int count, int multi, bool someUnselected, std::vector<std::uint8_t> &codes,
                  std::vector<std::uint8_t> &flags)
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
};

void TestVerify::againstBruteForce_data()
{
    QTest::addColumn<TipPattern>("pattern");
    QTest::addColumn<TipRanges>("ranges");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("multi");
    QTest::addColumn<bool>("someUnselected");

    QTest::newRow("one open match, one column") << patternOf("3") << kOpenRanges << 1 << 0 << false;
    QTest::newRow("three open, a few columns") << patternOf("333") << kOpenRanges << 3 << 0 << false;
    QTest::newRow("five open, many columns") << patternOf("33333") << kOpenRanges << 40 << 0 << false;
    QTest::newRow("six open, unselected columns count for nothing")
        << patternOf("333333") << kOpenRanges << 60 << 0 << true;
    QTest::newRow("cells with several tips or none") << patternOf("3333") << kOpenRanges << 6 << 300 << false;
    QTest::newRow("doubles and fixed matches between") << patternOf("3af3bgc3") << kOpenRanges << 12 << 100 << true;
    QTest::newRow("ranges leave a band") << patternOf("333333") << TipRanges{1, 3, 2, 4, 0, 2} << 20 << 0 << false;
    QTest::newRow("ranges allow nothing") << patternOf("333") << TipRanges{0, 0, 0, 0, 0, 0} << 3 << 0 << false;
    QTest::newRow("a mixed match with no tip allows nothing") << patternOf("3x3") << kOpenRanges << 3 << 0 << false;
    QTest::newRow("no column selected") << patternOf("33") << kOpenRanges << 0 << 0 << false;
    QTest::newRow("columns outside the pattern's tips") << patternOf("aaa") << kOpenRanges << 5 << 0 << false;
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
    const TipPattern pattern = patternOf("33");
    std::vector<std::uint8_t> codes;
    for (const int digit : {0, 1, 2}) {
        codes.push_back(Cells::codeOfDigit(digit));
        codes.push_back(Cells::codeOfDigit(digit));
        codes.insert(codes.end(), 11, Cells::codeOfDigit(0));
    }
    const Result<Verify::Outcome> got = Verify::check(pattern, kOpenRanges, codes);
    QVERIFY(got.ok());
    QCOMPARE(got->results, 9);
    QCOMPARE(got->worst, 12);
    QVERIFY(got->holds(1));
    QVERIFY(!got->holds(0));
    QCOMPARE(got->worstResultText(), QStringLiteral("1011111111111"));
}

QTEST_GUILESS_MAIN(TestVerify)
#include "tst_verify.moc"
