/*
 * Takes a round of estimates, 13 matches with three numbers each, through number parsing,
 * conversion to probabilities, the text file and the settings, and compares what comes out. Slots
 * ending in _data fill tables of rows, and the slot of the same name without that ending runs once
 * per row. Error texts are mostly compared whole, so a changed wording in the program needs the
 * same change here. The tests share no state: those that touch the disk make their own temporary
 * folder or settings. The later tests build on the rules that the earlier ones check for one
 * number or one match.
 */
#include "tools/Estimates.h"

#include "TempSettings.h"
#include "core/IniFile.h"
#include "core/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// An estimates file from its lines; the 13 match lines are "45 30 25" unless given.
QByteArray fileText(const QByteArray &form, const QList<QByteArray> &matchLines = {})
{
    QByteArray text = form + '\n';
    for (int m = 0; m < 13; ++m)
        text += (m < matchLines.size() ? matchLines.at(m) : QByteArray("45 30 25")) + '\n';
    return text;
}

Estimates sample()
{
    Estimates e;
    e.form = Estimates::Form::Odds;
    // Numbers as a player types them (2,10 / 2,15 / ...), not sums with binary noise.
    for (int m = 0; m < 13; ++m)
        e.numbers[static_cast<std::size_t>(m)] = {(210 + 5 * m) / 100.0, 3.40, (360 - 10 * m) / 100.0};
    return e;
}

} // namespace

// Qt Test runs the private slots as tests, in the order they are declared here. A _data slot has
// to keep the exact name of its test plus the ending, or the test finds no rows to fetch.
class TestEstimates : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void numberTextRoundTrip();
    void probabilities_data();
    void probabilities();
    void check_data();
    void check();
    void parseGood();
    void parseBad_data();
    void parseBad();
    void fileRoundTrip();
    void acceptedReadsBack_data();
    void acceptedReadsBack();
    void readRefusesFolderAndMissingFile();
    void settingsRoundTripKeepsOtherKeys();
    void settingsDamagedLeavesDefaults_data();
    void settingsDamagedLeavesDefaults();
};

// A number is digits with at most one comma or dot, which needs a digit on both sides; blanks are
// tolerated at the ends. The refused rows carry 0.0 as a filler that numbers() does not compare.
void TestEstimates::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << QStringLiteral("2,10") << true << 2.1;
    QTest::newRow("dot") << QStringLiteral("3.40") << true << 3.4;
    QTest::newRow("whole") << QStringLiteral("45") << true << 45.0;
    QTest::newRow("blanks") << QStringLiteral("  7,5 ") << true << 7.5;
    // Zero has to parse, since a percentage of 0 rules a tip out; whether 0 suits the form is
    // decided later, for the whole match.
    QTest::newRow("zero") << QStringLiteral("0") << true << 0.0;
    QTest::newRow("two points") << QStringLiteral("1,2,3") << false << 0.0;
    QTest::newRow("trailing point") << QStringLiteral("2,") << false << 0.0;
    QTest::newRow("leading point") << QStringLiteral(",5") << false << 0.0;
    QTest::newRow("sign") << QStringLiteral("-1") << false << 0.0;
    QTest::newRow("exponent") << QStringLiteral("1e3") << false << 0.0;
    // A blank inside is refused because blanks separate the numbers of a match line: "1 000" would
    // there be two numbers.
    QTest::newRow("thousands") << QStringLiteral("1 000") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    // Forty nines, about 1e40, fit a double easily, so this refusal is about the length of the
    // text and not about overflow. Numbers of 24 characters are accepted in
    // acceptedReadsBack_data.
    QTest::newRow("too long") << QString(40, QLatin1Char('9')) << false << 0.0;
    QTest::newRow("percent sign") << QStringLiteral("45%") << false << 0.0;
}

void TestEstimates::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = parseEstimateNumber(text);
    QCOMPARE(parsed.has_value(), ok);
    // A failed QCOMPARE leaves the function, so here ok also means that there is a value to
    // dereference. The refused rows must not get that far.
    if (ok)
        QCOMPARE(*parsed, value);
}

