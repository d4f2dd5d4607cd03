/*
 * Checks the columns that Reduction picks for a TipPattern, its TipRanges and a guarantee index g,
 * where g is the number of misses allowed, so g = 1 means at least 12 hits. Most tests build a
 * Reduction, drive it with runAll or in slices with run, and then hand its columns to
 * Verify::check; small spaces are also counted by brute force and compared with the greedy
 * Generator. Others test the built-in sets and their expansion through CoverSearch, and the method
 * byte in the system file. Columns travel as one flat vector of codes, 13 for each column.
 */
#include "systems/Cells.h"
#include "systems/CoverSearch.h"
#include "systems/Generation.h"
#include "systems/Reduction.h"
#include "systems/ReductionTable.h"
#include "systems/SystemFile.h"
#include "systems/Verify.h"

#include "ReferenceCover.h"

#include "Patterns.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

// QTest passes column values through Qt's meta-type system, and these lines make both types known
// to it for addColumn and QFETCH.
Q_DECLARE_METATYPE(TipPattern)
Q_DECLARE_METATYPE(TipRanges)

namespace {

// Every column is one the pattern and ranges allow (fixed matches with their fixed text, mixed
// matches with one allowed tip), and none is there twice.
void verifyColumnsAllowed(const TipPattern &pattern, const TipRanges &ranges,
                          const std::vector<std::uint8_t> &codes)
{
    // The reference results serve as a set of digit arrays, so each column can be looked up whole.
    // A failed check below leaves just this helper: the failure is recorded and the calling test
    // goes on.
    const auto allowed = referenceAllowedResults(pattern, ranges);
    const std::set<std::array<std::uint8_t, 13>> allowedSet(allowed.begin(), allowed.end());
    std::set<std::array<std::uint8_t, 13>> seen;
    // The codes must come in full groups of 13, since the loop enters a column as soon as its
    // first code exists.
    for (std::size_t c = 0; c * 13 < codes.size(); ++c) {
        std::array<std::uint8_t, 13> result{};
        for (int m = 1; m <= 13; ++m) {
            // Matches count from 1 and cells from 0: match 5 of column 2 is cell 2 * 13 + 4 = 30.
            const std::uint8_t code = codes[c * 13 + static_cast<std::size_t>(m - 1)];
            // A fixed match must carry the pattern's own code. Its place in result stays 0, and
            // the lookup below relies on the reference results holding 0 there as well.
            if (!pattern.isMixed(m)) {
                QCOMPARE(code, pattern.tipsCode(m));
                continue;
            }
            QVERIFY2(code >= Cells::codeOfDigit(0) && code <= Cells::codeOfDigit(2),
                     "a mixed cell of one tip");
            result[static_cast<std::size_t>(m - 1)] = static_cast<std::uint8_t>(code - Cells::codeOfDigit(0));
        }
        QVERIFY2(allowedSet.count(result), "a column the pattern and ranges allow");
        // The second member of what insert returns is false when the set already holds the column,
        // which is how a duplicate shows.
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
    void sameColumnsOnAnyNumberOfCores();
    void sameSizeWhateverThePlacement_data();
    void sameSizeWhateverThePlacement();
    void targetSpacesAreMetAndProven_data();
    void targetSpacesAreMetAndProven();
    void storedSetsCoverTheirGroups();
    void doublesKeepTheirPlaces();
    void guarantee13KeepsWhatGenerationKeeps();
    void aPatternWithoutAnOpenMatchIsRefused_data();
    void aPatternWithoutAnOpenMatchIsRefused();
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
        // Each of the 13 spaces runs with one, two and three misses allowed, which gives 39 rows.
        // The label shows hits, so g = 1 reads "guarantee 12".
        for (int g = 1; g <= 3; ++g)
            QTest::addRow("%s, guarantee %d", space.name, 13 - g)
                << Patterns::fromLetters(space.pattern) << space.ranges << g;
    }
    // Mixed matches that allow one tip only ("#2", "#0") among triples and doubles: they never
    // change, but count in the ranges.
    TipPattern single = Patterns::fromLetters("3a3f3b3");
    // Match 2 is a double in the letters and becomes the one-tip "#2"; match 8 lies past the seven
    // letters and becomes the one-tip "#0".
    for (const auto &[match, tip] : {std::pair{2, 2}, std::pair{8, 0}}) {
        single.setMixed(match, true);
        // Each button is set explicitly, on for the wanted tip and off for the other two, so
        // nothing that the letters had set remains.
        for (int t : {1, 0, 2})
            single.setButton(match, t, t == tip);
    }
    for (int g = 1; g <= 3; ++g) {
        QTest::addRow("one-tip mixed matches, guarantee %d", 13 - g) << single << Patterns::OpenRanges << g;
        QTest::addRow("one-tip mixed matches with ranges, guarantee %d", 13 - g)
            << single << TipRanges{0, 3, 1, 4, 1, 13} << g;
    }
}

// Checks a finished reduction from three sides: the columns are allowed ones, two separate counts
// agree on the worst result, and the size lies between the lower bound and the greedy's size.
void TestReduction::coversWithinTheGuarantee()
{
    QFETCH(TipPattern, pattern);
    QFETCH(TipRanges, ranges);
    QFETCH(int, guarantee);

    Reduction reduction(pattern, ranges, guarantee, 20000);
    reduction.runAll();
    QVERIFY(reduction.finished());
    const std::vector<std::uint8_t> &codes = reduction.columns();
    // This comes before the column check, which walks the codes in steps of 13.
    QCOMPARE(codes.size(), std::size_t(reduction.kept()) * 13);
    verifyColumnsAllowed(pattern, ranges, codes);

    // The brute-force count gives the number of allowed results and the fewest hits that any of
    // them gets from its best column. With guarantee 2 that worst value must be at least 11.
    const ReferenceCoverResult brute = referenceWorstHits(pattern, ranges, codes);
    QCOMPARE(reduction.allowedCount(), brute.results);
    QVERIFY2(brute.worst >= 13 - guarantee, "every allowed result gets the guarantee (brute force)");
    const Result<Verify::Outcome> proof = Verify::check(pattern, ranges, codes);
    QVERIFY(proof.ok());
    QVERIFY2(proof->holds(guarantee), "every allowed result gets the guarantee (proof)");
    // Both may satisfy the guarantee and still differ, so the exact worst values are compared too.
    // This tests Verify::check as much as the reduction.
    QCOMPARE(proof->worst, brute.worst);

    Generator greedy(pattern, ranges, guarantee);
    greedy.runAll();
    // The reduction reports the size of the greedy system itself; a separate Generator run on the
    // same input confirms that number before it is used as the upper limit.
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
    // A column covers itself, 11 * 2 results with one miss and 55 * 4 with two, together 243. Then
    // 3^11 / 243 = 177147 / 243 = 729.
    QTest::newRow("11 matches, 11: the Golay code") << 11 << 2 << 729;
    // A column covers itself and 13 * 2 results with one miss, together 27. Then 3^13 / 27 =
    // 1594323 / 27 = 59049.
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
    // The bound and the size are compared with the known number separately, so a bound that is too
    // low cannot pass unnoticed behind a correct size.
    QCOMPARE(reduction.lowerBound(), columns);
    QCOMPARE(reduction.kept(), columns);
    // Met the bound, so the budget was not spent.
    QVERIFY(reduction.examined() < reduction.total());
    const Result<Verify::Outcome> proof = Verify::check(pattern, Patterns::OpenRanges, reduction.columns());
    QVERIFY(proof.ok());
    QCOMPARE(proof->worst, 13 - guarantee);
}

// Runs a space too large to finish in three small slices and checks the columns after each,
// because a user may stop between any two of them.
void TestReduction::stopMidwayKeepsACompleteSystem()
{
    const TipPattern pattern = Patterns::openMixed(13);
    Reduction reduction(pattern, Patterns::OpenRanges, 2);
    int previous = 0;
    for (int slice = 0; slice < 3; ++slice) {
        reduction.run(1);
        // If the search ended within these slices, the test would no longer look at an interrupted
        // run.
        QVERIFY(!reduction.finished());
        QVERIFY(reduction.kept() > 0);
        // The first slice has no earlier size to compare with. From then on the number of columns
        // may stay or fall, but not grow.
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
    // Both objects get the same input and budget; the only difference is that one runs in a single
    // call and the other in slices of 7.
    Reduction first(pattern, ranges, 2, 3000);
    Reduction second(pattern, ranges, 2, 3000);
    first.runAll();
    // Slices of another size reach the same system: the budget counts work, not calls.
    while (!second.finished())
        second.run(7);
    // The vectors are compared code by code, so the order of the columns has to match as well as
    // their number.
    QCOMPARE(first.columns(), second.columns());
}

void TestReduction::sameColumnsOnAnyNumberOfCores()
{
    // Doubles of three kinds between triples and fixed matches, ranges that cut the space: every
    // kind of task runs. One core, two, more cores than tasks, and slices of another size all
    // give the same bytes.
    const TipPattern pattern = Patterns::fromLetters("3a3b3f3c33a");
    const TipRanges ranges{1, 13, 0, 6, 0, 13};
    std::vector<std::uint8_t> first;
    // The single-core run comes first and its columns become the reference for the runs with 2 and
    // 15 threads.
    for (const int threads : {1, 2, 15}) {
        Reduction reduction(pattern, ranges, 2, 4000);
        // The thread count is set before the first slice, so the whole run uses it.
        reduction.setThreads(threads);
        if (threads == 2) {
            while (!reduction.finished())
                reduction.run(13);
        } else {
            reduction.runAll();
        }
        if (first.empty())
            first = reduction.columns();
        else
            QCOMPARE(reduction.columns(), first);
    }
    // If every run gave no columns, the comparisons in the loop would have nothing to tell apart,
    // so an empty reference counts as a failure.
    QVERIFY(!first.empty());
    // The runs agree byte for byte, so proving the guarantee once covers all three.
    QVERIFY(Verify::check(pattern, ranges, first)->holds(2));
}

void TestReduction::sameSizeWhateverThePlacement_data()
{
    // All placements in one row must give the same number of columns; the row does not say which
    // number.
    QTest::addColumn<QStringList>("placements");
    QTest::addColumn<TipRanges>("ranges");
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<int>("budget");

    // The same kinds of matches in other orders, with fixed matches between them and, where the
    // ranges let every column through, with other pairs of tips in the doubles.
    const QStringList fourAndThree = {QStringLiteral("3333aaa"), QStringLiteral("aaa3333"),
                                      QStringLiteral("a3a3a33"), QStringLiteral("3b3c3a3"),
                                      QStringLiteral("cf3d3b3f3a"), QStringLiteral("bbb3333")};
    QTest::newRow("4 triples, 3 doubles, 12") << fourAndThree << Patterns::OpenRanges << 1 << 4000;
    QTest::newRow("4 triples, 3 doubles, 11") << fourAndThree << Patterns::OpenRanges << 2 << 4000;
    QTest::newRow("4 triples, 3 doubles, 10") << fourAndThree << Patterns::OpenRanges << 3 << 4000;
    // Each string holds two triples and six doubles, for example "fcc3bb3aaf": two each of c, b
    // and a, two of 3, and an f at both ends that adds no choice.
    QTest::newRow("2 triples, 6 doubles, 11")
        << QStringList{QStringLiteral("33aaaaaa"), QStringLiteral("aaaaaa33"), QStringLiteral("a3aa3aaa"),
                       QStringLiteral("abcabc33"), QStringLiteral("fcc3bb3aaf")}
        << Patterns::OpenRanges << 2 << 4000;
    // Ranges count tips, so the doubles keep their tips here; only the order changes.
    QTest::newRow("ranges, doubles of one kind")
        << QStringList{QStringLiteral("3333aa"), QStringLiteral("aa3333"), QStringLiteral("3a3a33"),
                       QStringLiteral("f3a3d3a3")}
        << TipRanges{1, 4, 0, 3, 1, 13} << 1 << 4000;
    QTest::newRow("ranges, doubles of two kinds")
        << QStringList{QStringLiteral("333abc"), QStringLiteral("cba333"), QStringLiteral("3c3b3a"),
                       QStringLiteral("b3a3c3")}
        << TipRanges{0, 3, 1, 4, 0, 13} << 2 << 4000;
    QTest::newRow("8 triples, 5 doubles, 11")
        << QStringList{QStringLiteral("33333333aaaaa"), QStringLiteral("aaaaa33333333"),
                       QStringLiteral("3a3a3a3a3a333"), QStringLiteral("33333333aaabb"),
                       QStringLiteral("3b3c3a3b3c333"), QStringLiteral("a333a333a33aa")}
        << Patterns::OpenRanges << 2 << 3000;
}

void TestReduction::sameSizeWhateverThePlacement()
{
    QFETCH(QStringList, placements);
    QFETCH(TipRanges, ranges);
    QFETCH(int, guarantee);
    QFETCH(int, budget);

    // -1 marks that no placement has run yet; the first one sets the size that the others must
    // match.
    int size = -1;
    for (const QString &letters : placements) {
        const TipPattern pattern = Patterns::fromLetters(letters.toLatin1().constData());
        Reduction reduction(pattern, ranges, guarantee, budget);
        reduction.runAll();
        if (size < 0)
            size = reduction.kept();
        QVERIFY2(reduction.kept() == size, qPrintable(QStringLiteral("%1 gives %2 columns, %3 gives %4")
                                                          .arg(placements.first())
                                                          .arg(size)
                                                          .arg(letters)
                                                          .arg(reduction.kept())));
        // Equal sizes alone would not show that the columns are usable, so each placement is also
        // checked for allowed columns and for the guarantee.
        verifyColumnsAllowed(pattern, ranges, reduction.columns());
        const Result<Verify::Outcome> proof = Verify::check(pattern, ranges, reduction.columns());
        QVERIFY(proof.ok());
        QVERIFY2(proof->holds(guarantee), qPrintable(letters));
    }
    QVERIFY(size > 0);
}

void TestReduction::targetSpacesAreMetAndProven_data()
{
    QTest::addColumn<TipPattern>("pattern");
    QTest::addColumn<TipRanges>("ranges");
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<int>("budget");
    // This is an upper limit, not the expected size: a search that finds fewer columns still
    // passes.
    QTest::addColumn<int>("atMost");
    // When true, columns may break the ranges; the results that need covering are still the ones
    // within them.
    QTest::addColumn<bool>("outside");

    const auto open = [](int triples) { return Patterns::openMixed(triples); };
    // The built-in table and the searches reach these within a small share of the default
    // budget; the sizes are what the program promises on these common spaces.
    QTest::newRow("8 triples, 5 doubles, 11")
        << Patterns::fromLetters("3a3a3a3a3a333") << Patterns::OpenRanges << 2 << 3000 << 1647 << false;
    // The built-in table holds a set for "11" on this space and none for "10": the "11" set is no
    // candidate here, and what the search finds for "10" is smaller than its completion.
    QTest::newRow("8 triples, 5 doubles, 10")
        << Patterns::fromLetters("3a3a3a3a3a333") << Patterns::OpenRanges << 3 << 20000 << 528 << false;
    QTest::newRow("12 triples, 12") << open(12) << Patterns::OpenRanges << 1 << 3000 << 29889 << false;
    QTest::newRow("11 triples, 12") << open(11) << Patterns::OpenRanges << 1 << 3000 << 10449 << false;
    QTest::newRow("10 triples, 12") << open(10) << Patterns::OpenRanges << 1 << 3000 << 3645 << false;
    QTest::newRow("9 triples, 12") << open(9) << Patterns::OpenRanges << 1 << 3000 << 1377 << false;
    QTest::newRow("7 triples, 11") << open(7) << Patterns::OpenRanges << 2 << 3000 << 34 << false;
    QTest::newRow("10 triples, 11") << open(10) << Patterns::OpenRanges << 2 << 3000 << 657 << false;
    QTest::newRow("11 triples, 10") << open(11) << Patterns::OpenRanges << 3 << 3000 << 243 << false;
    QTest::newRow("10 triples, 10") << open(10) << Patterns::OpenRanges << 3 << 3000 << 123 << false;
    QTest::newRow("7 triples, 12") << open(7) << Patterns::OpenRanges << 1 << 200000 << 186 << false;
    QTest::newRow("6 triples, 12") << open(6) << Patterns::OpenRanges << 1 << 200000 << 78 << false;
    QTest::newRow("5 triples, 11") << open(5) << Patterns::OpenRanges << 2 << 50000 << 8 << false;
    QTest::newRow("3 triples, 12") << open(3) << Patterns::OpenRanges << 1 << 50000 << 5 << false;
    QTest::newRow("13 triples, 10") << open(13) << Patterns::OpenRanges << 3 << 20000 << 1458 << false;
    QTest::newRow("13 triples, 11") << open(13) << Patterns::OpenRanges << 2 << 20000 << 6561 << false;
    QTest::newRow("13 triples, 12") << open(13) << Patterns::OpenRanges << 1 << 20000 << 59049 << false;
    // The next row repeats this space, guarantee and budget with columns from outside the ranges
    // allowed, and its limit falls from 9659 to 6333.
    QTest::newRow("13 triples, 2 to 5 draws, 11")
        << open(13) << TipRanges{0, 13, 2, 5, 0, 13} << 2 << 60000 << 9659 << false;
    // Krýt i sloupci mimo rozsah: the same results, covered by any column of the pattern.
    QTest::newRow("13 triples, 2 to 5 draws, 11, outside the ranges")
        << open(13) << TipRanges{0, 13, 2, 5, 0, 13} << 2 << 60000 << 6333 << true;
    // Each result has exactly one draw in the three matches. The column with three draws hits that
    // one and misses the other two, which is just enough for "11". It has more draws than the
    // ranges permit, so one column suffices only when columns outside them may be used.
    QTest::newRow("3 triples, one draw, 11, outside the ranges")
        << open(3) << TipRanges{0, 13, 1, 1, 0, 13} << 2 << 1000 << 1 << true;
}

void TestReduction::targetSpacesAreMetAndProven()
{
    QFETCH(TipPattern, pattern);
    QFETCH(TipRanges, ranges);
    QFETCH(int, guarantee);
    QFETCH(int, budget);
    QFETCH(int, atMost);
    QFETCH(bool, outside);

    Reduction reduction(pattern, ranges, guarantee, budget, {}, outside);
    reduction.runAll();
    QVERIFY2(reduction.kept() <= atMost, qPrintable(QString::number(reduction.kept())));
    // The proof gets the original ranges even for the rows with outside set, because they define
    // the results to cover and not the columns.
    const Result<Verify::Outcome> proof = Verify::check(pattern, ranges, reduction.columns());
    QVERIFY(proof.ok());
    QVERIFY(proof->holds(guarantee));
    // Equal counts show that the proof went over as many results as the reduction set out to
    // cover; a proof over fewer would be worth less.
    QCOMPARE(proof->results, reduction.allowedCount());
}

void TestReduction::storedSetsCoverTheirGroups()
{
    // Every built-in set covers its whole group, counted element by element: a damaged table would
    // only be repaired by the completion, silently larger.
    QVERIFY(!ReductionTable::entries().empty());
    for (const ReductionTable::Entry &entry : ReductionTable::entries()) {
        CoverSearch::Matrix h;
        h.r = entry.rows;
        std::copy(entry.columns.begin(), entry.columns.end(), h.column.begin());
        // The rank must equal the number of rows. With dependent rows some syndromes would belong
        // to no word of the triples, and covering them would mean nothing for real columns.
        QCOMPARE(CoverSearch::rank(h, entry.triples), entry.rows);
        const CoverSearch::Group group(entry.triples, entry.doubles, entry.g, h);
        // One mark for each group element. Balls of different set members may overlap, and marking
        // an element twice does no harm.
        std::vector<std::uint8_t> covered(static_cast<std::size_t>(group.size()), 0);
        for (const CoverSearch::Index x : entry.set) {
            // An index outside the group would make the ball and the marks below meaningless, so
            // the range is checked first.
            QVERIFY(x >= 0 && x < group.size());
            group.ball(x, [&](CoverSearch::Index y) { covered[static_cast<std::size_t>(y)] = 1; });
        }
        // Any element still at 0 lies in no ball, which means the stored set has a gap.
        QVERIFY2(std::count(covered.begin(), covered.end(), 0) == 0,
                 qPrintable(QStringLiteral("%1 triples, %2 doubles").arg(entry.triples).arg(entry.doubles)));
        // And its code holds the guarantee on the open space of those matches.
        std::string letters(static_cast<std::size_t>(entry.triples), '3');
        // Triples come first and doubles after them, the order in which the digits of an expanded
        // word are laid out below.
        letters.append(static_cast<std::size_t>(entry.doubles), 'a');
        const TipPattern pattern = Patterns::fromLetters(letters.c_str());
        std::int64_t work = 0;
        const std::vector<CoverSearch::Index> words = CoverSearch::expand(group, entry.set, work);
        // codeSize gives the number of columns without building them; the real expansion has to
        // agree with it.
        QCOMPARE(static_cast<std::int64_t>(words.size()), CoverSearch::codeSize(group, entry.set));
        std::vector<std::uint8_t> codes;
        for (CoverSearch::Index w : words) {
            std::array<std::uint8_t, 13> column{};
            // Matches behind the letters need their fixed code, taken here from match 13. When the
            // letters fill all 13 matches, the loop below overwrites every cell.
            column.fill(pattern.tipsCode(13));
            // A word is a base-3 number whose last digit belongs to the last match, so the loop
            // fills from the back. With three matches, 14 gives 14 % 3 = 2, then 4 % 3 = 1, then
            // 1: the tips 1, 1, 2.
            for (int p = entry.triples + entry.doubles - 1; p >= 0; --p, w /= 3)
                column[static_cast<std::size_t>(p)] = Cells::codeOfDigit(w % 3);
            codes.insert(codes.end(), column.begin(), column.end());
        }
        QVERIFY(Verify::check(pattern, Patterns::OpenRanges, codes)->holds(entry.g));
    }
}

// The doubles of a group element are bits, double j bit j; expanded into a column, double j is
// the digit of 3^(b-1-j) (the first double the most significant), so that the columns the
// reduction builds from a set give each double its own match back.
void TestReduction::doublesKeepTheirPlaces()
{
    CoverSearch::Matrix h;
    h.r = 2;
    h.column[0] = 1; // the unit matrix: syndrome = the triples' word, so only x = 0 has syndrome 0
    h.column[1] = 3;
    const int doubles = 3;
    const CoverSearch::Group group(2, doubles, 1, h);
    // Two rows over three values give 3^2 = 9 syndromes. The index below depends on this number as
    // its step between settings of the doubles.
    QCOMPARE(group.syndromes(), 9);
    // The three doubles take the lowest three digits of a word, values 0 to 26, and the triples
    // start at 27.
    const CoverSearch::Index span = CoverSearch::pow3(doubles);
    for (int y = 0; y < (1 << doubles); ++y) {
        std::int64_t work = 0;
        // An element's index is the doubles' bits times the number of syndromes, plus the
        // syndrome. Here the syndrome is 0, so y = 5 gives element 45.
        const std::vector<CoverSearch::Index> words = CoverSearch::expand(group, {y * group.syndromes()}, work);
        CoverSearch::Index expected = 0;
        for (int j = 0; j < doubles; ++j) {
            // For y = 5 bits 0 and 2 are set, which adds 3^2 and 3^0 to give 10, in base 3 the
            // digits 1, 0, 1.
            if (y & (1 << j))
                expected += CoverSearch::pow3(doubles - 1 - j);
        }
        // Exactly one word may come back, since only the zero word of the triples has syndrome 0
        // under the unit matrix.
        QCOMPARE(words, std::vector<CoverSearch::Index>{expected});
        // A value below 27 leaves the digits of both triples at 0.
        QVERIFY(expected < span);
    }
}

// With no miss allowed a column covers only the result equal to itself, so there is nothing to
// save and the reduction must return the generator's columns in the same order.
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

void TestReduction::aPatternWithoutAnOpenMatchIsRefused_data()
{
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<bool>("outside");
    // Index 0 takes a different way from 1 to 3, as the test above shows, so the refusal is tried
    // on each index, with and without columns outside the ranges.
    for (int g = 0; g <= 3; ++g) {
        QTest::addRow("guarantee index %d", g) << g << false;
        QTest::addRow("guarantee index %d, outside the ranges", g) << g << true;
    }
}

void TestReduction::aPatternWithoutAnOpenMatchIsRefused()
{
    // Every match fixed: the searches once drew a match at random from none of them.
    QFETCH(int, guarantee);
    QFETCH(bool, outside);
    const TipPattern pattern = Patterns::fromLetters("fffffffffffff");
    QVERIFY(!pattern.hasMixed());
    Reduction reduction(pattern, Patterns::OpenRanges, guarantee, 2000, {}, outside);
    // The object is finished as soon as it is built. The runAll that follows must return at once
    // and leave it empty.
    QVERIFY(reduction.finished());
    reduction.runAll();
    QCOMPARE(reduction.kept(), 0);
    QVERIFY(reduction.columns().empty());
    // The pattern counts as having no allowed results, not as having the single one that its fixed
    // matches spell out.
    QCOMPARE(reduction.allowedCount(), 0);
}

void TestReduction::systemFileRecordsTheMethod()
{
    SystemFileData data;
    data.header.pattern = Patterns::fromLetters("33");
    data.header.guaranteeIndex = 1;
    data.header.ranges = Patterns::OpenRanges;
    // The smallest complete system: one column of 13 codes and one flag for it.
    data.codes.assign(13, Cells::codeOfDigit(0));
    data.flags = {1};

    data.header.method = SystemFile::MethodEconomical;
    QByteArray bytes = SystemFile::serialize(data);
    // The method is read straight from its place in the file, byte 59, so a change of layout fails
    // here even if serialize and parse still agree with each other.
    QCOMPARE(int(bytes.at(59)), 1);
    SystemFile::ReadResult<SystemFileData> read = SystemFile::parse(bytes);
    QVERIFY(read.ok());
    QCOMPARE(read->header.method, SystemFile::MethodEconomical);

    data.header.method = SystemFile::MethodGreedy;
    bytes = SystemFile::serialize(data);
    // The same data saved with the other method must give 0, which shows that the byte follows the
    // header and is not a constant.
    QCOMPARE(int(bytes.at(59)), 0);
    QCOMPARE(SystemFile::parse(bytes)->header.method, SystemFile::MethodGreedy);

    // A byte this program never writes still reads, and changes nothing else.
    bytes[59] = char(0xC8);
    read = SystemFile::parse(bytes);
    QVERIFY(read.ok());
    // 0xC8 must come back as 200. Read through a signed char it would be -56.
    QCOMPARE(read->header.method, 200);
    // Pattern, ranges and codes are compared with the data that was saved, so the unknown method
    // must not disturb the fields around it.
    QCOMPARE(read->header.pattern, data.header.pattern);
    QCOMPARE(read->header.ranges, data.header.ranges);
    QCOMPARE(read->codes, data.codes);
}

// Nothing here needs a window, so the test runs on a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(TestReduction)
#include "tst_reduction.moc"
