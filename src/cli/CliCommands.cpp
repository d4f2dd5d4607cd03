/*
 * Parses a losar-cli command line, checks it against the command table and hands it to the
 * matching command. run() declares the options, answers help and version, then finds the command
 * and checks its options and file count before calling its handler. Text and errors go into the
 * caller's Streams, and the return value is the exit code. The parse functions beside it turn
 * option texts into patterns, ranges and guarantees; they return nothing for a malformed text and
 * leave the message to their caller.
 */
#include "cli/CliCommands.h"

#include "cli/CliArguments.h"
#include "cli/CliCommandTable.h"
#include "cli/CliFiles.h"
#include "cli/CliStreams.h"
#include "core/Platform.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Cli::Streams;

// Used only as text, in the help and in the messages about a missing or unknown command. Commands
// are looked up in the table, so a command added there must also be named here for the user to
// learn of it.
const QString kCommands = QStringLiteral("generate, info, columns, join, test, cost, filter, analyze, export, import, results, verify, print, chances");

// Every command, as the families register them; built once.
const std::vector<Cli::Command> &commandTable()
{
    // Built on the first call and kept until the program ends, so the references and iterators
    // run() takes from it stay valid while a command runs. Registration order does not affect the
    // lookup as long as the names differ.
    static const std::vector<Cli::Command> table = [] {
        std::vector<Cli::Command> commands;
        Cli::addSystemCommands(commands);
        Cli::addToolCommands(commands);
        Cli::addResultsCommands(commands);
        Cli::addProofCommands(commands);
        Cli::addPrintCommands(commands);
        Cli::addChancesCommands(commands);
        return commands;
    }();
    return table;
}

// Options that may be given more than once, each time with one more value.
bool isRepeatable(const QString &option)
{
    return option == QLatin1String("round");
}

// The parser reports an option under the name the user typed, while the table lists -o only as
// "o". Without this mapping, --output would be refused as an option the command does not take, and
// "-o A --output B" would not be noticed as the same option given twice.
QString canonical(const QString &option)
{
    return option == QLatin1String("output") ? QStringLiteral("o") : option;
}

