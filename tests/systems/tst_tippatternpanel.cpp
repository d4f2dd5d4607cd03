/*
 * Tests the panel of 13 rows, each with a row button and four state buttons, by clicking, typing
 * and calling its methods, and compares the result with TipPattern. A selector names a button: 1,
 * 0 and 2 are the tips, while -1 and other numbers mean the mixed button. rowState() and
 * clickFaces() turn a row into a short text such as "#102" and back, so the data tables can state
 * what is pressed before and after. Several tests also look at neighbouring rows, where a wrong
 * index would show.
 */
#include "systems/TipPattern.h"
#include "systems/TipPatternPanel.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

// The state of one row as a string of pressed faces, in the order "#", "1", "0", "2".
static QString rowState(const TipPatternPanel &panel, int m)
{
    // The order is fixed by the loop and not by the clicks, so equal states give equal strings:
    // mixed and the 2 read "#2" either way.
    QString s;
    for (int selector : {-1, 1, 0, 2}) {
        if (panel.isButtonDown(m, selector))
            s += selector < 0 ? QStringLiteral("#") : QString::number(selector);
    }
    return s;
}

// Presses the buttons of row m named in `faces` ("#", "1", "0", "2" in any order) by clicking them.
static void clickFaces(TipPatternPanel &panel, int m, const QString &faces)
{
    // Clicks toggle, so the row ends up as `faces` says only if it was empty before and no face is
    // named twice.
    for (QChar face : faces) {
        const int selector = face == QLatin1Char('#') ? -1 : face.digitValue();
        QTest::mouseClick(panel.button(m, selector), Qt::LeftButton);
    }
}

// Each test builds its own panel on the stack, so no state passes from one test or data row to the
// next.
class TestTipPatternPanel : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void keyboardWalksThePanel_data();
    void keyboardWalksThePanel();
    void rowToggle_data();
    void rowToggle();
    void selectors_data();
    void selectors();
    void matchesOutsideRange();
    void tipsText_data();
    void tipsText();
    void stateButtonsToggleIndependently_data();
    void stateButtonsToggleIndependently();
    void showRows_data();
    void showRows();
    void patternRoundTrip();
    void allOnAllOff();
};

void TestTipPatternPanel::construction()
{
    TipPatternPanel panel;
    QCOMPARE(panel.size(), QSize(121, 338));
    const QString faces[] = {QStringLiteral("#"), QStringLiteral("1"), QStringLiteral("0"),
                             QStringLiteral("2")};
    // Runs parallel to `faces`: the same index gives the text of a button and the selector that
    // finds it.
    const int selectors[] = {-1, 1, 0, 2};
    for (int m = 1; m <= 13; ++m) {
        QToolButton *row = panel.findChild<QToolButton *>(QStringLiteral("VTP_row%1").arg(m));
        QVERIFY(row);
        QCOMPARE(row, panel.rowButton(m));
        QCOMPARE(row->text(), QStringLiteral("Tip %1.").arg(m));
        QVERIFY(row->font().italic());
        QCOMPARE(row->property("Tag").toInt(), m - 1);
        // Rows are 23 pixels apart and 22 high, which leaves a gap of one pixel. Row 13 starts at
        // 12 * 23 = 276.
        QCOMPARE(row->geometry(), QRect(0, (m - 1) * 23, 40, 22));
        QCOMPARE(row->focusPolicy(), Qt::NoFocus);
        for (int j = 0; j < 4; ++j) {
            // The mixed button shows "#" but is called "mix" in its object name, as in
            // VTP_btn_1_mix.
            const QString suffix = j == 0 ? QStringLiteral("mix") : faces[j];
            QToolButton *b =
                panel.findChild<QToolButton *>(QStringLiteral("VTP_btn_%1_%2").arg(m).arg(suffix));
            QVERIFY2(b, qPrintable(suffix));
            QCOMPARE(b, panel.button(m, selectors[j]));
            QCOMPARE(b->text(), faces[j]);
            QCOMPARE(b->geometry(), QRect(40 + j * 20, (m - 1) * 23, 20, 22));
            QVERIFY(b->isCheckable());
            QVERIFY(!b->isChecked());
            // One button takes the focus by Tab and the rest do not, so the user passes the panel
            // in a single step. The arrows move this role along with the focus.
            QCOMPARE(b->focusPolicy(), b == panel.focusButton() ? Qt::StrongFocus : Qt::NoFocus);
        }
    }
    // The panel is one stop of the Tab key, the mixed button of match 1 to begin with.
    QCOMPARE(panel.focusButton(), panel.button(1, -1));
    int stops = 0;
    for (QWidget *w : panel.findChildren<QWidget *>())
        stops += w->focusPolicy() != Qt::NoFocus ? 1 : 0;
    QCOMPARE(stops, 1);
}

