/*
 * Exercises the reading, editing and saving of INI text through IniFile. Most tests build the
 * document in memory with fromBytes and check either the value read or the exact bytes toBytes
 * gives back; the last three go through load and save on a temporary folder. Cases are rows of a
 * table: a slot ending in _data fills it, and its namesake runs once for each row. Reads are
 * judged by their fallback, a default chosen to differ from what a wrong parse would give. Writes
 * are judged on the whole document, so a stray change anywhere in it fails the row.
 */
#include "core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// QTest finds the tests among the private slots and runs them in the order they are declared. A
// table slot is tied to its test by name alone, so renaming one without the other leaves the test
// without its rows.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readInt_data();
    void readInt();
    void readBool_data();
    void readBool();
    void readReal_data();
    void readReal();
    void rawValue();

    void write_data();
    void write();
    void untouchedTextComesBackWhole_data();
    void untouchedTextComesBackWhole();

    void missingFileIsEmpty();
    void directoryIsNotAFile();
    void saveReplacesWholeFile();
};

// QTest calls this once before the other slots. The default locale is set for the whole process
// and not put back, so each test below runs under it.
void TestIniFile::initTestCase()
{
    // A locale whose decimal separator is ",": reals in the file must still use ".".
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

// A row expecting -99 says that the lookup or the number was refused, since no text here holds -99
// itself.
void TestIniFile::readInt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected"); // the default is always -99

    const QString s = QStringLiteral("Parametry drukowania");
    const QString k = QStringLiteral("HorCorr");
    QTest::newRow("plain") << QByteArray("[Parametry drukowania]\nHorCorr=1010\n") << s << k << 1010;
    QTest::newRow("empty document") << QByteArray() << s << k << -99;
    QTest::newRow("missing section") << QByteArray("[Start]\nHorCorr=5\n") << s << k << -99;
    QTest::newRow("missing key") << QByteArray("[Parametry drukowania]\nVerCorr=5\n") << s << k << -99;
    // The search ends at the next header: HorCorr=5 stands under [Start], so the section asked for
    // is there but has no such key.
    QTest::newRow("key of the next section")
        << QByteArray("[Parametry drukowania]\n[Start]\nHorCorr=5\n") << s << k << -99;
    QTest::newRow("before any section") << QByteArray("HorCorr=5\n[Parametry drukowania]\n") << s << k << -99;
    QTest::newRow("section in other case")
        << QByteArray("[PARAMETRY Drukowania]\nHorCorr=7\n") << s << k << 7;
    QTest::newRow("key in other case") << QByteArray("[Parametry drukowania]\nhorcorr=7\n") << s << k << 7;
    QTest::newRow("blanks around names")
        << QByteArray("  [ Parametry drukowania ]  \n  HorCorr  =8\n") << s << k << 8;
    QTest::newRow("blanks around value")
        << QByteArray("[Parametry drukowania]\nHorCorr=  -12 \n") << s << k << -12;
    QTest::newRow("crlf") << QByteArray("[Parametry drukowania]\r\nHorCorr=990\r\n") << s << k << 990;
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF[Parametry drukowania]\nHorCorr=3\n") << s << k
                               << 3;
    // Past the start of the file a byte-order mark is a blank, wherever it stands around a name.
    QTest::newRow("bom before a key")
        << QByteArray("[Parametry drukowania]\n\xEF\xBB\xBFHorCorr=4\n") << s << k << 4;
    // EF BB BF is the byte-order mark in UTF-8. Here one touches the name and another follows
    // after a blank, so trimming must go on until neither kind is left, not take one pass for
    // each.
    QTest::newRow("bom after a key") << QByteArray(
                                            "[Parametry drukowania]\n HorCorr\xEF\xBB\xBF \xEF\xBB\xBF=5\n")
                                     << s << k << 5;
    QTest::newRow("boms and blanks before a key")
        << QByteArray("[Parametry drukowania]\n\xEF\xBB\xBF \xEF\xBB\xBF\tHorCorr=6\n") << s << k << 6;
    QTest::newRow("bom before a section")
        << QByteArray("[Start]\nShow=1\n\xEF\xBB\xBF[Parametry drukowania]\nHorCorr=7\n") << s << k << 7;
    QTest::newRow("bom inside a section's brackets")
        << QByteArray("[\xEF\xBB\xBF Parametry drukowania\xEF\xBB\xBF]\nHorCorr=8\n") << s << k << 8;
    // The literal is split before "Corr" because a hex escape takes in every hex digit that
    // follows, and C is one: joined, \xBFC would be read as a single escape too large for a char.
    QTest::newRow("bom inside a name belongs to it") << QByteArray("[Parametry drukowania]\nHor\xEF\xBB\xBF"
                                                                   "Corr=9\n")
                                                     << s << k << -99;
    QTest::newRow("bom before a comment")
        << QByteArray("[Parametry drukowania]\n\xEF\xBB\xBF;HorCorr=9\n") << s << k << -99;
    // With a doubled key the first one counts. Writing keeps to the same choice (the row "in
    // place, first of two"), otherwise a value just written would not read back.
    QTest::newRow("first of two keys")
        << QByteArray("[Parametry drukowania]\nHorCorr=1\nHorCorr=2\n") << s << k << 1;
    // Sections of the same name are not merged. Only the first is searched, so HorCorr=2 in the
    // second is not found.
    QTest::newRow("first of two sections")
        << QByteArray("[Parametry drukowania]\nVerCorr=1\n[Parametry drukowania]\nHorCorr=2\n") << s << k
        << -99;
    QTest::newRow("commented out") << QByteArray("[Parametry drukowania]\n;HorCorr=5\n#HorCorr=6\n") << s << k
                                   << -99;
    QTest::newRow("not a number") << QByteArray("[Parametry drukowania]\nHorCorr=abc\n") << s << k << -99;
    // The whole value must be a number; the leading 12 is not taken on its own.
    QTest::newRow("number and junk") << QByteArray("[Parametry drukowania]\nHorCorr=12abc\n") << s << k
                                     << -99;
    QTest::newRow("decimal") << QByteArray("[Parametry drukowania]\nHorCorr=1.5\n") << s << k << -99;
    QTest::newRow("empty value") << QByteArray("[Parametry drukowania]\nHorCorr=\n") << s << k << -99;
    // 4294967296 is 2 to the 32nd, which cut down to 32 bits would read as 0. The default shows
    // that the range is checked instead.
    QTest::newRow("beyond 32 bits") << QByteArray("[Parametry drukowania]\nHorCorr=4294967296\n") << s << k
                                    << -99;
    QTest::newRow("no equals sign") << QByteArray("[Parametry drukowania]\nHorCorr\n") << s << k << -99;

    const QString start = QStringLiteral("Start");
    QTest::newRow("key with a blank")
        << QByteArray("[Start]\nShow=1\nShow sufler=0\n") << start << QStringLiteral("Show sufler") << 0;
    QTest::newRow("prefix of a longer key")
        << QByteArray("[Start]\nShow sufler=0\n") << start << QStringLiteral("Show") << -99;
    // Blanks are dropped around a name but not inside it: two blanks in the file do not match the
    // one asked for.
    QTest::newRow("inner blanks count")
        << QByteArray("[Start]\nShow  sufler=0\n") << start << QStringLiteral("Show sufler") << -99;
    // Both names differ from the file in the case of accented letters too (ý and Ý, č and Č), so
    // the comparison must work on decoded text; folding ASCII bytes alone would miss them.
    QTest::newRow("czech names") << QByteArray("[Výhry]\nPočet=4\n") << QStringLiteral("VÝHRY")
                                 << QStringLiteral("počet") << 4;
}

