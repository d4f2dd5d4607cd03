/*
 * Examines, parses, counts and displays the thirteen result characters of a round, where the null
 * character, not the digit '0', means a missing result.
 */
#include "results/Round.h"

#include "results/CodePage1250.h"

#include <algorithm>

bool Round::hasAnyResult() const
{
    return std::any_of(results.begin(), results.end(), [](char c) { return c != 0; });
}

bool Round::isComplete() const
{
    return std::all_of(results.begin(), results.end(), isResult);
}

QString Round::resultsText(QChar missing) const
{
    QString text;
    text.reserve(Matches);
    for (const char c : results) {
        if (c)
            text += resultText(c);
        else
            text += missing;
    }
    return text;
}

bool Round::setResultsText(QStringView text)
{
    if (text.size() != Matches)
        return false;
    // Parsed into a local array so that a rejected text leaves the round's results untouched.
    std::array<char, Matches> parsed{};
    for (int m = 0; m < Matches; ++m) {
        const QChar ch = text.at(m);
        // The range is checked before the cast, which would otherwise cut U+0131 down to 0x31 and
        // accept it as '1'.
        if (ch.unicode() > 0x7f || !isResult(static_cast<char>(ch.unicode())))
            return false;
        parsed[static_cast<std::size_t>(m)] = static_cast<char>(ch.unicode());
    }
    results = parsed;
    return true;
}

TipCounts countTips(const Round &round)
{
    TipCounts counts;
    for (const char c : round.results) {
        // Each comparison adds 0 or 1. Missing or other characters add to none, so the three
        // counts can total less than 13.
        counts.ones += c == '1';
        counts.draws += c == '0';
        counts.twos += c == '2';
    }
    return counts;
}

QString resultText(char c)
{
    if (c == 0)
        return QString();
    const QString decoded = CodePage1250::decode(QByteArrayView(&c, 1));
    const char16_t u = decoded.at(0).unicode();
    // Control characters would be invisible in a table, so U+FFFD is shown instead.
    if (u < 0x20 || (u >= 0x7f && u < 0xa0))
        return QString(QChar(0xfffd));
    return decoded;
}
