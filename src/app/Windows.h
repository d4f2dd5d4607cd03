#pragma once

#include <QStringList>

class QPrinter;
class QString;
class TForm1;
class TDrukfrm;
class TAnalizaDlg;
class TUsuwajForm;
class TFrmTest;
class TKoszt;
class TOdhady;
class TKalkulator;
class TStatWynikow;
class TEdycja;
class TKonfig;
class TMBox;
class TPostep;
class TOProgramie;
class TWygrane;
class THelp;
class TFiltry;

// The program's windows, each created once at start in a fixed order and hidden, never destroyed,
// when closed, so every dialog keeps its settings until the program ends. Later windows take their
// background texture from earlier ones, so the order matters.
namespace Windows {

// The program's name and version. No display name is set: the platform would append it to the
// title of every window, cutting the short titles of the dialogs; only the main window carries the
// program's name, in its own title.
void setUpApplication();
// "Losar 1 0 2": the application's name and the main window's title.
QString programName();
// The id of the program's desktop entry (cz.losar.Losar.desktop), which also names its icon.
QString desktopId();

// Creates every window in the start-up order.
void createAll();
// The program's arguments after Qt's own: a first one names a file to open at start, a system
// file or a results history (.wyn).
void openFromArguments(const QStringList &arguments);
// Destroys them again, last created first (the end of the program, and between tests).
void destroyAll();

TForm1 *Form1();
TDrukfrm *Drukfrm();
TAnalizaDlg *AnalizaDlg();
TUsuwajForm *UsuwajForm();
TFrmTest *FrmTest();
TKoszt *Koszt();
TOdhady *Odhady();
TKalkulator *Kalkulator();
TStatWynikow *StatWynikow();
TEdycja *Edycja();
TKonfig *Konfig();
TMBox *MBox();
TOProgramie *OProgramie();
TPostep *Postep();
TWygrane *Wygrane();
THelp *Help();
TFiltry *Filtry();

// The printer chosen in the printer set-up dialog, kept for all later printing.
QPrinter *printer();

} // namespace Windows
