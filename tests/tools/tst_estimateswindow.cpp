/*
 * Drives the estimates window as a user would, by typing, clicking and answering message boxes,
 * and compares its labels, the estimates in use and the stored settings. What is typed stays in
 * the fields until it is computed; then it is checked, taken into use, stored and applied to the
 * columns of the system. Most tests make their own window and system, while the last two use the
 * program's own windows, which live for the whole run. The settings file is shared and is removed
 * before each test. A box's answer has to be arranged before the step that opens the box, because
 * that step does not return until the box is closed.
 */
#include "ModalAnswer.h"
#include "ProgramWindows.h"
#include "TempSettings.h"
#include "ToolFixtures.h"
#include "app/MainWindow.h"
#include "app/Windows.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTableModel.h"
#include "tools/Chances.h"
#include "tools/Cost.h"
#include "tools/EstimatesWindow.h"
#include "ui/MessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// The two blanks after the first word belong to the text shown, and the comparison is exact.
const QString kIncomplete = QStringLiteral("Tabulka  s výsledky je neúplná.");

// Answers the program's message box that the next step opens with OK and returns its text.
void expectMessage(QString *text)
{
    // The answer runs later, while the box is open, so the string behind the pointer has to
    // outlive the next step of the test.
    answerNextModal([text](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        // A failed QVERIFY leaves just this answer, not the test. The text then stays empty, and
        // the test's own comparison fails as well.
        QVERIFY(box);
        *text = box->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
}

// Answers a standard error box with OK and returns its text.
void expectError(QString *text)
{
    // File errors come in a plain QMessageBox and not in the program's MessageDialog, so a box of
    // the wrong kind fails the cast.
    answerNextModal([text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        *text = box->text();
        box->accept();
    });
}

// Types into a field as the user does: everything selected, then the keys.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // The selection is deleted on its own, since typing an empty text sends no keys and would
    // leave the old content in place.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Four columns: two of single tips, one with a fixed double, one switched off.
const QStringList kColumns = {
    QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1"), QStringLiteral("1,0,2,1,0,2,1,0,2,1,0,2,1"),
    QStringLiteral("10,1,1,1,1,1,1,1,1,1,1,1,2"), QStringLiteral("2,2,2,2,2,2,2,2,2,2,2,2,2")};
// One character for each column, 1 for switched on. The fourth column is off, so three columns
// count, with 1 + 1 + 2 = 4 single combinations because of the double.
const QString kFlags = QStringLiteral("1110");

// The round most tests use. Its 0.5, 0.3 and 0.2 for every match keep the expected chances easy to
// work out by hand.
Estimates percentRound()
{
    Estimates e;
    e.form = Estimates::Form::Percent;
    for (int m = 0; m < 13; ++m)
        e.numbers[static_cast<std::size_t>(m)] = {50, 30, 20};
    // Index 4 is match 5. Its numbers differ from the rest while its shares do not: 60/120 = 0.5.
    // That tells apart the numbers kept as typed from the probabilities made of them.
    e.numbers[4] = {60, 36, 24}; // adds up to 120: the same as 50, 30, 20
    return e;
}

} // namespace

// The slots run in the order declared, and the private part holds what they share. Qt Test calls
// initTestCase and cleanupTestCase once and init before every test and every row of a table.
class TestEstimatesWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void computesWithTheCzechComma();
    void liveSharesAndMargin();
    void notationChangeConvertsTheNumbers_data();
    void notationChangeConvertsTheNumbers();
    void badInputRefused_data();
    void badInputRefused();
    void emptySystemStillAppliesTheEstimates();
    void openAndSaveFiles();
    void damagedFileChangesNothing();
    void headerToolTipOfTheProgram();
    void menuAndButtonOpenIt();

private:
    // A member, so it exists before initTestCase creates the program's windows and goes after
    // cleanupTestCase has destroyed them.
    TempSettings m_temp;
};

void TestEstimatesWindow::initTestCase()
{
    createWindowsWithHelpOff();
}

void TestEstimatesWindow::cleanupTestCase()
{
    // The windows have to go while the application object still exists, and that is gone once the
    // test's main ends.
    Windows::destroyAll();
}

void TestEstimatesWindow::init()
{
    // Stored estimates from one test would otherwise be the starting values of the next window.
    // The same removal lets a test prove that nothing was stored by finding no file.
    QFile::remove(m_temp.iniPath());
}

