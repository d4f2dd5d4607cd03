#include "app/VT_MainForm.h"
#include "app/Windows.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Windows::setUpApplication();

    // The standard dialogs (files, printing) speak Czech like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    Windows::createAll();
    TForm1 *form = Windows::Form1();
    form->showMaximized();
    form->activateWindow();
    // "losar system.stp" or "losar rounds.wyn", as a file manager starts it: the file opens once
    // the window is up, so a damaged one is reported over it; a history opens in the results
    // history window.
    const QStringList arguments = QApplication::arguments();
    QTimer::singleShot(0, form, [arguments] { Windows::openFromArguments(arguments); });
    const int result = QApplication::exec();
    Windows::destroyAll();
    return result;
}
