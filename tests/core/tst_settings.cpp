/*
 * Checks how the settings record is read from and written to an INI file, byte for byte where the
 * text matters, and how the price typed in a dialog field becomes the stored price. The tests
 * build a file or a Settings value in a temporary folder, call LoadSettings or SaveSettings, then
 * compare the record, the raw bytes or single keys parsed back through IniFile. The calls without
 * arguments work on the shared settings() record and on the file in the folder that
 * LOSAR_SETTINGS_DIR names, so tests using them first set or load that record. Slots ending in
 * _data supply the rows for the slot of the same name.
 */
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/SystemReasons.h"

#include "Fifo.h"
#include "OtherUser.h"
#include "TempSettings.h"
#include "systems/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

#include "FileBytes.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Values that differ from every default, so a field that is not loaded or not saved shows.
Settings unusual()
{
    Settings s;
    s.PokazPomoc = false;
    s.ShowSufler = false;
    s.Show = false;
    s.Orientacja = false;
    s.Offsetx_poz = 12.3;
    s.Offsetx_pion = -4.5;
    s.Offsety_poz = 100.0;
    s.Offsety_pion = 0.7;
    s.Systop = -15;
    // The largest 32-bit int: a detour through a narrower type or a formatted real would show in
    // the round trip.
    s.Sysleft = 2147483647;
    s.Sysdpi = 1200;
    s.Cena = 2.5;
    s.Blankiet = false;
    s.KosztZakladu = 0.75;
    s.HorCorr = 1010;
    s.VerCorr = 1;
    // Written as whole hundredths times 0.01 because loading computes the offset that way.
    // roundTrip compares bit patterns, so a literal such as -3.07 might differ from the loaded
    // value in its last bit.
    s.ticketLayout.offsetX = 125 * 0.01;
    s.ticketLayout.offsetY = -307 * 0.01;
    s.ticketLayout.upright = 1;
    // The second line carries commas and blanks, so it shows that a filter is stored and read back
    // as one value and not split.
    s.Filtry = {QStringLiteral("series 1-5"), QStringLiteral("group 1-2,5-7 tips 1,2 count 1-3")};
    return s;
}

// Gives a field by name as a double, so that one table of rows can cover booleans, integers and
// reals. Booleans become 0 or 1, and 32-bit integers fit a double exactly. The names offsetX,
// offsetY, upright and kind reach into ticketLayout; upright is thus a different value from
// Orientacja.
double field(const Settings &s, const QString &name)
{
    if (name == u"PokazPomoc")
        return s.PokazPomoc;
    if (name == u"ShowSufler")
        return s.ShowSufler;
    if (name == u"Show")
        return s.Show;
    if (name == u"Orientacja")
        return s.Orientacja;
    if (name == u"Offsetx_poz")
        return s.Offsetx_poz;
    if (name == u"Offsetx_pion")
        return s.Offsetx_pion;
    if (name == u"Offsety_poz")
        return s.Offsety_poz;
    if (name == u"Offsety_pion")
        return s.Offsety_pion;
    if (name == u"Systop")
        return s.Systop;
    if (name == u"Sysleft")
        return s.Sysleft;
    if (name == u"Sysdpi")
        return s.Sysdpi;
    if (name == u"Cena")
        return s.Cena;
    if (name == u"Blankiet")
        return s.Blankiet;
    if (name == u"KosztZakladu")
        return s.KosztZakladu;
    if (name == u"HorCorr")
        return s.HorCorr;
    if (name == u"VerCorr")
        return s.VerCorr;
    if (name == u"offsetX")
        return s.ticketLayout.offsetX;
    if (name == u"offsetY")
        return s.ticketLayout.offsetY;
    if (name == u"upright")
        return s.ticketLayout.upright;
    if (name == u"kind")
        return s.ticketLayout.kind;
    // A misspelt name in a row stops the whole run instead of comparing some default value and
    // passing.
    qFatal("unknown field");
}

// The counterpart of field() for the rows of realForms. It knows fewer names: a row for another
// field needs a branch here first, or the run stops at qFatal.
void setField(Settings &s, const QString &name, double value)
{
    if (name == u"Offsetx_poz")
        s.Offsetx_poz = value;
    else if (name == u"Offsety_pion")
        s.Offsety_pion = value;
    else if (name == u"Cena")
        s.Cena = value;
    else if (name == u"KosztZakladu")
        s.KosztZakladu = value;
    else if (name == u"offsetX")
        s.ticketLayout.offsetX = value;
    else if (name == u"offsetY")
        s.ticketLayout.offsetY = value;
    else
        qFatal("unknown field");
}

// The error expected from ::applyPriceField, where %1 takes the text of the field. An empty field
// therefore gives a message with two quotes next to each other.
const QString PriceError = QStringLiteral("'%1' is not a valid floating point value");

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// tests. settings() and the environment outlive a single test, so a test that uses them must put
// them in the state it needs and not count on what the previous one left.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void firstRunDefaults();
    void loadReadsNoFolderIntoBeing();
    void firstSaveText();
    void saveCreatesFolder();
    void roundTrip();
    void foreignLinesKept();

    void load_data();
    void load();
    void rodzajIsAlwaysFour();

    void realForms_data();
    void realForms();
    void hundredths_data();
    void hundredths();

    void priceFieldText_data();
    void priceFieldText();
    void applyPriceField_data();
    void applyPriceField();
    void priceFieldIsSaved_data();
    void priceFieldIsSaved();

    void oddSettingsFiles_data();
    void oddSettingsFiles();
    void saveLeavesOversizedFileAlone();

    void saveOntoDirectoryFails();
    void saveOnlyIntoRegularFile_data();
    void saveOnlyIntoRegularFile();
    void saveWithoutTemporaryKeepsOldFile();
    void saveWhereFolderCannotBeMade();
    void savePermissionFailureKeepsOldFile_data();
    void savePermissionFailureKeepsOldFile();
    void filterLinesShrink();
    void filterKeysKept_data();
    void filterKeysKept();
};

