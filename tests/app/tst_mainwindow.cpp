/*
 * Drives the program's main window through Qt Test, largely as a user would, with key presses and
 * clicks, and checks what the window, its table of columns and its status box show afterwards. The
 * tests share one set of windows made by initTestCase(), apart from a few that build a window of
 * their own. init() puts back only a few settings, so a test sets the pattern and ranges it needs
 * itself. Runs and modal dialogs block their caller, so a test arms answerNextModal() or a zero
 * timer before the blocking call and checks the outcome once it returns.
 */
#include "ProgramWindows.h"
#include "ModalAnswer.h"
#include "TempSettings.h"
#include "ui/Help.h"
#include "app/InfoWindows.h"
#include "ui/Look.h"
#include "app/SettingsDialog.h"
#include "app/MainWindow.h"
#include "systems/RangePanel.h"
#include "ui/ProgressWindow.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"
#include "core/Settings.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTableModel.h"
#include "systems/TipPatternPanel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

// Looks the window up on each call, so no pointer is kept past cleanupTestCase(), which destroys
// the windows. It may be used once initTestCase() has created them; the _data functions qualify
// too, because Qt Test calls them after initTestCase().
MainWindow *mainWindow()
{
    return Windows::mainWindow();
}

// Answers the next message box with OK or Stornuj and remembers its text.
void answerMessage(bool ok, QString *text = nullptr)
{
    // The handler has to be armed before the action that opens the box, because that action
    // returns only after the box is closed. `text` must therefore point to a string that outlives
    // the blocking call. A failed QVERIFY in here leaves only this lambda, not the test function
    // that armed it.
    answerNextModal([ok, text](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        QVERIFY(box);
        if (text)
            *text = box->text();
        QTest::mouseClick(ok ? box->okButton() : box->cancelButton(), Qt::LeftButton);
    });
}

// Keeps the expected columns readable in the data rows: "11 00 22" becomes three entries, one per
// column in table order. Doubled spaces yield no empty entry, which would otherwise count as a
// column.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The tips of the mixed matches of column c, in match order, as the table shows them.
QString columnTips(const SystemTable &t, int c, const QList<int> &matches)
{
    // Joins one cell per listed match, so a column is compared as a single string: with matches 1
    // and 2 open, column 4 of the full system reads "01", meaning tip 0 in match 1 and tip 1 in
    // match 2.
    QString s;
    for (int m : matches)
        s += t.cellText(c, m);
    return s;
}

// Writes the six edits only. setText() does not count as typing, so the track bars stay where they
// were, and saveOpenJoin() relies on that to hold different values in the two. Start generates
// from the edits: setRanges(0, 1) lets each tip occur at most once in a column, however the bars
// stand.
void setRanges(int lo, int hi)
{
    MainWindow *f = mainWindow();
    for (QLineEdit *e : {f->rangePanel()->min1Edit(), f->rangePanel()->min0Edit(), f->rangePanel()->min2Edit()})
        e->setText(QString::number(lo));
    for (QLineEdit *e : {f->rangePanel()->max1Edit(), f->rangePanel()->max0Edit(), f->rangePanel()->max2Edit()})
        e->setText(QString::number(hi));
}

// Clears the whole pattern first, so the listed matches are the only ones with buttons down. Each
// of them gets all four buttons, the mixed one included, and so multiplies the candidates by
// three: {1, 2} gives 9 and {1, 2, 3} gives 27.
void openMatches(const QList<int> &matches)
{
    MainWindow *f = mainWindow();
    f->clearPattern();
    for (int m : matches)
        for (int s : {0, 1, 2, 3})
            f->m_patternPanel->setButton(m, s, true);
}

// A run that lasts: every look at the clock finds more than a second gone, so each slice of
// `slice` candidates is followed by a progress update.
void prepareSlowRun(const QList<int> &matches, int slice)
{
    openMatches(matches);
    setRanges(0, 13);
    // The counter lives inside the lambda, hence `mutable`. Successive looks read 1001, 2002, 3003
    // ms however fast the machine is, so the number of updates in a run follows from the slice
    // size and not from real time.
    mainWindow()->setGenerationClock([now = qint64(0)]() mutable { return now += 1001; });
    mainWindow()->setGenerationSlice(slice);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot called X_data
// supplies the rows for X. State that init() leaves alone, such as the pattern, the ranges and
// winningsShown(), carries over from one slot to the next.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void captions_data();
    void captions();
    void menu_data();
    void menu();
    void menuFromTheKeyboard_data();
    void menuFromTheKeyboard();
    void altWalksIntoTheMenuBar();
    void tabOrderFollowsTheWork();
    void returnPressesFocusedButton_data();
    void fitsSmallScreen();
    void returnPressesFocusedButton();
    void groups_data();
    void groups();
    void enableGroupTouchesOnlyItsGroup();
    void patternButtons();
    void trackBars_data();
    void trackBars();
    void columnClicks();

    void start_data();
    void start();
    void startStopsAtTheLimit();
    void startEmptyPattern();
    void startBadRange_data();
    void startBadRange();
    void stopAnsweredStornujContinues();
    void stopAnsweredOkKeepsWhatWasFound();
    void timeLeftUnknownForFiveUpdates();
    void closingTheWindowEndsARun();

    void saveOpenJoin();
    void typedRangesSurviveSaveAndOpen();
    void openDamagedFileChangesNothing();
    void cancelledDialogDoesNothing();

    void winningsShownOnce();
    void winningsFollowLoadedSettings();
    void configurationFromMenu();
    void helpPages_data();
    void helpPages();
    void helpFromButtonsAndF1();
    void aboutBox();

    void titles_data();
    void titles();
    void printerSetupOnly();
    void scrollAfterNewSystem_data();
    void scrollAfterNewSystem();
    void focusBackOnStartAfterARun();
    void statusBoxKeepsItsPlaceDuringARun();
    void outsideTheRangesShowsBothPrices();
    void helpKeyOverModalDialog_data();
    void helpKeyOverModalDialog();

private:
    // Built together with the test object, so it is in place before initTestCase() creates windows
    // that load the settings. Its iniPath() is where winningsFollowLoadedSettings() writes a file
    // for a new window to read.
    TempSettings m_settings;
    // Holds the system files the tests save and is removed with the test object. Each test uses a
    // file name of its own, so none opens what another one saved.
    QTemporaryDir m_dir;
};

// The application is set up before any window exists. The main window is shown and waited for
// because later tests check isVisible() and send real mouse events, which need a window that is on
// screen.
void TestMainWindow::initTestCase()
{
    Windows::setUpApplication();
    createWindowsWithHelpOff();
    mainWindow()->resize(1000, 700);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestMainWindow::cleanupTestCase()
{
    Windows::destroyAll();
}

// Qt Test calls this before each test function and, where there are data rows, before each row. It
// resets only what is listed here; a test that depends on the pattern, the ranges or the two
// reduction check boxes has to set them itself.
void TestMainWindow::init()
{
    MainWindow *f = mainWindow();
    // Some tests install clocks and file choosers that capture their local variables by reference.
    // They are dropped here before the next test begins, since a later run or save would otherwise
    // call into variables that no longer exist.
    f->setGenerationClock({});
    f->setGenerationSlice(4096);
    f->setFileChooser({});
    // Replacing the system of an earlier case loses nothing a case needs: the answer is Ne.
    f->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });
    // Button 0 keeps every candidate that fits the ranges, which the tests counting 9, 27 or 81
    // columns depend on. Left at button 1 by an earlier test, two open matches would give 3
    // columns, not 9.
    f->m_guaranteeButtons->button(0)->setChecked(true);
}

void TestMainWindow::captions_data()
{
    // The first column is the object name that captions() passes to findChild(), so renaming a
    // widget breaks its row even when the screen looks the same. The texts are compared exactly,
    // down to the two spaces in the caption of lPozostalo and the trailing one in that of
    // lWszystkie.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");

    QTest::newRow("Nabídka") << "bOferta" << QStringLiteral("Nabídka") << QStringLiteral("Firemní nabídka");
    QTest::newRow("Nápověda") << "bPomoc" << QStringLiteral("Nápověda") << QStringLiteral("Ukaž nápovědu");
    QTest::newRow("Stop") << "bStop" << QStringLiteral("Stop") << QStringLiteral("Zastav tvoření systému");
    QTest::newRow("Start") << "GradBtn11" << QStringLiteral("Start") << QStringLiteral("Vytvoření systému");
    QTest::newRow("Výdaje") << "GradBtn2" << QStringLiteral("Výdaje")
                            << QStringLiteral("Vypočti výdaje na systém");
    QTest::newRow("Test") << "GradBtn3" << QStringLiteral("Test") << QStringLiteral("Testování systému");
    QTest::newRow("Analýza") << "GradBtn4" << QStringLiteral("Analýza") << QStringLiteral("Analýza výskytů");
    QTest::newRow("Odstraň") << "GradBtn5" << QStringLiteral("Odstraň")
                             << QStringLiteral("Odstraň, přidej sázky");
    QTest::newRow("Tisk") << "GradBtn7" << QStringLiteral("Tisk")
                          << QStringLiteral("Tiskni tikety a systémy");
    QTest::newRow("Otevři") << "GradBtn8" << QStringLiteral("Otevři") << QStringLiteral("Večti systém");
    QTest::newRow("Zapiš") << "GradBtn9" << QStringLiteral("Zapiš") << QStringLiteral("Zapiš systém");
    QTest::newRow("Dodej") << "GradBtn10" << QStringLiteral("Dodej")
                           << QStringLiteral("Dodej nový systém do aktuálního");
    QTest::newRow("Kalkul.") << "GradBtn12" << QStringLiteral("Kalkul.") << QStringLiteral("Kalkulačka");
    QTest::newRow("Spust.") << "GradBtn6" << QStringLiteral("Spust.")
                            << QStringLiteral("Vtiskni všechny tlačítka");
    QTest::newRow("Vypni") << "Kasuj" << QStringLiteral("Vypni") << QStringLiteral("Vypni všechny tlačítka");
    QTest::newRow("guarantee") << "rgGwar" << QStringLiteral("Záruka") << QStringLiteral("Stupeň záruky");
    QTest::newRow("pattern heading") << "lVzor" << QStringLiteral("Vzor") << QString();
    QTest::newRow("range heading") << "lRozsah" << QStringLiteral("Nastavení rozsahu") << QString();
    QTest::newRow("elapsed") << "lCzas" << QStringLiteral("Čas k výpočtu") << QString();
    QTest::newRow("time left") << "lPozostalo" << QStringLiteral("Čas  k ukončení výpočtu") << QString();
    QTest::newRow("candidates") << "lKombinacje" << QStringLiteral("Kombinace") << QString();
    QTest::newRow("all") << "lWszystkie" << QStringLiteral("Všechny kombinace: ") << QString();
    // The track bars have no caption. Their empty text is not compared with anything, because
    // captions() reads a text only from buttons, labels and group boxes; these rows check the hint
    // alone.
    QTest::newRow("tb1min") << "tb1min" << QString() << QStringLiteral("Nejmenší počet výskytů 1");
    QTest::newRow("tbXmin") << "tbXmin" << QString() << QStringLiteral("Nejmenší počet výskytů 0");
    QTest::newRow("tb2min") << "tb2min" << QString() << QStringLiteral("Nejmenší počet výskytů 2");
    QTest::newRow("tb1max") << "tb1max" << QString() << QStringLiteral("Největší počet výskytů 1");
    QTest::newRow("tbXmax") << "tbXmax" << QString() << QStringLiteral("Největší počet výskytů 0");
    QTest::newRow("tb2max") << "tb2max" << QString() << QStringLiteral("Největší počet výskytů 2");
}

