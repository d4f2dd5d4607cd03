#pragma once

#include "core/Limits.h"

#include <QString>

#include <array>
#include <cstdint>

// The tip pattern: for each of the 13 matches whether it is mixed (its tip varies from column to
// column) and which of the tips "1", "0", "2" are allowed. Matches are numbered 1 to 13.
//
// A selector names a button by the face of its tip: 1, 0 or 2; any other value names the mixed
// button.
class TipPattern
{
public:
    static constexpr int Matches = Limits::Matches;

    bool isMixed(int match) const;
    bool isButtonDown(int match, int selector) const;
    void setMixed(int match, bool pressed);
    void setButton(int match, int selector, bool pressed);

    // The fixed-match text: the allowed tips in the order 1, 0, 2 ("", "1", ..., "102").
    QString tipsText(int match) const;
    // The same as a cell code (1 to 8).
    std::uint8_t tipsCode(int match) const;

    // True when at least one match is mixed.
    bool hasMixed() const;

    bool operator==(const TipPattern &) const = default;

    // Position of a selector's button within its match: 0 mixed, 1 tip "1", 2 tip "0", 3 tip "2".
    static int position(int selector);

private:
    // Per match: [0] mixed, [1] tip "1", [2] tip "0", [3] tip "2".
    std::array<std::array<bool, 4>, Matches> m_buttons{};
};
