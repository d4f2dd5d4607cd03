/*
 * Turns text with one filter condition a line into Filters::Rules, and writes Rules back as such
 * text. On reading, readFile hands the bytes to parse, which tidies each line, splits it into
 * words and gives them to one Parser, whose handlers fill a shared Rules. A handler refuses a line
 * by throwing through fail(), and parse turns that into an Error with the line number, so
 * half-filled rules never reach the caller. On writing, writeFile saves text(), which joins what
 * lines() builds. Parser and lines() both spell out the same grammar, so a new or changed
 * condition has to be made in both.
 */
#include "tools/FilterRules.h"

#include "core/SafeFile.h"
#include "core/SystemReasons.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

namespace {

using Filters::Matches;
using Filters::Range;
using Filters::Rules;
using Filters::Tips;

// Thrown inside the parser only, caught by parse(): one bad line ends the reading.
struct LineError
{
    // Holds no line number, since the handlers don't know it; parse() adds it when it catches the
    // error.
    QString reason;
};

// Being [[noreturn]], it lets the checks below go straight on after a failed test without a return
// of their own.
[[noreturn]] void fail(const QString &reason)
{
    throw LineError{reason};
}

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// Both bounds are inclusive. Empty text is no number either, so "3-" and "1,,2" are refused here
// and the callers need no check for empty pieces.
int number(const QString &text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        fail(QStringLiteral("%1 není celé číslo").arg(quoted(text)));
    if (value < lowest || value > highest)
        fail(QStringLiteral("%1 leží mimo %2 až %3").arg(quoted(text)).arg(lowest).arg(highest));
    return value;
}

double decimal(const QString &text, double lowest, double highest)
{
    QString t = text;
    // A decimal comma is accepted as well as a point: "2,5" is read as 2.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        fail(QStringLiteral("%1 není číslo").arg(quoted(text)));
    if (value < lowest || value > highest)
        fail(QStringLiteral("%1 leží mimo %2 až %3").arg(quoted(text)).arg(lowest).arg(highest));
    return value;
}

// "a-b" or "a"; a above b is refused, since such a range holds nothing.
std::pair<QString, QString> splitRange(const QString &text)
{
    // The search starts at the second character, so a leading minus stays with the first number:
    // "-5" gives "-5" twice and is then refused as out of range, not as an empty piece. "8-13"
    // gives "8" and "13".
    const qsizetype dash = text.indexOf(QLatin1Char('-'), 1);
    if (dash < 0)
        return {text, text};
    return {text.left(dash), text.mid(dash + 1)};
}

// Each end is checked against the bounds before the two are compared, so a returned range lies
// wholly inside them.
Range range(const QString &text, int lowest, int highest)
{
    const auto [a, b] = splitRange(text);
    Range r{number(a, lowest, highest), number(b, lowest, highest)};
    if (r.lowest > r.highest)
        fail(QStringLiteral("v rozsahu %1 je MIN větší než MAX").arg(quoted(text)));
    return r;
}

int tip(const QString &text)
{
    // The size is tested first because text[0] needs at least one character; a longer text such as
    // "12" is not a tip.
    const int digit = text.size() == 1 ? Filters::digitOfTip(text[0]) : -1;
    if (digit < 0)
        fail(QStringLiteral("%1 není tip (1, 0 nebo X, 2)").arg(quoted(text)));
    return digit;
}

void expectCount(const QStringList &words, qsizetype count, const QString &form)
{
    // Passing this check is what makes words[0] to words[count - 1] valid to index in the
    // handlers.
    if (words.size() < count)
        fail(QStringLiteral("chybí část podmínky; tvar je %1").arg(quoted(form)));
    if (words.size() > count)
        fail(QStringLiteral("nadbytečný text %1").arg(quoted(words[count])));
}

// Checks the list's length itself, so it may be called before expectCount; a line that is too
// short is then reported by the keyword it lacks.
void expectWord(const QStringList &words, qsizetype at, const QString &word, const QString &form)
{
    if (at >= words.size() || words[at].compare(word, Qt::CaseInsensitive) != 0)
        fail(QStringLiteral("chybí slovo %1; tvar je %2").arg(quoted(word), quoted(form)));
}

// One object serves one whole text, because the flags below must remember which conditions earlier
// lines have set. A handler may leave rules partly changed when it fails; the object must not be
// used after that.
class Parser
{
public:
    void line(const QStringList &words)
    {
        // words must not be empty. parse() sees to that by skipping blank lines.
        const QString key = words[0].toLower();
        if (key == u"series")
            series(words);
        else if (key == u"changes")
            changes(words);
        else if (key == u"group")
            group(words);
        else if (key == u"tolerance")
            tolerance(words);
        else if (key == u"base")
            base(words);
        else if (key == u"odds")
            odds(words);
        else if (key == u"favourites" || key == u"seconds" || key == u"outsiders")
            rank(words, key == u"favourites" ? 0 : key == u"seconds" ? 1 : 2);
        else
            fail(QStringLiteral("neznámá podmínka %1").arg(quoted(words[0])));
    }

