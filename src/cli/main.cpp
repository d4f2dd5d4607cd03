// losar-cli: the systems of the program from the command line, for scripts and batch work.

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliParserTexts.h"
#include "cli/CliStreams.h"
#include "core/SafeFile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    SafeFile::ignoreSizeLimitSignal();
    // Before anything opens a file that could take the place of a closed standard stream.
    Cli::guardStandardStreams();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("losar-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LOSAR_VERSION));

    // Qt's own texts in Czech where its translations are installed; the parser's (usage line, the
    // headings of --help, a missing value) in Czech from our own table in any case, searched first.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
    Cli::ParserTexts parserTexts;
    QCoreApplication::installTranslator(&parserTexts);

    Cli::Streams streams;
    // File names are bytes: taken from argv itself, not from QCoreApplication::arguments(), whose
    // decoding loses every byte that is no UTF-8.
#ifdef Q_OS_WIN
    const QStringList arguments = QCoreApplication::arguments();
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments += Cli::decodeArgument(QByteArray(argv[i]));
#endif
    const int code = Cli::run(arguments, streams);
    return Cli::printStreams(streams, code);
}
