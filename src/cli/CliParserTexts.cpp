/*
 * Answers Qt's translation lookups for the command-line parser from a fixed table of English and
 * Czech pairs, matched by exact text; anything else gets a null string, which Qt takes as
 * untranslated.
 */
#include "cli/CliParserTexts.h"

#include <cstring>

namespace {

struct Text
{
    const char *english;
    const char16_t *czech;
};

// Every text QCommandLineParser shows, as Qt 6 words it.
constexpr Text Texts[] = {
    {"Usage: %1", u"Použití: %1"},
    {"[options]", u"[volby]"},
    {"Options:", u"Volby:"},
    {"Arguments:", u"Argumenty:"},
    {"Missing value after '%1'.", u"Za volbou %1 chybí hodnota."},
    {"Unexpected value after '%1'.", u"Volba %1 hodnotu nemá."},
    {"Unknown option '%1'.", u"Neznámá volba %1."},
    {"Unknown options: %1.", u"Neznámé volby: %1."},
    {"Displays help on commandline options.", u"Zobrazí tuto nápovědu."},
    {"Displays help including Qt specific options.", u"Zobrazí nápovědu i s volbami Qt."},
    {"Displays version information.", u"Zobrazí verzi programu."},
};

} // namespace

namespace Cli {

bool ParserTexts::isEmpty() const
{
    // No translation file is loaded, so the base class would report this translator as empty.
    return false;
}

QString ParserTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (context == nullptr || sourceText == nullptr || std::strcmp(context, "QCommandLineParser") != 0)
        return QString();
    for (const Text &t : Texts) {
        // The whole source text must match, punctuation included; "%1" stays in the Czech text for
        // the parser to fill.
        if (std::strcmp(t.english, sourceText) == 0)
            return QString::fromUtf16(t.czech);
    }
    return QString();
}

} // namespace Cli
