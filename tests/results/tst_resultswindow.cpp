/*
 * Drives the results window, its row editor, the statistics window and the history test with
 * clicks, key presses and direct calls, then compares what their tables show, flattened to text,
 * with expected strings. Qt Test runs init before and cleanup after each test function and each of
 * its data rows, so a test starts with new windows that work on one shared history. A dialog
 * blocks the click or call that opens it, so its answer has to be queued first through
 * answerNextModal, answerMessage or inEditor. The system's file dialog is replaced by a chooser
 * that returns m_nextFile, which a test sets before it opens or saves.
 */
#include "SystemTableBuilder.h"
#include "ProgramWindows.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"
#include "core/Dates.h"
#include "results/ResultsFile.h"
#include "results/ResultsModels.h"
#include "results/RoundEditor.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsWindow.h"
#include "results/HistoryTestWindow.h"
#include "systems/RegularFile.h"
#include "systems/SystemTable.h"

#include "Fifo.h"
#include "FileBytes.h"
#include "FullDisk.h"
#include "HistoryRounds.h"
#include "ModalAnswer.h"
#include "TempSettings.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSet>
#include <QSignalSpy>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// What the results table shows, row by row: "date|results|counts", "-" for an empty cell.
QString shown(const QTableView *view)
{
    // Reads the model and not the painted cells, so rows scrolled out of view are included and the
    // window need not be shown. Rows are joined by ";" and fields by "|", which lets a test pick
    // one row or field with section().
    const QAbstractItemModel *m = view->model();
    QStringList rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        const auto cell = [&](int c) { return m->index(r, c).data().toString(); };
        QString results;
        for (int c = 1; c <= 13; ++c)
            results += cell(c).isEmpty() ? u"-"_s : cell(c);
        // Column 14 alone decides whether the counts are shown as "-". That keeps a row that was
        // never counted ("-") apart from an empty row that was counted ("0 0 0"), a difference
        // several tests rely on.
        const QString counts = cell(14).isEmpty() ? u"-"_s : cell(14) + u" "_s + cell(15) + u" "_s + cell(16);
        rows += cell(0) + u"|"_s + results + u"|"_s + counts;
    }
    return rows.join(u";"_s);
}

// A row of the sums table as shown: its 17 cells joined by spaces.
QString sumRow(const QTableView *view, int row)
{
    // An empty cell still adds its separating space, so a row whose last three cells are empty
    // ends in three spaces. Field 0 is the row label, fields 1 to 13 are the matches, and
    // section(u' ', 14) yields the three totals.
    QStringList cells;
    for (int c = 0; c < 17; ++c)
        cells += view->model()->index(row, c).data().toString();
    return cells.join(u" "_s);
}

// Joins the four columns of each row by spaces and the rows by ", ". A cell without an item gives
// "?" instead of a null dereference, and a table with no rows gives an empty string, as the
// heading is not a row.
QString statisticsShown(const QTableWidget *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells += grid->item(r, c) ? grid->item(r, c)->text() : u"?"_s;
        rows += cells.join(u" "_s);
    }
    return rows.join(u", "_s);
}

// Answers the next message box with OK and keeps its text.
void answerMessage(QString *text)
{
    // The lambda runs later, inside the event loop of the message box, so the string behind the
    // pointer must live until the call that opens the box has returned. A failing QVERIFY leaves
    // only the lambda; the caller then notices through its own comparison of the text.
    answerNextModal([text](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        QVERIFY(box);
        *text = box->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
}

// All ones, all zeros and a mix, so that swapped counts would show. The mix 1021021021021 holds
// five 1s, four 0s and four 2s, and the three rounds together total 18, 17 and 4, the base of the
// sums expected further down.
const QString kThree = u"07.03.2001|1111111111111;14.03.2001|0000000000000;21.03.2001|1021021021021"_s;
const QString kThreeShown =
    u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0;21.03.2001|1021021021021|5 4 4"_s;

} // namespace

// Qt Test calls the private slots by itself: the four fixture slots around the tests, a slot
// ending in _data to fill the rows for the slot of the same name, and the others as tests. A new
// test therefore needs no registration beyond its declaration here.
class TestResultsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void captions_data();
    void captions();
    void freshWindow();
    void buttons_data();
    void buttons();
    void clickSelectsCurrentRow();
    void deleteKeepsRowIndex();
    void newRoundThroughEditor();
    void newThenCancel_data();
    void newThenCancel();
    void editRow();
    void editorKeys();
    void editorTabReachesEverything_data();
    void editorTabReachesEverything();
    void tabLeavesTable_data();
    void tabLeavesTable();
    void altLetters_data();
    void altLetters();
    void tableKeysOpenEditor_data();
    void tableKeysOpenEditor();
    void saveAndOpen();
    void saveLeavesOutUndated_data();
    void saveLeavesOutUndated();
    void saveFillsMissingResults();
    void failedSaveChangesNothing();
    void saveFailsPartWay_data();
    void saveFailsPartWay();
    void dateThatDoesNotEncode();
    void damagedFileKeepsTable_data();
    void damagedFileKeepsTable();
    void cancelledOpenRecounts();
    void onlyRegularFiles_data();
    void onlyRegularFiles();
    void oddResultOpens();
    void resizeRule();
    void statistics();
    void statisticsResize();
    void historyTest();
    void historyTestRefusesEmptySystem();

private:
    // Opens the editor through `open` (a click on Nové or Úpravy) and lets `act` work in it.
    void inEditor(GradientButton *open, const std::function<void(RoundEditor *)> &act);
    void load(const QString &rounds);

    TempSettings m_temp;
    // One folder serves the whole run, so files of earlier tests and data rows are still there.
    // Tests use file names of their own or remove the old file first.
    QTemporaryDir m_dir;
    // The statistics window and the editor are built on the history this window hands out, so it
    // has to be created before them and destroyed after them.
    std::unique_ptr<ResultsWindow> m_window;
    std::unique_ptr<StatisticsWindow> m_statistics;
    std::unique_ptr<RoundEditor> m_editor;
    // The path the replaced file chooser returns; an empty string stands for a cancelled dialog.
    // It is not reset between tests, so a test that opens or saves sets it itself.
    QString m_nextFile;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestResultsWindow::initTestCase()
{
    createWindowsWithHelpOff();
}

void TestResultsWindow::cleanupTestCase()
{
    Windows::destroyAll();
}

void TestResultsWindow::init()
{
    // In the start-up order: the history window, the statistics window, the row editor.
    m_window = std::make_unique<ResultsWindow>();
    m_statistics = std::make_unique<StatisticsWindow>(m_window->history());
    m_editor = std::make_unique<RoundEditor>(m_window->history());
    m_window->setStatisticsWindow(m_statistics.get());
    m_window->setEditor(m_editor.get());
    // The kind of dialog is ignored, so the same path answers both opening and saving. The lambda
    // reads m_nextFile when it is called, so a later change of the member takes effect without
    // setting the chooser again.
    m_window->setFileChooser([this](ResultsWindow::FileDialog) { return m_nextFile; });
    // Listens to the signals of the rounds model for the rest of the test and reports a breach of
    // the model rules, such as rows changed without the matching begin and end calls, as a test
    // failure.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_window->m_roundsTable->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestResultsWindow::cleanup()
{
    // The reverse of the order in init: first the tester that watches the window's model, then the
    // two windows that use its history, and the results window last.
    m_tester.reset();
    m_editor.reset();
    m_statistics.reset();
    m_window.reset();
}

void TestResultsWindow::load(const QString &rounds)
{
    // Takes rounds as "date|results" joined by ";", with "-" for a result not entered. It replaces
    // the whole history and not just the rows named, and the tests use it in place of opening a
    // file.
    m_window->history().replace(makeRounds(rounds));
}

void TestResultsWindow::inEditor(GradientButton *open, const std::function<void(RoundEditor *)> &act)
{
    // Records that the dialog really came up. Without it, a button that opens nothing would skip
    // every check in act and the test would pass.
    bool reached = false;
    answerNextModal([&](QWidget *modal) {
        reached = true;
        auto *editor = qobject_cast<RoundEditor *>(modal);
        QVERIFY(editor);
        act(editor);
        // A failed check inside act returns early and can leave the editor open. It is closed
        // here, as the click below returns only once the dialog has ended and the run would
        // otherwise hang.
        if (editor->isVisible())
            editor->reject();
    });
    // Blocks until the editor closes, which is why the lambda above may capture locals by
    // reference.
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(reached);
}

void TestResultsWindow::captions_data()
{
    // The window is part of the key because object names repeat: GradBtn4 is in both the results
    // window and the editor, and GradBtn3 and GradBtn11 are in both the results and the statistics
    // window.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // with its Alt letter marked by "&"
    QTest::addColumn<QString>("hint");
    const QString k = u"history"_s;
    QTest::newRow("GradBtn4") << k << u"GradBtn4"_s << u"&Vyčisti"_s << u"Vymaž všechny data"_s;
    QTest::newRow("bUsun") << k << u"bUsun"_s << u"O&dstraň"_s << u"Odstraň aktualně označený řádek"_s;
    QTest::newRow("bWstaw") << k << u"bWstaw"_s << u"V&lož"_s << u"Vlož nový řádek před aktualně označený"_s;
    QTest::newRow("bEdycja") << k << u"bEdycja"_s << u"Ú&pravy"_s << u"Uprav aktualně označený řádek"_s;
    QTest::newRow("bNowa") << k << u"bNowa"_s << u"&Nové"_s << u"Vložení nového losování"_s;
    QTest::newRow("GradBtn2") << k << u"GradBtn2"_s << u"&Statist."_s << u"Ukaž statistiku podle výsledků"_s;
    QTest::newRow("GradBtn11") << k << u"GradBtn11"_s << u"Nápověd&a"_s << u"Ukaž nápovědu"_s;
    QTest::newRow("GradBtn8") << k << u"GradBtn8"_s << u"&Otevři"_s << u"Večti výsledky"_s;
    QTest::newRow("GradBtn9") << k << u"GradBtn9"_s << u"&Zapiš"_s << u"Zapiš výsledky"_s;
    QTest::newRow("GradBtn3") << k << u"GradBtn3"_s << u"Zavř&i"_s << u"Uzavření okna"_s;
    const QString e = u"editor"_s;
    QTest::newRow("editor 1") << e << u"GradBtn4"_s << u"1"_s << u"Vlož 1 (výhra domácích)"_s;
    QTest::newRow("editor 0") << e << u"GradBtn5"_s << u"0"_s << u"Vlož 0 (remíza)"_s;
    QTest::newRow("editor 2") << e << u"GradBtn6"_s << u"2"_s << u"Vlož 2 (výhra hostů)"_s;
    QTest::newRow("bOK") << e << u"bOK"_s << u"OK"_s << u"Vlož"_s;
    QTest::newRow("nAnuluj") << e << u"nAnuluj"_s << u"Stornuj"_s << u"Stornuj úpravu"_s;
    const QString s = u"statistics"_s;
    QTest::newRow("stat GradBtn11") << s << u"GradBtn11"_s << u"Nápověda"_s << u"Ukaž nápovědu"_s;
    QTest::newRow("stat GradBtn3") << s << u"GradBtn3"_s << u"Zavři"_s << u"Uzavření okna"_s;
}

void TestResultsWindow::captions()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    // The search for the button starts at the chosen window, so a button of the same name
    // elsewhere is not found by mistake. The casts give the three branches one common pointer
    // type.
    QWidget *w = window == u"history"_s ? static_cast<QWidget *>(m_window.get())
                 : window == u"editor"_s ? static_cast<QWidget *>(m_editor.get())
                                         : static_cast<QWidget *>(m_statistics.get());
    auto *button = w->findChild<GradientButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), hint);
    QCOMPARE(button->textColor(), QColor(Qt::white));
    QCOMPARE(button->beginColor(), QColor(221, 209, 165));
    QCOMPARE(button->endColor(), QColor(144, 144, 139));
}