// The default locale set here stays for the whole run. It is also what a plain QLocale() means in
// firstRunDefaults and priceFieldIsSaved.
void TestSettings::initTestCase()
{
    // A locale whose decimal separator is ",": the file must use "." regardless.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

void TestSettings::firstRunDefaults()
{
    TempSettings temp;
    // The path used by the calls without arguments must be the temporary one; otherwise the other
    // tests would read and overwrite the real settings of whoever runs them.
    QCOMPARE(settingsFilePath(), temp.iniPath());

    // Loading starts from a record that is wrong nearly everywhere, so a field that LoadSettings
    // forgets to reset for a missing file keeps its odd value and fails below.
    Settings s = unusual();
    // Set apart because unusual() leaves kind at its default.
    s.ticketLayout.kind = 9;
    LoadSettings(s, temp.iniPath());

    QCOMPARE(s.HorCorr, 1000);
    QCOMPARE(s.VerCorr, 1000);
    QCOMPARE(s.PokazPomoc, true);
    QCOMPARE(s.ShowSufler, true);
    QCOMPARE(s.Show, true);
    QCOMPARE(s.Blankiet, true);
    QCOMPARE(s.Orientacja, true);
    QCOMPARE(s.Offsetx_poz, 0.0);
    QCOMPARE(s.Offsetx_pion, 0.0);
    QCOMPARE(s.Offsety_poz, 0.0);
    QCOMPARE(s.Offsety_pion, 0.0);
    QCOMPARE(s.Systop, 0);
    QCOMPARE(s.Sysleft, 0);
    QCOMPARE(s.Cena, 1.0);
    QCOMPARE(s.KosztZakladu, 0.5);
    QCOMPARE(s.ticketLayout.offsetX, 0.0);
    QCOMPARE(s.ticketLayout.offsetY, 0.0);
    QCOMPARE(s.ticketLayout.upright, std::uint8_t(0));
    QCOMPARE(s.ticketLayout.kind, std::uint8_t(4));
    // 0.5 × 100 gives 50, shown without decimals. The leading :: is needed since the class has a
    // slot of the same name, which would be found first.
    QCOMPARE(::priceFieldText(s.KosztZakladu, QLocale()), QStringLiteral("50"));
    // A freshly built record is the same first-run state.
    QVERIFY(s == Settings());

    // Reading settings must not leave a file behind; the first save is what creates it.
    QVERIFY(!QFile::exists(temp.iniPath()));
}

void TestSettings::loadReadsNoFolderIntoBeing()
{
    TempSettings temp;
    const QString folder = QDir(temp.path()).filePath(QStringLiteral("not/yet"));
    // Set after TempSettings is built, so that it replaces the folder chosen there. Two levels of
    // the path are missing, and neither may appear because of a load.
    qputenv("LOSAR_SETTINGS_DIR", QFile::encodeName(folder));
    settings() = unusual();
    LoadSettings();
    QVERIFY(settings() == Settings());
    QVERIFY(!QFileInfo::exists(folder));
}

void TestSettings::firstSaveText()
{
    TempSettings temp;
    QCOMPARE(SaveSettings(Settings(), temp.iniPath()).error(), QString());
    // Fixes the order of sections and keys, the blank line between sections and the number forms.
    // Print offsets take 8 columns with one decimal ("     0.0"), Cena 5 columns with two decimals
    // (" 1.00"), and the price two decimals with no padding. The default record writes no Sysdpi
    // line and no [Filtry] section.
    const QByteArray expected = "[Parametry drukowania]\n"
                                "HorCorr=1000\n"
                                "VerCorr=1000\n"
                                "Blankiet=1\n"
                                "Orientacja=1\n"
                                "Offsetx_poz=     0.0\n"
                                "Offsetx_pion=     0.0\n"
                                "Offsety_poz=     0.0\n"
                                "Offsety_pion=     0.0\n"
                                "Systop=0\n"
                                "Sysleft=0\n"
                                "Cena= 1.00\n"
                                "\n"
                                "[Start]\n"
                                "Show sufler=1\n"
                                "Show=1\n"
                                "\n"
                                "[Koszty]\n"
                                "Koszt zakladu=0.50\n"
                                "\n"
                                "[Konfig]\n"
                                "Pokaz pomoc=1\n"
                                "\n"
                                "[blankiet]\n"
                                "offsetx=0\n"
                                "offsety=0\n"
                                "orientacja=0\n"
                                "rodzaj=4\n";
    QCOMPARE(readAll(temp.iniPath()), expected);
}

void TestSettings::saveCreatesFolder()
{
    TempSettings temp;
    // Neither a nor a/b exists, so the save has to create both levels before it can write.
    const QString folder = QDir(temp.path()).filePath(QStringLiteral("a/b"));
    qputenv("LOSAR_SETTINGS_DIR", QFile::encodeName(folder));
    settings() = unusual();
    QCOMPARE(SaveSettings().error(), QString());
    const QString path = QDir(folder).filePath(QStringLiteral("VANTOR.INI"));
    QVERIFY(QFile::exists(path));
    // Read into a fresh record through the explicit path: the comparison then rests on the file
    // and not on what settings() still holds.
    Settings back;
    LoadSettings(back, path);
    QVERIFY(back == unusual());
}

void TestSettings::roundTrip()
{
    TempSettings temp;
    const Settings original = unusual();
    QCOMPARE(SaveSettings(original, temp.iniPath()).error(), QString());
    const QByteArray first = readAll(temp.iniPath());

    Settings back;
    LoadSettings(back, temp.iniPath());
    // Goes field by field before the comparison of the whole records, so that a failure names the
    // field and shows both values. A new field in Settings needs its name here and a branch in
    // field() to get that message.
    for (const char *name : {"PokazPomoc", "ShowSufler", "Show", "Orientacja", "Offsetx_poz", "Offsetx_pion",
                             "Offsety_poz", "Offsety_pion", "Systop", "Sysleft", "Sysdpi", "Cena", "Blankiet",
                             "KosztZakladu", "HorCorr", "VerCorr", "offsetX", "offsetY", "upright", "kind"}) {
        const QString n = QString::fromLatin1(name);
        // Compares bit patterns, since a plain or fuzzy comparison would accept a difference in
        // the last bit. The 17 digits in the message are enough to tell two different doubles
        // apart.
        if (bits(field(back, n)) != bits(field(original, n)))
            QFAIL(qPrintable(QStringLiteral("%1: saved %2, loaded %3")
                                 .arg(n)
                                 .arg(field(original, n), 0, 'g', 17)
                                 .arg(field(back, n), 0, 'g', 17)));
    }
    QVERIFY(back == original);

    // Saving what was loaded changes nothing.
    QCOMPARE(SaveSettings(back, temp.iniPath()).error(), QString());
    // Guards against drift: if writing and reading did not agree exactly, each start and save of
    // the program could shift a value a little.
    QCOMPARE(readAll(temp.iniPath()), first);
    // 12.3 is four characters, so four blanks fill the width of 8.
    QVERIFY(first.contains("\nOffsetx_poz=    12.3\n"));
    QVERIFY(first.contains("\nSysleft=2147483647\nSysdpi=1200\n"));
    // The offset -307 × 0.01 has to come back as the whole number -307, which takes rounding, as
    // the product times 100 need not be exact.
    QVERIFY(first.contains("\noffsety=-307\n"));
}

void TestSettings::foreignLinesKept()
{
    TempSettings temp;
    // The input mixes what a hand-edited file may hold: other letter case in sections and keys, a
    // blank before "=", CRLF line ends, unknown keys, an unknown section, and rodzaj standing in a
    // section where it has no meaning.
    QVERIFY(writeAll(temp.iniPath(), "; VANTOR settings, edited by hand\r\n"
                                     "[start]\r\n"
                                     "SHOW=0\r\n"
                                     "Extra=keep me\r\n"
                                     "\r\n"
                                     "[Parametry drukowania]\r\n"
                                     "horcorr =1010\r\n"
                                     "Printer=HP LaserJet\r\n"
                                     "rodzaj=9\r\n"
                                     "\r\n"
                                     "[Mine]\r\n"
                                     "a=b\r\n"
                                     "[BLANKIET]\r\n"
                                     "RODZAJ=2\r\n"));
    Settings s;
    LoadSettings(s, temp.iniPath());
    // Read from "SHOW" in "[start]", so matching of names ignores case; HorCorr below is found
    // despite the blank after its key.
    QCOMPARE(s.Show, false);
    QCOMPARE(s.HorCorr, 1010);
    QCOMPARE(s.ticketLayout.kind, std::uint8_t(4));

    s.VerCorr = 990;
    QCOMPARE(SaveSettings(s, temp.iniPath()).error(), QString());
    // Known keys are updated where they stand and keep their own spelling, as RODZAJ=4 shows.
    // Missing keys go to the end of their section, before its closing blank line, and missing
    // sections go to the end of the file after a blank line. New lines take the CRLF ends of the
    // file. The rodzaj=9 under [Parametry drukowania] stays, since the key belongs to [blankiet].
    const QByteArray expected = "; VANTOR settings, edited by hand\r\n"
                                "[start]\r\n"
                                "SHOW=0\r\n"
                                "Extra=keep me\r\n"
                                "Show sufler=1\r\n"
                                "\r\n"
                                "[Parametry drukowania]\r\n"
                                "horcorr =1010\r\n"
                                "Printer=HP LaserJet\r\n"
                                "rodzaj=9\r\n"
                                "VerCorr=990\r\n"
                                "Blankiet=1\r\n"
                                "Orientacja=1\r\n"
                                "Offsetx_poz=     0.0\r\n"
                                "Offsetx_pion=     0.0\r\n"
                                "Offsety_poz=     0.0\r\n"
                                "Offsety_pion=     0.0\r\n"
                                "Systop=0\r\n"
                                "Sysleft=0\r\n"
                                "Cena= 1.00\r\n"
                                "\r\n"
                                "[Mine]\r\n"
                                "a=b\r\n"
                                "[BLANKIET]\r\n"
                                "RODZAJ=4\r\n"
                                "offsetx=0\r\n"
                                "offsety=0\r\n"
                                "orientacja=0\r\n"
                                "\r\n"
                                "[Koszty]\r\n"
                                "Koszt zakladu=0.50\r\n"
                                "\r\n"
                                "[Konfig]\r\n"
                                "Pokaz pomoc=1\r\n";
    QCOMPARE(readAll(temp.iniPath()), expected);
}

// One row is a whole file, the name of one field as field() knows it, and the value expected there
// after loading. Keys missing from the text fall back to their defaults, so the short files are
// enough.
void TestSettings::load_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");

    // Both sections hold keys that differ at most in case, used by three rows further down.
    // Blankiet=0 stands in the wrong section and is ignored, giving the default 1. In [Parametry
    // drukowania] the first of the two matching lines wins, giving 0, and the Orientacja of
    // [blankiet] goes to upright.
    const QByteArray sameNames = "[blankiet]\nBlankiet=0\nOrientacja=0\n"
                                 "[Parametry drukowania]\nOrientacja=0\norientacja=1\n";
    QTest::newRow("rodzaj 2 gives kind 4") << QByteArray("[blankiet]\nrodzaj=2\n") << u"kind"_s << 4.0;
    // Text that is no number gives the default 1000, not the 1010 that the record held before
    // loading.
    QTest::newRow("integer abc") << QByteArray("[Parametry drukowania]\nHorCorr=abc\n") << u"HorCorr"_s
                                 << 1000.0;
    QTest::newRow("integer negative")
        << QByteArray("[Parametry drukowania]\nSystop=-20\n") << u"Systop"_s << -20.0;
    QTest::newRow("boolean 0") << QByteArray("[Konfig]\nPokaz pomoc=0\n") << u"PokazPomoc"_s << 0.0;
    // Any such number other than 0 must come out as true. load() starts from a record where these
    // flags are false, so the 1 has to come from the load.
    QTest::newRow("boolean 2") << QByteArray("[Start]\nShow=2\n") << u"Show"_s << 1.0;
    QTest::newRow("boolean -1") << QByteArray("[Start]\nShow sufler=-1\n") << u"ShowSufler"_s << 1.0;
    QTest::newRow("boolean abc") << QByteArray("[Konfig]\nPokaz pomoc=abc\n") << u"PokazPomoc"_s << 1.0;
    QTest::newRow("real padded") << QByteArray("[Parametry drukowania]\nOffsetx_pion=   -2.5\n")
                                 << u"Offsetx_pion"_s << -2.5;
    QTest::newRow("real whole") << QByteArray("[Parametry drukowania]\nCena=3\n") << u"Cena"_s << 3.0;
    QTest::newRow("real abc") << QByteArray("[Koszty]\nKoszt zakladu=abc\n") << u"KosztZakladu"_s << 0.5;
    // The file's separator is a point even though the default locale of the run is Czech. "0,75"
    // is therefore no number and gives the default 0.5.
    QTest::newRow("real with comma") << QByteArray("[Koszty]\nKoszt zakladu=0,75\n") << u"KosztZakladu"_s
                                     << 0.5;
    QTest::newRow("real empty") << QByteArray("[Parametry drukowania]\nCena=\n") << u"Cena"_s << 1.0;
    QTest::newRow("section and key case")
        << QByteArray("[PARAMETRY DRUKOWANIA]\nVERCORR=990\n") << u"VerCorr"_s << 990.0;
    QTest::newRow("key with blank, case")
        << QByteArray("[konfig]\npokaz POMOC=0\n") << u"PokazPomoc"_s << 0.0;
    // The carriage return must not end up in the value, or "1.20\r" would fail as a number and
    // give 0.5.
    QTest::newRow("crlf") << QByteArray("[Koszty]\r\nKoszt zakladu=1.20\r\n") << u"KosztZakladu"_s << 1.2;
    QTest::newRow("Blankiet only in its section") << sameNames << u"Blankiet"_s << 1.0;
    QTest::newRow("Orientacja only in its section") << sameNames << u"Orientacja"_s << 0.0;
    QTest::newRow("orientacja of blankiet apart") << sameNames << u"upright"_s << 0.0;
    QTest::newRow("orientacja 1") << QByteArray("[blankiet]\norientacja=1\n") << u"upright"_s << 1.0;
    // upright is a single byte. Cut to 8 bits, 300 would become 44; the load has to give 0
    // instead.
    QTest::newRow("orientacja beyond a byte")
        << QByteArray("[blankiet]\norientacja=300\n") << u"upright"_s << 0.0;
    QTest::newRow("offsetx 125") << QByteArray("[blankiet]\noffsetx=125\n") << u"offsetX"_s << 125 * 0.01;
    QTest::newRow("offsety -5") << QByteArray("[blankiet]\noffsety=-5\n") << u"offsetY"_s << -5 * 0.01;
    // The offsets of [blankiet] are whole hundredths, so 1.5 is not accepted as a value and is not
    // rounded either; the default 0 applies.
    QTest::newRow("offsetx not whole") << QByteArray("[blankiet]\noffsetx=1.5\n") << u"offsetX"_s << 0.0;
    // Calibration values are held to what their fields accept.
    QTest::newRow("HorCorr beyond the field")
        << QByteArray("[Parametry drukowania]\nHorCorr=2147483647\n") << u"HorCorr"_s << 9999.0;
    // The correction values are held between 1 and 9999: 0 and -2147483648 are raised to 1, and
    // 2147483647 above is lowered to 9999.
    QTest::newRow("VerCorr 0") << QByteArray("[Parametry drukowania]\nVerCorr=0\n") << u"VerCorr"_s << 1.0;
    QTest::newRow("VerCorr most negative")
        << QByteArray("[Parametry drukowania]\nVerCorr=-2147483648\n") << u"VerCorr"_s << 1.0;
    // Print offsets are held between -297 and 297, in the unit the file uses.
    QTest::newRow("offset beyond a sheet")
        << QByteArray("[Parametry drukowania]\nOffsetx_pion=2147483647\n") << u"Offsetx_pion"_s << 297.0;
    QTest::newRow("offset far before the sheet")
        << QByteArray("[Parametry drukowania]\nOffsety_poz=-1e300\n") << u"Offsety_poz"_s << -297.0;
    // Infinity is not pulled to the nearest limit of 297 as a large finite number is; it counts as
    // no value and gives the default 0.
    QTest::newRow("offset not finite")
        << QByteArray("[Parametry drukowania]\nOffsety_pion=inf\n") << u"Offsety_pion"_s << 0.0;
    // The same limit of 297 seen in hundredths: 29700 × 0.01.
    QTest::newRow("offsetx beyond a sheet")
        << QByteArray("[blankiet]\noffsetx=2147483647\n") << u"offsetX"_s << 29700 * 0.01;
    QTest::newRow("offsety far before the sheet")
        << QByteArray("[blankiet]\noffsety=-2147483648\n") << u"offsetY"_s << -29700 * 0.01;
    QTest::newRow("Sysdpi recorded") << QByteArray("[Parametry drukowania]\nSysdpi=1200\n") << u"Sysdpi"_s << 1200.0;
    QTest::newRow("Sysdpi 0") << QByteArray("[Parametry drukowania]\nSysdpi=0\n") << u"Sysdpi"_s << 0.0;
    // Unlike the calibration values, a resolution that is too large is dropped to 0 and not
    // lowered to some maximum.
    QTest::newRow("Sysdpi beyond any printer")
        << QByteArray("[Parametry drukowania]\nSysdpi=2147483647\n") << u"Sysdpi"_s << 0.0;
}

