#include "cli/CliCommandTable.h"

#include "cli/CliArguments.h"
#include "cli/CliFiles.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"
#include "systems/TipPattern.h"
#include "tools/Chances.h"
#include "tools/Cost.h"
#include "tools/Filters.h"

#include <cmath>

// The chances family: what a system is worth under the player's own estimates of the round.
namespace Cli {

namespace {

constexpr int SignificantDigits = 9;

// --prizes K13,K12,K11,K10: four amounts in Kč with a decimal dot, none below 0.
std::optional<std::array<double, Chances::Classes>> parsePrizes(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != Chances::Classes)
        return std::nullopt;
    std::array<double, Chances::Classes> prizes{};
    for (int k = 0; k < Chances::Classes; ++k) {
        const QString field = fields.at(k).trimmed();
        // The comma separates the amounts, so the decimal point is the dot.
        const auto value = parseEstimateNumber(field);
        if (!value || field.contains(QLatin1Char(',')))
            return std::nullopt;
        prizes[static_cast<std::size_t>(k)] = *value;
    }
    return prizes;
}

// chances FILE --odds ESTIMATES [--prizes K13,K12,K11,K10] [--price KČ]: the chance that the best
// selected column has 13, at least 12, 11 or 10 hits; the expected winning combinations of each
// class; with prizes the expected winnings, the cost at the price and the balance.
int chances(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    int code = Success;
    const auto estimates = readEstimates(streams, parser, code);
    if (!estimates)
        return code;
    std::optional<std::array<double, Chances::Classes>> prizes;
    if (parser.isSet(QStringLiteral("prizes"))) {
        const QString value = parser.value(QStringLiteral("prizes"));
        prizes = parsePrizes(value);
        if (!prizes)
            return badValue(streams, QStringLiteral("prizes"), value,
                            QStringLiteral("Výhry jsou čtyři nezáporné částky v Kč za kombinaci s 13, 12, 11 a "
                                           "10 trefami, oddělené čárkami, s desetinnou tečkou, např. "
                                           "1250000,18500,950.50,120."));
    }
    const auto price = readPrice(streams, parser, code);
    if (!price)
        return code;

    std::optional<Filters::Rules> rules;
    if (parser.isSet(QStringLiteral("rules"))) {
        rules = readRules(streams, parser.value(QStringLiteral("rules")), code);
        if (!rules)
            return code;
    }

    SystemTable table;
    const auto header = readTable(streams, files.at(0), table, code);
    if (!header)
        return code;
    const Result<Chances::Outcome> outcome = Chances::compute(*estimates, table);
    if (!outcome)
        return fail(streams, FileError, outcome.error() + QStringLiteral(": ") + printable(files.at(0)));

    static const std::array<const char *, Chances::Classes> atLeast = {"p13", "p12", "p11", "p10"};
    static const std::array<const char *, Chances::Classes> expected = {"e13", "e12", "e11", "e10"};
    for (int k = 0; k < Chances::Classes; ++k)
        line(streams, atLeast[static_cast<std::size_t>(k)],
             Chances::significantText(outcome->atLeast[static_cast<std::size_t>(k)], SignificantDigits));
    for (int k = 0; k < Chances::Classes; ++k)
        line(streams, expected[static_cast<std::size_t>(k)],
             Chances::significantText(outcome->expected[static_cast<std::size_t>(k)], SignificantDigits));
    if (rules) {
        // The chance that the round ends with a result the filters pass, whatever the system.
        const Filters::Filter filter(*rules, *estimates, Filters::allowedTips(header->pattern));
        line(streams, "pfilters",
             Chances::significantText(Filters::passingProbability(filter, *estimates), SignificantDigits));
    }
    if (prizes) {
        const Cost::Figures figures = Cost::compute(TipPattern(), table, *price);
        const Chances::Money money = Chances::money(outcome.value(), *prizes, figures.combinations, *price);
        const QString point = QStringLiteral(".");
        line(streams, "winnings", Cost::formatAmount(money.winnings, point));
        line(streams, "cost", Cost::formatAmount(money.cost, point));
        line(streams, "balance", Cost::formatAmount(money.balance, point));
    }
    return Success;
}

} // namespace

std::optional<Estimates::Probabilities> readEstimates(Streams &streams, const QCommandLineParser &parser, int &code)
{
    if (!parser.isSet(QStringLiteral("odds"))) {
        code = fail(streams, BadArgument,
                    QStringLiteral("Chybí volba --odds (soubor odhadů: percent nebo odds a 13 řádků se třemi "
                                   "čísly pro 1, 0 a 2)."));
        return std::nullopt;
    }
    const QString name = parser.value(QStringLiteral("odds"));
    if (name.isEmpty()) {
        code = badValue(streams, QStringLiteral("odds"), name, QStringLiteral("Je třeba název souboru."));
        return std::nullopt;
    }
    // Read as the system files are: "-" is standard input, a pipe or a FIFO reads like a file.
    const Result<QByteArray> text = readInput(name, EstimatesFile::MaxFileSize);
    if (!text) {
        code = fail(streams, FileError, cannotReadMessage(name, text.error()));
        return std::nullopt;
    }
    const Result<Estimates> estimates = EstimatesFile::parse(text.value());
    if (!estimates) {
        // The message may quote the file's own text: escaped like the names.
        code = fail(streams, FileError, inputShown(name) + QStringLiteral(": ") + printable(estimates.error()));
        return std::nullopt;
    }
    return estimates->probabilities();
}

QByteArray probabilityField(const Estimates::Probabilities &p, const std::uint8_t *codes)
{
    return '\t' + Chances::significantText(Chances::columnProbability(p, codes), 9).toLatin1();
}

void addChancesCommands(std::vector<Command> &table)
{
    table.push_back({QStringLiteral("chances"),
                     {QStringLiteral("odds"), QStringLiteral("prizes"), QStringLiteral("price"), QStringLiteral("rules")},
                     1,
                     QStringLiteral("potřebuje právě jeden soubor systému"),
                     chances});
}

} // namespace Cli
