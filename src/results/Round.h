#pragma once

#include "core/Limits.h"

#include <QString>

#include <array>

// One round of the pools as the history keeps it: its date as text and the results of its 13
// matches. A result is the character '1', '0' or '2', or 0 while it has not been entered.
// A file written elsewhere may hold another character (a byte of code page 1250) in its place: it
// is kept and shown, and counted as none of the three.
struct Round
{
    static constexpr int Matches = Limits::Matches;

    QString date;
    std::array<char, Matches> results{};

    bool hasAnyResult() const;
    // Every one of the 13 results entered.
    bool isComplete() const;
    // No date and no result: a row the player has not filled in yet.
    bool isEmpty() const { return date.isEmpty() && !hasAnyResult(); }

    // The 13 results as one text, each as resultText shows it and a missing one as `missing`.
    QString resultsText(QChar missing = QLatin1Char('-')) const;
    // 13 characters, each '1', '0' or '2'; false (and the round untouched) for anything else.
    bool setResultsText(QStringView text);

    bool operator==(const Round &) const = default;
};

// How many of a round's results were home wins, draws and away wins.
struct TipCounts
{
    int ones = 0;
    int draws = 0;
    int twos = 0;
    bool operator==(const TipCounts &) const = default;
};

TipCounts countTips(const Round &round);

// Whether `c` is one of the three results.
inline bool isResult(char c)
{
    return c == '1' || c == '0' || c == '2';
}

// A result as the tables show it: empty when not entered, the code page's character otherwise, a
// control character as U+FFFD so that it cannot break a line or a column.
QString resultText(char c);
