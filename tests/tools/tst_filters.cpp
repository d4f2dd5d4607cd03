/*
 * Tests the filters that judge words and columns of 13 tips. Rules are mostly written as text,
 * read by FilterRules::parse and handed to a Filter together with optional estimates and the tips
 * allowed per match; the tests then ask it about single words, columns with several tips in a
 * cell, or whole systems. Expected values come from counting by hand, from slow plain evaluations
 * written out here, or from the reference count. Later tests carry the filter into the generator,
 * the reduction and the proof, and the last ones check the rules text itself, its error messages
 * and its round trip. Random input uses fixed seeds, so a failure repeats.
 */
#include "tools/Filters.h"

#include "ReferenceFilters.h"
#include "ToolFixtures.h"
#include "systems/CurrentSystem.h"
#include "systems/Generation.h"
#include "systems/Reduction.h"
#include "systems/Verify.h"
#include "tools/FilterRules.h"

#include <QRandomGenerator>

#include <cmath>
#include <memory>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;
using Filters::Condition;
using Filters::Filter;
using Filters::Probabilities;
using Filters::Rules;
using AllowedTips = std::array<std::array<bool, Filters::Tips>, Filters::Matches>;

// No match is narrowed here: each of the three tips is allowed in each match. Tests that need a
// narrower pattern copy this table and change one row.
constexpr AllowedTips kAllTips = [] {
    AllowedTips a{};
    for (auto &m : a)
        m = {true, true, true};
    return a;
}();