void TestSettings::load()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, field);
    QFETCH(double, expected);

    TempSettings temp;
    QVERIFY(writeAll(temp.iniPath(), text));
    // Starting from odd values, with kind at 2, shows that the load sets the field and does not
    // merely leave it alone.
    Settings s = unusual();
    s.ticketLayout.kind = 2;
    LoadSettings(s, temp.iniPath());
    // The :: picks the function, which the local variable field hides. QCOMPARE on doubles allows
    // a tiny relative difference; exact bits are the business of roundTrip.
    QCOMPARE(::field(s, field), expected);
}

// Follows the value through the shared record: 2 in the file becomes 4 in memory on loading, and 4
// in the file on saving.
void TestSettings::rodzajIsAlwaysFour()
{
    TempSettings temp;
    QVERIFY(writeAll(temp.iniPath(), "[blankiet]\nrodzaj=2\n"));
    LoadSettings();
    QCOMPARE(settings().ticketLayout.kind, std::uint8_t(4));
    QCOMPARE(SaveSettings().error(), QString());
    // Parses the file afresh, so that the check concerns what was written and not the record in
    // memory, which already holds 4.
    const IniFile ini = IniFile::fromBytes(readAll(temp.iniPath()));
    QCOMPARE(ini.value(u"blankiet"_s, u"rodzaj"_s), std::optional<QString>(u"4"_s));
}

