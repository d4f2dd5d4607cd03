#pragma once

// Small systems for the tests of the tools, written as the user sees them.

#include "systems/Cells.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemFile.h"

#include <QString>
#include <QStringList>

namespace ToolFixtures {

// A column from 13 comma-separated cell texts ("1,0,2,10,,102,...").
inline std::vector<std::uint8_t> column(const QString &cells)
{
    const QStringList list = cells.split(QLatin1Char(','));
    Q_ASSERT(list.size() == 13);
    std::vector<std::uint8_t> codes;
    for (const QString &cell : list) {
        const std::uint8_t code = Cells::codeOf(cell);
        Q_ASSERT(code != 0);
        codes.push_back(code);
    }
    return codes;
}

// The system `columns` with the flags `flags` ("1" selected, "0" not, one character per column)
// loaded as from a file.
inline void load(CurrentSystem &system, const QStringList &columns, const QString &flags)
{
    Q_ASSERT(columns.size() == flags.size());
    SystemFileData data;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const auto codes = column(columns.at(i));
        data.codes.insert(data.codes.end(), codes.begin(), codes.end());
        data.flags.push_back(flags.at(i) == QLatin1Char('1') ? 1 : 0);
    }
    data.header.recordCount = static_cast<std::int32_t>(columns.size());
    system.load(std::move(data));
}

// The flags of the system as "1" and "0", one per column.
inline QString flags(const CurrentSystem &system)
{
    QString text;
    for (int c = 1; c <= system.table().columnCount(); ++c)
        text += system.table().flag(c) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace ToolFixtures
