// Draws the main windows into PNG files: the main window after a run, in the middle of a slow run
// (driven through the generation clock), the message box, the winnings window, the progress
// window, the configuration and printer set-up dialogs, and a full table at its last columns.

#include "SystemTableBuilder.h"
#include "ProgramWindows.h"
#include "ModalAnswer.h"
#include "TempSettings.h"
#include "ui/Help.h"
#include "app/InfoWindows.h"
#include "app/SettingsDialog.h"
#include "app/MainWindow.h"
#include "systems/RangePanel.h"
#include "ui/ProgressWindow.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"
#include "systems/SystemTableModel.h"
#include "systems/TipPatternPanel.h"
#include "print/PrintWindow.h"
#include "systems/CurrentSystem.h"
#include "results/RoundEditor.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsWindow.h"
#include "results/HistoryTestWindow.h"
#include "HistoryRounds.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QDateEdit>
#include <QTableView>
#include "systems/Generation.h"
#include "tools/AnalysisWindow.h"
#include "tools/CostWindow.h"
#include "tools/EstimatesWindow.h"
#include "tools/FilterRules.h"
#include "tools/FiltersWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>
#include <QToolButton>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QTabWidget>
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

// The printing window's three tabs with 100 columns (two of them switched off), the previews of a
// ticket and of a listing page, and the same jobs printed into PDF files beside the pictures.
void printingShots()
{
    CurrentSystem system;
    std::vector<std::uint8_t> codes;
    for (int c = 0; c < 102; ++c) {
        int v = c;
        for (int m = 1; m <= 13; ++m) {
            codes.push_back(m <= 5 ? Cells::codeOfDigit(v % 3) : m == 9 ? Cells::codeOf(QStringLiteral("10"))
                                                                          : Cells::codeOfDigit(Cells::Digit1));
            if (m <= 5)
                v /= 3;
        }
    }
    system.takeGenerated(std::move(codes), 102);
    system.toggleColumn(3);
    system.toggleColumn(10);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrintWindow w(system, printer);
    w.prepareForSystem(QStringLiteral("Drukowanie"));
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        qWarning("the printing window was not exposed");
    const char *tabs[] = {"print-settings.png", "print-tickets.png", "print-listing.png"};
    for (int i = 0; i < 3; ++i) {
        w.m_tabs->setCurrentIndex(i);
        QApplication::processEvents();
        save(&w, tabs[i]);
    }
    const auto grabPreview = [](const char *name) {
        answerNextModal([name](QWidget *modal) {
            QTest::qWait(300);
            save(modal, name);
            static_cast<QDialog *>(modal)->reject();
        });
    };
    grabPreview("print-preview-ticket.png");
    w.m_ticketsPreviewButton->click();
    grabPreview("print-preview-listing.png");
    w.m_listingPreviewButton->click();

    const auto pdf = [](const char *name) {
        return [name](QWidget *) { return QDir(outDir).filePath(QLatin1String(name)); };
    };
    w.setPdfChooser(pdf("print-tickets.pdf"));
    w.m_printTicketsButton->click();
    w.setPdfChooser(pdf("print-listing.pdf"));
    w.m_printListingButton->click();
    w.setPdfChooser(pdf("print-test.pdf"));
    answerNextModal([](QWidget *modal) { QTest::mouseClick(static_cast<MessageDialog *>(modal)->okButton(), Qt::LeftButton); });
    w.m_testPageButton->click();
    w.hide();
}

