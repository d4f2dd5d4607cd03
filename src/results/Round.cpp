#include "results/Round.h"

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
    for (const char c : results)
        text += c ? QChar::fromLatin1(c) : missing;
    return text;
}

bool Round::setResultsText(QStringView text)
{
    if (text.size() != Matches)
        return false;
    std::array<char, Matches> parsed{};
    for (int m = 0; m < Matches; ++m) {
        const QChar ch = text.at(m);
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
        counts.ones += c == '1';
        counts.draws += c == '0';
        counts.twos += c == '2';
    }
    return counts;
}
