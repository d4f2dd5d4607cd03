#include "app/Windows.h"

#include "ui/Help.h"
#include "app/InfoWindows.h"
#include "app/VT_Konfig.h"
#include "app/VT_MainForm.h"
#include "ui/VT_Postep.h"
#include "systems/VantorPanelcz.h"
#include "ui/uTMbox.h"
#include "print/Druk1.h"
#include "results/VT_Edycja.h"
#include "results/VT_Kalkulator.h"
#include "results/VT_StatWynikow.h"
#include "tools/VT_AnalizaDlg.h"
#include "tools/VT_Koszt.h"
#include "tools/VT_Odhady.h"
#include "tools/VT_Filtry.h"
#include "tools/VT_UsuwajForm.h"
#include "tools/testow.h"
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
    QPointer<TForm1> form1;
    QPointer<TDrukfrm> drukfrm;
    QPointer<TKonfig> konfig;
    QPointer<TMBox> mbox;
    QPointer<TAnalizaDlg> analiza;
    QPointer<TUsuwajForm> usuwaj;
    QPointer<TFrmTest> test;
    QPointer<TOProgramie> about;
    QPointer<TKoszt> koszt;
    QPointer<TOdhady> odhady;
    QPointer<TKalkulator> kalkulator;
    QPointer<TStatWynikow> statWynikow;
    QPointer<TEdycja> edycja;
    QPointer<TPostep> postep;
    QPointer<TWygrane> wygrane;
    QPointer<TFiltry> filtry;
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
    r.form1 = new TForm1(*r.system);
    // The printing window measures the printer chosen under "Tiskárna" (the system's default
    // until then) when it is made.
    r.drukfrm = new TDrukfrm(*r.system, *printer(), r.form1);
    // Its texture serves several later windows, so it comes before them.
    r.konfig = new TKonfig;
    r.mbox = new TMBox;
    setMessageBox(r.mbox);
    // The analysis and the cost read the pattern the panel shows now, not the one of the file.
    TForm1 *form = r.form1;
    const auto pattern = [form] { return form->pattern()->pattern(); };
    r.analiza = new TAnalizaDlg(*r.system, pattern, form);
    // The two tool windows stay on top of the main window and leave it usable.
    r.usuwaj = new TUsuwajForm(*r.system, form);
    r.test = new TFrmTest(*r.system, form);
    r.about = new TOProgramie;
    r.koszt = new TKoszt(*r.system, pattern, form);
    // The player's estimates: each column's chance under them shows on its header cell.
    r.odhady = new TOdhady(*r.system, form);
    form->systemModel()->setHeaderToolTip([odhady = r.odhady](int c) {
        return odhady ? odhady->columnToolTip(c) : QString();
    });
    r.kalkulator = new TKalkulator(form);
    r.statWynikow = new TStatWynikow(r.kalkulator->history(), form);
    r.edycja = new TEdycja(r.kalkulator->history(), form);
    r.kalkulator->setStatisticsWindow(r.statWynikow);
    r.kalkulator->setEditor(r.edycja);
    r.test->setHistory(&r.kalkulator->history());
    // The message box is created first; its texture serves here too.
    r.postep = new TPostep(r.mbox->texture());
    r.drukfrm->setProgressWindow(r.postep);
    r.wygrane = new TWygrane;
    // The filters judge columns by the estimates of the Odhady window, when there are any.
    r.filtry = new TFiltry(*r.system, pattern, [odhady = r.odhady] {
        return odhady ? odhady->estimatesInForce() : std::optional<Filters::Probabilities>();
    }, form);
    QObject::connect(r.filtry, &TFiltry::restrictionChanged, form, &TForm1::showRestriction);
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

TForm1 *Form1()
{
    return registry().form1;
}

TDrukfrm *Drukfrm()
{
    return registry().drukfrm;
}

TAnalizaDlg *AnalizaDlg()
{
    return registry().analiza;
}
TUsuwajForm *UsuwajForm()
{
    return registry().usuwaj;
}
TFiltry *Filtry()
{
    return registry().filtry;
}
TFrmTest *FrmTest()
{
    return registry().test;
}
TKoszt *Koszt()
{
    return registry().koszt;
}
TOdhady *Odhady()
{
    return registry().odhady;
}
TKalkulator *Kalkulator()
{
    return registry().kalkulator;
}
TStatWynikow *StatWynikow()
{
    return registry().statWynikow;
}
TEdycja *Edycja()
{
    return registry().edycja;
}

TKonfig *Konfig()
{
    return registry().konfig;
}
TMBox *MBox()
{
    return registry().mbox;
}
TOProgramie *OProgramie()
{
    return registry().about;
}
TPostep *Postep()
{
    return registry().postep;
}
TWygrane *Wygrane()
{
    return registry().wygrane;
}

THelp *Help()
{
    return helpWindow();
}

QPrinter *printer()
{
    Registry &r = registry();
    if (!r.printer)
        r.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return r.printer.get();
}

} // namespace Windows
