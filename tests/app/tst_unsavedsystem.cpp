/*
 * Drives the real main window through the actions that replace or close the current system, and
 * checks when it asks about unsaved changes and what each answer leaves in the table, on disk and
 * in the title. The windows are built once and shared, and init() puts them back to the same
 * changed system before each data row. File dialogs are replaced by functions that return paths in
 * a temporary folder. Message boxes run modally inside the action, so a case must arm its answer
 * before it triggers one.
 */
#include "Fifo.h"
#include "FileBytes.h"
#include "ModalAnswer.h"
#include "ProgramWindows.h"
#include "TempSettings.h"
#include "app/MainWindow.h"
#include "app/Windows.h"
#include "results/ResultsFile.h"
#include "results/ResultsWindow.h"
#include "systems/CurrentSystem.h"
#include "systems/RangePanel.h"
#include "systems/RegularFile.h"
#include "systems/SystemFile.h"
#include "systems/TipPatternPanel.h"
#include "ui/MessageDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

MainWindow *mainWindow()
{
    return Windows::mainWindow();
}


// The work of every case: nine columns of matches 1 and 2, saved as work.stp, then column 2
// switched off, so the window shows "work.stp*".
bool isTheWork(const SystemTable &t)
{
    // Columns count from 1 here. Flag 2 being off tells the changed work from the copy first
    // saved, in which it was still on.
    return t.columnCount() == 9 && t.flag(1) && !t.flag(2) && t.flag(3);
}

} // namespace

class TestUnsavedSystem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The windows go while QApplication still exists, as widgets must.
    void cleanupTestCase() { Windows::destroyAll(); }
    void init();

    void replacingAsks_data();
    void replacingAsks();
    void nothingUnsavedAsksNothing_data();
    void nothingUnsavedAsksNothing();
    void joinAddsWithoutAsking();
    void fifoIsRefusedAtOnce_data();
    void fifoIsRefusedAtOnce();
    void resultsFileNamedAtStart();

private:
    // Runs `action` by name: Otevři, Import, Start, Úsporné zkrácení, losar FILE, closing.
    // Returns whether the window closed (closing only).
    bool run(const QString &action);
    // The three paths stay empty until initTestCase() fills them; the files lie in m_dir, which
    // deletes its folder when the test object goes.
    QString m_work;
    QString m_other; // a system of four columns
    QString m_text;  // two columns as text
    TempSettings m_settings;
    QTemporaryDir m_dir;
};

void TestUnsavedSystem::initTestCase()
{
    Windows::setUpApplication();
    createWindowsWithHelpOff();
    mainWindow()->resize(1000, 700);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    m_work = m_dir.filePath(u"work.stp"_s);
    m_other = m_dir.filePath(u"other.stp"_s);
    m_text = m_dir.filePath(u"two.txt"_s);
    SystemFileData other;
    // Four columns of 13 matches, differing only in the first match: its codes run 2, 3, 4, 2, so
    // the fourth column repeats the first.
    for (int c = 0; c < 4; ++c) {
        for (int m = 0; m < 13; ++m)
            other.codes.push_back(std::uint8_t(m == 0 ? 2 + c % 3 : 2));
        other.flags.push_back(1);
    }
    QVERIFY(SystemFile::write(m_other, other));
    QVERIFY(writeAll(m_text, "1111111111111\n2222222222222\n"));
}

// Runs before each data row, so a row may change choosers, table or files freely. A failed check
// here skips the row.
void TestUnsavedSystem::init()
{
    MainWindow *f = mainWindow();
    f->setSaveQuestion({});
    f->setFileChooser(
        [this](MainWindow::FileDialog d) { return d == MainWindow::FileDialog::Save ? m_work : m_other; });
    f->setTextChooser([this](TextColumnsActions::Dialog) {
        return TextColumnsActions::Choice{m_text, TextColumns::Notation::Digits};
    });
    // Whatever an earlier case left, it is set aside without a question here.
    f->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });
    // Two matches of three tips give the 3 × 3 = 9 columns. Saving comes before the toggle: it
    // overwrites a work.stp in which an earlier row may have saved column 2 switched off, and the
    // toggle then makes the only unsaved change.
    setUpRun({1, 2}, 0, false);
    f->start();
    f->saveSystem();
    f->toggleColumn(2);
    QCOMPARE(f->windowTitle(), u"work.stp* — Losar 1 0 2"_s);
    // From here on the window's own question box.
    f->setSaveQuestion({});
}

