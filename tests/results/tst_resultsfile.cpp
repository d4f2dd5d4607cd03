#include "ResultKinds.h"
#include "results/CodePage1250.h"
#include "results/ResultsFile.h"

#include "FileBytes.h"
#include "HistoryRounds.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::vector<Round>)

namespace {

// The round 07.03.2001 with the results 1021021021021, worked out by hand with the masks k + 0x5A
// (0x5B for k = 1): length 10 plain, the ten date characters, ten filler zeros scrambled (the
// masks themselves, 0x65 to 0x6E), the 13 results.
const QByteArray kRecord0703 = QByteArray::fromHex("0a"
                                                   "6b6b736e6c4e53525355"
                                                   "65666768696a6b6c6d6e"
                                                   "6a6c6f6f6f5250525155555456");

// A record of `date` and `results` scrambled with `constant`, date characters given as bytes.
QByteArray record(const QByteArray &date, const QByteArray &results, int constant)
{
    QByteArray r(ResultsFile::RecordSize, '\0');
    r[0] = static_cast<char>(date.size());
    for (int k = 1; k <= ResultsFile::DateSize; ++k) {
        const char plain = k <= date.size() ? date[k - 1] : '\0';
        r[k] = static_cast<char>(plain ^ ResultsFile::mask(k, static_cast<std::uint8_t>(constant)));
    }
    for (int m = 1; m <= Round::Matches; ++m)
        r[ResultsFile::ResultsOffset + m - 1] =
            static_cast<char>(results[m - 1] ^ ResultsFile::mask(m, static_cast<std::uint8_t>(constant)));
    return r;
}

QString describe(const std::vector<Round> &rounds)
{
    QStringList items;
    for (const Round &r : rounds)
        items += r.date + QLatin1Char('|') + r.resultsText();
    return items.join(QLatin1Char(';'));
}

} // namespace

class TestResultsFile : public QObject
{
    Q_OBJECT

private slots:
    void recordLayout();
    void codePage_data();
    void codePage();
    void roundTrip_data();
    void roundTrip();
    void dateThatDoesNotEncode();
    void damaged_data();
    void damaged();
    void trailingBytes_data();
    void trailingBytes();
    void otherConstants_data();
    void otherConstants();
    void oddResults_data();
    void oddResults();
    void constantTies_data();
    void constantTies();
    void controlInDates_data();
    void controlInDates();
    void oddResultsWritten();
    void fileErrors();
    void saveReplacesWhole();
};

void TestResultsFile::recordLayout()
{
    const Result<QByteArray> bytes = ResultsFile::serialize({makeRound(u"07.03.2001"_s, u"1021021021021")});
    QVERIFY(bytes);
    QCOMPARE(bytes.value().toHex(), kRecord0703.toHex());

    const ResultsFile::ReadResult read = ResultsFile::parse(kRecord0703);
    QVERIFY(read.ok());
    QCOMPARE(read->constant, ResultsFile::OurConstant);
    QCOMPARE(describe(read->rounds), u"07.03.2001|1021021021021"_s);
}

void TestResultsFile::codePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The bytes are those of the code page's chart.
    QTest::newRow("ascii") << u"07.03.2001"_s << QByteArray("07.03.2001");
    QTest::newRow("czech") << u"Žluťoučký kůň"_s << QByteArray::fromHex("8e6c759d6f75e86bfd206bf9f2");
    QTest::newRow("capitals") << u"ŘŠČŤŽĚÚŮ"_s << QByteArray::fromHex("d88ac88d8eccdad9");
    QTest::newRow("euro, quotes") << u"€„“"_s << QByteArray::fromHex("808493");
    // Undefined in the code page: read as the control character of that number, written back.
    QTest::newRow("undefined bytes") << u"\u0081\u0083\u0088\u0090\u0098"_s << QByteArray::fromHex("8183889098");
}