// Each row sets one real field and gives the exact text expected after "=", leading blanks
// included.
void TestSettings::realForms_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");

    const QString print = u"Parametry drukowania"_s;
    QTest::newRow("offset 0") << u"Offsetx_poz"_s << 0.0 << print << u"Offsetx_poz"_s << u"     0.0"_s;
    QTest::newRow("offset rounded") << u"Offsetx_poz"_s << 12.34 << print << u"Offsetx_poz"_s
                                    << u"    12.3"_s;
    QTest::newRow("offset negative") << u"Offsety_pion"_s << -2.5 << print << u"Offsety_pion"_s
                                     << u"    -2.5"_s;
    // Eight characters fill the width exactly, so no blank is added. The next row needs nine: the
    // width is a minimum, and digits are not cut to fit it.
    QTest::newRow("offset fills width")
        << u"Offsetx_poz"_s << 123456.7 << print << u"Offsetx_poz"_s << u"123456.7"_s;
    QTest::newRow("offset wider than width")
        << u"Offsetx_poz"_s << 1234567.8 << print << u"Offsetx_poz"_s << u"1234567.8"_s;
    // 0.25 is exact in binary, so this is a true tie. Rounding halves to even would write 0.2
    // here.
    QTest::newRow("offset exact half away from zero")
        << u"Offsetx_poz"_s << 0.25 << print << u"Offsetx_poz"_s << u"     0.3"_s;
    QTest::newRow("Cena 1") << u"Cena"_s << 1.0 << print << u"Cena"_s << u" 1.00"_s;
    QTest::newRow("Cena 12.5") << u"Cena"_s << 12.5 << print << u"Cena"_s << u"12.50"_s;
    // Six characters in a field of five columns: here too the number is written in full.
    QTest::newRow("Cena 100") << u"Cena"_s << 100.0 << print << u"Cena"_s << u"100.00"_s;
    const QString costs = u"Koszty"_s;
    const QString price = u"Koszt zakladu"_s;
    QTest::newRow("price 0.50") << u"KosztZakladu"_s << 0.5 << costs << price << u"0.50"_s;
    QTest::newRow("price 0.75") << u"KosztZakladu"_s << 0.75 << costs << price << u"0.75"_s;
    QTest::newRow("price 12.5") << u"KosztZakladu"_s << 12.5 << costs << price << u"12.50"_s;
    // Another exact tie: to even it would be 0.12. The offsets in hundredths follow the other
    // rule, as the rows of hundredths show.
    QTest::newRow("price exact half away from zero")
        << u"KosztZakladu"_s << 0.125 << costs << price << u"0.13"_s;
    QTest::newRow("price just below 0.05")
        << u"KosztZakladu"_s << 0.049999999999999996 << costs << price << u"0.05"_s;
}

void TestSettings::realForms()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, written);

    TempSettings temp;
    Settings s;
    // The rest of the record stays at its defaults, so the row's field is the one thing that
    // differs from a first save.
    setField(s, field, value);
    QCOMPARE(SaveSettings(s, temp.iniPath()).error(), QString());
    const IniFile ini = IniFile::fromBytes(readAll(temp.iniPath()));
    // Compares text and not numbers: padding, the count of decimals and the decimal point are what
    // is being tested, and a comma from the Czech default locale would fail here.
    QCOMPARE(ini.value(section, key), std::optional<QString>(written));
}