void TestEstimatesWindow::computesWithTheCzechComma()
{
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, kFlags);
    EstimatesWindow dlg(system);
    // A fixed price of 2 makes the cost independent of what the settings hold.
    dlg.setPriceSource([] { return 2.0; });
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!dlg.isModal());
    // Nothing stored yet: an even round.
    QCOMPARE(dlg.estimates(), Estimates::even());
    // Two questions are kept apart: estimates() has an even round to give even at the start, while
    // estimatesInForce() is empty until something is computed, opened or found in the settings.
    QVERIFY(!dlg.estimatesInForce());
    QCOMPARE(dlg.field(1, 0)->text(), QStringLiteral("33,33"));
    QCOMPARE(dlg.chanceLabel(0)->text(), QStringLiteral("—"));

    dlg.showTool();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const Estimates wanted = percentRound();
    // Fields count matches from 1 and tips from 0, while the array counts both from 0, hence the m
    // - 1.
    for (int m = 1; m <= 13; ++m) {
        for (int t = 0; t < 3; ++t)
            type(dlg.field(m, t),
                 estimateNumberText(
                     wanted.numbers[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(t)]));
    }
    type(dlg.prizeField(0), QStringLiteral("100000"));
    type(dlg.prizeField(1), QStringLiteral("2500,50"));
    type(dlg.prizeField(2), QStringLiteral("120.5"));
    // An empty prize field is allowed and counts as 0, unlike an empty estimate, which is refused
    // in badInputRefused.
    dlg.prizeField(3)->clear();
    QTest::mouseClick(dlg.m_computeButton, Qt::LeftButton);

    QCOMPARE(dlg.estimates(), wanted);
    QVERIFY(dlg.estimatesInForce() == wanted.probabilities());
    // The expected chances come straight from the calculation, so this test is about what the
    // window passes on and shows, not about the formula. Of the four columns three are switched
    // on.
    const Result<Chances::Outcome> expected = Chances::compute(wanted.probabilities(), system.table());
    QVERIFY(expected.ok());
    QCOMPARE(expected->columns, 3);
    // Index 0 belongs to 13 hits and index 3 to 10 hits, the order of the prizes.
    for (int k = 0; k < 4; ++k) {
        const double p = expected->atLeast[static_cast<std::size_t>(k)];
        QCOMPARE(dlg.chanceLabel(k)->text(),
                 QStringLiteral("%1   (%2)").arg(Chances::percentText(p), Chances::oneInText(p)));
        QCOMPARE(
            dlg.expectedLabel(k)->text(),
            Chances::significantText(expected->expected[static_cast<std::size_t>(k)], 4, QLatin1Char(',')));
    }
    // Four single combinations (the double counts twice) at 2 Kč.
    QCOMPARE(dlg.m_costLabel->text(), QStringLiteral("8,00 Kč"));
    // The same four combinations at 2 Kč as in the cost, with the prizes as parsed: the comma, the
    // dot and the empty field have become 2500.5, 120.5 and 0.
    const Chances::Money money = Chances::money(expected.value(), {100000, 2500.5, 120.5, 0}, 4, 2.0);
    QCOMPARE(dlg.m_winningsLabel->text(),
             Cost::formatAmount(money.winnings, QStringLiteral(",")) + QStringLiteral(" Kč"));
    QCOMPARE(dlg.m_balanceLabel->text(),
             Cost::formatAmount(money.balance, QStringLiteral(",")) + QStringLiteral(" Kč"));
    // This counts columns switched on, 3, not the 4 single combinations that the cost is based on.
    QVERIFY(dlg.m_basisLabel->text().startsWith(QStringLiteral("Vybraných kombinací: 3;")));

    // Kept for the next start, prizes too; a new window shows them.
    const EstimatesSettings::Stored stored = EstimatesSettings::load();
    QCOMPARE(stored.estimates, wanted);
    QCOMPARE(stored.prizes, (std::array<double, 4>{100000, 2500.5, 120.5, 0}));
    // The first window is still open; the second takes its values from the settings and has them
    // in force without a computation.
    EstimatesWindow again(system);
    QCOMPARE(again.estimates(), wanted);
    QVERIFY(again.estimatesInForce() == wanted.probabilities());
    // Match 5 comes back as the 60 that was typed, not as the share of 50 %.
    QCOMPARE(again.field(5, 0)->text(), QStringLiteral("60"));
    // Stored as a number, so the filled-up "2500,50" returns without its last zero.
    QCOMPARE(again.prizeField(1)->text(), QStringLiteral("2500,5"));
    QVERIFY(again.m_percentButton->isChecked());

    QTest::mouseClick(dlg.m_closeButton, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
}

