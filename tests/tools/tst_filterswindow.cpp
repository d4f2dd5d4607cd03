#include "ModalAnswer.h"
#include "ProgramWindows.h"
#include "TempSettings.h"
#include "ToolFixtures.h"
#include "app/MainWindow.h"
#include "app/Windows.h"
#include "core/Settings.h"
#include "systems/CurrentSystem.h"
#include "systems/RangePanel.h"
#include "systems/TipPatternPanel.h"
#include "tools/FilterRules.h"
#include "tools/FiltersWindow.h"
#include "ui/Help.h"
#include "ui/MessageDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QScrollArea>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Answers the message box that the next step opens with OK and gives its text.
void expectMessage(QString *text)
{
    answerNextModal([text](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        QVERIFY(box);
        *text = box->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
}

// Every tip allowed in every match.
TipPattern openPattern()
{
    TipPattern p;
    for (int m = 1; m <= 13; ++m) {
        p.setMixed(m, true);
        for (int selector : {1, 0, 2})
            p.setButton(m, selector, true);
    }
    return p;
}

//   1: 1010101010101  changes 12          fails changes 0-6
//   2: 1111100000222  run 5               fails series 1-4
//   3: 1100110011002  changes 6, run 2    passes (unselected)
//   4: 1110002221110  changes 4, run 3    passes
//   5: 2222222222222  run 13, changes 0   fails series
const QStringList kColumns = {QStringLiteral("1,0,1,0,1,0,1,0,1,0,1,0,1"), QStringLiteral("1,1,1,1,1,0,0,0,0,0,2,2,2"),
                              QStringLiteral("1,1,0,0,1,1,0,0,1,1,0,0,2"), QStringLiteral("1,1,1,0,0,0,2,2,2,1,1,1,0"),
                              QStringLiteral("2,2,2,2,2,2,2,2,2,2,2,2,2")};

const QByteArray kRules = "series 2 0-4\n"
                          "changes 3-9\n"
                          "group 1-2,5-7 tips 1,2 count 1-3\n"
                          "group 8 tips 0 count 0-1\n"
                          "tolerance 1\n"
                          "base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 0-13\n"
                          "odds 5.5-100\n"
                          "outsiders 0-3\n";

} // namespace

class TestFiltersWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void countsAndPasses();
    void faultNamesItsControl();
    void rulesFileRoundTrip();
    void badRulesFileChangesNothing();
    void lastSetKeptInSettings();
    void countLabelFollowsItsSwitch_data();
    void countLabelFollowsItsSwitch();
    void restrictAloneIsKept();
    void estimatesMissingSaysSo();
    void openedFromTheMenu();
    void startKeepsToTheFilteredResults();
    void fitsTheScreen();
    void tabRunsTopToBottomRowByRow();
    void altLetters_data();
    void altLetters();
    void escapeCloses_data();
    void escapeCloses();

private:
    TempSettings m_temp;
};

void TestFiltersWindow::initTestCase()
{
    createWindowsWithHelpOff();
}

void TestFiltersWindow::cleanupTestCase()
{
    Windows::destroyAll();
}