void TestMainWindow::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QWidget *w = mainWindow()->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    // The three classes share no common way to read a caption, so the widget's type decides which
    // property is compared. A widget of some other type falls through all the branches and has
    // only its tool tip checked.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(button->text(), text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), text);
    else if (auto *group = qobject_cast<QGroupBox *>(w))
        QCOMPARE(group->title(), text);
    QCOMPARE(w->toolTip(), hint);
}

void TestMainWindow::menu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Shortcuts are compared as an ordered list, so swapping F3 and the standard Open key fails
    // the row although both keys would still work. The standard keys are taken from Qt and follow
    // the platform the test runs on.
    QTest::addColumn<QList<QKeySequence>>("shortcuts");
    QTest::addColumn<int>("group");

    // The captions are the table's texts with a mnemonic; the program's own keys come first, then
    // the desktop's standard ones.
    using Keys = QList<QKeySequence>;
    QTest::newRow("open") << "hjkl1" << QStringLiteral("&Otevři systém")
                          << Keys{QKeySequence(Qt::Key_F3), QKeySequence(QKeySequence::Open)} << 8;
    QTest::newRow("save") << "ZapiszSystem1" << QStringLiteral("&Zapiš systém")
                          << Keys{QKeySequence(Qt::Key_F2), QKeySequence(QKeySequence::Save)} << 0;
    QTest::newRow("export") << "ExportKombinaci1" << QStringLiteral("&Export kombinací…") << Keys{} << 0;
    QTest::newRow("import") << "ImportKombinaci1" << QStringLiteral("&Import kombinací…") << Keys{} << 8;
    QTest::newRow("print") << "Drukuj1" << QStringLiteral("&Tisk") << Keys{QKeySequence(QKeySequence::Print)}
                           << 0;
    QTest::newRow("printer") << "Drukarka1" << QStringLiteral("Tiská&rna") << Keys{} << 0;
    QTest::newRow("exit") << "Wyjcie1" << QStringLiteral("O&puštění programu")
                          << Keys{QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(QKeySequence::Quit)} << 0;
    QTest::newRow("configuration") << "Konfiguracja1" << QStringLiteral("&Konfigurace programu") << Keys{}
                                   << 0;
    QTest::newRow("verify") << "ProverZaruku1" << QStringLiteral("&Prověř záruku") << Keys{} << 0;
    QTest::newRow("help") << "Pomoc1" << QStringLiteral("&Nápověda") << Keys{QKeySequence(Qt::Key_F1)} << 999;
    QTest::newRow("about") << "Oprogramie1" << QStringLiteral("&O programě") << Keys{} << 999;
    QTest::newRow("menu Soubor") << "hjkhjlk1" << QStringLiteral("&Soubor") << Keys{} << 999;
    QTest::newRow("menu Nástroje") << "Narzdzia1" << QStringLiteral("&Nástroje") << Keys{} << 999;
    QTest::newRow("menu Nápověda") << "hjklhk1" << QStringLiteral("Nápo&věda") << Keys{} << 999;
}

void TestMainWindow::menu()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QList<QKeySequence>, shortcuts);
    QFETCH(int, group);
    auto *action = mainWindow()->findChild<QAction *>(name);
    QVERIFY2(action, qPrintable(name));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcuts(), shortcuts);
    QCOMPARE(MainWindow::groupOf(action), group);

    // No two entries of one menu (and no two menus) share a mnemonic.
    QList<QAction *> siblings = mainWindow()->menuBar()->actions();
    // Starts from the headings of the menu bar and narrows to one menu if the action is found in
    // it. An entry is thus compared with the other entries of its own menu, while a heading such
    // as "&Soubor" is compared with the other headings.
    for (const QAction *heading : mainWindow()->menuBar()->actions())
        if (heading->menu()->actions().contains(action))
            siblings = heading->menu()->actions();
    // Returns the letter after the ampersand in lower case: "Tiská&rna" gives r and "O&puštění
    // programu" gives p, so the latter does not clash with the o of "&Otevři systém". Without an
    // ampersand the result is a null QChar, which the check below refuses for the action under
    // test.
    const auto mnemonic = [](const QAction *a) {
        const qsizetype at = a->text().indexOf(QLatin1Char('&'));
        return at < 0 ? QChar() : a->text().at(at + 1).toLower();
    };
    QVERIFY(!mnemonic(action).isNull());
    for (const QAction *other : siblings)
        if (other != action && !other->isSeparator())
            QVERIFY2(mnemonic(other) != mnemonic(action), qPrintable(other->text()));
}

void TestMainWindow::menuFromTheKeyboard_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F10 opens Soubor") << "hjkhjlk1" << int(Qt::Key_F10) << int(Qt::NoModifier);
    QTest::newRow("Alt+S opens Soubor") << "hjkhjlk1" << int(Qt::Key_S) << int(Qt::AltModifier);
    QTest::newRow("Alt+N opens Nástroje") << "Narzdzia1" << int(Qt::Key_N) << int(Qt::AltModifier);
    QTest::newRow("Alt+V opens Nápověda") << "hjklhk1" << int(Qt::Key_V) << int(Qt::AltModifier);
}