void TestResultsFile::codePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePage1250::decode(bytes), text);
    const std::optional<QByteArray> encoded = CodePage1250::encode(text);
    QVERIFY(encoded);
    QCOMPARE(encoded->toHex(), bytes.toHex());
}

void TestResultsFile::roundTrip_data()
{
    QTest::addColumn<std::vector<Round>>("rounds");
    QTest::addColumn<QString>("expected"); // as read back

    QTest::newRow("no rounds") << std::vector<Round>() << QString();
    QTest::newRow("one round") << makeRounds(u"07.03.2001|1021021021021"_s) << u"07.03.2001|1021021021021"_s;
    QTest::newRow("several in order")
        << makeRounds(u"07.03.2001|1111111111111;14.03.2001|0000000000000;21.03.2001|2222222222222"_s)
        << u"07.03.2001|1111111111111;14.03.2001|0000000000000;21.03.2001|2222222222222"_s;
    QTest::newRow("czech date") << makeRounds(u"Kolo č. 12 – září|1021021021021"_s)
                                << u"Kolo č. 12 – září|1021021021021"_s;
    QTest::newRow("twenty characters") << makeRounds(u"Příliš žluťoučký kůň|0000000000002"_s)
                                       << u"Příliš žluťoučký kůň|0000000000002"_s;
    QTest::newRow("longer date cut to 20")
        << makeRounds(u"Příliš žluťoučký kůň úpěl|0000000000002"_s) << u"Příliš žluťoučký kůň|0000000000002"_s;
    QTest::newRow("missing results written as 1") << makeRounds(u"07.03.2001|1021-021-2102"_s)
                                                  << u"07.03.2001|1021102112102"_s;
    QTest::newRow("mixed dates, other text")
        << makeRounds(u"07.03.2001|1021021021021;7.3.2001|2222222222222"_s)
        << u"07.03.2001|1021021021021;7.3.2001|2222222222222"_s;
}

void TestResultsFile::roundTrip()
{
    QFETCH(std::vector<Round>, rounds);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"history.wyn"_s);
    QVERIFY(ResultsFile::write(file, rounds));
    QCOMPARE(readAll(file).size(), qsizetype(rounds.size()) * ResultsFile::RecordSize);

    const ResultsFile::ReadResult read = ResultsFile::read(file);
    QVERIFY(read.ok());
    QCOMPARE(read->constant, ResultsFile::OurConstant);
    QCOMPARE(describe(read->rounds), expected);
}

void TestResultsFile::dateThatDoesNotEncode()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"history.wyn"_s);
    QVERIFY(writeAll(file, kRecord0703));
    const Status saved =
        ResultsFile::write(file, makeRounds(u"07.03.2001|1111111111111;Март 2001|1111111111111"_s));
    QVERIFY(!saved);
    QVERIFY2(saved.error().contains(u"Март 2001"_s), qPrintable(saved.error()));
    // Nothing was written: the old file is as it was.
    QCOMPARE(readAll(file), kRecord0703);
}

void TestResultsFile::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = record("14.03.2001", "1111111111111", 0x5A);

    QByteArray longDate = kRecord0703;
    longDate[0] = 21;
    QTest::newRow("length byte 21") << longDate;
    QByteArray maxLength = kRecord0703;
    maxLength[0] = char(0xFF);
    QTest::newRow("length byte 255") << maxLength;
    QTest::newRow("long date in the last record") << good + good + longDate;
    // One-character dates whose bytes 0x00, 0x20, ... 0xE0 each turn into a control character under
    // 32 constants of their own: together under all 256. Their results are bytes 0xFF, which a
    // constant reads at three matches at most: no constant reads most of the results either.
    QByteArray noText;
    for (int b = 0; b < 256; b += 0x20) {
        QByteArray r = good;
        r[0] = 1;
        r[1] = char(b);
        r.replace(ResultsFile::ResultsOffset, Round::Matches, QByteArray(Round::Matches, char(0xFF)));
        noText += r;
    }
    QTest::newRow("no constant reads every date as text") << noText;
    QTest::newRow("followed by good records") << noText + good;
    QTest::newRow("the same after good records") << good + good + noText;
}