void TestFiltersWindow::countsAndPasses()
{
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("11011"));
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    QVERIFY(!dlg.isModal());
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.showTool();
    dlg.m_changesBox->setChecked(true);
    dlg.m_changes.lowest->setValue(0);
    dlg.m_changes.highest->setValue(6);
    dlg.m_seriesBox->setChecked(true);
    dlg.m_series.highest->setValue(4);
    dlg.recount();
    QCOMPARE(dlg.m_countLabels[0]->text(), QStringLiteral("vyhovují 2 z 4"));
    QCOMPARE(dlg.m_countLabels[1]->text(), QStringLiteral("vyhovují 3 z 4"));
    QCOMPARE(dlg.m_countLabels[2]->text(), QStringLiteral("vypnuto"));
    QCOMPARE(dlg.m_allLabel->text(), QStringLiteral("Všem podmínkám vyhovuje 1 z 4 vybraných kombinací"));

    QSignalSpy written(&dlg, &FiltersWindow::countLineWritten);
    QTest::mouseClick(dlg.m_removeButton, Qt::LeftButton);
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("00010"));
    QCOMPARE(system.countLine(), QStringLiteral("Zbývajících kombinací: 1 (Všechny kombinace: 5)"));
    // The line a click in the table leaves, not another wording of its own.
    QCOMPARE(system.countLine(), system.table().countLineText());
    QCOMPARE(written.size(), 1);
    QCOMPARE(dlg.m_allLabel->text(), QStringLiteral("Všem podmínkám vyhovuje 1 z 1 vybrané kombinace"));
    QTest::mouseClick(dlg.m_addButton, Qt::LeftButton);
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("00110"));

    // A change of the system recounts by itself, shortly after.
    system.toggleColumn(1);
    QTRY_COMPARE(dlg.m_allLabel->text(), QStringLiteral("Všem podmínkám vyhovují 2 z 3 vybraných kombinací"));
    dlg.hide();
}

void TestFiltersWindow::faultNamesItsControl()
{
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("11111"));
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    dlg.showTool();
    dlg.m_groups[1].on->setChecked(true);
    dlg.m_groups[1].matches->setText(QStringLiteral("1, 14"));
    dlg.m_groups[1].tips[0]->setChecked(true);
    dlg.recount();
    const QString fault = QStringLiteral("Skupina 2: „14“ leží mimo 1 až 13.");
    QCOMPARE(dlg.m_statusLabel->text(), fault);
    QVERIFY(dlg.m_allLabel->text().isEmpty());
    QString text;
    expectMessage(&text);
    QTest::mouseClick(dlg.m_removeButton, Qt::LeftButton);
    QCOMPARE(text, fault);
    QCOMPARE(ToolFixtures::flags(system), QStringLiteral("11111"));

    // No tip ticked, no match written: each said in words of its own.
    dlg.m_groups[1].tips[0]->setChecked(false);
    QCOMPARE(dlg.rules().error(), QStringLiteral("Skupina 2: zaškrtněte tipy, které se počítají."));
    dlg.m_groups[1].matches->clear();
    QCOMPARE(dlg.rules().error(), QStringLiteral("Skupina 2: zapište zápasy skupiny, např. 1,2,5-7."));
    dlg.m_groups[1].on->setChecked(false);
    dlg.m_bases[0].on->setChecked(true);
    dlg.m_bases[0].column->setText(QStringLiteral("1 X 2"));
    QCOMPARE(dlg.rules().error(), QStringLiteral("Sloupec 1: základní sloupec musí mít 13 tipů (zapsáno 3)."));
    dlg.hide();
}

void TestFiltersWindow::rulesFileRoundTrip()
{
    CurrentSystem system;
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    const Filters::Rules original = FilterRules::parse(kRules).value();
    dlg.setRules(original);
    QVERIFY(dlg.rules());
    QVERIFY(dlg.rules().value() == original);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pravidla.txt"));
    dlg.setChooser([file](bool) { return file; });
    dlg.saveRules();
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("# Losar: pravidla filtrů\n") + kRules);

    dlg.setRules(Filters::Rules());
    QVERIFY(dlg.rules().value() == Filters::Rules());
    dlg.openRules();
    QVERIFY(dlg.rules().value() == original);

    // A save that fails names the file and the system's reason, and leaves the old file whole.
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/pravidla.txt"));
    dlg.setChooser([missing](bool) { return missing; });
    QString text;
    expectMessage(&text);
    dlg.saveRules();
    QVERIFY2(text.startsWith(QStringLiteral("Soubor „%1“ nelze zapsat.\n").arg(missing)) &&
                 text.size() > QStringLiteral("Soubor „%1“ nelze zapsat.\n").arg(missing).size(),
             qPrintable(text));
    QFile again(file);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), before);

    // A cancelled dialog changes nothing.
    dlg.setChooser([](bool) { return QString(); });
    dlg.setRules(Filters::Rules());
    dlg.openRules();
    QVERIFY(dlg.rules().value() == Filters::Rules());
}