// "1102X..." (13 tips, X or 0 for a draw, spaces ignored) to a word.
Filters::Word word(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    // A mistyped word aborts the whole run, because it is an error in the test itself and not a
    // result to report. The size is checked before t is indexed below.
    if (t.size() != Filters::Matches)
        qFatal("a word of %d tips: %s", int(t.size()), qPrintable(text));
    Filters::Word w{};
    // Tips are stored as digits that also index the probability triples: digit 0 is tip 1, digit 1
    // is tip 0 or X, digit 2 is tip 2. So "1X2..." begins 0, 1, 2.
    for (int m = 0; m < Filters::Matches; ++m)
        w[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(Filters::digitOfTip(t[m]));
    return w;
}

// Parses rules that a test takes to be valid. A parse error stops the run with the parser's own
// message, so a typo in a rule cannot pass for a filter that refuses a word.
Rules rules(const QString &text)
{
    auto parsed = FilterRules::parse(text.toUtf8());
    if (!parsed)
        qFatal("%s", qPrintable(FilterRules::describe(parsed.error())));
    return parsed.value();
}

// Each match: "1" 0.5, "0" 0.3, "2" 0.2, except where a test says otherwise.
Probabilities homeFavoured()
{
    Probabilities p{};
    for (auto &m : p)
        m = {0.5, 0.3, 0.2};
    return p;
}

// Mask for one condition in the value returned by metBy, where bit n belongs to the condition
// whose enum value is n.
unsigned bit(Condition c)
{
    return 1u << static_cast<int>(c);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows that its
// namesake fetches. There are no members, so each test builds its own filter and system and none
// depends on another having run.
class TestFilters : public QObject
{
    Q_OBJECT

private slots:
    void conditions_data();
    void conditions();
    void groupTolerance_data();
    void groupTolerance();
    void baseNotations();
    void ranksWithTies_data();
    void ranksWithTies();
    void shareOfMostLikelyColumn();
    void estimatesMissing();
    void columnWithSeveralTips_data();
    void columnWithSeveralTips();
    void countsAndPasses();
    void agreesWithPlainEvaluation();
    void systemsAgreeWithReference_data();
    void systemsAgreeWithReference();
    void passingProbability();
    void restrictedSystemsProven_data();
    void restrictedSystemsProven();
    void badRules_data();
    void badRules();
    void rulesRoundTrip();
    void rulesFileSyntax();
    void acceptedRules_data();
    void acceptedRules();
};

// One condition at a time, at the ends of its range, with hand-counted values.
void TestFilters::conditions_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("meets");

    // Longest run: 1111 000 22 1 0 2 1 -> 4 (the 1s at the start).
    const QString runs = QStringLiteral("1111 000 22 1 0 2 1");
    QTest::newRow("series 4 at the top") << QStringLiteral("series 1-4") << runs << true;
    QTest::newRow("series 4 above") << QStringLiteral("series 1-3") << runs << false;
    QTest::newRow("series 4 at the bottom") << QStringLiteral("series 4-13") << runs << true;
    QTest::newRow("series 4 below") << QStringLiteral("series 5-13") << runs << false;
    QTest::newRow("series of 0s is 3") << QStringLiteral("series 0 3-3") << runs << true;
    QTest::newRow("series of 2s is 2") << QStringLiteral("series 2 0-1") << runs << false;
    QTest::newRow("series of X is the draw") << QStringLiteral("series X 3-3") << runs << true;
    // A single number stands for a range of one value, so "series 13" means 13-13.
    QTest::newRow("one tip throughout") << QStringLiteral("series 13") << QStringLiteral("2222222222222") << true;
    QTest::newRow("a tip that never occurs has run 0")
        << QStringLiteral("series 2 0-0") << QStringLiteral("1111111111111") << true;
    // The longest run is the five 2s that close the word. It is never ended by a different tip, so
    // a count that records a run only when the tip changes would see 1 here and wrongly pass.
    QTest::newRow("run at the end counts")
        << QStringLiteral("series 1-4") << QStringLiteral("1 0 1 0 1 0 1 0 22222") << false;

    // Changes: 1111 000 22 1 0 2 1 -> 1|0, 0|2, 2|1, 1|0, 0|2, 2|1 = 6.
    QTest::newRow("changes 6 at the top") << QStringLiteral("changes 0-6") << runs << true;
    QTest::newRow("changes 6 above") << QStringLiteral("changes 0-5") << runs << false;
    QTest::newRow("changes 6 at the bottom") << QStringLiteral("changes 6-12") << runs << true;
    QTest::newRow("changes 6 below") << QStringLiteral("changes 7-12") << runs << false;
    QTest::newRow("no change") << QStringLiteral("changes 0") << QStringLiteral("0000000000000") << true;
    QTest::newRow("twelve changes") << QStringLiteral("changes 12") << QStringLiteral("1010101010101") << true;

    // Groups: matches 1-4 hold four 1s, matches 5-9 three 0s and two 2s.
    QTest::newRow("group count at the top")
        << QStringLiteral("group 1-4 tips 1 count 0-4") << runs << true;
    QTest::newRow("group count above")
        << QStringLiteral("group 1-4 tips 1 count 0-3") << runs << false;
    QTest::newRow("group of two tips")
        << QStringLiteral("group 5-9 tips 0,2 count 5") << runs << true;
    QTest::newRow("group of two tips, one short")
        << QStringLiteral("group 5-9 tips 0,2 count 0-4") << runs << false;
    // Matches 1, 5, 8 and 10 of the word hold 1, 0, 2 and 1, which makes two hits for tip 1.
    QTest::newRow("group of scattered matches")
        << QStringLiteral("group 1,5,8,10 tips 1 count 2") << runs << true;

    // Base column 1 0 2 repeated against the word, match by match:
    // base:  1 0 2 1 0 2 1 0 2 1 0 2 1
    // word:  1 1 1 1 0 0 0 2 2 1 0 2 1
    // hits:  1 . . 1 1 . . . 1 1 1 1 1  = 8
    QTest::newRow("base hits at the top")
        << QStringLiteral("base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 0-8") << runs << true;
    QTest::newRow("base hits above")
        << QStringLiteral("base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 0-7") << runs << false;
    QTest::newRow("base hits at the bottom")
        << QStringLiteral("base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 8-13") << runs << true;
    QTest::newRow("base hits below")
        << QStringLiteral("base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 9-13") << runs << false;
    // The first base has its 8 hits, but the second counts the 1s of the word, 4 + 1 + 1 = 6,
    // which is above 5. Both bases belong to one condition, so that condition fails as a whole.
    QTest::newRow("two bases must both hold")
        << QStringLiteral("base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 8\nbase 1111111111111 hits 0-5") << runs << false;
}

void TestFilters::conditions()
{
    QFETCH(QString, rule);
    QFETCH(QString, word);
    QFETCH(bool, meets);
    // No estimates are passed, since none of these rules needs them.
    const Filter filter(rules(rule), std::nullopt, kAllTips);
    // The leading :: is needed because the fetched variable named word hides the helper function.
    QCOMPARE(filter.passes(::word(word)), meets);
    // A condition that is off is met by every word: only the one under test can fail.
    QCOMPARE(std::popcount(filter.metBy(::word(word))), meets ? Filters::ConditionCount : Filters::ConditionCount - 1);
}

void TestFilters::groupTolerance_data()
{
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("meets");
    // Three groups over 1111111111111: the first holds, the other two fail.
    QTest::newRow("none may fail") << 0 << false;
    QTest::newRow("one may fail") << 1 << false;
    QTest::newRow("two may fail") << 2 << true;
    // A tolerance larger than the number of groups is accepted, and then the groups cannot fail.
    QTest::newRow("more than there are") << 6 << true;
}

void TestFilters::groupTolerance()
{
    QFETCH(int, tolerance);
    QFETCH(bool, meets);
    // The second group asks for at least one 0 or 2 among three 1s and the third asks for a 2 in
    // match 4, so both count 0 and fail. With a tolerance of 0 the line is left out, which tests
    // the default as well.
    const QString text = QStringLiteral("group 1-13 tips 1 count 13\n"
                                        "group 1-3 tips 0,2 count 1-3\n"
                                        "group 4 tips 2 count 1\n") +
                         (tolerance > 0 ? QStringLiteral("tolerance %1\n").arg(tolerance) : QString());
    const Filter filter(rules(text), std::nullopt, kAllTips);
    // Looks at the bit for the groups alone, so the outcome does not depend on the other
    // conditions.
    QCOMPARE((filter.metBy(word(QStringLiteral("1111111111111"))) & bit(Condition::Groups)) != 0, meets);
}

void TestFilters::baseNotations()
{
    const QString w = QStringLiteral("1X21X21X21X21");
    // The same base in four spellings: spaced with 0 or X, run together, lower-case x.
    for (const QString &base : {QStringLiteral("1 0 2 1 0 2 1 0 2 1 0 2 1"), QStringLiteral("1 X 2 1 X 2 1 X 2 1 X 2 1"),
                                QStringLiteral("1021021021021"), QStringLiteral("1x21x21x21x21")}) {
        const Rules r = rules(QStringLiteral("base %1 hits 13").arg(base));
        // Thirteen tokens separated by spaces must still read as one base and not as thirteen.
        QCOMPARE(r.bases.size(), std::size_t(1));
        QCOMPARE(r.bases[0].tips, word(w));
        QVERIFY(Filter(r, std::nullopt, kAllTips).passes(word(w)));
        // Only the last tip differs from the base. Asking for exactly 13 hits makes a single wrong
        // tip enough to refuse the word.
        QVERIFY(!Filter(r, std::nullopt, kAllTips).passes(word(QStringLiteral("1X21X21X21X22")))); // 12 hits
    }
}

void TestFilters::ranksWithTies_data()
{
    QTest::addColumn<QList<double>>("match1");
    QTest::addColumn<QList<int>>("ranks");
    // A tip's rank is 1 + the number of tips strictly more likely: tied tips share the better rank.
    QTest::newRow("distinct") << QList<double>{0.5, 0.3, 0.2} << QList<int>{1, 2, 3};
    // The three values come from the same division, so they are equal doubles and count as a true
    // tie.
    QTest::newRow("all tied") << QList<double>{1 / 3.0, 1 / 3.0, 1 / 3.0} << QList<int>{1, 1, 1};
    QTest::newRow("two tied favourites") << QList<double>{0.4, 0.4, 0.2} << QList<int>{1, 1, 3};
    QTest::newRow("two tied outsiders") << QList<double>{0.5, 0.25, 0.25} << QList<int>{1, 2, 2};
    QTest::newRow("away favoured") << QList<double>{0.2, 0.3, 0.5} << QList<int>{3, 2, 1};
}

void TestFilters::ranksWithTies()
{
    QFETCH(QList<double>, match1);
    QFETCH(QList<int>, ranks);
    // Only match 1 takes the tested estimates. The other twelve keep 0.5, 0.3, 0.2, so a 1 there
    // is the favourite with no tie.
    Probabilities p = homeFavoured();
    p[0] = {match1[0], match1[1], match1[2]};
    const auto got = Filters::ranksOf(p);
    for (int d = 0; d < 3; ++d)
        QCOMPARE(int(got[0][static_cast<std::size_t>(d)]), ranks[d]);

    // The counts follow: a word with the tip of digit d in match 1 and favourites elsewhere.
    for (int d = 0; d < 3; ++d) {
        Filters::Word w = word(QStringLiteral("1111111111111"));
        // Writes the digit directly, so d serves both as the tip in match 1 and as the index into
        // the expected ranks.
        w[0] = static_cast<std::uint8_t>(d);
        const int rank = ranks[d];
        for (int r = 1; r <= 3; ++r) {
            // The twelve other matches add 12 favourites, and match 1 adds one to the count of its
            // own rank. With 0.4, 0.4, 0.2 and d = 1 the rank is 1, which gives 13 favourites, 0
            // seconds and 0 outsiders: both tied tips count as favourites.
            const int expected = (r == 1 ? 12 : 0) + (rank == r ? 1 : 0);
            const QString key = r == 1 ? QStringLiteral("favourites") : r == 2 ? QStringLiteral("seconds") : QStringLiteral("outsiders");
            const Filter exact(rules(QStringLiteral("%1 %2").arg(key).arg(expected)), p, kAllTips);
            QVERIFY2(exact.passes(w), qPrintable(QStringLiteral("%1 of tip %2").arg(key).arg(d)));
            // A neighbouring value that must be refused. It steps down from 13 and up otherwise,
            // so it stays within the 0 to 13 that the parser accepts.
            const int wrong = expected == 13 ? 12 : expected + 1;
            const Filter other(rules(QStringLiteral("%1 %2").arg(key).arg(wrong)), p, kAllTips);
            // Without this half, a filter that let every word through would satisfy the check
            // above.
            QVERIFY(!other.passes(w));
        }
    }
}

void TestFilters::shareOfMostLikelyColumn()
{
    // Pattern: match 1 allows only "0" and "2"; the rest all tips. The most likely column of the
    // pattern is then 0 in match 1 and 1 elsewhere: 0.3 * 0.5^12.
    AllowedTips allowed = kAllTips;
    // The order is 1, 0, 2, so this forbids tip 1 in match 1.
    allowed[0] = {false, true, true};
    const Probabilities p = homeFavoured();
    const Filter filter(rules(QStringLiteral("odds 50-100")), p, allowed);
    // The divisor is the best column within the pattern, not the best one overall. Dividing by
    // 0.5^13 instead would give 60 % here.
    QCOMPARE(filter.sharePercent(word(QStringLiteral("0111111111111"))), 100.0);
    // 2 in match 1: 0.2 / 0.3 = 66.7 %; and a 0 in match 2 besides: 0.6 * 0.667 = 40 %.
    QVERIFY(qAbs(filter.sharePercent(word(QStringLiteral("2111111111111"))) - 200.0 / 3) < 1e-9);
    QVERIFY(filter.passes(word(QStringLiteral("2111111111111"))));
    // The share is 40 %, below the lower end of 50.
    QVERIFY(!filter.passes(word(QStringLiteral("2011111111111"))));
    // A column outside the pattern may be more likely than its best column: above 100 %.
    QVERIFY(!filter.passes(word(QStringLiteral("1111111111111"))));
    // Both ends belong to the range: 2/3 * 3/5 is exactly 40 %, however the product is formed.
    const Filter forty(rules(QStringLiteral("odds 40-40")), p, allowed);
    QVERIFY(forty.passes(word(QStringLiteral("2011111111111"))));
    QVERIFY(forty.passes(word(QStringLiteral("2101111111111"))));
}

void TestFilters::estimatesMissing()
{
    // A rule on the estimates without estimates holds for nothing; the others still work.
    const Filter filter(rules(QStringLiteral("changes 0-12\nfavourites 0-13")), std::nullopt, kAllTips);
    const unsigned met = filter.metBy(word(QStringLiteral("1111111111111")));
    QVERIFY(!(met & bit(Condition::Odds)));
    QVERIFY(met & bit(Condition::Changes));
}

void TestFilters::columnWithSeveralTips_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("passes");
    // A column stands for every word its cells allow, and passes when one of them passes.
    QTest::newRow("a fixed double lets the run break")
        << QStringLiteral("series 1-12") << QStringLiteral("1,1,1,1,1,1,10,1,1,1,1,1,1") << true;
    QTest::newRow("no word breaks the run")
        << QStringLiteral("series 1-12") << QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1") << false;
    QTest::newRow("one word must meet both conditions")
        // Words: 0 in match 1 (run 12, 1 change) or 2 (the same); series 1-11 fails for both.
        << QStringLiteral("series 1-11\nchanges 1") << QStringLiteral("02,1,1,1,1,1,1,1,1,1,1,1,1") << false;
    QTest::newRow("conditions met by different words do not pass")
        // Word 1111111111111 meets changes 0, word 0111111111111 meets series 1-12; none both.
        << QStringLiteral("series 1-12\nchanges 0") << QStringLiteral("10,1,1,1,1,1,1,1,1,1,1,1,1") << false;
    // Twelve changes without a single 0 leave only the words that alternate 1 and 2, such as
    // 1212121212121. They have to be found among 3^13 words.
    QTest::newRow("a triple in every match")
        << QStringLiteral("changes 12\nseries 0 0")
        << QStringLiteral("102,102,102,102,102,102,102,102,102,102,102,102,102") << true;
    // The 2 in match 1 supplies the run of exactly one 2, so the empty cell must offer that tip.
    QTest::newRow("an empty cell allows every tip")
        << QStringLiteral("series 2 1") << QStringLiteral(",1,1,1,1,1,1,1,1,1,1,1,1") << true;
    // Only match 1 can vary, and the rest are 1s, so no word has more than one change. It fails
    // unless the empty cell is wrongly let loose on other matches.
    QTest::newRow("an empty cell allows every tip, and only those")
        << QStringLiteral("changes 2-12") << QStringLiteral(",1,1,1,1,1,1,1,1,1,1,1,1") << false;
}