void TestIniFile::readInt()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, expected);
    QCOMPARE(IniFile::fromBytes(text).readInt(section, key, -99), expected);
}

// In the four number rows the default is the opposite of the expected value, so a read that merely
// fell back would fail them.
void TestIniFile::readBool_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("2 counts as true") << QByteArray("2") << false << true;
    QTest::newRow("-1 counts as true") << QByteArray("-1") << false << true;
    // The same text with both defaults shows that the caller's default comes back, not a fixed
    // answer.
    QTest::newRow("abc gives default true") << QByteArray("abc") << true << true;
    QTest::newRow("abc gives default false") << QByteArray("abc") << false << false;
    QTest::newRow("empty gives default") << QByteArray("") << true << true;
}

void TestIniFile::readBool()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    const IniFile ini = IniFile::fromBytes("[Konfig]\nPokaz pomoc=" + value + "\n");
    QCOMPARE(ini.readBool(QStringLiteral("Konfig"), QStringLiteral("Pokaz pomoc"), defaultValue), expected);
}

void TestIniFile::readReal_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("expected"); // the default is always -7.5

    QTest::newRow("padded") << QByteArray("     0.0") << 0.0;
    QTest::newRow("two decimals") << QByteArray("12.50") << 12.5;
    QTest::newRow("negative") << QByteArray("   -3.5") << -3.5;
    QTest::newRow("trailing blanks") << QByteArray(" 1.25  ") << 1.25;
    QTest::newRow("whole number") << QByteArray("4") << 4.0;
    QTest::newRow("exponent") << QByteArray("1e2") << 100.0;
    // Under the Czech locale set in initTestCase "1,5" would be a valid 1.5, so this row fails if
    // the parse ever follows the default locale.
    QTest::newRow("comma is no decimal point") << QByteArray("1,5") << -7.5;
    QTest::newRow("group separator") << QByteArray("1,000.5") << -7.5;
    QTest::newRow("not a number") << QByteArray("abc") << -7.5;
    QTest::newRow("empty") << QByteArray("") << -7.5;
    // Only finite numbers are accepted. Besides inf and nan this covers 1e400 below, which is
    // beyond the largest double, about 1.8e308.
    QTest::newRow("inf") << QByteArray("inf") << -7.5;
    QTest::newRow("nan") << QByteArray("nan") << -7.5;
    QTest::newRow("overflow") << QByteArray("1e400") << -7.5;
}

