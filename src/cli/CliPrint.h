#pragma once

#include "cli/CliCommands.h"

#include <QCommandLineParser>
#include <QStringList>

// print (tickets|listing|test) [FILE] --pdf OUT [--from N] [--to M] [--extra LIST] [--line N]:
// the printing window's three jobs into a PDF of A4 pages at 600 dpi, with the calibration the
// window would use (read from the settings file, never written).
namespace Cli {

// `arguments` are the positional arguments after the command: the kind of job, then the system
// file unless the kind is "test".
int print(const QCommandLineParser &parser, const QStringList &arguments, Streams &streams);

} // namespace Cli