void TestFilters::columnWithSeveralTips()
{
    QFETCH(QString, rule);
    QFETCH(QString, column);
    QFETCH(bool, passes);
    // The column text becomes one code per match, and columnPasses reads them through a bare
    // pointer, so codes must outlive the call.
    const auto codes = ToolFixtures::column(column);
    QCOMPARE(Filter(rules(rule), std::nullopt, kAllTips).columnPasses(codes.data()), passes);
}

void TestFilters::countsAndPasses()
{
    CurrentSystem system;
    // Columns 1 to 5; column 3 unselected. Rule: at most 6 changes and no run of 5 or more.
    //   1: 1010101010101  changes 12          fails
    //   2: 1111100000222  run 5               fails
    //   3: 1100110011002  changes 6, run 2    passes (unselected)
    //   4: 1110002221110  changes 4, run 3    passes
    //   5: 2222222222222  run 13, changes 0   fails
    ToolFixtures::load(system,
                       {QStringLiteral("1,0,1,0,1,0,1,0,1,0,1,0,1"), QStringLiteral("1,1,1,1,1,0,0,0,0,0,2,2,2"),
                        QStringLiteral("1,1,0,0,1,1,0,0,1,1,0,0,2"), QStringLiteral("1,1,1,0,0,0,2,2,2,1,1,1,0"),
                        QStringLiteral("2,2,2,2,2,2,2,2,2,2,2,2,2")},
                       QStringLiteral("11011"));
    const Filter filter(rules(QStringLiteral("changes 0-6\nseries 1-4")), std::nullopt, kAllTips);
    const Filters::Counts counts = Filters::count(system.table(), filter);
    // Column 3 is unselected and enters none of these counts, although it would pass.
    QCOMPARE(counts.selected, 4);
    // Each condition is counted by itself, whatever the others say, so column 2 counts here
    // although its run of 5 fails the series. A condition that is off counts all the selected
    // columns. Only passing asks for all conditions at once.
    QCOMPARE(counts.meeting[static_cast<std::size_t>(Condition::Changes)], 3); // 2, 4, 5
    QCOMPARE(counts.meeting[static_cast<std::size_t>(Condition::Series)], 2);  // 1, 4
    QCOMPARE(counts.meeting[static_cast<std::size_t>(Condition::Groups)], 4);  // off
    QCOMPARE(counts.passing, 1);

    // The spy must be attached before the pass, or the signal would be missed.
    QSignalSpy flags(&system, &CurrentSystem::flagsChanged);
    QCOMPARE(Filters::pass(system, filter, Filters::Mode::RemoveFailing),
             QStringLiteral("Zbývajících kombinací: 1 (Všechny kombinace: 5)"));
    // Column 4 is the only selected one that passes. Column 3 passes too but stays unselected,
    // since this mode only takes columns away.
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("00010"));
    // One signal for the whole pass, carrying the selected count and the total, the same numbers
    // as in the returned text.
    QCOMPARE(flags.size(), 1);
    QCOMPARE(flags.at(0).at(0).toInt(), 1);
    QCOMPARE(flags.at(0).at(1).toInt(), 5);

    // Starts from the 00010 left by the previous pass. Column 3 now joins column 4, and the
    // failing columns stay out, which gives 00110.
    QCOMPARE(Filters::pass(system, filter, Filters::Mode::AddPassing),
             QStringLiteral("Zbývajících kombinací: 2 (Všechny kombinace: 5)"));
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("00110"));
}

