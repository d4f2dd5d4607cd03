/*
 * Reads a results file and lists its rounds or their statistics, or writes a new one from rounds
 * given on the command line. results() picks the mode by --new and refuses options of the other
 * mode. Writing goes through parseRounds, ResultsFile::serialize and writeOutput in that order, so
 * nothing is written unless every round has been accepted.
 */
#include "cli/CliCommandTable.h"

#include "cli/CliArguments.h"
#include "cli/CliFiles.h"
#include "results/ResultsFile.h"
#include "results/ResultsStatistics.h"

// The results family: result files (.wyn) read, counted and written.
namespace Cli {

namespace {

// The rounds of --round DATE:RESULTS, in the order given.
std::optional<std::vector<Round>> parseRounds(const QCommandLineParser &parser, Streams &streams, int &code)
{
    std::vector<Round> rounds;
    // With no --round the loop does not run and an empty list is returned, which the caller can
    // tell from the nullopt of a refusal.
    for (const QString &value : parser.values(QStringLiteral("round"))) {
        // The results never hold a colon, so the last one ends the date.
        const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
        Round round;
        if (colon > 0)
            round.date = value.left(colon);
        // A missing colon gives -1 and an empty date gives 0; both stop here before the text is
        // sliced. "A:B:1102011020110" has its last colon at 3, so the date is "A:B" and the 13
        // results start at 4.
        if (colon <= 0 || round.date.size() > ResultsFile::DateSize ||
            !round.setResultsText(QStringView(value).sliced(colon + 1))) {
            code = badValue(streams, QStringLiteral("round"), value,
                            QStringLiteral("Kolo je DATUM:VÝSLEDKY; datum má 1 až 20 znaků, výsledky jsou 13 "
                                           "znaků 1, 0 nebo 2, zápas 1 první."));
            return std::nullopt;
        }
        rounds.push_back(std::move(round));
    }
    return rounds;
}

int writeHistory(const QCommandLineParser &parser, Streams &streams)
{
    const QString output = parser.value(QStringLiteral("new"));
    if (output.isEmpty())
        return badValue(streams, QStringLiteral("new"), output, QStringLiteral("Je třeba název souboru."));
    int code = Success;
    const auto rounds = parseRounds(parser, streams, code);
    if (!rounds)
        return code;
    const Result<QByteArray> bytes = ResultsFile::serialize(*rounds);
    // A failure here counts as a bad argument, not a file error, because the rounds came from the
    // command line.
    if (!bytes)
        return fail(streams, BadArgument, printable(bytes.error())); // the date as it was given
    code = writeOutput(streams, output, bytes.value());
    if (code != Success)
        return code;
    line(streams, "rounds", static_cast<qint64>(rounds->size()));
    return Success;
}

int results(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    if (parser.isSet(QStringLiteral("new"))) {
        // The two modes exclude each other: --new takes its rounds from --round, --stats from an
        // existing file.
        if (parser.isSet(QStringLiteral("stats")))
            return fail(streams, BadArgument, QStringLiteral("Volby --new a --stats nelze spojit."));
        if (!files.isEmpty())
            return fail(streams, BadArgument,
                        QStringLiteral("Příkaz results --new zapisuje jen soubor volby --new; zadáno dalších "
                                       "souborů: %1.")
                            .arg(files.size()));
        return writeHistory(parser, streams);
    }
    // Reached only without --new, where the rounds come from the file and --round would have no
    // effect.
    if (parser.isSet(QStringLiteral("round")))
        return fail(streams, BadArgument, QStringLiteral("Volba --round patří k volbě --new."));
    // Guarantees that files.at(0) below exists.
    if (files.size() != 1)
        return fail(streams, BadArgument,
                    QStringLiteral("Příkaz results potřebuje právě jeden soubor výsledků; zadáno souborů: %1.")
                        .arg(files.size()));

    int code = Success;
    const auto rounds = readHistory(streams, files.at(0), code);
    if (!rounds)
        return code;
    if (parser.isSet(QStringLiteral("stats"))) {
        std::vector<TipCounts> counts;
        counts.reserve(rounds->size());
        for (const Round &round : *rounds)
            counts.push_back(countTips(round));
        // One row for each combination, its frequency first: 3 rounds with 6 ones, 4 draws and 3
        // twos print as 3, 6, 4, 3 separated by tabs. No closing "rounds" line follows in this
        // mode.
        for (const ResultsStatistics::Combination &c : ResultsStatistics::collect(counts))
            streams.out += QByteArray::number(c.frequency) + '\t' + QByteArray::number(c.counts.ones) + '\t' +
                           QByteArray::number(c.counts.draws) + '\t' + QByteArray::number(c.counts.twos) + '\n';
        return Success;
    }
    for (const Round &round : *rounds) {
        // A date of a file may hold a control character: escaped, so it neither splits the line
        // nor reaches the terminal.
        streams.out += printable(round.date).toUtf8();
        streams.out += '\t';
        streams.out += round.resultsText().toUtf8();
        streams.out += '\n';
    }
    line(streams, "rounds", static_cast<qint64>(rounds->size()));
    return Success;
}

} // namespace

void addResultsCommands(std::vector<Command> &table)
{
    // The number of files depends on the options, none with --new and one without, so results()
    // checks it itself.
    table.push_back({QStringLiteral("results"),
                     {QStringLiteral("stats"), QStringLiteral("new"), QStringLiteral("round")},
                     -1,
                     QString(),
                     results});
}

} // namespace Cli