void TestIniFile::readReal()
{
    QFETCH(QByteArray, value);
    QFETCH(double, expected);
    const IniFile ini = IniFile::fromBytes("[Koszty]\nKoszt zakladu=" + value + "\n");
    QCOMPARE(ini.readReal(QStringLiteral("Koszty"), QStringLiteral("Koszt zakladu"), -7.5), expected);
}

// The raw value is all that follows the first "=" up to the line end. From "key =  a=b  " with CR
// LF come both pairs of blanks and the second "=", while the CR goes with the line end.
void TestIniFile::rawValue()
{
    const IniFile ini = IniFile::fromBytes("[A]\nkey =  a=b  \r\nempty=\n");
    QCOMPARE(ini.value(QStringLiteral("a"), QStringLiteral("KEY")),
             std::optional<QString>(QStringLiteral("  a=b  ")));
    // A key with nothing after "=" is present with an empty value; only a missing key gives
    // nullopt. A caller can tell the two apart.
    QCOMPARE(ini.value(QStringLiteral("A"), QStringLiteral("empty")), std::optional<QString>(QString()));
    QCOMPARE(ini.value(QStringLiteral("A"), QStringLiteral("none")), std::nullopt);
    QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("none"), QStringLiteral("dflt")),
             QStringLiteral("dflt"));
}

// Each row gives the document before and after setting one key.
void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QString a = QStringLiteral("A");
    const QString x = QStringLiteral("x");
    const QString v = QStringLiteral("9");
    // A document without a line end of its own takes the system's: CR LF on Windows, as Notepad
    // and the old program wrote the file.
#if defined(Q_OS_WIN)
    const auto fresh = [](QByteArray lines) { return lines.replace("\n", "\r\n"); };