void TestEstimatesWindow::liveSharesAndMargin()
{
    CurrentSystem system;
    EstimatesWindow dlg(system);
    // The notation is set before typing, because switching converts whatever the fields hold.
    dlg.m_oddsButton->setChecked(true);
    type(dlg.field(2, 0), QStringLiteral("2,10"));
    type(dlg.field(2, 1), QStringLiteral("3.40"));
    type(dlg.field(2, 2), QStringLiteral("3,60"));
    // 1/2.10 : 1/3.40 : 1/3.60 with the margin of 4.8 % taken off.
    QCOMPARE(dlg.probabilitiesLabel(2)->text(), QStringLiteral("45,4 · 28,1 · 26,5 %"));
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("lMarze2"))->text(), QStringLiteral("4,8 %"));
    // Switched to percentages the numbers are converted: the same chances, the margin taken off.
    dlg.m_percentButton->setChecked(true);
    // The field gets two decimals, 45,43, where the label shows one. The numbers after the switch
    // come to about 100, so the shares stay the same.
    QCOMPARE(dlg.field(2, 0)->text(), QStringLiteral("45,43"));
    QCOMPARE(dlg.probabilitiesLabel(2)->text(), QStringLiteral("45,4 · 28,1 · 26,5 %"));
    // Percentages have no margin, so the label is emptied rather than set to zero.
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("lMarze2"))->text(), QString());
    // One unreadable field is enough to take away the shares of its match; no box opens while the
    // user is still typing.
    type(dlg.field(2, 1), QStringLiteral("x"));
    QVERIFY(dlg.probabilitiesLabel(2)->text().startsWith(QStringLiteral("?")));
    // Nothing typed is in force before "Vypočti".
    QCOMPARE(dlg.estimates(), Estimates::even());
}

