#include "systems/Cells.h"
#include "systems/Generation.h"
#include "systems/Reduction.h"
#include "systems/SystemFile.h"
#include "systems/Verify.h"

#include "ReferenceCover.h"

#include "Patterns.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <set>

Q_DECLARE_METATYPE(TipPattern)
Q_DECLARE_METATYPE(TipRanges)

namespace {

// Every column is one the pattern and ranges allow (fixed matches with their fixed text, mixed
// matches with one allowed tip), and none is there twice.
void verifyColumnsAllowed(const TipPattern &pattern, const TipRanges &ranges,
                          const std::vector<std::uint8_t> &codes)
{
    const auto allowed = referenceAllowedResults(pattern, ranges);
    const std::set<std::array<std::uint8_t, 13>> allowedSet(allowed.begin(), allowed.end());
    std::set<std::array<std::uint8_t, 13>> seen;
    for (std::size_t c = 0; c * 13 < codes.size(); ++c) {
        std::array<std::uint8_t, 13> result{};
        for (int m = 1; m <= 13; ++m) {
            const std::uint8_t code = codes[c * 13 + static_cast<std::size_t>(m - 1)];
            if (!pattern.isMixed(m)) {
                QCOMPARE(code, pattern.tipsCode(m));
                continue;
            }
            QVERIFY2(code >= Cells::codeOfDigit(0) && code <= Cells::codeOfDigit(2),
                     "a mixed cell of one tip");
            result[static_cast<std::size_t>(m - 1)] = static_cast<std::uint8_t>(code - Cells::codeOfDigit(0));
        }
        QVERIFY2(allowedSet.count(result), "a column the pattern and ranges allow");
        QVERIFY2(seen.insert(result).second, "each column once");
    }
}

} // namespace

class TestReduction : public QObject
{
    Q_OBJECT

private slots:
    void coversWithinTheGuarantee_data();
    void coversWithinTheGuarantee();
    void meetsTheBoundWherePerfectCodesExist_data();
    void meetsTheBoundWherePerfectCodesExist();
    void stopMidwayKeepsACompleteSystem();
    void sameInputSameColumns();
    void guarantee13KeepsWhatGenerationKeeps();
    void systemFileRecordsTheMethod();
};

void TestReduction::coversWithinTheGuarantee_data()
{
    QTest::addColumn<TipPattern>("pattern");
    QTest::addColumn<TipRanges>("ranges");
    QTest::addColumn<int>("guarantee");

    struct Space
    {
        const char *name;
        const char *pattern;
        TipRanges ranges;
    };
    const Space spaces[] = {
        {"one open match", "3", Patterns::OpenRanges},
        {"two open", "33", Patterns::OpenRanges},
        {"three open", "333", Patterns::OpenRanges},
        {"four open", "3333", Patterns::OpenRanges},
        {"five open", "33333", Patterns::OpenRanges},
        {"six open", "333333", Patterns::OpenRanges},
        {"doubles", "aabbcc", Patterns::OpenRanges},
        {"triples and doubles", "333aac", Patterns::OpenRanges},
        {"fixed matches between", "3f3d3a", Patterns::OpenRanges},
        {"six open, one or two draws", "333333", TipRanges{0, 13, 1, 2, 0, 13}},
        {"six open, a narrow band", "333333", TipRanges{2, 3, 1, 3, 1, 2}},
        {"ranges that split the space", "33333", TipRanges{0, 1, 0, 13, 3, 5}},
        {"doubles with ranges", "3a3b3c", TipRanges{1, 4, 0, 2, 0, 13}},
    };
    for (const Space &space : spaces) {
        for (int g = 1; g <= 3; ++g)
            QTest::addRow("%s, guarantee %d", space.name, 13 - g)
                << Patterns::fromLetters(space.pattern) << space.ranges << g;
    }
}

void TestReduction::coversWithinTheGuarantee()
{
    QFETCH(TipPattern, pattern);
    QFETCH(TipRanges, ranges);
    QFETCH(int, guarantee);

    Reduction reduction(pattern, ranges, guarantee, 20000);
    reduction.runAll();
    QVERIFY(reduction.finished());
    const std::vector<std::uint8_t> &codes = reduction.columns();
    QCOMPARE(codes.size(), std::size_t(reduction.kept()) * 13);
    verifyColumnsAllowed(pattern, ranges, codes);

    const ReferenceCoverResult brute = referenceWorstHits(pattern, ranges, codes);
    QCOMPARE(reduction.allowedCount(), brute.results);
    QVERIFY2(brute.worst >= 13 - guarantee, "every allowed result gets the guarantee (brute force)");
    const Result<Verify::Outcome> proof = Verify::check(pattern, ranges, codes);
    QVERIFY(proof.ok());
    QVERIFY2(proof->holds(guarantee), "every allowed result gets the guarantee (proof)");
    QCOMPARE(proof->worst, brute.worst);

    Generator greedy(pattern, ranges, guarantee);
    greedy.runAll();
    QCOMPARE(reduction.greedyCount(), greedy.kept());
    QVERIFY2(reduction.kept() <= greedy.kept(), "never more columns than the greedy");
    QVERIFY(reduction.kept() >= reduction.lowerBound());
}