#else
    // Used only in the rows that start from an empty document. The others carry line ends of their
    // own, and their results are spelled out in full.
    const auto fresh = [](const QByteArray &lines) { return lines; };
#endif

    QTest::newRow("empty document") << QByteArray() << a << x << v << fresh("[A]\nx=9\n");
    QTest::newRow("in place") << QByteArray("[A]\nx=1\ny=2\n") << a << x << v
                              << QByteArray("[A]\nx=9\ny=2\n");
    // The line is kept up to and including "=" and replaced after it: "  X = 1" becomes "  X =9",
    // losing the blank that belonged to the old value.
    QTest::newRow("in place keeps spelling up to =")
        << QByteArray("[a]\n  X = 1\n") << a << x << v << QByteArray("[a]\n  X =9\n");
    QTest::newRow("in place, first of two")
        << QByteArray("[A]\nx=1\nx=2\n") << a << x << v << QByteArray("[A]\nx=9\nx=2\n");
    // A new key goes right after the last key of its section, not at the section's very end. The
    // blank line and the comment before [B] therefore stay with [B].
    QTest::newRow("key after the section's last key")
        << QByteArray("[A]\ny=1\n\n; about B\n[B]\nx=2\n") << a << x << v
        << QByteArray("[A]\ny=1\nx=9\n\n; about B\n[B]\nx=2\n");
    QTest::newRow("key into a bare section")
        << QByteArray("[A]\n[B]\n") << a << x << v << QByteArray("[A]\nx=9\n[B]\n");
    QTest::newRow("key into the last section")
        << QByteArray("[B]\nx=1\n[A]\ny=2\n") << a << x << v << QByteArray("[B]\nx=1\n[A]\ny=2\nx=9\n");
    // A new section is set off by one blank line. The next row already ends in one, and no second
    // is added.
    QTest::newRow("section at the end")
        << QByteArray("; mine\n[B]\nx=1\n") << a << x << v << QByteArray("; mine\n[B]\nx=1\n\n[A]\nx=9\n");
    QTest::newRow("section after a blank line")
        << QByteArray("[B]\nx=1\n\n") << a << x << v << QByteArray("[B]\nx=1\n\n[A]\nx=9\n");
    QTest::newRow("crlf kept") << QByteArray("[A]\r\ny=1\r\n") << a << x << v
                               << QByteArray("[A]\r\ny=1\r\nx=9\r\n");
    QTest::newRow("crlf new section")
        << QByteArray("[B]\r\n") << a << x << v << QByteArray("[B]\r\n\r\n[A]\r\nx=9\r\n");
    QTest::newRow("no final line end, in place")
        << QByteArray("[A]\nx=1") << a << x << v << QByteArray("[A]\nx=9");
    // The last line must get its line end before the key is added, or the two would run together
    // as "y=1x=9". A change in place, as in the row above, adds none.
    QTest::newRow("no final line end, appended")
        << QByteArray("[A]\ny=1") << a << x << v << QByteArray("[A]\ny=1\nx=9\n");
    QTest::newRow("bom kept") << QByteArray("\xEF\xBB\xBF[A]\nx=1\n") << a << x << v
                              << QByteArray("\xEF\xBB\xBF[A]\nx=9\n");
    // The key's line is the key's, its mark and all: the value changes in place, nothing is added.
    QTest::newRow("bom before the key kept")
        << QByteArray("[A]\n\xEF\xBB\xBFx=1\n") << a << x << v << QByteArray("[A]\n\xEF\xBB\xBFx=9\n");
    // E9 followed by a line end is not valid UTF-8. Decoding the document and encoding it again
    // would replace that byte, so lines not edited have to be kept as bytes.
    QTest::newRow("foreign bytes kept")
        << QByteArray("[A]\n; caf\xE9\nx=1\n") << a << x << v << QByteArray("[A]\n; caf\xE9\nx=9\n");
    QTest::newRow("key with blanks") << QByteArray("[Koszty]\nkoszt ZAKLADU=1\n") << QStringLiteral("koszty")
                                     << QStringLiteral("Koszt zakladu") << QStringLiteral("0.50")
                                     << QByteArray("[Koszty]\nkoszt ZAKLADU=0.50\n");
    QTest::newRow("padded value") << QByteArray() << a << x << QStringLiteral("     0.0")
                                  << fresh("[A]\nx=     0.0\n");
    // A line break let through would turn the rest of the value into a key line of its own, y=5
    // ahead of the real y=2. CR and LF each become one blank, hence the two blanks in "1  y=5".
    QTest::newRow("line break in value") << QByteArray("[A]\nx=1\ny=2\n") << a << x
                                         << QStringLiteral("1\r\ny=5") << QByteArray("[A]\nx=1  y=5\ny=2\n");
    QTest::newRow("utf-8 value") << QByteArray() << a << x << QStringLiteral("Stornuj ž")
                                 << fresh("[A]\nx=Stornuj \xC5\xBE\n");
}