// Procenta → Kurzy and back turn the numbers of each match into the other notation; a match that
// cannot be said in it keeps its numbers and says why.
void TestEstimatesWindow::notationChangeConvertsTheNumbers_data()
{
    QTest::addColumn<bool>("toOdds");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("shares");
    QTest::addColumn<QString>("margin");
    const auto list = [](const char *a, const char *b, const char *c) {
        return QStringList{QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
    };
    // The sum is 99.99, and 99.99 / 33.33 = 3 exactly, so the missing hundredth does not distort
    // the odds.
    QTest::newRow("even percentages to fair odds")
        << true << list("33,33", "33,33", "33,33") << list("3,00", "3,00", "3,00") << QStringLiteral("33,3 · 33,3 · 33,3 %")
        << QStringLiteral("0,0 %");
    // The odds are the sum divided by the number: 120 / 50 = 2,40, 120 / 30 = 4,00 and 120 / 40 =
    // 3,00.
    QTest::newRow("percentages not adding up to 100")
        << true << list("50", "30", "40") << list("2,40", "4,00", "3,00") << QStringLiteral("41,7 · 25,0 · 33,3 %")
        << QStringLiteral("0,0 %");
    // 100 / 99.9 is about 1.001 and would be rounded to 1,00, which is not valid, so it becomes
    // 1,01. Then 1/1.01 + 2/2000 = 0.9911, which is why the margin is negative, -0,9 %. The shares
    // 0,05 % round to 0,1.
    QTest::newRow("a near certainty: the lowest odds")
        << true << list("99,9", "0,05", "0,05") << list("1,01", "2000,00", "2000,00")
        << QStringLiteral("99,9 · 0,1 · 0,1 %") << QStringLiteral("-0,9 %");
    // A share of 0 would need endless odds. The fields keep 100, 0, 0 but are now read as odds,
    // and the zeros fail the rule that odds be above 1.
    QTest::newRow("a tip without a chance has no odds: kept, and said why")
        << true << list("100", "0", "0") << list("100", "0", "0") << QStringLiteral("? (kurz musí být větší než 1)")
        << QString();
    // Percentages are written without filled-up decimals, so the last field shows "26,5", whereas
    // odds get two, as in "3,00".
    QTest::newRow("odds to percentages, the margin taken off")
        << false << list("2,10", "3,40", "3,60") << list("45,43", "28,06", "26,5") << QStringLiteral("45,4 · 28,1 · 26,5 %")
        << QString();
    QTest::newRow("unreadable odds are kept") << false << list("2,10", "x", "3,60") << list("2,10", "x", "3,60")
                                              << QStringLiteral("? (zadej tři čísla)") << QString();
}

void TestEstimatesWindow::notationChangeConvertsTheNumbers()
{
    QFETCH(bool, toOdds);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, shares);
    QFETCH(QString, margin);
    CurrentSystem system;
    EstimatesWindow dlg(system);
    (toOdds ? dlg.m_percentButton : dlg.m_oddsButton)->setChecked(true);
    // The starting notation is already set; typed before that, the numbers would be converted once
    // too often.
    for (int t = 0; t < 3; ++t)
        type(dlg.field(4, t), typed[t]);
    // A real click on the other button, so the conversion is tested the way a user sets it off.
    QTest::mouseClick(toOdds ? dlg.m_oddsButton : dlg.m_percentButton, Qt::LeftButton);
    QCOMPARE(QStringList({dlg.field(4, 0)->text(), dlg.field(4, 1)->text(), dlg.field(4, 2)->text()}), shown);
    // The labels are checked after the fields, as they must follow the converted numbers and not
    // those typed.
    QCOMPARE(dlg.probabilitiesLabel(4)->text(), shares);
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("lMarze4"))->text(), margin);
    // Named for a screen reader in the notation they are now in.
    QCOMPARE(dlg.field(4, 0)->accessibleName(),
             toOdds ? QStringLiteral("Zápas 4, kurz na 1") : QStringLiteral("Zápas 4, procenta na 1"));
    // The other matches, untouched until now, were converted too.
    QCOMPARE(dlg.field(1, 2)->text(), toOdds ? QStringLiteral("3,00") : QStringLiteral("33,33"));
}

// Match 0 is a marker for a prize field; the tip column then holds the index of the prize. Tips
// have the order 1, 0, 2, so index 1 is named „0“ in the messages and index 2 is „2“.
void TestEstimatesWindow::badInputRefused_data()
{
    QTest::addColumn<bool>("odds");
    QTest::addColumn<int>("match");
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << false << 5 << 1 << QStringLiteral("abc")
                               << QStringLiteral(
                                      "Zápas 5, tip „0“: „abc“ není číslo (desetinná čárka nebo tečka).");
    // The last field of the table, so the check has to go through to the end. The empty text is
    // quoted as it is, with nothing between the quotation marks.
    QTest::newRow("empty field") << false << 13 << 2 << QString()
                                 << QStringLiteral(
                                        "Zápas 13, tip „2“: „“ není číslo (desetinná čárka nebo tečka).");
    QTest::newRow("percent above 100") << false << 2 << 0 << QStringLiteral("101")
                                       << QStringLiteral("Zápas 2: procenta musí ležet mezi 0 a 100.");
    QTest::newRow("odds of 1") << true << 3 << 2 << QStringLiteral("1,00")
                               << QStringLiteral("Zápas 3: kurz musí být větší než 1.");
    // Index 1 is the prize for 12 hits. A blank between thousands is refused as it is for
    // estimates, but the message speaks of an amount in Kč.
    QTest::newRow("bad prize")
        << false << 0 << 1 << QStringLiteral("12 000")
        << QStringLiteral("Výhra za 12 tref: „12 000“ není částka v Kč (desetinná čárka nebo tečka).");
}