void TestResultsWindow::freshWindow()
{
    QCOMPARE(m_window->windowTitle(), u"Výpočty"_s);
    QCOMPARE(m_editor->windowTitle(), u"Úprava výsledků"_s);
    QCOMPARE(m_statistics->windowTitle(), u"Statistika výsledků"_s);
    QCOMPARE(m_window->size(), QSize(480, 517));
    QCOMPARE(m_editor->size(), QSize(496, 281));
    QCOMPARE(m_statistics->size(), QSize(311, 440));

    // The last three headings, 1 0 2, give the order in which counts are written throughout this
    // test: "5 4 4" means five 1s, four 0s and four 2s.
    const QAbstractItemModel *m = m_window->m_roundsTable->model();
    QStringList headings;
    for (int c = 0; c < 17; ++c)
        headings += m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headings.join(u" "_s), u"Data 1 2 3 4 5 6 7 8 9 10 11 12 13 1 0 2"_s);
    QCOMPARE(m_window->m_roundsTable->horizontalHeader()->sectionSize(0), 70);
    QCOMPARE(m_window->m_roundsTable->horizontalHeader()->sectionSize(16), 33);
    QCOMPARE(m_window->m_roundsTable->verticalHeader()->defaultSectionSize(), 16);
    // One empty row, never counted.
    QCOMPARE(shown(m_window->m_roundsTable), u"|-------------|-"_s);

    const QAbstractItemModel *s = m_window->m_sumsTable->model();
    QCOMPARE(s->headerData(0, Qt::Horizontal).toString(), u"Výsledky"_s);
    // The sums table has one row for each of the results 1, 0 and 2. The three columns at the
    // right belong to no match: the middle row holds the grand totals, the first row a rule of
    // equal signs, and the last row nothing.
    QCOMPARE(sumRow(m_window->m_sumsTable, 0),
             u"1 0 0 0 0 0 0 0 0 0 0 0 0 0 =============== =============== ==============="_s);
    QCOMPARE(sumRow(m_window->m_sumsTable, 1), u"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"_s);
    QCOMPARE(sumRow(m_window->m_sumsTable, 2), u"2 0 0 0 0 0 0 0 0 0 0 0 0 0   "_s);
    QCOMPARE(m_window->m_sumsTable->selectionMode(), QAbstractItemView::NoSelection);

    // The table cannot be typed into.
    QCOMPARE(m_window->m_roundsTable->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(m_editor->m_resultsGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(m_editor->m_dateEdit->displayFormat(), u"dd.MM.yyyy"_s);
    // A new editor starts from today; editorKeys relies on this when it enters a round without
    // setting a date.
    QCOMPARE(m_editor->m_dateEdit->date(), QDate::currentDate());
    QCOMPARE(m_statistics->m_table->property("tag").toInt(), 1013);
}

void TestResultsWindow::buttons_data()
{
    // Both row numbers are indexes from 0, so "Vlož on row 1" has 0 as its current row.
    QTest::addColumn<QString>("rounds");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("currentAfter");

    // Clearing leaves one empty row, not an empty table. It reads "0 0 0" and not "-", as the
    // clearing also counts it.
    QTest::newRow("Vyčisti") << kThree << 1 << u"GradBtn4"_s << u"|-------------|0 0 0"_s << 0;
    QTest::newRow("Vlož on row 1")
        << u"07.03.2001|1111111111111;14.03.2001|0000000000000"_s << 0 << u"bWstaw"_s
        << u"|-------------|0 0 0;07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0"_s << 0;
    // Deleting index 2 of three rows leaves no row at that index, so the current row falls back to
    // 1, the new last one.
    QTest::newRow("Odstraň the last row") << kThree << 2 << u"bUsun"_s
                                          << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0"_s << 1;
    // The table keeps at least one row, so deleting the only one changes neither its contents nor
    // the current row.
    QTest::newRow("Odstraň the only row") << u"07.03.2001|1111111111111"_s << 0 << u"bUsun"_s
                                          << u"07.03.2001|1111111111111|13 0 0"_s << 0;
}

void TestResultsWindow::buttons()
{
    QFETCH(QString, rounds);
    QFETCH(int, current);
    QFETCH(QString, button);
    QFETCH(QString, expected);
    QFETCH(int, currentAfter);
    load(rounds);
    // Set after load, because the index has to belong to a row that exists by then. The column is
    // of no importance; the buttons act on the row.
    m_window->m_roundsTable->setCurrentIndex(m_window->m_roundsTable->model()->index(current, 3));
    QTest::mouseClick(m_window->findChild<GradientButton *>(button), Qt::LeftButton);
    QCOMPARE(shown(m_window->m_roundsTable), expected);
    // The current row is kept twice, in the history and in the view. Both are compared, so that
    // the two cannot drift apart unnoticed.
    QCOMPARE(m_window->history().current(), currentAfter);
    QCOMPARE(m_window->m_roundsTable->currentIndex().row(), currentAfter);
}

void TestResultsWindow::clickSelectsCurrentRow()
{
    load(kThree);
    m_window->show();
    // The position of a cell comes from visualRect, which needs a window that is laid out and on
    // the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTableView *grid = m_window->m_roundsTable;
    const QRect cell = grid->visualRect(grid->model()->index(2, 5));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // table, whose origin lies outside the headers.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_window->history().current(), 2);
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(m_window->history().current(), 1);
    m_window->hide();
}

// Odstraň pressed again and again walks down the table row by row: after each delete the rows
// below move up into the current row's place, and only on the last row does the current row move
// up one.
void TestResultsWindow::deleteKeepsRowIndex()
{
    // Ten rounds dated 01.03.2001 to 10.03.2001, the day padded to two digits. The results are all
    // alike, so the day is what tells the rows apart after a delete.
    QStringList rounds;
    for (int day = 1; day <= 10; ++day)
        rounds += u"%1.03.2001|1111111111111"_s.arg(day, 2, 10, QLatin1Char('0'));
    load(rounds.join(u";"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTableView *grid = m_window->m_roundsTable;
    const auto dates = [grid] {
        QStringList days;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            days += grid->model()->index(r, 0).data().toString().left(2);
        return days.join(u" "_s);
    };
    // Index 2 is day 03. The first delete brings day 04 to index 2 and the second brings day 05
    // there, while the current row stays at 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 4)).center());
    QCOMPARE(m_window->history().current(), 2);

    QTest::mouseClick(m_window->m_deleteButton, Qt::LeftButton);
    QCOMPARE(dates(), u"01 02 04 05 06 07 08 09 10"_s);
    QCOMPARE(m_window->history().current(), 2);
    QCOMPARE(grid->currentIndex().row(), 2);
    QTest::mouseClick(m_window->m_deleteButton, Qt::LeftButton);
    QCOMPARE(dates(), u"01 02 05 06 07 08 09 10"_s);
    QCOMPARE(m_window->history().current(), 2);
    QCOMPARE(grid->currentIndex().row(), 2);

    // The last row: the row above it becomes current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(7, 4)).center());
    // Eight rows are left, so index 7 is day 10, the last. Deleting it makes index 6, day 09,
    // current; deleting that one as well leaves six rows with index 5 current.
    QTest::mouseClick(m_window->m_deleteButton, Qt::LeftButton);
    QCOMPARE(dates(), u"01 02 05 06 07 08 09"_s);
    QCOMPARE(m_window->history().current(), 6);
    QCOMPARE(grid->currentIndex().row(), 6);
    QTest::mouseClick(m_window->m_deleteButton, Qt::LeftButton);
    QCOMPARE(dates(), u"01 02 05 06 07 08"_s);
    QCOMPARE(grid->currentIndex().row(), 5);
    m_window->hide();
}

void TestResultsWindow::newRoundThroughEditor()
{
    load(kThree);
    inEditor(m_window->m_newButton, [](RoundEditor *e) {
        e->m_dateEdit->setDate(QDate(2001, 3, 28));
        // Thirteen presses in a mix fill the row from match 1 on.
        const char *presses = "1021100221102";
        // Each character presses the button for that result. The thirteen presses hold five 1s,
        // four 0s and four 2s, which gives the "5 4 4" expected below.
        for (const char *p = presses; *p; ++p) {
            GradientButton *b = *p == '1'   ? e->m_enter1Button
                                : *p == '0' ? e->m_enter0Button
                                            : e->m_enter2Button;
            QTest::mouseClick(b, Qt::LeftButton);
        }
        // Each press moves the cursor on by one cell; after cell 12 it wraps to 0, so thirteen
        // presses end where they began.
        QCOMPARE(e->cursorCell(), 0);
        QTest::mouseClick(e->m_okButton, Qt::LeftButton);
    });
    QCOMPARE(shown(m_window->m_roundsTable), kThreeShown + u";28.03.2001|1021100221102|5 4 4"_s);
    // The new round is appended after indexes 0 to 2 and stays current once the editor has closed.
    QCOMPARE(m_window->history().current(), 3);
    // The totals of the three loaded rounds, 18 17 4, plus 5 4 4 of the new one.
    QCOMPARE(sumRow(m_window->m_sumsTable, 1).section(u' ', 14), u"23 21 8"_s);

    // The next new round starts from the date just entered.
    inEditor(m_window->m_newButton, [](RoundEditor *e) {
        QCOMPARE(e->m_dateEdit->date(), QDate(2001, 3, 28));
        // A zero character marks a cell with no result, which differs from the result '0'. A
        // value-initialized array is therefore an empty row.
        QCOMPARE(e->cells(), (std::array<char, 13>{}));
        QCOMPARE(e->cursorCell(), 0);
        QTest::mouseClick(e->m_cancelButton, Qt::LeftButton);
    });
    QCOMPARE(shown(m_window->m_roundsTable), kThreeShown + u";28.03.2001|1021100221102|5 4 4"_s);
}

void TestResultsWindow::newThenCancel_data()
{
    QTest::addColumn<QString>("rounds");
    QTest::addColumn<QString>("expected");
    // Opening the editor on a new round already puts a row into the table, so cancelling has to
    // take it out again.
    QTest::newRow("the added row is dropped") << kThree << kThreeShown;
    QTest::newRow("a reused empty last row is dropped too")
        << u"07.03.2001|1111111111111;14.03.2001|0000000000000;|-------------"_s
        << u"07.03.2001|1111111111111|13 0 0;14.03.2001|0000000000000|0 13 0"_s;
    // With nothing loaded the table is one empty row, which the new round uses. Cancelling cannot
    // drop it, as the table never falls below one row.
    QTest::newRow("the only row stays") << QString() << u"|-------------|0 0 0"_s;
}

void TestResultsWindow::newThenCancel()
{
    QFETCH(QString, rounds);
    QFETCH(QString, expected);
    load(rounds);
    inEditor(m_window->m_newButton, [](RoundEditor *e) {
        QTest::mouseClick(e->m_enter1Button, Qt::LeftButton); // the cell only, not the row
        QTest::mouseClick(e->m_cancelButton, Qt::LeftButton);
    });
    QCOMPARE(shown(m_window->m_roundsTable), expected);
}

void TestResultsWindow::editRow()
{
    // The fourth round has a label where a date is expected. The two edits below depend on their
    // order: the first one leaves 14.03.2001 in the date field, although it is cancelled, and the
    // second one expects to find that date there.
    load(kThree + u";Kolo 4|2222222222222"_s);
    m_window->m_roundsTable->setCurrentIndex(m_window->m_roundsTable->model()->index(1, 0));
    inEditor(m_window->m_editButton, [](RoundEditor *e) {
        QCOMPARE(e->m_dateEdit->date(), QDate(2001, 3, 14));
        QCOMPARE(e->cursorCell(), 0);
        QCOMPARE(e->cells()[0], '0');
        QTest::mouseClick(e->m_enter2Button, Qt::LeftButton);
        QTest::mouseClick(e->m_cancelButton, Qt::LeftButton);
    });
    // Cancelled: the row is as it was.
    QCOMPARE(shown(m_window->m_roundsTable), kThreeShown + u";Kolo 4|2222222222222|0 0 13"_s);

    // A date that is no date leaves the field as it was; OK then writes the field's date.
    m_window->m_roundsTable->setCurrentIndex(m_window->m_roundsTable->model()->index(3, 0));
    inEditor(m_window->m_editButton, [](RoundEditor *e) {
        QCOMPARE(e->m_dateEdit->date(), QDate(2001, 3, 14));
        // Only the last cell is changed, so twelve 2s remain and the counts become 1 0 12. The
        // press on cell 12 wraps the cursor to 0.
        e->setCursorCell(12);
        QTest::mouseClick(e->m_enter1Button, Qt::LeftButton);
        QCOMPARE(e->cursorCell(), 0);
        QTest::mouseClick(e->m_okButton, Qt::LeftButton);
    });
    QCOMPARE(shown(m_window->m_roundsTable), kThreeShown + u";14.03.2001|2222222222221|1 0 12"_s);
}

void TestResultsWindow::editorKeys()
{
    inEditor(m_window->m_newButton, [](RoundEditor *e) {
        QWidget *cells = e->m_resultsGrid;
        QCOMPARE(e->focusWidget(), cells);
        QTest::keyClick(cells, Qt::Key_1);
        QTest::keyClick(cells, Qt::Key_0);
        QTest::keyClick(cells, Qt::Key_2);
        // X enters the result 0, as the fourth character of the text compared below shows. It is
        // not stored as an X.
        QTest::keyClick(cells, Qt::Key_X);
        QCOMPARE(e->cursorCell(), 4);
        // The arrows move the cursor without entering anything: cells 4 and 5 are passed over and
        // still read "-" in the comparison below.
        QTest::keyClick(cells, Qt::Key_Right);
        QTest::keyClick(cells, Qt::Key_Right);
        QCOMPARE(e->cursorCell(), 6);
        QTest::keyClick(cells, Qt::Key_Left);
        QTest::keyClick(cells, Qt::Key_Left);
        QCOMPARE(e->cursorCell(), 4);
        // The cursor wraps both ways.
        e->setCursorCell(0);
        QTest::keyClick(cells, Qt::Key_Left);
        QCOMPARE(e->cursorCell(), 12);
        // Typed into cell 12, the 2 is stored there and the cursor wraps forward to 0. The next
        // key, 7, neither enters anything nor moves the cursor.
        QTest::keyClick(cells, Qt::Key_2);
        QCOMPARE(e->cursorCell(), 0);
        QTest::keyClick(cells, Qt::Key_7); // not a result
        QCOMPARE(e->cursorCell(), 0);
        QCOMPARE(QString::fromLatin1(e->cells().data(), 13).replace(QChar(0), QLatin1Char('-')),
                 u"1020--------2"_s);
        // Return does the work of OK: the editor closes and the round is written to the table. The
        // only, empty row takes it, so one row is shown, with one 1, two 0s and two 2s counted.
        QTest::keyClick(cells, Qt::Key_Return);
        QVERIFY(!e->isVisible());
    });
    QCOMPARE(shown(m_window->m_roundsTable), Dates::toText(QDate::currentDate()) + u"|1020--------2|1 2 2"_s);
}

// Tab from the cells walks on to the date and the buttons and back to the cells, without
// entering a result or moving the cursor; Shift+Tab walks the other way.
void TestResultsWindow::editorTabReachesEverything_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void TestResultsWindow::editorTabReachesEverything()
{
    QFETCH(bool, backwards);
    inEditor(m_window->m_newButton, [backwards](RoundEditor *e) {
        // Keyboard focus exists only in the active window; before that,
        // QApplication::focusWidget() would not name a widget of the editor.
        QVERIFY(QTest::qWaitForWindowActive(e));
        QCOMPARE(QApplication::focusWidget(), e->m_resultsGrid);
        // Away from 0, so that a cursor set back to the start would be noticed as well as one
        // moved by a step.
        e->setCursorCell(3);
        // One press leaves the cells; the date edit takes a press for each of its fields.
        QTest::keyClick(e->m_resultsGrid, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(QApplication::focusWidget() != e->m_resultsGrid);
        QSet<QWidget *> reached;
        // The limit of 20 presses ends the loop if the focus never comes back to the cells; the
        // comparison after the loop then fails. The set keeps a widget once, however many presses
        // it takes to leave it.
        for (int i = 0; i < 20 && QApplication::focusWidget() != e->m_resultsGrid; ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
        }
        QCOMPARE(QApplication::focusWidget(), e->m_resultsGrid);
        QVERIFY(reached.contains(e->m_dateEdit));
        QVERIFY(reached.contains(e->m_okButton));
        QVERIFY(reached.contains(e->m_cancelButton));
        QCOMPARE(e->cursorCell(), 3);
        QCOMPARE(e->cells(), (std::array<char, 13>{}));
    });
}

// Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab leave the rounds table for a button; the table's
// current cell stays where it was.
void TestResultsWindow::tabLeavesTable_data()
{
    // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so the backward rows send
    // Backtab and not Tab.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("reached");
    // Forwards from the table comes GradBtn4; backwards the focus wraps round to GradBtn3 at the
    // end of the chain.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << u"GradBtn4"_s;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << u"GradBtn3"_s;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << u"GradBtn4"_s;
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                    << u"GradBtn3"_s;
}

void TestResultsWindow::tabLeavesTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, reached);
    load(kThree);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTableView *table = m_window->m_roundsTable;
    table->setFocus();
    // A table view by default uses Tab to step from cell to cell. A current cell in the middle of
    // the table shows whether that still happens, as it would have to move away from row 1, column
    // 4.
    table->setCurrentIndex(table->model()->index(1, 4));
    QTest::keyClick(table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Checked first, because the name below is read through this pointer.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), reached);
    QCOMPARE(table->currentIndex(), table->model()->index(1, 4));
    m_window->hide();
}

// Every button of the window is pressed by Alt and its letter, the letter its caption underlines.
void TestResultsWindow::altLetters_data()
{
    // The letter is the one after "&" in the caption and not always the first: "O&dstraň" gives D
    // and "Zavř&i" gives I.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("letter");
    QTest::newRow("Vyčisti") << u"GradBtn4"_s << int(Qt::Key_V);
    QTest::newRow("Odstraň") << u"bUsun"_s << int(Qt::Key_D);
    QTest::newRow("Vlož") << u"bWstaw"_s << int(Qt::Key_L);
    QTest::newRow("Úpravy") << u"bEdycja"_s << int(Qt::Key_P);
    QTest::newRow("Nové") << u"bNowa"_s << int(Qt::Key_N);
    QTest::newRow("Statist.") << u"GradBtn2"_s << int(Qt::Key_S);
    QTest::newRow("Nápověda") << u"GradBtn11"_s << int(Qt::Key_A);
    QTest::newRow("Otevři") << u"GradBtn8"_s << int(Qt::Key_O);
    QTest::newRow("Zapiš") << u"GradBtn9"_s << int(Qt::Key_Z);
    QTest::newRow("Zavři") << u"GradBtn3"_s << int(Qt::Key_I);
}

void TestResultsWindow::altLetters()
{
    QFETCH(QString, button);
    QFETCH(int, letter);
    load(kThree);
    int chosen = 0;
    // Counts the calls and returns an empty path, so Otevři and Zapiš get as far as the file
    // dialog and then end as cancelled, without touching a file.
    m_window->setFileChooser([&chosen](ResultsWindow::FileDialog) {
        ++chosen;
        return QString();
    });
    // Shown without its modality here, so that the window a button opens is the one modal window.
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->m_roundsTable->setFocus();
    auto *pressed = m_window->findChild<GradientButton *>(button);
    QVERIFY(pressed);
    const QKeySequence alt(Qt::ALT | Qt::Key(letter));
    // Ties the table of letters to the caption itself: mnemonic() turns the letter marked by "&"
    // into its Alt shortcut.
    QCOMPARE(QKeySequence::mnemonic(pressed->text()), alt);
    QStringList sharing;
    // When two buttons share an Alt letter, Qt treats the shortcut as ambiguous and clicks
    // neither. The names of such buttons are collected to appear in the failure message.
    for (const QAbstractButton *b : m_window->findChildren<QAbstractButton *>())
        if (b != pressed && QKeySequence::mnemonic(b->text()) == alt)
            sharing << b->objectName();
    QVERIFY2(sharing.isEmpty(), qPrintable(sharing.join(u", "_s)));
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    // Nové, Úpravy and Statist. open a window of their own; it is closed again.
    bool modal = false;
    const bool opensWindow = button == u"bNowa"_s || button == u"bEdycja"_s || button == u"GradBtn2"_s;
    // Queued before the key press, since the window opens while the events of that press are
    // handled. The buttons that open no such window get no answer.
    if (opensWindow)
        answerNextModal([&modal](QWidget *w) {
            modal = true;
            w->close();
        });
    // Sent to the focused widget, the rounds table, which shows that the table lets Alt and a
    // letter through to the buttons.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter), Qt::AltModifier);
    // The letter presses the button as a click does, which a moment later does its work.
    QTRY_COMPARE(clicks.count(), 1);
    if (opensWindow)
        QTRY_VERIFY(modal);
    if (button == u"GradBtn8"_s || button == u"GradBtn9"_s)
        QCOMPARE(chosen, 1);
    m_window->hide();
}

// In the table, Insert opens the row editor on a new round and Return, Enter and F2 on the
// current one.
void TestResultsWindow::tableKeysOpenEditor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("newRound");
    QTest::newRow("Insert") << int(Qt::Key_Insert) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("F2") << int(Qt::Key_F2) << false;
}