void TestFiltersWindow::badRulesFileChangesNothing()
{
    CurrentSystem system;
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    const Filters::Rules original = FilterRules::parse(kRules).value();
    dlg.setRules(original);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zle.txt"));
    QFile bad(file);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("changes 1-3\nseries 9-2\n");
    bad.close();
    dlg.setChooser([file](bool) { return file; });
    QString text;
    expectMessage(&text);
    dlg.openRules();
    QCOMPARE(text, QStringLiteral("Pravidla „%1“ nelze načíst.\nŘádek 2: v rozsahu „9-2“ je MIN větší než MAX.").arg(file));
    QVERIFY(dlg.rules().value() == original);

    // A folder is no rules file.
    dlg.setChooser([&dir](bool) { return dir.path(); });
    expectMessage(&text);
    dlg.openRules();
    QVERIFY(text.endsWith(QStringLiteral("Není to obyčejný soubor.")));
    QVERIFY(dlg.rules().value() == original);
}

void TestFiltersWindow::lastSetKeptInSettings()
{
    CurrentSystem system;
    {
        FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
        dlg.showTool();
        dlg.setRules(FilterRules::parse(kRules).value());
        dlg.hide();
    }
    QCOMPARE(settings().Filtry.join(QLatin1Char('\n')) + QLatin1Char('\n'), QString::fromUtf8(kRules));
    // Read back from the file, as at the next start.
    Settings fresh;
    LoadSettings(fresh, settingsFilePath());
    QCOMPARE(fresh.Filtry, settings().Filtry);
    FiltersWindow again(system, openPattern, [] { return std::nullopt; });
    QVERIFY(again.rules().value() == FilterRules::parse(kRules).value());
}

// Each condition's switch turns on its own count label and no other: a group counts under
// "lGroups", a base column under "lBases", whichever row of them is ticked.
void TestFiltersWindow::countLabelFollowsItsSwitch_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("edits"); // objectName=text
    QTest::addColumn<QStringList>("ticks"); // further boxes to tick
    QTest::addColumn<QString>("label");

    QTest::newRow("series") << u"cbSeries"_s << QStringList() << QStringList() << u"lSeries"_s;
    QTest::newRow("changes") << u"cbChanges"_s << QStringList() << QStringList() << u"lChanges"_s;
    for (const int g : {1, 6})
        QTest::addRow("group %d", g) << u"cbGroup%1"_s.arg(g) << QStringList{u"eGroup%1Matches=1-3"_s.arg(g)}
                                     << QStringList{u"cbGroup%1Tip0"_s.arg(g)} << u"lGroups"_s;
    for (const int b : {1, 4})
        QTest::addRow("base column %d", b) << u"cbBase%1"_s.arg(b) << QStringList{u"eBase%1=1021021021021"_s.arg(b)}
                                           << QStringList() << u"lBases"_s;
}

void TestFiltersWindow::countLabelFollowsItsSwitch()
{
    QFETCH(QString, box);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, ticks);
    QFETCH(QString, label);

    settings().Filtry.clear();
    settings().FiltryOmezit = false;
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("11011"));
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    dlg.showTool();
    const QStringList labels = {u"lSeries"_s, u"lChanges"_s, u"lGroups"_s, u"lBases"_s, u"lOdds"_s};
    for (const QString &name : labels) {
        auto *l = dlg.findChild<QLabel *>(name);
        QVERIFY2(l, qPrintable(name));
        QTRY_COMPARE(l->text(), u"vypnuto"_s);
    }
    for (const QString &edit : edits) {
        auto *e = dlg.findChild<QLineEdit *>(edit.section(u'=', 0, 0));
        QVERIFY2(e, qPrintable(edit));
        e->setText(edit.section(u'=', 1));
    }
    for (const QString &tick : ticks) {
        auto *t = dlg.findChild<QCheckBox *>(tick);
        QVERIFY2(t, qPrintable(tick));
        t->setChecked(true);
    }
    auto *on = dlg.findChild<QCheckBox *>(box);
    QVERIFY2(on, qPrintable(box));
    on->setChecked(true);
    auto *counted = dlg.findChild<QLabel *>(label);
    // Counting, the verb agreeing with the count ("vyhovuje 1", "vyhovují 4", "vyhovuje 0").
    static const QRegularExpression counting(u"^(vyhovuje|vyhovují) (\\d+) z 4$"_s);
    QTRY_VERIFY2(counting.match(counted->text()).hasMatch(), qPrintable(counted->text()));
    const QRegularExpressionMatch count = counting.match(counted->text());
    const int meeting = count.captured(2).toInt();
    QCOMPARE(count.captured(1), meeting >= 2 && meeting <= 4 ? u"vyhovují"_s : u"vyhovuje"_s);
    for (const QString &name : labels) {
        if (name != label)
            QCOMPARE(dlg.findChild<QLabel *>(name)->text(), u"vypnuto"_s);
    }
    // And off again.
    on->setChecked(false);
    QTRY_COMPARE(counted->text(), u"vypnuto"_s);
    dlg.hide();
    settings().Filtry.clear();
}

