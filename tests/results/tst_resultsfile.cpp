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
    // Result bytes 0x00 and 0x80 at match 1 need masks 0x30..0x32 and 0xB0..0xB2 at once.
    QByteArray first = good;
    QByteArray second = good;
    first[ResultsFile::ResultsOffset] = 0x00;
    second[ResultsFile::ResultsOffset] = char(0x80);
    QTest::newRow("no constant reads every result") << first + second;
    QByteArray letter = record("14.03.2001", "111111X111111", 0x5A);
    QTest::newRow("a result that is no result") << good + letter;
    QTest::newRow("twelve results and a blank") << record("14.03.2001", "111111111111 ", 0x5A);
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