void TestEstimates::numberTextRoundTrip()
{
    // Without further arguments the text has a decimal comma and no more digits than needed: 45
    // stays "45", not "45,0".
    QCOMPARE(estimateNumberText(2.1), QStringLiteral("2,1"));
    QCOMPARE(estimateNumberText(45), QStringLiteral("45"));
    QCOMPARE(estimateNumberText(33.33, QLatin1Char('.')), QStringLiteral("33.33"));
    // The third argument is the least number of decimals, not a rounding: 2.1 is filled up to
    // "2,10" and 3 to "3,00", while 1.125 keeps its third decimal.
    QCOMPARE(estimateNumberText(2.1, QLatin1Char(','), 2), QStringLiteral("2,10"));
    QCOMPARE(estimateNumberText(3, QLatin1Char(','), 2), QStringLiteral("3,00"));
    QCOMPARE(estimateNumberText(1.125, QLatin1Char(','), 2), QStringLiteral("1,125"));
    // Text made from a number must parse back to that number. QCOMPARE allows doubles a tiny
    // relative difference, about 1e-12, so 33.333333 cut to two decimals would fail; 1000.5 would
    // fail with a thousands separator.
    for (const double v : {0.0, 1.01, 2.1, 33.333333, 99.99, 1000.5})
        QCOMPARE(*parseEstimateNumber(estimateNumberText(v)), v);
}

void TestEstimates::probabilities_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QList<double>>("numbers");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<double>("margin");
    QTest::newRow("percent adding to 100") << int(Estimates::Form::Percent) << QList<double>{45, 30, 25}
                                           << QList<double>{0.45, 0.30, 0.25} << 0.0;
    // 50 + 30 + 20 = 100 after scaling 60 + 36 + 24 = 120 down.
    QTest::newRow("percent adding to 120")
        << int(Estimates::Form::Percent) << QList<double>{60, 36, 24} << QList<double>{0.5, 0.3, 0.2} << 0.0;
    // A zero is left out of the scaling without harm: the sum is 80, so the shares are 0/80, 40/80
    // and 40/80.
    QTest::newRow("percent with a ruled-out tip")
        << int(Estimates::Form::Percent) << QList<double>{0, 40, 40} << QList<double>{0, 0.5, 0.5} << 0.0;
    // 1/2 + 1/4 + 1/4 = 1: fair odds, no margin.
    QTest::newRow("fair odds") << int(Estimates::Form::Odds) << QList<double>{2, 4, 4}
                               << QList<double>{0.5, 0.25, 0.25} << 0.0;
    // 1/1.6 + 1/3.2 + 1/6.4 = 1.09375: a margin of 9.375 % taken off in proportion.
    QTest::newRow("odds with a margin") << int(Estimates::Form::Odds) << QList<double>{1.6, 3.2, 6.4}
                                        << QList<double>{4.0 / 7, 2.0 / 7, 1.0 / 7} << 0.09375;
    // 1/2.10 + 1/3.40 + 1/3.60 = 1.048086...: the bookmaker's usual 5 %.
    const double s = 1 / 2.10 + 1 / 3.40 + 1 / 3.60;
    // The expected shares repeat the rule by hand: 1/2.10 = 0.47619, divided by the sum 1.048086,
    // is 0.45434. The margin is what the sum has above 1, written here to seven decimals.
    QTest::newRow("printed odds") << int(Estimates::Form::Odds) << QList<double>{2.10, 3.40, 3.60}
                                  << QList<double>{(1 / 2.10) / s, (1 / 3.40) / s, (1 / 3.60) / s}
                                  << 0.0480859;
}

void TestEstimates::probabilities()
{
    QFETCH(int, form);
    QFETCH(QList<double>, numbers);
    QFETCH(QList<double>, expected);
    QFETCH(double, margin);
    const auto f = Estimates::Form(form);
    const Estimates::Triple triple{numbers[0], numbers[1], numbers[2]};
    // tripleError gives nothing for a usable triple. It is asked first because shares are a
    // division by the sum, and three zeros would have none.
    QVERIFY(!Estimates::tripleError(f, triple));
    const Estimates::Triple p = Estimates::probabilities(f, triple);
    // The shares must add up to 1 within a few rounding steps of a double, far tighter than the
    // 1e-7 below. That wider limit is enough for the margin, which the table gives to seven
    // decimals.
    QVERIFY(std::abs(p[0] + p[1] + p[2] - 1.0) < 1e-15);
    for (int t = 0; t < 3; ++t)
        QVERIFY2(std::abs(p[static_cast<std::size_t>(t)] - expected[t]) < 1e-7,
                 qPrintable(QString::number(t)));
    // For percentages the margin is 0 even when they add up to 120; the surplus is scaled away and
    // not reported as a margin.
    QVERIFY(std::abs(Estimates::margin(f, triple) - margin) < 1e-7);
}

