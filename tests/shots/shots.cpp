// Draws the main windows into PNG files: the main window after a run, in the middle of a slow run
// (driven through the generation clock), the message box, the winnings window, the progress
// window, the configuration and printer set-up dialogs, and a full table at its last columns.

#include "ModalAnswer.h"
#include "TempSettings.h"
#include "app/Help.h"
#include "app/InfoWindows.h"
#include "app/VT_Konfig.h"
#include "app/VT_MainForm.h"
#include "app/VT_Postep.h"
#include "app/Windows.h"
#include "app/uTMbox.h"
#include "core/Settings.h"
#include "systems/SystemTableModel.h"
#include "systems/VantorPanelcz.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Windows::setUpApplication();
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
    // Active, so the keyboard focus (back on Start after the run) shows.
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("the main window did not become active");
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

    ShowHelp(0);
    QApplication::processEvents();
    save(Windows::Help(), "help.png");
    Windows::Help()->close();

    // The progress window at its end, the configuration dialog and the printer set-up.
    Windows::Postep()->start(10);
    Windows::Postep()->bar()->setValue(10);
    QApplication::processEvents();
    save(Windows::Postep(), "progress.png");
    Windows::Postep()->finish();
    answerNextModal([](QWidget *modal) {
        save(modal, "konfig.png");
        static_cast<QDialog *>(modal)->reject();
    });
    Windows::Konfig()->exec();
    answerNextModal([](QWidget *modal) {
        save(modal, "printer.png");
        static_cast<QDialog *>(modal)->reject();
    });
    f->Drukarka1->trigger();

    // A full table, scrolled to its six-digit column numbers.
    f->GradBtn6Click();
    for (QSlider *bar : {f->tb1min, f->tbXmin, f->tb2min})
        bar->setValue(0);
    for (QSlider *bar : {f->tb1max, f->tbXmax, f->tb2max})
        bar->setValue(13);
    f->rgGwarButtons->button(0)->setChecked(true);
    f->StartClick();
    f->gWyniki->scrollToColumn(399980);
    QApplication::processEvents();
    save(f, "main-full.png");

    Windows::destroyAll();
    return 0;
}