// Random words and rules against a plain evaluation written from the rules' wording.
void TestFilters::agreesWithPlainEvaluation()
{
    QRandomGenerator rng(20261218);
    const Probabilities p = [&] {
        Probabilities q{};
        // The weights are drawn from 1 to 3 and divided by their sum. Equal weights give equal
        // quotients, so a tie survives the division exactly.
        for (auto &m : q) {
            // Small integers, so that ties occur.
            std::array<double, 3> v = {double(rng.bounded(1, 4)), double(rng.bounded(1, 4)), double(rng.bounded(1, 4))};
            const double sum = v[0] + v[1] + v[2];
            m = {v[0] / sum, v[1] / sum, v[2] / sum};
        }
        return q;
    }();
    for (int round = 0; round < 300; ++round) {
        Rules r;
        // The tip runs from -1, meaning any tip, to 2. Both limits leave out their upper end, so
        // the range can come out as 4 to 3, which holds for nothing. Filling Rules directly
        // reaches such cases, which the text parser refuses.
        r.series = {true, int(rng.bounded(4)) - 1, {int(rng.bounded(0, 5)), int(rng.bounded(3, 14))}};
        r.changes = {true, {int(rng.bounded(0, 7)), int(rng.bounded(5, 13))}};
        // The limit is drawn again at each test of the loop, so it goes on with a chance of 3/4,
        // then 2/4, then 1/4, and stops at g = 3 at the latest. This gives none to three groups.
        for (int g = 0; g < int(rng.bounded(4)); ++g) {
            Rules::Group group;
            // Matches and tips are switched on at random, so a group may have no tip at all. Its
            // count is then 0, and whether it fails depends only on its range.
            for (auto &m : group.matches)
                m = rng.bounded(2) == 1;
            group.tips = {rng.bounded(2) == 1, rng.bounded(2) == 1, rng.bounded(2) == 1};
            group.count = {int(rng.bounded(0, 4)), int(rng.bounded(2, 8))};
            r.groups.push_back(group);
        }
        r.tolerance = int(rng.bounded(2));
        Rules::Base base;
        for (auto &t : base.tips)
            t = static_cast<std::uint8_t>(rng.bounded(3));
        base.hits = {int(rng.bounded(0, 6)), int(rng.bounded(4, 14))};
        r.bases.push_back(base);
        r.ranks[0] = {true, {int(rng.bounded(0, 6)), int(rng.bounded(4, 14))}};
        const Filter filter(r, p, kAllTips);
        const auto ranks = Filters::ranksOf(p);

        for (int k = 0; k < 50; ++k) {
            Filters::Word w{};
            for (auto &t : w)
                t = static_cast<std::uint8_t>(rng.bounded(3));
            int longest = 0;
            // Tries every stretch from i to j and keeps the longest one made of a single tip, and
            // of the wanted tip if one is named. It is slow on purpose, with no running counter
            // whose mistakes it could share with the filter. If the named tip never occurs,
            // longest stays 0.
            for (int i = 0; i < 13; ++i) {
                for (int j = i; j < 13; ++j) {
                    bool same = true;
                    for (int x = i; x <= j; ++x)
                        same = same && w[x] == w[i] && (r.series.tip < 0 || w[x] == r.series.tip);
                    if (same)
                        longest = std::max(longest, j - i + 1);
                }
            }
            int changes = 0;
            for (int i = 1; i < 13; ++i)
                changes += w[i] != w[i - 1];
            // A group fails when its count is out of range, and up to tolerance failures are
            // forgiven. With tolerance 1 and two failed groups the word is refused.
            int failed = 0;
            for (const auto &g : r.groups) {
                int c = 0;
                for (int m = 0; m < 13; ++m)
                    c += g.matches[m] && g.tips[w[m]];
                failed += !g.count.holds(c);
            }
            int hits = 0, favourites = 0;
            for (int m = 0; m < 13; ++m) {
                hits += base.tips[m] == w[m];
                // In a match with tied favourites either tip has rank 1, so either one counts.
                favourites += ranks[m][w[m]] == 1;
            }
            const bool expected = r.series.range.holds(longest) && r.changes.range.holds(changes) &&
                                  failed <= r.tolerance && base.hits.holds(hits) && r.ranks[0].range.holds(favourites);
            QCOMPARE(filter.passes(w), expected);
        }
    }
}