void TestResultsFile::damaged()
{
    QFETCH(QByteArray, bytes);
    const ResultsFile::ReadResult read = ResultsFile::parse(bytes);
    QVERIFY(failureKind(read) == ResultsFile::Error::Damaged);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"bad.wyn"_s);
    QVERIFY(writeAll(file, bytes));
    QVERIFY(failureKind(ResultsFile::read(file)) == ResultsFile::Error::Damaged);
}

void TestResultsFile::trailingBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("33 bytes") << kRecord0703.left(33) << QString();
    QTest::newRow("a record and 33 bytes") << kRecord0703 + kRecord0703.left(33) << u"07.03.2001|1021021021021"_s;
    // Trailing bytes are never read, so even bytes no constant could read do not matter.
    QTest::newRow("a record and garbage") << kRecord0703 + QByteArray(20, char(0xFF)) << u"07.03.2001|1021021021021"_s;
}

void TestResultsFile::trailingBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const ResultsFile::ReadResult read = ResultsFile::parse(bytes);
    QVERIFY(read.ok());
    QCOMPARE(describe(read->rounds), expected);
}

void TestResultsFile::otherConstants_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("constant");
    QTest::addColumn<QString>("expected");

    const auto two = [](int c) {
        return record("07.03.2001", "1021021021021", c) + record("14.03.2001", "2222200000111", c);
    };
    const QString twoRounds = u"07.03.2001|1021021021021;14.03.2001|2222200000111"_s;
    for (const int c : {0x00, 0x01, 0x37, 0x59, 0x5B, 0xA5, 0xF3, 0xFF})
        QTest::addRow("constant 0x%02x", c) << two(c) << c << twoRounds;

    // One round of thirteen draws: with the date, one constant fits.
    QTest::newRow("one round of draws, 0x20") << record("01.01.1999", "0000000000000", 0x20) << 0x20
                                              << u"01.01.1999|0000000000000"_s;
    // Dates that are no "dd.mm.yyyy": the results alone decide.
    QTest::newRow("text dates, 0x10") << record("Kolo 1", "1021021021021", 0x10) + record("Kolo 2", "1111111111110", 0x10)
                                      << 0x10 << u"Kolo 1|1021021021021;Kolo 2|1111111111110"_s;
    QTest::newRow("czech text date, 0x81") << record("\xe8\x65rven", "1021021021021", 0x81) << 0x81
                                           << u"červen|1021021021021"_s;
    // An empty date is no "dd.mm.yyyy" either.
    QTest::newRow("empty date, 0xC4") << record("", "2201100221100", 0xC4) << 0xC4 << u"|2201100221100"_s;
}

void TestResultsFile::otherConstants()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, constant);
    QFETCH(QString, expected);
    const ResultsFile::ReadResult read = ResultsFile::parse(bytes);
    QVERIFY(read.ok());
    QCOMPARE(int(read->constant), constant);
    QCOMPARE(describe(read->rounds), expected);

    // Saved again, the file is ours.
    const Result<QByteArray> again = ResultsFile::serialize(read->rounds);
    QVERIFY(again);
    const ResultsFile::ReadResult reread = ResultsFile::parse(again.value());
    QVERIFY(reread.ok());
    QCOMPARE(int(reread->constant), int(ResultsFile::OurConstant));
    QCOMPARE(describe(reread->rounds), expected);
}

