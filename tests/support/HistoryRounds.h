#pragma once

#include "results/Round.h"

#include <QString>

#include <vector>

// Rounds for the history tests, written as the player reads them: a date and 13 characters, "-"
// for a result not entered.
inline Round makeRound(const QString &date, QStringView results)
{
    Round round;
    round.date = date;
    for (int m = 0; m < Round::Matches && m < results.size(); ++m) {
        const char c = static_cast<char>(results.at(m).unicode());
        round.results[std::size_t(m)] = isResult(c) ? c : 0;
    }
    return round;
}

// "date|results" items separated by ";", e.g. "07.03.2001|1021021021021;|-------------".
inline std::vector<Round> makeRounds(const QString &text)
{
    std::vector<Round> rounds;
    if (text.isEmpty())
        return rounds;
    for (const QString &item : text.split(QLatin1Char(';'))) {
        const qsizetype bar = item.lastIndexOf(QLatin1Char('|'));
        rounds.push_back(makeRound(item.left(bar), QStringView(item).mid(bar + 1)));
    }
    return rounds;
}
