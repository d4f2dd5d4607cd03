#include "cli/CliCommands.h"

#include "cli/CliArguments.h"
#include "cli/CliFiles.h"
#include "cli/CliPrint.h"
#include "core/Texts.h"
#include "results/HistoryTest.h"
#include "results/ResultsFile.h"
#include "results/ResultsStatistics.h"
#include "systems/Cells.h"
#include "systems/CurrentSystem.h"
#include "systems/ControlsHeader.h"
#include "systems/Join.h"
#include "systems/Reduction.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"
#include "systems/TextColumns.h"
#include "systems/Verify.h"
#include "tools/Analysis.h"
#include "tools/Cost.h"
#include "tools/RemoveAdd.h"
#include "tools/RoundTest.h"

#include <QCommandLineParser>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Cli::Streams;

const QString kCommands = QStringLiteral("generate, info, columns, join, test, cost, filter, analyze, export, import, results, verify, print");

// The options of every command share one parser; each command then says which of them it takes.
struct Command
{
    QString name;
    QStringList options; // canonical names
    int files;           // positional file arguments after the command; -1: the command checks them
    QString filesText;   // what it takes, for the message when the file arguments do not fit
};

const std::array<Command, 13> kCommandTable = {{
    {QStringLiteral("generate"),
     {QStringLiteral("pattern"), QStringLiteral("ones"), QStringLiteral("draws"), QStringLiteral("twos"),
      QStringLiteral("guarantee"), QStringLiteral("o"), QStringLiteral("economical")},
     0,
     QStringLiteral("nepřijímá žádný soubor (výstup se zadává volbou -o)")},
    {QStringLiteral("info"), {}, 1, QStringLiteral("potřebuje právě jeden soubor systému")},
    {QStringLiteral("columns"),
     {QStringLiteral("selected")},
     1,
     QStringLiteral("potřebuje právě jeden soubor systému")},
    {QStringLiteral("join"), {QStringLiteral("o")}, 2, QStringLiteral("potřebuje právě dva soubory systému")},
    {QStringLiteral("test"),
     {QStringLiteral("results"), QStringLiteral("history")},
     1,
     QStringLiteral("potřebuje právě jeden soubor systému")},
    {QStringLiteral("cost"),
     {QStringLiteral("price")},
     1,
     QStringLiteral("potřebuje právě jeden soubor systému")},
    {QStringLiteral("filter"),
     {QStringLiteral("remove"), QStringLiteral("add"), QStringLiteral("matches"), QStringLiteral("ones"),
      QStringLiteral("draws"), QStringLiteral("twos"), QStringLiteral("tips"), QStringLiteral("o")},
     1,
     QStringLiteral("potřebuje právě jeden soubor systému")},
    {QStringLiteral("analyze"), {}, 1, QStringLiteral("potřebuje právě jeden soubor systému")},
    {QStringLiteral("export"),
     {QStringLiteral("notation"), QStringLiteral("o")},
     1,
     QStringLiteral("potřebuje právě jeden soubor systému")},
    {QStringLiteral("import"), {QStringLiteral("o")}, 1, QStringLiteral("potřebuje právě jeden textový soubor")},
    {QStringLiteral("results"),
     {QStringLiteral("stats"), QStringLiteral("new"), QStringLiteral("round")},
     -1,
     QString()},
    {QStringLiteral("verify"), {}, 1, QStringLiteral("potřebuje právě jeden soubor systému")},
    {QStringLiteral("print"),
     {QStringLiteral("pdf"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("extra"),
      QStringLiteral("line")},
     -1,
     QString()},
}};

// Options that may be given more than once, each time with one more value.
bool isRepeatable(const QString &option)
{
    return option == QLatin1String("round");
}

QString canonical(const QString &option)
{
    return option == QLatin1String("output") ? QStringLiteral("o") : option;
}

// An option as the user would type it.
QString shown(const QString &option)
{
    return option.size() == 1 ? QLatin1Char('-') + option : QStringLiteral("--") + option;
}

QString quoted(const QString &value)
{
    return QStringLiteral("„") + value + QStringLiteral("“");
}

int fail(Streams &streams, int code, const QString &message)
{
    streams.err += message.toUtf8();
    streams.err += '\n';
    return code;
}

int badValue(Streams &streams, const QString &option, const QString &value, const QString &allowed)
{
    return fail(streams, Cli::BadArgument,
                QStringLiteral("Chybná hodnota volby %1: %2. %3")
                    .arg(shown(option), quoted(Cli::echoed(value)), allowed));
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

// Reads and checks a system file; on failure the message is written and the exit code returned.
std::optional<SystemFileData> readSystem(Streams &streams, const QString &fileName, int &code)
{
    SystemFile::ReadResult<SystemFileData> read = Cli::readSystemFile(fileName);
    if (read)
        return std::move(read).value();
    const SystemFile::ReadError error = read.error();
    switch (error.kind) {
    case SystemFile::Error::BadFormat:
        code = fail(streams, Cli::FileError,
                    Texts::at(Texts::BadFileFormat) + QStringLiteral(": ") + Cli::printable(fileName));
        return std::nullopt;
    case SystemFile::Error::CannotOpen:
        break;
    }
    code = fail(streams, Cli::FileError,
                Cli::cannotReadMessage(fileName, error.message));
    return std::nullopt;
}

// Saves as the main window's Zapiš does: the header is what the controls hold once they have shown
// `header`, so the command line and the window write the same bytes for the same steps.
int writeSystem(Streams &streams, const QString &fileName, const SystemTable &table,
                const SystemFileHeader &header)
{
    const SystemFileData data = SystemFile::fromTable(table, ControlsHeader::shown(header));
    const Status written = Cli::writeSystemFile(fileName, data);
    if (!written)
        return fail(streams, Cli::FileError,
                    Cli::cannotWriteMessage(fileName, written.error()));
    return Cli::Success;
}

// An output file name given with -o; an empty name is no name.
std::optional<QString> outputName(Streams &streams, const QCommandLineParser &parser, int &code)
{
    if (!parser.isSet(QStringLiteral("o"))) {
        code = fail(streams, Cli::BadArgument,
                    QStringLiteral("Chybí volba -o (soubor, do kterého se systém zapíše)."));
        return std::nullopt;
    }
    const QString name = parser.value(QStringLiteral("o"));
    if (name.isEmpty()) {
        code = badValue(streams, QStringLiteral("o"), name, QStringLiteral("Je třeba název souboru."));
        return std::nullopt;
    }
    return name;
}

// generate --economical: the reduction run to its budget; the header records the method.
int generateEconomical(const TipPattern &pattern, const TipRanges &ranges, int guarantee, const QString &output,
                       Streams &streams)
{
    Reduction reduction(pattern, ranges, guarantee);
    reduction.runAll();
    const int kept = reduction.kept();
    if (kept == 0)
        return fail(streams, Cli::NoColumns, Texts::at(Texts::NoCombination));
    SystemTable table;
    table.assign(reduction.takeColumns(), kept, true);
    SystemFileHeader header;
    header.pattern = pattern;
    header.guaranteeIndex = guarantee;
    header.ranges = ranges;
    header.method = SystemFile::MethodEconomical;
    const int code = writeSystem(streams, output, table, header);
    if (code != Cli::Success)
        return code;
    line(streams, "columns", kept);
    return Cli::Success;
}

int generate(const QCommandLineParser &parser, Streams &streams)
{
    if (!parser.isSet(QStringLiteral("pattern")))
        return fail(streams, Cli::BadArgument,
                    QStringLiteral("Chybí volba --pattern (vzor tipů 13 zápasů)."));
    const QString patternValue = parser.value(QStringLiteral("pattern"));
    const auto pattern = Cli::parsePattern(patternValue);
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
        const auto range = Cli::parseRange(value);
        if (!range)
            return badValue(streams, option, value, QStringLiteral("Rozsah je MIN-MAX, celá čísla 0 až 13."));
        *limits.first = range->first;
        *limits.second = range->second;
    }

    int guarantee = 0;
    if (parser.isSet(QStringLiteral("guarantee"))) {
        const QString value = parser.value(QStringLiteral("guarantee"));
        const auto g = Cli::parseGuarantee(value);
        if (!g)
            return badValue(streams, QStringLiteral("guarantee"), value,
                            QStringLiteral("Záruka je 13, 12, 11 nebo 10."));
        guarantee = *g;
    }

    int code = Cli::Success;
    const auto output = outputName(streams, parser, code);
    if (!output)
        return code;

    // The full system ("13") is the only one with its guarantee: there is nothing to economise.
    if (parser.isSet(QStringLiteral("economical")) && guarantee > 0)
        return generateEconomical(*pattern, ranges, guarantee, *output, streams);

    Generator generator(*pattern, ranges, guarantee);
    generator.runAll();
    const int kept = generator.kept();
    if (kept == 0)
        return fail(streams, Cli::NoColumns, Texts::at(Texts::NoCombination));

    // Saved as from the main window after Start: the header holds the controls (pattern,
    // guarantee, track bars) and every column is selected.
    SystemTable table;
    table.assign(generator.takeColumns(), kept, true);
    SystemFileHeader header;
    header.pattern = *pattern;
    header.guaranteeIndex = guarantee;
    header.ranges = ranges;
    code = writeSystem(streams, *output, table, header);
    if (code != Cli::Success)
        return code;
    line(streams, "columns", kept);
    return Cli::Success;
}

int info(const QStringList &files, Streams &streams)
{
    int code = Cli::Success;
    const auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    // As the controls show the header once the file is opened.
    const SystemFileHeader h = ControlsHeader::shown(data->header);
    static const std::array<const char *, ControlsHeader::GuaranteeItems> guarantees = {"13", "12", "11",
                                                                                        "10"};
    const auto range = [](int min, int max) {
        return QString::number(min) + QLatin1Char('-') + QString::number(max);
    };
    line(streams, "pattern", Cli::patternText(h.pattern));
    line(streams, "guarantee", QString::fromLatin1(guarantees[static_cast<std::size_t>(h.guaranteeIndex)]));
    line(streams, "ranges",
         range(h.ranges.min1, h.ranges.max1) + QLatin1Char(' ') + range(h.ranges.min0, h.ranges.max0) +
             QLatin1Char(' ') + range(h.ranges.min2, h.ranges.max2));
    line(streams, "columns", data->records());
    line(streams, "selected", static_cast<qint64>(std::count(data->flags.begin(), data->flags.end(), 1)));
    return Cli::Success;
}

int columns(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    int code = Cli::Success;
    const auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    const bool selectedOnly = parser.isSet(QStringLiteral("selected"));

    std::array<QByteArray, 9> cellBytes;
    for (int c = Cells::FirstCode; c <= Cells::LastCode; ++c) {
        const QString text = Cells::text(static_cast<std::uint8_t>(c));
        cellBytes[static_cast<std::size_t>(c)] = '\t' + (text.isEmpty() ? QByteArray("-") : text.toLatin1());
    }
    const int records = data->records();
    streams.out.reserve(static_cast<qsizetype>(records) * 40);
    for (int r = 0; r < records; ++r) {
        const bool selected = data->flags[static_cast<std::size_t>(r)] != 0;
        if (selectedOnly && !selected)
            continue;
        streams.out += QByteArray::number(r + 1);
        streams.out += selected ? "\t1" : "\t0";
        const std::uint8_t *codes = data->codes.data() + static_cast<std::size_t>(r) * Cells::Matches;
        for (int m = 0; m < Cells::Matches; ++m)
            streams.out += cellBytes[codes[m]];
        streams.out += '\n';
    }
    return Cli::Success;
}

int join(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    int code = Cli::Success;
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
    // controls show it (writeSystem), the second file's header plays no part.
    const SystemFileHeader header = first->header;
    SystemTable table;
    SystemFile::loadIntoTable(std::move(*first), table);
    const Join::Outcome result = Join::join(table, *second);
    if (result.status == Join::Status::CapacityExceeded)
        return fail(
            streams, Cli::NoColumns,
            QStringLiteral("Spojený systém by měl %1 kombinací, nejvýše může mít %2; nic nebylo zapsáno.")
                .arg(result.total)
                .arg(SystemTable::Capacity));
    code = writeSystem(streams, *output, table, header);
    if (code != Cli::Success)
        return code;
    streams.out += Join::summaryText(result).toUtf8();
    streams.out += '\n';
    return Cli::Success;
}

// The test and the cost dialogs refuse an empty system with this message; so do their commands.
int emptySystem(Streams &streams)
{
    return fail(streams, Cli::NoColumns, Texts::at(Texts::IncompleteTable));
}

int testHistory(const QCommandLineParser &parser, const QStringList &files, Streams &streams);

int test(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    if (parser.isSet(QStringLiteral("history")))
        return testHistory(parser, files, streams);
    if (!parser.isSet(QStringLiteral("results")))
        return fail(streams, Cli::BadArgument,
                    QStringLiteral("Chybí volba --results (výsledky 13 zápasů kola, znaky 1, 0 a 2)."));
    const QString value = parser.value(QStringLiteral("results"));
    const auto results = RoundTest::parseResults(value);
    if (!results)
        return badValue(streams, QStringLiteral("results"), value,
                        QStringLiteral("Výsledky jsou 13 znaků 1, 0 nebo 2, zápas 1 první."));

    int code = Cli::Success;
    auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    SystemTable table;
    SystemFile::loadIntoTable(std::move(*data), table);
    if (table.isEmpty())
        return emptySystem(streams);

    const RoundTest::Outcome outcome = RoundTest::run(table, *results);
    for (int k = 0; k < RoundTest::Classes; ++k) {
        streams.out += RoundTest::Outcome::classCaption(k).toLatin1();
        streams.out += '\t';
        streams.out += QByteArray::number(outcome.counts[static_cast<std::size_t>(k)]);
        streams.out += '\n';
    }
    for (const RoundTest::Winner &w : outcome.winners) {
        streams.out += QByteArray::number(w.ticket) + '\t' + QByteArray::number(w.bet) + '\t' +
                       QByteArray::number(w.hits) + '\t' + QByteArray::number(w.column) + '\n';
    }
    return Cli::Success;
}

int cost(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    double price = 0.50;
    if (parser.isSet(QStringLiteral("price"))) {
        const QString value = parser.value(QStringLiteral("price"));
        bool ok = false;
        price = value.toDouble(&ok);
        if (!ok || !std::isfinite(price) || price < 0)
            return badValue(
                streams, QStringLiteral("price"), value,
                QStringLiteral("Cena sázky je nezáporné číslo v Kč s desetinnou tečkou, např. 0.50."));
    }

    int code = Cli::Success;
    auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    const TipPattern pattern = data->header.pattern;
    SystemTable table;
    SystemFile::loadIntoTable(std::move(*data), table);
    if (table.isEmpty())
        return emptySystem(streams);

    const Cost::Figures f = Cost::compute(pattern, table, price);
    const QString point = QStringLiteral(".");
    line(streams, "combinations_full", f.fullCombinations);
    line(streams, "combinations", f.combinations);
    line(streams, "bets", f.bets);
    line(streams, "tickets", f.tickets);
    line(streams, "cost_full", Cost::formatAmount(f.fullCost, point));
    line(streams, "cost", Cost::formatAmount(f.cost, point));
    line(streams, "factor", Cost::factorText(f, point));
    return Cli::Success;
}

// --matches: "1,2,5-9", each number 1 to 13, a span LOW-HIGH with LOW <= HIGH; empty for none.
std::optional<std::array<bool, RemoveAdd::Matches>> parseMatchList(const QString &text)
{
    std::array<bool, RemoveAdd::Matches> matches{};
    if (text.isEmpty())
        return matches;
    const auto number = [](QStringView digits) -> std::optional<int> {
        if (digits.isEmpty() || digits.size() > 2)
            return std::nullopt;
        int value = 0;
        for (const QChar ch : digits) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
            value = value * 10 + (ch.unicode() - u'0');
        }
        if (value < 1 || value > RemoveAdd::Matches)
            return std::nullopt;
        return value;
    };
    for (const QString &item : text.split(QLatin1Char(','))) {
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        const auto low = number(dash < 0 ? QStringView(item) : QStringView(item).first(dash));
        const auto high = dash < 0 ? low : number(QStringView(item).sliced(dash + 1));
        if (!low || !high || *low > *high)
            return std::nullopt;
        for (int m = *low; m <= *high; ++m)
            matches[static_cast<std::size_t>(m - 1)] = true;
    }
    return matches;
}

