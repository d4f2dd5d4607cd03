#include "cli/CliCommandTable.h"

#include "cli/CliPrint.h"

// The print family: the printing window's jobs into a PDF (CliPrint).
namespace Cli {

void addPrintCommands(std::vector<Command> &table)
{
    table.push_back({QStringLiteral("print"),
                     {QStringLiteral("pdf"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("extra"),
                      QStringLiteral("line")},
                     -1,
                     QString(),
                     print});
}

} // namespace Cli