void TestResultsFile::oddResults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("constant");
    QTest::addColumn<QString>("expected"); // "?" for U+FFFD

    const QByteArray first = record("07.03.2001", "1021021021021", 0x5A);
    const QByteArray third = record("21.03.2001", "2222200000111", 0x5A);
    const auto second = [](const QByteArray &results, int constant) {
        return record("14.03.2001", results, constant);
    };
    const QString around = u"07.03.2001|1021021021021;14.03.2001|%1;21.03.2001|2222200000111"_s;
    // Round 2 with something else as result 6: the file is ours all the same.
    QTest::newRow("X as result 6") << first + second("11111X1000222", 0x5A) + third << 0x5A
                                   << around.arg(u"11111X1000222"_s);
    QTest::newRow("blank as result 6") << first + second("11111 1000222", 0x5A) + third << 0x5A
                                       << around.arg(u"11111 1000222"_s);
    QTest::newRow("NUL as result 6: not entered")
        << first + second(QByteArray("11111\0" "1000222", 13), 0x5A) + third << 0x5A << around.arg(u"11111-1000222"_s);
    QTest::newRow("a Czech letter") << first + second("11111\xe8" "1000222", 0x5A) + third << 0x5A
                                    << around.arg(u"11111č1000222"_s);
    QTest::newRow("a control character shows as U+FFFD") << first + second("11111\t1000222", 0x5A) + third << 0x5A
                                                          << around.arg(u"11111?1000222"_s);
    // Once bytes 0x00 and 0x80 at match 1 of two rounds: no constant reads both as results, and the
    // dates say ours.
    QByteArray zero = first;
    QByteArray high = first;
    zero[ResultsFile::ResultsOffset] = char(0x00 ^ 0x5B);
    high[ResultsFile::ResultsOffset] = char(0x80 ^ 0x5B);
    QTest::newRow("bytes 0x00 and 0x80 at match 1") << zero + high << 0x5A
                                                    << u"07.03.2001|-021021021021;07.03.2001|€021021021021"_s;
    // Half the round unreadable under ours and the dates no days: ours still reads the most.
    QTest::newRow("text date, seven blanks") << record("Kolo 2", "111111       ", 0x5A) << 0x5A
                                             << u"Kolo 2|111111       "_s;
    // Another constant: a round with a blank does not make ours of it.
    QTest::newRow("constant 0x37 with a blank") << record("07.03.2001", "1021021021021", 0x37)
                                                   + record("14.03.2001", "11111 1000222", 0x37)
                                                << 0x37 << u"07.03.2001|1021021021021;14.03.2001|11111 1000222"_s;
    // Ours reads every date but less than half of the results: the constant that reads them wins.
    QTest::newRow("ours reads the dates only")
        << record("07.03.2001", "1021021021021", 0x5A).left(ResultsFile::ResultsOffset)
               + record("07.03.2001", "1021021021021", 0x91).mid(ResultsFile::ResultsOffset)
        << 0x91 << QString();
}

void TestResultsFile::oddResults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, constant);
    QFETCH(QString, expected);
    const ResultsFile::ReadResult read = ResultsFile::parse(bytes);
    QVERIFY(read.ok());
    QCOMPARE(int(read->constant), constant);
    if (!expected.isEmpty())
        QCOMPARE(describe(read->rounds).replace(QChar(0xfffd), u'?'), expected);

    // Saved again, the file is ours, the odd results in their places; a missing one becomes "1".
    const Result<QByteArray> again = ResultsFile::serialize(read->rounds);
    QVERIFY2(again.ok(), qPrintable(again.error()));
    const ResultsFile::ReadResult reread = ResultsFile::parse(again.value());
    QVERIFY(reread.ok());
    QCOMPARE(int(reread->constant), int(ResultsFile::OurConstant));
    QCOMPARE(describe(reread->rounds), describe(read->rounds).replace(u"-"_s, u"1"_s));
}

