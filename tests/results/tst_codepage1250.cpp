#include "results/CodePage1250.h"

#include <QSet>
#include <QTest>

#include <iconv.h>

using namespace Qt::StringLiterals;

namespace {

// The code page as the C library knows it, byte by byte: a converter that shares nothing with
// Qt's, so the two agree only if both tell the code page as it is. Bytes the library leaves
// undefined come back empty.
std::array<QString, 256> libraryTable()
{
    std::array<QString, 256> table;
    const iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return table;
    for (int b = 0; b < 256; ++b) {
        char in[1] = {static_cast<char>(b)};
        char out[4] = {};
        char *inPtr = in;
        char *outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 2)
            table[static_cast<std::size_t>(b)] =
                QChar(char16_t((unsigned char)out[0] | ((unsigned char)out[1] << 8)));
    }
    iconv_close(cd);
    return table;
}

} // namespace

class TestCodePage1250 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteAsTheLibraryReadsIt();
    void everyCharacterBackToItsByte();
    void charactersOutsideThePageRefused_data();
    void charactersOutsideThePageRefused();
};

// All 256 bytes: one character each, the one the C library's converter gives; the five bytes the
// page leaves undefined are the control characters of their number.
void TestCodePage1250::everyByteAsTheLibraryReadsIt()
{
    const std::array<QString, 256> library = libraryTable();
    QVERIFY2(!library[0xe8].isEmpty(), "the C library has no CP1250 converter");

    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString decoded = CodePage1250::decode(all);
    QCOMPARE(decoded.size(), 256);

    const QSet<int> undefined{0x81, 0x83, 0x88, 0x90, 0x98};
    for (int b = 0; b < 256; ++b) {
        const QString expected =
            undefined.contains(b) ? QString(QChar(char16_t(b))) : library[std::size_t(b)];
        QVERIFY2(!expected.isEmpty(), qPrintable(u"byte %1 undefined in the library"_s.arg(b, 2, 16)));
        QVERIFY2(decoded[b] == expected[0],
                 qPrintable(u"byte %1: U+%2, expected U+%3"_s.arg(b, 2, 16)
                                .arg(decoded[b].unicode(), 4, 16, QLatin1Char('0'))
                                .arg(expected[0].unicode(), 4, 16, QLatin1Char('0'))));
    }
}

// Every character of the page is written as the byte it was read from, alone and all together,
// so a date opened and saved again keeps its bytes.
void TestCodePage1250::everyCharacterBackToItsByte()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString text = CodePage1250::decode(all);
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);

    const std::optional<QByteArray> whole = CodePage1250::encode(text);
    QVERIFY(whole);
    QCOMPARE(whole->toHex(), all.toHex());
    for (int b = 0; b < 256; ++b) {
        const std::optional<QByteArray> one = CodePage1250::encode(QStringView(text).sliced(b, 1));
        QVERIFY(one);
        QCOMPARE(one->toHex(), all.sliced(b, 1).toHex());
    }
}

void TestCodePage1250::charactersOutsideThePageRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("cyrillic") << u"07.03.2001 ф"_s;
    QTest::newRow("latin-1 only (æ)") << u"æ"_s;
    QTest::newRow("replacement character") << u"\ufffd"_s;
    QTest::newRow("lone surrogate") << QString(QChar(char16_t(0xd800)));
    QTest::newRow("emoji") << u"kolo ⚽"_s;
}

void TestCodePage1250::charactersOutsideThePageRefused()
{
    QFETCH(QString, text);
    QVERIFY(!CodePage1250::encode(text).has_value());
}

QTEST_GUILESS_MAIN(TestCodePage1250)
#include "tst_codepage1250.moc"
