#pragma once

#include "core/Limits.h"
#include "core/Result.h"
#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class SystemTable;

// The system file (.stp): a 68-byte header with the pattern, the guarantee index and the six range
// positions, then one 14-byte record per column (13 cell codes, then the selection flag).
//
// Header bytes, little-endian, no padding:
//   0..51  per match m (1..13) at 4 * (m - 1): mixed, tip "1", tip "0", tip "2" (0 or 1 each)
//   52     guarantee index          53..55  lowest count of "1", "0", "2"
//   56..58 highest count of "1", "0", "2"   59  method: 0 greedy, 1 economical
//   60     record count, int32      64      format mark 131313, int32
struct SystemFileHeader
{
    TipPattern pattern;
    // Read back as the raw bytes the file holds (0 to 255); the controls that show them clamp
    // them into their own range. Written as one byte each, clamped to 0..255.
    int guaranteeIndex = 0;
    TipRanges ranges; // the track bar positions
    // How the columns were built: 0 the greedy of generation, 1 the economical reduction. Files
    // from before this field hold 0 there. Read back raw, written clamped like the guarantee.
    int method = 0;
    std::int32_t recordCount = 0;
};

struct SystemFileData
{
    SystemFileHeader header;
    std::vector<std::uint8_t> codes; // 13 per record, each 1 to 8
    std::vector<std::uint8_t> flags; // 1 per record, 0 or 1

    // The number of whole records held (codes and flags agree for any data this program builds).
    int records() const { return static_cast<int>(std::min(flags.size(), codes.size() / 13)); }
};

namespace SystemFile {

inline constexpr int MethodGreedy = 0;
inline constexpr int MethodEconomical = 1;

inline constexpr std::int32_t FormatMark = 131313;
inline constexpr int HeaderSize = 68;
inline constexpr int RecordSize = 14;
// The flag store of the system table bounds every system, and so every file we accept.
inline constexpr std::int32_t MaxRecords = Limits::Capacity;

// How a read failed: the window and losar-cli tell a file that cannot be read (with the system's
// reason as the message) from a damaged one (no message: the caller has its own text for it).
enum class Error { CannotOpen, BadFormat };
using ReadError = Failure<Error>;
template <typename T>
using ReadResult = Result<T, ReadError>;

// Progress of a read or a write, for the progress window: called once with (0, total) when the
// record count is known, then after every ProgressStep records, and last with (total, total).
// Calling out per record would cost more than the work itself.
using Progress = std::function<void(int done, int total)>;
inline constexpr int ProgressStep = 65536;

// Reads and checks a whole file: format mark, record count within 0..MaxRecords and equal to what
// the file's length holds, every cell code 1 to 8. On any fault nothing of the data is returned:
// BadFormat for a damaged file, CannotOpen (with the system's reason) for one that cannot be read.
// A flag byte other than 0 reads as selected (1).
ReadResult<SystemFileData> read(const QString &fileName, const Progress &progress = {});

// The same checks on the bytes of a whole file already in memory.
ReadResult<SystemFileData> parse(const QByteArray &bytes, const Progress &progress = {});

// The bytes of a file for `data`; the record count written is data.records(), whatever
// data.header.recordCount says.
QByteArray serialize(const SystemFileData &data, const Progress &progress = {});

// Writes through SafeFile: the old file stays whole until the new one is complete, a link is
// followed, a device or FIFO is written directly. A failure carries the system's reason.
Status write(const QString &fileName, const SystemFileData &data, const Progress &progress = {});

// What a save writes: `controls` (pattern, guarantee, track bar positions) as the header and every
// data column of the table as a record, so an empty system gives one blank, unselected record.
SystemFileData fromTable(const SystemTable &table, const SystemFileHeader &controls);

// Opening a file: the table becomes exactly the file's columns with their flags, the grid has
// records + 1 columns, column count = records, selected count = records whose flag is set. A file
// of no records leaves one blank data column and both counters 0. The header is the caller's to
// show in the controls.
void loadIntoTable(SystemFileData data, SystemTable &table);

// The save command in one call: fromTable, then write.
Status save(const QString &fileName, const SystemTable &table, const SystemFileHeader &controls,
            const Progress &progress = {});

// The open command in one call: the file is read and checked whole before the table is touched, so
// on any error the table stays as it was. On success the value is what the controls should show.
ReadResult<SystemFileHeader> open(const QString &fileName, SystemTable &table, const Progress &progress = {});

} // namespace SystemFile
