/*
 * Runs four commands over one system file: checking it against results, pricing it, filtering its
 * columns and summarising its tips. addToolCommands enters the handlers in the command table; each
 * handler reads its options and input, leaves the calculation to a module under tools/ and appends
 * tab-separated text to streams.out. Errors travel as exit codes: `code` starts as Success, the
 * reading helpers set it, and the handler returns it as soon as one of them yields nothing. Only
 * the filter command writes a file, and its two variants meet in passOverFile, which takes the
 * steps that differ as callbacks.
 */
#include "cli/CliCommandTable.h"

#include "cli/CliArguments.h"

#include "results/HistoryTest.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTable.h"
#include "tools/Analysis.h"
#include "tools/Cost.h"
#include "tools/Filters.h"
#include "tools/RemoveAdd.h"
#include "tools/RoundTest.h"

#include <array>
#include <cmath>
#include <functional>

// The tools family: what the tool dialogs do with a system file (test, cost, filter, analyze).
namespace Cli {

namespace {

// Reached only through test(), once --history is set. Prints one line per round, the date followed
// by its counts, and a closing "total" line of the same shape.
int testHistory(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    // test() looks at --history first, so this is the one place where giving both options is
    // caught.
    if (parser.isSet(QStringLiteral("results")))
        return fail(streams, BadArgument, QStringLiteral("Volby --results a --history nelze spojit."));
    const QString historyFile = parser.value(QStringLiteral("history"));
    if (historyFile.isEmpty())
        return badValue(streams, QStringLiteral("history"), historyFile,
                        QStringLiteral("Je třeba název souboru výsledků (.wyn)."));

    int code = Success;
    SystemTable table;
    // The system is read before the history, so when both are unreadable the system's error is the
    // one reported.
    if (!readTable(streams, files.at(0), table, code))
        return code;
    const auto rounds = readHistory(streams, historyFile, code);
    if (!rounds)
        return code;

    const HistoryTest::Outcome outcome = HistoryTest::run(*rounds, table);
    // Generic, so it takes both a round's counts and the totals. The tab goes before each number,
    // so the label written earlier needs none after it: a date with counts 0 and 2 ends as date,
    // tab, 0, tab, 2.
    const auto counts = [&streams](const auto &values) {
        for (const auto n : values) {
            streams.out += '\t';
            streams.out += QByteArray::number(n);
        }
        streams.out += '\n';
    };
    for (const HistoryTest::RoundOutcome &r : outcome.rounds) {
        streams.out += printable(r.date).toUtf8();
        counts(r.counts);
    }
    streams.out += "total";
    counts(outcome.totals);
    return Success;
}

int test(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    // Must come before the check for --results, which would otherwise reject a call that gives
    // only --history.
    if (parser.isSet(QStringLiteral("history")))
        return testHistory(parser, files, streams);
    if (!parser.isSet(QStringLiteral("results")))
        return fail(streams, BadArgument,
                    QStringLiteral("Chybí volba --results (výsledky 13 zápasů kola, znaky 1, 0 a 2)."));
    const QString value = parser.value(QStringLiteral("results"));
    // Parsed before the system is read, so a mistyped value fails without opening the file.
    const auto results = RoundTest::parseResults(value);
    if (!results)
        return badValue(streams, QStringLiteral("results"), value,
                        QStringLiteral("Výsledky jsou 13 znaků 1, 0 nebo 2, zápas 1 první."));

    int code = Success;
    SystemTable table;
    if (!readTable(streams, files.at(0), table, code))
        return code;

    const RoundTest::Outcome outcome = RoundTest::run(table, *results);
    // The class number k picks both the caption and the count, so the two must keep the same
    // order.
    for (int k = 0; k < RoundTest::Classes; ++k) {
        streams.out += RoundTest::Outcome::classCaption(k).toLatin1();
        streams.out += '\t';
        streams.out += QByteArray::number(outcome.counts[static_cast<std::size_t>(k)]);
        streams.out += '\n';
    }
    // The winners follow the class lines without a heading; a reader tells them apart by their
    // four columns: ticket, bet, hits, column.
    for (const RoundTest::Winner &w : outcome.winners) {
        streams.out += QByteArray::number(w.ticket) + '\t' + QByteArray::number(w.bet) + '\t' +
                       QByteArray::number(w.hits) + '\t' + QByteArray::number(w.column) + '\n';
    }
    return Success;
}

int cost(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    int code = Success;
    const auto price = readPrice(streams, parser, code);
    if (!price)
        return code;

    SystemTable table;
    // The table is filled through the argument, while the returned header supplies the pattern
    // that the full-system figures need.
    const auto header = readTable(streams, files.at(0), table, code);
    if (!header)
        return code;
    const TipPattern pattern = header->pattern;

    const Cost::Figures f = Cost::compute(pattern, table, *price);
    const QString point = QStringLiteral(".");
    line(streams, "combinations_full", f.fullCombinations);
    line(streams, "combinations", f.combinations);
    line(streams, "bets", f.bets);
    line(streams, "tickets", f.tickets);
    line(streams, "cost_full", Cost::formatAmount(f.fullCost, point));
    line(streams, "cost", Cost::formatAmount(f.cost, point));
    line(streams, "factor", Cost::factorText(f, point));
    return Success;
}

// --matches: "1,2,5-9", each number 1 to 13, a span LOW-HIGH with LOW <= HIGH; empty for none.
std::optional<std::array<bool, RemoveAdd::Matches>> parseMatchList(const QString &text)
{
    // Starts with every flag false, so an empty text ticks no match at all. That differs from
    // leaving the option out, where filter() keeps the rule's own default.
    std::array<bool, RemoveAdd::Matches> matches{};
    if (text.isEmpty())
        return matches;
    // Two digits at most keep the value under 100, so it cannot overflow. "05" passes as 5; "0",
    // "14", an empty text, a sign or a blank are refused.
    const auto number = [](QStringView digits) -> std::optional<int> {
        if (digits.isEmpty() || digits.size() > 2)
            return std::nullopt;
        int value = 0;
        for (const QChar ch : digits) {
            // Compared with ASCII digits on purpose: QChar::isDigit also accepts digits of other
            // scripts, for which subtracting '0' gives a wrong value.
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
            value = value * 10 + (ch.unicode() - u'0');
        }
        if (value < 1 || value > RemoveAdd::Matches)
            return std::nullopt;
        return value;
    };
    // split keeps empty parts, so "1,,2" or a trailing comma yields an empty item, which number()
    // refuses.
    for (const QString &item : text.split(QLatin1Char(','))) {
        // Only the first dash divides the item. "1-2-3" leaves "2-3" as the upper end, which fails
        // on its dash; "-5" and "5-" fail on an empty end.
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        const auto low = number(dash < 0 ? QStringView(item) : QStringView(item).first(dash));
        const auto high = dash < 0 ? low : number(QStringView(item).sliced(dash + 1));
        if (!low || !high || *low > *high)
            return std::nullopt;
        // Match numbers start at 1 and flags at 0: "1,5-7" sets flags 0, 4, 5 and 6. Repeated or
        // overlapping items just set a flag again.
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
        // The digit serves directly as the array index, so it has to stay below RemoveAdd::Tips.
        const auto digit = RoundTest::resultDigit(item);
        if (!digit)
            return std::nullopt;
        tips[*digit] = true;
    }
    return tips;
}

// What both kinds of filter share: the output name checked, whatever else the command reads
// (`prepare` returns its exit code), the system read whole, the pass over its flags, the file
// written and the report of all and of selected columns.
int passOverFile(const QCommandLineParser &parser, const QStringList &files, Streams &streams,
                 const std::function<int()> &prepare,
                 const std::function<void(CurrentSystem &, const SystemFileHeader &)> &pass)
{
    int code = Success;
    const auto output = outputName(streams, parser, code);
    if (!output)
        return code;
    // Runs before the system is read and before `pass`, so `pass` may use whatever this step has
    // loaded.
    code = prepare();
    if (code != Success)
        return code;
    auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    // Copied before the data is moved into the system, because both the pass and the writing still
    // need the header afterwards.
    const SystemFileHeader header = data->header;
    CurrentSystem system;
    system.load(std::move(*data));
    if (system.isEmpty())
        return emptySystem(streams);

    pass(system, header);
    // The report comes after a successful write, so a failed one leaves no counts in the output.
    code = writeSystem(streams, *output, system.table(), header);
    if (code != Success)
        return code;
    line(streams, "columns", system.table().columnCount());
    line(streams, "selected", system.table().selectedCount());
    return Success;
}

// filter --rules [--odds]: the filters of a rules file in place of the rule on ranges.
int filterByRules(const QCommandLineParser &parser, const QStringList &files, Streams &streams, bool remove)
{
    // filter() branches here before it looks at these options, so without this check they would be
    // ignored silently.
    for (const char16_t *option : {u"matches", u"ones", u"draws", u"twos", u"tips"}) {
        if (parser.isSet(QString::fromUtf16(option)))
            return fail(streams, BadArgument,
                        QStringLiteral("Volbu --rules nelze spojit s volbou %1.").arg(shown(QString::fromUtf16(option))));
    }
    // Filled by `prepare` and read by the pass. Both lambdas capture by reference, which holds
    // because passOverFile calls them before it returns.
    std::optional<Filters::Rules> rules;
    std::optional<Filters::Probabilities> estimates;
    const auto prepare = [&] {
        int code = Success;
        // When the rules cannot be read, both conditions below are skipped and the code set here
        // is returned.
        rules = readRules(streams, parser.value(QStringLiteral("rules")), code);
        if (rules && !estimatesGiven(streams, parser, *rules, code))
            return code;
        if (rules && parser.isSet(QStringLiteral("odds")))
            estimates = readEstimates(streams, parser, code);
        return code;
    };
    return passOverFile(parser, files, streams, prepare, [&](CurrentSystem &system, const SystemFileHeader &header) {
        // Built only now because the allowed tips come from the header of the system just read.
        // Dereferencing `rules` relies on `prepare` having reported a failure whenever they are
        // empty.
        const Filters::Filter filter(*rules, estimates, Filters::allowedTips(header.pattern));
        Filters::pass(system, filter, remove ? Filters::Mode::RemoveFailing : Filters::Mode::AddPassing);
    });
}

int filter(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    const bool remove = parser.isSet(QStringLiteral("remove"));
    // Equality catches both wrong cases at once: neither option given (false and false) and both
    // given (true and true). Past this point, not `remove` means add.
    if (remove == parser.isSet(QStringLiteral("add")))
        return fail(streams, BadArgument,
                    QStringLiteral("Příkaz filter potřebuje právě jednu z voleb --remove (odstraň) a --add (přidej)."));
    if (parser.isSet(QStringLiteral("rules")))
        return filterByRules(parser, files, streams, remove);
    if (parser.isSet(QStringLiteral("odds")))
        return fail(streams, BadArgument, QStringLiteral("Volba --odds patří k volbě --rules."));

    // Each option that is absent leaves its part of the rule at the default.
    RemoveAdd::Rule rule;
    if (parser.isSet(QStringLiteral("matches"))) {
        const QString value = parser.value(QStringLiteral("matches"));
        const auto matches = parseMatchList(value);
        if (!matches)
            return badValue(streams, QStringLiteral("matches"), value,
                            QStringLiteral("Zápasy jsou čísla 1 až 13 a rozpětí OD-DO oddělená čárkami, např. 1,2,5-9."));
        rule.matches = *matches;
    }
    // The order is the index into rule.ranges: ones at 0, draws at 1, twos at 2.
    const std::array<const char16_t *, 3> rangeOptions = {u"ones", u"draws", u"twos"};
    for (std::size_t t = 0; t < rangeOptions.size(); ++t) {
        const QString option = QString::fromUtf16(rangeOptions[t]);
        if (!parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        // MIN above MAX is allowed, as the dialog's fields allow it: such a range holds for nothing.
        const auto range = parseRange(value);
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

    // The rule is complete by now, so there is nothing left to prepare, and the pass has no use
    // for the header.
    return passOverFile(parser, files, streams, [] { return int(Success); },
                        [&](CurrentSystem &system, const SystemFileHeader &) {
                            RemoveAdd::pass(system, rule, remove ? RemoveAdd::Mode::Remove : RemoveAdd::Mode::Add);
                        });
}

int analyze(const QCommandLineParser &, const QStringList &files, Streams &streams)
{
    int code = Success;
    SystemTable table;
    const auto header = readTable(streams, files.at(0), table, code);
    if (!header)
        return code;
    const TipPattern pattern = header->pattern;

    const Analysis::Result r = Analysis::compute(table, pattern);
    // Matches are printed from 1 but counted from index 0; each line holds the match number and
    // its three counts.
    for (int m = 1; m <= Analysis::Matches; ++m) {
        const auto &p = r.counts[static_cast<std::size_t>(m - 1)];
        streams.out += QByteArray::number(m) + '\t' + QByteArray::number(p[0]) + '\t' + QByteArray::number(p[1]) +
                       '\t' + QByteArray::number(p[2]) + '\n';
    }
    // Gives one LOWEST-HIGHEST text per tip, joined by tabs, such as 3-5, 0-2 and 1-4 in one line.
    const auto ranges = [](const std::array<Analysis::Range, Analysis::Tips> &rs) {
        QStringList texts;
        for (const Analysis::Range &range : rs)
            texts += QString::number(range.lowest) + QLatin1Char('-') + QString::number(range.highest);
        return texts.join(QLatin1Char('\t'));
    };
    line(streams, "mixed", ranges(r.mixed));
    line(streams, "all", ranges(r.all));
    line(streams, "selected", r.selected);
    return Success;
}

} // namespace

// Appends to the table and leaves earlier entries alone. An entry holds the command's name, its
// options, the number of files, the message about that number and the handler. The handlers take
// files.at(0) without checking, so they depend on the count of 1 being enforced before they run.
void addToolCommands(std::vector<Command> &table)
{
    const QString oneSystem = QStringLiteral("potřebuje právě jeden soubor systému");
    table.push_back({QStringLiteral("test"), {QStringLiteral("results"), QStringLiteral("history")}, 1, oneSystem, test});
    table.push_back({QStringLiteral("cost"), {QStringLiteral("price")}, 1, oneSystem, cost});
    // Options read on the way, such as those used by filterByRules and passOverFile, belong in
    // this list too, not just the ones filter() asks for itself.
    table.push_back({QStringLiteral("filter"),
                     {QStringLiteral("remove"), QStringLiteral("add"), QStringLiteral("matches"), QStringLiteral("ones"),
                      QStringLiteral("draws"), QStringLiteral("twos"), QStringLiteral("tips"), QStringLiteral("o"),
                      QStringLiteral("rules"), QStringLiteral("odds")},
                     1,
                     oneSystem,
                     filter});
    table.push_back({QStringLiteral("analyze"), {}, 1, oneSystem, analyze});
}

} // namespace Cli