    Rules rules;

private:
    // For conditions that hold a single value, where a second line would silently replace the
    // first. Groups and bases may repeat and are limited by number instead.
    void once(bool &seen, const QString &key)
    {
        if (seen)
            fail(QStringLiteral("podmínka %1 je uvedena podruhé").arg(quoted(key)));
        seen = true;
    }

    void series(const QStringList &words)
    {
        once(m_series, words[0]);
        rules.series.on = true;
        // The word count tells the two forms apart: "series 1 0-4" has three words, "series 1-5"
        // two. With a tip the range may start at 0, since that tip may be missing from a column;
        // without one the longest run is at least 1.
        if (words.size() == 3) {
            rules.series.tip = tip(words[1]);
            rules.series.range = range(words[2], 0, Matches);
        } else {
            expectCount(words, 2, QStringLiteral("series MIN-MAX"));
            rules.series.range = range(words[1], 1, Matches);
        }
    }

    void changes(const QStringList &words)
    {
        once(m_changes, words[0]);
        expectCount(words, 2, QStringLiteral("changes MIN-MAX"));
        rules.changes.on = true;
        // Thirteen matches have twelve neighbouring pairs, so at most 12 changes.
        rules.changes.range = range(words[1], 0, Matches - 1);
    }

    void group(const QStringList &words)
    {
        const QString form = QStringLiteral("group ZÁPASY tips TIPY count MIN-MAX");
        if (rules.groups.size() >= static_cast<std::size_t>(Filters::MaxGroups))
            fail(QStringLiteral("skupin smí být nejvýše %1").arg(Filters::MaxGroups));
        // The keywords are checked before the count so that the message names the missing word.
        // Only expectCount makes words[5] valid, so it must come before the range is read.
        expectWord(words, 2, QStringLiteral("tips"), form);
        expectWord(words, 4, QStringLiteral("count"), form);
        expectCount(words, 6, form);
        Rules::Group g;
        for (const QString &item : words[1].split(QLatin1Char(','))) {
            const auto [a, b] = splitRange(item);
            const int first = number(a, 1, Matches);
            const int last = number(b, 1, Matches);
            if (first > last)
                fail(QStringLiteral("v rozsahu zápasů %1 je MIN větší než MAX").arg(quoted(item)));
            // Matches are written from 1 and stored from 0: "1,2,5-7" sets indexes 0, 1, 4, 5 and
            // 6. Overlapping pieces just set the same flag again.
            for (int m = first; m <= last; ++m)
                g.matches[static_cast<std::size_t>(m - 1)] = true;
        }
        for (const QString &item : words[3].split(QLatin1Char(',')))
            g.tips[static_cast<std::size_t>(tip(item))] = true;
        g.count = range(words[5], 0, Matches);
        rules.groups.push_back(g);
    }

    void tolerance(const QStringList &words)
    {
        once(m_tolerance, words[0]);
        expectCount(words, 2, QStringLiteral("tolerance N"));
        // Not compared with the number of groups read so far, since group lines may still follow.
        rules.tolerance = number(words[1], 0, Filters::MaxGroups);
    }

    void base(const QStringList &words)
    {
        const QString form = QStringLiteral("base T1 … T13 hits MIN-MAX");
        if (rules.bases.size() >= static_cast<std::size_t>(Filters::MaxBases))
            fail(QStringLiteral("základních sloupců smí být nejvýše %1").arg(Filters::MaxBases));
        // The tips may also be written together: "base 102102102102X hits 8-13".
        QStringList tips;
        qsizetype at = 1;
        // Collects single characters up to "hits", so tips may be spaced, joined or mixed. For
        // thirteen spaced tips the loop stops with at = 14, for one joined word with at = 2;
        // without "hits" it stops at the end of the list.
        for (; at < words.size() && words[at].compare(u"hits", Qt::CaseInsensitive) != 0; ++at) {
            for (QChar c : words[at])
                tips += QString(c);
        }
        // The loop below indexes thirteen tips, so their number must be settled first.
        if (tips.size() != Matches)
            fail(QStringLiteral("základní sloupec musí mít 13 tipů (zapsáno %1)").arg(tips.size()));
        expectWord(words, at, QStringLiteral("hits"), form);
        // From "hits" on exactly two words must remain, the keyword and its range. Cutting the
        // list at that point lets expectCount name the first surplus word.
        if (words.size() != at + 2)
            expectCount(words.mid(at), 2, form);
        Rules::Base b;
        for (std::size_t m = 0; m < Matches; ++m)
            b.tips[m] = static_cast<std::uint8_t>(tip(tips[static_cast<qsizetype>(m)]));
        b.hits = range(words[at + 1], 0, Matches);
        rules.bases.push_back(b);
    }

