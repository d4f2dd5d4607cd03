// The system file reader over arbitrary bytes. Whatever parses must serialize and parse back to
// the same system, and joining it into a small system must keep the join's rule.

#include "FuzzTarget.h"

#include "systems/CurrentSystem.h"
#include "systems/Join.h"
#include "systems/SystemFile.h"

#include <QByteArray>
#include <QSet>

#include <cstring>

namespace {

QByteArray columnKey(const std::uint8_t *codes)
{
    return QByteArray(reinterpret_cast<const char *>(codes), Limits::Matches);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const SystemFile::ReadResult<SystemFileData> first = SystemFile::parse(bytes);
    if (!first) {
        // A failure carries no data at all; bytes in memory can only be damaged, never unreadable.
        FUZZ_CHECK(first.error().kind == SystemFile::Error::BadFormat);
        return 0;
    }
    const SystemFileData &a = first.value();
    FUZZ_CHECK(a.records() <= SystemFile::MaxRecords);
    FUZZ_CHECK(a.codes.size() == std::size_t(a.records()) * Limits::Matches);

    // Round trip.
    const SystemFile::ReadResult<SystemFileData> second = SystemFile::parse(SystemFile::serialize(a));
    FUZZ_CHECK(second.ok());
    const SystemFileData &b = second.value();
    FUZZ_CHECK(b.codes == a.codes);
    FUZZ_CHECK(b.flags == a.flags);
    FUZZ_CHECK(b.header.pattern == a.header.pattern);
    FUZZ_CHECK(b.header.ranges == a.header.ranges);
    FUZZ_CHECK(b.header.guaranteeIndex == a.header.guaranteeIndex);

    // Join into a small system of three columns, one of which the file may well repeat.
    CurrentSystem system;
    std::vector<std::uint8_t> start(3 * Limits::Matches, 2);
    std::fill(start.begin() + Limits::Matches, start.begin() + 2 * Limits::Matches, 3);
    std::fill(start.begin() + 2 * Limits::Matches, start.end(), 4);
    system.takeGenerated(start, 3);
    QSet<QByteArray> before;
    for (int c = 1; c <= 3; ++c)
        before.insert(columnKey(system.table().column(c)));
    int fresh = 0;
    for (int r = 0; r < a.records(); ++r)
        fresh += before.contains(columnKey(a.codes.data() + std::size_t(r) * Limits::Matches)) ? 0 : 1;

    const Join::Outcome joined = system.join(a);
    const SystemTable &table = system.table();
    if (3 + fresh > Limits::Capacity) {
        FUZZ_CHECK(joined.status == Join::Status::CapacityExceeded);
        FUZZ_CHECK(table.columnCount() == 3);
        return 0;
    }
    FUZZ_CHECK(joined.status == Join::Status::Joined);
    FUZZ_CHECK(joined.added == fresh);
    FUZZ_CHECK(table.columnCount() == 3 + fresh);
    FUZZ_CHECK(table.columnCount() <= Limits::Capacity);
    int selected = 3;
    for (int c = 4; c <= table.columnCount(); ++c) {
        // No added column repeats a column the system held before the join.
        FUZZ_CHECK(!before.contains(columnKey(table.column(c))));
        selected += table.flag(c) ? 1 : 0;
    }
    FUZZ_CHECK(table.selectedCount() == selected);
    return 0;
}