void TestResultsWindow::tableKeysOpenEditor()
{
    QFETCH(int, key);
    QFETCH(bool, newRound);
    load(kThree);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTableView *table = m_window->m_roundsTable;
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, 2));
    bool reached = false;
    answerNextModal([&](QWidget *modal) {
        reached = true;
        auto *e = qobject_cast<RoundEditor *>(modal);
        QVERIFY(e);
        if (newRound) {
            // A new round has no results yet and sits at index 3, after the three loaded ones. The
            // other keys open row 1, recognized by its date and its first result 0.
            QCOMPARE(e->cells(), (std::array<char, 13>{}));
            QCOMPARE(m_window->history().current(), 3);
        } else {
            QCOMPARE(e->m_dateEdit->date(), QDate(2001, 3, 14));
            QCOMPARE(e->cells()[0], '0');
        }
        // The same two keys serve both cases: 2 goes into the first cell and Return confirms. An
        // empty row becomes "2------------", and round 2 becomes "2000000000000" with the counts 0
        // 12 1.
        QTest::keyClick(e->m_resultsGrid, Qt::Key_2);
        QTest::keyClick(e->m_resultsGrid, Qt::Key_Return);
    });
    // Qt delivers Enter on the number pad as Key_Enter with the keypad modifier, unlike Return on
    // the main keyboard.
    QTest::keyClick(table, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(reached);
    const QString after = shown(table);
    if (newRound)
        QCOMPARE(after.section(u';', 3).section(u'|', 1, 1), u"2------------"_s);
    else
        QCOMPARE(after.section(u';', 1, 1), u"14.03.2001|2000000000000|0 12 1"_s);
    m_window->hide();
}

