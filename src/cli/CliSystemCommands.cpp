#include "cli/CliCommandTable.h"

#include "cli/CliArguments.h"
#include "cli/CliFiles.h"
#include "core/Texts.h"
#include "systems/Cells.h"
#include "systems/ControlsHeader.h"
#include "systems/Generation.h"
#include "systems/Join.h"
#include "systems/Reduction.h"
#include "systems/SystemTable.h"
#include "systems/TextColumns.h"

#include <algorithm>
#include <array>

// The systems family: making, reading and converting system files.
namespace Cli {

namespace {

// generate --economical: the reduction run to its budget; the header records the method.
// With --outside-ranges the system may hold columns outside the ranges; the ranges say which results
// it covers, and the header keeps them, so verify proves it over those results.
int generateEconomical(const TipPattern &pattern, const TipRanges &ranges, int guarantee, const QString &output,
                       Streams &streams, const ColumnRule &rule, bool outsideRanges)
{
    const std::int64_t budget = streams.reductionBudget > 0 ? streams.reductionBudget : Reduction::DefaultBudget;
    Reduction reduction(pattern, ranges, guarantee, budget, rule, outsideRanges);
    reduction.runAll();
    const int kept = reduction.kept();
    if (kept == 0)
        return fail(streams, NoColumns, Texts::at(Texts::NoCombination));
    SystemTable table;
    table.assign(reduction.takeColumns(), kept, true);
    SystemFileHeader header;
    header.pattern = pattern;
    header.guaranteeIndex = guarantee;
    header.ranges = ranges;
    header.method = SystemFile::MethodEconomical;
    return writeSystemReport(streams, output, table, header);
}

int generate(const QCommandLineParser &parser, const QStringList &, Streams &streams)
{
    if (!parser.isSet(QStringLiteral("pattern")))
        return fail(streams, BadArgument,
                    QStringLiteral("Chybí volba --pattern (vzor tipů 13 zápasů)."));
    const QString patternValue = parser.value(QStringLiteral("pattern"));
    const auto pattern = parsePattern(patternValue);
    if (!pattern)
        return badValue(
            streams, QStringLiteral("pattern"), patternValue,
            QStringLiteral("Vzor je 13 polí oddělených čárkami, zápas 1 první; pole je # (proměnný "
                           "zápas) a za ním povolené tipy, nebo jen povolené tipy pevného zápasu; "
                           "tipy jsou 1, 0 a 2, každý nejvýše jednou."));
    if (!pattern->hasMixed())
        return badValue(streams, QStringLiteral("pattern"), patternValue,
                        Texts::at(Texts::EmptyPattern) +
                            QStringLiteral(": alespoň jeden zápas musí být proměnný (pole s #)."));

    // Each range defaults to 0-13. MIN above MAX is allowed as the edits allow it; such a range
    // passes no column, so generation then keeps nothing and no file is written.
    TipRanges ranges{0, 13, 0, 13, 0, 13};
    const std::array<std::pair<const char16_t *, std::pair<int *, int *>>, 3> rangeOptions = {{
        {u"ones", {&ranges.min1, &ranges.max1}},
        {u"draws", {&ranges.min0, &ranges.max0}},
        {u"twos", {&ranges.min2, &ranges.max2}},
    }};
    for (const auto &[name, limits] : rangeOptions) {
        const QString option = QString::fromUtf16(name);
        if (!parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        const auto range = parseRange(value);
        if (!range)
            return badValue(streams, option, value, QStringLiteral("Rozsah je MIN-MAX, celá čísla 0 až 13."));
        *limits.first = range->first;
        *limits.second = range->second;
    }

    int guarantee = 0;
    if (parser.isSet(QStringLiteral("guarantee"))) {
        const QString value = parser.value(QStringLiteral("guarantee"));
        const auto g = parseGuarantee(value);
        if (!g)
            return badValue(streams, QStringLiteral("guarantee"), value,
                            QStringLiteral("Záruka je 13, 12, 11 nebo 10."));
        guarantee = *g;
    }

    const bool outsideRanges = parser.isSet(QStringLiteral("outside-ranges"));
    if (outsideRanges && !parser.isSet(QStringLiteral("economical")))
        return fail(streams, BadArgument,
                    QStringLiteral("Volba --outside-ranges patří k úspornému zkrácení (--economical)."));

    int code = Success;
    const auto output = outputName(streams, parser, code);
    if (!output)
        return code;
    // With --rules the system covers the results the filters pass.
    const auto restriction = readRestriction(streams, parser, *pattern, code);
    if (!restriction)
        return code;

    // The full system ("13") is the only one with its guarantee: there is nothing to economise.
    if (parser.isSet(QStringLiteral("economical")) && guarantee > 0)
        return generateEconomical(*pattern, ranges, guarantee, *output, streams, *restriction, outsideRanges);

    Generator generator(*pattern, ranges, guarantee, *restriction);
    generator.runAll();
    const int kept = generator.kept();
    if (kept == 0)
        return fail(streams, NoColumns, Texts::at(Texts::NoCombination));

    // The run stops once more than the limit is kept; the candidates after it were never looked
    // at, so the system may lack columns the guarantee needs.
    const bool cut = generator.examined() < generator.total();

    // Saved as from the main window after Start: the header holds the controls (pattern,
    // guarantee, track bars) and every column is selected.
    SystemTable table;
    table.assign(generator.takeColumns(), kept, true);
    SystemFileHeader header;
    header.pattern = *pattern;
    header.guaranteeIndex = guarantee;
    header.ranges = ranges;
    code = writeSystemReport(streams, *output, table, header);
    if (code == Success && cut)
        streams.err += QStringLiteral("Systém je zkrácen: generování se zastavilo na mezi %1 kombinací a "
                                      "zbylé kombinace vzoru neprošlo (prošlo %2 z %3).\n")
                           .arg(kept)
                           .arg(generator.examined())
                           .arg(generator.total())
                           .toUtf8();
    return code;
}

// Reports the header as the controls would show it, not as the raw bytes of the file, followed by
// the column counts. Nothing is written to disk.
int info(const QCommandLineParser &, const QStringList &files, Streams &streams)
{
    int code = Success;
    const auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    // As the controls show the header once the file is opened.
    const SystemFileHeader h = ControlsHeader::shown(data->header);
    // The position is the guarantee index: 0 reads "13" and 3 reads "10". The order must match the
    // index that generate() stores in the header.
    static const std::array<const char *, ControlsHeader::GuaranteeItems> guarantees = {"13", "12", "11",
                                                                                        "10"};
    const auto range = [](int min, int max) {
        return QString::number(min) + QLatin1Char('-') + QString::number(max);
    };
    line(streams, "pattern", patternText(h.pattern));
    line(streams, "guarantee", QString::fromLatin1(guarantees[static_cast<std::size_t>(h.guaranteeIndex)]));
    // The three ranges come in the order ones, draws, twos, which is the order of the tips 1, 0,
    // 2. Untouched ranges read "0-13 0-13 0-13".
    line(streams, "ranges",
         range(h.ranges.min1, h.ranges.max1) + QLatin1Char(' ') + range(h.ranges.min0, h.ranges.max0) +
             QLatin1Char(' ') + range(h.ranges.min2, h.ranges.max2));
    line(streams, "columns", data->records());
    line(streams, "selected", static_cast<qint64>(std::count(data->flags.begin(), data->flags.end(), 1)));
    return Success;
}

// Prints one tab-separated row per column: its number, 1 or 0 for selected, the cells, and with
// --odds the chance. The estimates are read before the first row, so a failure there leaves no
// partial listing.
int columns(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    int code = Success;
    const auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    const bool selectedOnly = parser.isSet(QStringLiteral("selected"));
    // With --odds each column's chance under the player's estimates comes last.
    std::optional<Estimates::Probabilities> odds;
    if (parser.isSet(QStringLiteral("odds"))) {
        odds = readEstimates(streams, parser, code);
        if (!odds)
            return code;
    }

    // The text of each cell code is made once, with its leading tab, because the loop below needs
    // it for each match of each row. The array is indexed by the code itself, so it must reach up
    // to Cells::LastCode.
    std::array<QByteArray, 9> cellBytes;
    for (int c = Cells::FirstCode; c <= Cells::LastCode; ++c) {
        const QString text = Cells::text(static_cast<std::uint8_t>(c));
        // A code without text is shown as "-", so that no field is empty and the rows keep the
        // same number of fields.
        cellBytes[static_cast<std::size_t>(c)] = '\t' + (text.isEmpty() ? QByteArray("-") : text.toLatin1());
    }
    const int records = data->records();
    // A rough size to spare repeated growth, not a limit. A five-digit number, the flag and 13
    // one-character cells take 5 + 2 + 26 + 1 = 34 bytes.
    streams.out.reserve(static_cast<qsizetype>(records) * 40);
    for (int r = 0; r < records; ++r) {
        const bool selected = data->flags[static_cast<std::size_t>(r)] != 0;
        if (selectedOnly && !selected)
            continue;
        // The number is the place in the file, counted from 1, and --selected does not renumber.
        // If only the first and third columns are selected, the rows are numbered 1 and 3.
        streams.out += QByteArray::number(r + 1);
        streams.out += selected ? "\t1" : "\t0";
        // The codes lie in one flat array, Cells::Matches to a column, so column r starts at r *
        // Cells::Matches.
        const std::uint8_t *codes = data->codes.data() + static_cast<std::size_t>(r) * Cells::Matches;
        for (int m = 0; m < Cells::Matches; ++m)
            streams.out += cellBytes[codes[m]];
        if (odds)
            streams.out += probabilityField(*odds, codes);
        streams.out += '\n';
    }
    return Success;
}

// Adds the second system to the first in memory and writes the outcome under the output name. Both
// inputs are read in full before the output is written.
int join(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    int code = Success;
    const auto output = outputName(streams, parser, code);
    if (!output)
        return code;
    auto first = readSystem(streams, files.at(0), code);
    if (!first)
        return code;
    const auto second = readSystem(streams, files.at(1), code);
    if (!second)
        return code;

    // Dodej leaves the controls as Open set them: the output carries the first file's header as the
    // controls show it (writeSystem), the second file's header is not used.
    const SystemFileHeader header = first->header;
    SystemTable table;
    // Moves the first file's data into the table, so `first` must not be read after this. That is
    // why the header was copied out above.
    SystemFile::loadIntoTable(std::move(*first), table);
    // Works on `table` in place; `result` carries the status and the total for the messages. When
    // the capacity is exceeded the function returns before writeSystem, so the state of the table
    // no longer matters.
    const Join::Outcome result = Join::join(table, *second);
    if (result.status == Join::Status::CapacityExceeded)
        return fail(
            streams, NoColumns,
            QStringLiteral("Spojený systém by měl %1 kombinací, nejvýše může mít %2; nic nebylo zapsáno.")
                .arg(result.total)
                .arg(SystemTable::Capacity));
    code = writeSystem(streams, *output, table, header);
    if (code != Success)
        return code;
    // The summary is added only after the file was written, so a failed write is not followed by a
    // report of success.
    streams.out += Join::summaryText(result).toUtf8();
    streams.out += '\n';
    return Success;
}

// export FILE [--notation 102|1x2] [-o OUT]: the selected columns as text, one per line.
int exportText(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    TextColumns::Notation notation = TextColumns::Notation::Digits;
    if (parser.isSet(QStringLiteral("notation"))) {
        const QString value = parser.value(QStringLiteral("notation"));
        if (!TextColumns::parseNotation(value, &notation))
            return badValue(streams, QStringLiteral("notation"), value,
                            QStringLiteral("Zápis je 102 (tipy 1, 0, 2) nebo 1x2 (tipy 1, X, 2)."));
    }
    int code = Success;
    // Empty means that -o was not given and the text goes to standard output. A refused name
    // cannot be mistaken for that, because it returns just below.
    std::optional<QString> output;
    if (parser.isSet(QStringLiteral("o"))) {
        output = outputName(streams, parser, code);
        if (!output)
            return code;
    }
    const auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    // Only selected columns are formatted, so an empty text means that none is selected. That is
    // an error here, not an empty file.
    const QByteArray text = TextColumns::format(*data, notation);
    if (text.isEmpty())
        return fail(streams, NoColumns, QStringLiteral("Žádná kombinace není vybrána."));
    if (!output) {
        streams.out += text;
        return Success;
    }
    return writeOutput(streams, *output, text);
}

// import TEXT -o OUT: a text of columns becomes a system file, every column selected and the
// header holding the pattern the columns show.
int importText(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    int code = Success;
    const auto output = outputName(streams, parser, code);
    if (!output)
        return code;
    const QString &input = files.at(0);
    // A file too large to be a system is refused from its size, as the window refuses it, not read
    // into memory first.
    bool overLimit = false;
    const Result<QByteArray> bytes = readInput(input, TextColumns::MaxFileSize, &overLimit);
    if (!bytes)
        return fail(streams, FileError, cannotReadMessage(input, bytes.error()));
    if (overLimit)
        return fail(streams, FileError, inputShown(input) + QStringLiteral(": ") + TextColumns::tooLargeMessage());
    TextColumns::ReadResult read = TextColumns::parse(bytes.value());
    if (!read) {
        const TextColumns::ReadError error = read.error();
        switch (error.kind) {
        case TextColumns::Error::CannotOpen:
            return fail(streams, FileError,
                        cannotReadMessage(input, error.message));
        // The message quotes the file's own line: escaped, so no byte of it reaches the terminal as
        // it is.
        case TextColumns::Error::BadText:
            return fail(streams, FileError, inputShown(input) + QStringLiteral(": ") + printable(error.message));
        case TextColumns::Error::OverCapacity:
        case TextColumns::Error::NoColumns:
            // As a join beyond the capacity and a run that kept nothing: no system to write.
            return fail(streams, NoColumns, inputShown(input) + QStringLiteral(": ") + printable(error.message));
        }
    }
    const int count = read->count;
    SystemTable table;
    table.assign(std::move(read->codes), count, true);
    SystemFileHeader header;
    header.pattern = read->pattern;
    // A text knows no ranges: the header gets the widest, as generate defaults to.
    header.ranges = TipRanges{0, 13, 0, 13, 0, 13};
    return writeSystemReport(streams, *output, table, header);
}

} // namespace

void addSystemCommands(std::vector<Command> &table)
{
    const QString oneSystem = QStringLiteral("potřebuje právě jeden soubor systému");
    table.push_back({QStringLiteral("generate"),
                     {QStringLiteral("pattern"), QStringLiteral("ones"), QStringLiteral("draws"),
                      QStringLiteral("twos"), QStringLiteral("guarantee"), QStringLiteral("o"),
                      QStringLiteral("economical"), QStringLiteral("outside-ranges"), QStringLiteral("rules"),
                      QStringLiteral("odds")},
                     0,
                     QStringLiteral("nepřijímá žádný soubor (výstup se zadává volbou -o)"),
                     generate});
    table.push_back({QStringLiteral("info"), {}, 1, oneSystem, info});
    table.push_back({QStringLiteral("columns"), {QStringLiteral("selected"), QStringLiteral("odds")}, 1, oneSystem,
                     columns});
    table.push_back({QStringLiteral("join"), {QStringLiteral("o")}, 2, QStringLiteral("potřebuje právě dva soubory systému"),
                     join});
    table.push_back({QStringLiteral("export"), {QStringLiteral("notation"), QStringLiteral("o")}, 1, oneSystem,
                     exportText});
    table.push_back({QStringLiteral("import"), {QStringLiteral("o")}, 1, QStringLiteral("potřebuje právě jeden textový soubor"),
                     importText});
}

} // namespace Cli