// The rows lie on both sides of each limit. An empty error text stands for numbers that are
// accepted.
void TestEstimates::check_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QList<double>>("numbers");
    QTest::addColumn<QString>("error");
    // One certain tip and two zeros are fine; a match needs just one number above 0.
    QTest::newRow("percent fine") << int(Estimates::Form::Percent) << QList<double>{100, 0, 0} << QString();
    QTest::newRow("percent all zero") << int(Estimates::Form::Percent) << QList<double>{0, 0, 0}
                                      << QStringLiteral("Zápas 7: alespoň jeden tip musí mít víc než 0 %.");
    // The limit of 100 is for the single number, not for the sum: 60, 36, 24 adds up to 120 and is
    // accepted in probabilities_data.
    QTest::newRow("percent above 100") << int(Estimates::Form::Percent) << QList<double>{120, 0, 0}
                                       << QStringLiteral("Zápas 7: procenta musí ležet mezi 0 a 100.");
    // Odds of exactly 1 are refused, while 1.01 in the next row passes.
    QTest::newRow("odds of 1") << int(Estimates::Form::Odds) << QList<double>{1, 3, 5}
                               << QStringLiteral("Zápas 7: kurz musí být větší než 1.");
    QTest::newRow("odds fine") << int(Estimates::Form::Odds) << QList<double>{1.01, 30, 50} << QString();
}

void TestEstimates::check()
{
    QFETCH(int, form);
    QFETCH(QList<double>, numbers);
    QFETCH(QString, error);
    // The other twelve matches hold acceptable numbers in either form, so an error can come from
    // the tested triple alone.
    Estimates e = Estimates::even();
    e.form = Estimates::Form(form);
    if (e.form == Estimates::Form::Odds)
        e.numbers.fill({2.5, 3.0, 3.0});
    // Index 6 is match 7, the number that the expected messages name; matches are counted from 1
    // in texts and from 0 in the array.
    e.numbers[6] = {numbers[0], numbers[1], numbers[2]};
    const Status status = e.check();
    QCOMPARE(status.ok(), error.isEmpty());
    QCOMPARE(status.error(), error);
}

void TestEstimates::parseGood()
{
    // Comments anywhere, blank lines, tabs, both decimal points, CRLF, a byte order mark.
    QByteArray text = "\xEF\xBB\xBF# odhady na sobotu\r\n\r\n  ODDS  # kurzy\r\n";
    // Matches with an even index get the line with a comment and a blank line after it, the odd
    // ones the tabbed line. If blank lines counted as matches, index 1 and index 12 below would
    // hold other numbers. The upper-case ODDS above shows that the case of the form word does not
    // matter.
    for (int m = 0; m < 13; ++m)
        text += m % 2 ? "2,10\t3,40 3.60\r\n" : "\t1.5  4 6,25 # favorit\r\n\r\n";
    text += "# konec\n";
    const Result<Estimates> r = EstimatesFile::parse(text);
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QCOMPARE(r->form, Estimates::Form::Odds);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(r->numbers[0], (Estimates::Triple{1.5, 4, 6.25}));
    QCOMPARE(r->numbers[1], (Estimates::Triple{2.1, 3.4, 3.6}));
    QCOMPARE(r->numbers[12], (Estimates::Triple{1.5, 4, 6.25}));

    const Result<Estimates> percent = EstimatesFile::parse(fileText("percent"));
    QVERIFY(percent.ok());
    QCOMPARE(percent->form, Estimates::Form::Percent);
    QCOMPARE(percent->numbers[5], (Estimates::Triple{45, 30, 25}));
}