void TestResultsWindow::saveAndOpen()
{
    // The fourth label is exactly 20 characters long, the most a record takes, and is full of
    // accented letters, so the round trip tests both the length and the encoding of the text.
    load(kThree + u";Příliš žluťoučký kůň|2222222222222"_s);
    const QString file = m_dir.filePath(u"saved.wyn"_s);
    m_nextFile = file;
    m_window->saveResults();
    // A record is 34 bytes whatever the length of its date, so four rounds make 136 bytes.
    QCOMPARE(readAll(file).size(), 4 * 34);

    // The table is emptied first, so the rows seen after opening can come only from the file.
    m_window->clearHistory();
    QCOMPARE(shown(m_window->m_roundsTable), u"|-------------|0 0 0"_s);
    m_window->openResults();
    QCOMPARE(shown(m_window->m_roundsTable), kThreeShown + u";Příliš žluťoučký kůň|2222222222222|0 0 13"_s);
    // The totals 18 17 4 of the first three rounds plus thirteen 2s from the fourth make 18 17 17.
    QCOMPARE(sumRow(m_window->m_sumsTable, 1).section(u' ', 14), u"18 17 17"_s);
}

void TestResultsWindow::saveLeavesOutUndated_data()
{
    // Czech has one form for 1, another for 2 to 4 and a third from 5 on. The rows stand at the
    // edges of these ranges.
    QTest::addColumn<int>("undated");
    QTest::addColumn<QString>("message");
    QTest::newRow("one") << 1 << u"1 řádek bez data nebyl uložen."_s;
    QTest::newRow("two") << 2 << u"2 řádky bez data nebyly uloženy."_s;
    QTest::newRow("four") << 4 << u"4 řádky bez data nebyly uloženy."_s;
    QTest::newRow("five") << 5 << u"5 řádků bez data nebylo uloženo."_s;
}