void TestMainWindow::menuFromTheKeyboard()
{
    QFETCH(QString, menu);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindow *f = mainWindow();
    // Shortcuts and mnemonics reach only the active window, so the key is not sent before the
    // window has become active.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    auto *heading = f->findChild<QAction *>(menu);
    QVERIFY(heading && heading->menu());
    // The key goes to an ordinary button and not to the menu bar, which shows that F10 and the Alt
    // letters work while the user is busy elsewhere in the window.
    f->m_startButton->setFocus();
    QTest::keyClick(f->m_startButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(heading->menu()->isVisible());
    QCOMPARE(f->menuBar()->activeAction(), heading);
    // The menu is closed and waited for, because an open popup would take the key presses of the
    // next row and of the tests after it.
    heading->menu()->close();
    QTRY_VERIFY(!heading->menu()->isVisible());
}

void TestMainWindow::altWalksIntoTheMenuBar()
{
    MainWindow *f = mainWindow();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    f->m_startButton->setFocus();
    QTRY_VERIFY(f->m_startButton->hasFocus());
    // Alt alone marks the first menu; the arrows walk along the bar; Down opens the menu.
    QTest::keyPress(f->m_startButton, Qt::Key_Alt, Qt::AltModifier);
    // The release carries no modifier, since Alt is no longer down at that point. A press and
    // release with no other key between them is what marks the first menu, unlike Alt+S, which
    // opens one directly.
    QTest::keyRelease(f->m_startButton, Qt::Key_Alt);
    // value() returns a null pointer for an index outside the list, so a menu bar with too few
    // menus makes the comparison fail and does not abort the program.
    QTRY_COMPARE(f->menuBar()->activeAction(), f->menuBar()->actions().value(0));
    QTest::keyClick(f->menuBar(), Qt::Key_Right);
    QCOMPARE(f->menuBar()->activeAction(), f->menuBar()->actions().value(1));
    QTest::keyClick(f->menuBar(), Qt::Key_Down);
    QTRY_VERIFY(f->menuBar()->actions().value(1)->menu()->isVisible());
    f->menuBar()->actions().value(1)->menu()->close();
    // The popup is already closed here; Escape makes the bar itself give up the keyboard, so the
    // next test does not start with a menu heading still marked.
    QTest::keyClick(f->menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!f->menuBar()->actions().value(1)->menu()->isVisible());
}

void TestMainWindow::tabOrderFollowsTheWork()
{
    // A window of its own, as it opens at start.
    CurrentSystem system;
    // The window works on the system passed to it, so the system is declared first and destroyed
    // last. fitsSmallScreen() and winningsFollowLoadedSettings() keep the same order.
    MainWindow window(system);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.pattern()->focusButton()));

    QStringList walked;
    // Forty steps are more than one full round of the window. The name is noted before Tab is
    // sent, so entry 0 is the widget that had the focus when the window opened.
    for (int i = 0; i < 40; ++i) {
        walked += QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The reading order of the screen, column by column from the top: the pattern the window
    // opens in, its two buttons, the ranges (each track bar beside its edit) and the table; the
    // button column from Nabídka down; round to the guarantee and the economical reduction above
    // the pattern.
    const QStringList expected = {
        QStringLiteral("VTP_btn_1_mix"), QStringLiteral("GradBtn6"), QStringLiteral("Kasuj"),
        QStringLiteral("tb1min"), QStringLiteral("e1min"), QStringLiteral("e1max"), QStringLiteral("tb1max"),
        QStringLiteral("tbXmin"), QStringLiteral("eXmin"), QStringLiteral("eXmax"), QStringLiteral("tbXmax"),
        QStringLiteral("tb2min"), QStringLiteral("e2min"), QStringLiteral("e2max"), QStringLiteral("tb2max"),
        QStringLiteral("gWyniki"), QStringLiteral("bOferta"), QStringLiteral("bPomoc"),
        QStringLiteral("GradBtn11"), QStringLiteral("GradBtn2"), QStringLiteral("GradBtn3"),
        QStringLiteral("bOdhady"), QStringLiteral("GradBtn4"), QStringLiteral("GradBtn5"),
        QStringLiteral("GradBtn7"), QStringLiteral("GradBtn8"), QStringLiteral("GradBtn9"),
        QStringLiteral("GradBtn10"), QStringLiteral("GradBtn12"), QStringLiteral("rgGwar_0"),
        QStringLiteral("cbUsporne"), QStringLiteral("cbMimoRozsah"), QStringLiteral("VTP_btn_1_mix")};
    // The expected list has 33 names: 32 stops and the first one again, which proves that the walk
    // closes into a ring. The seven names walked after that are the start of a second round and
    // are not compared here.
    QCOMPARE(walked.mid(0, expected.size()), expected);

    // Shift+Tab walks the same stops the other way.
    QStringList back;
    for (int i = 0; i < expected.size(); ++i) {
        back.prepend(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // After 40 Tabs the focus stands on stop 8 of the second round, eXmin, and 33 steps back from
    // there lead to tbXmin. That is entry 40 - 33 = 7 of the forward walk, so the backward ring
    // has to have the same length and order.
    QCOMPARE(QApplication::focusWidget()->objectName(), walked.value(int(walked.size() - expected.size())));
}

// The window fits a 1024 x 600 screen with its title bar (40 pixels are left for the title bar and
// the frame of the window manager): at its least height the count line and the table's scroll bar
// are in sight, and no control lies over another.
void TestMainWindow::fitsSmallScreen()
{
#if defined(Q_OS_WIN)
    QSKIP("The sizes are those of Debian's faces; the offscreen platform of Windows under Wine has others");
#endif
    CurrentSystem system;
    MainWindow window(system);
    // A window can be made no smaller than both its layout and its own minimum size allow, so the
    // larger of the two is taken for width and height separately.
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    // That leaves 560 pixels of height and, on the next line, 1014 of width. The actual number is
    // printed on failure, which tells how many pixels a new control has cost.
    QVERIFY2(least.height() <= 600 - 40, qPrintable(QString::number(least.height())));
    QVERIFY2(least.width() <= 1024 - 10, qPrintable(QString::number(least.width())));

    // Laid out at that least size, as on the small screen.
    window.resize(least);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.size(), least);
    const QRect inside = window.rect();
    // geometry() is relative to the parent widget, and these widgets have different parents.
    // Mapping the corner to the window puts all rectangles into one coordinate system, without
    // which neither contains() nor intersects() would mean anything here.
    const auto placed = [&window](const QWidget *w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    QVERIFY(inside.contains(placed(window.m_countPanel)));
    QVERIFY(window.m_countPanel->height() >= 28);
    QVERIFY(inside.contains(placed(window.m_grid)));
    QVERIFY(window.m_grid->height() >= 60);
    QWidget *scrollBar = window.m_grid->horizontalScrollBar();
    QVERIFY(inside.contains(placed(scrollBar)));
    // Nothing of the columns overlaps another or the count line.
    QList<QWidget *> pieces = {window.m_guaranteeBox, window.m_economicalCheck, window.m_patternPanel,
                               window.m_pressAllButton, window.rangePanel(), window.m_grid,
                               window.m_offerButton, window.m_helpButton, window.m_startButton,
                               window.m_costButton, window.m_testButton, window.m_estimatesButton,
                               window.m_analysisButton, window.m_removeAddButton, window.m_printButton,
                               window.m_openButton, window.m_saveButton, window.m_joinButton,
                               window.m_calculatorButton, window.m_countPanel};
    // Each pair is compared once: 20 pieces make 20 * 19 / 2 = 190 pairs. A control added to the
    // window is covered only if it is added to the list above. On failure the object names of both
    // widgets are printed.
    for (qsizetype a = 0; a < pieces.size(); ++a) {
        QVERIFY2(inside.contains(placed(pieces[a])), qPrintable(pieces[a]->objectName()));
        for (qsizetype b = a + 1; b < pieces.size(); ++b)
            QVERIFY2(!placed(pieces[a]).intersects(placed(pieces[b])),
                     qPrintable(pieces[a]->objectName() + QStringLiteral(" / ") + pieces[b]->objectName()));
    }
    // The commands give up height, but stay buttons a finger and a caption fit.
    QVERIFY(window.m_calculatorButton->height() >= 24);

    // With room, every command keeps its full height.
    window.resize(1000, 700);
    // The resize reaches the layout through the event loop, so the first height is polled. Once it
    // is right, the layout has been done and the second button can be read at once.
    QTRY_COMPARE(window.m_calculatorButton->height(), 30);
    QCOMPARE(window.m_startButton->height(), 30);
}

// Return and Enter press the focused button of the main window, as Space does.
void TestMainWindow::returnPressesFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pattern"); // the tips of match 1 afterwards, "-" for none
    // With the pattern cleared before each row, "#102" can only come from this press. The Kasuj
    // row needs the opposite start, all tips down, as otherwise a button that did nothing would
    // also leave "-".
    QTest::newRow("Return on Spust.") << QStringLiteral("GradBtn6") << int(Qt::Key_Return) << QStringLiteral("#102");
    QTest::newRow("Enter on Spust.") << QStringLiteral("GradBtn6") << int(Qt::Key_Enter) << QStringLiteral("#102");
    QTest::newRow("Return on Vypni") << QStringLiteral("Kasuj") << int(Qt::Key_Return) << QStringLiteral("-");
    QTest::newRow("Return on a tip") << QStringLiteral("VTP_btn_1_1") << int(Qt::Key_Return) << QStringLiteral("1");
    QTest::newRow("Enter on a tip") << QStringLiteral("VTP_btn_1_1") << int(Qt::Key_Enter) << QStringLiteral("1");
}

void TestMainWindow::returnPressesFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, pattern);
    MainWindow &window = *mainWindow();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.clearPattern();
    if (button == QStringLiteral("Kasuj"))
        window.selectAllTips();
    auto *pressed = window.findChild<QAbstractButton *>(button);
    QVERIFY2(pressed, qPrintable(button));
    if (button.startsWith(QStringLiteral("VTP_"))) {
        // The pattern's one stop moves there with the arrows.
        window.pattern()->focusButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.pattern()->focusButton(), Qt::Key_Home);
        QTest::keyClick(window.pattern()->focusButton(), Qt::Key_Right);
        QTest::keyClick(window.pattern()->focusButton(), Qt::Key_Right);
        // Twelve steps are the longest way up from match 13 to match 1, so thirteen are enough
        // from whichever match an earlier test left the stop on.
        for (int i = 0; i < 13; ++i)
            QTest::keyClick(window.pattern()->focusButton(), Qt::Key_Up);
    } else {
        pressed->setFocus(Qt::TabFocusReason);
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(pressed));
    // The spy is attached just before the key and must count exactly one click. A press handled
    // twice, once by the window and once by the button, would switch a tip on and off again.
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);
    // Qt::Key_Enter is the key on the numeric pad and arrives with the keypad modifier on a real
    // keyboard. Sending it the same way shows that the modifier does not keep the button from
    // being pressed.
    QTest::keyClick(pressed, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_COMPARE(clicks.count(), 1);
    QString tips;
    const char faces[] = {'#', '1', '0', '2'};
    for (int s = 0; s < 4; ++s)
        if (window.m_patternPanel->isButtonDown(1, s))
            tips += QLatin1Char(faces[s]);
    QCOMPARE(tips.isEmpty() ? QStringLiteral("-") : tips, pattern);
}

void TestMainWindow::groups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    // A group is a number that enableGroup() switches as a whole. The tests use 0 and 8 as the
    // groups that can be turned off; the Stop button, Nabídka and Nápověda are in 999 and so stay
    // out of both.
    for (const char *n :
         {"gWyniki", "VTP", "pCol", "pBar", "GradBtn11", "GradBtn2", "GradBtn3", "GradBtn4", "GradBtn5",
          "GradBtn7", "GradBtn9", "GradBtn10", "GradBtn12", "lRange1", "lRange0", "lRange2"})
        QTest::newRow(n) << QString::fromLatin1(n) << 0;
    for (const char *n : {"e1min", "eXmin", "e2min", "e1max", "eXmax", "e2max", "tb1min", "tbXmin", "tb2min",
                          "tb1max", "tbXmax", "tb2max", "rgGwar", "GradBtn8", "GradBtn6", "Kasuj",
                          "cbUsporne", "cbMimoRozsah"})
        QTest::newRow(n) << QString::fromLatin1(n) << 8;
    for (const char *n : {"lVzor", "lRozsah", "StatusBox", "lCzas", "vCzas", "lPozostalo", "vPozostalo",
                          "lKombinacje", "vKombinacje", "lWszystkie", "vWszystkie"})
        QTest::newRow(n) << QString::fromLatin1(n) << 800;
    for (const char *n : {"bStop", "bOferta", "bPomoc"})
        QTest::newRow(n) << QString::fromLatin1(n) << 999;
}

void TestMainWindow::groups()
{
    QFETCH(QString, name);
    QFETCH(int, group);
    QObject *o = mainWindow()->findChild<QObject *>(name);
    QVERIFY2(o, qPrintable(name));
    QCOMPARE(MainWindow::groupOf(o), group);
}