void TestEstimates::parseBad_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << QByteArray()
                           << QStringLiteral(
                                  "Soubor neobsahuje žádné odhady: chybí řádek „percent“ nebo „odds“.");
    // A file of nothing but comments ends in the same message as an empty one, since in neither is
    // a form line found.
    QTest::newRow("only comments")
        << QByteArray("# nic\n\n")
        << QStringLiteral("Soubor neobsahuje žádné odhady: chybí řádek „percent“ nebo „odds“.");
    QTest::newRow("no form line") << QByteArray("45 30 25\n")
                                  << QStringLiteral(
                                         "Řádek 1: první řádek musí být „percent“ (procenta) nebo „odds“ "
                                         "(kurzy), je „45 30 25“.");
    QTest::newRow("two numbers")
        << fileText("percent", {"45 30 25", "45 55"})
        << QStringLiteral("Řádek 3 (zápas 2): čekají se tři čísla pro „1“, „0“ a „2“, je „45 55“.");
    QTest::newRow("four numbers")
        << fileText("percent", {"45 30 25 1"})
        << QStringLiteral("Řádek 2 (zápas 1): čekají se tři čísla pro „1“, „0“ a „2“, je „45 30 25 1“.");
    // The count of three is right here, so the message quotes the one unreadable word and not the
    // whole line as the two rows above do.
    QTest::newRow("no number") << fileText("odds", {"2,10 3,40 3,60", "2,10 x 3,60"})
                               << QStringLiteral("Řádek 3 (zápas 2): „x“ není číslo.");
    QTest::newRow("odds of 1") << fileText("odds", {"2,10 3,40 3,60", "2,10 3,40 3,60", "1 3,40 3,60"})
                               << QStringLiteral("Řádek 4 (zápas 3): kurz musí být větší než 1.");
    QTest::newRow("percent over 100")
        << fileText("percent", {"45 30 25", "45 30 25", "45 30 25", "145 30 25"})
        << QStringLiteral("Řádek 5 (zápas 4): procenta musí ležet mezi 0 a 100.");
    QTest::newRow("percent all zero")
        << fileText("percent", {"0 0 0"})
        << QStringLiteral("Řádek 2 (zápas 1): alespoň jeden tip musí mít víc než 0 %.");
    QTest::newRow("no match") << QByteArray("odds\n# nic dalšího\n")
                              << QStringLiteral("Soubor neobsahuje žádný zápas, odhady musí mít všech 13 zápasů.");
    // Once a match has been read, the message says after which one the file ended, here the
    // second. With none read, as in the row above, it has its own wording.
    QTest::newRow("too few matches") << QByteArray("percent\n45 30 25\n45 30 25\n")
                                     << QStringLiteral(
                                            "Soubor končí po 2. zápase, odhady musí mít všech 13 zápasů.");
    QTest::newRow("fourteenth match")
        << fileText("percent") + "45 30 25\n"
        << QStringLiteral("Řádek 15: za 13. zápasem už nesmí nic následovat, je „45 30 25“.");
    // The byte E1 starts a three-byte character in UTF-8, and the "p" after it cannot continue
    // one. It stands in a comment, so the encoding is checked for the text as a whole and not just
    // for the numbers.
    QTest::newRow("not UTF-8") << QByteArray("percent\n45 30 25 # z\xE1pas\n")
                               << QStringLiteral("Řádek 2 není text v kódování UTF-8.");
    // One byte over the limit. The content is a single long comment, which would give the message
    // about missing estimates if the size were not checked first.
    QTest::newRow("too big") << QByteArray(EstimatesFile::MaxFileSize + 1, '#')
                             << QStringLiteral("Soubor odhadů je příliš velký (nejvýše 65536 bajtů).");
}

void TestEstimates::parseBad()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const Result<Estimates> r = EstimatesFile::parse(text);
    QVERIFY(!r.ok());
    QCOMPARE(r.error(), error);
}

void TestEstimates::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("odhady.txt"));
    // Both go to the same file name, so the second write also has to replace the first completely.
    // The order matters: the check after the loop looks at the text of the even round, written
    // last.
    for (const Estimates &e : {sample(), Estimates::even()}) {
        QVERIFY(EstimatesFile::write(name, e).ok());
        const Result<Estimates> back = EstimatesFile::read(name);
        QVERIFY2(back.ok(), qPrintable(back.error()));
        QCOMPARE(back.value(), e);
    }
    // What is written is the documented form, with the Czech decimal comma.
    QFile file(name);
    // Opened without the text flag, so the line breaks are compared as the bytes on disk, a plain
    // \n on any platform. The \n in front of "percent" means that at least one line stands before
    // the form line.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\npercent\n33,33\t33,33\t33,33\t# zápas 1\n"));
}

