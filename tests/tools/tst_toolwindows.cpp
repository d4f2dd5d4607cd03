/*
 * Exercises four tool windows and a text grid through clicks, key presses and direct calls, and
 * compares the resulting texts, flags and counts with figures that can be worked out by hand from
 * small column tables. A window test builds its own CurrentSystem, fills it through
 * ToolFixtures::load where columns are needed, and hands it to the window under test. Steps that
 * open a modal dialog block until it closes, so the answer is registered beforehand with
 * answerNextModal or expectMessage. The shared program windows, the help window among them, are
 * created before the first test and destroyed after the last.
 */
#include "ProgramWindows.h"
#include "ModalAnswer.h"
#include "TempSettings.h"
#include "ToolFixtures.h"
#include "ui/Help.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"
#include "core/Settings.h"
#include "systems/CurrentSystem.h"
#include "systems/TipPattern.h"
#include "tools/TextGrid.h"
#include "tools/ToolGrids.h"
#include "tools/AnalysisWindow.h"
#include "tools/CostWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Answers the message box that the next step opens with OK and returns its text through `text`.
void expectMessage(QString *text, Message::Kind *kind)
{
    // Call this before the step that opens the box, because that step does not return until the
    // box is closed. The lambda holds only the two pointers, so the caller's variables must still
    // exist when it runs.
    answerNextModal([text, kind](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        // A failed check returns from this lambda only; the calling test carries on.
        QVERIFY(box);
        *text = box->text();
        *kind = box->kind();
        // Text and kind are copied before the click, which ends the box.
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
}

// The two spaces after the first word belong to the text, since the comparisons are exact.
const QString kIncomplete = QStringLiteral("Tabulka  s výsledky je neúplná.");

// Matches 1 to 3 mixed, match 4 fixed "10".
TipPattern analysisPattern()
{
    // The second argument of setButton is the tip. Tip 1 is set in all 13 matches, 0 in matches 1
    // to 4 and 2 in matches 1 to 3, so match 1 allows 1, 0 and 2, match 4 allows 1 and 0, and
    // match 13 allows 1 alone.
    TipPattern p;
    for (int m = 1; m <= 13; ++m) {
        p.setMixed(m, m <= 3);
        p.setButton(m, 1, true);
        p.setButton(m, 0, m <= 4);
        p.setButton(m, 2, m <= 3);
    }
    return p;
}

// Commas separate the 13 matches of a column, and one match may hold several tips ("10") or none,
// as match 5 of the last column does. The tests leave the third column unselected; its 2 in match
// 1 would show up in the counts if it were included by mistake.
const QStringList kAnalysisColumns = {
    QStringLiteral("1,0,2,10,1,1,1,1,1,1,1,1,1"), QStringLiteral("1,1,2,10,2,2,2,2,2,2,2,2,2"),
    QStringLiteral("2,0,0,10,102,0,0,0,0,0,0,0,0"), QStringLiteral("0,2,1,10,,1,1,1,1,1,1,1,1")};

// Eleven columns against the results 1021021021021, the third unselected (hits in brackets):
// 1 (13), 2 (12), 3 unselected, 4 (13), 5 (9: not listed), 6 (10), 7 (11), 8 to 11 (13).
const QString kResults = QStringLiteral("1021021021021");
// A match is hit when its cell contains the result. Column 4 reaches 13 because "10", "102" and
// "02" contain 1, 0 and 2. Column 7 loses match 5, where "12" lacks the 0, and match 6, which is
// empty, and so ends at 11.
const QStringList kTestColumns = {
    QStringLiteral("1,0,2,1,0,2,1,0,2,1,0,2,1"), QStringLiteral("1,0,2,1,0,2,1,0,2,1,0,2,0"),
    QStringLiteral("1,0,2,1,0,2,1,0,2,1,0,2,1"), QStringLiteral("10,102,02,1,0,2,1,0,2,1,0,2,1"),
    QStringLiteral("0,1,1,0,0,2,1,0,2,1,0,2,1"), QStringLiteral("1,0,2,1,0,2,1,0,2,1,2,1,0"),
    QStringLiteral("1,0,2,1,12,,1,0,2,1,0,2,1"), QStringLiteral("1,0,2,1,0,2,1,0,2,1,0,2,1"),
    QStringLiteral("1,0,2,1,0,2,1,0,2,1,0,2,1"), QStringLiteral("1,0,2,1,0,2,1,0,2,1,0,2,1"),
    QStringLiteral("1,0,2,1,0,2,1,0,2,1,0,2,1")};
// One character per column in table order, 1 for selected: 10 of the 11 columns are selected and
// the third is not.
const QString kTestFlags = QStringLiteral("11011111111");

// Returns the filled rows of a grid as single strings, for example "1 5 10 6" for four cells.
QStringList listRows(const TextGrid *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->colCount(); ++c)
            cells += grid->cell(c, r);
        // Blank rows are dropped, so the result does not depend on how many spare rows the grid
        // has or where they lie. An empty list therefore means that no cell holds text.
        if (!cells.join(QString()).isEmpty())
            rows += cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Reads the 13 entered results from top to bottom. A missing result stays in the list as an empty
// string, so joining the list gives 13 characters only when every match has its one-digit result.
QStringList resultsColumn(const RoundTestWindow &dlg)
{
    QStringList texts;
    for (int r = 0; r < 13; ++r)
        texts += dlg.m_resultsGrid->cell(0, r);
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. A slot whose name ends in _data supplies the rows for the slot of the same
// name without the ending and is not run as a test.
class TestToolWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void removeAddPasses();
    void removeAddKeepsItsSettings();
    void analysisFillsTheGrids();
    void analysisOfAnEmptySystem();
    void costFigures();
    void costOfAnEmptySystem();
    void testEntryWrapsAndKeys();
    void testListsWinners();
    void testIncompleteKeepsLists();
    void testOfAnEmptySystem();
    void gridDrawsItsCursor();
    void helpContexts();
    void testKeyboardReachesTestuj();
    void analysisCountsFitWhole_data();
    void analysisCountsFitWhole();
    void analysisStartsAtZavri();
    void removeAddTitleFits();

private:
    // Being a member, it is constructed before initTestCase runs and destroyed only after
    // cleanupTestCase, so it spans the creation and the destruction of the program windows.
    TempSettings m_temp;
};

void TestToolWindows::initTestCase()
{
    // helpContexts and analysisStartsAtZavri reach for Windows::helpWindow(), so the shared
    // windows have to exist before any test runs.
    createWindowsWithHelpOff();
}

void TestToolWindows::cleanupTestCase()
{
    Windows::destroyAll();
}

// Runs four passes over one system, each starting from the flags the previous one left. The
// expected flag strings therefore depend on the order of the steps.
void TestToolWindows::removeAddPasses()
{
    CurrentSystem system;
    ToolFixtures::load(system, kTestColumns, kTestFlags);
    RemoveAddWindow dlg(system);
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!dlg.isModal());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Odstranění/připojení  označených kombinací"));
    QCOMPARE(dlg.m_removeButton->text(), QStringLiteral("Odstraň"));
    QCOMPARE(dlg.m_addButton->text(), QStringLiteral("Přidej"));
    QCOMPARE(dlg.m_highestOnes->value(), 13);
    QCOMPARE(dlg.findChild<QSpinBox *>(QStringLiteral("eXmin"))->maximum(), 13);
    dlg.showTool();
    QVERIFY(dlg.isVisible());

    // The spies are attached before the first pass, so their sizes count from zero: one line
    // written per pass, whereas a flag change is reported only when a pass alters something.
    QSignalSpy written(&dlg, &RemoveAddWindow::countLineWritten);
    QSignalSpy changed(&system, &CurrentSystem::flagsChanged);

    // No tip ticked: nothing changes, the line is written again.
    QTest::mouseClick(dlg.m_allOnButton, Qt::LeftButton);
    for (int m = 1; m <= 13; ++m)
        QVERIFY(dlg.matchToggle(m)->isChecked());
    QTest::mouseClick(dlg.m_removeButton, Qt::LeftButton);
    // All 13 matches are ticked but no tip is, so no column qualifies for removal.
    QCOMPARE(ToolFixtures::flags(system), kTestFlags);
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.at(0).at(0).toString(),
             QStringLiteral("Pozostałych kombinacji: 10 (wszystkich kombinacji - 11)"));

    // Match 13 only, the 0s from 1 up: columns 2 and 6 hold a 0 there.
    QTest::mouseClick(dlg.m_allOffButton, Qt::LeftButton);
    QTest::mouseClick(dlg.matchToggle(13), Qt::LeftButton);
    dlg.m_drawsBox->setChecked(true);
    // With a single match ticked, a column can hold at most one 0 in the range, so a lowest value
    // of 1 picks exactly the columns with a 0 in match 13.
    dlg.m_lowestDraws->setValue(1);
    QTest::mouseClick(dlg.m_removeButton, Qt::LeftButton);
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("10011011111"));
    QCOMPARE(dlg.countLine(), QStringLiteral("Pozostałych kombinacji: 8 (wszystkich kombinacji - 11)"));
    // Of the two passes so far only the second altered flags, hence one signal against two written
    // lines.
    QCOMPARE(changed.size(), 1);

    // Přidej with 1s in match 13 brings back every other column, also column 3.
    dlg.m_drawsBox->setChecked(false);
    dlg.m_onesBox->setChecked(true);
    dlg.m_lowestOnes->setValue(1);
    QTest::mouseClick(dlg.m_addButton, Qt::LeftButton);
    // Columns 2 and 6 have a 0 and no 1 in match 13, so they stay removed. Column 3 was unselected
    // from the start, which shows that adding is not limited to undoing earlier removals.
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("10111011111"));
    QCOMPARE(dlg.countLine(), QStringLiteral("Pozostałych kombinacji: 9 (wszystkich kombinacji - 11)"));

    // Both tips ticked: the ranges are joined by or, so columns 2 and 6 come back too.
    dlg.m_drawsBox->setChecked(true);
    QTest::mouseClick(dlg.m_addButton, Qt::LeftButton);
    // Once every column is selected the line takes a different wording, with the total alone.
    QCOMPARE(dlg.countLine(), QStringLiteral("Wszystkich kombinacji: 11"));
    QCOMPARE(written.size(), 4);
}