// --tips: the ticked tips among 1, 0 and 2, separated by commas ("1,2"); empty for none.
std::optional<std::array<bool, RemoveAdd::Tips>> parseTipList(const QString &text)
{
    std::array<bool, RemoveAdd::Tips> tips{};
    if (text.isEmpty())
        return tips;
    for (const QString &item : text.split(QLatin1Char(','))) {
        const auto digit = RoundTest::resultDigit(item);
        if (!digit)
            return std::nullopt;
        tips[*digit] = true;
    }
    return tips;
}

int filter(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    const bool remove = parser.isSet(QStringLiteral("remove"));
    if (remove == parser.isSet(QStringLiteral("add")))
        return fail(streams, Cli::BadArgument,
                    QStringLiteral("Příkaz filter potřebuje právě jednu z voleb --remove (odstraň) a --add (přidej)."));

    RemoveAdd::Rule rule;
    if (parser.isSet(QStringLiteral("matches"))) {
        const QString value = parser.value(QStringLiteral("matches"));
        const auto matches = parseMatchList(value);
        if (!matches)
            return badValue(streams, QStringLiteral("matches"), value,
                            QStringLiteral("Zápasy jsou čísla 1 až 13 a rozpětí OD-DO oddělená čárkami, např. 1,2,5-9."));
        rule.matches = *matches;
    }
    const std::array<const char16_t *, 3> rangeOptions = {u"ones", u"draws", u"twos"};
    for (std::size_t t = 0; t < rangeOptions.size(); ++t) {
        const QString option = QString::fromUtf16(rangeOptions[t]);
        if (!parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        // MIN above MAX is allowed, as the dialog's fields allow it: such a range holds for nothing.
        const auto range = Cli::parseRange(value);
        if (!range)
            return badValue(streams, option, value, QStringLiteral("Rozsah je MIN-MAX, celá čísla 0 až 13."));
        rule.ranges[t] = {range->first, range->second};
    }
    if (parser.isSet(QStringLiteral("tips"))) {
        const QString value = parser.value(QStringLiteral("tips"));
        const auto tips = parseTipList(value);
        if (!tips)
            return badValue(streams, QStringLiteral("tips"), value,
                            QStringLiteral("Tipy jsou 1, 0 a 2 oddělené čárkami, např. 1,2."));
        rule.tips = *tips;
    }

    int code = Cli::Success;
    const auto output = outputName(streams, parser, code);
    if (!output)
        return code;
    auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    const SystemFileHeader header = data->header;
    CurrentSystem system;
    system.load(std::move(*data));
    if (system.isEmpty())
        return emptySystem(streams);

    RemoveAdd::pass(system, rule, remove ? RemoveAdd::Mode::Remove : RemoveAdd::Mode::Add);
    code = writeSystem(streams, *output, system.table(), header);
    if (code != Cli::Success)
        return code;
    line(streams, "columns", system.table().columnCount());
    line(streams, "selected", system.table().selectedCount());
    return Cli::Success;
}

int analyze(const QStringList &files, Streams &streams)
{
    int code = Cli::Success;
    auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    const TipPattern pattern = data->header.pattern;
    SystemTable table;
    SystemFile::loadIntoTable(std::move(*data), table);
    if (table.isEmpty())
        return emptySystem(streams);

    const Analysis::Result r = Analysis::compute(table, pattern);
    for (int m = 1; m <= Analysis::Matches; ++m) {
        const auto &p = r.counts[static_cast<std::size_t>(m - 1)];
        streams.out += QByteArray::number(m) + '\t' + QByteArray::number(p[0]) + '\t' + QByteArray::number(p[1]) +
                       '\t' + QByteArray::number(p[2]) + '\n';
    }
    const auto ranges = [](const std::array<Analysis::Range, Analysis::Tips> &rs) {
        QStringList texts;
        for (const Analysis::Range &range : rs)
            texts += QString::number(range.lowest) + QLatin1Char('-') + QString::number(range.highest);
        return texts.join(QLatin1Char('\t'));
    };
    line(streams, "mixed", ranges(r.mixed));
    line(streams, "all", ranges(r.all));
    line(streams, "selected", r.selected);
    return Cli::Success;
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
    int code = Cli::Success;
    std::optional<QString> output;
    if (parser.isSet(QStringLiteral("o"))) {
        output = outputName(streams, parser, code);
        if (!output)
            return code;
    }
    const auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    const QByteArray text = TextColumns::format(*data, notation);
    if (text.isEmpty())
        return fail(streams, Cli::NoColumns, QStringLiteral("Žádná kombinace není vybrána."));
    if (!output) {
        streams.out += text;
        return Cli::Success;
    }
    const Status written = TextColumns::writeFile(*output, text);
    if (!written)
        return fail(streams, Cli::FileError,
                    Cli::cannotWriteMessage(*output, written.error()));
    return Cli::Success;
}

// import TEXT -o OUT: a text of columns becomes a system file, every column selected and the
// header holding the pattern the columns show.
int importText(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    int code = Cli::Success;
    const auto output = outputName(streams, parser, code);
    if (!output)
        return code;
    const QString &input = files.at(0);
    TextColumns::ReadResult read = TextColumns::read(input);
    if (!read) {
        const TextColumns::ReadError error = read.error();
        switch (error.kind) {
        case TextColumns::Error::CannotOpen:
            return fail(streams, Cli::FileError,
                        Cli::cannotReadMessage(input, error.message));
        case TextColumns::Error::BadText:
            return fail(streams, Cli::FileError, Cli::printable(input) + QStringLiteral(": ") + error.message);
        case TextColumns::Error::OverCapacity:
        case TextColumns::Error::NoColumns:
            // As a join beyond the capacity and a run that kept nothing: no system to write.
            return fail(streams, Cli::NoColumns, Cli::printable(input) + QStringLiteral(": ") + error.message);
        }
    }
    const int count = read->count;
    SystemTable table;
    table.assign(std::move(read->codes), count, true);
    SystemFileHeader header;
    header.pattern = read->pattern;
    // A text knows no ranges: the header gets the widest, as generate defaults to.
    header.ranges = TipRanges{0, 13, 0, 13, 0, 13};
    code = writeSystem(streams, *output, table, header);
    if (code != Cli::Success)
        return code;
    line(streams, "columns", count);
    return Cli::Success;
}

// Reads and checks a whole result file; on failure the message is written and the exit code
// returned.
std::optional<std::vector<Round>> readHistory(Streams &streams, const QString &fileName, int &code)
{
    ResultsFile::ReadResult read = ResultsFile::read(fileName);
    if (read)
        return std::move(read->rounds);
    const ResultsFile::ReadError error = read.error();
    switch (error.kind) {
    case ResultsFile::Error::Damaged:
        code = fail(streams, Cli::FileError, ResultsFile::loadFailedText() + QStringLiteral(": ") + Cli::printable(fileName));
        return std::nullopt;
    case ResultsFile::Error::CannotRead:
        break;
    }
    code = fail(streams, Cli::FileError,
                Cli::cannotReadMessage(fileName, error.message));
    return std::nullopt;
}

// The rounds of --round DATE:RESULTS, in the order given.
std::optional<std::vector<Round>> parseRounds(const QCommandLineParser &parser, Streams &streams, int &code)
{
    std::vector<Round> rounds;
    for (const QString &value : parser.values(QStringLiteral("round"))) {
        // The results never hold a colon, so the last one ends the date.
        const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
        Round round;
        if (colon > 0)
            round.date = value.left(colon);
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
    int code = Cli::Success;
    const auto rounds = parseRounds(parser, streams, code);
    if (!rounds)
        return code;
    const Result<QByteArray> bytes = ResultsFile::serialize(*rounds);
    if (!bytes)
        return fail(streams, Cli::BadArgument, bytes.error());
    const Status saved = ResultsFile::writeBytes(output, bytes.value());
    if (!saved)
        return fail(streams, Cli::FileError, Cli::cannotWriteMessage(output, saved.error()));
    line(streams, "rounds", static_cast<qint64>(rounds->size()));
    return Cli::Success;
}

int results(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    if (parser.isSet(QStringLiteral("new"))) {
        if (parser.isSet(QStringLiteral("stats")))
            return fail(streams, Cli::BadArgument, QStringLiteral("Volby --new a --stats nelze spojit."));
        if (!files.isEmpty())
            return fail(streams, Cli::BadArgument,
                        QStringLiteral("Příkaz results --new zapisuje jen soubor volby --new; zadáno dalších "
                                       "souborů: %1.")
                            .arg(files.size()));
        return writeHistory(parser, streams);
    }
    if (parser.isSet(QStringLiteral("round")))
        return fail(streams, Cli::BadArgument, QStringLiteral("Volba --round patří k volbě --new."));
    if (files.size() != 1)
        return fail(streams, Cli::BadArgument,
                    QStringLiteral("Příkaz results potřebuje právě jeden soubor výsledků; zadáno souborů: %1.")
                        .arg(files.size()));

    int code = Cli::Success;
    const auto rounds = readHistory(streams, files.at(0), code);
    if (!rounds)
        return code;
    if (parser.isSet(QStringLiteral("stats"))) {
        std::vector<TipCounts> counts;
        counts.reserve(rounds->size());
        for (const Round &round : *rounds)
            counts.push_back(countTips(round));
        for (const ResultsStatistics::Combination &c : ResultsStatistics::collect(counts))
            streams.out += QByteArray::number(c.frequency) + '\t' + QByteArray::number(c.counts.ones) + '\t' +
                           QByteArray::number(c.counts.draws) + '\t' + QByteArray::number(c.counts.twos) + '\n';
        return Cli::Success;
    }
    for (const Round &round : *rounds) {
        streams.out += round.date.toUtf8();
        streams.out += '\t';
        streams.out += round.resultsText().toLatin1();
        streams.out += '\n';
    }
    line(streams, "rounds", static_cast<qint64>(rounds->size()));
    return Cli::Success;
}

int testHistory(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    if (parser.isSet(QStringLiteral("results")))
        return fail(streams, Cli::BadArgument, QStringLiteral("Volby --results a --history nelze spojit."));
    const QString historyFile = parser.value(QStringLiteral("history"));
    if (historyFile.isEmpty())
        return badValue(streams, QStringLiteral("history"), historyFile,
                        QStringLiteral("Je třeba název souboru výsledků (.wyn)."));

    int code = Cli::Success;
    auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    SystemTable table;
    SystemFile::loadIntoTable(std::move(*data), table);
    if (table.isEmpty())
        return emptySystem(streams);
    const auto rounds = readHistory(streams, historyFile, code);
    if (!rounds)
        return code;

    const HistoryTest::Outcome outcome = HistoryTest::run(*rounds, table);
    const auto counts = [&streams](const auto &values) {
        for (const auto n : values) {
            streams.out += '\t';
            streams.out += QByteArray::number(n);
        }
        streams.out += '\n';
    };
    for (const HistoryTest::RoundOutcome &r : outcome.rounds) {
        streams.out += r.date.toUtf8();
        counts(r.counts);
    }
    streams.out += "total";
    counts(outcome.totals);
    return Cli::Success;
}

// verify: the guarantee of the file's selected columns over every result its pattern and ranges
// allow. Exit 1 when some allowed result gets fewer hits than the header's guarantee promises.
int verify(const QStringList &files, Streams &streams)
{
    constexpr int Broken = 1;
    int code = Cli::Success;
    auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    const SystemFileHeader header = data->header;
    {
        SystemTable table;
        SystemFile::loadIntoTable(*data, table);
        if (table.isEmpty())
            return emptySystem(streams);
    }
    // The guarantee as the controls show it once the file is opened: four items, the last "10".
    const int guarantee = TipPattern::Matches - std::clamp(header.guaranteeIndex, 0, 3);
    const Result<Verify::Outcome> outcome = Verify::check(header.pattern, header.ranges, data->codes, data->flags);
    // The proof covers every system, cells of several tips included; a failure it might report
    // is about the system, never about reading the file.
    if (!outcome)
        return fail(streams, Broken, Cli::printable(files.at(0)) + QStringLiteral(": ") + outcome.error());
    line(streams, "results", outcome->results);
    line(streams, "worst", outcome->worst);
    line(streams, "guarantee", guarantee);
    if (outcome->results > 0 && outcome->worst < guarantee) {
        line(streams, "breaks", outcome->worstResultText());
        return Broken;
    }
    return Cli::Success;
}

QString description()
{
    return QStringLiteral(
        "Systémy sázek na 13 zápasů z příkazové řádky, stejně jako v okně programu.\n"
        "\n"
        "Příkazy:\n"
        "  generate --pattern VZOR [--ones R] [--draws R] [--twos R] [--guarantee 13|12|11|10]\n"
        "           [--economical] -o SOUBOR\n"
        "      vytvoří systém jako tlačítko Start a zapíše ho do souboru; vypíše počet kombinací;\n"
        "      s --economical úsporné zkrácení: stejná záruka s méně kombinacemi\n"
        "  info SOUBOR\n"
        "      vzor, záruka a rozsahy ze záhlaví souboru, počet všech a vybraných kombinací\n"
        "  columns SOUBOR [--selected]\n"
        "      vypíše kombinace systému (s --selected jen vybrané)\n"
        "  join SOUBOR1 SOUBOR2 -o VÝSTUP\n"
        "      dodá do systému 1 kombinace systému 2, které v něm ještě nejsou\n"
        "  test SOUBOR --results VÝSLEDKY\n"
        "      test systému s výsledky kola: počty výher 13, 12, 11, 10 a výherní kombinace\n"
        "  cost SOUBOR [--price KČ]\n"
        "      výdaje na systém při ceně sázky KČ (výchozí 0.50)\n"
        "  filter SOUBOR (--remove|--add) [--matches SEZNAM] [--ones R] [--draws R] [--twos R]\n"
        "         [--tips TIPY] -o VÝSTUP\n"
        "      odstraní (zruší výběr) nebo přidá (vybere) kombinace, které v zápasech SEZNAMU mají\n"
        "      počet některého ze zaškrtnutých TIPŮ v jeho rozsahu; vypíše počet všech a vybraných\n"
        "  analyze SOUBOR\n"
        "      rozbor vybraných kombinací: počty tipů 1, 0, 2 v každém zápase, rozsahy tipů\n"
        "      ve smíšených a ve všech zápasech\n"
        "  export SOUBOR [--notation 102|1x2] [-o TEXT]\n"
        "      vybrané kombinace jako text, jedna na řádek (bez -o na standardní výstup)\n"
        "  import TEXT -o SOUBOR\n"
        "      systém z textu kombinací (zápis 1 0 2 nebo 1 X 2), všechny vybrané\n"
        "  test SOUBOR --history VÝSLEDKY.wyn\n"
        "      test systému se všemi úplnými koly historie: po kolech datum a počty výher 13, 12, 11, 10,\n"
        "      nakonec součty\n"
        "  results VÝSLEDKY.wyn [--stats]\n"
        "      kola souboru výsledků (datum a 13 výsledků); s --stats jejich statistika\n"
        "  results --new VÝSTUP.wyn --round DATUM:VÝSLEDKY ...\n"
        "      zapíše soubor výsledků z daných kol\n"
        "  verify SOUBOR\n"
        "      prověří záruku systému na všech výsledcích, které vzor a rozsahy souboru připouštějí:\n"
        "      počet výsledků, nejmenší počet zásahů nejlepší kombinace a záruka; při porušení\n"
        "      i jeden výsledek, který záruku porušuje (návratový kód 1)\n"
        "  print (tickets|listing|test) SOUBOR --pdf VÝSTUP.pdf [--from N] [--to M]\n"
        "        [--extra POLE] [--line N]\n"
        "      tiskne tikety, výpis systému nebo zkušební stránku (test bez SOUBORU) do PDF\n"
        "      (A4, 600 dpi) s kalibrací okna Tisk; --from/--to vybírají tikety nebo strany\n"
        "      (výchozí všechny, --from nad --to tiskne sestupně); --extra jsou stisknutá pole\n"
        "      ze system, mimoradna, sance; --line tloušťka čáry 5 až 20 (výchozí 7); vypíše\n"
        "      počet stran; systém bez vybrané kombinace nic netiskne (návratový kód 1)\n"
        "\n"
        "VZOR: 13 polí oddělených čárkami, zápas 1 první. Pole je # (proměnný zápas) a za ním\n"
        "povolené tipy, nebo jen povolené tipy pevného zápasu; tipy jsou 1, 0 a 2. Příklad:\n"
        "#102,#102,#10,1,,#12,102,#102,#102,#102,#102,#102,#102\n"
        "R: rozsah počtu tipů MIN-MAX, 0 až 13; výchozí 0-13.\n"
        "SEZNAM: zápasy 1 až 13 a rozpětí OD-DO oddělené čárkami, např. 1,2,5-9 (výchozí žádný).\n"
        "TIPY: zaškrtnuté tipy z 1, 0, 2 oddělené čárkami, např. 1,2 (výchozí žádný).\n"
        "\n"
        "Návratový kód:\n"
        "  0 úspěch\n"
        "  1 není co vytvořit: žádná kombinace (generate), prázdný systém (test, cost,\n"
        "    filter, analyze), žádná vybraná kombinace (print), spojení nad kapacitu\n"
        "    400002 kombinací (join); nic nebylo zapsáno; verify: záruka neplatí\n"
        "  2 chybný argument; nic nebylo přečteno ani zapsáno\n"
        "  3 soubor nelze přečíst nebo zapsat, nebo to není soubor systému či\n"
        "    výsledků; nic nebylo zapsáno");
}

} // namespace

namespace Cli {

bool isStandardOutput(const QString &argument)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argument);
    return false;
#else
    struct stat target {};
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) != 0)
        return false;
    const QByteArray name = encodeArgument(argument);
    if (::stat(name.constData(), &target) != 0)
        return false;
    return target.st_dev == out.st_dev && target.st_ino == out.st_ino;