// Ticking or clearing Omezit výsledky alone, the conditions unchanged, is kept in the settings
// file when the window closes, and so read at the next start.
void TestFiltersWindow::restrictAloneIsKept()
{
    settings().Filtry = {u"changes 3-9"_s};
    settings().FiltryOmezit = false;
    QVERIFY(SaveSettings());
    CurrentSystem system;
    for (const bool restrict : {true, false}) {
        FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
        dlg.showTool();
        auto *box = dlg.findChild<QCheckBox *>(u"cbOmezit"_s);
        QVERIFY(box);
        QCOMPARE(box->isChecked(), !restrict);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->isChecked(), restrict);
        dlg.hide();
        QCOMPARE(settings().FiltryOmezit, restrict);
        QCOMPARE(settings().Filtry, QStringList{u"changes 3-9"_s});
        Settings fresh;
        LoadSettings(fresh, settingsFilePath());
        QCOMPARE(fresh.FiltryOmezit, restrict);
        QCOMPARE(fresh.Filtry, QStringList{u"changes 3-9"_s});
    }
    settings().Filtry.clear();
    settings().FiltryOmezit = false;
    QVERIFY(SaveSettings());
}

void TestFiltersWindow::estimatesMissingSaysSo()
{
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("11111"));
    std::optional<Filters::Probabilities> estimates;
    FiltersWindow dlg(system, openPattern, [&estimates] { return estimates; });
    dlg.setRules(Filters::Rules()); // not the set an earlier test left in the settings
    dlg.showTool();
    dlg.m_rankBoxes[0]->setChecked(true);
    dlg.recount();
    QVERIFY(dlg.m_estimatesLabel->isVisible());
    QCOMPARE(dlg.m_countLabels[4]->text(), QStringLiteral("vyhovuje 0 z 5"));
    Filters::Probabilities p{};
    for (auto &m : p)
        m = {0.5, 0.3, 0.2};
    estimates = p;
    dlg.recount();
    QVERIFY(!dlg.m_estimatesLabel->isVisible());
    QCOMPARE(dlg.m_countLabels[4]->text(), QStringLiteral("vyhovuje 5 z 5"));
    // At least 7 favourites ("1"): columns 2 (5 ones), 3 (6), 4 (6) fail, 1 (7) passes, 5 (0) fails.
    dlg.m_ranks[0].lowest->setValue(7);
    dlg.recount();
    QCOMPARE(dlg.m_countLabels[4]->text(), QStringLiteral("vyhovuje 1 z 5"));
    dlg.hide();
}