// Hiding and showing the window again must keep its position, ticked matches, ranges and tips. The
// choices are made with the window open, then read back through rule() after the second showing.
void TestToolWindows::removeAddKeepsItsSettings()
{
    CurrentSystem system;
    RemoveAddWindow dlg(system);
    dlg.showTool();
    QTest::mouseClick(dlg.matchToggle(5), Qt::LeftButton);
    QTest::mouseClick(dlg.matchToggle(5), Qt::LeftButton); // toggles back by itself
    QVERIFY(!dlg.matchToggle(5)->isChecked());
    QTest::mouseClick(dlg.matchToggle(7), Qt::LeftButton);
    dlg.m_highestTwos->setValue(4);
    dlg.m_twosBox->setChecked(true);
    const QPoint placed = dlg.pos();
    QTest::mouseClick(dlg.m_closeButton, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    dlg.showTool();
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.pos(), placed);
    const RemoveAdd::Rule r = dlg.rule();
    // Matches are numbered from 1 in the window but from 0 in the rule, so match 7 is found at
    // index 6.
    for (int m = 1; m <= 13; ++m)
        QCOMPARE(r.matches[static_cast<std::size_t>(m - 1)], m == 7);
    // Index 2 stands for the 2s in both ranges and tips, matching the box and the spin box set
    // above.
    QCOMPARE(r.ranges[2].highest, 4);
    QCOMPARE(r.tips, (std::array<bool, 3>{false, false, true}));
    // An empty system: the pass runs over nothing and writes the line.
    QTest::mouseClick(dlg.m_removeButton, Qt::LeftButton);
    QCOMPARE(dlg.countLine(), QStringLiteral("Wszystkich kombinacji: 0"));
}