// Whatever a file may hold is saved, to a file and to the settings, so that it reads back as the
// very same numbers: the smallest percentages above 0, and numbers of many decimals.
void TestEstimates::acceptedReadsBack_data()
{
    QTest::addColumn<QByteArray>("text");
    // The numbers are 4e-11 and 1e-20. Written with a fixed small number of decimals both would
    // become 0, and a match of three zeros is refused on reading.
    QTest::newRow("a percentage below a ten-billionth")
        << fileText("percent", {"0,00000000004 0 0", "0.00000000000000000001 0 0"});
    QTest::newRow("the smallest the reader takes") << fileText("percent", {"0 0 0,0000000000000000000001"});
    QTest::newRow("many decimals") << fileText("percent", {"33,333333333333333 33,33333333333 33,3333333333333"});
    // Here lost decimals would turn the odds into exactly 1, which the reader refuses. 1 + 1e-15
    // is still a value of its own, since doubles near 1 lie about 2.2e-16 apart.
    QTest::newRow("odds just above 1") << fileText("odds", {"1,00000000001 1,000000000000001 2"});
    // These 24 characters hold more digits than a double keeps, so the text itself cannot come
    // back; the numbers of the first and the second reading are what must agree.
    QTest::newRow("the longest number") << fileText("percent", {"12,345678901234567890123 0 0"});
    // Odds are written with two decimals where they fit the longest number the reader takes.
    QTest::newRow("odds of 23 digits") << fileText("odds", {"2 3 48888888888888888888885"});
    // The double nearest to this is also the one nearest to 1e24. Its shortest digits, a 1 and 24
    // zeros, take 25 characters, one more than any number in this table, so a writer going by the
    // shortest digits could produce a longer number than was read.
    QTest::newRow("odds of 24 nines") << fileText("odds", {"2 3 999999999999999999999999"});
    // Doubles of this size lie 262144 apart, so the ",5" is gone after reading. The 22 digits with
    // two decimals added would take 25 characters.
    QTest::newRow("odds of 22 digits and decimals") << fileText("odds", {"2 3 1234567890123456789012,5"});
}

void TestEstimates::acceptedReadsBack()
{
    QFETCH(QByteArray, text);
    const Result<Estimates> first = EstimatesFile::parse(text);
    // The starting numbers come from the reader itself, so a row with a number it refuses fails
    // here and does not count as a failed round trip.
    QVERIFY2(first.ok(), qPrintable(first.error()));

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("odhady.txt"));
    QVERIFY(EstimatesFile::write(name, first.value()).ok());
    const Result<Estimates> back = EstimatesFile::read(name);
    QVERIFY2(back.ok(), qPrintable(back.error()));
    QCOMPARE(back.value(), first.value());

    // Made before the save and alive until the load below is done, so that both work on the
    // temporary settings.
    TempSettings temp;
    EstimatesSettings::Stored stored;
    stored.estimates = first.value();
    QVERIFY(EstimatesSettings::save(stored).ok());
    QVERIFY(EstimatesSettings::holdsEstimates());
    QCOMPARE(EstimatesSettings::load(), stored);
}

void TestEstimates::readRefusesFolderAndMissingFile()
{
    QTemporaryDir dir;
    // A folder has a valid path but no text to read. Just a non-empty message is asked for here
    // and for the missing file, so their wording is left open.
    const Result<Estimates> folder = EstimatesFile::read(dir.path());
    QVERIFY(!folder.ok());
    QVERIFY(!folder.error().isEmpty());
    const Result<Estimates> missing = EstimatesFile::read(dir.filePath(QStringLiteral("nic.txt")));
    QVERIFY(!missing.ok());
    QVERIFY(!missing.error().isEmpty());
    // A file that is far too big is refused, not read whole.
    const QString big = dir.filePath(QStringLiteral("velky.txt"));
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Resizing gives the file its length, 16 times 65536 bytes or 1 MiB, without writing any
    // content.
    QVERIFY(file.resize(EstimatesFile::MaxFileSize * 16));
    file.close();
    QVERIFY(EstimatesFile::read(big).error().startsWith(QStringLiteral("Soubor odhadů je příliš velký")));
}

