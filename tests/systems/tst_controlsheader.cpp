#include "ProgramWindows.h"
#include "systems/ControlsHeader.h"

#include "FileBytes.h"
#include "TempSettings.h"
#include "app/MainWindow.h"
#include "app/Windows.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The header a save writes after Open: what the guarantee group, the track bars and the pattern
// buttons give back for a file's header. Each case is checked three ways: the rule alone, the main
// window (Otevři, Dodej, Zapiš) and losar-cli join, which must write the same bytes.
class TestControlsHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shown_data();
    void shown();
    void windowAndCommandLine_data();
    void windowAndCommandLine();
    void shownIsStable();

private:
    TempSettings m_settings;
    QTemporaryDir m_dir;
};

namespace {

// Header bytes 0..59 from hex text: the first matches' pattern bytes (the rest are 0), then the
// guarantee byte, the six range bytes (min 1, 0, 2, max 1, 0, 2) and byte 59.
QByteArray headerBytes(const char *pattern, const char *tail)
{
    QByteArray bytes = QByteArray::fromHex(pattern);
    bytes.resize(52, '\0');
    bytes += QByteArray::fromHex(tail);
    Q_ASSERT(bytes.size() == 60);
    return bytes;
}

QByteArray int32(std::int32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// A whole file of one record: "1", "0", then fixed "1"s, selected.
QByteArray fileWith(const QByteArray &header60,
                    const char *record = "02 03 02 02 02 02 02 02 02 02 02 02 02 01")
{
    return header60 + int32(1) + int32(SystemFile::FormatMark) + QByteArray::fromHex(record);
}

// The file joined in every case: a header of its own that must play no part, and a column the
// first file does not hold.
QByteArray secondFile()
{
    return fileWith(headerBytes("ff ff ff ff  02 02 02 02  80 80 80 80", "fe  c8 c8 c8 c8 c8 c8  ff"),
                    "04 04 02 02 02 02 02 02 02 02 02 02 02 00");
}

void addCases()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("expected");

    const char *plain = "01 01 01 01  00 01 01 00  00 00 00 01";
    QTest::newRow("in range, kept as it is")
        << headerBytes(plain, "02  01 00 05 09 0d 07  00") << headerBytes(plain, "02  01 00 05 09 0d 07  00");
    QTest::newRow("guarantee 9 shows as 10")
        << headerBytes(plain, "09  00 00 00 0d 0d 0d  00") << headerBytes(plain, "03  00 00 00 0d 0d 0d  00");
    QTest::newRow("guarantee 4, the first beyond the items")
        << headerBytes(plain, "04  00 00 00 0d 0d 0d  00") << headerBytes(plain, "03  00 00 00 0d 0d 0d  00");
    QTest::newRow("guarantee 255") << headerBytes(plain, "ff  00 00 00 0d 0d 0d  00")
                                   << headerBytes(plain, "03  00 00 00 0d 0d 0d  00");
    QTest::newRow("guarantee 3 stays")
        << headerBytes(plain, "03  00 00 00 0d 0d 0d  00") << headerBytes(plain, "03  00 00 00 0d 0d 0d  00");
    QTest::newRow("ranges 20 and 200 end at 13")
        << headerBytes(plain, "00  14 c8 00 c8 14 0d  00") << headerBytes(plain, "00  0d 0d 00 0d 0d 0d  00");
    QTest::newRow("range 14 ends at 13, 13 stays")
        << headerBytes(plain, "01  0e 0d 0e 0e 0d 0e  00") << headerBytes(plain, "01  0d 0d 0d 0d 0d 0d  00");
    // The track bars are moved from the program, which reconciles nothing.
    QTest::newRow("minimum above maximum stays")
        << headerBytes(plain, "00  09 0d 05 02 00 03  00") << headerBytes(plain, "00  09 0d 05 02 00 03  00");
    QTest::newRow("minimum 200 above maximum 3")
        << headerBytes(plain, "00  c8 00 00 03 0d 0d  00") << headerBytes(plain, "00  0d 00 00 03 0d 0d  00");
    QTest::newRow("pattern bytes 2 to 255 are pressed buttons")
        << headerBytes("02 03 7f 80  ff 00 fe 00  00 10 00 01  01 00 00 00", "00  00 00 00 0d 0d 0d  00")
        << headerBytes("01 01 01 01  01 00 01 00  00 01 00 01  01 00 00 00", "00  00 00 00 0d 0d 0d  00");
    QTest::newRow("byte 59 nonzero is written 0")
        << headerBytes(plain, "01  00 00 00 0d 0d 0d  2a") << headerBytes(plain, "01  00 00 00 0d 0d 0d  00");
    QTest::newRow("everything odd at once")
        << headerBytes(
               "ff ff ff ff  ff ff ff ff  ff ff ff ff  ff ff ff ff  ff ff ff ff  ff ff ff ff  ff ff ff ff"
               "  ff ff ff ff  ff ff ff ff  ff ff ff ff  ff ff ff ff  ff ff ff ff  ff ff ff ff",
               "ff  ff ff ff ff ff ff  ff")
        << headerBytes(
               "01 01 01 01  01 01 01 01  01 01 01 01  01 01 01 01  01 01 01 01  01 01 01 01  01 01 01 01"
               "  01 01 01 01  01 01 01 01  01 01 01 01  01 01 01 01  01 01 01 01  01 01 01 01",
               "03  0d 0d 0d 0d 0d 0d  00");
}

} // namespace

