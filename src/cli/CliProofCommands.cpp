#include "cli/CliCommandTable.h"

#include "cli/CliArguments.h"
#include "cli/CliFiles.h"
#include "systems/SystemTable.h"
#include "systems/Verify.h"

#include <algorithm>

// The proof family: what a system file promises, checked.
namespace Cli {

namespace {

// verify: the guarantee of the file's selected columns over every result its pattern and ranges
// allow. Exit 1 when some allowed result gets fewer hits than the header's guarantee promises.
//
// With --rules [--odds], only the results the filters pass are looked at.
int verify(const QCommandLineParser &parser, const QStringList &files, Streams &streams)
{
    constexpr int Broken = 1;
    int code = Success;
    auto data = readSystem(streams, files.at(0), code);
    if (!data)
        return code;
    const SystemFileHeader header = data->header;
    const auto restriction = readRestriction(streams, parser, header.pattern, code);
    if (!restriction)
        return code;
    {
        SystemTable table;
        SystemFile::loadIntoTable(*data, table);
        if (table.isEmpty())
            return emptySystem(streams);
    }
    // The guarantee as the controls show it once the file is opened: four items, the last "10".
    const int guarantee = TipPattern::Matches - std::clamp(header.guaranteeIndex, 0, 3);
    const Result<Verify::Outcome> outcome = Verify::check(header.pattern, header.ranges, data->codes, data->flags,
                                                          Verify::DefaultExpansionLimit, *restriction);
    // The proof covers every system, cells of several tips included; a failure it might report
    // is about the system, never about reading the file.
    if (!outcome)
        return fail(streams, Broken, inputShown(files.at(0)) + QStringLiteral(": ") + outcome.error());
    line(streams, "results", outcome->results);
    line(streams, "worst", outcome->worst);
    line(streams, "guarantee", guarantee);
    if (outcome->results > 0 && outcome->worst < guarantee) {
        line(streams, "breaks", outcome->worstResultText());
        return Broken;
    }
    return Success;
}

} // namespace

void addProofCommands(std::vector<Command> &table)
{
    table.push_back({QStringLiteral("verify"),
                     {QStringLiteral("rules"), QStringLiteral("odds")},
                     1,
                     QStringLiteral("potřebuje právě jeden soubor systému"),
                     verify});
}

} // namespace Cli