#endif
}

std::optional<TipPattern> parsePattern(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != TipPattern::Matches)
        return std::nullopt;
    TipPattern pattern;
    for (int m = 1; m <= TipPattern::Matches; ++m) {
        QStringView field = fields.at(m - 1);
        const bool mixed = field.startsWith(QLatin1Char('#'));
        if (mixed)
            field = field.sliced(1);
        pattern.setMixed(m, mixed);
        for (const QChar ch : field) {
            const int selector = ch == QLatin1Char('1')   ? 1
                                 : ch == QLatin1Char('0') ? 0
                                 : ch == QLatin1Char('2') ? 2
                                                          : -1;
            if (selector < 0 || pattern.isButtonDown(m, selector))
                return std::nullopt;
            pattern.setButton(m, selector, true);
        }
    }
    return pattern;
}

QString patternText(const TipPattern &pattern)
{
    QString text;
    for (int m = 1; m <= TipPattern::Matches; ++m) {
        if (m > 1)
            text += QLatin1Char(',');
        if (pattern.isMixed(m))
            text += QLatin1Char('#');
        text += pattern.tipsText(m);
    }
    return text;
}

std::optional<std::pair<int, int>> parseRange(const QString &text)
{
    const auto number = [](QStringView digits) -> std::optional<int> {
        if (digits.isEmpty() || digits.size() > 2)
            return std::nullopt;
        int value = 0;
        for (const QChar ch : digits) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
            value = value * 10 + (ch.unicode() - u'0');
        }
        if (value > 13)
            return std::nullopt;
        return value;
    };
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    const auto min = number(QStringView(text).first(dash));
    const auto max = number(QStringView(text).sliced(dash + 1));
    if (!min || !max)
        return std::nullopt;
    return std::pair{*min, *max};
}