// The names must match the data tables letter for letter, since an unknown one does nothing and
// returns false. The call comes back only after any modal box the action opened has been answered.
bool TestUnsavedSystem::run(const QString &action)
{
    MainWindow *f = mainWindow();
    if (action == u"Otevři") {
        f->m_openButton->click();
    } else if (action == u"Import kombinací") {
        f->m_importTextAction->trigger();
    } else if (action == u"Start") {
        // Three matches instead of two, so the new system cannot pass for the nine-column work. It
        // is the click that replaces the table: after Stornuj the old work must still be there.
        setUpRun({1, 2, 3}, 0, false);
        f->m_startButton->click();
    } else if (action == u"Úsporné zkrácení") {
        setUpRun({1, 2, 3}, 1, true);
        f->m_startButton->click();
    } else if (action == u"losar FILE") {
        Windows::openFromArguments({u"losar"_s, m_other});
    } else if (action == u"closing") {
        // close() returns false when the window refuses the close event, as it must after Stornuj.
        const bool closed = f->close();
        // Put back for the cases that follow.
        f->show();
        // QVERIFY returns without a value on failure, which a bool function cannot do, hence the
        // lambda. A failure is still recorded, but run() carries on.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f)); }();
        return closed;
    }
    return false;
}

// Six actions by three answers make 18 rows, and two rows for failing saves follow. For closing,
// `replaced` means that the window closed.
void TestUnsavedSystem::replacingAsks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("saved");
    for (const char *action :
         {"Otevři", "Import kombinací", "Start", "Úsporné zkrácení", "losar FILE", "closing"}) {
        const QString a = QString::fromUtf8(action);
        // Ano saves the change first; Ne gives it up; Stornuj keeps the system as it is.
        QTest::newRow(qPrintable(a + u", Ano"_s)) << a << u"Ano"_s << true << true;
        QTest::newRow(qPrintable(a + u", Ne"_s)) << a << u"Ne"_s << true << false;
        QTest::newRow(qPrintable(a + u", Stornuj"_s)) << a << u"Stornuj"_s << false << false;
    }
    // A save that does not happen keeps the system.
    QTest::newRow("Otevři, Ano, save dialog cancelled")
        << u"Otevři"_s << u"Ano, cancelled"_s << false << false;
    // The word before the comma is the button to press; what follows picks the file chooser that
    // spoils the save.
    QTest::newRow("Start, Ano, save fails") << u"Start"_s << u"Ano, fails"_s << false << false;
}

void TestUnsavedSystem::replacingAsks()
{
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    QFETCH(bool, saved);
    MainWindow *f = mainWindow();
    // Only the save path changes; the open dialog would still give other.stp. An empty path stands
    // for a cancelled dialog, and the path of the folder itself cannot be written as a file.
    if (answer == u"Ano, cancelled")
        f->setFileChooser(
            [this](MainWindow::FileDialog d) { return d == MainWindow::FileDialog::Save ? QString() : m_other; });
    else if (answer == u"Ano, fails")
        f->setFileChooser(
            [this](MainWindow::FileDialog d) { return d == MainWindow::FileDialog::Save ? m_dir.path() : m_other; });

    QStringList asked;
    QString failure;
    answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        asked << box->text();
        // A failed save is reported in a box of its own, answered here too.
        if (answer == u"Ano, fails")
            answerNextModal([&](QWidget *report) {
                // A report of another type leaves the text empty, so the check at the end fails,
                // yet it is still accepted below to let the action finish.
                failure = qobject_cast<QMessageBox *>(report) ? qobject_cast<QMessageBox *>(report)->text()
                                                              : QString();
                static_cast<QDialog *>(report)->accept();
            });
        // "Ano, fails" gives "Ano", and an answer without a comma is taken whole. The click comes
        // after the report's handler is armed, because the save and its report run inside that
        // click.
        const QString button = answer.section(u',', 0, 0);
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button)
                b->click();
    });
    const bool closed = run(action);

    // If no question came up, the list is empty and fails here too.
    QCOMPARE(asked, QStringList{u"Systém work.stp byl změněn. Uložit změny?"_s});
    if (action == u"closing")
        QCOMPARE(closed, replaced);
    else
        QCOMPARE(!isTheWork(f->system()), replaced);
    // The file holds the change only when Ano saved it.
    const SystemFile::ReadResult<SystemFileData> file = SystemFile::read(m_work);
    QVERIFY(file);
    // The file's flags count from 0, so at(1) is column 2. init() saved it switched on; a 0 can
    // only come from the save that Ano started.
    QCOMPARE(file->flags.at(1) == 0, saved);
    if (answer == u"Ano, fails")
        QVERIFY2(failure.startsWith(u"Soubor „%1“ nelze zapsat."_s.arg(m_dir.path())), qPrintable(failure));
    // The star marks unsaved changes. An opened file gives its own name without a star, while a
    // computed or imported system has no file yet and starts out as changed.
    if (!replaced)
        QCOMPARE(f->windowTitle(), u"work.stp* — Losar 1 0 2"_s);
    else if (action == u"Otevři" || action == u"losar FILE")
        QCOMPARE(f->windowTitle(), u"other.stp — Losar 1 0 2"_s);
    else if (action != u"closing")
        QCOMPARE(f->windowTitle(), u"Neuložený systém* — Losar 1 0 2"_s);
}