void TestFilters::systemsAgreeWithReference_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("severalTips"); // one column in this many has cells of several tips
    // bounded(1) is always 0, so a value of 1 lets every column have cells of several tips. With
    // 50 it is about one column in fifty, which keeps the large system quick to judge.
    QTest::newRow("small, many cells of several tips") << 400 << 1;
    // Large enough to be judged in several chunks at once.
    QTest::newRow("large, split into chunks") << 120001 << 50;
}

// Random systems, with unselected columns and cells of several tips, against the plain count.
void TestFilters::systemsAgreeWithReference()
{
    QFETCH(int, columns);
    QFETCH(int, severalTips);
    // Seeding with the number of columns gives the two rows different data, each the same from run
    // to run.
    QRandomGenerator rng(static_cast<quint32>(columns));
    SystemFileData data;
    for (int c = 0; c < columns; ++c) {
        const bool several = rng.bounded(severalTips) == 0;
        for (int m = 0; m < 13; ++m)
            data.codes.push_back(static_cast<std::uint8_t>(several && rng.bounded(4) == 0 ? rng.bounded(1, 9) : rng.bounded(2, 5)));
        // About one column in five is unselected, so a count that ignored the flags would not
        // match.
        data.flags.push_back(rng.bounded(5) == 0 ? 0 : 1);
    }
    // Set before loading, so that the header agrees with the data: one flag and 13 codes for each
    // column.
    data.header.recordCount = columns;
    CurrentSystem system;
    system.load(std::move(data));

    Probabilities p{};
    for (auto &m : p) {
        // The weights start at 1, so no tip has probability zero and the sum is never zero.
        const double a = rng.bounded(1, 5), b = rng.bounded(1, 5), c = rng.bounded(1, 5);
        m = {a / (a + b + c), b / (a + b + c), c / (a + b + c)};
    }
    AllowedTips allowed = kAllTips;
    // Match 4 allows only 0, which fixes that match in the column the odds are measured against.
    // The system's own columns still hold other tips there, so shares above 100 % can occur.
    allowed[3] = {false, true, false};
    // Each set leans on different conditions, and the last one combines series, changes, a group,
    // a base and the estimates.
    const QStringList sets = {
        QStringLiteral("series 1-4\nchanges 5-10"),
        QStringLiteral("group 1-6 tips 1 count 2-4\ngroup 7-13 tips 0,2 count 3-5\ngroup 2,4,6 tips 2 count 0\ntolerance 1"),
        QStringLiteral("base 1021021021021 hits 3-9\nbase 2222211111000 hits 0-6\nseries 0 0-3"),
        QStringLiteral("odds 0.5-60\nfavourites 3-9\noutsiders 0-3"),
        QStringLiteral("series 2-5\nchanges 4-11\ngroup 1-13 tips 1 count 3-8\nbase 1111111111111 hits 2-9\n"
                       "odds 0.01-100\nseconds 2-8"),
    };
    for (const QString &set : sets) {
        const Rules r = rules(set);
        const Filters::Counts got = Filters::count(system.table(), Filter(r, p, allowed));
        const ReferenceFilterCounts want = referenceFilterCounts(system.table(), r, p, allowed);
        QCOMPARE(got.selected, want.selected);
        QCOMPARE(got.passing, want.passing);
        for (int k = 0; k < Filters::ConditionCount; ++k)
            QCOMPARE(got.meeting[static_cast<std::size_t>(k)], want.meeting[static_cast<std::size_t>(k)]);
        // Rules that passed everything or nothing could agree with the reference without testing
        // much.
        QVERIFY(got.passing > 0 && got.passing < got.selected); // the rules cut somewhere
    }
}