void TestMainWindow::enableGroupTouchesOnlyItsGroup()
{
    MainWindow *f = mainWindow();
    // The range edits are designed disabled and enabled at creation.
    QVERIFY(f->rangePanel()->min1Edit()->isEnabled());
    // Each group is enabled again before the next is tried, so a control seen disabled can only
    // belong to the group just switched off.
    for (int group : {0, 8}) {
        f->enableGroup(group, false);
        for (const QPointer<QObject> &o : f->groupMembers()) {
            bool enabled = true;
            // Members are held as plain QObject because menu actions are not widgets, and each
            // kind has its own isEnabled(). For a widget it also returns false when a parent is
            // disabled, so a group 8 control placed inside a group 0 container would fail this
            // check.
            if (auto *w = qobject_cast<QWidget *>(o.data()))
                enabled = w->isEnabled();
            else if (auto *a = qobject_cast<QAction *>(o.data()))
                enabled = a->isEnabled();
            QCOMPARE(enabled, MainWindow::groupOf(o) != group);
        }
        f->enableGroup(group, true);
    }
    // A disabled pattern panel locks its buttons too.
    f->enableGroup(0, false);
    QVERIFY(!f->m_patternPanel->button(1, 1)->isEnabled());
    f->enableGroup(0, true);
    QVERIFY(f->m_patternPanel->button(1, 1)->isEnabled());
}

void TestMainWindow::patternButtons()
{
    MainWindow *f = mainWindow();
    // The window's buttons are clicked here and the panel is then asked about all 13 * 4 = 52
    // pattern buttons. The first click also makes sure that the second has something to release.
    QTest::mouseClick(f->m_pressAllButton, Qt::LeftButton);
    for (int m = 1; m <= 13; ++m)
        for (int s : {1, 0, 2, 3})
            QVERIFY(f->m_patternPanel->isButtonDown(m, s));
    QTest::mouseClick(f->m_releaseAllButton, Qt::LeftButton);
    for (int m = 1; m <= 13; ++m)
        for (int s : {1, 0, 2, 3})
            QVERIFY(!f->m_patternPanel->isButtonDown(m, s));
}

void TestMainWindow::trackBars_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<int>("minStart");
    QTest::addColumn<int>("maxStart");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minEnd");
    QTest::addColumn<int>("maxEnd");

    // The bar that is moved wins and takes the other along if they would cross. Starting at 2 and
    // 4, moving the minimum to 7 gives 7 and 7; in the next row it moves from 2 to 5, stays below
    // 9 and leaves the maximum alone.
    QTest::newRow("min up pushes max") << "tb1min" << 2 << 4 << 7 << 7 << 7;
    QTest::newRow("min up within max") << "tbXmin" << 2 << 9 << 5 << 5 << 9;
    QTest::newRow("min down") << "tb2min" << 6 << 9 << 1 << 1 << 9;
    QTest::newRow("max down pushes min") << "tb1max" << 8 << 10 << 3 << 3 << 3;
    QTest::newRow("max up") << "tbXmax" << 4 << 5 << 13 << 4 << 13;
    QTest::newRow("max down within min") << "tb2max" << 2 << 12 << 6 << 2 << 6;
}

void TestMainWindow::trackBars()
{
    QFETCH(QString, moved);
    QFETCH(int, minStart);
    QFETCH(int, maxStart);
    QFETCH(int, value);
    QFETCH(int, minEnd);
    QFETCH(int, maxEnd);
    MainWindow *f = mainWindow();
    // The third character picks the tip: "tbXmin" gives X, which leads to the four controls
    // tbXmin, tbXmax, eXmin and eXmax.
    const QChar tip = moved.at(2);
    auto *minBar = f->findChild<QSlider *>(QStringLiteral("tb%1min").arg(tip));
    auto *maxBar = f->findChild<QSlider *>(QStringLiteral("tb%1max").arg(tip));
    auto *minEdit = f->findChild<QLineEdit *>(QStringLiteral("e%1min").arg(tip));
    auto *maxEdit = f->findChild<QLineEdit *>(QStringLiteral("e%1max").arg(tip));
    QVERIFY(minBar && maxBar && minEdit && maxEdit);
    {
        // Signals are blocked while the start values go in, since otherwise setting one bar could
        // already push the other. The block ends with this scope, before the move that is being
        // tested.
        const QSignalBlocker a(minBar), b(maxBar);
        minBar->setValue(minStart);
        maxBar->setValue(maxStart);
    }
    QCOMPARE(minBar->maximum(), 13);
    f->findChild<QSlider *>(moved)->setValue(value);
    QCOMPARE(minBar->value(), minEnd);
    QCOMPARE(maxBar->value(), maxEnd);
    // Both edits are checked, although the start values were set silently: in the row "min up
    // within max" the maximum's edit has to read 9 even though its own bar did not move.
    QCOMPARE(minEdit->text(), QString::number(minEnd));
    QCOMPARE(maxEdit->text(), QString::number(maxEnd));
    // A value typed into an edit moves its own track bar, and only that one, so that a saved
    // system keeps what was typed.
    minEdit->selectAll();
    // Key presses are needed here, because setText() would change the text without moving the bar.
    // The typed minimum equals the maximum at this point, so the pair is still in order.
    QTest::keyClicks(minEdit, QString::number(maxEnd));
    QCOMPARE(minBar->value(), maxEnd);
    QCOMPARE(maxBar->value(), maxEnd);
    QCOMPARE(maxEdit->text(), QString::number(maxEnd));
    maxEdit->selectAll();
    // Now the maximum goes below the minimum. When typed, such a pair is left as it is: in the
    // first row the bars end at 7 and 0, whereas moving the maximum's bar to 0 would have pulled
    // the minimum down as well.
    QTest::keyClicks(maxEdit, QStringLiteral("0"));
    QCOMPARE(maxBar->value(), 0);
    QCOMPARE(minBar->value(), maxEnd);
    QCOMPARE(minEdit->text(), QString::number(maxEnd));
    QCOMPARE(f->controlsHeader().ranges, f->rangePanel()->trackBarRanges());
}

void TestMainWindow::columnClicks()
{
    MainWindow *f = mainWindow();
    openMatches({1, 2});
    setRanges(0, 13);
    f->start();
    QCOMPARE(f->countLine(), QStringLiteral("Kombinace: 9"));

    // A real click on the header of column 2, then a right click on a cell of column 3.
    SystemGrid *grid = f->m_grid;
    const QModelIndex first = f->systemModel()->index(0, 0);
    grid->scrollTo(first);
    // Model columns count from 0 and table columns from 1, so index (4, 2) lies in table column 3,
    // the one whose flag is checked next. The grid is scrolled to its start first, so that the
    // cell lies inside the viewport that gets the click.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                      grid->visualRect(f->systemModel()->index(4, 2)).center());
    QVERIFY(!f->system().flag(3));
    QCOMPARE(f->countLine(), QStringLiteral("Zbývajících kombinací: 8 (Všechny kombinace: 9)"));
    f->toggleColumn(5);
    QCOMPARE(f->countLine(), QStringLiteral("Zbývajících kombinací: 7 (Všechny kombinace: 9)"));
    // Toggling the same columns again selects them anew. With all 9 selected the line drops its
    // "Zbývajících" part, but it does not return to the "Kombinace: 9" shown right after a run.
    f->toggleColumn(3);
    f->toggleColumn(5);
    QCOMPARE(f->countLine(), QStringLiteral("Všechny kombinace: 9"));
    // Outside the system nothing happens, the count line included.
    f->toggleColumn(0);
    f->toggleColumn(10);
    QCOMPARE(f->countLine(), QStringLiteral("Všechny kombinace: 9"));
}

void TestMainWindow::start_data()
{
    QTest::addColumn<QList<int>>("mixed");
    QTest::addColumn<int>("guarantee");
    QTest::addColumn<int>("rangeMax");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("countLine");

    const QList<int> two = {1, 2};
    QTest::newRow("full") << two << 0 << 13 << words("11 10 12 01 00 02 21 20 22")
                          << QStringLiteral("Kombinace: 9");
    // Candidates come in the order of the full row, and one is kept if it differs in both matches
    // from those kept before: 11 is kept, 10, 12 and 01 each share a tip with it, 00 is kept, 02,
    // 21 and 20 share a tip with one of the two, and 22 is kept.
    QTest::newRow("guarantee 12") << two << 1 << 13 << words("11 00 22") << QStringLiteral("Kombinace: 3");
    // Two open matches need two tips, while a maximum of 0 forbids all three, so no column can
    // exist. With a maximum of 1 the next row loses just 11, 00 and 22, the columns that repeat a
    // tip, and keeps 6 of 9.
    QTest::newRow("ranges 0 to 0") << two << 0 << 0 << QStringList{}
                                   << QStringLiteral("Neexistují kombinace !");
    QTest::newRow("ranges 0 to 1") << two << 0 << 1 << words("10 12 01 02 21 20")
                                   << QStringLiteral("Kombinace: 6");
    QTest::newRow("later matches") << QList<int>{7, 13} << 0 << 13 << words("11 10 12 01 00 02 21 20 22")
                                   << QStringLiteral("Kombinace: 9");
}