// Small files that more than one constant reads, and the rule that picks one.
void TestResultsFile::constantTies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("constant");

    // Results with blanks and letters among them under a text date, so that two constants read
    // equally many.
    QTest::newRow("ours beats a smaller one") << record("Kolo", "0 1X1  X0X111", 0x5A) << 0x5A; // 0x59, 0x5A: 7
    QTest::newRow("ours beats a larger one") << record("Kolo", "X  1X0X1 0X0 ", 0x5A) << 0x5A;  // 0x5A, 0x5B: 5
    QTest::newRow("else the smallest") << record("Kolo", "X XX 1 0X0 01", 0x10) << 0x10;        // 0x10, 0x11: 5
    // 0x1F and 0x20 read six results each; the date reads as a day under 0x20 only.
    QTest::newRow("a day decides first") << record("01.01.1999", " 2  1 0 020XX", 0x20) << 0x20;
    // As "ours beats a larger one", but the date's fifth byte decodes to DEL under ours (to "@"
    // under 0x5B): the one that reads the date as text wins.
    QTest::newRow("DEL in a date under ours") << record("Kolo\x7f", "X  1X0X1 0X0 ", 0x5A) << 0x5B;
    // Every date a day under ours, and ours reads exactly half of the results (round 1's; round
    // 2's are written under 0x59): not more than half, so the scores decide. 0x59 reads 23 results
    // (round 1's "1" as "1" or "0") and two control characters in the dates: 17 against ours 13.
    QTest::newRow("ours reads exactly half")
        << record("07.03.2001", "1111111111111", 0x5A)
               + record("14.03.2001", "1111111111111", 0x5A).left(ResultsFile::ResultsOffset)
               + record("", "2120212021202", 0x59).mid(ResultsFile::ResultsOffset)
        << 0x59;
    // Empty dates fit every constant and are no days: the results alone decide, and 0x59 reads all
    // 26 (ours 13 or 16).
    QTest::newRow("empty dates under 0x59") << record("", "1021021021021", 0x59) + record("", "2222200000111", 0x59)
                                            << 0x59;
    QTest::newRow("empty dates under 0x59, ones") << record("", "1111111111111", 0x59) + record("", "2222200000111", 0x59)
                                                  << 0x59;
}

void TestResultsFile::constantTies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, constant);
    const ResultsFile::ReadResult read = ResultsFile::parse(bytes);
    QVERIFY(read.ok());
    QCOMPARE(int(read->constant), constant);
}

// A control character in a date rules no constant out: the one that reads the results reads the
// file, and the date keeps the character.
void TestResultsFile::controlInDates_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("constant");
    QTest::addColumn<QString>("expected");

    for (const int c : {0x5A, 0x37, 0x00}) {
        QTest::addRow("a tab in one date, 0x%02x", c)
            << record("07.03.2001", "1021021021021", c) + record("14.03.2001\t", "2222200000111", c) << c
            << u"07.03.2001|1021021021021;14.03.2001\t|2222200000111"_s;
    }
    QTest::newRow("an escape as the only date") << record("\x1b[31m", "1111110002222", 0x5A) << 0x5A
                                                << u"\x1b[31m|1111110002222"_s;
    QTest::newRow("DEL in a date") << record("Kolo\x7f", "1111110002222", 0x5A) << 0x5A
                                   << u"Kolo\x7f|1111110002222"_s;
    // One-character dates 0x00, 0x20, ... 0xE0: no constant reads all of them as text, and ours
    // reads every result.
    QByteArray eight;
    QStringList rounds;
    for (int b = 0; b < 256; b += 0x20) {
        const char date = char(b ^ ResultsFile::mask(1, 0x5A));
        eight += record(QByteArray(1, date), "1111111111111", 0x5A);
        rounds += CodePage1250::decode(QByteArrayView(&date, 1)) + u"|1111111111111"_s;
    }
    QTest::newRow("no constant reads every date as text") << eight << 0x5A << rounds.join(u';');
}

void TestResultsFile::controlInDates()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, constant);
    QFETCH(QString, expected);
    const ResultsFile::ReadResult read = ResultsFile::parse(bytes);
    QVERIFY(read.ok());
    QCOMPARE(int(read->constant), constant);
    QCOMPARE(describe(read->rounds), expected);
    // Such a date is not written again: the reader could not tell it from another constant's.
    QVERIFY(!ResultsFile::serialize(read->rounds));
}