    void odds(const QStringList &words)
    {
        once(m_odds, words[0]);
        expectCount(words, 2, QStringLiteral("odds MIN-MAX"));
        const auto [a, b] = splitRange(words[1]);
        rules.share.on = true;
        rules.share.lowest = decimal(a, 0, 100);
        rules.share.highest = decimal(b, 0, 100);
        if (rules.share.lowest > rules.share.highest)
            fail(QStringLiteral("v rozsahu %1 je MIN větší než MAX").arg(quoted(words[1])));
    }

    // r is the index in rules.ranks: 0 for favourites, 1 for seconds, 2 for outsiders. Each has
    // its own flag, so all three may appear in one file.
    void rank(const QStringList &words, int r)
    {
        once(m_ranks[static_cast<std::size_t>(r)], words[0]);
        expectCount(words, 2, words[0].toLower() + QStringLiteral(" MIN-MAX"));
        auto &rc = rules.ranks[static_cast<std::size_t>(r)];
        rc.on = true;
        rc.range = range(words[1], 0, Matches);
    }

    bool m_series = false;
    bool m_changes = false;
    bool m_tolerance = false;
    bool m_odds = false;
    std::array<bool, Tips> m_ranks{};
};

QString rangeText(const Range &r)
{
    return QString::number(r.lowest) + QLatin1Char('-') + QString::number(r.highest);
}

QString tipText(int digit)
{
    // The reverse of tip(): index 0 is "1", index 1 is "0" and index 2 is "2". A tip read as X is
    // therefore written back as 0. The digit must be 0 to 2.
    return QString(QLatin1Char("102"[digit]));
}

QString decimalText(double v)
{
    return QString::number(v, 'g', 12);
}

} // namespace

