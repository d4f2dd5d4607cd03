/*
 * Converts a system of columns to and from the bytes of a system file, with SystemFileData as the
 * halfway form between file and table. Opening runs read, parse and loadIntoTable; saving runs
 * fromTable and write, while serialize builds the same bytes in memory. The helpers in the unnamed
 * namespace hold the byte layout, so write and serialize cannot drift apart. The two directions
 * treat bad cell codes differently: parse rejects the whole file, the writing side replaces the
 * code. No state is kept between calls.
 */
#include "systems/SystemFile.h"

#include "core/SafeFile.h"
#include "core/SystemReasons.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr int Matches = Cells::Matches;
constexpr int GuaranteeOffset = 52;
constexpr int RangesOffset = 53; // min "1", min "0", min "2", max "1", max "0", max "2"
constexpr int MethodOffset = 59;
constexpr int CountOffset = 60;
constexpr int MarkOffset = 64;
// The product is taken in 64 bits. read uses this bound to turn down an oversized file before
// allocating memory for it.
constexpr qint64 MaxFileSize =
    SystemFile::HeaderSize + qint64(SystemFile::MaxRecords) * SystemFile::RecordSize;

// The record loops use Matches both as the cell count and as the index of the flag byte, so a
// record must be exactly the cells plus one byte.
static_assert(SystemFile::RecordSize == Matches + 1);
static_assert(MarkOffset + 4 == SystemFile::HeaderSize);