void TestResultsWindow::saveLeavesOutUndated()
{
    QFETCH(int, undated);
    QFETCH(QString, message);
    load(kThree);
    // Rows with results but no date after the three rounds, then an empty trailing row.
    for (int i = 0; i < undated; ++i) {
        const int row = m_window->history().prepareNewRow();
        m_window->history().setRound(row, makeRound(QString(), u"2222222222222"));
    }
    // This row holds nothing that could be lost, so the message does not count it: with one
    // undated round it says 1 and not 2.
    m_window->history().prepareNewRow();
    const QString file = m_dir.filePath(u"undated.wyn"_s);
    m_nextFile = file;
    QString shownMessage;
    answerMessage(&shownMessage);
    m_window->saveResults();
    QCOMPARE(shownMessage, message);
    const ResultsFile::ReadResult saved = ResultsFile::read(file);
    QVERIFY(saved.ok());
    // Only the dated rounds reach the file. With five undated rows and the empty one the table has
    // nine rows, and still three are saved.
    QCOMPARE(saved->rounds.size(), std::size_t(3));
}

void TestResultsWindow::saveFillsMissingResults()
{
    load(u"07.03.2001|1111111111111"_s);
    // Results 5 and 9 are left open. Saving fills both with 1, in the table too, so 0000-000-0000
    // becomes 0000100010000, the counts go from 0 11 0 to 2 11 0, and the sums follow.
    m_window->history().setRound(0, makeRound(u"07.03.2001"_s, u"0000-000-0000"));
    m_window->history().recountCurrent();
    QCOMPARE(shown(m_window->m_roundsTable), u"07.03.2001|0000-000-0000|0 11 0"_s);
    m_nextFile = m_dir.filePath(u"filled.wyn"_s);
    m_window->saveResults();
    QCOMPARE(shown(m_window->m_roundsTable), u"07.03.2001|0000100010000|2 11 0"_s);
    QCOMPARE(sumRow(m_window->m_sumsTable, 1).section(u' ', 14), u"2 11 0"_s);
}