void TestReduction::meetsTheBoundWherePerfectCodesExist_data()
{
    QTest::addColumn<int>("mixed");
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<int>("columns");
    // Perfect codes: every result lies within g of exactly one column, 3^k over the neighbourhood.
    QTest::newRow("4 matches, 12: the Hamming code of length 4") << 4 << 1 << 9;
    QTest::newRow("11 matches, 11: the Golay code") << 11 << 2 << 729;
    QTest::newRow("13 matches, 12: the Hamming code of length 13") << 13 << 1 << 59049;
}

void TestReduction::meetsTheBoundWherePerfectCodesExist()
{
    QFETCH(int, mixed);
    QFETCH(int, guarantee);
    QFETCH(int, columns);
    const TipPattern pattern = Patterns::openMixed(mixed);
    Reduction reduction(pattern, Patterns::OpenRanges, guarantee);
    reduction.runAll();
    QCOMPARE(reduction.lowerBound(), columns);
    QCOMPARE(reduction.kept(), columns);
    // Met the bound, so the budget was not spent.
    QVERIFY(reduction.examined() < reduction.total());
    const Result<Verify::Outcome> proof = Verify::check(pattern, Patterns::OpenRanges, reduction.columns());
    QVERIFY(proof.ok());
    QCOMPARE(proof->worst, 13 - guarantee);
}

void TestReduction::stopMidwayKeepsACompleteSystem()
{
    const TipPattern pattern = Patterns::openMixed(13);
    Reduction reduction(pattern, Patterns::OpenRanges, 2);
    int previous = 0;
    for (int slice = 0; slice < 3; ++slice) {
        reduction.run(1);
        QVERIFY(!reduction.finished());
        QVERIFY(reduction.kept() > 0);
        if (previous > 0)
            QVERIFY(reduction.kept() <= previous);
        previous = reduction.kept();
        // What a Stop here would keep: a system that holds "11".
        const Result<Verify::Outcome> proof =
            Verify::check(pattern, Patterns::OpenRanges, reduction.columns());
        QVERIFY(proof.ok());
        QVERIFY(proof->holds(2));
        QCOMPARE(reduction.columns().size(), std::size_t(reduction.kept()) * 13);
    }
}

void TestReduction::sameInputSameColumns()
{
    const TipPattern pattern = Patterns::fromLetters("3333a3333");
    const TipRanges ranges{0, 13, 1, 6, 0, 13};
    Reduction first(pattern, ranges, 2, 3000);
    Reduction second(pattern, ranges, 2, 3000);
    first.runAll();
    // Slices of another size reach the same system: the budget counts work, not calls.
    while (!second.finished())
        second.run(7);
    QCOMPARE(first.columns(), second.columns());
}

void TestReduction::guarantee13KeepsWhatGenerationKeeps()
{
    const TipPattern pattern = Patterns::fromLetters("3a3f3");
    const TipRanges ranges{1, 3, 0, 2, 0, 13};
    Reduction reduction(pattern, ranges, 0);
    reduction.runAll();
    Generator generator(pattern, ranges, 0);
    generator.runAll();
    QCOMPARE(reduction.kept(), generator.kept());
    QCOMPARE(reduction.columns(), generator.columns());
}

void TestReduction::systemFileRecordsTheMethod()
{
    SystemFileData data;
    data.header.pattern = Patterns::fromLetters("33");
    data.header.guaranteeIndex = 1;
    data.header.ranges = Patterns::OpenRanges;
    data.codes.assign(13, Cells::codeOfDigit(0));
    data.flags = {1};

    data.header.method = SystemFile::MethodEconomical;
    QByteArray bytes = SystemFile::serialize(data);
    QCOMPARE(int(bytes.at(59)), 1);
    SystemFile::ReadResult<SystemFileData> read = SystemFile::parse(bytes);
    QVERIFY(read.ok());
    QCOMPARE(read->header.method, SystemFile::MethodEconomical);

    data.header.method = SystemFile::MethodGreedy;
    bytes = SystemFile::serialize(data);
    QCOMPARE(int(bytes.at(59)), 0);
    QCOMPARE(SystemFile::parse(bytes)->header.method, SystemFile::MethodGreedy);

    // A byte this program never writes still reads, and changes nothing else.
    bytes[59] = char(0xC8);
    read = SystemFile::parse(bytes);
    QVERIFY(read.ok());
    QCOMPARE(read->header.method, 200);
    QCOMPARE(read->header.pattern, data.header.pattern);
    QCOMPARE(read->header.ranges, data.header.ranges);
    QCOMPARE(read->codes, data.codes);
}

QTEST_GUILESS_MAIN(TestReduction)
#include "tst_reduction.moc"
