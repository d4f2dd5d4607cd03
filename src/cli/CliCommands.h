#pragma once

#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The commands of losar-cli over the same logic as the windows. Each command fills the two
// streams and returns the exit code; main() only prints them, so nothing is half printed when a
// command fails midway.
namespace Cli {

enum ExitCode {
    Success = 0,
    NoColumns = 1,   // nothing to produce: no column kept, an empty system, a join beyond the capacity
    BadArgument = 2, // nothing was read or written
    FileError = 3    // a file cannot be read or written, or is no system file; nothing written
};

struct Streams
{
    QByteArray out;
    QByteArray err;
    // The command wrote its file to standard output (-o /dev/stdout, or "-" as its output): its
    // report goes to standard error then, so the bytes on standard output are the file and nothing
    // else.
    bool fileOnStandardOutput = false;
    // The file of an output named "-", whole, for main() to print on standard output.
    QByteArray standardOutputFile;
    // The work budget of generate --economical in the reduction's units; 0 for its default. The
    // tool always runs with the default; the fuzz target bounds it, so that small economical
    // cases stay quick under the sanitizers.
    std::int64_t reductionBudget = 0;
};

// Whether the file named by a command-line argument is this process's standard output ("-", or the
// same node: /dev/stdout, /proc/self/fd/1, or the very file standard output is redirected to).
bool isStandardOutput(const QString &argument);

// The whole program: `arguments` as decodeArgument gives them from the raw argv bytes, program name
// first.
int run(const QStringList &arguments, Streams &streams);

// A pattern: 13 comma-separated fields, match 1 first; "#" marks a mixed match, then its allowed
// tips among 1, 0, 2 in any order, each at most once; an empty field is a fixed match with no tip.
std::optional<TipPattern> parsePattern(const QString &text);
// The same syntax back, tips in the order 1, 0, 2.
QString patternText(const TipPattern &pattern);

// "MIN-MAX", each a whole number 0 to 13.
std::optional<std::pair<int, int>> parseRange(const QString &text);

// "13", "12", "11", "10" to the guarantee index 0 to 3.
std::optional<int> parseGuarantee(const QString &text);

} // namespace Cli