void TestTipPatternPanel::keyboardWalksThePanel_data()
{
    QTest::addColumn<QString>("keys"); // arrows as L R U D, Home H, End E, Space S
    QTest::addColumn<int>("match");
    QTest::addColumn<int>("selector"); // as TipPatternPanel::button takes it; 9 the row button
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Space presses the mixed button of match 1") << "S" << 1 << -1 << "1:#";
    QTest::newRow("right to the 1, down two matches") << "RDDS" << 3 << 1 << "3:1";
    QTest::newRow("End is the 2") << "DES" << 2 << 2 << "2:2";
    // Up has no effect in match 1. Three steps to the right lead from the mixed button to the 2,
    // and the other three are ignored.
    QTest::newRow("no further than the edges") << "UUURRRRRRS" << 1 << 2 << "1:2";
    // Twelve of the 15 steps lead from match 1 to match 13, and three are left over to show that
    // the walk does not wrap round.
    QTest::newRow("down to match 13 and no further") << QString(15, QLatin1Char('D')) + QLatin1Char('S') << 13
                                                     << -1 << "13:#";
    // Space on the row button acts like a click on it: the row is empty, so all four of its
    // buttons go down.
    QTest::newRow("Home is the row button, which opens the row") << "DHS" << 2 << 9 << "2:#102";
}

void TestTipPatternPanel::keyboardWalksThePanel()
{
    QFETCH(QString, keys);
    QFETCH(int, match);
    QFETCH(int, selector);
    QFETCH(QString, pressed);
    TipPatternPanel panel;
    // A button that is hidden or disabled cannot take the focus, so the rows are opened before the
    // walk.
    panel.showRows(13);
    panel.show();
    panel.activateWindow();
    // Keyboard focus needs an active window, and the window system may grant it late; the checks
    // wait for it instead of assuming it.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    panel.focusButton()->setFocus();
    QTRY_VERIFY(panel.focusButton()->hasFocus());
    for (const QChar k : keys) {
        const Qt::Key key = k == u'L' ? Qt::Key_Left
                            : k == u'R' ? Qt::Key_Right
                            : k == u'U' ? Qt::Key_Up
                            : k == u'D' ? Qt::Key_Down
                            : k == u'H' ? Qt::Key_Home
                            : k == u'E' ? Qt::Key_End
                                        : Qt::Key_Space;
        // The focused widget is looked up for each key, because the key before may have moved the
        // focus to another button.
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QToolButton *expected = selector == 9 ? panel.rowButton(match) : panel.button(match, selector);
    QCOMPARE(panel.focusButton(), expected);
    QVERIFY(expected->hasFocus());
    // Still one stop of the Tab key, wherever the arrows went.
    int stops = 0;
    for (QWidget *w : panel.findChildren<QWidget *>())
        stops += w->focusPolicy() != Qt::NoFocus ? 1 : 0;
    QCOMPARE(stops, 1);
    // What Space pressed, as "match:buttons down" ("#" mixed, then the tips).
    QStringList down;
    for (int m = 1; m <= 13; ++m) {
        QString text;
        if (panel.isMixed(m))
            text += QLatin1Char('#');
        // tipsText() leaves the mixed button out, so the "#" is added separately.
        text += panel.tipsText(m);
        if (!text.isEmpty())
            down += QStringLiteral("%1:%2").arg(m).arg(text);
    }
    // Covers all 13 matches, so a press that landed in a wrong row fails as well.
    QCOMPARE(down.join(QLatin1Char(' ')), pressed);
}

void TestTipPatternPanel::rowToggle_data()
{
    // The tips decide, not the mixed button: with no tip pressed the row opens fully, and with at
    // least one it is released. That is why "#" opens while "#0" releases.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty row opens fully") << QString() << QStringLiteral("#102");
    QTest::newRow("only mixed pressed opens fully") << QStringLiteral("#") << QStringLiteral("#102");
    QTest::newRow("only tip 2 releases all, mixed too") << QStringLiteral("2") << QString();
    QTest::newRow("only tip 1 releases all") << QStringLiteral("1") << QString();
    QTest::newRow("mixed and tip 0 release all") << QStringLiteral("#0") << QString();
    QTest::newRow("full row releases all") << QStringLiteral("#102") << QString();
}

void TestTipPatternPanel::rowToggle()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    TipPatternPanel panel;
    // A match in the middle, so that there is a neighbour on each side.
    const int m = 6;
    clickFaces(panel, m, before);
    // Neighbours hold states a wrong row index would disturb.
    clickFaces(panel, m - 1, QStringLiteral("1"));
    clickFaces(panel, m + 1, QStringLiteral("#2"));
    // Makes sure of the starting state before the row button is tried.
    QCOMPARE(rowState(panel, m), before);

    QTest::mouseClick(panel.rowButton(m), Qt::LeftButton);
    QCOMPARE(rowState(panel, m), after);
    QCOMPARE(rowState(panel, m - 1), QStringLiteral("1"));
    QCOMPARE(rowState(panel, m + 1), QStringLiteral("#2"));
}