namespace FilterRules {

// Reasons for a line are fragments and get their full stop here; reasons for the whole file are
// passed on unchanged.
QString describe(const Error &error)
{
    if (error.line == 0)
        return error.reason;
    return QStringLiteral("Řádek %1: %2.").arg(error.line).arg(error.reason);
}

Result<Filters::Rules, Error> parse(const QByteArray &bytes)
{
    using R = Result<Filters::Rules, Error>;
    if (bytes.size() > MaxBytes)
        return R::failure({0, QStringLiteral("Soubor je na pravidla filtrů příliš velký.")});
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work only when its result is turned into a QString, so hasError() means
    // something only after this line. The stateless flag makes a character cut off at the end
    // count as an error too.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return R::failure({0, QStringLiteral("Soubor není text v kódování UTF-8.")});
    // A byte order mark left in front would become part of the first word and make it an unknown
    // condition.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // Joins "1 - 5" into "1-5" before the line is split at blanks. The characters on both sides
    // are only looked at, not matched, so the replacement keeps them.
    static const QRegularExpression aroundDash(QStringLiteral("(?<=[0-9.,])\\s*-\\s*(?=[0-9])"));
    static const QRegularExpression aroundComma(QStringLiteral("\\s*,\\s*"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    Parser parser;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        // Also removes the "\r" of Windows line ends, which splitting at "\n" leaves behind.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        for (QChar c : line) {
            // Tabs count as blanks and pass. Comments are already cut off, so their characters are
            // not checked.
            if (c.category() == QChar::Other_Control && !c.isSpace())
                return R::failure({static_cast<int>(i + 1), QStringLiteral("řádek obsahuje řídicí znak")});
        }
        line.replace(aroundDash, QStringLiteral("-"));
        line.replace(aroundComma, QStringLiteral(","));
        try {
            parser.line(line.split(blanks, Qt::SkipEmptyParts));
        } catch (const LineError &e) {
            return R::failure({static_cast<int>(i + 1), e.reason});
        }
    }
    return parser.rules;
}

Result<Filters::Rules, Error> readFile(const QString &fileName)
{
    using R = Result<Filters::Rules, Error>;
    const QFileInfo info(fileName);
    // A missing file goes on to open(), which then supplies the system's reason; only something
    // that exists and is not a file, such as a directory, is refused here.
    if (info.exists() && !info.isFile())
        return R::failure({0, QStringLiteral("Není to obyčejný soubor.")});
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return R::failure({0, SystemReasons::fromDevice(file)});
    // One byte over the limit is enough for parse() to see that the file is too large, without
    // loading all of it.
    const QByteArray bytes = file.read(MaxBytes + 1);
    // A read that breaks off may still return some bytes, and a shortened rules file could parse
    // without error.
    if (file.error() != QFileDevice::NoError)
        return R::failure({0, SystemReasons::fromDevice(file)});
    return parse(bytes);
}

QString matchesText(const std::array<bool, Matches> &matches)
{
    QStringList pieces;
    // m is moved on inside the loop: by one over an unset match, or past a whole run. Indexes 4 to
    // 6 set give last = 6 and the piece "5-7". With no match set the text is empty.
    for (int m = 0; m < Matches;) {
        if (!matches[static_cast<std::size_t>(m)]) {
            ++m;
            continue;
        }
        int last = m;
        while (last + 1 < Matches && matches[static_cast<std::size_t>(last + 1)])
            ++last;
        pieces += last == m ? QString::number(m + 1)
                           : QString::number(m + 1) + QLatin1Char('-') + QString::number(last + 1);
        m = last + 1;
    }
    return pieces.join(QLatin1Char(','));
}

QString tipsText(const std::array<bool, Tips> &tips)
{
    QStringList pieces;
    for (int d = 0; d < Tips; ++d) {
        if (tips[static_cast<std::size_t>(d)])
            pieces += tipText(d);
    }
    return pieces.join(QLatin1Char(','));
}

QString columnText(const Filters::Word &word)
{
    QStringList pieces;
    // A digit outside 0 to 2 is written as "1", which keeps the index in tipText inside its
    // string.
    for (std::uint8_t d : word)
        pieces += tipText(d < Tips ? d : 0);
    return pieces.join(QLatin1Char(' '));
}

// The order is fixed, whatever order the rules were read in, and conditions that are off leave no
// line.
QStringList lines(const Filters::Rules &rules)
{
    QStringList out;
    if (rules.series.on) {
        out += rules.series.tip >= 0 ? QStringLiteral("series %1 %2").arg(tipText(rules.series.tip),
                                                                          rangeText(rules.series.range))
                                     : QStringLiteral("series ") + rangeText(rules.series.range);
    }
    if (rules.changes.on)
        out += QStringLiteral("changes ") + rangeText(rules.changes.range);
    for (const Rules::Group &g : rules.groups) {
        // A group with no match or no tip cannot be written as a line; it counts 0 everywhere.
        const QString matches = matchesText(g.matches);
        const QString tips = tipsText(g.tips);
        out += QStringLiteral("group %1 tips %2 count %3")
                   .arg(matches.isEmpty() ? QStringLiteral("1") : matches, tips.isEmpty() ? QStringLiteral("1") : tips,
                        rangeText(g.count));
    }
    // Without groups none can fail, so a tolerance would change nothing; 0 is left out as well.
    if (!rules.groups.empty() && rules.tolerance > 0)
        out += QStringLiteral("tolerance ") + QString::number(rules.tolerance);
    for (const Rules::Base &b : rules.bases)
        out += QStringLiteral("base %1 hits %2").arg(columnText(b.tips), rangeText(b.hits));
    if (rules.share.on)
        out += QStringLiteral("odds %1-%2").arg(decimalText(rules.share.lowest), decimalText(rules.share.highest));
    // The order must match the rank numbers that Parser::line passes to rank().
    static const char *const rankWords[Tips] = {"favourites", "seconds", "outsiders"};
    for (int r = 0; r < Tips; ++r) {
        const auto &rc = rules.ranks[static_cast<std::size_t>(r)];
        if (rc.on)
            out += QLatin1String(rankWords[r]) + QLatin1Char(' ') + rangeText(rc.range);
    }
    return out;
}

QByteArray text(const Filters::Rules &rules)
{
    // The heading starts with "#", so parse() skips it when the file is read back.
    QByteArray bytes = "# Losar: pravidla filtrů\n";
    for (const QString &line : lines(rules))
        bytes += line.toUtf8() + '\n';
    return bytes;
}

Status writeFile(const QString &fileName, const Filters::Rules &rules)
{
    return SafeFile::write(fileName, text(rules));
}

} // namespace FilterRules
