/*
 * Joins a file's records to a table by plain comparison, and copies a table's visible state into
 * vectors so that two states can be compared with ==. The join changes the table in place as it
 * goes.
 */
#include "SystemTableBuilder.h"
#include "ReferenceJoin.h"

#include "systems/Cells.h"

ReferenceJoinResult referenceJoin(SystemTable &table, const SystemFileData &file)
{
    constexpr int Matches = Cells::Matches;
    ReferenceJoinResult result;
    const int p = table.columnCount();
    int i = p;
    for (int r = 0; r < file.records(); ++r) {
        const std::uint8_t *record = file.codes.data() + std::size_t(r) * Matches;
        // The reader admits codes 1 to 8 only, whose eight texts all differ: equal cell texts are
        // equal codes.
        bool duplicate = false;
        // The bound is p, not i: columns appended by this join are not compared, so a record
        // occurring twice in the file is added twice if the system lacked it.
        for (int j = 1; j <= p && !duplicate; ++j) {
            int m = 1;
            while (m <= Matches && table.cellCode(j, m) == record[m - 1])
                ++m;
            // m reaches 14 only when all 13 cells were equal; a difference in the last cell leaves
            // it at 13.
            duplicate = m > Matches;
        }
        if (duplicate)
            continue;
        ++i;
        const bool selected = file.flags[std::size_t(r)] != 0;
        table.writeColumn(i, record, selected);
        if (selected)
            SystemTableBuilder::setSelectedCount(table, table.selectedCount() + 1);
        SystemTableBuilder::setColumnCount(table, table.columnCount() + 1);
        table.setGridColumnCount(i + 1);
    }
    result.before = p;
    result.added = i - p;
    result.total = i;
    return result;
}

TableState stateOf(const SystemTable &table)
{
    TableState state;
    state.gridColumnCount = table.gridColumnCount();
    state.columnCount = table.columnCount();
    state.selectedCount = table.selectedCount();
    const int data = table.dataColumnCount();
    state.codes.reserve(std::size_t(data) * Cells::Matches);
    // This goes by data columns, not columnCount: an empty system still has one data column.
    for (int c = 1; c <= data; ++c) {
        const std::uint8_t *column = table.column(c);
        state.codes.insert(state.codes.end(), column, column + Cells::Matches);
        state.headers.push_back(table.hasHeader(c) ? 1 : 0);
        state.flags.push_back(table.flag(c) ? 1 : 0);
    }
    return state;
}