// The body of the --help output. It repeats defaults, limits and exit codes that are decided
// elsewhere, such as the price of 0.50 returned by readPrice and the 0 to 13 limits of parseRange,
// so a change there has to be made here too.
QString description()
{
    return QStringLiteral(
        "Systémy sázek na 13 zápasů z příkazové řádky, stejně jako v okně programu.\n"
        "\n"
        "Příkazy:\n"
        "  generate --pattern VZOR [--ones R] [--draws R] [--twos R] [--guarantee 13|12|11|10]\n"
        "           [--economical [--outside-ranges]] [--rules PRAVIDLA [--odds ODHADY]] -o SOUBOR\n"
        "      vytvoří systém jako tlačítko Start a zapíše ho do souboru; vypíše počet kombinací;\n"
        "      s --economical úsporné zkrácení: stejná záruka s méně kombinacemi; s --outside-ranges\n"
        "      i se sloupci mimo rozsah (rozsahy určují jen kryté výsledky, jako Krýt i sloupci\n"
        "      mimo rozsah); s --rules jen pro výsledky, které pravidla filtrů připouštějí (jako\n"
        "      Omezit výsledky); zastaví-li se generování na mezi 400001 kombinací, řekne to na\n"
        "      standardním chybovém výstupu\n"
        "  info SOUBOR\n"
        "      vzor, záruka a rozsahy ze záhlaví souboru, počet všech a vybraných kombinací\n"
        "  columns SOUBOR [--selected] [--odds ODHADY]\n"
        "      vypíše kombinace systému (s --selected jen vybrané); s --odds na konci řádku\n"
        "      pravděpodobnost 13 tref kombinace podle odhadů\n"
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
        "  filter SOUBOR (--remove|--add) --rules PRAVIDLA [--odds ODHADY] -o VÝSTUP\n"
        "      s pravidly filtrů: --remove zruší výběr vybraných kombinací, které jim nevyhovují,\n"
        "      --add vybere nevybrané, které jim vyhovují (formát souboru PRAVIDLA viz README);\n"
        "      podmínky odhadů (odds, favourites, seconds, outsiders) potřebují --odds\n"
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
        "  verify SOUBOR [--rules PRAVIDLA [--odds ODHADY]]\n"
        "      prověří záruku systému na všech výsledcích, které vzor a rozsahy souboru připouštějí\n"
        "      (s --rules jen na těch, které připouštějí i pravidla filtrů): počet výsledků,\n"
        "      nejmenší počet zásahů nejlepší kombinace a záruka; při porušení i jeden výsledek,\n"
        "      který záruku porušuje (návratový kód 1)\n"
        "  print (tickets|listing|test) SOUBOR --pdf VÝSTUP.pdf [--from N] [--to M]\n"
        "        [--extra POLE] [--line N]\n"
        "      tiskne tikety, výpis systému nebo zkušební stránku (test bez SOUBORU) do PDF\n"
        "      (A4, 600 dpi) s kalibrací okna Tisk; --from/--to vybírají tikety nebo strany\n"
        "      (výchozí všechny, --from nad --to tiskne sestupně); --extra jsou stisknutá pole\n"
        "      ze system, mimoradna, sance; --line tloušťka čáry 5 až 20 (výchozí 7); vypíše\n"
        "      počet stran; systém bez vybrané kombinace nic netiskne (návratový kód 1)\n"
        "  chances SOUBOR --odds ODHADY [--prizes V13,V12,V11,V10] [--price KČ] [--rules PRAVIDLA]\n"
        "      šance systému podle odhadů přes všech 3^13 výsledků kola: p13 až p10 pravděpodobnost,\n"
        "      že nejlepší vybraná kombinace má 13, alespoň 12, 11, 10 tref; e13 až e10 očekávaný\n"
        "      počet výherních kombinací každé třídy; s --prizes (výhry za kombinaci v Kč)\n"
        "      očekávaná výhra, výdaje při ceně sázky KČ (výchozí 0.50) a bilance; s --rules\n"
        "      i pfilters, pravděpodobnost, že výsledek kola vyhoví pravidlům filtrů\n"
        "\n"
        "VZOR: 13 polí oddělených čárkami, zápas 1 první. Pole je # (proměnný zápas) a za ním\n"
        "povolené tipy, nebo jen povolené tipy pevného zápasu; tipy jsou 1, 0 a 2. Příklad:\n"
        "#102,#102,#10,1,,#12,102,#102,#102,#102,#102,#102,#102\n"
        "R: rozsah počtu tipů MIN-MAX, 0 až 13; výchozí 0-13.\n"
        "SEZNAM: zápasy 1 až 13 a rozpětí OD-DO oddělené čárkami, např. 1,2,5-9 (výchozí žádný).\n"
        "TIPY: zaškrtnuté tipy z 1, 0, 2 oddělené čárkami, např. 1,2 (výchozí žádný).\n"
        "ODHADY: textový soubor UTF-8, první řádek percent (procenta) nebo odds (desetinné kurzy),\n"
        "pak 13 řádků, zápas 1 první, se třemi čísly pro 1, 0 a 2 (desetinná čárka nebo tečka);\n"
        "# začíná poznámku. Procenta se srovnají na 100, z kurzů se poměrně odečte marže.\n"
        "\n"
        "Návratový kód:\n"
        "  0 úspěch\n"
        "  1 není co vytvořit: žádná kombinace (generate), prázdný systém (test, cost,\n"
        "    filter, analyze, chances), žádná vybraná kombinace (print), spojení nad\n"
        "    kapacitu 400002 kombinací (join); nic nebylo zapsáno; verify: záruka neplatí\n"
        "  2 chybný argument; nic nebylo přečteno ani zapsáno\n"
        "  3 soubor nelze přečíst nebo zapsat, nebo to není soubor systému, výsledků\n"
        "    či odhadů nebo platný soubor pravidel; nic nebylo zapsáno\n"
        "    Také zápis na standardní výstup, který se nezdaří (plný disk, zavřený\n"
        "    výstup), končí kódem 3.\n"
        "\n"
        "Soubory:\n"
        "  SOUBOR může být i roura (FIFO) nebo zařízení: čte se a zapisuje jako\n"
        "  v jiných nástrojích příkazové řádky. Název - je standardní vstup u čtených\n"
        "  souborů a standardní výstup u -o, --pdf a --new (hlášení příkazu pak jde\n"
        "  na standardní chybový výstup); soubor, který se opravdu jmenuje -, se\n"
        "  zadává jako ./-.");
}

} // namespace