void TestFiltersWindow::openedFromTheMenu()
{
    auto *action = Windows::mainWindow()->findChild<QAction *>(QStringLiteral("Filtry1"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("&Filtry…"));
    action->trigger();
    QVERIFY(Windows::filtersWindow()->isVisible());
    QCOMPARE(Windows::filtersWindow()->windowTitle(), QStringLiteral("Filtry"));
    Windows::filtersWindow()->hide();
}

// "Omezit výsledky": Start builds the full system of the results the filters allow, and the
// count panel says the results are restricted; the economical reduction and the proof work on
// the same results. Five open matches, the other eight without a tip
// (they allow every tip), at most one change of tip: 3 words without a change, 4 * 3 * 2 with one.
void TestFiltersWindow::startKeepsToTheFilteredResults()
{
    MainWindow *f = Windows::mainWindow();
    FiltersWindow *filters = Windows::filtersWindow();
    setUpRun({1, 2, 3, 4, 5});
    auto *label = f->findChild<QLabel *>(QStringLiteral("lOmezit"));
    QVERIFY(label);
    QVERIFY(!label->isVisibleTo(f));

    filters->setRules(FilterRules::parse("changes 0-1").value());
    filters->m_restrictBox->setChecked(true);
    QVERIFY(label->isVisibleTo(f));
    QVERIFY(settings().FiltryOmezit);
    f->start();
    QCOMPARE(f->system().columnCount(), 27);

    // Filters that hold a fault stop Start before anything changes.
    filters->m_groups[0].on->setChecked(true);
    QString text;
    expectMessage(&text);
    f->start();
    QCOMPARE(text, QStringLiteral("Výsledky omezují filtry, ale ty nejsou v pořádku.\n"
                                  "Skupina 1: zapište zápasy skupiny, např. 1,2,5-7."));
    QCOMPARE(f->system().columnCount(), 27);
    filters->m_groups[0].on->setChecked(false);

    // Each run from here on sets the one before it aside unsaved.
    f->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });

    // The economical reduction to "12" over the same 27 results, proven over them; the proof over
    // every result then finds one the system leaves far behind.
    f->m_guaranteeButtons->button(1)->setChecked(true);
    f->m_economicalCheck->setChecked(true);
    f->start();
    const int economical = f->system().columnCount();
    QVERIFY(economical > 0 && economical < 27);
    expectMessage(&text);
    f->verifyGuarantee();
    QVERIFY2(text.startsWith(QStringLiteral("Záruka 12 platí: nejhorší z 27 výsledků, které filtry připouštějí, má ")),
             qPrintable(text));
    filters->m_restrictBox->setChecked(false);
    expectMessage(&text);
    f->verifyGuarantee();
    QVERIFY2(text.startsWith(QStringLiteral("Záruka 12 neplatí: výsledek ")), qPrintable(text));
    f->m_economicalCheck->setChecked(false);
    f->m_guaranteeButtons->button(0)->setChecked(true);

    QVERIFY(!label->isVisibleTo(f));
    f->start();
    f->setSaveQuestion({});
    QCOMPARE(f->system().columnCount(), 243);
}

// All of the window lies on the screen, also on one smaller than the conditions need (the test
// platform's screen is 800 x 600): the conditions scroll, the buttons stay in sight.
void TestFiltersWindow::fitsTheScreen()
{
    CurrentSystem system;
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    dlg.showTool();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QRect room = dlg.screen()->availableGeometry();
    QVERIFY2(room.contains(dlg.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                            .arg(dlg.frameGeometry().width())
                            .arg(dlg.frameGeometry().height())
                            .arg(dlg.frameGeometry().x())
                            .arg(dlg.frameGeometry().y())
                            .arg(room.width())
                            .arg(room.height())));
    QVERIFY(dlg.m_closeButton->isVisible());
    QVERIFY(room.contains(dlg.m_closeButton->mapToGlobal(dlg.m_closeButton->rect().bottomRight())));
    dlg.hide();
}

// Where a control stands in the window as the user reads it: the conditions as laid out in their
// scrolled widget (whatever the scrolling), everything below them after.
QPoint readingPlace(const FiltersWindow &dlg, const QWidget *w)
{
    const auto *conditions = dlg.findChild<QWidget *>(QStringLiteral("wConditions"));
    const QPoint centre = w->rect().center();
    if (conditions->isAncestorOf(w))
        return w->mapTo(conditions, centre);
    return w->mapTo(&dlg, centre) + QPoint(0, conditions->height() + 100000);
}