std::optional<int> parseGuarantee(const QString &text)
{
    static const std::array<const char16_t *, 4> texts = {u"13", u"12", u"11", u"10"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (text == QStringView(texts[i]))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

int run(const QStringList &arguments, Streams &streams)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description());
    // Our own help and version options: the parser's stock ones bring English descriptions and
    // Qt's --help-all.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Zobrazí tuto nápovědu."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Zobrazí verzi programu."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("příkaz"), QStringLiteral("jeden z příkazů: ") + kCommands,
                                 QStringLiteral("příkaz [soubory]"));
    parser.addOptions({
        {QStringLiteral("pattern"), QStringLiteral("generate: vzor tipů 13 zápasů."), QStringLiteral("VZOR")},
        {QStringLiteral("ones"), QStringLiteral("generate, filter: rozsah počtu tipů 1 (výchozí 0-13)."),
         QStringLiteral("MIN-MAX")},
        {QStringLiteral("draws"), QStringLiteral("generate, filter: rozsah počtu tipů 0 (výchozí 0-13)."),
         QStringLiteral("MIN-MAX")},
        {QStringLiteral("twos"), QStringLiteral("generate, filter: rozsah počtu tipů 2 (výchozí 0-13)."),
         QStringLiteral("MIN-MAX")},
        {QStringLiteral("guarantee"), QStringLiteral("generate: záruka 13, 12, 11 nebo 10 (výchozí 13)."),
         QStringLiteral("ZÁRUKA")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("generate, join, filter, import: výstupní soubor systému; export: výstupní text."),
         QStringLiteral("SOUBOR")},
        {QStringLiteral("selected"), QStringLiteral("columns: jen vybrané kombinace.")},
        {QStringLiteral("results"), QStringLiteral("test: výsledky kola, 13 znaků 1, 0, 2."),
         QStringLiteral("VÝSLEDKY")},
        {QStringLiteral("price"), QStringLiteral("cost: cena sázky v Kč (výchozí 0.50)."),
         QStringLiteral("KČ")},
        {QStringLiteral("remove"), QStringLiteral("filter: odstraň kombinace odpovídající pravidlu.")},
        {QStringLiteral("add"), QStringLiteral("filter: přidej kombinace odpovídající pravidlu.")},
        {QStringLiteral("matches"), QStringLiteral("filter: zkoumané zápasy, např. 1,2,5-9 (výchozí žádný)."),
         QStringLiteral("SEZNAM")},
        {QStringLiteral("tips"), QStringLiteral("filter: zkoumané tipy z 1, 0, 2, např. 1,2 (výchozí žádný)."),
         QStringLiteral("TIPY")},
        {QStringLiteral("notation"), QStringLiteral("export: zápis 102 (výchozí) nebo 1x2."),
         QStringLiteral("ZÁPIS")},
        {QStringLiteral("history"), QStringLiteral("test: soubor výsledků; test se všemi jeho úplnými koly."),
         QStringLiteral("SOUBOR")},
        {QStringLiteral("stats"), QStringLiteral("results: statistika kol podle počtů 1, 0 a 2.")},
        {QStringLiteral("new"), QStringLiteral("results: zapíše nový soubor výsledků."), QStringLiteral("SOUBOR")},
        {QStringLiteral("round"), QStringLiteral("results --new: jedno kolo, DATUM:VÝSLEDKY; opakuje se."),
         QStringLiteral("DATUM:VÝSLEDKY")},
        {QStringLiteral("economical"),
         QStringLiteral("generate: úsporné zkrácení (stejná záruka s méně kombinacemi).")},
        {QStringLiteral("pdf"), QStringLiteral("print: výstupní soubor PDF."), QStringLiteral("SOUBOR")},
        {QStringLiteral("from"), QStringLiteral("print: první tiket nebo strana (výchozí 1)."), QStringLiteral("N")},
        {QStringLiteral("to"), QStringLiteral("print: poslední tiket nebo strana (výchozí poslední)."),
         QStringLiteral("M")},
        {QStringLiteral("extra"), QStringLiteral("print tickets: stisknutá pole z system, mimoradna, sance."),
         QStringLiteral("POLE")},
        {QStringLiteral("line"), QStringLiteral("print tickets, test: tloušťka čáry 5 až 20 (výchozí 7)."),
         QStringLiteral("N")},
    });

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return fail(streams, BadArgument,
                        QStringLiteral("Neznámá volba %1. Nápověda: losar-cli --help")
                            .arg(Cli::echoed(shown(unknown.first()))));
        return fail(streams, BadArgument, Cli::printable(parser.errorText()));
    }
    if (parser.isSet(help)) {
        streams.out += parser.helpText().toUtf8();
        return Success;
    }
    if (parser.isSet(version)) {
        streams.out += "losar-cli " LOSAR_VERSION "\n";
        return Success;
    }

    // A file written to standard output leaves no room there for the report.
    for (const char *option : {"o", "new", "pdf"}) {
        const QString name = QLatin1String(option);
        if (parser.isSet(name) && Cli::isStandardOutput(parser.value(name)))
            streams.fileOnStandardOutput = true;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return fail(
            streams, BadArgument,
            QStringLiteral("Chybí příkaz; příkazy jsou %1. Nápověda: losar-cli --help").arg(kCommands));
    const auto command = std::find_if(kCommandTable.begin(), kCommandTable.end(),
                                      [&](const Command &c) { return c.name == positional.first(); });
    if (command == kCommandTable.end())
        return fail(streams, BadArgument,
                    QStringLiteral("Neznámý příkaz %1; příkazy jsou %2.")
                        .arg(quoted(Cli::echoed(positional.first())), kCommands));

    QStringList seen;
    for (const QString &name : parser.optionNames()) {
        const QString option = canonical(name);
        if (!command->options.contains(option))
            return fail(streams, BadArgument,
                        QStringLiteral("Příkaz %1 nepřijímá volbu %2.").arg(command->name, shown(option)));
        if (seen.contains(option) && !isRepeatable(option))
            return fail(streams, BadArgument,
                        QStringLiteral("Volba %1 je zadána vícekrát.").arg(shown(option)));
        seen += option;
    }

    const QStringList files = positional.mid(1);
    if (command->files >= 0 && files.size() != command->files)
        return fail(streams, BadArgument,
                    QStringLiteral("Příkaz %1 %2; zadáno souborů: %3.")
                        .arg(command->name, command->filesText)
                        .arg(files.size()));

    if (command->name == QLatin1String("generate"))
        return generate(parser, streams);
    if (command->name == QLatin1String("info"))
        return info(files, streams);
    if (command->name == QLatin1String("columns"))
        return columns(parser, files, streams);
    if (command->name == QLatin1String("join"))
        return join(parser, files, streams);
    if (command->name == QLatin1String("test"))
        return test(parser, files, streams);
    if (command->name == QLatin1String("filter"))
        return filter(parser, files, streams);
    if (command->name == QLatin1String("analyze"))
        return analyze(files, streams);
    if (command->name == QLatin1String("export"))
        return exportText(parser, files, streams);
    if (command->name == QLatin1String("import"))
        return importText(parser, files, streams);
    if (command->name == QLatin1String("results"))
        return results(parser, files, streams);
    if (command->name == QLatin1String("verify"))
        return verify(files, streams);
    if (command->name == QLatin1String("print"))
        return Cli::print(parser, files, streams);
    return cost(parser, files, streams);
}

} // namespace Cli