void TestResultsWindow::failedSaveChangesNothing()
{
    // The two open results are deliberate: a save that filled them in before it failed would
    // change the table and be caught by the last comparison.
    load(u"07.03.2001|0000-000-0000"_s);
    const QString before = shown(m_window->m_roundsTable);
    const QString folder = m_dir.filePath(u"folder.wyn"_s);
    // A folder under the chosen name makes the write fail without any change of permissions.
    QVERIFY(QDir().mkpath(folder));
    m_nextFile = folder;
    QString message;
    answerMessage(&message);
    m_window->saveResults();
    QVERIFY2(message.startsWith(u"Soubor „%1“ nelze zapsat.\n"_s.arg(QDir::toNativeSeparators(folder))),
             qPrintable(message));
    // The system's reason differs from one platform to another, so the test asks only for some
    // text after the fixed sentence and the name.
    QVERIFY(message.size() > u"Soubor „“ nelze zapsat.\n"_s.size() + folder.size());
    QCOMPARE(shown(m_window->m_roundsTable), before);
}

void TestResultsWindow::saveFailsPartWay_data()
{
    QTest::addColumn<bool>("realDisk");
    QTest::newRow("file size limit") << false;
    QTest::newRow("full disk") << true;
}

// The disk fills midway through the save: the message names the file and the system's reason,
// the old file stays whole, and the table stays as it was (its missing results not filled in, as
// nothing was saved).
void TestResultsWindow::saveFailsPartWay()
{
    QFETCH(bool, realDisk);
    // The new contents of 13,600 bytes are well beyond 4096, while the old file of three records,
    // 102 bytes, fits and can be written before the disk is filled.
    FullDisk disk(4096, realDisk ? FullDisk::Kind::RealDiskWherePossible : FullDisk::Kind::SizeLimit);
    QVERIFY(disk.isValid());
    const QString file = disk.filePath(u"history.wyn"_s);
    const Result<QByteArray> old = ResultsFile::serialize(makeRounds(kThree));
    QVERIFY(writeAll(file, old.value()));

    // 400 rounds, 13,600 bytes, the last with two results missing.
    QStringList rounds;
    for (int i = 0; i < 400; ++i)
        rounds += QDate(2001, 1, 6).addDays(7 * i).toString(u"dd.MM.yyyy"_s) + u"|1021021021021"_s;
    // The first 11 characters are the date of ten and the "|"; the results after them are replaced
    // by a row with results 6 and 12 open.
    rounds.last() = rounds.last().left(11) + u"10210-10210-1"_s;
    load(rounds.join(u";"_s));
    const QString before = shown(m_window->m_roundsTable);

    QVERIFY(disk.fill());
    m_nextFile = file;
    QString message;
    answerMessage(&message);
    m_window->saveResults();
    disk.release();

    QCOMPARE(message, u"Soubor „%1“ nelze zapsat.\n%2"_s.arg(QDir::toNativeSeparators(file), disk.reason()));
    QCOMPARE(readAll(file), old.value());
    // Hidden entries are listed too, so a temporary file left behind by the broken save would be
    // found.
    QCOMPARE(QDir(disk.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"history.wyn"_s});
    QCOMPARE(shown(m_window->m_roundsTable), before);
}

void TestResultsWindow::dateThatDoesNotEncode()
{
    load(kThree);
    // Cyrillic letters cannot be written in the file's encoding. The message has to name the text
    // in question, and the old file has to keep its contents.
    m_window->history().setRound(1, makeRound(u"Март"_s, u"1111111111111"));
    const QString file = m_dir.filePath(u"old.wyn"_s);
    QVERIFY(writeAll(file, "old"));
    m_nextFile = file;
    QString message;
    answerMessage(&message);
    m_window->saveResults();
    QVERIFY2(message.contains(u"Март"_s), qPrintable(message));
    QCOMPARE(readAll(file), QByteArray("old"));
}

void TestResultsWindow::damagedFileKeepsTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const Result<QByteArray> good = ResultsFile::serialize(makeRounds(u"07.03.2001|1111111111111"_s));
    // A copy to spoil: the first byte of a record is the length of its date. The intact record is
    // put in front of it, so the damage is met only after one round has been read.
    QByteArray longDate = good.value();
    longDate[0] = 21;
    QTest::newRow("length byte above 20") << good.value() + longDate;
    // One-character dates that turn into a control character under one constant in eight each, and
    // results of bytes 0xFF that no constant reads for the most part.
    QByteArray noConstant;
    // Makes eight records whose single date character takes the values 0x00, 0x20 and so on up to
    // 0xE0. Byte 0 is the length 1 and byte 1 the character.
    for (int b = 0; b < 256; b += 0x20) {
        QByteArray r = good.value();
        r[0] = 1;
        r[1] = char(b);
        // Replaces exactly as many bytes as there are results, so the record keeps its length and
        // only its contents are at fault.
        r.replace(ResultsFile::ResultsOffset, Round::Matches, QByteArray(Round::Matches, char(0xFF)));
        noConstant += r;
    }
    QTest::newRow("no constant reads the dates") << noConstant;
    // Empty bytes tell the test to write no file at all, so that opening meets a name that does
    // not exist.
    QTest::newRow("missing file") << QByteArray();
}

void TestResultsWindow::damagedFileKeepsTable()
{
    QFETCH(QByteArray, bytes);
    load(kThree);
    // An unsaved row the player entered since.
    m_window->history().prepareNewRow();
    m_window->history().setRound(3, makeRound(u"28.03.2001"_s, u"2222222222222"));
    m_window->history().recountCurrent();
    const QString before = shown(m_window->m_roundsTable);

    const QString file = m_dir.filePath(u"damaged.wyn"_s);
    // All data rows use this name, so without the removal the row for the nonexistent file would
    // find the one of the row before.
    QFile::remove(file);
    if (!bytes.isEmpty())
        QVERIFY(writeAll(file, bytes));
    m_nextFile = file;
    QString message;
    answerMessage(&message);
    m_window->openResults();
    QCOMPARE(message, u"Wystąpił błąd podczas wczytywania, prawdopodobnie uszkodzony plik"_s);
    QCOMPARE(shown(m_window->m_roundsTable), before);
}

