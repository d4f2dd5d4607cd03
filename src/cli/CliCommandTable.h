#pragma once

#include "cli/CliCommands.h"
#include "cli/CliFiles.h"
#include "results/Round.h"
#include "systems/Generation.h"
#include "systems/SystemFile.h"
#include "tools/Estimates.h"
#include "tools/Filters.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SystemTable;

// The table of losar-cli's commands and the steps they share. Each command family (CliSystem…,
// CliTool…, CliResults…, CliPrint…, CliProof…Commands.cpp) adds its commands to the table; run()
// checks a command's options and file count against its entry before it calls the command, so a
// new command is one function and one entry in its family's file.
namespace Cli {

// A command: the parsed options, the positional arguments after the command name, the streams
// to fill; it returns the exit code.
using Handler = int (*)(const QCommandLineParser &parser, const QStringList &files, Streams &streams);

// The options of every command share one parser; each command then says which of them it takes.
struct Command
{
    QString name;
    QStringList options; // canonical names ("o" for -o and --output)
    int files;           // positional file arguments after the command; -1: the command checks them
    QString filesText;   // what it takes, for the message when the file arguments do not fit
    Handler run;
};

void addSystemCommands(std::vector<Command> &table);  // generate, info, columns, join, export, import
void addToolCommands(std::vector<Command> &table);    // test, cost, filter, analyze
void addResultsCommands(std::vector<Command> &table); // results
void addProofCommands(std::vector<Command> &table);   // verify
void addPrintCommands(std::vector<Command> &table);   // print
void addChancesCommands(std::vector<Command> &table); // chances

// Messages and report lines.

// An option as the user would type it: -o, --pattern.
QString shown(const QString &option);
// „value“
QString quoted(const QString &value);

// Writes the message and its line end to standard error and returns `code`.
int fail(Streams &streams, int code, const QString &message);
// "Chybná hodnota volby OPTION: „VALUE“. ALLOWED", exit BadArgument.
int badValue(Streams &streams, const QString &option, const QString &value, const QString &allowed);
// The empty system refused as the test and cost dialogs refuse it, exit NoColumns.
int emptySystem(Streams &streams);

// A report line "KEY<TAB>VALUE".
void line(Streams &streams, const char *key, const QString &value);
void line(Streams &streams, const char *key, qint64 value);

// Reading and writing. Each reader writes its failure message and sets `code` when it returns
// nothing; each writer returns the exit code, the failure message written. Every reader takes "-"
// as standard input, every writer as standard output.

// A system file, whole and checked.
std::optional<SystemFileData> readSystem(Streams &streams, const QString &fileName, int &code);
// A system file loaded into `table` as Otevři loads it; an empty system is refused (emptySystem).
// Returns the file's header as stored.
std::optional<SystemFileHeader> readTable(Streams &streams, const QString &fileName, SystemTable &table,
                                          int &code);
// A whole result file.
std::optional<std::vector<Round>> readHistory(Streams &streams, const QString &fileName, int &code);

// The player's estimates named by --odds, as probabilities; a missing option is a bad argument,
// a file that cannot be read or holds no estimates a file error naming the wrong line.
std::optional<Estimates::Probabilities> readEstimates(Streams &streams, const QCommandLineParser &parser,
                                                      int &code);
// "<TAB>P": the probability of a column's 13 hits under the estimates, 9 significant digits.
QByteArray probabilityField(const Estimates::Probabilities &p, const std::uint8_t *codes);
// A rules file of the filters, whole and checked; a bad line is named by its number.
std::optional<Filters::Rules> readRules(Streams &streams, const QString &fileName, int &code);
// Whether --odds is given when `rules` hold a condition on estimates; if not, says so (exit 2).
bool estimatesGiven(Streams &streams, const QCommandLineParser &parser, const Filters::Rules &rules, int &code);

// --rules [--odds] of generate and verify: the filters as a rule on columns, or an empty rule
// without --rules (and --odds alone refused). The pattern gives the filters' most likely column.
std::optional<ColumnRule> readRestriction(Streams &streams, const QCommandLineParser &parser,
                                          const TipPattern &pattern, int &code);

// --price KČ of cost and chances: a number of crowns with a decimal dot, none below 0; 0.50 when
// not given.
std::optional<double> readPrice(Streams &streams, const QCommandLineParser &parser, int &code);

// The output file name given with -o; missing or empty is a bad argument.
std::optional<QString> outputName(Streams &streams, const QCommandLineParser &parser, int &code);

// Any other file a command writes: writeOutput (CliFiles).

// Saves as the main window's Zapiš does: the header is what the controls hold once they have shown
// `header`, so the command line and the window write the same bytes for the same steps.
int writeSystem(Streams &streams, const QString &fileName, const SystemTable &table,
                const SystemFileHeader &header);
// writeSystem, then the report "columns<TAB>N" of the system written.
int writeSystemReport(Streams &streams, const QString &fileName, const SystemTable &table,
                      const SystemFileHeader &header);

} // namespace Cli