// The chance that the round's result passes: against a plain sum over all 3^13 results.
void TestFilters::passingProbability()
{
    // Here the weight of the draw may be 0, so some results can be impossible, while 1 and 2 keep
    // at least weight 1 and the sum stays above zero.
    QRandomGenerator rng(1302);
    Probabilities p{};
    for (auto &m : p) {
        const double a = rng.bounded(1, 6), b = rng.bounded(0, 6), c = rng.bounded(1, 6);
        m = {a / (a + b + c), b / (a + b + c), c / (a + b + c)};
    }
    // With nothing on, every result passes: the probabilities add up to 1.
    QVERIFY(qAbs(Filters::passingProbability(Filter(Rules(), p, kAllTips), p) - 1) < 1e-12);
    // One base column hit in all 13 matches: that result alone.
    const Filters::Word only = word(QStringLiteral("1X21X21X21X21"));
    // The matches are independent, so the chance of one exact result is the product of its 13 tip
    // probabilities.
    double product = 1;
    for (int m = 0; m < 13; ++m)
        product *= p[m][only[m]];
    QVERIFY(qAbs(Filters::passingProbability(Filter(rules(QStringLiteral("base 1X21X21X21X21 hits 13")), p, kAllTips), p) -
                 product) < 1e-15);

    const Filter filter(rules(QStringLiteral("series 2-5\nchanges 4-10\ngroup 1-6 tips 1 count 1-4\n"
                                             "base 1111111111111 hits 3-10\nfavourites 2-9")),
                        p, kAllTips);
    double plain = 0;
    Filters::Word w{};
    // Writes n in base 3 with match 13 as the lowest digit, so 0 to 3^13 - 1 gives each word once.
    // For n = 5 the digits end in 1, 2 and the rest are 0: tip 1 in matches 1 to 11, then 0, then
    // 2.
    for (int n = 0; n < 1594323; ++n) {
        int rest = n;
        double q = 1;
        for (int m = 12; m >= 0; --m) {
            w[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(rest % 3);
            rest /= 3;
            q *= p[m][w[m]];
        }
        if (filter.passes(w))
            plain += q;
    }
    const double fast = Filters::passingProbability(filter, p);
    // The two sums add up in different orders, so they may differ by rounding. The message prints
    // 17 digits, enough to tell any two doubles apart.
    QVERIFY2(qAbs(fast - plain) < 1e-12, qPrintable(QStringLiteral("%1 against %2").arg(fast, 0, 'g', 17).arg(plain, 0, 'g', 17)));
    // The rules have to refuse some results and allow others, or the comparison would repeat the
    // two simple cases above.
    QVERIFY(fast > 0.01 && fast < 0.99);
}

void TestFilters::restrictedSystemsProven_data()
{
    // The first mixed matches allow all three tips and the rest are fixed. The guarantee is the
    // number of misses allowed, so 1 stands for 12 right out of 13 and 3 for 10.
    QTest::addColumn<int>("mixed");
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<QString>("rule");
    QTest::newRow("8 triples, 12, series and changes") << 8 << 1 << QStringLiteral("series 1-3\nchanges 6-11");
    // Three or four 1s in the first four matches: 4 * 2 + 1 = 9 of 81 ways, times 27 for matches 5
    // to 7, allows 243 of 2187 results.
    QTest::newRow("7 triples, 11, a group") << 7 << 2 << QStringLiteral("group 1-4 tips 1 count 3-4");
    // Tip 1 is the favourite in each match. The fixed matches 10 to 13 hold 0, 2, 1, 0 and supply
    // one, so the nine triples must add 2 to 6 more.
    QTest::newRow("9 triples, 12, favourites") << 9 << 1 << QStringLiteral("favourites 3-7");
    // The fixed matches 7 to 13 hold 0, 2, 1, 0, 2, 1, 0 and never hit the base, so all hits come
    // from the six triples. With 2, 3 or 4 hits that is 240 + 160 + 60 = 460 of 729 results.
    QTest::newRow("6 triples, 10, a base column") << 6 << 3 << QStringLiteral("base 1021021021021 hits 2-4");
}

// "Omezit výsledky": the greedy and the economical reduction over the results the filters allow,
// each proven over exactly those results; the proof over every result fails where a result the
// filters refuse is left far from the system, and the restricted systems are smaller.
void TestFilters::restrictedSystemsProven()
{
    QFETCH(int, mixed);
    QFETCH(int, guarantee);
    QFETCH(QString, rule);
    TipPattern pattern;
    // The fixed matches hold 1, 0, 2 in turn, so they make no long run.
    for (int m = 1; m <= 13; ++m) {
        pattern.setMixed(m, m <= mixed);
        // Up to match mixed all three buttons are set. After that the remainder of m by 3 picks
        // exactly one: match 9 holds 1, match 10 holds 0, match 11 holds 2.
        pattern.setButton(m, 1, m <= mixed || m % 3 == 0);
        pattern.setButton(m, 0, m <= mixed || m % 3 == 1);
        pattern.setButton(m, 2, m <= mixed || m % 3 == 2);
    }
    // Each tip may occur 0 to 13 times, so these ranges exclude nothing and the filter is the only
    // restriction.
    const TipRanges open{0, 13, 0, 13, 0, 13};
    Probabilities p{};
    for (auto &m : p)
        m = {0.5, 0.3, 0.2};
    // The lambda below captures this shared pointer by value, so copies of the column rule use the
    // same filter and keep it alive.
    const auto filter = std::make_shared<Filter>(rules(rule), p, Filters::allowedTips(pattern));
    const ColumnRule columnRule = [filter](const std::uint8_t *cells) { return filter->columnPasses(cells); };

    Generator plain(pattern, open, guarantee);
    plain.runAll();
    Generator greedy(pattern, open, guarantee, columnRule);
    greedy.runAll();
    Reduction reduction(pattern, open, guarantee, 20000, columnRule);
    reduction.runAll();
    // The same search settings without the rule, so that the sizes compared at the end differ only
    // through the filters.
    Reduction unrestricted(pattern, open, guarantee, 20000);
    unrestricted.runAll();

    // The braces copy both sets of columns into a list that lives as long as the loop, so the
    // reference stays valid.
    for (const std::vector<std::uint8_t> &columns : {greedy.columns(), reduction.columns()}) {
        const auto proof = Verify::check(pattern, open, columns, {}, Verify::DefaultExpansionLimit, columnRule);
        QVERIFY(proof);
        QVERIFY2(proof->holds(guarantee), qPrintable(proof->worstResultText()));
        // The filter must refuse some results and leave some, otherwise the proof would be empty
        // or no different from the unrestricted one.
        QVERIFY(proof->results > 0 && proof->results < std::int64_t(std::pow(3, mixed)));
        // The same columns, judged without the rule over all 3^mixed results, 6561 for 8 triples.
        const auto everything = Verify::check(pattern, open, columns);
        QVERIFY(everything);
        QCOMPARE(everything->results, std::int64_t(std::pow(3, mixed)));
        QVERIFY2(!everything->holds(guarantee), "a restricted system should leave some refused result uncovered");
    }
    qInfo("plain %d, greedy %d, reduction %d, unrestricted %d, results %lld", plain.kept(), greedy.kept(),
          reduction.kept(), unrestricted.kept(), static_cast<long long>(reduction.allowedCount()));
    // The number of allowed results is reached by two routes, the reduction's own count and the
    // proof, and they must agree.
    QCOMPARE(reduction.allowedCount(), Verify::check(pattern, open, reduction.columns(), {},
                                                     Verify::DefaultExpansionLimit, columnRule)->results);
    QVERIFY(greedy.kept() < plain.kept());
    // Equality is allowed here, as the economical reduction may find nothing better than the
    // greedy one. Against the unrestricted systems both must be strictly smaller.
    QVERIFY(reduction.kept() <= greedy.kept());
    QVERIFY(reduction.kept() < unrestricted.kept());
}

void TestFilters::badRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    QTest::newRow("unknown condition") << QByteArray("# ok\nseries 1-5\nstreak 1-4\n") << 3 << QStringLiteral("neznámá podmínka „streak“");
    QTest::newRow("not a number") << QByteArray("changes a-3") << 1 << QStringLiteral("„a“ není celé číslo");
    QTest::newRow("out of range") << QByteArray("changes 0-13") << 1 << QStringLiteral("„13“ leží mimo 0 až 12");
    // With a hyphen the 0 belongs to the range and is not the tip 0. A run of any tip is at least
    // 1, so a lower end of 0 is refused, while a named tip may have a run of 0.
    QTest::newRow("series of any tip from 0") << QByteArray("series 0-5") << 1 << QStringLiteral("„0“ leží mimo 1 až 13");
    QTest::newRow("min above max") << QByteArray("\n\nseries 5-2") << 3 << QStringLiteral("v rozsahu „5-2“ je MIN větší než MAX");
    // The first minus is a sign and only the second separates the ends, so the error names -1 and
    // not a missing number.
    QTest::newRow("negative") << QByteArray("favourites -1-3") << 1 << QStringLiteral("„-1“ leží mimo 0 až 13");
    QTest::newRow("twice") << QByteArray("changes 1-3\nchanges 2-4") << 2 << QStringLiteral("podmínka „changes“ je uvedena podruhé");
    QTest::newRow("bad tip") << QByteArray("series 3 1-4") << 1 << QStringLiteral("„3“ není tip (1, 0 nebo X, 2)");
    QTest::newRow("extra text") << QByteArray("changes 1-3 4") << 1 << QStringLiteral("nadbytečný text „4“");
    QTest::newRow("missing range") << QByteArray("changes") << 1 << QStringLiteral("chybí část podmínky; tvar je „changes MIN-MAX“");
    QTest::newRow("group without tips word")
        << QByteArray("group 1-3 count 1-2") << 1 << QStringLiteral("chybí slovo „tips“; tvar je „group ZÁPASY tips TIPY count MIN-MAX“");
    QTest::newRow("group match 14") << QByteArray("group 1,14 tips 1 count 1") << 1 << QStringLiteral("„14“ leží mimo 1 až 13");
    QTest::newRow("seven groups") << QByteArray("group 1 tips 1 count 1\ngroup 1 tips 1 count 1\ngroup 1 tips 1 count 1\n"
                                                "group 1 tips 1 count 1\ngroup 1 tips 1 count 1\ngroup 1 tips 1 count 1\n"
                                                "group 1 tips 1 count 1\n")
                                  << 7 << QStringLiteral("skupin smí být nejvýše 6");
    QTest::newRow("base of 12 tips") << QByteArray("base 1 0 2 1 0 2 1 0 2 1 0 2 hits 1-3") << 1
                                     << QStringLiteral("základní sloupec musí mít 13 tipů (zapsáno 12)");
    QTest::newRow("base of 14 tips") << QByteArray("base 1 0 2 1 0 2 1 0 2 1 0 2 1 1 hits 8-13") << 1
                                     << QStringLiteral("základní sloupec musí mít 13 tipů (zapsáno 14)");
    QTest::newRow("base of 14 tips together") << QByteArray("base 10210210210211 hits 8-13") << 1
                                              << QStringLiteral("základní sloupec musí mít 13 tipů (zapsáno 14)");
    QTest::newRow("odds min above max") << QByteArray("odds 50-10") << 1
                                        << QStringLiteral("v rozsahu „50-10“ je MIN větší než MAX");
    // Compared as decimals, 5.5 is above 5.25, although 25 is above 5 when the digits after the
    // comma are read alone. The message keeps the commas as written but drops the spaces.
    QTest::newRow("odds min above max, decimals") << QByteArray("odds 5,5 - 5,25") << 1
                                                  << QStringLiteral("v rozsahu „5,5-5,25“ je MIN větší než MAX");
    QTest::newRow("base with a bad tip") << QByteArray("base 1 0 2 1 0 2 1 0 2 1 0 2 Y hits 1-3") << 1
                                         << QStringLiteral("„Y“ není tip (1, 0 nebo X, 2)");
    QTest::newRow("base without hits") << QByteArray("base 1 0 2 1 0 2 1 0 2 1 0 2 1") << 1
                                       << QStringLiteral("chybí slovo „hits“; tvar je „base T1 … T13 hits MIN-MAX“");
    QTest::newRow("odds above 100") << QByteArray("odds 5-100,5") << 1 << QStringLiteral("„100,5“ leží mimo 0 až 100");
    // NaN compares false with both limits, so a plain range check would let it through. It has to
    // be refused as a number.
    QTest::newRow("odds not a number") << QByteArray("odds 5-nan") << 1 << QStringLiteral("„nan“ není číslo");
    QTest::newRow("control character") << QByteArray("changes 1-3\x01") << 1 << QStringLiteral("řádek obsahuje řídicí znak");
    // The byte 0xFF never occurs in UTF-8. It is refused even inside a comment, because the check
    // covers the whole text.
    QTest::newRow("not UTF-8") << QByteArray("changes 1-3 # \xff\n") << 0 << QStringLiteral("Soubor není text v kódování UTF-8.");
    // The content is a single comment and would be harmless, so only the size, one byte over the
    // limit, can cause the refusal.
    QTest::newRow("too large") << QByteArray(FilterRules::MaxBytes + 1, '#') << 0
                               << QStringLiteral("Soubor je na pravidla filtrů příliš velký.");
}