// The offsets of ticketLayout are saved as value × 100, rounded to a whole number.
void TestSettings::hundredths_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<QString>("written");

    QTest::newRow("1.25") << 1.25 << u"125"_s;
    QTest::newRow("loaded 125") << 125 * 0.01 << u"125"_s;
    // -3.07 has no exact binary form, so its product with 100 may fall beside -307. Cutting off
    // the fraction could then give -306; rounding does not.
    QTest::newRow("-3.07") << -3.07 << u"-307"_s;
    // 0.125 × 100 is exactly 12.5, a tie that goes to the even 12, while 37.5 in the next row goes
    // to 38.
    QTest::newRow("12.5 to even below") << 0.125 << u"12"_s;
    QTest::newRow("37.5 to even above") << 0.375 << u"38"_s;
    QTest::newRow("-12.5 to even") << -0.125 << u"-12"_s;
    QTest::newRow("below half") << 0.014 << u"1"_s;
    QTest::newRow("above half") << 0.016 << u"2"_s;
    // The product is far outside a 32-bit int, where a plain conversion would be undefined. The
    // save has to stop at the largest int.
    QTest::newRow("beyond 32 bits") << 1e300 << u"2147483647"_s;
}

void TestSettings::hundredths()
{
    QFETCH(double, offset);
    QFETCH(QString, written);

    TempSettings temp;
    Settings s;
    s.ticketLayout.offsetX = offset;
    // The opposite sign goes into the other offset, so that each row tests both directions with
    // one save.
    s.ticketLayout.offsetY = -offset;
    QCOMPARE(SaveSettings(s, temp.iniPath()).error(), QString());
    const IniFile ini = IniFile::fromBytes(readAll(temp.iniPath()));
    QCOMPARE(ini.value(u"blankiet"_s, u"offsetx"_s), std::optional<QString>(written));
    // The row beyond 32 bits is left out because the int range is not symmetric: its lowest value
    // is -2147483648, one further from 0 than the highest. A missing key would read as 0 and fail,
    // as no row expects 0.
    if (offset < 1e9) // halves to even are symmetric about 0
        QCOMPARE(ini.value(u"blankiet"_s, u"offsety"_s).value_or(QString()).toInt(), -written.toInt());
}

// The field shows the price times 100, in the form of the given locale.
void TestSettings::priceFieldText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("text");

    const QLocale cs(QLocale::Czech, QLocale::Czechia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("0.50") << cs << 0.5 << u"50"_s;
    QTest::newRow("no trailing zeros") << cs << 1.0 << u"100"_s;
    // 12.5 × 100 is shown as 1250 with nothing between the thousands. ::applyPriceField refuses a
    // group separator, so text containing one could not be taken back.
    QTest::newRow("no group separator") << cs << 12.5 << u"1250"_s;
    QTest::newRow("decimal comma") << cs << 0.125 << u"12,5"_s;
    QTest::newRow("decimal point") << en << 0.125 << u"12.5"_s;
    QTest::newRow("15 digits hide binary noise") << cs << 0.07 << u"7"_s; // 0.07 × 100 = 7.000000000000001
    // 1/3 × 100 shows 15 significant digits, two before the comma and 13 after it.
    QTest::newRow("15 significant digits") << cs << 1.0 / 3 << u"33,3333333333333"_s;
    QTest::newRow("zero") << cs << 0.0 << u"0"_s;
}

void TestSettings::priceFieldText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, price);
    QFETCH(QString, text);
    QCOMPARE(::priceFieldText(price, locale), text);
}

void TestSettings::applyPriceField_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("after");
    QTest::addColumn<QString>("error");

    const QLocale cs(QLocale::Czech, QLocale::Czechia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // 0.049999999999999996 × 100 is exactly 5, but 5 × 0.01 is 0.05: only "leave it as it was" keeps
    // the stored price.
    const double nearly5 = 0.049999999999999996;
    QTest::newRow("75") << cs << 0.5 << u"75"_s << 75 * 0.01 << QString();
    QTest::newRow("1250") << cs << 0.5 << u"1250"_s << 1250 * 0.01 << QString();
    QTest::newRow("unchanged 50") << cs << 0.5 << u"50"_s << 0.5 << QString();
    QTest::newRow("unchanged keeps every bit") << cs << nearly5 << u"5"_s << nearly5 << QString();
    // Takes the text from ::priceFieldText itself, so that opening the dialog and confirming it
    // without a change cannot alter the price.
    QTest::newRow("shown text keeps every bit")
        << cs << nearly5 << ::priceFieldText(nearly5, cs) << nearly5 << QString();
    QTest::newRow("decimal comma") << cs << 0.5 << u"12,5"_s << 12.5 * 0.01 << QString();
    QTest::newRow("decimal point") << en << 0.5 << u"12.5"_s << 12.5 * 0.01 << QString();
    QTest::newRow("blanks around") << cs << 0.5 << u" 60 "_s << 60 * 0.01 << QString();
    QTest::newRow("zero") << cs << 0.5 << u"0"_s << 0.0 << QString();
    // A negative price is no error; it is raised to 0.
    QTest::newRow("negative counts as 0") << cs << 0.5 << u"-5"_s << 0.0 << QString();
    QTest::newRow("empty") << cs << 0.5 << QString() << 0.5 << PriceError.arg(QString());
    QTest::newRow("abc") << cs << 0.5 << u"abc"_s << 0.5 << PriceError.arg(u"abc"_s);
    // In the Czech locale the point is no decimal separator. It is refused, and not read as 12.5
    // or 125.
    QTest::newRow("point in a comma locale") << cs << 0.5 << u"12.5"_s << 0.5 << PriceError.arg(u"12.5"_s);
    // In the English locale the comma would separate groups. Refusing it avoids guessing between
    // 1250 and 1.25.
    QTest::newRow("group separator") << en << 0.5 << u"1,250"_s << 0.5 << PriceError.arg(u"1,250"_s);
    QTest::newRow("inf") << en << 0.5 << u"inf"_s << 0.5 << PriceError.arg(u"inf"_s);
    // The text has the form of a number but exceeds the range of a double, so it is refused like
    // "inf".
    QTest::newRow("overflow") << en << 0.5 << u"1e400"_s << 0.5 << PriceError.arg(u"1e400"_s);
}

void TestSettings::applyPriceField()
{
    QFETCH(QLocale, locale);
    QFETCH(double, before);
    QFETCH(QString, text);
    QFETCH(double, after);
    QFETCH(QString, error);

    const Result<double> applied = ::applyPriceField(text, locale, before);
    QCOMPARE(applied.error(), error);
    // A failed result has no value to take, so before stands for the price that the caller keeps.
    QCOMPARE(bits(applied ? applied.value() : before), bits(after));
}

