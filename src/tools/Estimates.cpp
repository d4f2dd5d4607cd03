/*
 * Turns the player's percentages or odds into probabilities and carries them as text to and from
 * the estimates file and the settings file. Text comes in through parseEstimateNumber() and
 * parseTriple(), is judged by tripleError(), and is normalised only when probabilities() is asked.
 * estimateNumberText() is the counterpart that writes numbers for that parser; file and settings
 * both lean on the pair, so a change to one side needs the matching change to the other. Both
 * readers accept either all 13 matches or nothing.
 */
#include "tools/Estimates.h"

#include "core/IniFile.h"
#include "core/SafeFile.h"
#include "core/Settings.h"
#include "core/SystemReasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <cmath>

namespace {

constexpr int Matches = Estimates::Matches;
constexpr int Tips = Estimates::Tips;
// Longer than any number a player means; it also keeps a run of digits from overflowing.
constexpr int MaxNumberLength = 24;
constexpr int QuotedLineLength = 60;

QString quoted(const QString &text)
{
    QString shown = text.trimmed();
    if (shown.size() > QuotedLineLength)
        shown = shown.left(QuotedLineLength) + QStringLiteral("…");
    return QStringLiteral("„") + shown + QStringLiteral("“");
}

QString formKeyword(Estimates::Form form)
{
    return form == Estimates::Form::Odds ? QStringLiteral("odds") : QStringLiteral("percent");
}

// The word is compared whole and without trimming, so callers strip blanks first: "Odds" matches,
// "odds:" does not.
std::optional<Estimates::Form> formOfKeyword(QStringView word)
{
    if (word.compare(u"percent", Qt::CaseInsensitive) == 0)
        return Estimates::Form::Percent;
    if (word.compare(u"odds", Qt::CaseInsensitive) == 0)
        return Estimates::Form::Odds;
    return std::nullopt;
}

// The three numbers of a line of blanks or tabs, or the text that is not a number; nothing when
// the line does not hold exactly three fields.
struct TripleParse
{
    // Both members empty means the number of fields was wrong; parse() tells the two failures
    // apart by badField.
    std::optional<Estimates::Triple> triple;
    QString badField; // set when a field is no number
};

TripleParse parseTriple(const QString &text)
{
    TripleParse out;
    const QList<QStringView> fields =
        QStringView(text).split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    if (fields.size() != Tips)
        return out;
    Estimates::Triple triple{};
    for (int t = 0; t < Tips; ++t) {
        const auto number = parseEstimateNumber(fields.at(t));
        if (!number) {
            out.badField = fields.at(t).toString();
            return out;
        }
        triple[static_cast<std::size_t>(t)] = *number;
    }
    out.triple = triple;
    return out;
}

QString iniTriple(const Estimates::Triple &triple)
{
    QStringList pieces;
    for (const double v : triple)
        pieces << estimateNumberText(v, QLatin1Char('.'));
    return pieces.join(QLatin1Char(' '));
}

QString matchKey(int match)
{
    return QStringLiteral("Zapas %1").arg(match);
}

QString prizeKey(int hits)
{
    return QStringLiteral("Vyhra %1").arg(hits);
}

} // namespace

// The three add up to 99.99, which probabilities() normalises to a third each.
Estimates Estimates::even()
{
    Estimates e;
    e.form = Form::Percent;
    for (Triple &t : e.numbers)
        t = {33.33, 33.33, 33.33};
    return e;
}

std::optional<QString> Estimates::tripleError(Form form, const Triple &triple)
{
    if (form == Form::Percent) {
        double sum = 0;
        for (const double v : triple) {
            // NaN makes both comparisons false, so isfinite() has to catch it. The sum need not be
            // 100: 50, 30 and 40 pass.
            if (!std::isfinite(v) || v < 0 || v > 100)
                return QStringLiteral("procenta musí ležet mezi 0 a 100");
            sum += v;
        }
        if (sum <= 0)
            return QStringLiteral("alespoň jeden tip musí mít víc než 0 %");
        return std::nullopt;
    }
    for (const double v : triple) {
        if (!std::isfinite(v) || v <= 1)
            return QStringLiteral("kurz musí být větší než 1");
    }
    return std::nullopt;
}

Status Estimates::check() const
{
    for (int m = 0; m < Matches; ++m) {
        if (const auto error = tripleError(form, numbers[static_cast<std::size_t>(m)]))
            return Status::failure(QStringLiteral("Zápas %1: %2.").arg(m + 1).arg(*error));
    }
    return Status();
}

