/*
 * Turns a request for tickets, a listing or a test into a print job and draws it to a PDF. print()
 * checks the command line first, then loads the settings and, except for a test, the system file;
 * the job built from them is drawn last, through writeOutput. Refusals go through fail() or
 * badValue(), which add a message to the shared Streams and hand back the exit code. --from and
 * --to are checked twice, because their upper limit is known only once the selected columns are
 * counted.
 */
#include "cli/CliPrint.h"

#include "cli/CliArguments.h"
#include "cli/CliFiles.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "print/PdfCanvas.h"
#include "print/PrintJobs.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"

#include <optional>

namespace {

using Cli::Streams;

// Decides both which options print() accepts and whether it needs a system file: a test takes
// none, the other two exactly one.
enum class Kind { Tickets, Listing, Test };

// Appends to streams.err rather than printing, and returns `code` unchanged, so that a caller can
// report and leave in one return statement.
int fail(Streams &streams, int code, const QString &message)
{
    streams.err += message.toUtf8();
    streams.err += '\n';
    return code;
}

QString quoted(const QString &value)
{
    return QStringLiteral("„") + value + QStringLiteral("“");
}

int badValue(Streams &streams, const QString &option, const QString &value, const QString &allowed)
{
    // The three-argument arg() fills all the places in one pass, so a "%1" typed inside the user's
    // value is not taken for a place to fill.
    return fail(streams, Cli::BadArgument,
                QStringLiteral("Chybná hodnota volby --%1: %2. %3").arg(option, quoted(Cli::echoed(value)), allowed));
}

// A whole number written with digits only.
std::optional<int> wholeNumber(const QString &text)
{
    // Nine digits at most keep the sum within int: 999999999 fits, while ten digits could
    // overflow. Leading zeros count towards the nine.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar ch : text) {
        // Only ASCII digits pass, so a sign, a space or a digit of another script makes the whole
        // text invalid.
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        // Each digit shifts the earlier ones one place left: "15" gives 0 * 10 + 1 = 1, then 1 *
        // 10 + 5 = 15.
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

// The options each kind of job takes besides --pdf.
QStringList optionsOf(Kind kind)
{
    switch (kind) {
    case Kind::Tickets:
        return {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("extra"), QStringLiteral("line")};
    case Kind::Listing:
        return {QStringLiteral("from"), QStringLiteral("to")};
    case Kind::Test:
        return {QStringLiteral("line")};
    }
    // The switch returns for each enumerator; this line gives the function a result after it.
    return {};
}

// --extra: the pressed toggles among system, mimoradna, sance, separated by commas.
std::optional<Print::ExtraToggles> parseExtra(const QString &text)
{
    Print::ExtraToggles toggles;
    // Splitting an empty text would yield one empty name, which the loop refuses, so "no toggles"
    // has to be answered here.
    if (text.isEmpty())
        return toggles;
    // Order and repetition do not matter, since a name only sets its flag. "system,sance" sets two
    // flags; "system," is refused because of the empty name after the comma, and so is "system,
    // sance" because of the space.
    for (const QString &name : text.split(QLatin1Char(','))) {
        if (name == QLatin1String("system"))
            toggles.system = true;
        else if (name == QLatin1String("mimoradna"))
            toggles.mimoradna = true;
        else if (name == QLatin1String("sance"))
            toggles.sance = true;
        else
            return std::nullopt;
    }
    return toggles;
}

// The first and last blank or page: all by default; each must lie within 1 .. count.
bool pickRange(const QCommandLineParser &parser, int count, const QString &what, int &first, int &last,
               Streams &streams, int &code)
{
    first = 1;
    last = count;
    // Each option is paired with the address of its result, so one loop body checks both. An
    // option that is not set leaves the default above in place.
    for (const auto &[option, target] : {std::pair{QStringLiteral("from"), &first}, std::pair{QStringLiteral("to"), &last}}) {
        if (!parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        const auto number = wholeNumber(value);
        // The missing number is tested before it is dereferenced. With a count of 3, the values 1
        // to 3 pass, while 0 and 4 are refused.
        if (!number || *number < 1 || *number > count) {
            // `code` is written only on this path, so the caller may read it as the reason just
            // when the result is false.
            code = badValue(streams, option, value,
                            QStringLiteral("%1 jsou číslovány 1 až %2.").arg(what).arg(count));
            return false;
        }
        *target = *number;
    }
    return true;
}

} // namespace

namespace Cli {

// The checks run from the kind of job to the files, then the options and their values, and the
// first failure ends the command. All of them come before the settings or the system file are
// read.
int print(const QCommandLineParser &parser, const QStringList &arguments, Streams &streams)
{
    const QString kinds = QStringLiteral("tickets, listing nebo test");
    if (arguments.isEmpty())
        return fail(streams, BadArgument, QStringLiteral("Příkaz print potřebuje druh tisku: %1.").arg(kinds));
    const QString kindName = arguments.first();
    // Left without a value here: each branch below either sets it or returns.
    Kind kind;
    if (kindName == QLatin1String("tickets"))
        kind = Kind::Tickets;
    else if (kindName == QLatin1String("listing"))
        kind = Kind::Listing;
    else if (kindName == QLatin1String("test"))
        kind = Kind::Test;
    else
        return fail(streams, BadArgument,
                    QStringLiteral("Neznámý druh tisku %1; druhy jsou %2.").arg(quoted(echoed(kindName)), kinds));

    // The list is known not to be empty at this point, so the count cannot be negative.
    const qsizetype files = arguments.size() - 1;
    if (kind == Kind::Test && files != 0)
        return fail(streams, BadArgument,
                    QStringLiteral("Příkaz print test nepřijímá žádný soubor; zadáno souborů: %1.").arg(files));
    if (kind != Kind::Test && files != 1)
        return fail(streams, BadArgument,
                    QStringLiteral("Příkaz print %1 potřebuje právě jeden soubor systému; zadáno souborů: %2.")
                        .arg(kindName)
                        .arg(files));

    const QStringList allowed = optionsOf(kind);
    // Refuses an option that belongs to another kind instead of ignoring it: "print test" with
    // --from ends here, as does "print listing" with --line.
    for (const QString &option : {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("extra"),
                                  QStringLiteral("line")})
        if (parser.isSet(option) && !allowed.contains(option))
            return fail(streams, BadArgument,
                        QStringLiteral("Příkaz print %1 nepřijímá volbu --%2.").arg(kindName, option));

    if (!parser.isSet(QStringLiteral("pdf")))
        return fail(streams, BadArgument, QStringLiteral("Chybí volba --pdf (soubor PDF, do kterého se tiskne)."));
    const QString pdf = parser.value(QStringLiteral("pdf"));
    if (pdf.isEmpty())
        return badValue(streams, QStringLiteral("pdf"), pdf, QStringLiteral("Je třeba název souboru."));

    // Used when --line is not given. The unit is a tenth of a millimetre, so 7 means 0.7 mm.
    int line = 7;
    if (parser.isSet(QStringLiteral("line"))) {
        const QString value = parser.value(QStringLiteral("line"));
        const auto number = wholeNumber(value);
        if (!number || *number < 5 || *number > 20)
            return badValue(streams, QStringLiteral("line"), value,
                            QStringLiteral("Tloušťka čáry je 5 až 20 (desetiny milimetru)."));
        line = *number;
    }
    Print::ExtraToggles toggles;
    if (parser.isSet(QStringLiteral("extra"))) {
        const QString value = parser.value(QStringLiteral("extra"));
        const auto parsed = parseExtra(value);
        if (!parsed)
            return badValue(streams, QStringLiteral("extra"), value,
                            QStringLiteral("Seznam stisknutých polí z system, mimoradna, sance oddělených čárkami."));
        toggles = *parsed;
    }
    // Only the form is checked here, so "--from x" is refused before the system file is opened.
    // The limits wait for pickRange.
    for (const QString &option : {QStringLiteral("from"), QStringLiteral("to")}) {
        if (!parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        if (!wholeNumber(value))
            return badValue(streams, option, value, QStringLiteral("Je třeba celé číslo."));
    }

    // The calibration as the printing window holds it once it has been opened: the settings file
    // read afresh, the ticket layout as the file has it, the corrections and the listing margins
    // from the print parameters, all on the 600 dpi PDF printer.
    Settings settings;
    LoadSettings(settings, settingsFilePath());
    Print::DeviceScale scale;
    scale.measure = Print::pdfA4Measure();
    scale.setCorrections(settings.HorCorr, settings.VerCorr);
    const Print::TicketSetup ticketSetup{scale, settings.ticketLayout, Print::TicketGeometry::withLineField(line)};

    SystemTable table;
    Print::PrintJob job;
    if (kind == Kind::Test) {
        job = Print::testJob(ticketSetup);
    } else {
        const QString fileName = arguments.at(1);
        SystemFile::ReadResult<SystemFileData> read = readSystemFile(fileName);
        if (!read) {
            const SystemFile::ReadError error = read.error();
            // A bad format gets the program's fixed text; other errors carry their own message,
            // which cannotReadMessage combines with the file name.
            if (error.kind == SystemFile::Error::BadFormat)
                return fail(streams, FileError,
                            Texts::at(Texts::BadFileFormat) + QStringLiteral(": ") + inputShown(fileName));
            return fail(streams, FileError,
                        Cli::cannotReadMessage(fileName, error.message));
        }
        // The data is moved out of `read`, which must not be used after this line.
        SystemFile::loadIntoTable(std::move(read).value(), table);
        // The PDF's title names the system's file, as a print queue lists the window's jobs;
        // standard input has no name.
        const QString shownFile = fileName == QLatin1String("-") ? QString() : fileName;
        const Print::Selection selected = Print::selectedColumns(table);
        // Must come before the blanks are counted, so that an empty selection ends with NoColumns
        // and not with a complaint about --from or --to.
        if (selected->empty())
            return fail(streams, NoColumns, QStringLiteral("Systém nemá žádnou vybranou kombinaci; není co tisknout."));
        const int blanks = Print::blankCount(int(selected->size()));
        int first = 0;
        int last = 0;
        int code = Success;
        if (kind == Kind::Tickets) {
            // For tickets, --from and --to count blanks.
            if (!pickRange(parser, blanks, QStringLiteral("Tikety"), first, last, streams, code))
                return code;
            job = Print::ticketJob(table, selected, ticketSetup, toggles, first, last);
            job.name = Print::jobName(Print::JobKind::Tickets, shownFile);
        } else {
            const int pages = Print::listingPageCount(blanks);
            // For a listing the same two options count pages, whose number is derived from the
            // blanks.
            if (!pickRange(parser, pages, QStringLiteral("Strany"), first, last, streams, code))
                return code;
            // The margins are worked out with `scale`, so its measure and corrections have to be
            // set by now.
            const Print::ListingMargins margins = Print::listingMargins(settings, scale);
            const Print::ListingSetup listing{scale, margins.leftMm, margins.topMm};
            job = Print::listingJob(table, selected, listing, first, last);
            job.name = Print::jobName(Print::JobKind::Listing, shownFile);
        }
    }

    // The PDF goes to exactly the file --pdf names ("-": standard output), through the safe writer.
    const int written = writeOutput(streams, pdf, [&job](const QString &name) {
        // The canvas opens the name that writeOutput passes in, not `pdf`; drawing straight to
        // `pdf` would bypass the safe writer.
        Print::PdfCanvas canvas(name);
        return Print::drawJob(canvas, job);
    });
    if (written != Success)
        return written;
    // Reported only after the PDF has been written, so a failed write leaves no page count in the
    // output.
    streams.out += "pages\t" + QByteArray::number(job.pageCount) + '\n';
    return Success;
}

} // namespace Cli
