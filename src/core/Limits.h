#pragma once

// The two numbers the whole program is built around.
namespace Limits {

// A ticket lists 13 matches, so a column has 13 cells.
inline constexpr int Matches = 13;

// The flag store of the system table holds this many columns, and so bounds every system the
// program builds, opens, joins or imports. Generation stops once more than 400,000 columns are
// kept, so a generated system has at most 400,001.
inline constexpr int Capacity = 400002;

} // namespace Limits