void TestToolWindows::analysisFillsTheGrids()
{
    CurrentSystem system;
    ToolFixtures::load(system, kAnalysisColumns, QStringLiteral("1101"));
    AnalysisWindow dlg(system, [] { return analysisPattern(); });
    QVERIFY(dlg.isModal());
    QVERIFY(dlg.analyze());

    // The first argument after the grid is the column, the second the row. Row 0 holds the
    // headings, in the tip order 1, 0, 2, and rows 1 to 13 hold the matches.
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 1, 0), QStringLiteral("1"));
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 2, 0), QStringLiteral("0"));
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 3, 0), QStringLiteral("2"));
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 0, 13), QStringLiteral("13."));
    // Match 1: 1, 1, 0 over three selected columns; the fixed double of match 4 in every one.
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 1, 1), QStringLiteral("2 (66,7%)"));
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 2, 1), QStringLiteral("1 (33,3%)"));
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 3, 1), QStringLiteral("0 (0,0%)"));
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 1, 4), QStringLiteral("3 (100,0%)"));
    // Shares are taken per tip against the number of selected columns, so a match with doubles can
    // add up to more than 100 %: match 4 gives 100 % for tip 1 and again for tip 0.
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 2, 4), QStringLiteral("3 (100,0%)"));
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 3, 4), QStringLiteral("0 (0,0%)"));
    // Each range is the lowest and highest number of times a tip occurs in one selected column,
    // counted here over the mixed matches 1 to 3. The 1s occur 1, 2 and 1 times in columns 1, 2
    // and 4, which gives "1 - 2".
    const QStringList misc = {ToolGrids::text(dlg.m_mixedGrid, 1, 0), ToolGrids::text(dlg.m_mixedGrid, 1, 1),
                              ToolGrids::text(dlg.m_mixedGrid, 1, 2)};
    QCOMPARE(misc, (QStringList{QStringLiteral("1 - 2"), QStringLiteral("0 - 1"), QStringLiteral("1 - 1")}));
    // The same ranges over all 13 matches. The 1s occur 11, 3 and 10 times, so "3 - 11"; the 2s
    // occur 1, 10 and 1 times, so "1 - 10". A double such as "10" counts for both of its tips.
    const QStringList all = {ToolGrids::text(dlg.m_allGrid, 1, 0), ToolGrids::text(dlg.m_allGrid, 1, 1),
                             ToolGrids::text(dlg.m_allGrid, 1, 2)};
    QCOMPARE(all, (QStringList{QStringLiteral("3 - 11"), QStringLiteral("1 - 2"), QStringLiteral("1 - 10")}));
    QCOMPARE(ToolGrids::text(dlg.m_mixedGrid, 0, 1), QStringLiteral("0"));

    // Shown modally through the main window's button, closed with Zavři.
    bool shown = false;
    // The lambda refers to local variables, which is sound here because showAnalysis() returns
    // only after the window has been closed.
    answerNextModal([&](QWidget *modal) {
        shown = modal == &dlg;
        QTest::mouseClick(dlg.m_closeButton, Qt::LeftButton);
    });
    dlg.showAnalysis();
    QVERIFY(shown);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));

    // Every column removed: zero shares and the starting ranges.
    ToolFixtures::load(system, kAnalysisColumns, QStringLiteral("0000"));
    QVERIFY(dlg.analyze());
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 2, 4), QStringLiteral("0 (0,0%)"));
    // The lowest value starts at 13 and the highest at 0, so that the first column counted
    // replaces both. With no column selected they stay as they were, and the low end reads higher
    // than the high end.
    QCOMPARE(ToolGrids::text(dlg.m_allGrid, 1, 0), QStringLiteral("13 - 0"));
}