void TestTipPatternPanel::selectors_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("name");
    QTest::newRow("1 names tip 1") << 1 << QStringLiteral("1");
    QTest::newRow("0 names tip 0") << 0 << QStringLiteral("0");
    QTest::newRow("2 names tip 2") << 2 << QStringLiteral("2");
    QTest::newRow("3 names mixed") << 3 << QStringLiteral("mix");
    QTest::newRow("4 names mixed") << 4 << QStringLiteral("mix");
    QTest::newRow("5 names mixed") << 5 << QStringLiteral("mix");
    QTest::newRow("-1 names mixed") << -1 << QStringLiteral("mix");
}

void TestTipPatternPanel::selectors()
{
    QFETCH(int, selector);
    QFETCH(QString, name);
    TipPatternPanel panel;
    const int m = 9;
    // The row's name tells which kind of button is expected; the checks below depend on it and not
    // on the selector's number.
    const bool mixed = name == QLatin1String("mix");

    panel.setButton(m, selector, true);
    // Exactly the named button of the whole panel is pressed.
    for (QToolButton *b : panel.findChildren<QToolButton *>())
        QCOMPARE(b->isChecked(), b->objectName() == QStringLiteral("VTP_btn_%1_").arg(m) + name);
    // What was set through a selector must be found through the same one. The 7 below was never
    // used for setting, yet it reads the mixed button too.
    QVERIFY(panel.isButtonDown(m, selector));
    QCOMPARE(panel.isMixed(m), mixed);
    QCOMPARE(panel.isButtonDown(m, 7), mixed);
    for (int tip : {1, 0, 2})
        QCOMPARE(panel.isButtonDown(m, tip), tip == selector);

    panel.setButton(m, selector, false);
    QCOMPARE(rowState(panel, m), QString());

    // Sets the mixed button without a selector, to see that the reading side maps numbers as the
    // writing side does.
    panel.setMixed(m, true);
    QCOMPARE(panel.isButtonDown(m, selector), mixed);
}

void TestTipPatternPanel::matchesOutsideRange()
{
    TipPatternPanel panel;
    // The numbers next to both ends of 1 to 13, and a negative one. Setting does nothing, and
    // reading gives false or an empty string.
    for (int m : {0, 14, -1}) {
        panel.setButton(m, 1, true);
        panel.setMixed(m, true);
        QVERIFY(!panel.isButtonDown(m, 1));
        QVERIFY(!panel.isMixed(m));
        QCOMPARE(panel.tipsText(m), QString());
    }
    // An unchanged pattern shows that the calls did not land in some valid row instead.
    QCOMPARE(panel.pattern(), TipPattern());
}

void TestTipPatternPanel::tipsText_data()
{
    QTest::addColumn<QString>("pressed"); // in the order the user presses them
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("1") << QStringLiteral("1") << QStringLiteral("1");
    QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("2") << QStringLiteral("2") << QStringLiteral("2");
    // The text lists tips in the order of the buttons, 1, 0, 2, whatever the order of the clicks.
    QTest::newRow("2 then 1 reads 12") << QStringLiteral("21") << QStringLiteral("12");
    QTest::newRow("0 then 1 reads 10") << QStringLiteral("01") << QStringLiteral("10");
    QTest::newRow("2 then 0 reads 02") << QStringLiteral("20") << QStringLiteral("02");
    QTest::newRow("all three reads 102") << QStringLiteral("210") << QStringLiteral("102");
    QTest::newRow("mixed does not count") << QStringLiteral("#2") << QStringLiteral("2");
}

void TestTipPatternPanel::tipsText()
{
    QFETCH(QString, pressed);
    QFETCH(QString, text);
    TipPatternPanel panel;
    // Uses the last match and then checks the one before it, which must stay empty.
    clickFaces(panel, 13, pressed);
    QCOMPARE(panel.tipsText(13), text);
    QCOMPARE(panel.tipsText(12), QString());
}