// Odds 2, 4 and 2 give weights 0.5, 0.25 and 0.5, sum 1.25, and so 0.4, 0.2 and 0.4. Percentages
// 50, 30 and 40 are divided by their sum 120 in the same way.
Estimates::Triple Estimates::probabilities(Form form, const Triple &triple)
{
    Triple weights{};
    for (int t = 0; t < Tips; ++t) {
        const double v = triple[static_cast<std::size_t>(t)];
        // 1/odds is the bookmaker's price of the tip; dividing by the sum of the three takes the
        // margin off each in proportion.
        weights[static_cast<std::size_t>(t)] = form == Form::Odds ? 1.0 / v : v;
    }
    const double sum = weights[0] + weights[1] + weights[2];
    Triple p{};
    // Written as a negation so that a NaN sum is caught too; a sum that cannot serve as divisor
    // gives three zeros.
    if (!(sum > 0) || !std::isfinite(sum))
        return p;
    for (int t = 0; t < Tips; ++t)
        p[static_cast<std::size_t>(t)] = weights[static_cast<std::size_t>(t)] / sum;
    return p;
}

// Goes through the probabilities: percentages 50, 25 and 25 become odds 2, 4 and 4. Rounding makes
// it lossy: 55, 25 and 20 become 1.82, 4 and 5, which come back as 54.98, 25.01 and 20.01.
std::optional<Estimates::Triple> Estimates::converted(Form from, Form to, const Triple &triple)
{
    if (tripleError(from, triple))
        return std::nullopt;
    if (from == to)
        return triple;
    const Triple p = probabilities(from, triple);
    // Two decimals turn a share of 0.999 into odds of 1.00, which tripleError() would refuse;
    // hence the floor used below.
    const auto twoDecimals = [](double v) { return std::round(v * 100) / 100; };
    Triple out{};
    for (int t = 0; t < Tips; ++t) {
        const double share = p[static_cast<std::size_t>(t)];
        if (to == Form::Percent) {
            out[static_cast<std::size_t>(t)] = twoDecimals(share * 100);
            continue;
        }
        // A percentage of 0 is usable as such, but its odds would be 1/0.
        if (!(share > 0))
            return std::nullopt;
        // A near certainty still pays a little: the lowest odds written are 1,01.
        out[static_cast<std::size_t>(t)] = std::max(1.01, twoDecimals(1.0 / share));
    }
    return out;
}

Estimates::Probabilities Estimates::probabilities() const
{
    Probabilities p{};
    for (int m = 0; m < Matches; ++m)
        p[static_cast<std::size_t>(m)] = probabilities(form, numbers[static_cast<std::size_t>(m)]);
    return p;
}

// Odds 2, 4 and 2 give 0.5 + 0.25 + 0.5 - 1 = 0.25. The odds must have passed tripleError(): the
// divisions rely on none being 0.
double Estimates::margin(Form form, const Triple &triple)
{
    if (form != Form::Odds)
        return 0;
    return 1.0 / triple[0] + 1.0 / triple[1] + 1.0 / triple[2] - 1.0;
}

