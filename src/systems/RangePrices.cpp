/*
 * Remembers the latest column count of each kind of run and words a comparison only when both
 * counts belong to equal inputs and the one outside the ranges is smaller.
 */
#include "systems/RangePrices.h"

void RangePrices::record(const Input &input, bool outside, int columns)
{
    (outside ? m_outside : m_inside) = Price{input, columns};
}

std::optional<int> RangePrices::known(const std::optional<Price> &price, const Input &input) const
{
    if (price && price->input == input)
        return price->columns;
    return std::nullopt;
}

QString RangePrices::text(const Input &input, bool outside, int columns) const
{
    const QString label = QStringLiteral("se sloupci mimo rozsah");
    if (outside) {
        const std::optional<int> inside = known(m_inside, input);
        if (inside && *inside > columns)
            return QStringLiteral("%1: %2 místo %3").arg(label).arg(columns).arg(*inside);
        return label;
    }
    const std::optional<int> cheaper = known(m_outside, input);
    if (cheaper && *cheaper < columns)
        return QStringLiteral("%1: %2 místo %3").arg(label).arg(*cheaper).arg(columns);
    // Equal counts are no saving: 6333 against 6333 ends here with no text, or above with the bare
    // label.
    return QString();
}
