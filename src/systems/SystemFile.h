#pragma once

#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

// The system file (.stp): a 68-byte header with the pattern, the guarantee index and the six range
// positions, then one 14-byte record per column (13 cell codes, then the selection flag).
struct SystemFileHeader
{
    TipPattern pattern;
    int guaranteeIndex = 0; // stored as one byte
    TipRanges ranges;       // the track bar positions, one byte each
    std::int32_t recordCount = 0;
};

struct SystemFileData
{
    SystemFileHeader header;
    std::vector<std::uint8_t> codes; // 13 per record, each 1 to 8
    std::vector<std::uint8_t> flags; // 1 per record, 0 or 1
};

namespace SystemFile {

inline constexpr std::int32_t FormatMark = 131313;
inline constexpr int HeaderSize = 68;
inline constexpr int RecordSize = 14;

enum class Error { None, CannotOpen, BadFormat, CannotWrite };

struct ReadResult
{
    Error error = Error::None;
    QString message; // the system's reason for CannotOpen / CannotWrite
    SystemFileData data;
};

// Reads and checks a whole file: format mark, record count within 0..capacity and equal to what
// the file's length holds, every cell code 1 to 8. On any fault nothing of the data is returned.
ReadResult read(const QString &fileName);

// Writes through QSaveFile: the old file stays whole until the new one is complete.
// Returns Error::None or Error::CannotWrite with the system's reason in `message`.
Error write(const QString &fileName, const SystemFileData &data, QString *message = nullptr);

} // namespace SystemFile