std::optional<double> parseEstimateNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > MaxNumberLength)
        return std::nullopt;
    QByteArray plain;
    plain.reserve(t.size());
    // The two digit flags refuse ".5" and "5." at the end. The point flag makes a second separator
    // an error, so "1.234,5" fails instead of being read with a thousands separator.
    bool point = false;
    bool digitBefore = false;
    bool digitAfter = false;
    for (const QChar c : t) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            plain += char(c.unicode());
            (point ? digitAfter : digitBefore) = true;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && !point) {
            point = true;
            plain += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digitBefore || (point && !digitAfter))
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString estimateNumberText(double value, QChar decimalPoint, int minDecimals)
{
    // The shortest decimals that read back as the very same number: what the player typed comes
    // back as typed, and a number far below a ten-billionth (which a file once lost as "0") is
    // written whole. Always without an exponent, which the reader does not take.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // A huge whole number (odds of 24 nines) rounds up to one digit more than the reader takes;
    // its own digits, one for one, read back as the same number within the length.
    if (text.size() > MaxNumberLength) {
        const QString whole = QString::number(value, 'f', 0);
        if (whole.size() <= MaxNumberLength && whole.toDouble() == value)
            text = whole;
    }
    // The decimals odds are shown with, where they leave the number within the length.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Without a point there are no decimals: with minDecimals 2, 45 is padded to "45.00" and 2.1
    // to "2.10", while 2.125 stays as it is.
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    if (decimals < minDecimals) {
        const QString padded = text + (point < 0 ? QStringLiteral(".") : QString()) +
                               QString(minDecimals - decimals, QLatin1Char('0'));
        if (padded.size() <= MaxNumberLength)
            text = padded;
    }
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

int shownDecimals(Estimates::Form form)
{
    return form == Estimates::Form::Odds ? 2 : 0;
}

namespace EstimatesFile {

// Cuts the bytes at newlines before decoding, so that a UTF-8 error can be tied to a line; this
// works because no byte of a multi-byte UTF-8 character equals a newline. The first error ends the
// parse, and partly filled estimates are never returned.
Result<Estimates> parse(QByteArrayView bytes)
{
    using R = Result<Estimates>;
    if (bytes.size() > MaxFileSize)
        return R::failure(
            QStringLiteral("Soubor odhadů je příliš velký (nejvýše %1 bajtů).").arg(MaxFileSize));
    QByteArrayView rest = bytes;
    // A byte order mark, as some editors write it, would otherwise stick to the keyword and make
    // it unknown.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);

    Estimates estimates;
    bool haveForm = false;
    int matches = 0;
    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < rest.size()) {
        ++lineNumber;
        const qsizetype newline = rest.indexOf('\n', pos);
        const qsizetype lineEnd = newline < 0 ? rest.size() : newline;
        QByteArrayView raw = rest.sliced(pos, lineEnd - pos);
        pos = lineEnd + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);

        // Stateless makes a character cut off at the end of the line an error instead of waiting
        // for more bytes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = decoder.decode(raw);
        if (decoder.hasError())
            return R::failure(QStringLiteral("Řádek %1 není text v kódování UTF-8.").arg(lineNumber));
        // The cut comes after decoding, so bytes that are not UTF-8 are refused in a comment too.
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0)
            line.truncate(hash);
        const QString content = line.trimmed();
        if (content.isEmpty())
            continue;

        if (!haveForm) {
            const auto form = formOfKeyword(content);
            if (!form)
                return R::failure(QStringLiteral("Řádek %1: první řádek musí být „percent“ (procenta) nebo "
                                                 "„odds“ (kurzy), je %2.")
                                      .arg(lineNumber)
                                      .arg(quoted(content)));
            estimates.form = *form;
            haveForm = true;
            continue;
        }
        // Checked before the line is parsed and stored: a 14th triple would land past the end of
        // the array.
        if (matches == Matches)
            return R::failure(QStringLiteral("Řádek %1: za 13. zápasem už nesmí nic následovat, je %2.")
                                  .arg(lineNumber)
                                  .arg(quoted(content)));
        const TripleParse parsed = parseTriple(content);
        // Asked before the missing triple, for a bad field leaves the triple unset too and would
        // be reported as a wrong count.
        if (!parsed.badField.isEmpty())
            return R::failure(QStringLiteral("Řádek %1 (zápas %2): %3 není číslo.")
                                  .arg(lineNumber)
                                  .arg(matches + 1)
                                  .arg(quoted(parsed.badField)));
        if (!parsed.triple)
            return R::failure(QStringLiteral("Řádek %1 (zápas %2): čekají se tři čísla pro „1“, „0“ a „2“, "
                                             "je %3.")
                                  .arg(lineNumber)
                                  .arg(matches + 1)
                                  .arg(quoted(content)));
        if (const auto error = Estimates::tripleError(estimates.form, *parsed.triple))
            return R::failure(
                QStringLiteral("Řádek %1 (zápas %2): %3.").arg(lineNumber).arg(matches + 1).arg(*error));
        // matches is both the next index and the count read so far; it grows only after the line
        // has passed every check.
        estimates.numbers[static_cast<std::size_t>(matches++)] = *parsed.triple;
    }
    if (!haveForm)
        return R::failure(
            QStringLiteral("Soubor neobsahuje žádné odhady: chybí řádek „percent“ nebo „odds“."));
    if (matches == 0)
        return R::failure(QStringLiteral("Soubor neobsahuje žádný zápas, odhady musí mít všech 13 zápasů."));
    if (matches < Matches)
        return R::failure(
            QStringLiteral("Soubor končí po %1. zápase, odhady musí mít všech 13 zápasů.").arg(matches));
    return estimates;
}

Result<Estimates> read(const QString &fileName)
{
    using R = Result<Estimates>;
    // Asked first, so that a folder is reported with the system's reason for a folder, whatever
    // open() would say.
    if (QFileInfo(fileName).isDir())
        return R::failure(SafeFile::systemReason(EISDIR));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return R::failure(SystemReasons::fromDevice(file));
    // One byte past the bound tells a file that is too big, also from a pipe that has no size.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    // Without this, a read broken off halfway would be parsed as if it were the whole file.
    if (file.error() != QFileDevice::NoError)
        return R::failure(SystemReasons::fromDevice(file));
    return parse(bytes);
}

