#pragma once

#include <QStringList>

class QPrinter;
class QString;
class MainWindow;
class PrintWindow;
class AnalysisWindow;
class RemoveAddWindow;
class RoundTestWindow;
class CostWindow;
class EstimatesWindow;
class ResultsWindow;
class StatisticsWindow;
class RoundEditor;
class SettingsDialog;
class MessageDialog;
class ProgressWindow;
class AboutWindow;
class WinningsWindow;
class HelpWindow;
class FiltersWindow;

// The program's windows, each created once at start in a fixed order and hidden, never destroyed,
// when closed, so every dialog keeps its settings until the program ends. Later windows take their
// background texture from earlier ones, so the order matters.
namespace Windows {

// The program's name and version. No display name is set: the platform would append it to the
// title of every window, cutting the short titles of the dialogs; only the main window carries the
// program's name, in its own title.
void setUpApplication();
// The program's language for Qt's own dialogs (files, printing, the calendar), also where the
// system's locale is C, as on many a fresh machine or server. In two steps around the making of
// the QApplication: before it, the locale categories that are C are named Czech for the moment,
// since Qt reads the system's locale (which the file dialog's dates follow) once, as the
// application starts; after it, Czech becomes Qt's default locale, Qt's Czech texts are installed,
// and the environment and the C library's locale are put back as they were, so that the
// programs this one starts see the user's own.
void prepareCzechSystemLocale();
void speakCzech();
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

MainWindow *mainWindow();
PrintWindow *printWindow();
AnalysisWindow *analysisWindow();
RemoveAddWindow *removeAddWindow();
RoundTestWindow *roundTestWindow();
CostWindow *costWindow();
EstimatesWindow *estimatesWindow();
ResultsWindow *resultsWindow();
StatisticsWindow *statisticsWindow();
RoundEditor *roundEditor();
SettingsDialog *settingsDialog();
MessageDialog *messageDialog();
AboutWindow *aboutWindow();
ProgressWindow *progressWindow();
WinningsWindow *winningsWindow();
HelpWindow *helpWindow();
FiltersWindow *filtersWindow();

// The printer chosen in the printer set-up dialog, kept for all later printing.
QPrinter *printer();

} // namespace Windows
