#include "systems/Join.h"

#include "systems/Cells.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

constexpr int Matches = Cells::Matches;

// Two cells are equal when their texts are; the eight texts differ, so that is equal codes, except
// that a code outside 1 to 8 has the empty text of code 1. Each code becomes a 3-bit digit, and the
// 13 digits of a column pack into 39 bits of one key.
constexpr std::array<std::uint8_t, 256> kDigit = [] {
    std::array<std::uint8_t, 256> digits{};
    for (int code = Cells::FirstCode; code <= Cells::LastCode; ++code)
        digits[std::size_t(code)] = static_cast<std::uint8_t>(code - 1);
    return digits;
}();

std::uint64_t keyOf(const std::uint8_t *codes)
{
    std::uint64_t key = 0;
    for (int m = 0; m < Matches; ++m)
        key |= std::uint64_t(kDigit[codes[m]]) << (3 * m);
    return key;
}

// An open-addressing set of column keys. The columns of a system are few enough (at most 400,002)
// that a table of at least twice as many slots stays sparse and probes stay short.
class KeySet
{
public:
    explicit KeySet(std::size_t expected)
    {
        const std::size_t slotCount = std::bit_ceil(std::max<std::size_t>(16, expected * 2));
        m_shift = 64 - std::countr_zero(slotCount);
        m_mask = slotCount - 1;
        m_slots.assign(slotCount, Empty);
    }

    void insert(std::uint64_t key)
    {
        const std::uint64_t stored = key | Occupied;
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
            if (m_slots[i] == stored)
                return;
            if (m_slots[i] == Empty) {
                m_slots[i] = stored;
                return;
            }
        }
    }

    bool contains(std::uint64_t key) const
    {
        const std::uint64_t stored = key | Occupied;
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
            if (m_slots[i] == stored)
                return true;
            if (m_slots[i] == Empty)
                return false;
        }
    }

private:
    // Keys use 39 bits, so the top bit marks a used slot and 0 is free.
    static constexpr std::uint64_t Occupied = std::uint64_t(1) << 63;
    static constexpr std::uint64_t Empty = 0;

    std::size_t slotOf(std::uint64_t key) const
    {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift);
    }

    std::vector<std::uint64_t> m_slots;
    int m_shift = 0;
    std::size_t m_mask = 0;
};

} // namespace

namespace Join {

Outcome join(SystemTable &table, const SystemFileData &file)
{
    Outcome result;
    const int before = table.columnCount();
    result.before = before;

    KeySet present(static_cast<std::size_t>(before));
    const int shown = std::min(before, table.dataColumnCount());
    for (int c = 1; c <= shown; ++c)
        present.insert(keyOf(table.column(c)));
    // Columns counted but beyond the grid read as empty cells.
    if (before > shown)
        present.insert(0);

    const int records = file.records();
    std::vector<int> fresh;
    for (int r = 0; r < records; ++r) {
        if (!present.contains(keyOf(file.codes.data() + std::size_t(r) * Matches)))
            fresh.push_back(r);
    }

    result.added = static_cast<int>(fresh.size());
    result.total = before + result.added;
    // Checked before anything is written: a join either fits whole or changes nothing.
    if (result.total > SystemTable::Capacity) {
        result.status = Status::CapacityExceeded;
        return result;
    }
    if (fresh.empty())
        return result;

    table.setGridColumnCount(result.total + 1);
    int selected = table.selectedCount();
    int c = before;
    for (const int r : fresh) {
        std::array<std::uint8_t, Matches> codes;
        const std::uint8_t *src = file.codes.data() + std::size_t(r) * Matches;
        for (int m = 0; m < Matches; ++m)
            codes[std::size_t(m)] = Cells::isValidCode(src[m]) ? src[m] : Cells::EmptyCode;
        const bool isSelected = file.flags[std::size_t(r)] != 0;
        table.writeColumn(++c, codes.data(), isSelected);
        if (isSelected)
            ++selected;
    }
    table.setColumnCount(result.total);
    table.setSelectedCount(selected);
    return result;
}

SystemFile::ReadResult<Outcome> joinFile(const QString &fileName, SystemTable &table,
                                         const SystemFile::Progress &progress)
{
    const SystemFile::ReadResult<SystemFileData> read = SystemFile::read(fileName, progress);
    if (!read)
        return SystemFile::ReadResult<Outcome>::failure(read.error());
    return join(table, read.value());
}

QString summaryText(const Outcome &result)
{
    return QStringLiteral("System 1: ") + QString::number(result.before) + QStringLiteral(", system 2: ") +
           QString::number(result.added) + QStringLiteral("    Wszystkich: ") + QString::number(result.total);
}

} // namespace Join