void TestControlsHeader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    createWindowsWithHelpOff();
}

void TestControlsHeader::cleanupTestCase()
{
    Windows::destroyAll();
}

void TestControlsHeader::shown_data()
{
    addCases();
}

void TestControlsHeader::shown()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, expected);
    SystemFile::ReadResult<SystemFileData> read = SystemFile::parse(fileWith(header));
    QVERIFY(read.ok());
    read->header = ControlsHeader::shown(read->header);
    const QByteArray written = SystemFile::serialize(read.value());
    QCOMPARE(written.first(60).toHex(' '), expected.toHex(' '));
}

void TestControlsHeader::windowAndCommandLine_data()
{
    addCases();
}

void TestControlsHeader::windowAndCommandLine()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, expected);
    const QString first = m_dir.filePath(QStringLiteral("first.stp"));
    const QString second = m_dir.filePath(QStringLiteral("second.stp"));
    const QString fromWindow = m_dir.filePath(QStringLiteral("window.stp"));
    const QString fromCli = m_dir.filePath(QStringLiteral("cli.stp"));
    QVERIFY(writeAll(first, fileWith(header)));
    QVERIFY(writeAll(second, secondFile()));
    QFile::remove(fromWindow);
    QFile::remove(fromCli);

    MainWindow *f = Windows::mainWindow();
    QVERIFY(f);
    QString next = first;
    f->setFileChooser([&next](MainWindow::FileDialog) { return next; });
    f->openSystem();
    next = second;
    f->joinSystem();
    QCOMPARE(f->countLine(), QStringLiteral("System 1: 1, system 2: 1    Wszystkich: 2"));
    next = fromWindow;
    f->saveSystem();
    f->setFileChooser({});

    QProcess cli;
    cli.start(QStringLiteral(LOSAR_CLI),
              {QStringLiteral("join"), first, second, QStringLiteral("-o"), fromCli});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);

    const QByteArray window = readAll(fromWindow);
    QCOMPARE(window.size(), 68 + 2 * 14);
    QCOMPARE(window.first(60).toHex(' '), expected.toHex(' '));
    QCOMPARE(readAll(fromCli).toHex(' '), window.toHex(' '));
}

// What the controls give back they show unchanged: a second Open and Zapiš writes the same header.
void TestControlsHeader::shownIsStable()
{
    SystemFileHeader header;
    header.guaranteeIndex = 200;
    header.ranges = {-5, 300, 14, 2, 13, 0};
    header.pattern.setMixed(1, true);
    const SystemFileHeader once = ControlsHeader::shown(header);
    QCOMPARE(once.guaranteeIndex, 3);
    QCOMPARE(once.ranges, (TipRanges{0, 13, 13, 2, 13, 0}));
    QVERIFY(once.pattern == header.pattern);
    const SystemFileHeader twice = ControlsHeader::shown(once);
    QCOMPARE(twice.guaranteeIndex, once.guaranteeIndex);
    QVERIFY(twice.ranges == once.ranges);
}

QTEST_MAIN(TestControlsHeader)
#include "tst_controlsheader.moc"
