/*
 * Keeps the pressed buttons of each match in an array and derives a match's text and code from
 * them on request. Selectors become array positions in one place; a match out of range reads as
 * not pressed and ignores writes.
 */
#include "systems/TipPattern.h"

#include "systems/Cells.h"

int TipPattern::position(int selector)
{
    switch (selector) {
    case 1:
        return 1;
    case 0:
        return 2;
    case 2:
        return 3;
    default:
        return 0;
    }
}

bool TipPattern::isMixed(int match) const
{
    // Selectors other than 1, 0 and 2 land on position 0, so -1 addresses the mixed button.
    return isButtonDown(match, -1);
}

bool TipPattern::isButtonDown(int match, int selector) const
{
    if (match < 1 || match > Matches)
        return false;
    return m_buttons[static_cast<std::size_t>(match - 1)][static_cast<std::size_t>(position(selector))];
}

void TipPattern::setMixed(int match, bool pressed)
{
    setButton(match, -1, pressed);
}

void TipPattern::setButton(int match, int selector, bool pressed)
{
    if (match < 1 || match > Matches)
        return;
    m_buttons[static_cast<std::size_t>(match - 1)][static_cast<std::size_t>(position(selector))] = pressed;
}

QString TipPattern::tipsText(int match) const
{
    return Cells::text(tipsCode(match));
}

std::uint8_t TipPattern::tipsCode(int match) const
{
    // The mixed button has no influence on the code.
    return Cells::codeOfTips(isButtonDown(match, 1), isButtonDown(match, 0), isButtonDown(match, 2));
}

bool TipPattern::hasMixed() const
{
    for (int m = 1; m <= Matches; ++m) {
        if (isMixed(m))
            return true;
    }
    return false;
}