void TestMainWindow::start()
{
    QFETCH(QList<int>, mixed);
    QFETCH(int, guarantee);
    QFETCH(int, rangeMax);
    QFETCH(QStringList, columns);
    QFETCH(QString, countLine);

    MainWindow *f = mainWindow();
    openMatches(mixed);
    // A fixed match of "1" and "0" shows "10" in every column and takes no part in the counts.
    f->m_patternPanel->setButton(4, 1, true);
    f->m_patternPanel->setButton(4, 0, true);
    setRanges(0, rangeMax);
    f->m_guaranteeButtons->button(guarantee)->setChecked(true);
    f->start();

    const SystemTable &t = f->system();
    QCOMPARE(f->countLine(), countLine);
    QCOMPARE(t.columnCount(), columns.size());
    QCOMPARE(t.selectedCount(), columns.size());
    // The model keeps one column for an empty system while the table itself reports none, hence
    // the lower bound of 1.
    QCOMPARE(f->systemModel()->columnCount(), std::max<int>(1, columns.size()));
    for (int c = 1; c <= columns.size(); ++c) {
        QCOMPARE(columnTips(t, c, mixed), columns.at(c - 1));
        QCOMPARE(t.headerText(c), QString::number(c));
        QCOMPARE(t.cellText(c, 4), QStringLiteral("10"));
        QCOMPARE(t.cellText(c, 3), QString());
        QVERIFY(t.flag(c));
    }
    if (columns.isEmpty()) {
        QVERIFY(t.isEmpty());
        // The table's grid counts one column more than the system, as startStopsAtTheLimit() shows
        // with 400002 for 400001. An empty system still has two, the extra one and a blank.
        QCOMPARE(t.gridColumnCount(), 2);
    }
    // The run is over: the table is shown again and every control is back.
    QVERIFY(f->m_grid->isVisibleTo(f));
    QVERIFY(f->m_stopButton->isHidden());
    QVERIFY(f->m_progressBar->isHidden());
    QVERIFY(f->m_startButton->isEnabled() && f->rangePanel()->min1Edit()->isEnabled() && f->m_patternPanel->isEnabled());
    // "Všechny" counts the candidates, 3 per mixed match, whatever the run kept.
    int candidates = 1;
    for (int i = 0; i < mixed.size(); ++i)
        candidates *= 3;
    QCOMPARE(f->m_allValue->text(), QString::number(candidates));
    QCOMPARE(f->m_timeLeftValue->text(), QStringLiteral("0 s."));
    QCOMPARE(f->m_candidatesValue->text(), QStringLiteral("0/0"));
    QCOMPARE(f->m_elapsedValue->text(), QStringLiteral("0 s."));
}

void TestMainWindow::startStopsAtTheLimit()
{
    MainWindow *f = mainWindow();
    f->selectAllTips();
    setRanges(0, 13);
    f->m_guaranteeButtons->button(0)->setChecked(true);
    f->start();
    // More than 400,000 kept columns end the run: the system holds 400,001, all selected.
    QCOMPARE(f->system().columnCount(), 400001);
    QCOMPARE(f->system().selectedCount(), 400001);
    QCOMPARE(f->system().gridColumnCount(), 400002);
    QCOMPARE(f->systemModel()->columnCount(), 400001);
    QCOMPARE(f->countLine(), QStringLiteral("Kombinace: 400001"));
    // The count of candidates is 3 to the power of 13, the full number for thirteen open matches.
    // It does not shrink when the run ends early at the limit.
    QCOMPARE(f->m_allValue->text(), QStringLiteral("1594323"));
    QVERIFY(f->m_startButton->isEnabled() && f->m_patternPanel->isEnabled() && f->m_openAction->isEnabled());
    // The last column is the 400,001st candidate in odometer order.
    // Candidate number 400,000 written in base 3 (digit 0 is tip "1", 1 is "0", 2 is "2"):
    // 0202022200211 reads 1212122211200.
    QCOMPARE(f->system().headerText(400001), QStringLiteral("400001"));
    QCOMPARE(columnTips(f->system(), 400001, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
             QStringLiteral("1212122211200"));
    QVERIFY(f->system().flag(400001));
}

void TestMainWindow::startEmptyPattern()
{
    MainWindow *f = mainWindow();
    // A system of 9 columns is made first, so that the refused Start has something it could
    // wrongly clear. The count line and the column count are compared with it afterwards.
    openMatches({1, 2});
    setRanges(0, 13);
    f->start();
    const QString before = f->countLine();
    // Tips without the mixed button make no mixed match.
    f->clearPattern();
    f->m_patternPanel->setButton(3, 1, true);
    QString shown;
    answerMessage(true, &shown);
    f->start();
    QCOMPARE(shown, QStringLiteral("Vzor je prázdný"));
    QCOMPARE(f->countLine(), before);
    QCOMPARE(f->system().columnCount(), 9);
    QVERIFY(f->m_startButton->isEnabled());
}

void TestMainWindow::startBadRange_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty minimum") << "e1min" << QString();
    QTest::newRow("empty maximum") << "e2max" << QString();
    QTest::newRow("above 13") << "eXmax" << QStringLiteral("14");
}

void TestMainWindow::startBadRange()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    MainWindow *f = mainWindow();
    openMatches({1, 2});
    setRanges(0, 13);
    auto *e = f->findChild<QLineEdit *>(edit);
    // setText() does not consult the validator, so it can put in a value that the keyboard could
    // not. This makes the check inside start() face an empty text or 14.
    e->setText(text);
    // Typed in, a value above 13 is refused by the edit itself.
    QString typed = QStringLiteral("14");
    int cursor = 0;
    QVERIFY(e->validator()->validate(typed, cursor) != QValidator::Acceptable);
    QString shown;
    // Start reports the bad range in a message box and waits there, so the answer is armed first.
    // Afterwards the controls must be back: a refused Start may not leave the window in the state
    // of a run.
    answerMessage(true, &shown);
    f->start();
    QCOMPARE(shown, QStringLiteral("Rozsah musí být zadán celými čísly od 0 do 13."));
    QVERIFY(!f->isGenerating());
    QVERIFY(f->m_startButton->isEnabled() && e->isEnabled() && f->m_guaranteeBox->isEnabled());
    QVERIFY(f->m_stopButton->isHidden());
}

void TestMainWindow::stopAnsweredStornujContinues()
{
    MainWindow *f = mainWindow();
    // A slice of 1 over 27 candidates gives the run many pauses in which it handles events, enough
    // for three interruptions. With a large slice it could be over before the second press.
    prepareSlowRun({1, 2, 3}, 1);
    int questions = 0;
    QStringList asked;
    // Stop is pressed as soon as the run lets window messages through, and again at every question.
    std::function<void()> pressStop = [&] {
        if (f->isGenerating() && questions < 3) {
            QTest::mouseClick(f->m_stopButton, Qt::LeftButton);
            answerNextModal([&](QWidget *modal) {
                auto *box = qobject_cast<MessageDialog *>(modal);
                QVERIFY(box);
                ++questions;
                asked << box->text();
                QCOMPARE(box->kind(), Message::OkCancel);
                QVERIFY(!f->m_startButton->isEnabled() && !f->rangePanel()->min1Edit()->isEnabled() && f->m_stopButton->isVisible());
                QVERIFY(!f->m_grid->isVisible() && f->m_statusBox->isVisible());
                QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
                // The next press is put off to the event loop, so that this box closes and the run
                // resumes first. The condition at the top ends the chain after three questions or
                // when the run is over.
                QTimer::singleShot(0, pressStop);
            });
        }
    };
    QTimer::singleShot(0, pressStop);
    f->start();
    QCOMPARE(questions, 3);
    QCOMPARE(asked.value(0), QStringLiteral("Chceš určitě přerušit práci?"));
    // Resumed three times, the run still gives every column once, in order.
    QCOMPARE(f->system().columnCount(), 27);
    QCOMPARE(columnTips(f->system(), 1, {1, 2, 3}), QStringLiteral("111"));
    QCOMPARE(columnTips(f->system(), 2, {1, 2, 3}), QStringLiteral("110"));
    // Column n holds candidate n - 1 written in base 3, with digit 0 for tip 1, digit 1 for tip 0
    // and digit 2 for tip 2. Column 14 is candidate 13, 111 in base 3, so "000"; column 27 is
    // candidate 26, 222, so "222".
    QCOMPARE(columnTips(f->system(), 14, {1, 2, 3}), QStringLiteral("000"));
    QCOMPARE(columnTips(f->system(), 27, {1, 2, 3}), QStringLiteral("222"));
    QCOMPARE(f->countLine(), QStringLiteral("Kombinace: 27"));
    QVERIFY(f->m_startButton->isEnabled() && f->m_openAction->isEnabled() && f->m_saveAction->isEnabled());
}

void TestMainWindow::stopAnsweredOkKeepsWhatWasFound()
{
    MainWindow *f = mainWindow();
    prepareSlowRun({1, 2, 3, 4}, 5);
    QTimer::singleShot(0, [&] {
        // The answer is armed after the click, so the click has to return before the question
        // appears. The run puts the question once it notices that Stop was pressed.
        QTest::mouseClick(f->m_stopButton, Qt::LeftButton);
        answerMessage(true);
    });
    f->start();
    // Stopped after the first slice of five candidates, all of them kept.
    QCOMPARE(f->system().columnCount(), 5);
    QCOMPARE(f->countLine(), QStringLiteral("Kombinace: 5"));
    // Column 5 is candidate 4, which is 0011 in base 3 and reads "1100" in tips. That the last
    // column is the fifth candidate shows that the slice was completed and nothing after it was
    // tried.
    QCOMPARE(columnTips(f->system(), 5, {1, 2, 3, 4}), QStringLiteral("1100"));
    QVERIFY(f->m_startButton->isEnabled() && f->m_patternPanel->isEnabled() && f->m_guaranteeBox->isEnabled());
    QVERIFY(f->m_stopButton->isHidden() && f->m_grid->isVisibleTo(f));
}

void TestMainWindow::timeLeftUnknownForFiveUpdates()
{
    MainWindow *f = mainWindow();
    openMatches({1, 2, 3});
    setRanges(0, 13);
    qint64 now = 0;
    // Each look at the clock records what the status box shows at that moment, keyed by the
    // elapsed time, which counts the updates as seconds.
    QMap<QString, QString> timeLeftAt;
    f->setGenerationClock([&] {
        // The clock is also read outside a run, when the box shows values that belong to no
        // update, so those looks are left out. For the same elapsed time a later look overwrites
        // an earlier one.
        if (f->isGenerating())
            timeLeftAt.insert(f->m_elapsedValue->text(), f->m_timeLeftValue->text());
        return now += 1001;
    });
    f->setGenerationSlice(1);
    f->start();
    for (int u = 1; u <= 5; ++u)
        QCOMPARE(timeLeftAt.value(QStringLiteral("%1 s.").arg(u)), QStringLiteral(" ???"));
    // From the sixth update on, the estimate: 27 candidates, five per window of five updates.
    const QString sixth = timeLeftAt.value(QStringLiteral("6 s."));
    QVERIFY2(sixth.endsWith(QStringLiteral(" s.")) && !sixth.contains(QLatin1Char('?')), qPrintable(sixth));
    // After six updates of one candidate each, 6 of 27 are done. The remaining 21 at about one per
    // second give 21 s.
    QCOMPARE(sixth, QStringLiteral("21 s."));
    QCOMPARE(f->m_timeLeftValue->text(), QStringLiteral("0 s."));
    QCOMPARE(f->m_elapsedValue->text(), QStringLiteral("0 s."));
}