namespace Cli {

// The order of the tests matters: "-" counts as standard output even when that stream is closed,
// while any other name is compared with the stream only if it is open.
bool isStandardOutput(const QString &argument)
{
    if (isStandardStream(argument))
        return true;
    // A closed standard output is no file at all, whatever stands in its place.
    if (standardStreamClosed(StandardOutput))
        return false;
    // The name goes to the platform as the bytes the shell passed. The decoded text may hold lone
    // surrogates in place of undecodable bytes, and an ordinary UTF-8 conversion would then
    // produce a different file name.
    return Platform::isStandardOutput(encodeArgument(argument));
}

// Accepts exactly 13 fields. Splitting keeps empty fields, so "1,,#12" holds three, the middle one
// a fixed match with no tip, and a lone "#" is a mixed match with no tip. Spaces are not trimmed
// and make the pattern invalid.
std::optional<TipPattern> parsePattern(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != TipPattern::Matches)
        return std::nullopt;
    TipPattern pattern;
    for (int m = 1; m <= TipPattern::Matches; ++m) {
        // Matches are numbered from 1 but the list from 0. The view refers to a string owned by
        // `fields`, which must therefore stay alive and unchanged during the loop.
        QStringView field = fields.at(m - 1);
        const bool mixed = field.startsWith(QLatin1Char('#'));
        if (mixed)
            field = field.sliced(1);
        pattern.setMixed(m, mixed);
        // Each selector equals the digit typed. In "#102" the mark has already been cut off, so
        // the buttons 1, 0 and 2 go down in turn. A "#" anywhere but at the front gets -1 and is
        // refused.
        for (const QChar ch : field) {
            const int selector = ch == QLatin1Char('1')   ? 1
                                 : ch == QLatin1Char('0') ? 0
                                 : ch == QLatin1Char('2') ? 2
                                                          : -1;
            // The negative test comes first, so isButtonDown is not asked about selector -1. A
            // button already down means a repeated tip: "#11" is refused at its second 1 rather
            // than read as "#1".
            if (selector < 0 || pattern.isButtonDown(m, selector))
                return std::nullopt;
            pattern.setButton(m, selector, true);
        }
    }
    return pattern;
}

// Writes the form parsePattern reads. A comma goes before every match but the first, also around
// matches with no tips, so there are always 12 commas and 13 fields. Tips come in the order
// tipsText gives, which may differ from the order the user typed.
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

