#pragma once

#include "core/Result.h"
#include "results/Round.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The result file (.wyn): one 34-byte record per round, in table order, nothing else.
//
//   0       date length n, 0 to 20, stored plain
//   1..20   date text in code page 1250, character k at offset k; only the first n count
//   21..33  results of matches 1 to 13, '1', '0' or '2'
//
// Every byte after the length is scrambled: exclusive-or with (k + constant) mod 256, k the byte's
// position within its own field (1 to 20 in the date, 1 to 13 in the results).
namespace ResultsFile {

inline constexpr int RecordSize = 34;
inline constexpr int DateSize = 20;
inline constexpr int ResultsOffset = 1 + DateSize;
static_assert(ResultsOffset + Round::Matches == RecordSize);

// The scramble constant of the files we write. Files written with another one still open: the
// reader finds the constant from the file's own bytes.
inline constexpr std::uint8_t OurConstant = 0x5A;

// A history of a million rounds is twenty thousand years of weekly pools; a file longer than that
// is no history and is not read into memory.
inline constexpr int MaxRounds = 1000000;

// The one message for every history file that cannot be opened: damaged, unreadable or missing.
QString loadFailedText();

// How a read failed; the message is the system's reason for CannotRead and empty for Damaged.
enum class Error { CannotRead, Damaged };
using ReadError = Failure<Error>;

// What a file holds.
struct Contents
{
    std::vector<Round> rounds;
    std::uint8_t constant = OurConstant; // the constant the file was written with
};
using ReadResult = Result<Contents, ReadError>;

// The mask of byte k (1-based) of either field.
inline std::uint8_t mask(int k, std::uint8_t constant)
{
    return static_cast<std::uint8_t>(k + constant);
}

// Checks the whole of `bytes` before returning anything. Trailing bytes that do not make a whole
// record are ignored. A result is taken as it decodes: one that is not '1', '0' or '2' is kept and
// shown, and simply not counted (0 reads as a result not entered).
//
// The constant: a file whose length bytes are all at most 20 is read with
//   1. OurConstant, when every date reads "dd.mm.yyyy" under it and more than half of the results
//      decode to '1', '0' or '2';
//   2. otherwise the constant with the best score: the results it decodes to '1', '0' or '2', less
//      three for every date character it decodes to a control character or DEL; on a tie the one
//      that reads more dates as "dd.mm.yyyy", then one under which every date decodes to text, then
//      OurConstant, then the smallest value.
// A control character in a date so never rules out the constant that reads the results; the date
// keeps it as it decodes. A file that no constant reads every date of as text, and whose results
// no constant reads for more than half, is Damaged, and no round of it is returned.
ReadResult parse(QByteArrayView bytes);
ReadResult read(const QString &fileName);

// The bytes of a file of `rounds`: each date cut to 20 characters, its filler bytes zeros scrambled
// with their masks, a missing result written as '1', any other result as it is. Fails, naming the
// date, when a date has a character the code page cannot hold or a control character, and fails
// when results that are not '1', '0' or '2' would make the file read back with another constant.
// A history whose results are all entered or missing always reads back the same.
Result<QByteArray> serialize(const std::vector<Round> &rounds, std::uint8_t constant = OurConstant);

// Writes `bytes` as the whole new content of the file: the old file stays whole until the new one
// is complete. The failure is the system's reason.
Status writeBytes(const QString &fileName, const QByteArray &bytes);

// serialize, then writeBytes.
Status write(const QString &fileName, const std::vector<Round> &rounds);

} // namespace ResultsFile
