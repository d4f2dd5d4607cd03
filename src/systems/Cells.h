#pragma once

#include "core/Limits.h"

#include <QString>

#include <cstdint>

// A cell of the system holds the tips of one match. Cells are stored as the codes of the system
// file, 1 to 8, one byte each:
//   1 ""   2 "1"   3 "0"   4 "2"   5 "10"   6 "12"   7 "02"   8 "102"
namespace Cells {

inline constexpr int Matches = Limits::Matches;
inline constexpr std::uint8_t EmptyCode = 1;
inline constexpr std::uint8_t FirstCode = 1;
inline constexpr std::uint8_t LastCode = 8;

// Tip digits as the program counts them: 0 = "1", 1 = "0", 2 = "2".
inline constexpr int Digit1 = 0;
inline constexpr int Digit0 = 1;
inline constexpr int Digit2 = 2;

inline bool isValidCode(int code) { return code >= FirstCode && code <= LastCode; }

// The cell text of a code; an invalid code gives an empty text.
QString text(std::uint8_t code);

// The first code whose text equals `text`; 0 when no code has it.
std::uint8_t codeOf(const QString &text);

// The code of a fixed match with the given tips allowed (texts always in the order 1, 0, 2).
std::uint8_t codeOfTips(bool tip1, bool tip0, bool tip2);

// The code of a single tip digit (0, 1, 2).
inline std::uint8_t codeOfDigit(int digit) { return static_cast<std::uint8_t>(2 + digit); }

// Whether the tip with this digit is among the tips of the cell ("10" holds "1" and "0").
bool containsDigit(std::uint8_t code, int digit);

// The tip character of a digit: 0 gives "1", 1 gives "0", 2 gives "2", anything else "?".
QString tipChar(int digit);

} // namespace Cells