// Reads "MIN-MAX", with both ends required and each from 0 to 13. "3-10" gives {3, 10}, while "5",
// "-5" and "3-" give nothing. The two ends are not compared with each other: "5-3" comes back as
// {5, 3}, so a caller cannot rely on the first being the smaller.
std::optional<std::pair<int, int>> parseRange(const QString &text)
{
    const auto number = [](QStringView digits) -> std::optional<int> {
        // At most two digits are let in, so the value cannot exceed 99 and the sum below cannot
        // overflow. A leading zero is fine: "07" gives 7.
        if (digits.isEmpty() || digits.size() > 2)
            return std::nullopt;
        int value = 0;
        for (const QChar ch : digits) {
            // Compares with the ASCII digits instead of asking for any Unicode digit, because the
            // next step subtracts u'0' and would give a wrong value for digits of other scripts.
            // It also refuses signs and spaces.
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
            value = value * 10 + (ch.unicode() - u'0');
        }
        if (value > 13)
            return std::nullopt;
        return value;
    };
    // Only the first dash divides the text. In "1-2-3" the second part is "2-3", which is longer
    // than two characters and is refused; in "1--2" it is "-2", which fails at the dash.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return std::nullopt;
    const auto min = number(QStringView(text).first(dash));
    const auto max = number(QStringView(text).sliced(dash + 1));
    if (!min || !max)
        return std::nullopt;
    return std::pair{*min, *max};
}