void TestMainWindow::closingTheWindowEndsARun()
{
    MainWindow *f = mainWindow();
    prepareSlowRun({1, 2, 3, 4}, 5);
    // The timer fires while start() is handling events, so close() arrives in the middle of the
    // run. The 5 columns checked below are the first slice of the 81 candidates.
    QTimer::singleShot(0, f, [f] { f->close(); });
    // No question is asked: an unanswered box would hang here.
    f->start();
    QCOMPARE(f->system().columnCount(), 5);
    QVERIFY(!f->isGenerating());
    // The later tests use this same window, so it is shown again and waited for.
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
}

// Ranges typed into the edits (1-4, 0-4, 0-4) make the system and come back with its file, so a
// Start after the open makes the same system again.
void TestMainWindow::typedRangesSurviveSaveAndOpen()
{
    MainWindow *f = mainWindow();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    openMatches({1, 2, 3, 4, 5});
    // A default TipRanges goes in first, so that values left by earlier tests cannot pass for
    // typed ones. The same call before openSystem() makes sure that the ranges read afterwards
    // come from the file.
    f->rangePanel()->showRanges({});
    const std::pair<QLineEdit *, const char *> typed[] = {
        {f->rangePanel()->min1Edit(), "1"}, {f->rangePanel()->max1Edit(), "4"}, {f->rangePanel()->min0Edit(), "0"},
        {f->rangePanel()->max0Edit(), "4"}, {f->rangePanel()->min2Edit(), "0"}, {f->rangePanel()->max2Edit(), "4"}};
    // The values are typed key by key because only typing moves the track bars, and the file
    // records the bars. With setRanges() the edits would look the same, but the file would bring
    // back the old bar positions.
    for (const auto &[edit, text] : typed) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(text));
    }
    f->m_guaranteeButtons->button(1)->setChecked(true);
    f->start();
    const int made = f->system().columnCount();
    QVERIFY(made > 0);
    const QString file = m_dir.filePath(QStringLiteral("typed.stp"));
    f->setFileChooser([&](MainWindow::FileDialog) { return file; });
    f->saveSystem();
    QVERIFY(QFile::exists(file));

    f->rangePanel()->showRanges({});
    f->openSystem();
    const TipRanges expected{1, 4, 0, 4, 0, 4};
    QCOMPARE(f->rangePanel()->trackBarRanges(), expected);
    TipRanges shown;
    // The bars and the edits are checked separately, since the first can be right while the second
    // is not: the Start that follows reads the edits and must make as many columns as before.
    QVERIFY(f->rangePanel()->readRanges(&shown));
    QCOMPARE(shown, expected);
    f->start();
    QCOMPARE(f->system().columnCount(), made);
}

void TestMainWindow::saveOpenJoin()
{
    MainWindow *f = mainWindow();
    openMatches({1, 2});
    // Match 6 gets a single tip without the mixed button, so it is fixed. After the open it must
    // be 2 in every column and still not count as mixed.
    f->m_patternPanel->setButton(6, 2, true);
    f->rangePanel()->max1Bar()->setValue(9);
    f->rangePanel()->min0Bar()->setValue(1);
    // The edits, not the track bars, decide what Start generates; the file records the bars.
    setRanges(0, 13);
    f->m_guaranteeButtons->button(0)->setChecked(true);
    f->start();
    // One column is switched off before saving, so the file has to carry the selection as well:
    // after the open, 8 of 9 are selected and column 2 is the one left out.
    f->toggleColumn(2);
    const QString file = m_dir.filePath(QStringLiteral("round.stp"));
    f->setFileChooser([&](MainWindow::FileDialog d) {
        Q_UNUSED(d);
        return file;
    });
    const int saved2max = f->rangePanel()->max2Bar()->value();
    f->saveSystem();
    QVERIFY(QFile::exists(file));
    // The file is 68 bytes plus 14 for each column, so 68 + 126 = 194 for the nine columns here.
    QCOMPARE(QFile(file).size(), 68 + 14 * 9);

    // Change everything, then open it again.
    f->clearPattern();
    f->m_guaranteeButtons->button(3)->setChecked(true);
    f->rangePanel()->max1Bar()->setValue(2);
    f->rangePanel()->min0Bar()->setValue(0);
    // The bar's value depends on the tests before this one, so it is read and then changed to
    // something else: 13 becomes 12, any other value becomes 13. Were it left unchanged, the check
    // after the open would prove nothing.
    f->rangePanel()->max2Bar()->setValue(saved2max == 13 ? 12 : 13);
    f->rangePanel()->max2Edit()->setText(QStringLiteral("5"));
    // This change is lost on purpose. If the open kept the old selection, column 1 would still be
    // off and the count would not be 8 with only column 2 missing.
    f->toggleColumn(1);

    f->openSystem();
    QCOMPARE(f->system().columnCount(), 9);
    QCOMPARE(f->system().selectedCount(), 8);
    QVERIFY(!f->system().flag(2));
    QCOMPARE(f->countLine(), QStringLiteral("Zbývajících kombinací: 8 (Všechny kombinace: 9)"));
    QCOMPARE(columnTips(f->system(), 4, {1, 2}), QStringLiteral("01"));
    QCOMPARE(f->system().cellText(4, 6), QStringLiteral("2"));
    QVERIFY(f->m_patternPanel->isMixed(1) && f->m_patternPanel->isMixed(2) &&
            !f->m_patternPanel->isMixed(6) && f->m_patternPanel->isButtonDown(6, 2));
    QCOMPARE(f->m_guaranteeButtons->checkedId(), 0);
    QCOMPARE(f->rangePanel()->max1Bar()->value(), 9);
    QCOMPARE(f->rangePanel()->min0Bar()->value(), 1);
    QCOMPARE(f->rangePanel()->max1Edit()->text(), QStringLiteral("9"));
    QCOMPARE(f->rangePanel()->min0Edit()->text(), QStringLiteral("1"));
    QCOMPARE(f->rangePanel()->max2Bar()->value(), saved2max);
    QCOMPARE(f->rangePanel()->max2Edit()->text(), QString::number(saved2max));
    QCOMPARE(f->systemModel()->columnCount(), 9);

    // The same file joined again adds nothing.
    f->joinSystem();
    QCOMPARE(f->countLine(), QStringLiteral("System 1: 9, system 2: 0    Wszystkich: 9"));
    QCOMPARE(f->system().columnCount(), 9);
}

void TestMainWindow::openDamagedFileChangesNothing()
{
    MainWindow *f = mainWindow();
    openMatches({1, 2});
    setRanges(0, 13);
    f->start();
    const QString bad = m_dir.filePath(QStringLiteral("bad.stp"));
    {
        QFile out(bad);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The 82 bytes are as long as a file with one column, so the length alone does not give
        // the damage away; the content has to be checked.
        out.write(QByteArray(68 + 14, '\x01'));
    }
    f->setFileChooser([&](MainWindow::FileDialog) { return bad; });
    // The pattern on screen now differs from the one the table was made with. Both must survive
    // the failed commands: the table with its 9 columns and the single button in match 9.
    f->clearPattern();
    f->m_patternPanel->setButton(9, 1, true);
    // Opening and joining are tried in turn through member pointers, with a new answer armed for
    // each, because an armed answer serves one box only.
    for (auto command : {&MainWindow::openSystem, &MainWindow::joinSystem}) {
        QString shown;
        answerMessage(true, &shown);
        (f->*command)();
        QCOMPARE(shown, QStringLiteral("Błędny format pliku"));
        QCOMPARE(f->system().columnCount(), 9);
        QCOMPARE(f->countLine(), QStringLiteral("Kombinace: 9"));
        QVERIFY(f->m_patternPanel->isButtonDown(9, 1) && !f->m_patternPanel->isMixed(1));
    }
}

void TestMainWindow::cancelledDialogDoesNothing()
{
    MainWindow *f = mainWindow();
    openMatches({1, 2});
    setRanges(0, 13);
    f->start();
    int asked = 0;
    f->setFileChooser([&](MainWindow::FileDialog) {
        ++asked;
        // An empty file name is what a cancelled file dialog returns. The counter shows that each
        // of the three commands did ask, so that "nothing changed" does not merely mean that
        // nothing was called.
        return QString();
    });
    f->saveSystem();
    f->openSystem();
    f->joinSystem();
    QCOMPARE(asked, 3);
    QCOMPARE(f->system().columnCount(), 9);
    QCOMPARE(f->countLine(), QStringLiteral("Kombinace: 9"));
}

void TestMainWindow::winningsShownOnce()
{
    MainWindow *f = mainWindow();
    WinningsWindow *w = Windows::winningsWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Naše výhry"));
    // The refused case has to come first: once the window has been shown, winningsShown() stays
    // true, and the effect of the setting could no longer be seen.
    settings().PokazPomoc = false;
    f->showWinnings();
    QVERIFY(!f->winningsShown());

    settings().PokazPomoc = true;
    int shown = 0;
    answerNextModal([&](QWidget *modal) {
        QCOMPARE(modal, static_cast<QWidget *>(w));
        ++shown;
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("Zavri")), Qt::LeftButton);
    });
    f->showWinnings();
    QCOMPARE(shown, 1);
    QVERIFY(f->winningsShown());
    // Later activations show nothing more.
    f->showWinnings();
    QVERIFY(!w->isVisible());
    settings().PokazPomoc = false;
}