void TestEstimatesWindow::badInputRefused()
{
    QFETCH(bool, odds);
    QFETCH(int, match);
    QFETCH(int, tip);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, kFlags);
    EstimatesWindow dlg(system);
    dlg.showTool();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (odds) {
        dlg.m_oddsButton->setChecked(true);
        // All 39 fields get valid odds first, so the one changed below is the one that can be
        // reported.
        for (int m = 1; m <= 13; ++m) {
            for (int t = 0; t < 3; ++t)
                dlg.field(m, t)->setText(QStringLiteral("2,90"));
        }
    }
    QLineEdit *bad = match == 0 ? dlg.prizeField(tip) : dlg.field(match, tip);
    bad->setText(text);
    QString shown;
    // Arranged ahead of the computation, which opens the box and waits for it.
    expectMessage(&shown);
    dlg.computeFromFields();
    QCOMPARE(shown, message);
    // Nothing taken into use, nothing stored, nothing computed; the field is ready for a correction.
    QCOMPARE(dlg.estimates(), Estimates::even());
    QVERIFY(!dlg.estimatesInForce());
    // No file at all is a stronger check than default values: it also rules out that the defaults
    // were saved.
    QVERIFY(!QFile::exists(m_temp.iniPath()));
    QCOMPARE(dlg.chanceLabel(3)->text(), QStringLiteral("—"));
    // The window is asked for its own focus child, which does not depend on whether it is the
    // active window on the desktop.
    QCOMPARE(dlg.focusWidget(), bad);
}

void TestEstimatesWindow::emptySystemStillAppliesTheEstimates()
{
    CurrentSystem system;
    EstimatesWindow dlg(system);
    // showEstimates only fills the fields; the estimates are taken into use by the computation
    // that follows.
    dlg.showEstimates(percentRound());
    QString shown;
    expectMessage(&shown);
    dlg.computeFromFields();
    // The complaint about the missing columns comes although the estimates are fine. They are
    // still in use and stored afterwards, so the user need not type them again once there is a
    // system; just the chances stay a dash.
    QCOMPARE(shown, kIncomplete);
    QCOMPARE(dlg.estimates(), percentRound());
    QCOMPARE(EstimatesSettings::load().estimates, percentRound());
    QCOMPARE(dlg.chanceLabel(0)->text(), QStringLiteral("—"));
}

void TestEstimatesWindow::openAndSaveFiles()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sobota.txt"));
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, kFlags);
    EstimatesWindow dlg(system);
    QList<EstimatesWindow::Dialog> asked;
    // The chooser takes the place of the file dialog and notes which kind was asked for. It
    // captures by reference, so the list and the name have to live as long as it is in use.
    dlg.setChooser([&](EstimatesWindow::Dialog d) {
        asked << d;
        return name;
    });
    Estimates odds;
    odds.form = Estimates::Form::Odds;
    odds.numbers.fill({2.10, 3.40, 3.60});
    dlg.showEstimates(odds);
    // What is saved comes from the fields, which need not have been computed before.
    dlg.saveEstimates();
    QCOMPARE(asked, QList<EstimatesWindow::Dialog>{EstimatesWindow::Dialog::Save});
    QCOMPARE(EstimatesFile::read(name).value(), odds);
    // Saving a file does not put the estimates into use.
    QCOMPARE(dlg.estimates(), Estimates::even());

    // The fields are set back to the even round, so the "2,10" found below can come from the file
    // alone.
    dlg.showEstimates(Estimates::even());
    dlg.openEstimates();
    QCOMPARE(dlg.field(7, 0)->text(), QStringLiteral("2,10"));
    QVERIFY(dlg.m_oddsButton->isChecked());
    // An opened file is in use at once, kept, and computed for the system there is.
    QCOMPARE(dlg.estimates(), odds);
    QCOMPARE(EstimatesSettings::load().estimates, odds);
    // A computed label ends with the bracket of its "1 : n" part; before any computation it is a
    // dash. This shows that opening also computes.
    QVERIFY(dlg.chanceLabel(0)->text().endsWith(QLatin1Char(')')));

    // A file that cannot be written says so with the system's reason; the old one stays whole.
    const QString folder = dir.filePath(QStringLiteral("nic/odhady.txt"));
    dlg.setChooser([&](EstimatesWindow::Dialog) { return folder; });
    QString shown;
    // The folder "nic" does not exist, so the write fails on any system without a need for changed
    // access rights.
    expectError(&shown);
    dlg.saveEstimates();
    QVERIFY2(shown.startsWith(QStringLiteral("Soubor „%1“ nelze zapsat.\n").arg(QDir::toNativeSeparators(folder))),
             qPrintable(shown));
    QVERIFY(!QFile::exists(folder));
    // The earlier file is read once more after the failed save and still holds the odds.
    QCOMPARE(EstimatesFile::read(name).value(), odds);

    // A cancelled dialog does nothing.
    dlg.setChooser([](EstimatesWindow::Dialog) { return QString(); });
    dlg.showEstimates(Estimates::even());
    dlg.openEstimates();
    // The file by that name holds odds, so "33,33" shows that opening stopped at the cancelled
    // dialog and did not use an earlier name.
    QCOMPARE(dlg.field(7, 0)->text(), QStringLiteral("33,33"));
}

