#pragma once

#include <QString>

// The numbered table of interface texts (169 entries, 0 to 168).
namespace Texts {

inline constexpr int Count = 169;

// The text of entry `index`; indices outside the table give an empty string.
QString at(int index);

} // namespace Texts