// Assembles the value byte by byte, so neither the machine's byte order nor the alignment of p
// matters. The bytes F1 00 02 00 give 241 + 2 * 65536 = 131313, the format mark.
std::int32_t getInt32(const unsigned char *p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 128 or more
    // shifted by 24 would not fit.
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

void putInt32(unsigned char *p, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Clamps before narrowing: 300 is stored as 255 and -5 as 0, where a bare cast would wrap 300
// round to 44.
unsigned char byteOf(int value)
{
    return static_cast<unsigned char>(std::clamp(value, 0, 255));
}

SystemFile::ReadResult<SystemFileData> failure(SystemFile::Error error, const QString &message = QString())
{
    return SystemFile::ReadResult<SystemFileData>::failure({error, message});
}

// Takes the count from the caller, which has already checked it, and copies the other bytes
// without a range check.
SystemFileHeader decodeHeader(const unsigned char *p, std::int32_t count)
{
    SystemFileHeader header;
    // Match 13 occupies bytes 48 to 51, right up to the guarantee index at 52. The tips lie in the
    // order 1, 0, 2, here and in the ranges, so the indexes must not be sorted.
    for (int m = 1; m <= Matches; ++m) {
        const unsigned char *b = p + 4 * (m - 1);
        header.pattern.setMixed(m, b[0] != 0);
        header.pattern.setButton(m, 1, b[1] != 0);
        header.pattern.setButton(m, 0, b[2] != 0);
        header.pattern.setButton(m, 2, b[3] != 0);
    }
    header.guaranteeIndex = p[GuaranteeOffset];
    const unsigned char *r = p + RangesOffset;
    header.ranges.min1 = r[0];
    header.ranges.min0 = r[1];
    header.ranges.min2 = r[2];
    header.ranges.max1 = r[3];
    header.ranges.max0 = r[4];
    header.ranges.max2 = r[5];
    header.method = p[MethodOffset];
    header.recordCount = count;
    return header;
}

// Must set all 68 bytes, because both callers pass an uninitialised buffer. The count written is
// the argument, not header.recordCount.
void encodeHeader(unsigned char *p, const SystemFileHeader &header, std::int32_t count)
{
    for (int m = 1; m <= Matches; ++m) {
        unsigned char *b = p + 4 * (m - 1);
        b[0] = header.pattern.isMixed(m) ? 1 : 0;
        b[1] = header.pattern.isButtonDown(m, 1) ? 1 : 0;
        b[2] = header.pattern.isButtonDown(m, 0) ? 1 : 0;
        b[3] = header.pattern.isButtonDown(m, 2) ? 1 : 0;
    }
    p[GuaranteeOffset] = byteOf(header.guaranteeIndex);
    unsigned char *r = p + RangesOffset;
    r[0] = byteOf(header.ranges.min1);
    r[1] = byteOf(header.ranges.min0);
    r[2] = byteOf(header.ranges.min2);
    r[3] = byteOf(header.ranges.max1);
    r[4] = byteOf(header.ranges.max0);
    r[5] = byteOf(header.ranges.max2);
    p[MethodOffset] = byteOf(header.method);
    putInt32(p + CountOffset, count);
    putInt32(p + MarkOffset, SystemFile::FormatMark);
}

// A code outside 1 to 8 has the empty text, and the empty text's first code is 1; writing it as 1
// keeps every file we write readable.
std::uint8_t writableCode(std::uint8_t code)
{
    return Cells::isValidCode(code) ? code : Cells::EmptyCode;
}

// Records first to last - 1 of `data`, 14 bytes each, from `out` on.
void encodeRecords(unsigned char *out, const SystemFileData &data, int first, int last)
{
    const std::uint8_t *codes = data.codes.data();
    const std::uint8_t *flags = data.flags.data();
    for (int r = first; r < last; ++r) {
        // The output position counts from first, not from record 0: with first = 65536, record
        // 65536 lands at the very start of out. This lets write reuse one block for each batch.
        unsigned char *dst = out + std::size_t(r - first) * SystemFile::RecordSize;
        const std::uint8_t *src = codes + std::size_t(r) * Matches;
        for (int m = 0; m < Matches; ++m)
            dst[m] = writableCode(src[m]);
        dst[Matches] = flags[r] != 0 ? 1 : 0;
    }
}

} // namespace

namespace SystemFile {

// The order of the checks matters: the length comes first so that the mark and count can be read
// at all, and the count is bounded before it sizes a buffer.
ReadResult<SystemFileData> parse(const QByteArray &bytes, const Progress &progress)
{
    const qsizetype size = bytes.size();
    if (size < HeaderSize)
        return failure(Error::BadFormat);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (getInt32(p + MarkOffset) != FormatMark)
        return failure(Error::BadFormat);
    const std::int32_t count = getInt32(p + CountOffset);
    if (count < 0 || count > MaxRecords)
        return failure(Error::BadFormat);
    // The length must match exactly, so a cut file and one with trailing bytes both fail. Two
    // records need 68 + 2 * 14 = 96 bytes.
    if (qint64(size) != HeaderSize + qint64(count) * RecordSize)
        return failure(Error::BadFormat);

    if (progress)
        progress(0, count);

    SystemFileData data;
    data.codes.resize(static_cast<std::size_t>(count) * Matches);
    data.flags.resize(static_cast<std::size_t>(count));
    const unsigned char *records = p + HeaderSize;
    std::uint8_t *codes = data.codes.data();
    std::uint8_t *flags = data.flags.data();
    for (int first = 0; first < count; first += ProgressStep) {
        const int last = std::min(count, first + ProgressStep);
        // Codes 1 to 8 are exactly the bytes whose (byte - 1) has no bit above the lowest three.
        unsigned bad = 0;
        for (int r = first; r < last; ++r) {
            const unsigned char *src = records + std::size_t(r) * RecordSize;
            std::uint8_t *dst = codes + std::size_t(r) * Matches;
            for (int m = 0; m < Matches; ++m) {
                const std::uint8_t b = src[m];
                // Code 8 gives 7 and leaves no bit; 9 gives 8 and sets one; 0 wraps to the largest
                // unsigned value and sets many. Collecting the bits with OR spares a branch per
                // cell.
                bad |= (unsigned(b) - 1u) & ~7u;
                dst[m] = b;
            }
            flags[r] = src[Matches] != 0 ? 1 : 0;
        }
        // Tested once per block, before its progress is reported. The partly filled data is local
        // and is dropped on failure.
        if (bad != 0)
            return failure(Error::BadFormat);
        if (progress)
            progress(last, count);
    }
    data.header = decodeHeader(p, count);
    return data;
}

ReadResult<SystemFileData> read(const QString &fileName, const Progress &progress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(Error::CannotOpen, SystemReasons::fromDevice(file));

    // No file longer than the biggest system is worth reading: one byte more than that is enough to
    // know it is too long.
    qint64 wanted = MaxFileSize + 1;
    // A sequential device has no size to ask for, so it keeps the upper limit and is read until it
    // ends.
    if (!file.isSequential()) {
        const qint64 size = file.size();
        if (size > MaxFileSize)
            return failure(Error::BadFormat);
        wanted = size;
    }
    QByteArray bytes(static_cast<qsizetype>(wanted), Qt::Uninitialized);
    qint64 got = 0;
    // One read may deliver less than was asked for, so the loop goes on until the wanted bytes are
    // in or the input ends.
    while (got < wanted) {
        const qint64 n = file.read(bytes.data() + got, wanted - got);
        if (n < 0)
            return failure(Error::CannotOpen, SystemReasons::fromDevice(file));
        if (n == 0)
            break;
        got += n;
    }
    // Cuts off the uninitialised tail when the input ended early; parse then judges only bytes
    // that were really read.
    bytes.truncate(static_cast<qsizetype>(got));
    return parse(bytes, progress);
}

QByteArray serialize(const SystemFileData &data, const Progress &progress)
{
    const int count = data.records();
    Q_ASSERT(count <= MaxRecords);
    // Leaving the buffer uninitialised is fine because the header and the records together cover
    // each byte of it.
    QByteArray bytes(static_cast<qsizetype>(HeaderSize + qint64(count) * RecordSize), Qt::Uninitialized);
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    encodeHeader(p, data.header, count);

    if (progress)
        progress(0, count);
    unsigned char *records = p + HeaderSize;
    for (int first = 0; first < count; first += ProgressStep) {
        const int last = std::min(count, first + ProgressStep);
        encodeRecords(records + std::size_t(first) * RecordSize, data, first, last);
        if (progress)
            progress(last, count);
    }
    return bytes;
}

Status write(const QString &fileName, const SystemFileData &data, const Progress &progress)
{
    const int count = data.records();
    Q_ASSERT(count <= MaxRecords);
    // The records go out a block at a time as they are encoded, so a save of the biggest system
    // needs no second copy of it in memory and the progress bar follows the disk.
    return SafeFile::write(fileName, [&](SafeFile::Sink &sink) {
        unsigned char header[HeaderSize];
        encodeHeader(header, data.header, count);
        sink.write(reinterpret_cast<const char *>(header), HeaderSize);
        if (progress)
            progress(0, count);
        // Sized for the largest batch needed, at most 65536 * 14 = 917504 bytes, and smaller for a
        // small system. The last batch may fill only part of it, hence the explicit length passed
        // to the sink.
        QByteArray block(static_cast<qsizetype>(std::min(count, ProgressStep)) * RecordSize,
                         Qt::Uninitialized);
        auto *records = reinterpret_cast<unsigned char *>(block.data());
        // Stops encoding as soon as the sink reports a failure.
        for (int first = 0; first < count && sink.ok(); first += ProgressStep) {
            const int last = std::min(count, first + ProgressStep);
            encodeRecords(records, data, first, last);
            sink.write(block.constData(), qint64(last - first) * RecordSize);
            if (progress)
                progress(last, count);
        }
        return Status();
    });
}

SystemFileData fromTable(const SystemTable &table, const SystemFileHeader &controls)
{
    SystemFileData data;
    data.header = controls;
    const int count = table.dataColumnCount();
    // Replaces whatever count the controls carried with the number of columns actually copied.
    data.header.recordCount = count;
    data.codes.resize(static_cast<std::size_t>(count) * Matches);
    data.flags.resize(static_cast<std::size_t>(count));
    for (int c = 1; c <= count; ++c) {
        const std::uint8_t *src = table.column(c);
        std::uint8_t *dst = data.codes.data() + std::size_t(c - 1) * Matches;
        for (int m = 0; m < Matches; ++m)
            dst[m] = writableCode(src[m]);
        // The blank column of an empty system is no system column: whatever its flag slot holds
        // from an earlier system, it is saved unselected.
        data.flags[std::size_t(c - 1)] = table.hasHeader(c) && table.flag(c) ? 1 : 0;
    }
    return data;
}

// Takes the data by value so that the codes can be moved into the table instead of copied.
void loadIntoTable(SystemFileData data, SystemTable &table)
{
    const int count = std::min(data.records(), int(SystemTable::Capacity));
    Q_ASSERT(count == data.records());
    data.codes.resize(static_cast<std::size_t>(count) * Matches);
    // Clears the flags and sets the selected count to 0, so the loop below need only set the
    // selected ones. Only the codes are moved out; data.flags stays usable.
    table.assign(std::move(data.codes), count, false);
    int selected = 0;
    for (int c = 1; c <= count; ++c) {
        if (data.flags[std::size_t(c - 1)]) {
            table.setFlag(c, true);
            ++selected;
        }
    }
    // Must follow assign, which would reset it. Flags 1, 0, 1 give a count of 2.
    table.setSelectedCount(selected);
}

Status save(const QString &fileName, const SystemTable &table, const SystemFileHeader &controls,
            const Progress &progress)
{
    return write(fileName, fromTable(table, controls), progress);
}

ReadResult<SystemFileHeader> open(const QString &fileName, SystemTable &table, const Progress &progress)
{
    // The qualified name is needed: the variable read hides the function of that name from its own
    // declaration on.
    ReadResult<SystemFileData> read = SystemFile::read(fileName, progress);
    if (!read)
        return ReadResult<SystemFileHeader>::failure(read.error());
    // Copied before the next line moves the data out of the result.
    const SystemFileHeader header = read->header;
    loadIntoTable(std::move(read).value(), table);
    return header;
}

} // namespace SystemFile