// Keeps the order parse() requires: the keyword first, then the matches. A line reads "2,10",
// "3,40", "3,60", each followed by a tab, then "# zápas 1"; on reading, the remark is cut off at
// the "#" and the last tab trimmed.
QByteArray toBytes(const Estimates &estimates)
{
    QString text;
    text +=
        QStringLiteral("# Odhady výsledků 13 zápasů: pro každý zápas tři čísla pro tipy „1“, „0“ a „2“.\n");
    text += estimates.form == Estimates::Form::Odds
                ? QStringLiteral("# Desetinné kurzy sázkové kanceláře; marže se odečítá poměrně.\n")
                : QStringLiteral("# Procenta; když nedávají dohromady 100, poměr se zachová.\n");
    text += formKeyword(estimates.form) + QLatin1Char('\n');
    for (int m = 0; m < Matches; ++m) {
        const Estimates::Triple &t = estimates.numbers[static_cast<std::size_t>(m)];
        const int decimals = shownDecimals(estimates.form);
        for (int i = 0; i < Tips; ++i)
            text += estimateNumberText(t[static_cast<std::size_t>(i)], QLatin1Char(','), decimals) +
                    QLatin1Char('\t');
        text += QStringLiteral("# zápas %1\n").arg(m + 1);
    }
    return text.toUtf8();
}

Status write(const QString &fileName, const Estimates &estimates)
{
    return SafeFile::write(fileName, toBytes(estimates));
}

} // namespace EstimatesFile

namespace EstimatesSettings {

// The section's estimates when they are whole and usable.
std::optional<Estimates> storedEstimates(const IniFile &ini)
{
    // A missing key reads as an empty keyword, which is no form, so the result is nothing.
    const auto form = formOfKeyword(ini.readString(Section, QStringLiteral("Druh"), QString()).trimmed());
    if (!form)
        return std::nullopt;
    Estimates read;
    read.form = *form;
    for (int m = 0; m < Matches; ++m) {
        const auto value = ini.value(Section, matchKey(m + 1));
        // A missing key yields an empty parse and ends like a damaged one: one bad match discards
        // all 13.
        const TripleParse parsed = value ? parseTriple(*value) : TripleParse();
        if (!parsed.triple || Estimates::tripleError(read.form, *parsed.triple))
            return std::nullopt;
        read.numbers[static_cast<std::size_t>(m)] = *parsed.triple;
    }
    return read;
}

bool holdsEstimates(const IniFile &ini)
{
    return storedEstimates(ini).has_value();
}

bool holdsEstimates()
{
    IniFile ini;
    (void)ini.load(settingsFilePath()).ok();
    return holdsEstimates(ini);
}

Stored load(const IniFile &ini)
{
    Stored stored;
    if (const auto estimates = storedEstimates(ini))
        stored.estimates = *estimates;
    // Prizes are read one by one, apart from the estimates, so damaged estimates do not cost the
    // player the prizes. k = 0 is the key for 13 hits, k = 3 the one for 10.
    for (int k = 0; k < 4; ++k) {
        const double prize = ini.readReal(Section, prizeKey(13 - k), 0.0);
        // Negative amounts, and NaN, for which the comparison is false, become 0.
        stored.prizes[static_cast<std::size_t>(k)] = prize >= 0 ? prize : 0.0;
    }
    return stored;
}

// Changes only the IniFile in memory; save() puts it on disk. Keys and number format must match
// what storedEstimates() and load() read, or the next start falls back to the defaults.
void store(IniFile &ini, const Stored &stored)
{
    ini.writeString(Section, QStringLiteral("Druh"), formKeyword(stored.estimates.form));
    for (int m = 0; m < Matches; ++m)
        ini.writeString(Section, matchKey(m + 1),
                        iniTriple(stored.estimates.numbers[static_cast<std::size_t>(m)]));
    for (int k = 0; k < 4; ++k)
        ini.writeString(Section, prizeKey(13 - k),
                        estimateNumberText(stored.prizes[static_cast<std::size_t>(k)], QLatin1Char('.')));
}

Stored load()
{
    IniFile ini;
    // An unreadable file reads like a missing one: the defaults.
    (void)ini.load(settingsFilePath()).ok();
    return load(ini);
}

// The order matters: load, replace this section's keys, make the folder, write. Returning on a
// failed load keeps a file with only these keys from replacing the player's other settings.
Status save(const Stored &stored)
{
    const QString path = settingsFilePath();
    const QFileInfo info(path);
    const auto failure = [&info](const QString &reason) {
        return Status::failure(QStringLiteral("Unable to write to %1 (%2)").arg(info.fileName(), reason));
    };
    // Written into the file as it is, so the other settings and the user's own lines stay; a file
    // that is there but cannot be read is left alone.
    IniFile ini;
    if (const Status loaded = ini.load(path); !loaded)
        return failure(loaded.error());
    store(ini, stored);
    if (const Status made = SafeFile::makeFolders(info.absolutePath()); !made)
        return failure(made.error());
    if (const Status saved = ini.save(path); !saved)
        return failure(saved.error());
    return Status();
}

} // namespace EstimatesSettings