// Tab visits every control once, top to bottom and within a row from left to right (the tick, the
// text, the tips, the range), and comes back to the first; the control it lands on is scrolled
// into sight (the test screen is too low for all conditions).
void TestFiltersWindow::tabRunsTopToBottomRowByRow()
{
    CurrentSystem system;
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    dlg.showTool();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    const auto *scroll = dlg.findChild<QScrollArea *>(QStringLiteral("sbConditions"));
    QVERIFY(scroll);
    QVERIFY2(scroll->widget()->height() > scroll->viewport()->height(), "the conditions do not scroll here");

    QList<QWidget *> controls;
    for (QWidget *w : dlg.findChildren<QWidget *>())
        if (w->isVisibleTo(&dlg) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            controls << w;
    dlg.m_seriesBox->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg.m_seriesBox));

    QList<QWidget *> visited = {dlg.m_seriesBox};
    for (int step = 0; step < controls.size(); ++step) {
        QWidget *from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget *to = QApplication::focusWidget();
        QVERIFY(to && to != from);
        if (step == controls.size() - 1) {
            QCOMPARE(to, static_cast<QWidget *>(dlg.m_seriesBox));
            break;
        }
        const QPoint a = readingPlace(dlg, from);
        const QPoint b = readingPlace(dlg, to);
        const bool sameRow = std::abs(a.y() - b.y()) <= 4;
        QVERIFY2(sameRow ? b.x() > a.x() : b.y() > a.y(),
                 qPrintable(QStringLiteral("%1 (%2, %3) → %4 (%5, %6)")
                                .arg(from->objectName())
                                .arg(a.x())
                                .arg(a.y())
                                .arg(to->objectName())
                                .arg(b.x())
                                .arg(b.y())));
        if (scroll->widget()->isAncestorOf(to)) {
            const QRect shown(to->mapTo(scroll->viewport(), QPoint(0, 0)), to->size());
            QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(to->objectName()));
        }
        QVERIFY2(!visited.contains(to), qPrintable(to->objectName()));
        visited << to;
    }
    for (QWidget *w : controls)
        QVERIFY2(visited.contains(w), qPrintable(w->objectName() + QStringLiteral(" is never reached by Tab")));
    // The buttons and "Omezit výsledky" come last, in their reading order.
    const QList<QWidget *> last = {dlg.m_restrictBox, dlg.m_removeButton, dlg.m_addButton,  dlg.m_openButton,
                                   dlg.m_saveButton,  dlg.m_helpButton,   dlg.m_closeButton};
    QCOMPARE(visited.mid(visited.size() - last.size()), last);
    dlg.hide();
}

void TestFiltersWindow::altLetters_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("Odstraň nevyhovující") << QStringLiteral("bRemove") << int(Qt::Key_O);
    QTest::newRow("Přidej vyhovující") << QStringLiteral("bAdd") << int(Qt::Key_P);
    QTest::newRow("Otevři…") << QStringLiteral("bOpen") << int(Qt::Key_T);
    QTest::newRow("Ulož…") << QStringLiteral("bSave") << int(Qt::Key_U);
    QTest::newRow("Nápověda") << QStringLiteral("bPomoc") << int(Qt::Key_N);
    QTest::newRow("Zavři") << QStringLiteral("bClose") << int(Qt::Key_Z);
    QTest::newRow("Omezit výsledky") << QStringLiteral("cbOmezit") << int(Qt::Key_M);
}