void TestMainWindow::winningsFollowLoadedSettings()
{
    {
        // The inner scope closes the file, which writes its content to disk before the new main
        // window reads it.
        QFile ini(m_settings.iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Konfig]\nPokaz pomoc=0\n");
    }
    // The value in memory is the opposite of the one in the file, so it can turn false only if the
    // new window has really loaded the file. The file is removed at the end so that no later
    // window reads it.
    settings().PokazPomoc = true;
    // The main window loads the settings when it is created.
    CurrentSystem system;
    MainWindow another(system);
    QVERIFY(!settings().PokazPomoc);
    another.showWinnings();
    QVERIFY(!another.winningsShown());
    QVERIFY(!Windows::winningsWindow()->isVisible());
    QFile::remove(m_settings.iniPath());
}

void TestMainWindow::configurationFromMenu()
{
    SettingsDialog *dialog = Windows::settingsDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurace"));
    bool opened = false;
    answerNextModal([&](QWidget *modal) {
        opened = modal == dialog;
        // Cancel closes the dialog without accepting it. trigger() returns only after that, so
        // `opened` is settled when it is checked.
        QTest::mouseClick(dialog->m_cancelButton, Qt::LeftButton);
    });
    mainWindow()->m_configurationAction->trigger();
    QVERIFY(opened);
    QVERIFY(!dialog->isVisible());
}

void TestMainWindow::helpPages_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("heading");
    QTest::newRow("contents") << 0 << QStringLiteral("Losar 1 0 2 – nápověda");
    QTest::newRow("test") << 60 << QStringLiteral("Test s výsledky losování");
    QTest::newRow("analysis") << 70 << QStringLiteral("Analýza systému");
    QTest::newRow("remove/add") << 80 << QStringLiteral("Odstranění / připojení označených kombinací");
    QTest::newRow("results") << 110 << QStringLiteral("Výpočty – výsledky minulých kol");
    QTest::newRow("statistics") << 140 << QStringLiteral("Statistika výsledků");
    QTest::newRow("offer") << 150 << QStringLiteral("Firemní nabídka");
    // A context with no page of its own falls back to the contents page, so a wrong number still
    // gives the user something to read.
    QTest::newRow("unknown context shows the contents") << 99 << QStringLiteral("Losar 1 0 2 – nápověda");
}

void TestMainWindow::helpPages()
{
    QFETCH(int, context);
    QFETCH(QString, heading);
    openHelp(context);
    HelpWindow *help = Windows::helpWindow();
    QVERIFY(help->isVisible());
    const QString text = help->browser()->toPlainText();
    // The heading must stand at the very start of the page text. On failure the first 80
    // characters are printed, which usually tells which page came up.
    QVERIFY2(text.startsWith(heading), qPrintable(text.left(80)));
    // A real page, not a placeholder.
    QVERIFY(text.size() > 300);
    help->close();
}

void TestMainWindow::helpFromButtonsAndF1()
{
    MainWindow *f = mainWindow();
    HelpWindow *help = Windows::helpWindow();
    QTest::mouseClick(f->m_offerButton, Qt::LeftButton);
    QCOMPARE(help->context(), 150);
    QTest::mouseClick(f->m_helpButton, Qt::LeftButton);
    QCOMPARE(help->context(), 0);
    // Moves the help away from context 0 first, as otherwise the following check would pass even
    // if the menu entry did nothing.
    help->showContext(60);
    f->m_helpAction->trigger();
    QCOMPARE(help->context(), 0);
    // Help stays usable while the other controls are switched off for a generation.
    f->enableGroup(0, false);
    f->enableGroup(8, false);
    QVERIFY(f->m_helpAction->isEnabled() && f->m_helpButton->isEnabled() && f->m_offerButton->isEnabled() &&
            f->m_aboutAction->isEnabled());
    QVERIFY(!f->m_openAction->isEnabled() && !f->m_saveAction->isEnabled() && !f->m_quitAction->isEnabled());
    f->enableGroup(0, true);
    f->enableGroup(8, true);
    help->close();
}

void TestMainWindow::aboutBox()
{
    AboutWindow *about = Windows::aboutWindow();
    QCOMPARE(about->windowTitle(), QStringLiteral("O programě"));
    bool answered = false;
    answerNextModal([&](QWidget *modal) {
        answered = modal == about;
        auto *close = modal->findChild<QPushButton *>(QStringLiteral("Zavri"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Zavři"));
        QTest::mouseClick(close, Qt::LeftButton);
    });
    mainWindow()->m_aboutAction->trigger();
    QVERIFY(answered);
    QVERIFY(!about->isVisible());
}

void TestMainWindow::titles_data()
{
    QTest::addColumn<QWidget *>("window");
    QTest::addColumn<QString>("title");
    // The pointers can be stored in the rows because the windows already exist when this function
    // is called and live until cleanupTestCase().
    QTest::newRow("main window") << static_cast<QWidget *>(mainWindow()) << QStringLiteral("Losar 1 0 2");
    QTest::newRow("configuration") << static_cast<QWidget *>(Windows::settingsDialog())
                                   << QStringLiteral("Konfigurace");
    QTest::newRow("message box") << static_cast<QWidget *>(Windows::messageDialog()) << QStringLiteral("Hlášení");
    QTest::newRow("progress") << static_cast<QWidget *>(Windows::progressWindow()) << QStringLiteral("Postęp");
    QTest::newRow("about") << static_cast<QWidget *>(Windows::aboutWindow()) << QStringLiteral("O programě");
    QTest::newRow("winnings") << static_cast<QWidget *>(Windows::winningsWindow()) << QStringLiteral("Naše výhry");
    QTest::newRow("help") << static_cast<QWidget *>(Windows::helpWindow()) << QStringLiteral("Nápověda");
}

void TestMainWindow::titles()
{
    QFETCH(QWidget *, window);
    QFETCH(QString, title);
    if (window == mainWindow()) {
        // The main window's title names the system before the program: set aside here, the
        // system leaves the program's name alone.
        const QString file = m_dir.filePath(QStringLiteral("titles.stp"));
        mainWindow()->setFileChooser([&](MainWindow::FileDialog) { return file; });
        mainWindow()->saveSystem();
        QCOMPARE(window->windowTitle(), QStringLiteral("titles.stp — ") + title);
        mainWindow()->currentSystem().clear();
        mainWindow()->saveSystem();
        mainWindow()->setFileChooser({});
    } else {
        QCOMPARE(window->windowTitle(), title);
    }
    // The window system appends an application display name, once one is set, to every title it
    // shows, which cuts the short titles of the dialogs. None is set: the display name just
    // follows whatever the application's name is.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Losar 1 0 2"));
    // While no display name is set, Qt returns the application name in its place. Changing the
    // application name and seeing the display name follow shows that none was set; had there been
    // one, the old text would have come back.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const QString follows = QGuiApplication::applicationDisplayName();
    // Restores the real application name before the comparison, so that a failure there does not
    // leave "probe" behind for the remaining tests.
    Windows::setUpApplication();
    QCOMPARE(follows, QStringLiteral("probe"));
}

void TestMainWindow::printerSetupOnly()
{
#if defined(Q_OS_WIN)
    QSKIP("Windows shows its own printer dialog there, with no Qt widgets to look into");
#endif
    // Read while the dialog is up, checked once it is closed, so a failure cannot leave it open.
    bool isPrintDialog = false;
    QString title, okText, cancelText;
    QStringList offeredToPrint;
    // Both start as true, the value that fails, so a handler that never saw a print dialog cannot
    // pass these checks.
    bool pageRange = true, selection = true;
    answerNextModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            isPrintDialog = true;
            title = dialog->windowTitle();
            if (auto *buttons = dialog->findChild<QDialogButtonBox *>()) {
                okText = buttons->button(QDialogButtonBox::Ok)->text();
                cancelText = buttons->button(QDialogButtonBox::Cancel)->text();
            }
            const auto all = dialog->findChildren<QAbstractButton *>();
            for (const QAbstractButton *b : all)
                if (b->isVisible() && b->text().contains(QStringLiteral("Tisk")))
                    offeredToPrint << b->text();
            pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            selection = dialog->testOption(QAbstractPrintDialog::PrintSelection);
        }
        static_cast<QDialog *>(modal)->reject();
    });
    mainWindow()->m_printerAction->trigger();
    QVERIFY(isPrintDialog);
    QCOMPARE(title, QStringLiteral("Tiskárna"));
    // It sets the printer up and prints nothing, so nothing in it offers to print.
    QCOMPARE(okText, QStringLiteral("OK"));
    QCOMPARE(cancelText, QStringLiteral("Stornuj"));
    QCOMPARE(offeredToPrint, QStringList());
    QVERIFY(!pageRange);
    QVERIFY(!selection);
}

void TestMainWindow::scrollAfterNewSystem_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("fromTheEnd");
    QTest::addColumn<int>("firstVisible");
    // Six open matches make 729 columns; the joined system has 729 others.
    QTest::newRow("Start shows column 1") << "Start" << true << 1;
    QTest::newRow("Otevři shows column 1") << "Otevri" << true << 1;
    QTest::newRow("Dodej shows the first added column") << "Dodej" << false << 730;
}

