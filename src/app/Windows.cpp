#include "app/Windows.h"

#include "ui/Help.h"
#include "app/InfoWindows.h"
#include "app/SettingsDialog.h"
#include "app/MainWindow.h"
#include "ui/ProgressWindow.h"
#include "systems/TipPatternPanel.h"
#include "ui/MessageDialog.h"
#include "print/PrintWindow.h"
#include "results/RoundEditor.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsWindow.h"
#include "tools/AnalysisWindow.h"
#include "tools/CostWindow.h"
#include "tools/EstimatesWindow.h"
#include "tools/FiltersWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTableModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QPrinter>
#include <QStringList>

#include <memory>

namespace {

struct Registry
{
    // The system every window shows and changes: made before them, gone after them.
    std::unique_ptr<CurrentSystem> system;
    QPointer<MainWindow> form1;
    QPointer<PrintWindow> drukfrm;
    QPointer<SettingsDialog> konfig;
    QPointer<MessageDialog> mbox;
    QPointer<AnalysisWindow> analiza;
    QPointer<RemoveAddWindow> usuwaj;
    QPointer<RoundTestWindow> test;
    QPointer<AboutWindow> about;
    QPointer<CostWindow> koszt;
    QPointer<EstimatesWindow> odhady;
    QPointer<ResultsWindow> kalkulator;
    QPointer<StatisticsWindow> statWynikow;
    QPointer<RoundEditor> edycja;
    QPointer<ProgressWindow> postep;
    QPointer<WinningsWindow> wygrane;
    QPointer<FiltersWindow> filtry;
    std::unique_ptr<QPrinter> printer;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

namespace Windows {

QString programName()
{
    return QStringLiteral("Losar 1 0 2");
}

QString desktopId()
{
    return QStringLiteral("cz.losar.Losar");
}

void setUpApplication()
{
    QCoreApplication::setApplicationName(programName());
    QCoreApplication::setApplicationVersion(QStringLiteral(LOSAR_VERSION));
    // The task bar shows the program's own icon and ties its windows to the desktop entry (on
    // Wayland the entry's id is the window's app id).
    QGuiApplication::setDesktopFileName(desktopId());
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(desktopId()).arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

void createAll()
{
    Registry &r = registry();
    installHelpKey();
    r.system = std::make_unique<CurrentSystem>();
    r.form1 = new MainWindow(*r.system);
    // The printing window measures the printer chosen under "Tiskárna" (the system's default
    // until then) when it is made.
    r.drukfrm = new PrintWindow(*r.system, *printer(), r.form1);
    // Its texture serves several later windows, so it comes before them.
    r.konfig = new SettingsDialog;
    r.mbox = new MessageDialog;
    setMessageBox(r.mbox);
    // The analysis and the cost read the pattern the panel shows now, not the one of the file.
    MainWindow *form = r.form1;
    const auto pattern = [form] { return form->pattern()->pattern(); };
    r.analiza = new AnalysisWindow(*r.system, pattern, form);
    // The two tool windows stay on top of the main window and leave it usable.
    r.usuwaj = new RemoveAddWindow(*r.system, form);
    r.test = new RoundTestWindow(*r.system, form);
    r.about = new AboutWindow;
    r.koszt = new CostWindow(*r.system, pattern, form);
    // The player's estimates: each column's chance under them shows on its header cell.
    r.odhady = new EstimatesWindow(*r.system, form);
    form->systemModel()->setHeaderToolTip([odhady = r.odhady](int c) {
        return odhady ? odhady->columnToolTip(c) : QString();
    });
    r.kalkulator = new ResultsWindow(form);
    r.statWynikow = new StatisticsWindow(r.kalkulator->history(), form);
    r.edycja = new RoundEditor(r.kalkulator->history(), form);
    r.kalkulator->setStatisticsWindow(r.statWynikow);
    r.kalkulator->setEditor(r.edycja);
    r.test->setHistory(&r.kalkulator->history());
    // The message box is created first; its texture serves here too.
    r.postep = new ProgressWindow(r.mbox->texture());
    r.drukfrm->setProgressWindow(r.postep);
    r.wygrane = new WinningsWindow;
    // The filters judge columns by the estimates of the Odhady window, when there are any.
    r.filtry = new FiltersWindow(*r.system, pattern, [odhady = r.odhady] {
        return odhady ? odhady->estimatesInForce() : std::optional<Filters::Probabilities>();
    }, form);
    QObject::connect(r.filtry, &FiltersWindow::restrictionChanged, form, &MainWindow::showRestriction);
    form->showRestriction(r.filtry->restricts());
}

void openFromArguments(const QStringList &arguments)
{
    if (arguments.size() > 1 && registry().form1)
        registry().form1->openFromCommandLine(arguments.at(1));
}

void destroyAll()
{
    Registry &r = registry();
    destroyHelpWindow();
    delete r.filtry;
    delete r.wygrane;
    delete r.postep;
    delete r.edycja;
    delete r.statWynikow;
    delete r.kalkulator;
    delete r.odhady;
    delete r.koszt;
    delete r.about;
    delete r.test;
    delete r.usuwaj;
    delete r.analiza;
    delete r.mbox;
    delete r.konfig;
    delete r.drukfrm;
    delete r.form1;
    r.system.reset();
}

MainWindow *mainWindow()
{
    return registry().form1;
}

PrintWindow *printWindow()
{
    return registry().drukfrm;
}

AnalysisWindow *analysisWindow()
{
    return registry().analiza;
}
RemoveAddWindow *removeAddWindow()
{
    return registry().usuwaj;
}
FiltersWindow *filtersWindow()
{
    return registry().filtry;
}
RoundTestWindow *roundTestWindow()
{
    return registry().test;
}
CostWindow *costWindow()
{
    return registry().koszt;
}
EstimatesWindow *estimatesWindow()
{
    return registry().odhady;
}
ResultsWindow *resultsWindow()
{
    return registry().kalkulator;
}
StatisticsWindow *statisticsWindow()
{
    return registry().statWynikow;
}
RoundEditor *roundEditor()
{
    return registry().edycja;
}

SettingsDialog *settingsDialog()
{
    return registry().konfig;
}
MessageDialog *messageDialog()
{
    return registry().mbox;
}
AboutWindow *aboutWindow()
{
    return registry().about;
}
ProgressWindow *progressWindow()
{
    return registry().postep;
}
WinningsWindow *winningsWindow()
{
    return registry().wygrane;
}

HelpWindow *helpWindow()
{
    return ::helpWindow();
}

QPrinter *printer()
{
    Registry &r = registry();
    if (!r.printer)
        r.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return r.printer.get();
}

} // namespace Windows
