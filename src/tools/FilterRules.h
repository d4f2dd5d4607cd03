#pragma once

#include "core/Result.h"
#include "tools/Filters.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The filter rules as a small UTF-8 text file, one condition a line:
//
//     series 1-5                    longest run of one tip
//     series 1 0-4                  longest run of the tip "1" (or 0, X, 2)
//     changes 3-9
//     group 1,2,5-7 tips 1,2 count 1-3
//     tolerance 1                   how many groups may fail
//     base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 8-13     (or 1 X 2 ...)
//     odds 5-100                    % of the most likely column of the pattern
//     favourites 4-10
//     seconds 1-6
//     outsiders 0-3
//
// Ranges are inclusive; a single number is a range of one value. `#` starts a comment, blank
// lines are skipped, the words are taken in any case, and spaces around "-" and "," do not
// matter. A condition that is not listed is off.
namespace FilterRules {

// Files larger than this are not rules files.
inline constexpr qsizetype MaxBytes = 64 * 1024;

struct Error
{
    int line = 0; // 1-based; 0 for the file as a whole
    QString reason;
};

// "Řádek 3: reason", or the reason alone for the file as a whole.
QString describe(const Error &error);

// The whole text is checked before anything is returned: any bad line refuses the file.
Result<Filters::Rules, Error> parse(const QByteArray &bytes);

// Reads a rules file: a regular file of at most MaxBytes, checked whole. A file that cannot be read
// fails with line 0 and the system's reason.
Result<Filters::Rules, Error> readFile(const QString &fileName);

// The pieces of a line as the file writes them: matches "1-2,5-7,13", tips "1,2", a column
// "1 0 2 1 0 2 1 0 2 1 0 2 1".
QString matchesText(const std::array<bool, Filters::Matches> &matches);
QString tipsText(const std::array<bool, Filters::Tips> &tips);
QString columnText(const Filters::Word &word);

// The rules as lines that parse gives back as they are.
QStringList lines(const Filters::Rules &rules);
// The file: a comment line, then lines(), each ended by "\n".
QByteArray text(const Filters::Rules &rules);
// Saves text() through the safe writer; a failure carries the system's reason and leaves the old
// file as it was.
Status writeFile(const QString &fileName, const Filters::Rules &rules);

} // namespace FilterRules
