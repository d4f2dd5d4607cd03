#include "app/Windows.h"

#include "ui/Help.h"
#include "app/InfoWindows.h"
#include "app/SettingsDialog.h"
#include "app/MainWindow.h"
#include "ui/ProgressWindow.h"
#include "systems/TipPatternPanel.h"
#include "ui/MessageDialog.h"
#include "print/PrintWindow.h"
#include "print/PrinterArea.h"
#include "ui/Look.h"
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
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <QTranslator>

#include <clocale>
#include <memory>
#include <vector>

namespace {

struct Registry
{
    // The system every window shows and changes: made before them, gone after them.
    std::unique_ptr<CurrentSystem> system;
    QPointer<MainWindow> mainWindow;
    QPointer<PrintWindow> printWindow;
    QPointer<SettingsDialog> settingsDialog;
    QPointer<MessageDialog> messageDialog;
    QPointer<AnalysisWindow> analysisWindow;
    QPointer<RemoveAddWindow> removeAddWindow;
    QPointer<RoundTestWindow> roundTestWindow;
    QPointer<AboutWindow> aboutWindow;
    QPointer<CostWindow> costWindow;
    QPointer<EstimatesWindow> estimatesWindow;
    QPointer<ResultsWindow> resultsWindow;
    QPointer<StatisticsWindow> statisticsWindow;
    QPointer<RoundEditor> roundEditor;
    QPointer<ProgressWindow> progressWindow;
    QPointer<WinningsWindow> winningsWindow;
    QPointer<FiltersWindow> filtersWindow;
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
    Look::pinApplicationFont();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(desktopId()).arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

namespace {

// The locale variables as they were before prepareCzechSystemLocale, to be put back.
struct SavedVariable
{
    const char *name;
    bool set;
    QByteArray value;
};
std::vector<SavedVariable> &savedLocaleVariables()
{
    static std::vector<SavedVariable> saved;
    return saved;
}

bool isPlainC(const QByteArray &name)
{
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.") || name.startsWith("POSIX.");
}

} // namespace

void prepareCzechSystemLocale()
{
    std::vector<SavedVariable> &saved = savedLocaleVariables();
    const auto change = [&saved](const char *name, const QByteArray *value) {
        saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    };
    const QByteArray all = qgetenv("LC_ALL");
    if (!isPlainC(all))
        return; // a language the user chose for every category
    const QByteArray lang = qgetenv("LANG");
    const QByteArray czech("cs_CZ.UTF-8");
    // LC_ALL=C would override every category; its character handling stays with LC_CTYPE.
    if (!all.isEmpty()) {
        if (!qEnvironmentVariableIsSet("LC_CTYPE"))
            change("LC_CTYPE", &all);
        change("LC_ALL", nullptr);
    }
    for (const char *category : {"LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MESSAGES", "LC_MEASUREMENT",
                                 "LC_COLLATE"}) {
        const QByteArray own = all.isEmpty() ? qgetenv(category) : QByteArray();
        if (isPlainC(own.isEmpty() ? (all.isEmpty() ? lang : all) : own))
            change(category, &czech);
    }
    if (isPlainC(lang))
        change("LANG", &czech);
}

void speakCzech()
{
    // Put back what prepareCzechSystemLocale changed, last change first; Qt has read it by now.
    std::vector<SavedVariable> &saved = savedLocaleVariables();
    if (!saved.empty()) {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->set)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
        saved.clear();
        // The C library took its locale from the changed variables as the application started.
        std::setlocale(LC_ALL, "");
    }
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    auto *qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
}

void createAll()
{
    Registry &r = registry();
    installHelpKey();
    r.system = std::make_unique<CurrentSystem>();
    r.mainWindow = new MainWindow(*r.system);
    // The printing window measures the printer chosen under "Tiskárna" (the system's default
    // until then) when it is made.
    r.printWindow = new PrintWindow(*r.system, *printer(), r.mainWindow);
    // Its texture serves several later windows, so it comes before them.
    r.settingsDialog = new SettingsDialog;
    r.messageDialog = new MessageDialog;
    setMessageBox(r.messageDialog);
    // The analysis and the cost read the pattern the panel shows now, not the one of the file.
    MainWindow *owner = r.mainWindow;
    const auto pattern = [owner] { return owner->pattern()->pattern(); };
    r.analysisWindow = new AnalysisWindow(*r.system, pattern, owner);
    // The two tool windows stay on top of the main window and leave it usable.
    r.removeAddWindow = new RemoveAddWindow(*r.system, owner);
    r.roundTestWindow = new RoundTestWindow(*r.system, owner);
    r.aboutWindow = new AboutWindow;
    r.costWindow = new CostWindow(*r.system, pattern, owner);
    // The player's estimates: each column's chance under them shows on its header cell.
    r.estimatesWindow = new EstimatesWindow(*r.system, owner);
    owner->systemModel()->setHeaderToolTip([estimates = r.estimatesWindow](int c) {
        return estimates ? estimates->columnToolTip(c) : QString();
    });
    r.resultsWindow = new ResultsWindow(owner);
    r.statisticsWindow = new StatisticsWindow(r.resultsWindow->history(), owner);
    r.roundEditor = new RoundEditor(r.resultsWindow->history(), owner);
    r.resultsWindow->setStatisticsWindow(r.statisticsWindow);
    r.resultsWindow->setEditor(r.roundEditor);
    r.roundTestWindow->setHistory(&r.resultsWindow->history());
    // The message box is created first; its texture serves here too.
    r.progressWindow = new ProgressWindow(r.messageDialog->texture());
    r.printWindow->setProgressWindow(r.progressWindow);
    r.winningsWindow = new WinningsWindow;
    // The filters judge columns by the estimates of the Odhady window, when there are any.
    r.filtersWindow = new FiltersWindow(
        *r.system, pattern,
        [estimates = r.estimatesWindow] {
            return estimates ? estimates->estimatesInForce() : std::optional<Filters::Probabilities>();
        },
        owner);
    QObject::connect(r.filtersWindow, &FiltersWindow::restrictionChanged, owner,
                     &MainWindow::showRestriction);
    owner->showRestriction(r.filtersWindow->restricts());
}

void openFromArguments(const QStringList &arguments)
{
    if (arguments.size() > 1 && registry().mainWindow)
        registry().mainWindow->openFromCommandLine(arguments.at(1));
}

void destroyAll()
{
    Registry &r = registry();
    destroyHelpWindow();
    delete r.filtersWindow;
    delete r.winningsWindow;
    delete r.progressWindow;
    delete r.roundEditor;
    delete r.statisticsWindow;
    delete r.resultsWindow;
    delete r.estimatesWindow;
    delete r.costWindow;
    delete r.aboutWindow;
    delete r.roundTestWindow;
    delete r.removeAddWindow;
    delete r.analysisWindow;
    delete r.messageDialog;
    delete r.settingsDialog;
    delete r.printWindow;
    delete r.mainWindow;
    r.system.reset();
}

MainWindow *mainWindow()
{
    return registry().mainWindow;
}

PrintWindow *printWindow()
{
    return registry().printWindow;
}

AnalysisWindow *analysisWindow()
{
    return registry().analysisWindow;
}
RemoveAddWindow *removeAddWindow()
{
    return registry().removeAddWindow;
}
FiltersWindow *filtersWindow()
{
    return registry().filtersWindow;
}
RoundTestWindow *roundTestWindow()
{
    return registry().roundTestWindow;
}
CostWindow *costWindow()
{
    return registry().costWindow;
}
EstimatesWindow *estimatesWindow()
{
    return registry().estimatesWindow;
}
ResultsWindow *resultsWindow()
{
    return registry().resultsWindow;
}
StatisticsWindow *statisticsWindow()
{
    return registry().statisticsWindow;
}
RoundEditor *roundEditor()
{
    return registry().roundEditor;
}

SettingsDialog *settingsDialog()
{
    return registry().settingsDialog;
}
MessageDialog *messageDialog()
{
    return registry().messageDialog;
}
AboutWindow *aboutWindow()
{
    return registry().aboutWindow;
}
ProgressWindow *progressWindow()
{
    return registry().progressWindow;
}
WinningsWindow *winningsWindow()
{
    return registry().winningsWindow;
}

HelpWindow *helpWindow()
{
    return ::helpWindow();
}

QPrinter *printer()
{
    Registry &r = registry();
    if (!r.printer)
        r.printer = PrinterArea::makePrinter(); // the default queue, on its own default paper
    return r.printer.get();
}

} // namespace Windows