// A file of ours whose round 2 has an "X" as result 6 opens: the X is shown, counted as none of
// the three, the round makes its own combination in the statistics, and the X survives editing
// the round and saving the file.
void TestResultsWindow::oddResultOpens()
{
    // Replacing result 6 of the second round gives 11111X1000222. Its counts are 6 3 3, a sum of
    // 12, as the X belongs to none of them.
    std::vector<Round> rounds = makeRounds(u"07.03.2001|1111110002222;14.03.2001|1111111000222;"
                                           u"21.03.2001|1111110002222"_s);
    rounds[1].results[5] = 'X';
    const Result<QByteArray> bytes = ResultsFile::serialize(rounds);
    QVERIFY(bytes);
    const QString file = m_dir.filePath(u"odd.wyn"_s);
    QVERIFY(writeAll(file, bytes.value()));
    m_nextFile = file;
    m_window->openResults();
    const QString expected =
        u"07.03.2001|1111110002222|6 3 4;14.03.2001|11111X1000222|6 3 3;21.03.2001|1111110002222|6 3 4"_s;
    QCOMPARE(shown(m_window->m_roundsTable), expected);
    // Field 6 of the row for result 1 is match 6. Rounds 1 and 3 have a 1 there and the X of round
    // 2 is not counted, hence 2.
    QCOMPARE(sumRow(m_window->m_sumsTable, 0).section(u' ', 6, 6), u"2"_s);
    QCOMPARE(sumRow(m_window->m_sumsTable, 1).section(u' ', 14), u"18 9 11"_s);

    // A text no table would show, so that a window that never opened cannot be mistaken for an
    // empty table.
    QString statistics = u"<not shown>"_s;
    answerNextModal([&](QWidget *) {
        statistics = statisticsShown(m_statistics->m_table);
        QTest::mouseClick(m_statistics->m_closeButton, Qt::LeftButton);
    });
    QTest::mouseClick(m_window->m_statisticsButton, Qt::LeftButton);
    // The first number is how many rounds share the combination that follows: rounds 1 and 3 both
    // have 6 3 4, and the round with the X stands alone with 6 3 3.
    QCOMPARE(statistics, u"2 6 3 4, 1 6 3 3"_s);

    // Úpravy of the round, the last result changed, OK: the X stays.
    m_window->m_roundsTable->setCurrentIndex(m_window->m_roundsTable->model()->index(1, 0));
    inEditor(m_window->m_editButton, [](RoundEditor *e) {
        QCOMPARE(e->m_resultsGrid->item(0, 5)->text(), u"X"_s);
        // Only the last result changes, from 2 to 0, so the counts go from 6 3 3 to 6 4 2. The X
        // in cell 5 is never touched by the cursor.
        e->setCursorCell(12);
        QTest::mouseClick(e->m_enter0Button, Qt::LeftButton);
        QTest::mouseClick(e->m_okButton, Qt::LeftButton);
    });
    QCOMPARE(shown(m_window->m_roundsTable).section(u';', 1, 1), u"14.03.2001|11111X1000220|6 4 2"_s);

    const QString saved = m_dir.filePath(u"odd-saved.wyn"_s);
    m_nextFile = saved;
    m_window->saveResults();
    // Read back from a second file, so the X seen here went through the editor and the save and
    // was not left over from the file written above.
    const ResultsFile::ReadResult reread = ResultsFile::read(saved);
    QVERIFY(reread.ok());
    QCOMPARE(reread->constant, ResultsFile::OurConstant);
    QCOMPARE(reread->rounds.at(1).resultsText(), u"11111X1000220"_s);
    QCOMPARE(shown(m_window->m_roundsTable).section(u';', 1, 1), u"14.03.2001|11111X1000220|6 4 2"_s);
}

void TestResultsWindow::onlyRegularFiles_data()
{
    QTest::addColumn<bool>("saving");
    QTest::addColumn<QString>("kind");
    // Without a writer, an open of a FIFO waits for good; /dev/zero never ends.
    QTest::newRow("Otevři: FIFO") << false << u"fifo"_s;
    QTest::newRow("Otevři: link to a FIFO") << false << u"link to fifo"_s;
    QTest::newRow("Otevři: link to /dev/zero") << false << u"zero"_s;
    // Without a reader, a write into a FIFO waits for good; /dev/null takes the history and keeps
    // nothing, a save reported as done.
    QTest::newRow("Zapiš: FIFO") << true << u"fifo"_s;
    QTest::newRow("Zapiš: link to a FIFO") << true << u"link to fifo"_s;
    QTest::newRow("Zapiš: link to /dev/null") << true << u"null"_s;
}

// The window opens and saves regular files only: anything else is refused at once, named, with the
// reason, and the table and the name stay as they were.
void TestResultsWindow::onlyRegularFiles()
{
    QFETCH(bool, saving);
    QFETCH(QString, kind);
    // The player's rows, one of them with results still missing, which a save would fill in.
    load(kThree);
    m_window->history().prepareNewRow();
    m_window->history().setRound(3, makeRound(u"28.03.2001"_s, u"0000-000-0000"));
    m_window->history().recountCurrent();
    const QString before = shown(m_window->m_roundsTable);

    const QString file = m_dir.filePath(u"not-regular.wyn"_s);
    // The system calls below take bytes, so the path is converted once to the encoding of the file
    // system.
    const QByteArray name = QFile::encodeName(file);
    const QString fifo = m_dir.filePath(u"fifo"_s);
    // Earlier data rows leave their nodes behind, and making a FIFO or a link fails if the name is
    // taken. Removing a link takes away the link and not its target.
    QFile::remove(file);
    QFile::remove(fifo);
    if (kind == u"fifo") {
        QVERIFY(makeFifo(file));
    } else if (kind == u"link to fifo") {
        QVERIFY(makeFifo(fifo));
        QCOMPARE(::symlink(QFile::encodeName(fifo).constData(), name.constData()), 0);
    } else {
        QCOMPARE(::symlink(kind == u"zero" ? "/dev/zero" : "/dev/null", name.constData()), 0);
    }
    // lstat describes the link itself and not its target. The same type and inode afterwards show
    // that a refused save did not put a new file in place of the node.
    struct stat nodeBefore;
    QCOMPARE(::lstat(name.constData(), &nodeBefore), 0);

    std::optional<FifoWatchdog> watchdog;
    // The watchdog is given the FIFO itself, which for a link is the target. The device links have
    // no FIFO, so the optional stays empty for them.
    if (kind != u"zero" && kind != u"null")
        watchdog.emplace(kind == u"fifo" ? file : fifo);
    m_nextFile = file;
    QString message;
    answerMessage(&message);
    if (saving)
        m_window->saveResults();
    else
        m_window->openResults();
    // Stopped before the checks below; a true result means the window was held up on the FIFO
    // instead of refusing it.
    if (watchdog)
        QVERIFY2(!watchdog->stop(), "The window waited on the FIFO.");

    const QString shownName = QDir::toNativeSeparators(file);
    QCOMPARE(message, (saving ? u"Soubor „%1“ nelze zapsat.\n%2"_s : u"Soubor „%1“ nelze otevřít.\n%2"_s)
                          .arg(shownName, RegularFile::notRegularReason()));
    QCOMPARE(shown(m_window->m_roundsTable), before);
    struct stat nodeAfter;
    QCOMPARE(::lstat(name.constData(), &nodeAfter), 0);
    QCOMPARE(nodeAfter.st_mode, nodeBefore.st_mode);
    QCOMPARE(nodeAfter.st_ino, nodeBefore.st_ino);
}

void TestResultsWindow::cancelledOpenRecounts()
{
    // An empty path is a cancelled dialog. The counts of a new window read "-", so "0 0 0"
    // afterwards shows that a cancelled open still recounts.
    m_nextFile.clear();
    m_window->openResults();
    QCOMPARE(shown(m_window->m_roundsTable), u"|-------------|0 0 0"_s);
}