void TestTipPatternPanel::stateButtonsToggleIndependently_data()
{
    QTest::addColumn<int>("selector");
    QTest::newRow("#") << -1;
    QTest::newRow("1") << 1;
    QTest::newRow("0") << 0;
    QTest::newRow("2") << 2;
}

void TestTipPatternPanel::stateButtonsToggleIndependently()
{
    QFETCH(int, selector);
    TipPatternPanel panel;
    const int m = 1;
    // The other three of the row are pressed; clicking this one must not move them.
    for (int other : {-1, 1, 0, 2}) {
        if (other != selector)
            panel.setButton(m, other, true);
    }
    // The first click completes the row and the second takes back just this button. The other
    // three are down throughout, so the buttons do not exclude one another.
    QTest::mouseClick(panel.button(m, selector), Qt::LeftButton);
    QCOMPARE(rowState(panel, m), QStringLiteral("#102"));
    QTest::mouseClick(panel.button(m, selector), Qt::LeftButton);
    QVERIFY(!panel.isButtonDown(m, selector));
    for (int other : {-1, 1, 0, 2}) {
        if (other != selector)
            QVERIFY(panel.isButtonDown(m, other));
    }
    QCOMPARE(rowState(panel, m + 1), QString());
}

void TestTipPatternPanel::showRows_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("5") << 5;
    QTest::newRow("13") << 13;
    QTest::newRow("0") << 0;
}

void TestTipPatternPanel::showRows()
{
    QFETCH(int, n);
    TipPatternPanel panel;
    panel.show();
    // isVisible() is true only if the parent is shown as well, so the panel has to be on the
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Starts from one open row, so the call under test must open rows for 5 and 13 and close one
    // for 0.
    panel.showRows(1);
    panel.showRows(n);
    for (int m = 1; m <= 13; ++m) {
        const bool shown = m <= n;
        for (int selector : {-1, 1, 0, 2}) {
            QToolButton *b = panel.button(m, selector);
            QCOMPARE(b->isVisible(), shown);
            QCOMPARE(b->isEnabled(), shown);
        }
        // The row buttons stay visible and usable for all 13 matches, even with showRows(0).
        QVERIFY(panel.rowButton(m)->isVisible());
        QVERIFY(panel.rowButton(m)->isEnabled());
    }
}

void TestTipPatternPanel::patternRoundTrip()
{
    TipPattern p;
    p.setMixed(1, true);
    p.setButton(1, 1, true);
    p.setButton(1, 2, true);
    p.setButton(4, 0, true);
    p.setButton(7, 2, true);
    // Pressed after the 2, yet the text checked below is "12".
    p.setButton(7, 1, true);
    p.setMixed(13, true);

    TipPatternPanel panel;
    clickFaces(panel, 10, QStringLiteral("#10")); // state that setPattern must clear
    panel.setPattern(p);
    QCOMPARE(panel.pattern(), p);
    for (int m = 1; m <= 13; ++m) {
        // Asks the panel and the pattern the same question for each button, so both must agree on
        // selectors as well as on state.
        for (int selector : {-1, 1, 0, 2})
            QCOMPARE(panel.isButtonDown(m, selector), p.isButtonDown(m, selector));
        QCOMPARE(panel.tipsText(m), p.tipsText(m));
    }
    QCOMPARE(panel.tipsText(7), QStringLiteral("12"));

    // What the user clicks is what pattern() reads.
    QTest::mouseClick(panel.button(4, 1), Qt::LeftButton);
    p.setButton(4, 1, true);
    QCOMPARE(panel.pattern(), p);
}

void TestTipPatternPanel::allOnAllOff()
{
    // The main window's Spust. and Vypni: selectors 0, 1, 2 and 3 for every match.
    TipPatternPanel panel;
    // The release starts from a panel with everything pressed, left by the first pass, so a button
    // that was skipped would stay down and be seen.
    for (bool pressed : {true, false}) {
        for (int m = 1; m <= 13; ++m) {
            // The 3 reaches the mixed button, as any number other than 0, 1 and 2 does.
            for (int selector : {0, 1, 2, 3})
                panel.setButton(m, selector, pressed);
        }
        for (int m = 1; m <= 13; ++m) {
            QCOMPARE(rowState(panel, m), pressed ? QStringLiteral("#102") : QString());
            QCOMPARE(panel.tipsText(m), pressed ? QStringLiteral("102") : QString());
        }
        QCOMPARE(panel.pattern().hasMixed(), pressed);
    }
}

// Starts a QApplication, which widgets, clicks and focus need.
QTEST_MAIN(TestTipPatternPanel)
#include "tst_tippatternpanel.moc"
