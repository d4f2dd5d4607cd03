#pragma once

#include "tools/Chances.h"

#include <cstdint>
#include <vector>

// The chances of a system counted the plain way: every one of the 3^13 results, its probability a
// product over the matches, against every single combination of every selected column, hits
// counted one by one; the best column is the best of its combinations. Slow (results
// times columns); the distance transform is checked and measured against it. flags empty: every
// column counts.
Chances::Outcome referenceChances(const Estimates::Probabilities &p, const std::vector<std::uint8_t> &codes,
                                  const std::vector<std::uint8_t> &flags = {});