void TestResultsWindow::resizeRule()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Direct children only: a control inside a row of buttons has a position relative to that row,
    // which does not change when the row moves.
    const QList<QWidget *> controls = m_window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QList<QRect> before;
    for (QWidget *w : controls)
        before += w->geometry();

    // 300 more than the starting height of 517. The rounds table takes up all the added height,
    // and the other controls move down by 300 without changing size.
    m_window->resize(480, 817);
    QCOMPARE(m_window->height(), 817);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget *w = controls[i];
        if (w == m_window->m_roundsTable)
            QCOMPARE(w->geometry(), before[i].adjusted(0, 0, 0, 300));
        else
            QCOMPARE(w->geometry(), before[i].translated(0, 300));
    }
    // The tables never overlap, and the last button row stays inside the window.
    QVERIFY(m_window->m_roundsTable->geometry().bottom() < m_window->m_sumsTable->geometry().top());
    QVERIFY(m_window->m_fileRow->geometry().bottom() < m_window->height());

    m_window->resize(480, 517);
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);

    // Too low: the remembered height comes back at once.
    m_window->resize(480, 200);
    QCOMPARE(m_window->height(), 517);
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), before[i]);
    m_window->hide();
}

void TestResultsWindow::statistics()
{
    // Opens the statistics window by its button, reads its table while it is open and closes it
    // again, so each call shows what a player would see at that moment.
    const auto open = [this] {
        QString shownText = u"<not shown>"_s;
        answerNextModal([&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(m_statistics.get()));
            shownText = statisticsShown(m_statistics->m_table);
            QTest::mouseClick(m_statistics->m_closeButton, Qt::LeftButton);
        });
        QTest::mouseClick(m_window->m_statisticsButton, Qt::LeftButton);
        return shownText;
    };
    // Never counted: only the heading row.
    QCOMPARE(open(), QString());
    QTest::mouseClick(m_window->m_clearButton, Qt::LeftButton);
    // Clearing counts the one empty row, so the statistics list a single combination, 0 0 0,
    // occurring once.
    QCOMPARE(open(), u"1 0 0 0"_s);
    // Only the counts matter and not the order of results: 1111112220000 and 2220000111111 both
    // give 6 4 3, and rounds 2 and 4 give 5 5 3. The last round has one result open and makes its
    // own combination, 6 3 3.
    load(u"07.03.2001|1111112220000;14.03.2001|1111100000222;21.03.2001|2220000111111;"
         u"28.03.2001|1111100000222;04.04.2001|111111222000-"_s);
    QCOMPARE(open(), u"2 6 4 3, 2 5 5 3, 1 6 3 3"_s);
    // A change made while it was closed shows the next time.
    m_window->m_roundsTable->setCurrentIndex(m_window->m_roundsTable->model()->index(4, 0));
    // Removes the fifth round, the only one with 6 3 3, so that line has to disappear from the
    // statistics.
    QTest::mouseClick(m_window->m_deleteButton, Qt::LeftButton);
    QCOMPARE(open(), u"2 6 4 3, 2 5 5 3"_s);
    QCOMPARE(m_statistics->m_table->horizontalHeaderItem(0)->text(), u"kolik"_s);
}

void TestResultsWindow::statisticsResize()
{
    m_statistics->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_statistics.get()));
    const QRect grid = m_statistics->m_table->geometry();
    const QRect help = m_statistics->m_helpButton->geometry();
    const QRect close = m_statistics->m_closeButton->geometry();
    // 160 more than the starting height of 440: the table grows by that much and both buttons move
    // down with its lower edge.
    m_statistics->resize(311, 600);
    QCOMPARE(m_statistics->m_table->geometry(), grid.adjusted(0, 0, 0, 160));
    QCOMPARE(m_statistics->m_helpButton->geometry(), help.translated(0, 160));
    QCOMPARE(m_statistics->m_closeButton->geometry(), close.translated(0, 160));
    m_statistics->resize(311, 100);
    // The height that comes back is the last accepted one, 600, and not the 440 the window started
    // with.
    QCOMPARE(m_statistics->height(), 600);
    m_statistics->resize(311, 440);
    QCOMPARE(m_statistics->m_table->geometry(), grid);
    QCOMPARE(m_statistics->m_closeButton->geometry(), close);
    m_statistics->hide();
}

void TestResultsWindow::historyTest()
{
    // Only rounds 1 and 3 can be tested, as round 2 has a result open. Against them, the column of
    // 2s hits 13 and then 10 matches, and the column of 8s hits 13 both times.
    load(u"07.03.2001|1111111111111;14.03.2001|111111111111-;|1111111111000"_s);
    SystemTable table;
    const std::array<std::uint8_t, 13> ones = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    const std::array<std::uint8_t, 13> all = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    table.writeColumn(1, ones.data(), true);
    table.writeColumn(2, all.data(), true);
    SystemTableBuilder::setColumnCount(table, 2);

    QString rows = u"<not shown>"_s;
    QString totals;
    answerNextModal([&](QWidget *modal) {
        auto *w = qobject_cast<HistoryTestWindow *>(modal);
        QVERIFY(w);
        QStringList lines;
        const QAbstractItemModel *m = w->m_roundsTable->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            // The first column is the date and the next four count the columns with 13, 12, 11 and
            // 10 hits, so round 1 reads 2 0 0 0 and round 3 reads 1 0 0 1.
            for (int c = 0; c < 5; ++c)
                cells += m->index(r, c).data().toString();
            lines += cells.join(u" "_s);
        }
        rows = lines.join(u", "_s);
        QStringList sums;
        for (int c = 0; c < 5; ++c)
            sums += w->m_totalsGrid->item(0, c)->text();
        totals = sums.join(u" "_s);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), u"13"_s);
        QCOMPARE(m->headerData(4, Qt::Horizontal).toString(), u"10"_s);
        QTest::mouseClick(w->m_closeButton, Qt::LeftButton);
    });
    showHistoryTest(m_window->history(), table, m_window.get());
    // Round 2 lacks a result; round 3 has no date but all its results.
    QCOMPARE(rows, u"07.03.2001 2 0 0 0,  1 0 0 1"_s);
    // The sums over both rounds: 2 + 1 columns with 13 hits and one with 10.
    QCOMPARE(totals, u"Celkem 3 0 0 1"_s);
}

void TestResultsWindow::historyTestRefusesEmptySystem()
{
    load(kThree);
    // A system without columns is refused although the history has complete rounds, which keeps
    // this message apart from the two about the history.
    SystemTable empty;
    QString message;
    answerMessage(&message);
    showHistoryTest(m_window->history(), empty, m_window.get());
    QCOMPARE(message, u"Tabulka  s výsledky je neúplná."_s);

    SystemTable table;
    // One column is enough for the system to be accepted, so the messages that follow can only be
    // about the history.
    const std::array<std::uint8_t, 13> ones = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    table.writeColumn(1, ones.data(), true);
    SystemTableBuilder::setColumnCount(table, 1);
    m_window->clearHistory();
    answerMessage(&message);
    showHistoryTest(m_window->history(), table, m_window.get());
    // Nothing opened or entered: the message says where a history comes from.
    QCOMPARE(message, u"Historie výsledků je prázdná.\nOtevřete soubor výsledků (.wyn) v okně Kalkul. "
                      u"tlačítkem Otevři nebo tam zadejte kola tlačítkem Nové."_s);

    // Rounds, but none with all 13 results.
    load(u"07.03.2001|111111111111-;14.03.2001|-------------"_s);
    // The loaded rounds have twelve results and none. The history is not empty, so a message of
    // its own is expected here and not the one that says where to get rounds.
    answerMessage(&message);
    showHistoryTest(m_window->history(), table, m_window.get());
    QCOMPARE(message, u"Historie výsledků nemá žádné losování se všemi 13 výsledky."_s);
}

// Supplies main() with a QApplication. The class with Q_OBJECT is defined in this source file and
// not in a header, so its moc output has to be included below.
QTEST_MAIN(TestResultsWindow)
#include "tst_resultswindow.moc"
