#pragma once

#include "systems/Generation.h"
#include "systems/TipPattern.h"

#include <QString>

#include <optional>

// The prices of the last complete economical runs on one input, with and without columns outside
// the ranges ("Krýt i sloupci mimo rozsah"), so that the count panel can show the player both once
// both are known: "se sloupci mimo rozsah: 6333 místo 9659". Runs with the filters' restriction
// are not compared (their rules may differ from run to run); a stopped run says nothing.
class RangePrices
{
public:
    struct Input
    {
        TipPattern pattern;
        TipRanges ranges;
        int guaranteeIndex = 0;
        bool operator==(const Input &) const = default;
    };

    // A complete run's columns.
    void record(const Input &input, bool outside, int columns);

    // The count panel's text after a run of `columns` columns, outside the ranges or not: empty
    // when there is nothing to say (a run within the ranges with no cheaper run outside them).
    QString text(const Input &input, bool outside, int columns) const;

private:
    struct Price
    {
        Input input;
        int columns = 0;
    };
    std::optional<int> known(const std::optional<Price> &price, const Input &input) const;

    std::optional<Price> m_inside;
    std::optional<Price> m_outside;
};