// Returns the position in the list, which is also 13 minus the guaranteed hits: "13" gives 0, "11"
// gives 2 and "10" gives 3. The order of the list therefore carries the meaning and must not
// change. The text has to match exactly, so "013" or " 13" gives nothing.
std::optional<int> parseGuarantee(const QString &text)
{
    static const std::array<const char16_t *, 4> texts = {u"13", u"12", u"11", u"10"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (text == QStringView(texts[i]))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// `arguments` must start with the program's name, since QCommandLineParser skips the first
// element; without it the command itself would be lost. The checks run from the general to the
// particular, and the first one that fails decides the message, so a user sees one error at a
// time.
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
    // An entry with a value name takes a value; one without, such as "selected" or "stats", is a
    // plain switch. Being declared here only lets an option be parsed: a command refuses it unless
    // its table entry lists it too, so a new option needs both.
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
        {QStringLiteral("price"), QStringLiteral("cost, chances: cena sázky v Kč (výchozí 0.50)."),
         QStringLiteral("KČ")},
        {QStringLiteral("remove"), QStringLiteral("filter: odstraň kombinace odpovídající pravidlu.")},
        {QStringLiteral("add"), QStringLiteral("filter: přidej kombinace odpovídající pravidlu.")},
        {QStringLiteral("matches"), QStringLiteral("filter: zkoumané zápasy, např. 1,2,5-9 (výchozí žádný)."),
         QStringLiteral("SEZNAM")},
        {QStringLiteral("tips"), QStringLiteral("filter: zkoumané tipy z 1, 0, 2, např. 1,2 (výchozí žádný)."),
         QStringLiteral("TIPY")},
        {QStringLiteral("rules"),
         QStringLiteral("filter: soubor pravidel filtrů; generate, verify: jen výsledky, které pravidla "
                        "připouštějí; chances: i pfilters, pravděpodobnost, že výsledek kola pravidlům vyhoví."),
         QStringLiteral("PRAVIDLA")},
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
        {QStringLiteral("outside-ranges"),
         QStringLiteral("generate --economical: krýt i sloupci mimo rozsah (rozsahy určují jen výsledky, "
                        "které systém kryje).")},
        {QStringLiteral("pdf"), QStringLiteral("print: výstupní soubor PDF."), QStringLiteral("SOUBOR")},
        {QStringLiteral("from"), QStringLiteral("print: první tiket nebo strana (výchozí 1)."), QStringLiteral("N")},
        {QStringLiteral("to"), QStringLiteral("print: poslední tiket nebo strana (výchozí poslední)."),
         QStringLiteral("M")},
        {QStringLiteral("extra"), QStringLiteral("print tickets: stisknutá pole z system, mimoradna, sance."),
         QStringLiteral("POLE")},
        {QStringLiteral("line"), QStringLiteral("print tickets, test: tloušťka čáry 5 až 20 (výchozí 7)."),
         QStringLiteral("N")},
        {QStringLiteral("odds"), QStringLiteral("chances, columns; filter, generate, verify s --rules: soubor odhadů výsledků 13 zápasů."),
         QStringLiteral("ODHADY")},
        {QStringLiteral("prizes"), QStringLiteral("chances: výhry za kombinaci s 13, 12, 11, 10 trefami v Kč."),
         QStringLiteral("V13,V12,V11,V10")},
    });

    // parse() is used instead of process(), which would print and end the program by itself; here
    // errors have to reach `streams` and the return value. Unknown options are reported first, by
    // name. What remains, such as an option lacking its value, is reported with the parser's own
    // text.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return fail(streams, BadArgument,
                        QStringLiteral("Neznámá volba %1. Nápověda: losar-cli --help")
                            .arg(Cli::echoed(shown(unknown.first()))));
        return fail(streams, BadArgument, Cli::printable(parser.errorText()));
    }
    // Answered before the command is looked at, so help works with no command, or with one that
    // would be refused below. An unknown option has already failed by then, and help wins when
    // version is asked for as well.
    if (parser.isSet(help)) {
        streams.out += parser.helpText().toUtf8();
        return Success;
    }
    if (parser.isSet(version)) {
        // The pieces are joined by the compiler, so LOSAR_VERSION must be defined as a string
        // literal.
        streams.out += "losar-cli " LOSAR_VERSION "\n";
        return Success;
    }

    // A file written to standard output leaves no room there for the report.
    for (const char *option : {"o", "new", "pdf"}) {
        // Asking for "o" also finds --output, because the parser holds both names as one option.
        // The flag is set before the command is known, so it is in place for everything reported
        // from here on.
        const QString name = QLatin1String(option);
        if (parser.isSet(name) && Cli::isStandardOutput(parser.value(name)))
            streams.fileOnStandardOutput = true;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return fail(
            streams, BadArgument,
            QStringLiteral("Chybí příkaz; příkazy jsou %1. Nápověda: losar-cli --help").arg(kCommands));
    const std::vector<Command> &table = commandTable();
    const auto command = std::find_if(table.begin(), table.end(),
                                      [&](const Command &c) { return c.name == positional.first(); });
    // Names are compared exactly, including upper and lower case. From this check on `command`
    // points at a real entry and may be dereferenced.
    if (command == table.end())
        return fail(streams, BadArgument,
                    QStringLiteral("Neznámý příkaz %1; příkazy jsou %2.")
                        .arg(quoted(Cli::echoed(positional.first())), kCommands));

    QStringList seen;
    // optionNames() lists an option once for each time it was given. For "-o A --output B" it
    // holds "o" and "output"; both become "o", and the second is refused as a repetition. Several
    // --round options pass. An option the command does not take is reported as such, even if it is
    // also repeated.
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

    // The first positional argument is the command's name, so the files start at index 1. For an
    // entry with `files` at -1 the count is not checked here and the handler has to check the list
    // before indexing it.
    const QStringList files = positional.mid(1);
    if (command->files >= 0 && files.size() != command->files)
        return fail(streams, BadArgument,
                    QStringLiteral("Příkaz %1 %2; zadáno souborů: %3.")
                        .arg(command->name, command->filesText)
                        .arg(files.size()));

    // Standard input is read once: a second "-" would find it used up and look like an empty file.
    qsizetype fromInput = files.count(QStringLiteral("-"));
    for (const QString &option : {QStringLiteral("history"), QStringLiteral("rules")}) {
        if (parser.isSet(option) && isStandardStream(parser.value(option)))
            ++fromInput;
    }
    if (fromInput > 1)
        return fail(streams, BadArgument,
                    QStringLiteral("Standardní vstup (-) lze číst jen jednou; zadán %1krát.").arg(fromInput));

    // By now the options are ones the command takes, none is repeated unless it may be, and a
    // fixed file count is met. Option values, required options and combinations of options are
    // still unchecked and are the handler's task. Its return value becomes the exit code
    // unchanged.
    return command->run(parser, files, streams);
}

} // namespace Cli