void TestResultsFile::oddResultsWritten()
{
    // An odd result is written as it is, scrambled like any other.
    Round x = makeRound(u"14.03.2001"_s, u"1111111111111");
    x.results[5] = 'X';
    const Result<QByteArray> one = ResultsFile::serialize({x});
    QVERIFY(one);
    QCOMPARE(one.value(), record("14.03.2001", "11111X1111111", 0x5A));

    // A date with a control character would not read back: not written.
    Round tab = makeRound(u"14.03.\t2001"_s, u"1111111111111");
    const Result<QByteArray> withTab = ResultsFile::serialize({x, tab});
    QVERIFY(!withTab);
    QCOMPARE(withTab.error(), u"Datum „14.03.\t2001“ nelze zapsat: obsahuje řídicí znak. Soubor nebyl zapsán."_s);

    // Thirteen "m" under a text date: 0xFE would read some of them as results, ours none.
    Round odd;
    odd.date = u"Kolo"_s;
    odd.results.fill('m');
    const Result<QByteArray> mostlyOdd = ResultsFile::serialize({odd});
    QVERIFY(!mostlyOdd);
    QCOMPARE(mostlyOdd.error(), u"Výsledky nelze zapsat: většina z nich není 1, 0 ani 2, takže by soubor nešel "
                                u"správně přečíst. Soubor nebyl zapsán."_s);
    // Thirteen "a" under a long text date: the constants that read a few of them as results read
    // control characters in the date, so none does better than ours; ours wins the tie, and the
    // file reads back.
    odd.date = u"Kolo 5, sobota"_s;
    odd.results.fill('a');
    const Result<QByteArray> allOdd = ResultsFile::serialize({odd});
    QVERIFY(allOdd);
    const ResultsFile::ReadResult reread = ResultsFile::parse(allOdd.value());
    QVERIFY(reread.ok());
    QCOMPARE(describe(reread->rounds), u"Kolo 5, sobota|aaaaaaaaaaaaa"_s);

    // Through a file: the old one stays when the new one is refused.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"history.wyn"_s);
    QVERIFY(writeAll(file, kRecord0703));
    QVERIFY(!ResultsFile::write(file, {x, tab}));
    QCOMPARE(readAll(file), kRecord0703);
}

void TestResultsFile::fileErrors()
{
    QTemporaryDir dir;
    const ResultsFile::ReadResult missing = ResultsFile::read(dir.filePath(u"missing.wyn"_s));
    QVERIFY(failureKind(missing) == ResultsFile::Error::CannotRead);
    QVERIFY(!missing.error().message.isEmpty());

    const Status intoMissingFolder =
        ResultsFile::write(dir.filePath(u"no/such/folder/h.wyn"_s), makeRounds(u"07.03.2001|1111111111111"_s));
    QVERIFY(!intoMissingFolder);
    QVERIFY(!intoMissingFolder.error().isEmpty());

    QVERIFY(QDir(dir.path()).mkdir(u"folder.wyn"_s));
    QVERIFY(!ResultsFile::write(dir.filePath(u"folder.wyn"_s), makeRounds(u"07.03.2001|1111111111111"_s)));
}

void TestResultsFile::saveReplacesWhole()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"history.wyn"_s);
    QVERIFY(writeAll(file, kRecord0703 + kRecord0703 + kRecord0703));
    QVERIFY(ResultsFile::write(file, makeRounds(u"07.03.2001|1021021021021"_s)));
    QCOMPARE(readAll(file), kRecord0703);
    // An empty history makes an empty file.
    QVERIFY(ResultsFile::write(file, {}));
    QCOMPARE(readAll(file), QByteArray());
}

QTEST_GUILESS_MAIN(TestResultsFile)
#include "tst_resultsfile.moc"
