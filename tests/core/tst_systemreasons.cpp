// The one table of system reasons: every errno a file can fail with reads in Czech, whether it
// comes as a number, as a Windows code or as the English words of Qt or the C library.

#include "core/SystemReasons.h"

#include "OtherUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <clocale>
#include <cstring>

#include <locale.h>

using namespace Qt::StringLiterals;

class TestSystemReasons : public QObject
{
    Q_OBJECT

private slots:
    void reasons_data();
    void reasons();
    void everyNumberInCzech();
    void windowsCodes_data();
    void windowsCodes();
    void qtDevices_data();
    void qtDevices();
};

void TestSystemReasons::reasons_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("czech");

    QTest::newRow("ENOENT") << ENOENT << u"Soubor nebo složka neexistuje"_s;
    QTest::newRow("EACCES") << EACCES << u"Přístup odepřen"_s;
    QTest::newRow("EISDIR") << EISDIR << u"Je to složka"_s;
    QTest::newRow("ENOTDIR") << ENOTDIR << u"Část cesty není složka"_s;
    QTest::newRow("ELOOP") << ELOOP << u"Příliš mnoho úrovní symbolických odkazů"_s;
    QTest::newRow("EROFS") << EROFS << u"Souborový systém je jen pro čtení"_s;
    QTest::newRow("ENOSPC") << ENOSPC << u"Na zařízení nezbývá místo"_s;
    QTest::newRow("EFBIG") << EFBIG << u"Soubor je příliš velký"_s;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << u"Název souboru je příliš dlouhý"_s;
    QTest::newRow("EDQUOT") << EDQUOT << u"Překročena disková kvóta"_s;
    QTest::newRow("EPIPE") << EPIPE << u"Přerušená roura"_s;
    QTest::newRow("EIO") << EIO << u"Chyba vstupu nebo výstupu"_s;
    QTest::newRow("EBADF") << EBADF << u"Chybný popisovač souboru"_s;
    QTest::newRow("EBUSY") << EBUSY << u"Soubor nebo zařízení je právě používáno"_s;
    QTest::newRow("not an errno") << 99999 << u"Systémová chyba č. 99999"_s;
}

// By number, and from the C library's English words and its words in the user's language, which
// is how Qt passes most errors on.
void TestSystemReasons::reasons()
{
    QFETCH(int, error);
    QFETCH(QString, czech);

    QCOMPARE(SystemReasons::fromErrno(error), czech);
    if (error == 99999)
        return;
    const locale_t plain = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    QVERIFY(plain != locale_t(nullptr));
    const QString english = QString::fromLocal8Bit(::strerror_l(error, plain));
    ::freelocale(plain);
    QCOMPARE(SystemReasons::fromText(english), czech);
    QCOMPARE(SystemReasons::fromText(QString::fromLocal8Bit(std::strerror(error))), czech);
    // A text that is no system's reason is kept as it is.
    QCOMPARE(SystemReasons::fromText(english + u"!"_s), english + u"!"_s);
}

// No errno of the C library comes out in English, known to the table or not.
void TestSystemReasons::everyNumberInCzech()
{
    const locale_t plain = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    QVERIFY(plain != locale_t(nullptr));
    for (int error = 1; error < 134; ++error) {
        const QString text = SystemReasons::fromErrno(error);
        QVERIFY2(text != QString::fromLocal8Bit(::strerror_l(error, plain)), qPrintable(text));
        QVERIFY(!text.isEmpty());
    }
    ::freelocale(plain);
}

void TestSystemReasons::windowsCodes_data()
{
    QTest::addColumn<qulonglong>("code");
    QTest::addColumn<int>("error");

    QTest::newRow("ERROR_FILE_NOT_FOUND") << 2ull << ENOENT;
    QTest::newRow("ERROR_PATH_NOT_FOUND") << 3ull << ENOENT;
    QTest::newRow("ERROR_ACCESS_DENIED") << 5ull << EACCES;
    QTest::newRow("ERROR_WRITE_PROTECT") << 19ull << EROFS;
    QTest::newRow("ERROR_SHARING_VIOLATION") << 32ull << EBUSY;
    QTest::newRow("ERROR_HANDLE_DISK_FULL") << 39ull << ENOSPC;
    QTest::newRow("ERROR_DISK_FULL") << 112ull << ENOSPC;
    QTest::newRow("ERROR_FILENAME_EXCED_RANGE") << 206ull << ENAMETOOLONG;
    QTest::newRow("ERROR_DIRECTORY") << 267ull << ENOTDIR;
    QTest::newRow("ERROR_DISK_QUOTA_EXCEEDED") << 1295ull << EDQUOT;
}

void TestSystemReasons::windowsCodes()
{
    QFETCH(qulonglong, code);
    QFETCH(int, error);
    QCOMPARE(SystemReasons::fromWindowsCode(static_cast<unsigned long>(code)), SystemReasons::fromErrno(error));
    QCOMPARE(SystemReasons::fromWindowsCode(4242), u"Systémová chyba č. 4242"_s);
}

void TestSystemReasons::qtDevices_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");

    QTest::newRow("missing file") << u"missing"_s << ENOENT;
    QTest::newRow("missing folder") << u"missing folder"_s << ENOENT;
    QTest::newRow("file used as a folder") << u"not a folder"_s << ENOTDIR;
    QTest::newRow("unreadable file") << u"unreadable"_s << EACCES;
}

// A file Qt could not open: its reason from the table, as readers give it on.
void TestSystemReasons::qtDevices()
{
    QFETCH(QString, kind);
    QFETCH(int, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString name = dir.filePath(u"missing.stp"_s);
    if (kind == u"missing folder") {
        name = dir.filePath(u"nowhere/x.stp"_s);
    } else if (kind == u"not a folder" || kind == u"unreadable") {
        QFile made(dir.filePath(u"file.stp"_s));
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        name = kind == u"not a folder" ? dir.filePath(u"file.stp/x.stp"_s) : made.fileName();
    }
    QVERIFY(OtherUser::handOver(dir.path()));
    if (kind == u"unreadable")
        QVERIFY(QFile::setPermissions(name, QFile::WriteOwner));
    // Permissions do not stop root: the unreadable file is opened as nobody.
    const std::optional<QByteArray> reason = OtherUser::run([&] {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? QByteArray("opened") : SystemReasons::fromDevice(file).toUtf8();
    });
    QVERIFY(reason);
    QCOMPARE(QString::fromUtf8(*reason), SystemReasons::fromErrno(error));
}

QTEST_GUILESS_MAIN(TestSystemReasons)
#include "tst_systemreasons.moc"