void TestUnsavedSystem::nothingUnsavedAsksNothing_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action :
         {"Otevři", "Import kombinací", "Start", "Úsporné zkrácení", "losar FILE", "closing"})
        QTest::newRow(action) << QString::fromUtf8(action);
}

void TestUnsavedSystem::nothingUnsavedAsksNothing()
{
    QFETCH(QString, action);
    MainWindow *f = mainWindow();
    // Saving the switched-off column leaves nothing to ask about.
    f->saveSystem();
    QCOMPARE(f->windowTitle(), u"work.stp — Losar 1 0 2"_s);
    int asked = 0;
    f->setSaveQuestion([&](const QString &) {
        ++asked;
        // Cancel makes a wrongly asked question show twice: in the count and in an action that
        // does not go through.
        return SystemDocument::Answer::Cancel;
    });
    const bool closed = run(action);
    QCOMPARE(asked, 0);
    if (action == u"closing")
        QVERIFY(closed);
    else
        QVERIFY(f->system().columnCount() != 9);
}

void TestUnsavedSystem::joinAddsWithoutAsking()
{
    MainWindow *f = mainWindow();
    int asked = 0;
    f->setSaveQuestion([&](const QString &) {
        ++asked;
        return SystemDocument::Answer::Cancel;
    });
    // Dodej adds to the changed system and asks nothing.
    f->m_joinButton->click();
    QCOMPARE(asked, 0);
    // 9 + 4 = 13, so the column that other.stp holds twice is counted twice.
    QCOMPARE(f->system().columnCount(), 13);
    QCOMPARE(f->windowTitle(), u"work.stp* — Losar 1 0 2"_s);

    // A join that adds nothing leaves a saved system saved.
    f->saveSystem();
    QCOMPARE(f->windowTitle(), u"work.stp — Losar 1 0 2"_s);
    // The same file again: its columns are already in the table, so the count stays 13 instead of
    // growing to 17, and the document must not be marked as changed.
    f->m_joinButton->click();
    QCOMPARE(f->countLine(), u"System 1: 13, system 2: 0    Wszystkich: 13"_s);
    QVERIFY(!f->document().isModified());
    QCOMPARE(f->windowTitle(), u"work.stp — Losar 1 0 2"_s);
    QCOMPARE(asked, 0);
}

void TestUnsavedSystem::fifoIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Otevři") << u"Otevři"_s;
    QTest::newRow("Dodej") << u"Dodej"_s;
    QTest::newRow("Zapiš") << u"Zapiš"_s;
    QTest::newRow("Import kombinací") << u"Import kombinací"_s;
    QTest::newRow("Export kombinací") << u"Export kombinací"_s;
    QTest::newRow("losar FILE") << u"losar FILE"_s;
    QTest::newRow("losar FILE.wyn") << u"losar FILE.wyn"_s;
}

