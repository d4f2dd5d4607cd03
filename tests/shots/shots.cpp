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
#include "results/VT_Edycja.h"
#include "results/VT_Kalkulator.h"
#include "results/VT_StatWynikow.h"
#include "results/VT_TestHistorie.h"
#include "HistoryRounds.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QDateEdit>
#include <QTableView>

#include <QApplication>
#include <QButtonGroup>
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

// The results history windows with a season of rounds: the history window, the row editor over
// its last row, the statistics and the history test of the main window's system.
void shootResults()
{
    TKalkulator history;
    TStatWynikow statistics(history.history());
    TEdycja editor(history.history());
    history.setStatisticsWindow(&statistics);
    history.setEditor(&editor);
    history.history().replace(makeRounds(QString::fromUtf16(
        u"02.09.2000|1021011201100;09.09.2000|1101220101021;16.09.2000|2110101120011;"
        u"23.09.2000|1012101102110;30.09.2000|0112011210101;07.10.2000|1110210021102;"
        u"14.10.2000|1201110210121;21.10.2000|1021011201100;28.10.2000|2101012110110;"
        u"04.11.2000|1102101021011;11.11.2000|1110220101102;18.11.2000|0121101102111;"
        u"25.11.2000|1012011211020;02.12.2000|1101210101102;09.12.2000|2011101120110;"
        u"10.03.2001|1201110210121;17.03.2001|11102-0101102")));
    history.history().setCurrent(16);
    history.show();
    if (!QTest::qWaitForWindowExposed(&history))
        qWarning("a results window was not exposed");
    QApplication::processEvents();
    save(&history, "results.png");

    editor.Data->setDate(QDate(2001, 3, 17));
    editor.setCells(history.history().round(16).results);
    editor.setCursorCell(5);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        qWarning("a results window was not exposed");
    QApplication::processEvents();
    save(&editor, "results-editor.png");
    editor.hide();

    statistics.show();
    if (!QTest::qWaitForWindowExposed(&statistics))
        qWarning("a results window was not exposed");
    QApplication::processEvents();
    save(&statistics, "results-statistics.png");
    statistics.hide();

    // A system near the season's rounds: each of them with one, two or three results changed.
    SystemTable system;
    int column = 0;
    for (int r = 0; r < 16; r += 2) {
        const Round &round = history.history().round(r);
        for (int changed = 0; changed < 4; ++changed) {
            std::array<std::uint8_t, 13> codes{};
            for (int m = 0; m < 13; ++m) {
                const char c = round.results[std::size_t(m)];
                const int digit = c == '1' ? 0 : c == '0' ? 1 : 2;
                const bool flip = m < changed * (r % 4 == 0 ? 1 : 2) && m % 2 == 0;
                codes[std::size_t(m)] = Cells::codeOfDigit(flip ? (digit + 1) % 3 : digit);
            }
            system.writeColumn(++column, codes.data(), true);
        }
    }
    system.setColumnCount(column);

    answerNextModal([](QWidget *modal) {
        save(modal, "results-history-test.png");
        static_cast<QDialog *>(modal)->reject();
    });
    ShowHistoryTest(history.history(), system, &history);
    history.hide();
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

    shootResults();

    ShowHelp(0);
    QApplication::processEvents();
    save(Windows::Help(), "help.png");
    Windows::Help()->close();

    Windows::destroyAll();
    return 0;
}
