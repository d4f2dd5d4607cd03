#include "app/Windows.h"

#include "app/Help.h"
#include "app/InfoWindows.h"
#include "app/VT_Konfig.h"
#include "app/VT_MainForm.h"
#include "app/VT_Postep.h"
#include "app/uTMbox.h"
#include "print/Druk1.h"
#include "systems/CurrentSystem.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPrinter>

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
    QPointer<TOProgramie> about;
    QPointer<TPostep> postep;
    QPointer<TWygrane> wygrane;
    QPointer<THelp> help;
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

void setUpApplication()
{
    QCoreApplication::setApplicationName(programName());
    QCoreApplication::setApplicationVersion(QStringLiteral(LOSAR_VERSION));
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
    r.about = new TOProgramie;
    r.postep = new TPostep;
    r.wygrane = new TWygrane;
    // The help viewer is the program's own stand-in for the system help; it has no place in the
    // start-up order of the program's windows and is made when first asked for.
}

void destroyAll()
{
    Registry &r = registry();
    delete r.help;
    delete r.wygrane;
    delete r.postep;
    delete r.about;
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
    Registry &r = registry();
    if (!r.help)
        r.help = new THelp;
    return r.help;
}

QPrinter *printer()
{
    Registry &r = registry();
    if (!r.printer)
        r.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return r.printer.get();
}

} // namespace Windows