void TestToolWindows::analysisOfAnEmptySystem()
{
    CurrentSystem system;
    ToolFixtures::load(system, kAnalysisColumns, QStringLiteral("1101"));
    AnalysisWindow dlg(system, [] { return analysisPattern(); });
    // A successful analysis comes first so that the grids hold figures the refused one could wipe
    // out.
    QVERIFY(dlg.analyze());
    system.clear();
    QString text;
    // Starts with a value other than the expected one, so the later comparison passes only if the
    // message box really appeared.
    Message::Kind kind = Message::OkCancel;
    expectMessage(&text, &kind);
    dlg.showAnalysis();
    QCOMPARE(text, kIncomplete);
    QCOMPARE(kind, Message::OkOnly);
    QVERIFY(!dlg.isVisible());
    // The grids keep what the last analysis left.
    QCOMPARE(ToolGrids::text(dlg.m_countsGrid, 1, 1), QStringLiteral("2 (66,7%)"));
}

void TestToolWindows::costFigures()
{
    CurrentSystem system;
    // Ten single-tip columns, the third unselected, under a pattern of 108 full combinations.
    QStringList columns(10, QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1"));
    // "10" and "102" in the first two matches make this column worth 2 x 3 = 6 single
    // combinations; each of the other columns is worth one.
    columns[0] = QStringLiteral("10,102,1,1,1,1,1,1,1,1,1,1,1");
    ToolFixtures::load(system, columns, QStringLiteral("1101111111"));
    TipPattern pattern;
    for (int m = 1; m <= 13; ++m)
        pattern.setButton(m, 1, true);
    // Matches 1 to 3 allow three tips each and matches 4 and 5 two each, so the full system has 27
    // x 2 x 2 = 108 combinations.
    for (int m : {1, 2, 3}) {
        pattern.setButton(m, 0, true);
        pattern.setButton(m, 2, true);
    }
    pattern.setButton(4, 0, true);
    pattern.setButton(5, 2, true);
    CostWindow dlg(system, [pattern] { return pattern; });
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!dlg.isModal());
    QCOMPARE(dlg.m_factorLabel->text(), QStringLiteral("0 krát"));
    QCOMPARE(dlg.m_fullCostLabel->text(), QStringLiteral("0"));

    // A price other than the 0.5 put back at the end shows that the cost is worked out from this
    // setting: 108 x 2 = 216 and 14 x 2 = 28.
    settings().KosztZakladu = 2.0;
    dlg.showTool();
    // Showing computes nothing.
    QCOMPARE(dlg.m_combinationsLabel->text(), QStringLiteral("0"));
    QTest::mouseClick(dlg.m_computeButton, Qt::LeftButton);
    // R = 6 (double and triple) + 8 singles = 14; F = 108.
    QCOMPARE(dlg.m_factorLabel->text(), QStringLiteral("7,71 krát"));
    QCOMPARE(dlg.m_fullCostLabel->text(), QStringLiteral("216,00 Kč"));
    QCOMPARE(dlg.m_costLabel->text(), QStringLiteral("28,00 Kč"));
    QCOMPARE(dlg.m_combinationsLabel->text(), QStringLiteral("14"));
    // A bet is a whole selected column, doubles included, so there are 9 and not 14. At eight bets
    // to a ticket the ninth needs a second one.
    QCOMPARE(dlg.m_betsLabel->text(), QStringLiteral("9"));
    QCOMPARE(dlg.m_ticketsLabel->text(), QStringLiteral("2"));

    // A price of 0: both costs 0,00 Kč and no factor.
    dlg.setPriceSource([] { return 0.0; });
    QTest::mouseClick(dlg.m_computeButton, Qt::LeftButton);
    QCOMPARE(dlg.m_factorLabel->text(), QStringLiteral("???"));
    QCOMPARE(dlg.m_fullCostLabel->text(), QStringLiteral("0,00 Kč"));
    QCOMPARE(dlg.m_costLabel->text(), QStringLiteral("0,00 Kč"));

    QTest::mouseClick(dlg.m_closeButton, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    // The settings are shared with the tests that follow, so the price must not stay at 2.0.
    settings().KosztZakladu = 0.5;
}

void TestToolWindows::costOfAnEmptySystem()
{
    CurrentSystem system;
    CostWindow dlg(system, [] { return TipPattern(); });
    QString text;
    Message::Kind kind = Message::OkCancel;
    expectMessage(&text, &kind);
    dlg.compute();
    QCOMPARE(text, kIncomplete);
    QCOMPARE(kind, Message::OkOnly);
    // A refused computation leaves the labels at their starting texts.
    QCOMPARE(dlg.m_factorLabel->text(), QStringLiteral("0 krát"));
    QCOMPARE(dlg.m_betsLabel->text(), QStringLiteral("0"));
}

void TestToolWindows::testEntryWrapsAndKeys()
{
    CurrentSystem system;
    ToolFixtures::load(system, kTestColumns, kTestFlags);
    RoundTestWindow dlg(system);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.m_resultsGrid->row(), 0);

    // The buttons fill match 1 onwards; the picture under them does nothing.
    QTest::mouseClick(dlg.m_enter1Button, Qt::LeftButton);
    QTest::mouseClick(dlg.m_enter0Button, Qt::LeftButton);
    QTest::mouseClick(dlg.m_enter2Button, Qt::LeftButton);
    dlg.enterFromButton(dlg.m_entryFrame);
    // Three entries have moved the cursor from row 0 to row 3, one row per result, and the call
    // with the frame has added none.
    QCOMPARE(dlg.m_resultsGrid->row(), 3);
    // The keys do the same: 1, 0, 2 and X for 0.
    for (Qt::Key key :
         {Qt::Key_1, Qt::Key_0, Qt::Key_2, Qt::Key_1, Qt::Key_X, Qt::Key_2, Qt::Key_1, Qt::Key_0, Qt::Key_2})
        QTest::keyClick(&dlg, key);
    // Nine more results bring the cursor to row 12, which is match 13; the next key fills the last
    // free cell.
    QCOMPARE(dlg.m_resultsGrid->row(), 12);
    QTest::keyClick(&dlg, Qt::Key_2);
    QCOMPARE(resultsColumn(dlg).join(QString()), QStringLiteral("1021021021022"));
    // From match 13 the cursor wraps to match 1.
    QCOMPARE(dlg.m_resultsGrid->row(), 0);

    // A correction: the arrows move the cursor to match 13, "0" overwrites it and wraps again.
    dlg.m_resultsGrid->setFocus();
    // The step up and back down checks both arrow keys and still ends on match 13.
    QTest::keyClick(dlg.m_resultsGrid, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(dlg.m_resultsGrid, Qt::Key_Up);
    QTest::keyClick(dlg.m_resultsGrid, Qt::Key_Down);
    QCOMPARE(dlg.m_resultsGrid->row(), 12);
    QTest::mouseClick(dlg.m_enter0Button, Qt::LeftButton);
    QCOMPARE(dlg.m_resultsGrid->cell(0, 12), QStringLiteral("0"));
    QCOMPARE(dlg.m_resultsGrid->row(), 0);
    // Letters are not results.
    QTest::keyClick(dlg.m_resultsGrid, Qt::Key_A);
    QCOMPARE(dlg.m_resultsGrid->cell(0, 0), QStringLiteral("1"));
    QCOMPARE(dlg.m_resultsGrid->row(), 0);
}

void TestToolWindows::testListsWinners()
{
    CurrentSystem system;
    ToolFixtures::load(system, kTestColumns, kTestFlags);
    RoundTestWindow dlg(system);
    // The cursor starts at match 1 and moves on with every entry, so 13 calls fill the column from
    // top to bottom.
    for (const QChar ch : kResults)
        dlg.enterResult(QString(ch));
    QTest::mouseClick(dlg.m_testButton, Qt::LeftButton);

    const QStringList classes = {
        dlg.m_classesGrid->cell(0, 0) + QLatin1Char(' ') + dlg.m_classesGrid->cell(1, 0),
        dlg.m_classesGrid->cell(0, 1) + QLatin1Char(' ') + dlg.m_classesGrid->cell(1, 1),
        dlg.m_classesGrid->cell(0, 2) + QLatin1Char(' ') + dlg.m_classesGrid->cell(1, 2),
        dlg.m_classesGrid->cell(0, 3) + QLatin1Char(' ') + dlg.m_classesGrid->cell(1, 3)};
    // Column 3 would also have 13 hits, but only selected columns count, which leaves six: 1, 4,
    // 8, 9, 10 and 11.
    QCOMPARE(classes, (QStringList{QStringLiteral("13 6"), QStringLiteral("12 1"), QStringLiteral("11 1"),
                                   QStringLiteral("10 1")}));
    // Column 3 is unselected and does not count, so column 10 is the 9th selected: ticket 2, bet 1.
    const QStringList expected = {
        QStringLiteral("1 1 13 1"), QStringLiteral("1 2 12 2"),  QStringLiteral("1 3 13 4"),
        QStringLiteral("1 5 10 6"), QStringLiteral("1 6 11 7"),  QStringLiteral("1 7 13 8"),
        QStringLiteral("1 8 13 9"), QStringLiteral("2 1 13 10"), QStringLiteral("2 2 13 11")};
    QCOMPARE(listRows(dlg.m_winnersGrid), expected);
    QCOMPARE(dlg.m_winnersGrid->rowCount(), RoundTestWindow::ListRows + 9);
    // The table is only read.
    QCOMPARE(ToolFixtures::flags(system), kTestFlags);

    // Testing twice gives the same lists; the counts start again from 0, the list only grows.
    QTest::mouseClick(dlg.m_testButton, Qt::LeftButton);
    QCOMPARE(listRows(dlg.m_winnersGrid), expected);
    QCOMPARE(dlg.m_classesGrid->cell(1, 0), QStringLiteral("6"));
    // Each run enlarges the grid by its 9 winners, so two runs give 18 extra rows. listRows()
    // skips the blank ones, which is why the listed rows are still equal.
    QCOMPARE(dlg.m_winnersGrid->rowCount(), RoundTestWindow::ListRows + 18);

    // Results nothing reaches: all classes 0, the list empty.
    for (int i = 0; i < 13; ++i)
        dlg.enterResult(QStringLiteral("2"));
    dlg.runTest();
    QVERIFY(listRows(dlg.m_winnersGrid).isEmpty());
    for (int k = 0; k < 4; ++k)
        QCOMPARE(dlg.m_classesGrid->cell(1, k), QStringLiteral("0"));
}

void TestToolWindows::testIncompleteKeepsLists()
{
    CurrentSystem system;
    ToolFixtures::load(system, kTestColumns, kTestFlags);
    RoundTestWindow dlg(system);
    for (const QChar ch : kResults)
        dlg.enterResult(QString(ch));
    dlg.runTest();
    const QStringList before = listRows(dlg.m_winnersGrid);
    QCOMPARE(before.size(), 9);

    // A new dialog state with 12 results only.
    RoundTestWindow fresh(system);
    for (int i = 0; i < 12; ++i)
        fresh.enterResult(QStringLiteral("1"));
    QString text;
    Message::Kind kind = Message::OkCancel;
    expectMessage(&text, &kind);
    QTest::mouseClick(fresh.m_testButton, Qt::LeftButton);
    QTRY_COMPARE(text, kIncomplete);
    QCOMPARE(kind, Message::OkOnly);
    QVERIFY(listRows(fresh.m_winnersGrid).isEmpty());
    // The class counts are still blank, not "0": the check for missing results comes before
    // anything is written.
    QCOMPARE(fresh.m_classesGrid->cell(1, 0), QString());

    // The same in the dialog already tested: its lists stay.
    dlg.m_resultsGrid->setCell(0, 5, QString());
    expectMessage(&text, &kind);
    // The text still holds the message from the other dialog and would match without a new box.
    // The answer registered above runs only inside runTest(), so clearing here is early enough.
    text.clear();
    dlg.runTest();
    QCOMPARE(text, kIncomplete);
    QCOMPARE(listRows(dlg.m_winnersGrid), before);
}

void TestToolWindows::testOfAnEmptySystem()
{
    CurrentSystem system;
    RoundTestWindow dlg(system);
    QString text;
    Message::Kind kind = Message::OkCancel;
    expectMessage(&text, &kind);
    dlg.openTest();
    QCOMPARE(text, kIncomplete);
    QVERIFY(!dlg.isVisible());

    // The same dialog is opened again after the load, so it must look at the system on each
    // opening and not once when it is built.
    ToolFixtures::load(system, kTestColumns, kTestFlags);
    bool shown = false;
    answerNextModal([&](QWidget *modal) {
        shown = modal == &dlg;
        QTest::mouseClick(dlg.m_closeButton, Qt::LeftButton);
    });
    dlg.openTest();
    QVERIFY(shown);
}

void TestToolWindows::gridDrawsItsCursor()
{
    TextGrid grid;
    QCOMPARE(grid.alignment(), quint16(37));
    QVERIFY(grid.cursorShown());
    QVERIFY(!grid.pictureShown());
    // A plain colour unlike navy and yellow makes it possible to tell from one pixel whether the
    // picture or the cursor was drawn there.
    QPixmap picture(10, 10);
    picture.fill(QColor(200, 220, 200));
    grid.setPicture(picture);
    QVERIFY(grid.pictureShown());
    grid.setColCount(2);
    grid.setRowCount(4);
    grid.setFixedCols(1);
    grid.setDefaultRowHeight(25);
    grid.setColWidth(0, 40);
    grid.setColWidth(1, 40);
    grid.resize(84, 104);
    grid.setCell(1, 1, QStringLiteral("7"));
    grid.setRow(1);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QImage image = grid.viewport()->grab().toImage();
    // The cursor row is navy in the data column, the fixed column keeps the picture.
    QCOMPARE(image.pixelColor(45, 27), QColor(0, 0, 128));
    QCOMPARE(image.pixelColor(5, 27), QColor(200, 220, 200));
    QCOMPARE(image.pixelColor(45, 60), QColor(200, 220, 200));
    // Where the strokes of the "7" fall depends on the font, so the cell is searched for one pixel
    // of pure yellow, the text colour on the cursor row.
    bool yellow = false;
    for (int x = 41; x < 80 && !yellow; ++x)
        for (int y = 26; y < 49 && !yellow; ++y)
            yellow = image.pixelColor(x, y) == QColor(255, 255, 0);
    QVERIFY(yellow);

    grid.setCursorShown(false);
    const QImage plain = grid.viewport()->grab().toImage();
    QCOMPARE(plain.pixelColor(45, 27), QColor(200, 220, 200));
}

void TestToolWindows::helpContexts()
{
    CurrentSystem system;
    RemoveAddWindow removeAdd(system);
    QTest::mouseClick(removeAdd.m_helpButton, Qt::LeftButton);
    QCOMPARE(Windows::helpWindow()->context(), 80);
    // The pattern source is left empty because only the help button is used and nothing is
    // analysed.
    AnalysisWindow analysis(system, {});
    QTest::mouseClick(analysis.m_helpButton, Qt::LeftButton);
    QCOMPARE(Windows::helpWindow()->context(), 70);
    RoundTestWindow test(system);
    QTest::mouseClick(test.m_helpButton, Qt::LeftButton);
    QCOMPARE(Windows::helpWindow()->context(), 60);
    Windows::helpWindow()->close();
}

void TestToolWindows::testKeyboardReachesTestuj()
{
    CurrentSystem system;
    ToolFixtures::load(system, kTestColumns, kTestFlags);
    RoundTestWindow dlg(system);
    dlg.show();
    dlg.activateWindow();
    // QApplication::focusWidget() is null until a window of the program is active, and the key
    // presses below are sent to that widget.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg.m_resultsGrid));

    // Tab leaves the results for Testuj, then the other commands; it comes round to the results.
    QStringList walked;
    // Nine steps are one full round: eight other controls and then the results grid, so the walk
    // ends where it began.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked += QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, (QStringList{QStringLiteral("btnTestuj"), QStringLiteral("btnKoniec"), QStringLiteral("bPomoc"),
                                  QStringLiteral("bHistorie"), QStringLiteral("ng3"), QStringLiteral("SpeedButton1"),
                                  QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton2"),
                                  QStringLiteral("Grid1")}));
    // The cursor of the results did not move on the way.
    QCOMPARE(dlg.m_resultsGrid->row(), 0);

    // Twelve results and Enter: the test asks for the thirteenth and keeps the lists as they were.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(dlg.m_resultsGrid, Qt::Key(Qt::Key_0 + (kResults.at(i).digitValue())));
    QString text;
    Message::Kind kind = Message::OkCancel;
    expectMessage(&text, &kind);
    QTest::keyClick(dlg.m_resultsGrid, Qt::Key_Return);
    QTRY_COMPARE(text, kIncomplete);
    QVERIFY(listRows(dlg.m_winnersGrid).isEmpty());
    // The message box took the activation, so the dialog is activated again before more keys are
    // sent.
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    // The thirteenth, and Enter runs the test from the results grid.
    QTest::keyClick(dlg.m_resultsGrid, Qt::Key(Qt::Key_0 + kResults.at(12).digitValue()));
    QCOMPARE(resultsColumn(dlg).join(QString()), kResults);
    QTest::keyClick(dlg.m_resultsGrid, Qt::Key_Return);
    QCOMPARE(listRows(dlg.m_winnersGrid).size(), 9);
    QCOMPARE(dlg.m_classesGrid->cell(1, 0), QStringLiteral("6"));
    // Enter runs the test without closing the dialog.
    QVERIFY(dlg.isVisible());
}

