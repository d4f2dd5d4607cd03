#pragma once

#include "systems/TipPattern.h"

#include <QFrame>
#include <QString>

#include <array>

class QEvent;
class QToolButton;

// The tip pattern panel: for each of the 13 matches a row button ("Tip 1." .. "Tip 13.") and four
// toggles "#" (mixed), "1", "0", "2". The pressed states are the pattern; the panel computes
// nothing and raises no events: generation, the system file, the analysis and the cost dialog read
// it when they need it.
//
// A selector names a button by the face of its tip, 1, 0 or 2; any other value names the mixed
// button. Matches are 1 to 13; a match outside that range reads as released and is not set.
//
// Object names, so tests and readers can find the buttons:
//   row button of match m      "VTP_row<m>"       (m = 1..13; its "Tag" property is m - 1)
//   mixed button of match m    "VTP_btn_<m>_mix"
//   tip button of match m      "VTP_btn_<m>_<t>"  (t = 1, 0, 2: the face of the tip)
class TipPatternPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int Rows = TipPattern::Matches;
    static constexpr int Width = 121;
    static constexpr int Height = 338;

    explicit TipPatternPanel(QWidget *parent = nullptr);

    bool isMixed(int m) const;
    bool isButtonDown(int m, int selector) const;
    void setMixed(int m, bool pressed);
    void setButton(int m, int selector, bool pressed);
    // The fixed-match text of match m: its allowed tips in the order 1, 0, 2.
    QString tipsText(int m) const;
    // State buttons of rows 1..n shown and enabled, those of rows n + 1..13 hidden and disabled;
    // the row buttons stay as they are.
    void showRows(int n);

    // The whole pattern in one call, for generation and the system file.
    TipPattern pattern() const;
    void setPattern(const TipPattern &pattern);

    // The state button of match m for a selector, or the row button of match m; nullptr outside
    // 1..13.
    QToolButton *button(int m, int selector) const;
    QToolButton *rowButton(int m) const;

    // The button that takes the keyboard focus when Tab reaches the panel: the panel is one stop
    // of the Tab key, the arrows walk its buttons and Space presses the one with the focus.
    QToolButton *focusButton() const { return at(m_focusRow, m_focusColumn); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Row 0 to 12; column 0 the row button, 1 to 4 the state buttons by position.
    QToolButton *at(int row, int column) const;
    void moveFocus(int row, int column);
    int m_focusRow = 0;
    int m_focusColumn = 1;

    // Position of a button within its row: 0 mixed, 1 tip "1", 2 tip "0", 3 tip "2".
    static int position(int selector);
    // One click on a row button: an empty row (no tip pressed) opens fully, any other row clears.
    void toggleRow(int row);

    std::array<QToolButton *, Rows> m_rowButtons{};
    // Index (match - 1) * 4 + position.
    std::array<QToolButton *, Rows * 4> m_buttons{};
};