// The results history windows with a season of rounds: the history window, the row editor over
// its last row, the statistics and the history test of the main window's system.
void shootResults()
{
    ResultsWindow history;
    StatisticsWindow statistics(history.history());
    RoundEditor editor(history.history());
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

    editor.m_dateEdit->setDate(QDate(2001, 3, 17));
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
    SystemTableBuilder::setColumnCount(system, column);

    answerNextModal([](QWidget *modal) {
        save(modal, "results-history-test.png");
        static_cast<QDialog *>(modal)->reject();
    });
    showHistoryTest(history.history(), system, &history);
    history.hide();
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

    RemoveAddWindow removeAdd(system);
    for (int m : {1, 2, 3, 5})
        removeAdd.matchToggle(m)->setChecked(true);
    removeAdd.m_onesBox->setChecked(true);
    removeAdd.m_lowestOnes->setValue(3);
    removeAdd.showTool();
    removeAdd.runPass(removeAdd.m_removeButton);
    QApplication::processEvents();
    save(&removeAdd, "tools-removeadd.png");
    removeAdd.hide();

    AnalysisWindow analysis(system, pattern);
    analysis.analyze();
    analysis.show();
    QApplication::processEvents();
    save(&analysis, "tools-analysis.png");
    analysis.hide();

    CostWindow costWindow(system, pattern);
    costWindow.showTool();
    costWindow.compute();
    QApplication::processEvents();
    save(&costWindow, "tools-cost.png");
    costWindow.hide();

    // A Saturday's odds as a bookmaker prints them, and the prizes of a usual round.
    EstimatesWindow estimatesWindow(system);
    Estimates round;
    round.form = Estimates::Form::Odds;
    round.numbers = {{{1.85, 3.40, 4.20}, {2.10, 3.30, 3.50}, {2.75, 3.10, 2.60}, {1.45, 4.30, 6.50},
                      {3.60, 3.40, 2.05}, {2.20, 3.20, 3.30}, {1.60, 3.90, 5.40}, {2.45, 3.00, 2.95},
                      {1.95, 3.50, 3.80}, {4.80, 3.90, 1.65}, {2.30, 3.25, 3.05}, {1.70, 3.70, 4.80},
                      {2.60, 3.05, 2.75}}};
    estimatesWindow.showEstimates(round);
    const std::array<const char *, 4> prizes = {"1250000", "18500", "950", "120"};
    for (int k = 0; k < 4; ++k)
        estimatesWindow.prizeField(k)->setText(QLatin1String(prizes[static_cast<std::size_t>(k)]));
    estimatesWindow.showTool();
    estimatesWindow.computeFromFields();
    QApplication::processEvents();
    save(&estimatesWindow, "tools-estimates.png");
    estimatesWindow.hide();

    RoundTestWindow test(system);
    // The round's results: the first tip of every cell of the last selected column, so it wins;
    // a match with no tip in the pattern ended 1.
    int winner = system.table().columnCount();
    while (winner > 1 && !system.table().flag(winner))
        --winner;
    for (int m = 1; m <= 13; ++m) {
        const QString cell = system.table().cellText(winner, m);
        test.enterResult(cell.isEmpty() ? QStringLiteral("1") : cell.left(1));
    }
    test.runTest();
    test.enterResult(QStringLiteral("1"));
    test.enterResult(QStringLiteral("0"));
    test.show();
    QApplication::processEvents();
    save(&test, "tools-test.png");
    test.hide();

    // The filters over the same system, with estimates that favour the home side.
    Filters::Probabilities estimates{};
    for (auto &m : estimates)
        m = {0.5, 0.3, 0.2};
    FiltersWindow filtersWindow(system, pattern,
                                [estimates] { return std::optional<Filters::Probabilities>(estimates); });
    filtersWindow.setRules(
        FilterRules::parse("series 1-8\nchanges 3-12\ngroup 1-3 tips 2 count 0-2\n"
                           "base 1 X 2 1 1 1 1 1 1 1 1 1 1 hits 8-13\nodds 1-100\nfavourites 2-13\n")
            .value());
    filtersWindow.showTool();
    QApplication::processEvents();
    save(&filtersWindow, "tools-filters.png");
    filtersWindow.hide();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Windows::setUpApplication();
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(outDir);
    TempSettings temp;

    createWindowsWithHelpOff();
    MainWindow *f = Windows::mainWindow();
    // The systems drawn here are never kept: each is set aside without the save question.
    f->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });
    f->resize(1180, 720);
    f->show();
    if (!QTest::qWaitForWindowExposed(f))
        qWarning("the main window was not exposed");

    // A pattern of six open mixed matches, two fixed ones, ranges and guarantee "11".
    for (int m : {1, 2, 3, 5, 8, 9})
        for (int s : {0, 1, 2, 3})
            f->m_patternPanel->setButton(m, s, true);
    f->m_patternPanel->setButton(4, 1, true);
    f->m_patternPanel->setButton(4, 0, true);
    f->m_patternPanel->setButton(6, 2, true);
    f->rangePanel()->max1Bar()->setValue(5);
    f->rangePanel()->max0Bar()->setValue(4);
    f->rangePanel()->max2Bar()->setValue(4);
    f->rangePanel()->min1Bar()->setValue(1);
    f->m_guaranteeButtons->button(2)->setChecked(true);

    // Mid-run: a slow clock, and a picture once the estimate shows.
    qint64 now = 0;
    int looks = 0;
    f->setGenerationSlice(1);
    f->setGenerationClock([&] {
        if (f->isGenerating() && ++looks == 16)
            save(f, "main-running.png");
        return now += 1001;
    });
    f->start();
    f->setGenerationClock({});
    f->setGenerationSlice(4096);
    for (int c : {3, 7, 8})
        f->toggleColumn(c);
    // Active, so the keyboard focus (back on Start after the run) shows.
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("the main window did not become active");
    QApplication::processEvents();
    save(f, "main.png");

    answerNextModal([](QWidget *modal) {
        save(modal, "mbox.png");
        static_cast<MessageDialog *>(modal)->reject();
    });
    showMessage(QStringLiteral("Chceš určitě přerušit práci?"), Message::OkCancel);

    answerNextModal([](QWidget *modal) {
        save(modal, "winnings.png");
        static_cast<QDialog *>(modal)->reject();
    });
    Windows::winningsWindow()->exec();

    answerNextModal([](QWidget *modal) {
        save(modal, "about.png");
        static_cast<QDialog *>(modal)->reject();
    });
    Windows::aboutWindow()->exec();

    shootResults();
    toolShots();

    openHelp(0);
    QApplication::processEvents();
    save(Windows::helpWindow(), "help.png");
    Windows::helpWindow()->close();

    // The progress window at its end, the configuration dialog and the printer set-up.
    Windows::progressWindow()->start(10);
    Windows::progressWindow()->bar()->setValue(10);
    QApplication::processEvents();
    save(Windows::progressWindow(), "progress.png");
    Windows::progressWindow()->finish();
    answerNextModal([](QWidget *modal) {
        save(modal, "konfig.png");
        static_cast<QDialog *>(modal)->reject();
    });
    Windows::settingsDialog()->exec();
    answerNextModal([](QWidget *modal) {
        save(modal, "printer.png");
        static_cast<QDialog *>(modal)->reject();
    });
    f->m_printerAction->trigger();

    // A full table, scrolled to its six-digit column numbers.
    f->selectAllTips();
    for (QSlider *bar : {f->rangePanel()->min1Bar(), f->rangePanel()->min0Bar(), f->rangePanel()->min2Bar()})
        bar->setValue(0);
    for (QSlider *bar : {f->rangePanel()->max1Bar(), f->rangePanel()->max0Bar(), f->rangePanel()->max2Bar()})
        bar->setValue(13);
    f->m_guaranteeButtons->button(0)->setChecked(true);
    f->start();
    f->m_grid->scrollToColumn(399980);
    QApplication::processEvents();
    save(f, "main-full.png");

    printingShots();

    Windows::destroyAll();
    return 0;
}