void TestFilters::badRules()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const auto parsed = FilterRules::parse(text);
    QVERIFY(!parsed);
    QCOMPARE(parsed.error().line, line);
    QCOMPARE(parsed.error().reason, reason);
    if (line > 0)
        QCOMPARE(FilterRules::describe(parsed.error()), QStringLiteral("Řádek %1: %2.").arg(line).arg(reason));
}

void TestFilters::rulesRoundTrip()
{
    // Written exactly as the rules are printed: ranges joined, tips separated by commas, a decimal
    // point. Only then can the output be compared with the input character by character.
    const QByteArray text = "series 1 0-4\n"
                            "changes 3-9\n"
                            "group 1-2,5-7,13 tips 1,2 count 1-3\n"
                            "group 8 tips 0 count 0-1\n"
                            "tolerance 1\n"
                            "base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 8-13\n"
                            "odds 5.5-100\n"
                            "favourites 4-10\n"
                            "seconds 1-6\n"
                            "outsiders 0-3\n";
    const auto parsed = FilterRules::parse(text);
    QVERIFY2(parsed, qPrintable(FilterRules::describe(parsed.error())));
    QCOMPARE(FilterRules::lines(parsed.value()).join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromUtf8(text));
    // The text printed for a file must read back as equal rules, so saving and loading loses
    // nothing.
    const auto again = FilterRules::parse(FilterRules::text(parsed.value()));
    QVERIFY(again);
    QVERIFY(again.value() == parsed.value());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(parsed->groups[0].matches,
             (std::array<bool, 13>{true, true, false, false, true, true, true, false, false, false, false, false, true}));
    QCOMPARE(parsed->share.lowest, 5.5);
    // An empty file is valid and turns nothing on, just like default rules.
    QVERIFY(FilterRules::parse("").value() == Rules());
}