// The bytes are compared first, then the value is read back through the same names, which shows
// that reading and writing settle on the same line.
void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    IniFile ini = IniFile::fromBytes(before);
    ini.writeString(section, key, value);
    QCOMPARE(ini.toBytes(), after);
    // What was written reads back, blanks included.
    QCOMPARE(ini.value(section, key),
             std::optional<QString>(QString(value)
                                        .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                        .replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

// Parsing and writing out with no edit between must give the same bytes, even for lines that are
// no header, key or comment. Each line keeps its own end, so a file of mixed ends is not evened
// out.
void TestIniFile::untouchedTextComesBackWhole_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("mixed line ends") << QByteArray("[A]\r\nx=1\ny=2\r\n\n");
    QTest::newRow("no final line end") << QByteArray("[A]\nx=1");
    QTest::newRow("lone cr inside a line") << QByteArray("[A]\nx=1\r2\n");
    QTest::newRow("bom and junk") << QByteArray("\xEF\xBB\xBF garbage ]]\n=\n[\n\xFF\xFE\n");
}

void TestIniFile::untouchedTextComesBackWhole()
{
    QFETCH(QByteArray, text);
    QCOMPARE(IniFile::fromBytes(text).toBytes(), text);
}

// A file that does not exist loads as an empty document and counts as success, and loading does
// not create it. The object starts with x=1 so that a load leaving old contents in place would
// show.
void TestIniFile::missingFileIsEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.ini"));
    IniFile ini = IniFile::fromBytes("[A]\nx=1\n");
    QVERIFY(ini.load(path).ok());
    QCOMPARE(ini.toBytes(), QByteArray());
    QVERIFY(!QFile::exists(path));
}

// Unlike a missing file, a folder under the file's name is an error, with a reason given, both for
// load and for save. The failed save must also leave the folder standing.
void TestIniFile::directoryIsNotAFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    IniFile ini;
    const Status loaded = ini.load(path);
    QVERIFY(!loaded.ok());
    QVERIFY(!loaded.error().isEmpty());

    ini = IniFile::fromBytes("[A]\nx=1\n");
    const Status saved = ini.save(path);
    QVERIFY(!saved.ok());
    QVERIFY(!saved.error().isEmpty());
    QVERIFY(QFileInfo(path).isDir());
}

// Goes the whole way through the disk: load, change one value, save, then compare the file byte
// for byte. The folder is listed with hidden files included, since a leftover whose name starts
// with a dot would otherwise go unseen.
void TestIniFile::saveReplacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    {
        // The inner block closes the file, which flushes the buffered text before load reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; old and longer than the new text\r\n[A]\r\nx=1\r\n");
    }
    IniFile ini;
    QVERIFY(ini.load(path).ok());
    ini.writeInt(QStringLiteral("A"), QStringLiteral("x"), -4);
    QVERIFY(ini.save(path).ok());

    // Opened without QIODevice::Text, so CR LF is not translated and the comparison holds on
    // Windows too.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("; old and longer than the new text\r\n[A]\r\nx=-4\r\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.ini")});
}

// Starts the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
