#pragma once

#include "tools/Filters.h"

#include <optional>

class SystemTable;

// The filters written plainly from their wording, over cell texts: every word a column's cells
// allow is spelled out, and each rule is counted with loops over the 13 tips. The fast filter is
// checked and measured against it.
struct ReferenceFilterCounts
{
    std::array<int, Filters::ConditionCount> meeting{};
    int passing = 0;
    int selected = 0;
};

ReferenceFilterCounts referenceFilterCounts(const SystemTable &table, const Filters::Rules &rules,
                                            const std::optional<Filters::Probabilities> &estimates,
                                            const std::array<std::array<bool, 3>, 13> &allowed);