void TestToolWindows::analysisCountsFitWhole_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    // Each row gives a count, the number of selected columns and the expected text. 399999 of
    // 400001 is 99.9995 %, which rounds up to 100,0 and so needs the widest text although the
    // count is not complete.
    QTest::newRow("a generated system at its limit") << 400001 << 400001 << QStringLiteral("400001 (100,0%)");
    QTest::newRow("the capacity of the table") << 400002 << 400002 << QStringLiteral("400002 (100,0%)");
    QTest::newRow("six digits, one decimal below") << 399999 << 400001 << QStringLiteral("399999 (100,0%)");
    QTest::newRow("a third") << 133334 << 400001 << QStringLiteral("133334 (33,3%)");
    QTest::newRow("a small system") << 3 << 8 << QStringLiteral("3 (37,5%)");
}

void TestToolWindows::analysisCountsFitWhole()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(QString, text);
    CurrentSystem system;
    AnalysisWindow dlg(system, {});
    QCOMPARE(dlg.size(), QSize(AnalysisWindow::ClientWidth, AnalysisWindow::ClientHeight));
    // The result is made up and passed straight to showResult(), so no table with 400000 columns
    // has to be built and the pattern source is never needed.
    Analysis::Result r;
    r.selected = selected;
    for (auto &match : r.counts)
        match = {count, count, count};
    dlg.showResult(r);
    dlg.show();
    // The cell rectangles read below depend on the final layout, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QFontMetrics metrics(dlg.m_countsGrid->font());
    // Readable type, in every count column, in the window's own font, inside the cell's margins.
    QVERIFY(dlg.m_countsGrid->font().pixelSize() >= 9);
    // Column 0 holds the match labels, so the loop starts at 1. Row 13 stands for the others, as
    // all matches were given the same counts, and being the last row it is the first to be cut off
    // if the grid is too low.
    for (int c = 1; c <= 3; ++c) {
        QCOMPARE(ToolGrids::text(dlg.m_countsGrid, c, 13), text);
        const QRect cell = dlg.m_countsGrid->visualItemRect(dlg.m_countsGrid->item(13, c));
        QVERIFY2(
            metrics.horizontalAdvance(text) <= ToolGrids::textWidth(dlg.m_countsGrid, c),
            qPrintable(QStringLiteral("%1 px in %2").arg(metrics.horizontalAdvance(text)).arg(cell.width())));
        // The cell stands whole inside the grid, and the grid inside its frame.
        QVERIFY(dlg.m_countsGrid->viewport()->rect().contains(cell));
    }
    QVERIFY(dlg.m_countsFrame->geometry().contains(dlg.m_countsGrid->geometry()));
    dlg.hide();
}