// Opening a FIFO for reading blocks until some process opens it for writing, so the program has to
// look at the kind of file before it opens it. Each row leads one way of reading or writing to
// such a pipe.
void TestUnsavedSystem::fifoIsRefusedAtOnce()
{
    QFETCH(QString, action);
    MainWindow *f = mainWindow();
    // Answered here so that the refusal is the next modal box, not the question about the changes.
    f->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });
    const QString fifo = m_dir.filePath(action.endsWith(u".wyn") ? u"pipe.wyn"_s : u"pipe.stp"_s);
    // Rows share the two pipe names, and a FIFO cannot be made where a file already exists.
    QFile::remove(fifo);
    QVERIFY(makeFifo(fifo));
    // Both choosers hold the local path by reference, so they are good only until this function
    // returns; init() installs new ones before the next case.
    f->setFileChooser([&](MainWindow::FileDialog) { return fifo; });
    f->setTextChooser([&](TextColumnsActions::Dialog) {
        return TextColumnsActions::Choice{fifo, TextColumns::Notation::Digits};
    });
    // Started before the action, since a blocked window could not get as far as starting it.
    FifoWatchdog watchdog(fifo);
    QString shown;
    answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shown = box->text();
        box->accept();
    });
    if (action == u"Otevři")
        f->openSystem();
    else if (action == u"Dodej")
        f->joinSystem();
    else if (action == u"Zapiš")
        f->saveSystem();
    else if (action == u"Import kombinací")
        f->m_importTextAction->trigger();
    else if (action == u"Export kombinací")
        f->m_exportTextAction->trigger();
    else
        Windows::openFromArguments({u"losar"_s, fifo});
    QVERIFY2(!watchdog.stop(), "The window waited on the FIFO.");
    // Saving and exporting report "zapsat"; the reading actions report "otevřít".
    const QString verb = action == u"Zapiš" || action.startsWith(u"Export") ? u"zapsat"_s : u"otevřít"_s;
    QCOMPARE(shown, u"Soubor „%1“ nelze %2.\n%3"_s.arg(fifo, verb, RegularFile::notRegularReason()));
    // Nothing of the work is lost.
    QVERIFY(isTheWork(f->system()));
    // Although the question would be answered with Discard, a refused file must leave the changed
    // work and its star in place.
    QCOMPARE(f->windowTitle(), u"work.stp* — Losar 1 0 2"_s);
    QVERIFY(!Windows::resultsWindow()->isVisible());
}

void TestUnsavedSystem::resultsFileNamedAtStart()
{
    // "losar rounds.wyn" opens the results history window with the file, the system untouched.
    const QString file = m_dir.filePath(u"rounds.WYN"_s);
    // The file name ends in capitals, .WYN, so this also checks that the ending is recognised in
    // either case.
    std::vector<Round> rounds(2);
    rounds[0].date = u"01.02.2026"_s;
    rounds[1].date = u"08.02.2026"_s;
    QVERIFY(rounds[0].setResultsText(u"1111111111111"));
    QVERIFY(rounds[1].setResultsText(u"0202020202020"));
    const Result<QByteArray> bytes = ResultsFile::serialize(rounds);
    QVERIFY(bytes);
    QVERIFY(writeAll(file, bytes.value()));
    // Stays -1 if no results window opens, which an empty history of 0 rounds could not be
    // mistaken for.
    int shownRounds = -1;
    QString firstDate;
    // The history is read while the window is open; reject() then closes it so that
    // openFromArguments() can return.
    answerNextModal([&](QWidget *modal) {
        auto *results = qobject_cast<ResultsWindow *>(modal);
        QVERIFY(results);
        shownRounds = results->history().rowCount();
        firstDate = results->history().round(0).date;
        results->reject();
    });
    Windows::openFromArguments({u"losar"_s, file});
    QCOMPARE(shownRounds, 2);
    QCOMPARE(firstDate, u"01.02.2026"_s);
    QVERIFY(isTheWork(mainWindow()->system()));

    // A damaged one gives the results window's own message and opens nothing.
    const QString damaged = m_dir.filePath(u"damaged.wyn"_s);
    QVERIFY(writeAll(damaged, QByteArray(34, '\xff')));
    QString message;
    answerNextModal([&](QWidget *modal) {
        // The cast also checks which window came up: the results window opening in spite of the
        // damage would fail it.
        auto *box = qobject_cast<MessageDialog *>(modal);
        QVERIFY(box);
        message = box->text();
        box->accept();
    });
    Windows::openFromArguments({u"losar"_s, damaged});
    QCOMPARE(message, ResultsFile::loadFailedText());
}

// The class is declared in a .cpp file, so its moc output has to be included here for the test
// slots to be found.
QTEST_MAIN(TestUnsavedSystem)
#include "tst_unsavedsystem.moc"