void TestFilters::rulesFileSyntax()
{
    // Comments, blank lines, CRLF, a byte-order mark, any case, spaces around "-" and ",", and a
    // decimal comma in the estimates' range all read as the plain form.
    const auto parsed = FilterRules::parse("\xEF\xBB\xBF# pravidla\r\n\r\n  SERIES 1 - 5   # nejdelší řada\r\n"
                                           "Group 1, 2 ,3 - 4 tips 1 , X count 1 -2\r\nodds 0,5 - 100\r\n");
    QVERIFY2(parsed, qPrintable(FilterRules::describe(parsed.error())));
    QCOMPARE(FilterRules::lines(parsed.value()),
             (QStringList{QStringLiteral("series 1-5"), QStringLiteral("group 1-4 tips 1,0 count 1-2"),
                          QStringLiteral("odds 0.5-100")}));
}

// Files at the edges of what is accepted, and the lines they read as.
void TestFilters::acceptedRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("lines");

    // Adjacent matches are printed as a range, so "1,2" comes back as "1-2".
    QTest::newRow("tabs between words") << QByteArray("changes\t3-9\ngroup\t1,2\ttips\t1\tcount\t1-2\n")
                                        << QStringList{u"changes 3-9"_s, u"group 1-2 tips 1 count 1-2"_s};
    QTest::newRow("a tab before a comment") << QByteArray("series 1-5\t# nejdelší řada\n") << QStringList{u"series 1-5"_s};
    QTest::newRow("odds of one value") << QByteArray("odds 12,5") << QStringList{u"odds 12.5-12.5"_s};
    QByteArray full = "changes 3-9\n";
    full += '#';
    // The size is read after the # is added, and one byte is kept for the line end, so the total
    // is exactly MaxBytes. One byte more is the "too large" row of badRules.
    full += QByteArray(FilterRules::MaxBytes - full.size() - 1, 'x');
    full += '\n';
    QTest::newRow("exactly the largest file") << full << QStringList{u"changes 3-9"_s};
}

void TestFilters::acceptedRules()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, lines);
    const auto parsed = FilterRules::parse(text);
    QVERIFY2(parsed, qPrintable(FilterRules::describe(parsed.error())));
    QCOMPARE(FilterRules::lines(parsed.value()), lines);

    // Through a file as well: the reader takes the whole of a file of the largest size.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"rules.txt"_s);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(text), text.size());
    // Closing flushes what QFile still buffers, so the reader below finds the whole text on disk.
    out.close();
    const auto read = FilterRules::readFile(file);
    QVERIFY2(read, qPrintable(FilterRules::describe(read.error())));
    QCOMPARE(FilterRules::lines(read.value()), lines);
}

// Runs without a GUI application, so no display is needed. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFilters)
#include "tst_filters.moc"
