#include "app/MainWindow.h"
#include "app/Windows.h"
#include "core/SafeFile.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// "losar --help" and "losar --version" are answered on the terminal, before any window, so they
// need no display either. Returns the exit code when one of them was asked.
std::optional<int> answerOnTerminal(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            break;
        if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0) {
            std::printf("losar %s\n", LOSAR_VERSION);
            return 0;
        }
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs("Použití: losar [SOUBOR.stp | SOUBOR.wyn]\n"
                       "Systémy sázek na 13 zápasů: tvorba, redukce se zárukou, test s výsledky kola\n"
                       "a tisk na tikety.\n"
                       "\n"
                       "  SOUBOR.stp      při startu otevře systém ze souboru\n"
                       "  SOUBOR.wyn      při startu otevře historii výsledků kol\n"
                       "  -h, --help      vypíše tuto nápovědu a skončí\n"
                       "  -v, --version   vypíše verzi programu a skončí\n"
                       "\n"
                       "Tytéž práce z příkazové řádky dělá losar-cli (losar-cli --help).\n",
                       stdout);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    SafeFile::ignoreSizeLimitSignal();
    if (const std::optional<int> answered = answerOnTerminal(argc, argv))
        return *answered;

    Windows::prepareCzechSystemLocale();
    QApplication app(argc, argv);
    Windows::setUpApplication();
    // The standard dialogs (files, printing) speak Czech like the rest of the program, dates and
    // numbers included, also where the system's locale is C.
    Windows::speakCzech();

    Windows::createAll();
    MainWindow *window = Windows::mainWindow();
    window->showMaximized();
    window->activateWindow();
    // "losar system.stp" or "losar rounds.wyn", as a file manager starts it: the file opens once
    // the window is up, so a damaged one is reported over it; a history opens in the results
    // history window.
    const QStringList arguments = QApplication::arguments();
    QTimer::singleShot(0, window, [arguments] { Windows::openFromArguments(arguments); });
    const int result = QApplication::exec();
    Windows::destroyAll();
    return result;
}
