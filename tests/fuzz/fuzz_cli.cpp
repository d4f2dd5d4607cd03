// losar-cli over arbitrary argument vectors (the input split at zero bytes). Every run must end
// with one of the documented exit codes, and a refused run prints nothing on standard output.
// Names with a slash are skipped, so every file the tool reads or writes lies in the target's own
// temporary folder, which is emptied after every input and removed at the end: a long run leaves
// nothing behind. Standard input is empty ("-" and "--history=-" read it). The economical
// reduction is fuzzed on small patterns with a small work budget: its work grows with 3^k for k
// mixed matches, and one run at the default budget takes a minute under the sanitizers, so an
// input that asks for it on more than MaxEconomicalMixed mixed matches is skipped.

#include "FuzzTarget.h"
#include "ScratchFolder.h"

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int MaxEconomicalMixed = 4;
// Work units of one economical run: the search proper on a few mixed matches in well under a
// second under the sanitizers (the default budget, several seconds in a release build, would take
// minutes).
constexpr std::int64_t ReductionBudget = 500;

// Whether the arguments ask for an economical run on a pattern of more mixed matches than the bound
// (a mixed match is marked "#"; the pattern given as "--pattern X" or "--pattern=X").
bool economicalTooLarge(const QStringList &arguments)
{
    if (!arguments.contains(QStringLiteral("--economical")))
        return false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString pattern;
        if (arguments[i] == u"--pattern" && i + 1 < arguments.size())
            pattern = arguments[i + 1];
        else if (arguments[i].startsWith(u"--pattern="))
            pattern = arguments[i].mid(10);
        if (pattern.count(QLatin1Char('#')) > MaxEconomicalMixed)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static ScratchFolder dir("losar-fuzz-cli");
    FUZZ_CHECK(dir.isValid());
    static const bool emptyInput = [] {
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const bool done = null >= 0 && ::dup2(null, STDIN_FILENO) == STDIN_FILENO;
        if (null > STDIN_FILENO)
            ::close(null);
        return done;
    }();
    FUZZ_CHECK(emptyInput);

    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList arguments{QStringLiteral("losar-cli")};
    for (const QByteArray &raw : input.split('\0')) {
        if (raw.contains('/') || raw.startsWith(".."))
            return 0;
        arguments.append(Cli::decodeArgument(raw));
    }
    if (arguments.size() > 40 || economicalTooLarge(arguments))
        return 0;

    // The tool's relative names lie in the scratch folder, so the current folder is changed for the
    // run only. A crash or timeout during the run happens in that folder: scripts/fuzz.sh gives the
    // fuzzer absolute paths for its corpus and artifacts, so every reproducer lands where it says.
    const QString home = QDir::currentPath();
    FUZZ_CHECK(QDir::setCurrent(dir.path()));
    Cli::Streams streams;
    streams.reductionBudget = ReductionBudget;
    const int code = Cli::run(arguments, streams);
    FUZZ_CHECK(QDir::setCurrent(home));
    dir.empty();
    FUZZ_CHECK(code >= 0 && code <= 3);
    if (code == Cli::BadArgument || code == Cli::FileError)
        FUZZ_CHECK(streams.out.isEmpty() && streams.standardOutputFile.isEmpty());
    return 0;
}