void TestEstimates::settingsRoundTripKeepsOtherKeys()
{
    TempSettings temp;
    Settings s;
    s.KosztZakladu = 1.25;
    QVERIFY(SaveSettings(s, settingsFilePath()).ok());

    // The settings file exists by now but has no estimates in it; loading then gives the defaults.
    QCOMPARE(EstimatesSettings::load(), EstimatesSettings::Stored());
    EstimatesSettings::Stored stored;
    stored.estimates = sample();
    // The prizes go from 13 hits down to 10, so 45.5 is the one stored as "Vyhra 10" below.
    stored.prizes = {1200000, 15000, 800, 45.5};
    QVERIFY(EstimatesSettings::save(stored).ok());
    QCOMPARE(EstimatesSettings::load(), stored);

    // The program's own settings are untouched, and a later save of them keeps the estimates.
    Settings back;
    LoadSettings(back, settingsFilePath());
    QCOMPARE(back, s);
    // Both parts live in one file, so each save has to carry over the keys of the other. The
    // estimates were saved on top of the settings above; this is the opposite order.
    QVERIFY(SaveSettings(back, settingsFilePath()).ok());
    QCOMPARE(EstimatesSettings::load(), stored);

    IniFile ini;
    QVERIFY(ini.load(settingsFilePath()).ok());
    // The stored form is fixed apart from the one people read: a decimal dot and no filled-up
    // decimals, "2.1" and not "2,10". The keys count matches from 1.
    QCOMPARE(ini.value(QStringLiteral("Odhady"), QStringLiteral("Druh")), QStringLiteral("odds"));
    QCOMPARE(ini.value(QStringLiteral("Odhady"), QStringLiteral("Zapas 1")), QStringLiteral("2.1 3.4 3.6"));
    QCOMPARE(ini.value(QStringLiteral("Odhady"), QStringLiteral("Vyhra 10")), QStringLiteral("45.5"));
}

// The estimates are taken whole or not at all: one unusable match or an unknown form gives up all
// 13. Mixing stored matches with default ones would give a round that nobody entered.
void TestEstimates::settingsDamagedLeavesDefaults_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("estimatesKept");
    QByteArray good = "[Odhady]\nDruh=percent\n";
    for (int m = 1; m <= 13; ++m)
        good += "Zapas " + QByteArray::number(m) + "=50 30 20\n";
    QTest::newRow("whole") << good << true;
    // replace changes the array it is called on, so each row works on a copy and "good" stays
    // whole for the next.
    QTest::newRow("a match missing") << QByteArray(good).replace("Zapas 13=50 30 20\n", "") << false;
    QTest::newRow("a match damaged") << QByteArray(good).replace("Zapas 5=50 30 20", "Zapas 5=50 x 20")
                                     << false;
    // 500 is a readable number, so this row needs the range check and not just the parser.
    QTest::newRow("a match out of range")
        << QByteArray(good).replace("Zapas 5=50 30 20", "Zapas 5=500 30 20") << false;
    // The stored word has to be "percent" or "odds"; the Czech word for odds is not taken for it.
    QTest::newRow("unknown form") << QByteArray(good).replace("Druh=percent", "Druh=kurzy") << false;
}

void TestEstimates::settingsDamagedLeavesDefaults()
{
    QFETCH(QByteArray, section);
    QFETCH(bool, estimatesKept);
    // The prize line is added at the end and so falls into the [Odhady] section. The whole section
    // must still load with it, which shows that a bad prize does not cost the estimates.
    const EstimatesSettings::Stored stored =
        EstimatesSettings::load(IniFile::fromBytes(section + "Vyhra 13=-5\n"));
    if (estimatesKept) {
        QCOMPARE(stored.estimates.form, Estimates::Form::Percent);
        for (const Estimates::Triple &t : stored.estimates.numbers)
            QCOMPARE(t, (Estimates::Triple{50, 30, 20}));
    } else {
        QCOMPARE(stored.estimates, Estimates::even());
    }
    // A negative prize is no prize.
    QCOMPARE(stored.prizes[0], 0.0);
}

// A main without a GUI application is enough, as nothing here opens a window. The .moc file has to
// be included because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestEstimates)
#include "tst_estimates.moc"
