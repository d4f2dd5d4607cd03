#include "tools/RemoveAdd.h"

#include "systems/Cells.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemTable.h"

namespace {

// The rule prepared for a sweep over up to 400,001 columns: the matches looked at as a list and,
// per cell code, the tips it holds, so a column costs a few byte lookups per toggled match.
class Matcher
{
public:
    explicit Matcher(const RemoveAdd::Rule &rule) : m_rule(rule)
    {
        for (int m = 0; m < RemoveAdd::Matches; ++m) {
            if (rule.matches[static_cast<std::size_t>(m)])
                m_looked[static_cast<std::size_t>(m_lookedCount++)] = m;
        }
        for (int code = 0; code < 256; ++code) {
            for (int t = 0; t < RemoveAdd::Tips; ++t)
                m_holds[static_cast<std::size_t>(code)][static_cast<std::size_t>(t)] =
                    Cells::containsDigit(static_cast<std::uint8_t>(code), t) ? 1 : 0;
        }
        for (int t = 0; t < RemoveAdd::Tips; ++t)
            m_any = m_any || rule.tips[static_cast<std::size_t>(t)];
    }

    bool meets(const std::uint8_t *cells) const
    {
        if (!m_any)
            return false;
        std::array<int, RemoveAdd::Tips> count{};
        for (int i = 0; i < m_lookedCount; ++i) {
            const auto &holds = m_holds[cells[m_looked[static_cast<std::size_t>(i)]]];
            count[0] += holds[0];
            count[1] += holds[1];
            count[2] += holds[2];
        }
        for (int t = 0; t < RemoveAdd::Tips; ++t) {
            const auto i = static_cast<std::size_t>(t);
            if (m_rule.tips[i] && m_rule.ranges[i].holds(count[i]))
                return true;
        }
        return false;
    }

private:
    RemoveAdd::Rule m_rule;
    std::array<int, RemoveAdd::Matches> m_looked{};
    int m_lookedCount = 0;
    std::array<std::array<std::uint8_t, RemoveAdd::Tips>, 256> m_holds{};
    bool m_any = false;
};

} // namespace

namespace RemoveAdd {

bool meets(const Rule &rule, const std::uint8_t *cells)
{
    return Matcher(rule).meets(cells);
}

QString pass(CurrentSystem &system, const Rule &rule, Mode mode)
{
    const Matcher matcher(rule);
    const SystemTable &table = system.table();
    system.setFlagsWhere([&](int c) { return matcher.meets(table.column(c)); }, mode == Mode::Add,
                         &countLineText);
    return system.countLine();
}

QString countLineText(int columns, int selected)
{
    // This dialog writes its line in words of its own, not those of the text table.
    if (selected == columns)
        return QStringLiteral("Wszystkich kombinacji: ") + QString::number(columns);
    return QStringLiteral("Pozostałych kombinacji: ") + QString::number(selected) +
           QStringLiteral(" (wszystkich kombinacji - ") + QString::number(columns) + QLatin1Char(')');
}

} // namespace RemoveAdd