void TestSettings::priceFieldIsSaved_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("75") << u"75"_s << u"0.75"_s;
    QTest::newRow("1250") << u"1250"_s << u"12.50"_s;
    // The missing file loads as 0.5, which the field shows as 50. This row is therefore the dialog
    // confirmed without a change.
    QTest::newRow("50 as shown") << u"50"_s << u"0.50"_s;
}

// What the configuration dialog's OK does: take the field, then save everything.
void TestSettings::priceFieldIsSaved()
{
    QFETCH(QString, text);
    QFETCH(QString, written);

    TempSettings temp;
    // There is no file yet, so this puts the defaults into the shared record and discards what an
    // earlier test left there.
    LoadSettings();
    const Result<double> price = ::applyPriceField(text, QLocale(), settings().KosztZakladu);
    QVERIFY(price.ok());
    // Reached only after the check above: on an error the stored price has to stay as it was.
    settings().KosztZakladu = price.value();
    QCOMPARE(SaveSettings().error(), QString());
    const IniFile ini = IniFile::fromBytes(readAll(temp.iniPath()));
    QCOMPARE(ini.value(u"Koszty"_s, u"Koszt zakladu"_s), std::optional<QString>(written));
    // The file is whole, not only the changed key.
    QCOMPARE(ini.value(u"blankiet"_s, u"rodzaj"_s), std::optional<QString>(u"4"_s));
}

// A settings file of our own holds a few hundred bytes; this one holds a price of 0.80 and is
// padded with comment lines to `size` bytes.
QByteArray paddedIni(qsizetype size)
{
    // These two lines take 28 bytes, so size must be at least that for the result to have the
    // length asked for.
    QByteArray text = "[Koszty]\nKoszt zakladu=0.80\n";
    const QByteArray line = "; ...................................................................\n";
    while (text.size() + line.size() <= size)
        text += line;
    // The rest is shorter than one comment line. Since the text so far ends with a line break, the
    // added semicolons form a comment of their own, and the total comes to exactly size bytes.
    return text + QByteArray(size - text.size(), ';');
}

void TestSettings::oddSettingsFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("price"); // 0.5 (the default) unless the file is read

    QTest::newRow("link to a regular file") << u"link"_s << 0.80;
    // The limit itself is still accepted: 1 MiB is read in full and gives 0.80, while the next
    // row, at 2 MiB, gives the default.
    QTest::newRow("file of exactly 1 MiB") << u"1 MiB"_s << 0.80;
    QTest::newRow("file of 2 MiB") << u"2 MiB"_s << 0.5;
    // /dev/zero has no end, so reading until the end of the file would not return.
    QTest::newRow("link to /dev/zero") << u"zero"_s << 0.5;
    // Opening a FIFO for reading normally blocks until some process opens it for writing, which
    // nobody does here.
    QTest::newRow("FIFO without a writer") << u"fifo"_s << 0.5;
    QTest::newRow("folder") << u"folder"_s << 0.5;
}

// Whatever the name leads to, start-up goes on at once: a name that is no settings file of ours
// gives the defaults, as a missing file does, and nothing is read without bound.
void TestSettings::oddSettingsFiles()
{
    QFETCH(QString, kind);
    QFETCH(double, price);

    TempSettings temp;
    const QString path = temp.iniPath();
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"link") {
        const QString real = QDir(temp.path()).filePath(u"real.ini"_s);
        QVERIFY(writeAll(real, paddedIni(200)));
        QCOMPARE(::symlink(QFile::encodeName(real).constData(), name.constData()), 0);
    } else if (kind == u"1 MiB") {
        QVERIFY(writeAll(path, paddedIni(1024 * 1024)));
    } else if (kind == u"2 MiB") {
        QVERIFY(writeAll(path, paddedIni(2 * 1024 * 1024)));
    } else if (kind == u"zero") {
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else {
        QVERIFY(QDir(temp.path()).mkdir(u"VANTOR.INI"_s));
    }

    Settings s = unusual();
    // Loads on a second thread so that a blocked open cannot hang the test itself. The path is
    // copied, but s is shared by reference: this thread must not touch s until the load has
    // finished.
    auto loading = std::async(std::launch::async, [&s, path] { LoadSettings(s, path); });
    const bool prompt = loading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!prompt) {
        // A load stuck in opening the FIFO is let through, so the test can end.
        const int wake = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // With O_NONBLOCK, opening a FIFO for writing fails at once if nobody is reading. If the
        // load is waiting there, the open succeeds, and closing it again gives the reader its end
        // of file.
        if (wake >= 0)
            ::close(wake);
    }
    // Needed before s is compared, and before a failing check leaves the function and destroys the
    // s that the other thread writes to.
    loading.wait();
    QVERIFY(prompt);

    // The padded files hold nothing but the price, so the other fields have to be defaults in
    // every row.
    Settings expected;
    expected.KosztZakladu = price;
    QVERIFY(s == expected);
}

// A file far bigger than any settings file is not ours to replace with our 19 keys.
void TestSettings::saveLeavesOversizedFileAlone()
{
    TempSettings temp;
    const QByteArray big = paddedIni(2 * 1024 * 1024);
    QVERIFY(writeAll(temp.iniPath(), big));
    // The refusal carries the system's reason for EFBIG, so the user learns that size is the
    // matter.
    QCOMPARE(SaveSettings(unusual(), temp.iniPath()).error(),
             u"Unable to write to VANTOR.INI (%1)"_s.arg(SystemReasons::fromErrno(EFBIG)));
    QCOMPARE(readAll(temp.iniPath()), big);
}

// saved tells whether the save has to succeed through this kind of name or be refused.
void TestSettings::saveOnlyIntoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("saved");

    QTest::newRow("nothing yet") << u"missing"_s << true;
    QTest::newRow("regular file") << u"regular"_s << true;
    QTest::newRow("link to a regular file") << u"link"_s << true;
    // The link's target does not exist yet. That counts like a missing file and is no reason to
    // refuse.
    QTest::newRow("dangling link") << u"dangling"_s << true;
    // Each of these would hold the save until someone reads from it.
    QTest::newRow("FIFO without a reader") << u"fifo"_s << false;
    QTest::newRow("link to a FIFO") << u"link to fifo"_s << false;
    // Takes every key and keeps none: a save reported as done that saved nothing.
    QTest::newRow("link to /dev/null") << u"null"_s << false;
    // A socket file has a name in the folder like the others but cannot be opened for writing as a
    // file.
    QTest::newRow("socket") << u"socket"_s << false;
}