void TestToolWindows::analysisStartsAtZavri()
{
    CurrentSystem system;
    ToolFixtures::load(system, kAnalysisColumns, QStringLiteral("1101"));
    AnalysisWindow dlg(system, [] { return analysisPattern(); });
    // The first showing is closed with Nápověda's neighbour after the focus went to Nápověda.
    answerNextModal([&](QWidget *) {
        // Moves the focus away from Zavři, because a dialog that is reused would otherwise keep
        // the focus where it was left.
        dlg.m_helpButton->setFocus();
        QTest::keyClick(dlg.m_helpButton, Qt::Key_Escape);
    });
    dlg.showAnalysis();
    Windows::helpWindow()->close();
    // The next showing starts at Zavři again: Enter closes it.
    bool closedByEnter = false;
    answerNextModal([&](QWidget *modal) {
        QCOMPARE(modal->focusWidget(), static_cast<QWidget *>(dlg.m_closeButton));
        QVERIFY(dlg.m_closeButton->isDefault());
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        // Read right after the key press, so it records that Enter itself closed the window.
        closedByEnter = !dlg.isVisible();
    });
    dlg.showAnalysis();
    QVERIFY(closedByEnter);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestToolWindows::removeAddTitleFits()
{
    CurrentSystem system;
    RemoveAddWindow dlg(system);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Odstranění/připojení  označených kombinací"));
    // Wide enough for the whole title beside the title bar's buttons, never narrower than designed.
    QVERIFY(dlg.width() >= RemoveAddWindow::ClientWidth);
    // The title is measured in the bold application font, and TitleBarRoom is added for the space
    // the buttons take.
    QFont title = QApplication::font();
    title.setBold(true);
    QVERIFY(QFontMetrics(title).horizontalAdvance(dlg.windowTitle()) + RemoveAddWindow::TitleBarRoom <= dlg.width());
    QCOMPARE(dlg.height(), RemoveAddWindow::ClientHeight);
    // The right side grows with the window: every control stays inside it, none overlap.
    QList<QWidget *> controls;
    const QList<QWidget *> right = {dlg.m_rangeHeading, dlg.m_lowestOnes,   dlg.m_highestOnes,
                                    dlg.m_lowestDraws,  dlg.m_highestDraws, dlg.m_lowestTwos,
                                    dlg.m_highestTwos,  dlg.m_tipsBox,      dlg.m_removeButton,
                                    dlg.m_addButton,    dlg.m_helpButton,   dlg.m_closeButton};
    for (QWidget *w : right) {
        // geometry() is relative to the parent, so it can be compared directly with the window's
        // rect(), which starts at 0, 0. The object name in the message tells which control failed.
        QVERIFY2(dlg.rect().contains(w->geometry()), qPrintable(w->objectName()));
        QVERIFY2(w->x() > dlg.m_matchesBox->geometry().right(), qPrintable(w->objectName()));
        controls += w;
    }
    // Each pair is compared in both directions. The tips box is left out of the overlap check but
    // has already passed the checks of its position above.
    for (QWidget *a : controls)
        for (QWidget *b : controls)
            if (a != b && a != dlg.m_tipsBox && b != dlg.m_tipsBox)
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QLatin1Char('/') + b->objectName()));
    // QRect::right() is the last pixel inside the rectangle, so width - 9 leaves 8 free pixels
    // between the button and the window's edge, whatever width the title led to.
    QCOMPARE(dlg.m_closeButton->geometry().right(), dlg.width() - 9);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because a class with Q_OBJECT defined in a .cpp file must be complete before that code is
// compiled.
QTEST_MAIN(TestToolWindows)
#include "tst_toolwindows.moc"
