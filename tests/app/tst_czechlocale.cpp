#include "app/Windows.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

using namespace Qt::StringLiterals;

// The program's language at start on a machine whose locale is C (the test runs under LC_ALL=C):
// Qt's own dialogs show Czech dates and captions, as the program's windows do.
class TestCzechLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void standardDialogsSpeakCzech();
};

void TestCzechLocale::initTestCase()
{
    // The environment and the C library's locale are the user's again once the program has started.
    QCOMPARE(qgetenv("LC_ALL"), QByteArray("C.UTF-8"));
    QCOMPARE(qgetenv("LANG"), QByteArray("C.UTF-8"));
    QVERIFY(!qEnvironmentVariableIsSet("LC_TIME"));
    QVERIFY(!qEnvironmentVariableIsSet("LC_CTYPE"));
    QCOMPARE(QByteArray(std::setlocale(LC_CTYPE, nullptr)), QByteArray("C.UTF-8"));
}

void TestCzechLocale::standardDialogsSpeakCzech()
{
    QCOMPARE(QLocale().language(), QLocale::Czech);
    QCOMPARE(QLocale::system().toString(QDate(2027, 1, 4), QLocale::ShortFormat), u"04.01.27"_s);
    QCOMPARE(QLocale().toString(QDate(2027, 1, 4), u"d. MMMM yyyy"_s), u"4. ledna 2027"_s);
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), u"1\u00a0234,5"_s);

    // The file dialog's list: the date column as the dialog shows it, and its headings.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(u"kolo.wyn"_s);
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime(QDate(2027, 1, 4), QTime(20, 15)), QFileDevice::FileModificationTime));
    }
    QFileSystemModel model;
    model.setRootPath(dir.path());
    QTRY_VERIFY(model.index(name).isValid() && !model.index(name, 3).data().toString().isEmpty());
    const QString shown = model.index(name, 3).data().toString();
    QCOMPARE(shown, QLocale(QLocale::Czech).toString(QDateTime(QDate(2027, 1, 4), QTime(20, 15)), QLocale::ShortFormat));
    QVERIFY2(!shown.contains(u"PM"_s) && !shown.contains(u"/"_s), qPrintable(shown));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Název"_s);
}

int main(int argc, char *argv[])
{
    // The machine's locale is C, whatever the shell that runs the test has.
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qunsetenv("LC_TIME");
    qunsetenv("LC_CTYPE");
    Windows::prepareCzechSystemLocale();
    QApplication app(argc, argv);
    Windows::speakCzech();
    TestCzechLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_czechlocale.moc"