// The printing and filter windows save through here: a name that leads to anything but a regular
// file is refused at once, with the reason every window gives for such a file, and left as it is.
void TestSettings::saveOnlyIntoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, saved);

    TempSettings temp;
    const QString path = temp.iniPath();
    const QByteArray name = QFile::encodeName(path);
    const QString fifo = QDir(temp.path()).filePath(u"fifo"_s);
    const QString real = QDir(temp.path()).filePath(u"real.ini"_s);
    QString watched;
    if (kind == u"regular") {
        QVERIFY(writeAll(path, "[Koszty]\nKoszt zakladu=0.80\n"));
    } else if (kind == u"link") {
        QVERIFY(writeAll(real, "[Koszty]\nKoszt zakladu=0.80\n"));
        QCOMPARE(::symlink(QFile::encodeName(real).constData(), name.constData()), 0);
    } else if (kind == u"dangling") {
        QCOMPARE(::symlink(QFile::encodeName(real).constData(), name.constData()), 0);
    } else if (kind == u"fifo") {
        QVERIFY(makeFifo(path));
        // Tells the watchdog which FIFO to look after. For the link further down it is the FIFO
        // itself and not the name that leads to it.
        watched = path;
    } else if (kind == u"link to fifo") {
        QVERIFY(makeFifo(fifo));
        QCOMPARE(::symlink(QFile::encodeName(fifo).constData(), name.constData()), 0);
        watched = fifo;
    } else if (kind == u"null") {
        QCOMPARE(::symlink("/dev/null", name.constData()), 0);
    } else if (kind == u"socket") {
        // Binding is what creates the socket's entry in the file system. The entry stays after the
        // descriptor is closed, so no listener is needed during the save.
        const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(sock >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array. The strict comparison leaves one byte for the closing
        // zero, which comes from the {} above, as the copy does not add one.
        QVERIFY(std::size_t(name.size()) < sizeof address.sun_path);
        std::copy(name.begin(), name.end(), address.sun_path);
        QCOMPARE(::bind(sock, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(sock);
    }
    struct stat before;
    // lstat looks at the name itself and not at what a link leads to, so a link replaced by a file
    // would be noticed. For the row with nothing there, existed is false.
    const bool existed = ::lstat(name.constData(), &before) == 0;

    // Started just before the save, and only for the kinds with a FIFO. If stop() returns true,
    // the save had been waiting.
    std::optional<FifoWatchdog> watchdog;
    if (!watched.isEmpty())
        watchdog.emplace(watched);
    const Status status = SaveSettings(unusual(), path);
    if (watchdog)
        QVERIFY2(!watchdog->stop(), "The save waited on the FIFO.");

    if (saved) {
        QVERIFY2(status.ok(), qPrintable(status.error()));
        // Reads back through the same name, so for a link the settings must be reachable through
        // the path the program uses.
        Settings back;
        LoadSettings(back, path);
        QVERIFY(back == unusual());
        return;
    }
    QCOMPARE(status.error(), u"Unable to write to VANTOR.INI (%1)"_s.arg(RegularFile::notRegularReason()));
    // The name still leads where it did: no file was put in its place.
    struct stat after;
    // The kinds that are refused all put something at the path first. Without this check, before
    // would hold no usable data to compare with.
    QVERIFY(existed);
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    // A file renamed over the name would have another inode, even if its type and mode happened to
    // agree.
    QCOMPARE(after.st_ino, before.st_ino);
}

void TestSettings::saveOntoDirectoryFails()
{
    TempSettings temp;
    // The folder holds an entry, so it could not be removed as an empty one or replaced by a
    // rename without this showing below.
    QVERIFY(QDir(temp.path()).mkpath(QStringLiteral("VANTOR.INI/inside")));
    settings() = unusual();
    QCOMPARE(SaveSettings().error(), u"Unable to write to VANTOR.INI (%1)"_s.arg(SystemReasons::fromErrno(EISDIR)));
    // A failed save must leave the settings in memory as they were, so that the user can try again
    // without entering them anew.
    QVERIFY(settings() == unusual());
    QVERIFY(QFileInfo(temp.iniPath()).isDir());
    QVERIFY(QFileInfo::exists(QDir(temp.iniPath()).filePath(QStringLiteral("inside"))));
}

// A temporary that cannot be made (a folder stands where it goes): the save fails after the old
// file has been read, even for root, and the old file must come through untouched.
void TestSettings::saveWithoutTemporaryKeepsOldFile()
{
    // A plain temporary folder is enough here, because the path is passed to SaveSettings and the
    // environment plays no part.
    QTemporaryDir dir;
    const QString name = u"VANTOR.INI"_s;
    const QString path = QDir(dir.path()).filePath(name);
    const QByteArray old = "[Koszty]\r\nKoszt zakladu=0.80\r\n; mine\r\n";
    QVERIFY(writeAll(path, old));
    // Takes the name of the temporary file with a folder. The entry inside keeps that folder from
    // being removed as an empty one to make room.
    QVERIFY(QDir(dir.path()).mkpath(u".VANTOR.INI.losar-tmp/inside"_s));

    Settings s = unusual();
    QCOMPARE(SaveSettings(s, path).error(), u"Unable to write to %1 (%2)"_s.arg(name, SystemReasons::fromErrno(EISDIR)));
    QCOMPARE(readAll(path), old);
    QVERIFY(s == unusual());
    // Hidden is needed to see names that begin with a dot, such as a temporary left behind. The
    // blocking folder is not listed, as the filter asks for files.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void TestSettings::saveWhereFolderCannotBeMade()
{
    TempSettings temp;
    const QString blocker = QDir(temp.path()).filePath(QStringLiteral("file"));
    QVERIFY(writeAll(blocker, "not a folder"));
    // The parent of the wanted folder is a regular file, so creating the folder fails with ENOTDIR
    // for every user, root included.
    qputenv("LOSAR_SETTINGS_DIR", QFile::encodeName(QDir(blocker).filePath(QStringLiteral("sub"))));
    settings() = Settings();
    QCOMPARE(SaveSettings().error(), u"Unable to write to VANTOR.INI (%1)"_s.arg(SystemReasons::fromErrno(ENOTDIR)));
    QCOMPARE(readAll(blocker), QByteArray("not a folder"));
}

// The permissions travel as int and are turned back into QFile::Permissions in the test. In each
// row exactly one thing is denied, and the expected reason is EACCES throughout.
void TestSettings::savePermissionFailureKeepsOldFile_data()
{
    QTest::addColumn<int>("folderPermissions");
    QTest::addColumn<int>("filePermissions");

    const int rw = int(QFile::ReadOwner | QFile::WriteOwner);
    const int rwx = int(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The file itself may be written, but no temporary can be created beside it.
    QTest::newRow("read-only folder") << int(QFile::ReadOwner | QFile::ExeOwner) << rw;
    // The folder would allow a new file to be renamed over the old one. The write protection on
    // the file has to be respected all the same.
    QTest::newRow("read-only file") << rwx << int(QFile::ReadOwner);
    // Without reading the old file, the lines to be kept are unknown, so writing a new one would
    // lose them.
    QTest::newRow("unreadable file") << rwx << int(QFile::WriteOwner);
}

void TestSettings::savePermissionFailureKeepsOldFile()
{
    QFETCH(int, folderPermissions);
    QFETCH(int, filePermissions);

    TempSettings temp;
    const QByteArray old = "[Koszty]\nKoszt zakladu=0.80\n; mine\n";
    QVERIFY(writeAll(temp.iniPath(), old));
    // Permissions do not stop root: the save runs as nobody, who owns the folder and the file.
    QVERIFY(OtherUser::handOver(temp.path()));
    QVERIFY(QFile::setPermissions(temp.iniPath(), QFile::Permissions(filePermissions)));
    QVERIFY(QFile::setPermissions(temp.path(), QFile::Permissions(folderPermissions)));
    settings() = unusual();
    // The message, then whether the settings in memory are still the ones being saved.
    const std::optional<QByteArray> answer = OtherUser::run([] {
        const QString error = SaveSettings().error();
        // A line break joins the message and the second answer, so that both come back in one byte
        // array.
        return error.toUtf8() + '\n' + (settings() == unusual() ? "kept" : "changed");
    });
    // Comes before the checks, which leave the function on failure: the folder must be writable
    // again for its removal and the file readable for the comparison below.
    QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(temp.iniPath(), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(answer);

    QCOMPARE(QString::fromUtf8(*answer),
             u"Unable to write to VANTOR.INI (%1)\nkept"_s.arg(SystemReasons::fromErrno(EACCES)));
    QCOMPARE(readAll(temp.iniPath()), old);
    QVERIFY(settings() == unusual());
    QCOMPARE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"VANTOR.INI"_s});
}

// A shorter set of filters replaces a longer one: the count says how many lines are read, so the
// lines left from before are never read again; no filters at all keep the section with count 0.
void TestSettings::filterLinesShrink()
{
    TempSettings temp;
    Settings s;
    // Three lines first, then one: the second save has to lower the count, or the old second and
    // third lines would load as filters again.
    s.Filtry = {QStringLiteral("series 1-5"), QStringLiteral("changes 3-9"), QStringLiteral("favourites 4-10")};
    QVERIFY(SaveSettings(s, temp.iniPath()));
    s.Filtry = {QStringLiteral("outsiders 0-3")};
    QVERIFY(SaveSettings(s, temp.iniPath()));
    Settings back;
    LoadSettings(back, temp.iniPath());
    QCOMPARE(back.Filtry, s.Filtry);
    s.Filtry.clear();
    QVERIFY(SaveSettings(s, temp.iniPath()));
    // back still holds one filter from the previous load, so the load has to empty the list and
    // not just add to it.
    LoadSettings(back, temp.iniPath());
    QVERIFY(back.Filtry.isEmpty());
    // The section exists by now, so it stays with a count of 0. A record without filters that
    // meets no section writes none, as firstSaveText shows.
    QVERIFY(readAll(temp.iniPath()).contains("[Filtry]\nPocet=0\n"));
}

// The filters' keys a save does not change come back byte for byte, as every other line of the
// file does: a condition of bytes that are no UTF-8, a count above the lines present, numbers with
// blanks; a change rewrites only what changed.
void TestSettings::filterKeysKept_data()
{
    QTest::addColumn<QByteArray>("filters"); // the [Filtry] section as the file holds it
    QTest::addColumn<QStringList>("lines");  // the lines the player changes to ("": as loaded)
    QTest::addColumn<int>("restrict");       // Omezit výsledky as the player leaves it, -1 as loaded
    QTest::addColumn<QByteArray>("expected");

    // The literal is split before the "e" because a hex escape takes in all hex digits that
    // follow, so \xf8e would be read as one number. The bytes \xe8\xed\xf8 are not valid UTF-8;
    // decoding and encoding them again would change them.
    const QByteArray notUtf8 = "[Filtry]\nPocet=2\nOmezit=1\nPodminka1=series 1-5 # \xe8\xed\xf8" "e\nPodminka2=changes 3-9\n";
    QTest::newRow("a condition that is no UTF-8") << notUtf8 << QStringList() << -1 << notUtf8;
    // The empty string leaves the first condition as loaded. Changing the second one must not
    // cause the first, with its undecodable bytes, to be written anew.
    QTest::newRow("another condition changed")
        << notUtf8 << QStringList{QString(), u"changes 2-9"_s} << -1
        << QByteArray("[Filtry]\nPocet=2\nOmezit=1\nPodminka1=series 1-5 # \xe8\xed\xf8" "e\nPodminka2=changes 2-9\n");
    const QByteArray countAbove = "[Filtry]\nPocet=5\nOmezit=0\nPodminka1=series 1-5\n";
    QTest::newRow("a count above the lines present") << countAbove << QStringList() << -1 << countAbove;
    // The blanks do not change the numbers, so a save has no reason to tidy them.
    const QByteArray blanks = "[Filtry]\nPocet= 1 \nOmezit= 1\nPodminka1=changes 3-9\n";
    QTest::newRow("numbers with blanks") << blanks << QStringList() << -1 << blanks;
    // Pocet keeps its blanks although another key of the same section is rewritten.
    QTest::newRow("only Omezit toggled on")
        << QByteArray("[Filtry]\nPocet= 1 \nOmezit=0\nPodminka1=changes 3-9\n") << QStringList() << 1
        << QByteArray("[Filtry]\nPocet= 1 \nOmezit=1\nPodminka1=changes 3-9\n");
    // The line that changes takes the plain form, without the blank it had.
    QTest::newRow("only Omezit toggled off") << blanks << QStringList() << 0
                                             << QByteArray("[Filtry]\nPocet= 1 \nOmezit=0\nPodminka1=changes 3-9\n");
    // The new section goes to the end after a blank line and holds only the key that differs from
    // the default; no count appears while there are no filters.
    QTest::newRow("Omezit alone, no section") << QByteArray() << QStringList() << 1
                                              << QByteArray("\n[Filtry]\nOmezit=1\n");
    QTest::newRow("no filters, no section") << QByteArray() << QStringList() << 0 << QByteArray();
}

void TestSettings::filterKeysKept()
{
    QFETCH(QByteArray, filters);
    QFETCH(QStringList, lines);
    QFETCH(int, restrict);
    QFETCH(QByteArray, expected);

    TempSettings temp;
    // Every other key as a save writes it, so that only the filters' section can differ.
    QVERIFY(SaveSettings(Settings(), temp.iniPath()));
    const QByteArray others = readAll(temp.iniPath());
    // Puts the section last in the file, so the expected result is the same leading bytes followed
    // by the expected section.
    QVERIFY(writeAll(temp.iniPath(), others + filters));

    Settings s;
    LoadSettings(s, temp.iniPath());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Filtry[i] must exist already: a row may list at most as many lines as its filters
        // section loads.
        if (!lines[i].isEmpty())
            s.Filtry[i] = lines[i];
    }
    if (restrict >= 0)
        s.FiltryOmezit = restrict != 0;
    QVERIFY(SaveSettings(s, temp.iniPath()));
    QCOMPARE(readAll(temp.iniPath()), others + expected);
    Settings back;
    LoadSettings(back, temp.iniPath());
    // The bytes alone do not show that the result still loads; reading it again must give the
    // record that was saved.
    QCOMPARE(back, s);
}

// Runs the tests under a QCoreApplication, so no display is needed. The include below it brings in
// the code moc generates for the Q_OBJECT class, which is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
