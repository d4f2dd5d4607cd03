#pragma once

#include "core/Limits.h"
#include "core/Result.h"
#include "systems/SystemFile.h"
#include "systems/TipPattern.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class SystemTable;

// Columns as text, as players bet them online or hand them to a shop: one column per line, the 13
// tips of match 1 first, every line ending with "\n", UTF-8 (the tips themselves are ASCII).
//
//   "1 0 2" notation  1021021021021
//   "1 X 2" notation  1X21X21X21X21
//
// A cell of a fixed match that holds more than one tip is written in brackets in the same notation,
// its tips in the order 1, 0, 2: "(10)" or "(1X)", "(102)" or "(1X2)"; a fixed match with no tip
// is "()". Reading takes either notation (and both mixed in one line), case-insensitive; blanks,
// tabs, commas and semicolons between tips are ignored; "\r\n" ends a line as "\n" does; empty
// lines and lines whose first non-blank character is "#" are skipped.
namespace TextColumns {

enum class Notation {
    Digits, // "1 0 2": the tips as the program shows them
    Letters // "1 X 2": the draw as X, as most betting sites take it
};

// The text of the selected columns of `table`, in table order. Columns of the grid that are no
// system columns (the blank column of an empty system) are never written.
QByteArray format(const SystemTable &table, Notation notation = Notation::Digits);
// The same for the records of a system file whose flag is set.
QByteArray format(const SystemFileData &data, Notation notation = Notation::Digits);
// The columns whose codes lie back to back in `codes` (13 each) and whose flag byte is not 0.
QByteArray format(std::span<const std::uint8_t> codes, std::span<const std::uint8_t> flags,
                  Notation notation = Notation::Digits);

// The text of one cell, 1 to 8, in a notation: "1", "X", "(1X2)", "()".
QByteArray cellText(std::uint8_t code, Notation notation);

// What an import gives: the columns, all to be selected, and the pattern the tip panel should show
// for them: per match the union of its tips over all columns, mixed unless every column holds the
// same cell there.
struct Columns
{
    std::vector<std::uint8_t> codes; // 13 per column, each 1 to 8
    int count = 0;
    TipPattern pattern;

    // The columns as an opened system file would give them: every record selected, the pattern in
    // the header; guarantee and ranges are not part of a text and stay 0.
    SystemFileData toSystemFile() const;
};

enum class Error {
    CannotOpen,   // the file cannot be read; message holds the system's reason
    BadText,      // a line is not 13 tips, or the file is far too big to be a system
    OverCapacity, // more columns than a system holds
    NoColumns     // nothing but empty lines and comments
};

// A failed read: its kind and what the user reads.
using ReadError = Failure<Error>;
using ReadResult = Result<Columns, ReadError>;

// A system holds at most this many columns, and so does a text we accept.
inline constexpr int MaxColumns = Limits::Capacity;
// No text of MaxColumns columns, however spaced and commented, comes near this; a bigger file is
// refused before it is read, so a wrong choice in the dialog cannot fill the memory.
inline constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;
// A bad line is quoted in its message up to this many characters.
inline constexpr int QuotedLineLength = 60;

// The message of a bad line: its physical line number (1-based, empty lines and comments counted)
// and its text.
QString badLineMessage(int lineNumber, const QString &lineText);
// The message of a text with more columns than a system holds: the one an overfull join shows.
QString overCapacityMessage();
QString noColumnsMessage();
// The message of a file longer than MaxFileSize.
QString tooLargeMessage();

// Checks the whole text before anything is returned: on any fault `columns` is empty.
ReadResult parse(QByteArrayView bytes);
ReadResult read(const QString &fileName);

// Writes `bytes` whole or not at all: the old file stays until the new one is complete.
Status writeFile(const QString &fileName, const QByteArray &bytes);

// Parses the values of the command line and the dialog filter: "102" or "1x2" (any case).
bool parseNotation(QStringView text, Notation *notation);

} // namespace TextColumns