void TestMainWindow::scrollAfterNewSystem()
{
    QFETCH(QString, command);
    QFETCH(bool, fromTheEnd);
    QFETCH(int, firstVisible);
    MainWindow *f = mainWindow();
    const QString first = m_dir.filePath(QStringLiteral("six-a.stp"));
    const QString second = m_dir.filePath(QStringLiteral("six-b.stp"));
    QString chosen;
    // The chooser captures `chosen` by reference, so one function serves all saves and opens;
    // assigning the variable selects the file for the next command.
    f->setFileChooser([&](MainWindow::FileDialog) { return chosen; });
    // Opening matches 7 to 12 here and 1 to 6 below gives two systems without a column in common.
    // The join therefore drops nothing and ends with 2 * 729 = 1458 columns.
    openMatches({7, 8, 9, 10, 11, 12});
    setRanges(0, 13);
    f->start();
    chosen = second;
    f->saveSystem();
    openMatches({1, 2, 3, 4, 5, 6});
    f->start();
    chosen = first;
    f->saveSystem();
    QCOMPARE(f->system().columnCount(), 729);

    QScrollBar *bar = f->m_grid->horizontalScrollBar();
    bar->setValue(fromTheEnd ? bar->maximum() : 0);
    // Confirms that the table really stands away from the column the command has to show, since a
    // scroll bar with no range would make the final check pass for nothing.
    QVERIFY(f->m_grid->firstVisibleColumn() > (fromTheEnd ? 600 : 0));
    if (command == QLatin1String("Start")) {
        f->start();
    } else if (command == QLatin1String("Otevri")) {
        chosen = first;
        f->openSystem();
    } else {
        chosen = second;
        f->joinSystem();
        QCOMPARE(f->system().columnCount(), 729 * 2);
    }
    QCOMPARE(f->m_grid->firstVisibleColumn(), firstVisible);
    // The wanted column has to sit exactly at the left edge: for column 730 the bar stands at 729
    // column widths, not merely somewhere within the column.
    QCOMPARE(bar->value(), (firstVisible - 1) * SystemGrid::ColumnWidth);
}

void TestMainWindow::focusBackOnStartAfterARun()
{
    MainWindow *f = mainWindow();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    prepareSlowRun({1, 2, 3, 4}, 7);
    f->m_startButton->setFocus(Qt::TabFocusReason);
    QVERIFY(f->m_startButton->hasFocus());
    // Started from the keyboard, as a user does: Start is switched off for the run and loses the
    // focus, and must have it back once the run is over.
    QTest::keyClick(f->m_startButton, Qt::Key_Space);
    QCOMPARE(f->system().columnCount(), 81);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->m_startButton));
    // Nabídka must not inherit the focus: a user still pressing Space or Return would then open
    // the help with it, which the next check rules out.
    QVERIFY(!f->m_offerButton->hasFocus());
    QVERIFY(!Windows::helpWindow()->isVisible());
}

void TestMainWindow::statusBoxKeepsItsPlaceDuringARun()
{
    MainWindow *f = mainWindow();
    // Eight open matches: the values grow from "--" through " ???" to long times and counts.
    openMatches({1, 2, 3, 4, 5, 6, 7, 8});
    setRanges(0, 13);
    QList<QRect> places;
    QStringList values;
    // Eight open matches give 6561 candidates, which makes 68 slices of 97. That is plenty for the
    // eleven or more looks demanded below.
    f->setGenerationSlice(97);
    f->setGenerationClock([f, &places, &values, now = qint64(0)]() mutable {
        if (f->isGenerating() && f->m_statusBox->isVisible()) {
            places << f->m_statusBox->geometry();
            values << f->m_candidatesValue->text();
        }
        // Each look jumps ahead by a little over an hour, so the time texts grow long within a few
        // updates and would widen a box that sized itself to its content.
        return now += 60 * 60 * 1000 + 1;
    });
    f->start();
    QVERIFY(places.size() > 10);
    // Without a change of text the unchanged geometry would prove nothing.
    QVERIFY(values.first() != values.last());
    for (const QRect &place : std::as_const(places))
        QCOMPARE(place, places.first());
}

void TestMainWindow::helpKeyOverModalDialog_data()
{
    QTest::addColumn<int>("ownContext");
    QTest::addColumn<int>("opened");
    QTest::newRow("Konfigurace: the contents") << -1 << 0;
    QTest::newRow("a dialog with a context of its own") << 60 << 60;
}

void TestMainWindow::helpKeyOverModalDialog()
{
    QFETCH(int, ownContext);
    QFETCH(int, opened);
    MainWindow *f = mainWindow();
    HelpWindow *help = Windows::helpWindow();
    help->close();
    // Leaves the help on another page, so that the 0 expected after F1 cannot be a leftover. The
    // same is done again before the dialog part.
    help->showContext(150);

    // F1 in the main window opens its own context.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f->m_startButton, Qt::Key_F1);
    QVERIFY(help->isVisible());
    QCOMPARE(help->context(), 0);
    help->close();
    help->showContext(150);

    QDialog own(f);
    own.setObjectName(QStringLiteral("OwnDialog"));
    // Gives the dialog a child that can take the focus, so F1 arrives at a field inside it as it
    // would for a user. The dialog owns the field.
    auto *field = new QLineEdit(&own);
    setHelpContext(&own, HelpContext::Test);
    // Both rows build the small dialog, but only the second runs it. A negative ownContext selects
    // the configuration dialog, for which F1 is expected to open the contents, context 0.
    QDialog *dialog = ownContext < 0 ? static_cast<QDialog *>(Windows::settingsDialog()) : &own;

    // Read while the dialogs are up, checked once they are closed.
    QWidget *answeredModal = nullptr;
    bool helpShown = false;
    int context = -1;
    QWidget *modalAboveDialog = nullptr;
    QWidget *modalAfterHelp = nullptr;
    answerNextModal([&](QWidget *modal) {
        answeredModal = modal;
        QWidget *target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, Qt::Key_F1);
        helpShown = help->isVisible();
        context = help->context();
        // Read twice, with the help open and after it is closed: first the help itself has to be
        // the active modal window, then the dialog below must be in charge again.
        modalAboveDialog = QApplication::activeModalWidget();
        help->close();
        modalAfterHelp = QApplication::activeModalWidget();
        static_cast<QDialog *>(modal)->reject();
    });
    Q_UNUSED(field);
    dialog->exec();
    QCOMPARE(answeredModal, static_cast<QWidget *>(dialog));
    QVERIFY(helpShown);
    QCOMPARE(context, opened);
    // It can be read and used above the modal dialog, which would block it otherwise.
    QCOMPARE(modalAboveDialog, static_cast<QWidget *>(help));
    QCOMPARE(modalAfterHelp, static_cast<QWidget *>(dialog));
    QVERIFY(!help->isVisible());
    // Back in the main window the help is an ordinary window again, beside it.
    openHelp(0);
    // With no modal dialog open the help must not block the main window. This also shows that the
    // modality it had above the dialog was not kept.
    QCOMPARE(help->windowModality(), Qt::NonModal);
    help->close();
}

// "Krýt i sloupci mimo rozsah": three open matches with exactly one draw, "11". Within the ranges
// the reduction needs two columns; with the option one column of no draw at all (000 differs from
// each result in two matches) holds the guarantee for those 12 results, and the count panel shows
// both prices. A run without the reduction leaves nothing to say.
void TestMainWindow::outsideTheRangesShowsBothPrices()
{
    MainWindow *f = mainWindow();
    auto *label = f->findChild<QLabel *>(QStringLiteral("lMimoRozsah"));
    QVERIFY(label);
    // init() does not reset this check box, so the test makes sure of its starting point.
    QVERIFY(!f->m_outsideRangesCheck->isChecked());
    f->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });
    openMatches({1, 2, 3});
    setRanges(0, 13);
    // With both ends at 1, exactly one of the three matches is a draw: 3 places for it times 2 * 2
    // tips in the others gives the 12 results that the proof text names below.
    f->rangePanel()->min0Edit()->setText(QStringLiteral("1"));
    f->rangePanel()->max0Edit()->setText(QStringLiteral("1"));
    f->m_guaranteeButtons->button(2)->setChecked(true);
    // The option belongs to the economical reduction: it brings Úsporné zkrácení along, and goes
    // off without it.
    f->m_economicalCheck->setChecked(false);
    f->m_outsideRangesCheck->setChecked(true);
    QVERIFY(f->m_economicalCheck->isChecked());
    f->m_economicalCheck->setChecked(false);
    QVERIFY(!f->m_outsideRangesCheck->isChecked());
    f->m_economicalCheck->setChecked(true);
    QVERIFY(!f->m_outsideRangesCheck->isChecked());

    f->start();
    QCOMPARE(f->system().columnCount(), 2);
    // No run outside the ranges has been made for this input yet, so there is no second price to
    // show.
    QVERIFY(!label->isVisibleTo(f));

    f->m_outsideRangesCheck->setChecked(true);
    f->start();
    QCOMPARE(f->system().columnCount(), 1);
    // Any result with one draw agrees with 000 in that match and differs in the other two, so the
    // column has 13 - 2 = 11 hits when the fixed matches are right.
    QCOMPARE(columnTips(f->system(), 1, {1, 2, 3}), QStringLiteral("000"));
    QVERIFY(label->isVisibleTo(f));
    QCOMPARE(label->text(), QStringLiteral("se sloupci mimo rozsah: 1 místo 2"));
    // The proof works over the results of the ranges.
    QString text;
    answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        QVERIFY(box);
        text = box->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    f->verifyGuarantee();
    QCOMPARE(text, QStringLiteral("Záruka 11 platí: nejhorší z 12 výsledků má 11 zásahů."));

    // Within the ranges again: the cheaper price outside them is still worth saying.
    f->m_outsideRangesCheck->setChecked(false);
    f->start();
    QCOMPARE(f->system().columnCount(), 2);
    QCOMPARE(label->text(), QStringLiteral("se sloupci mimo rozsah: 1 místo 2"));
    QVERIFY(label->isVisibleTo(f));

    // Another input has no price to compare; a greedy run says nothing of the ranges.
    f->rangePanel()->max0Edit()->setText(QStringLiteral("2"));
    f->m_outsideRangesCheck->setChecked(true);
    f->start();
    QCOMPARE(label->text(), QStringLiteral("se sloupci mimo rozsah"));
    f->m_economicalCheck->setChecked(false);
    QVERIFY(!f->m_outsideRangesCheck->isChecked());
    // Both options are off at the end and stay so, which matters because init() does not touch
    // them.
    f->start();
    QVERIFY(!label->isVisibleTo(f));
    f->setSaveQuestion({});
}

// Supplies main() with a QApplication, which widgets need, and runs the slots of the class. The
// include below brings in the generated meta-object code, required here because the Q_OBJECT class
// is defined in a source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