// Alt with the underlined letter does what a click does, from wherever the focus is, and no other
// control of the window has that letter.
void TestFiltersWindow::altLetters()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    CurrentSystem system;
    ToolFixtures::load(system, kColumns, QStringLiteral("11011"));
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    QList<bool> chosen; // the chooser's calls: true for saving
    dlg.setChooser([&chosen](bool save) {
        chosen << save;
        return QString();
    });
    dlg.showTool();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // The longest run at most 4 alone, whatever an earlier test left in the settings.
    dlg.setRules(Filters::Rules());
    dlg.m_seriesBox->setChecked(true);
    dlg.m_series.highest->setValue(4);
    const bool restricted = dlg.restricts();

    auto *target = dlg.findChild<QAbstractButton *>(control);
    QVERIFY(target);
    const QKeySequence alt(Qt::ALT | Qt::Key(key));
    QCOMPARE(QKeySequence::mnemonic(target->text()), alt);
    QStringList sharing;
    for (const QAbstractButton *b : dlg.findChildren<QAbstractButton *>())
        if (b != target && QKeySequence::mnemonic(b->text()) == alt)
            sharing << b->objectName();
    QVERIFY2(sharing.isEmpty(), qPrintable(sharing.join(QStringLiteral(", "))));

    // Pressed in a field of the conditions, where a letter is text.
    dlg.m_groups[0].matches->setFocus();
    QTRY_VERIFY(dlg.m_groups[0].matches->hasFocus());
    QTest::keyClick(dlg.m_groups[0].matches, Qt::Key(key), Qt::AltModifier);

    // A letter presses its control as a click does, which a moment later does its work.
    HelpWindow *help = Windows::helpWindow();
    if (control == QLatin1String("bRemove")) {
        QTRY_COMPARE(ToolFixtures::flags(system), QStringLiteral("10010"));
    } else if (control == QLatin1String("bAdd")) {
        QTRY_COMPARE(ToolFixtures::flags(system), QStringLiteral("11111"));
    } else if (control == QLatin1String("bOpen")) {
        QTRY_COMPARE(chosen, QList<bool>{false});
    } else if (control == QLatin1String("bSave")) {
        QTRY_COMPARE(chosen, QList<bool>{true});
    } else if (control == QLatin1String("bPomoc")) {
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->context(), int(HelpContext::Filters));
        help->close();
    } else if (control == QLatin1String("bClose")) {
        QTRY_VERIFY(!dlg.isVisible());
    } else if (control == QLatin1String("cbOmezit")) {
        QTRY_COMPARE(dlg.restricts(), !restricted);
        dlg.m_restrictBox->setChecked(restricted);
    }
    QVERIFY(dlg.m_groups[0].matches->text().isEmpty());
    if (control != QLatin1String("bRemove") && control != QLatin1String("bAdd"))
        QCOMPARE(ToolFixtures::flags(system), QStringLiteral("11011"));
    if (control != QLatin1String("bOpen") && control != QLatin1String("bSave"))
        QVERIFY(chosen.isEmpty());
    if (control != QLatin1String("bClose"))
        QVERIFY(dlg.isVisible());
    dlg.hide();
}

void TestFiltersWindow::escapeCloses_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("the text of a group") << QStringLiteral("eGroup1Matches");
    QTest::newRow("a range box") << QStringLiteral("eSeriesMin");
    QTest::newRow("a percentage box") << QStringLiteral("eShareMax");
    QTest::newRow("the list of the series' tip") << QStringLiteral("cbSeriesTip");
    QTest::newRow("a tick") << QStringLiteral("cbOmezit");
    QTest::newRow("a button") << QStringLiteral("bAdd");
}

// Escape hides the window as the other tool windows do, from any control, with the conditions
// kept in the settings.
void TestFiltersWindow::escapeCloses()
{
    QFETCH(QString, focus);
    CurrentSystem system;
    FiltersWindow dlg(system, openPattern, [] { return std::nullopt; });
    dlg.showTool();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.m_changesBox->setChecked(true);
    dlg.m_changes.highest->setValue(7);
    auto *w = dlg.findChild<QWidget *>(focus);
    QVERIFY(w);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QVERIFY(settings().Filtry.contains(QStringLiteral("changes 0-7")));
    // Shown again, it holds what it held.
    dlg.showTool();
    QVERIFY(dlg.m_changesBox->isChecked());
    QCOMPARE(dlg.m_changes.highest->value(), 7);
    dlg.hide();
}

QTEST_MAIN(TestFiltersWindow)
#include "tst_filterswindow.moc"
