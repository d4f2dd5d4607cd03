// The main window's save of the system when the disk fills midway: the player hears
// which file and why, the old file stays whole and the system stays unsaved.

#include "ProgramWindows.h"
#include "app/MainWindow.h"
#include "app/Windows.h"
#include "systems/CurrentSystem.h"
#include "systems/RangePanel.h"
#include "systems/SystemFile.h"
#include "systems/TipPatternPanel.h"

#include "FileBytes.h"
#include "FullDisk.h"
#include "ModalAnswer.h"
#include "TempSettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QMessageBox>
#include <QSlider>
#include <QTest>

namespace {

MainWindow *mainWindow()
{
    return Windows::mainWindow();
}

// A fresh full system of the given open matches.
void build(const QList<int> &matches)
{
    setUpRun(matches);
    mainWindow()->start();
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

} // namespace

class TestWindowSaveFailure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { Windows::destroyAll(); }
    void systemSaveFailsPartWay_data();
    void systemSaveFailsPartWay();

private:
    TempSettings m_settings;
};

void TestWindowSaveFailure::initTestCase()
{
    Windows::setUpApplication();
    createWindowsWithHelpOff();
    mainWindow()->resize(1000, 700);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestWindowSaveFailure::systemSaveFailsPartWay_data()
{
    QTest::addColumn<bool>("realDisk");
    QTest::newRow("file size limit") << false;
    QTest::newRow("full disk") << true;
}

void TestWindowSaveFailure::systemSaveFailsPartWay()
{
    QFETCH(bool, realDisk);
    // 4 KiB left; the system of 729 columns takes 10,274 bytes.
    FullDisk disk(4096, realDisk ? FullDisk::Kind::RealDiskWherePossible : FullDisk::Kind::SizeLimit);
    QVERIFY(disk.isValid());
    MainWindow *f = mainWindow();
    const QString file = disk.filePath(QStringLiteral("round.stp"));
    f->setFileChooser([&](MainWindow::FileDialog) { return file; });
    // The unsaved system an earlier row left is set aside without the save question.
    f->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });

    // The old file: a system of nine columns, saved while there was room.
    build({1, 2});
    f->saveSystem();
    QVERIFY(!f->isModified());
    const QByteArray old = readAll(file);
    QCOMPARE(old.size(), 68 + 14 * 9);

    build({1, 2, 3, 4, 5, 6});
    QCOMPARE(f->system().columnCount(), 729);
    QVERIFY(f->isModified());
    QVERIFY(disk.fill());
    QString shown;
    answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shown = box->text();
        box->accept();
    });
    f->saveSystem();
    disk.release();

    QCOMPARE(
        shown,
        QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(QDir::toNativeSeparators(file), disk.reason()));
    QCOMPARE(readAll(file), old);
    QCOMPARE(entries(disk.folder()), QStringList{QStringLiteral("round.stp")});
    // Not saved, so still unsaved: closing would still ask.
    QVERIFY(f->isModified());
    QVERIFY2(f->windowTitle().contains(QLatin1Char('*')), qPrintable(f->windowTitle()));
    QCOMPARE(f->system().columnCount(), 729);
    f->setFileChooser({});
    f->setSaveQuestion({});
}

QTEST_MAIN(TestWindowSaveFailure)
#include "tst_windowsavefailure.moc"