void TestEstimatesWindow::damagedFileChangesNothing()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("zle.txt"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The form and match 1 are valid and the fault is in match 2, so a reader that filled the
    // window line by line would have changed it before noticing.
    file.write("odds\n2,10 3,40 3,60\n2,10 3,40\n");
    file.close();
    CurrentSystem system;
    EstimatesWindow dlg(system);
    dlg.setChooser([&](EstimatesWindow::Dialog) { return name; });
    QString shown;
    expectError(&shown);
    dlg.openEstimates();
    // The message joins two parts: the window's line with the path in the system's notation, and
    // the reader's reason, unchanged.
    QCOMPARE(shown,
             QStringLiteral("Soubor „%1“ nelze otevřít.\nŘádek 3 (zápas 2): čekají se tři čísla pro „1“, "
                            "„0“ a „2“, je „2,10 3,40“.")
                 .arg(QDir::toNativeSeparators(name)));
    QCOMPARE(dlg.field(1, 0)->text(), QStringLiteral("33,33"));
    // The file's first line says odds; the window staying with percentages shows that not even the
    // form was taken over.
    QVERIFY(dlg.m_percentButton->isChecked());
    QCOMPARE(dlg.estimates(), Estimates::even());
    QVERIFY(!QFile::exists(m_temp.iniPath()));
}

// Checks the path from the estimates window to the column headers of the main window, so it needs
// the program's own pair of windows, which work on the same system.
void TestEstimatesWindow::headerToolTipOfTheProgram()
{
    MainWindow *form = Windows::mainWindow();
    EstimatesWindow *window = Windows::estimatesWindow();
    QVERIFY(form && window);
    SystemTableModel *model = form->systemModel();
    // Shared windows keep what earlier steps left in them, so the test begins and ends with an
    // empty system.
    form->currentSystem().clear();
    QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    ToolFixtures::load(form->currentSystem(), kColumns, kFlags);
    window->showEstimates(percentRound());
    window->computeFromFields();
    // The favourites' column: 0.5^13 = 1 in 8,192.
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Pravděpodobnost 13 tref podle odhadů: 0,01221 % (1 : 8") + QChar(0xA0) +
                 QStringLiteral("192)"));
    // The third column holds a double in match 1 (0.8) and a "2" in match 13 (0.2).
    const double third = 0.8 * std::pow(0.5, 11) * 0.2;
    // 0.8 is 50 % for the 1 plus 30 % for the 0, since a double wins with either. The eleven
    // matches between have 0.5, match 5 included with 60 of 120. That makes 0.16 / 2048 =
    // 0.000078125, or 1 in 12800.
    QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Pravděpodobnost 13 tref podle odhadů: %1 (%2)")
                 .arg(Chances::percentText(third), Chances::oneInText(third)));
    // Past the system's columns there is none; the header's text stays the column number.
    QVERIFY(!model->headerData(4, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // Sections count from 0 and the text from 1; the tool tip must not take the place of the
    // number.
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("1"));
    form->currentSystem().clear();
}

void TestEstimatesWindow::menuAndButtonOpenIt()
{
    MainWindow *form = Windows::mainWindow();
    EstimatesWindow *window = Windows::estimatesWindow();
    // Found by object name, so renaming the action in the main window would make this null. The
    // same goes for the button below.
    auto *action = form->findChild<QAction *>(QStringLiteral("Odhady1"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("&Odhady…"));
    action->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Odhady"));
    // Hidden again before the button is tried, or the window would still be visible from the menu
    // and the click would prove nothing.
    window->hide();
    auto *button = form->findChild<GradientButton *>(QStringLiteral("bOdhady"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(window->isVisible());
    window->hide();
}

// The full application is needed here, since the tests create widgets and send them keys and
// clicks.
QTEST_MAIN(TestEstimatesWindow)
#include "tst_estimateswindow.moc"
