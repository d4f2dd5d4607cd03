// Draws the main windows into PNG files: the main window after a run, in the middle of a slow run
// (driven through the generation clock), the message box and the winnings window.

#include "ModalAnswer.h"
#include "TempSettings.h"
#include "app/Help.h"
#include "app/InfoWindows.h"
#include "core/Settings.h"
#include "app/VT_MainForm.h"
#include "app/Windows.h"
#include "app/uTMbox.h"
#include "systems/VantorPanelcz.h"
#include "systems/CurrentSystem.h"
#include "systems/Generation.h"
#include "tools/VT_AnalizaDlg.h"
#include "tools/VT_Koszt.h"
#include "tools/VT_UsuwajForm.h"
#include "tools/testow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>
#include <QToolButton>
#include <QDir>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {

QString outDir;

void save(QWidget *w, const char *name)
{
    const QString file = QDir(outDir).filePath(QLatin1String(name));
    w->grab().save(file);
    qInfo("%s", qPrintable(file));
}

// The four system tools over a system of six open matches, the other seven fixed (one of them a
// double), reduced to guarantee 12: a system a player would test against a round.
void toolShots()
{
    TipPattern tips;
    for (int m = 1; m <= 13; ++m) {
        tips.setMixed(m, m <= 6);
        tips.setButton(m, 1, true);
        tips.setButton(m, 0, m <= 6 || m == 8);
        tips.setButton(m, 2, m <= 6);
    }
    Generator generator(tips, TipRanges{0, 13, 0, 13, 0, 13}, 1);
    generator.runAll();
    CurrentSystem system;
    const int kept = generator.kept();
    system.takeGenerated(generator.takeColumns(), kept);
    const auto pattern = [tips] { return tips; };

    TUsuwajForm usuwaj(system);
    for (int m : {1, 2, 3, 5})
        usuwaj.matchToggle(m)->setChecked(true);
    usuwaj.cb1->setChecked(true);
    usuwaj.e1min->setValue(3);
    usuwaj.showTool();
    usuwaj.bDelClick(usuwaj.bDel);
    QApplication::processEvents();
    save(&usuwaj, "tools-removeadd.png");
    usuwaj.hide();

    TAnalizaDlg analiza(system, pattern);
    analiza.analyze();
    analiza.show();
    QApplication::processEvents();
    save(&analiza, "tools-analysis.png");
    analiza.hide();

    TKoszt koszt(system, pattern);
    koszt.showTool();
    koszt.ObliczClick();
    QApplication::processEvents();
    save(&koszt, "tools-cost.png");
    koszt.hide();

    TFrmTest test(system);
    // The round's results: the first tip of every cell of the last selected column, so it wins;
    // a match with no tip in the pattern ended 1.
    int winner = system.table().columnCount();
    while (winner > 1 && !system.table().flag(winner))
        --winner;
    for (int m = 1; m <= 13; ++m) {
        const QString cell = system.table().cellText(winner, m);
        test.enterResult(cell.isEmpty() ? QStringLiteral("1") : cell.left(1));
    }
    test.btnTestujClick();
    test.enterResult(QStringLiteral("1"));
    test.enterResult(QStringLiteral("0"));
    test.show();
    QApplication::processEvents();
    save(&test, "tools-test.png");
    test.hide();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Losar 1 0 2"));
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(outDir);
    TempSettings temp;

    Windows::createAll();
    settings().PokazPomoc = false;
    TForm1 *f = Windows::Form1();
    f->resize(1180, 720);
    f->show();
    if (!QTest::qWaitForWindowExposed(f))
        qWarning("the main window was not exposed");

    // A pattern of six open mixed matches, two fixed ones, ranges and guarantee "11".
    for (int m : {1, 2, 3, 5, 8, 9})
        for (int s : {0, 1, 2, 3})
            f->VTP->SetButton(m, s, true);
    f->VTP->SetButton(4, 1, true);
    f->VTP->SetButton(4, 0, true);
    f->VTP->SetButton(6, 2, true);
    f->tb1max->setValue(5);
    f->tbXmax->setValue(4);
    f->tb2max->setValue(4);
    f->tb1min->setValue(1);
    f->rgGwarButtons->button(2)->setChecked(true);

    // Mid-run: a slow clock, and a picture once the estimate shows.
    qint64 now = 0;
    int looks = 0;
    f->setGenerationSlice(1);
    f->setGenerationClock([&] {
        if (f->isGenerating() && ++looks == 16)
            save(f, "main-running.png");
        return now += 1001;
    });
    f->StartClick();
    f->setGenerationClock({});
    f->setGenerationSlice(4096);
    for (int c : {3, 7, 8})
        f->gWynikiMouseDown(c);
    QApplication::processEvents();
    save(f, "main.png");

    answerNextModal([](QWidget *modal) {
        save(modal, "mbox.png");
        static_cast<TMBox *>(modal)->reject();
    });
    ShowMBox(QStringLiteral("Chceš určitě přerušit práci?"), 2);

    answerNextModal([](QWidget *modal) {
        save(modal, "winnings.png");
        static_cast<QDialog *>(modal)->reject();
    });
    Windows::Wygrane()->exec();

    answerNextModal([](QWidget *modal) {
        save(modal, "about.png");
        static_cast<QDialog *>(modal)->reject();
    });
    Windows::OProgramie()->exec();

    toolShots();

    ShowHelp(0);
    QApplication::processEvents();
    save(Windows::Help(), "help.png");
    Windows::Help()->close();

    Windows::destroyAll();
    return 0;
}
