/*
 * Carries out the steps the commands have in common: it reads their input files, checks a few
 * options, writes systems, and turns each failure into a message and an exit code. The readers
 * return an empty optional after writing to `streams.err` and setting `code`, so a caller only has
 * to pass `code` on. They build on one another: readTable calls readSystem, and readRestriction
 * calls readRules, estimatesGiven and readEstimates in that order. Messages and report lines are
 * gathered as UTF-8 bytes in the caller's Streams.
 */
#include "cli/CliCommandTable.h"

#include "tools/FilterRules.h"

#include <cmath>
#include <memory>

#include "cli/CliArguments.h"
#include "cli/CliFiles.h"
#include "core/Texts.h"
#include "results/ResultsFile.h"
#include "systems/ControlsHeader.h"
#include "systems/SystemTable.h"

namespace Cli {

// Decides by length alone: "o" becomes "-o" and "pattern" becomes "--pattern". A caller that first
// maps "output" to "o" therefore reports both spellings as -o.
QString shown(const QString &option)
{
    return option.size() == 1 ? QLatin1Char('-') + option : QStringLiteral("--") + option;
}

QString quoted(const QString &value)
{
    return QStringLiteral("„") + value + QStringLiteral("“");
}

// Handing `code` back lets a caller write the message and leave with the exit code in one return
// statement.
int fail(Streams &streams, int code, const QString &message)
{
    streams.err += message.toUtf8();
    streams.err += '\n';
    return code;
}

int badValue(Streams &streams, const QString &option, const QString &value, const QString &allowed)
{
    // One arg() call with three texts replaces all the markers in a single pass, so a "%1" typed
    // inside the value stays as typed. Chained calls would take it for a marker.
    return fail(streams, BadArgument,
                QStringLiteral("Chybná hodnota volby %1: %2. %3").arg(shown(option), quoted(echoed(value)), allowed));
}

int emptySystem(Streams &streams)
{
    return fail(streams, NoColumns, Texts::at(Texts::IncompleteTable));
}

void line(Streams &streams, const char *key, const QString &value)
{
    streams.out += key;
    streams.out += '\t';
    streams.out += value.toUtf8();
    streams.out += '\n';
}

void line(Streams &streams, const char *key, qint64 value)
{
    line(streams, key, QString::number(value));
}

std::optional<SystemFileData> readSystem(Streams &streams, const QString &fileName, int &code)
{
    SystemFile::ReadResult<SystemFileData> read = readSystemFile(fileName);
    if (read)
        return std::move(read).value();
    const SystemFile::ReadError error = read.error();
    // A bad format has its own message and returns at once. CannotOpen leaves the switch for the
    // shared message below, which adds the reason given by the reader.
    switch (error.kind) {
    case SystemFile::Error::BadFormat:
        code = fail(streams, FileError, Texts::at(Texts::BadFileFormat) + QStringLiteral(": ") + inputShown(fileName));
        return std::nullopt;
    case SystemFile::Error::CannotOpen:
        break;
    }
    code = fail(streams, FileError, cannotReadMessage(fileName, error.message));
    return std::nullopt;
}

std::optional<SystemFileHeader> readTable(Streams &streams, const QString &fileName, SystemTable &table,
                                          int &code)
{
    auto data = readSystem(streams, fileName, code);
    if (!data)
        return std::nullopt;
    // The header is copied out before the next line moves from `data`; reading it afterwards would
    // look into a moved-from object.
    const SystemFileHeader header = data->header;
    SystemFile::loadIntoTable(std::move(*data), table);
    if (table.isEmpty()) {
        code = emptySystem(streams);
        return std::nullopt;
    }
    return header;
}

std::optional<std::vector<Round>> readHistory(Streams &streams, const QString &fileName, int &code)
{
    // Enough for the longest history and one byte more, which the reader refuses.
    const Result<QByteArray> bytes =
        readInput(fileName, qint64(ResultsFile::MaxRounds + 1) * ResultsFile::RecordSize);
    if (!bytes) {
        code = fail(streams, FileError, cannotReadMessage(fileName, bytes.error()));
        return std::nullopt;
    }
    ResultsFile::ReadResult read = ResultsFile::parse(bytes.value());
    if (read)
        return std::move(read->rounds);
    const ResultsFile::ReadError error = read.error();
    switch (error.kind) {
    case ResultsFile::Error::Damaged:
        code = fail(streams, FileError, ResultsFile::loadFailedText() + QStringLiteral(": ") + inputShown(fileName));
        return std::nullopt;
    case ResultsFile::Error::CannotRead:
        break;
    }
    code = fail(streams, FileError, cannotReadMessage(fileName, error.message));
    return std::nullopt;
}

std::optional<Filters::Rules> readRules(Streams &streams, const QString &fileName, int &code)
{
    const Result<QByteArray> bytes = readInput(fileName, FilterRules::MaxBytes);
    if (!bytes) {
        code = fail(streams, FileError, cannotReadMessage(fileName, bytes.error()));
        return std::nullopt;
    }
    const auto read = FilterRules::parse(bytes.value());
    if (read)
        return read.value();
    const FilterRules::Error error = read.error();
    if (error.line == 0)
        code = fail(streams, FileError, cannotReadMessage(fileName, error.reason));
    else
        code = fail(streams, FileError,
                    QStringLiteral("Chybná pravidla filtrů: %1: %2")
                        .arg(inputShown(fileName), printable(FilterRules::describe(error))));
    return std::nullopt;
}

bool estimatesGiven(Streams &streams, const QCommandLineParser &parser, const Filters::Rules &rules, int &code)
{
    // Passes when no rule needs estimates or --odds is present. Only the presence of the option is
    // checked here; whether its file holds valid estimates is for readEstimates to find out.
    if (!rules.needsEstimates() || parser.isSet(QStringLiteral("odds")))
        return true;
    // Without estimates such a condition fails every column: the filter would unselect all of them
    // and the proof would look at no result at all.
    code = fail(streams, BadArgument,
                QStringLiteral("Pravidla filtrů %1 mají podmínku na odhadech (odds, favourites, seconds nebo "
                               "outsiders); soubor odhadů zadejte volbou --odds.")
                    .arg(inputShown(parser.value(QStringLiteral("rules")))));
    return false;
}

// The result has three states: nothing means a failure already reported in `code`, an empty
// ColumnRule means no restriction, and a filled one judges columns. Callers must test the optional
// first and then whether the rule itself is empty.
std::optional<ColumnRule> readRestriction(Streams &streams, const QCommandLineParser &parser,
                                          const TipPattern &pattern, int &code)
{
    if (!parser.isSet(QStringLiteral("rules"))) {
        if (parser.isSet(QStringLiteral("odds"))) {
            code = fail(streams, BadArgument, QStringLiteral("Volba --odds patří k volbě --rules."));
            return std::nullopt;
        }
        return ColumnRule();
    }
    const auto rules = readRules(streams, parser.value(QStringLiteral("rules")), code);
    if (!rules || !estimatesGiven(streams, parser, *rules, code))
        return std::nullopt;
    // Stays empty when --odds is absent, which estimatesGiven has allowed only for rules without a
    // condition on estimates. When the option is given, its file must be readable even if no rule
    // uses it.
    std::optional<Filters::Probabilities> estimates;
    if (parser.isSet(QStringLiteral("odds"))) {
        estimates = readEstimates(streams, parser, code);
        if (!estimates)
            return std::nullopt;
    }
    // The rule may be judged from several threads at once; it only reads its filter.
    const auto filter = std::make_shared<const Filters::Filter>(*rules, estimates, Filters::allowedTips(pattern));
    // The lambda holds a share of the filter, so the filter outlives this function and copies of
    // the rule use the same one instead of duplicating it.
    return ColumnRule([filter](const std::uint8_t *cells) { return filter->columnPasses(cells); });
}

std::optional<double> readPrice(Streams &streams, const QCommandLineParser &parser, int &code)
{
    if (!parser.isSet(QStringLiteral("price")))
        return 0.50;
    const QString value = parser.value(QStringLiteral("price"));
    bool ok = false;
    const double price = value.toDouble(&ok);
    if (!ok || !std::isfinite(price) || price < 0) {
        code = badValue(streams, QStringLiteral("price"), value,
                        QStringLiteral("Cena sázky je nezáporné číslo v Kč s desetinnou tečkou, např. 0.50."));
        return std::nullopt;
    }
    return price;
}

std::optional<QString> outputName(Streams &streams, const QCommandLineParser &parser, int &code)
{
    if (!parser.isSet(QStringLiteral("o"))) {
        code = fail(streams, BadArgument, QStringLiteral("Chybí volba -o (soubor, do kterého se systém zapíše)."));
        return std::nullopt;
    }
    const QString name = parser.value(QStringLiteral("o"));
    if (name.isEmpty()) {
        code = badValue(streams, QStringLiteral("o"), name, QStringLiteral("Je třeba název souboru."));
        return std::nullopt;
    }
    return name;
}

int writeSystem(Streams &streams, const QString &fileName, const SystemTable &table,
                const SystemFileHeader &header)
{
    const SystemFileData data = SystemFile::fromTable(table, ControlsHeader::shown(header));
    // For "-" the system is serialized to bytes and goes out through writeOutput, which supplies
    // the exit code itself. A named file takes the other path, where the failure message is
    // composed here.
    if (isStandardStream(fileName))
        return writeOutput(streams, fileName, SystemFile::serialize(data));
    const Status written = writeSystemFile(fileName, data);
    if (!written)
        return fail(streams, FileError, cannotWriteMessage(fileName, written.error()));
    return Success;
}

int writeSystemReport(Streams &streams, const QString &fileName, const SystemTable &table,
                      const SystemFileHeader &header)
{
    const int code = writeSystem(streams, fileName, table, header);
    // The count is reported only after a successful write, so a "columns" line never appears for a
    // system that was not saved.
    if (code != Success)
        return code;
    line(streams, "columns", table.columnCount());
    return Success;
}

} // namespace Cli
