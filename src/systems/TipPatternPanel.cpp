/*
 * Lays out 13 rows of one row button and four checkable state buttons, and keeps the pattern
 * nowhere but in their checked states. Reads and writes by match and selector go through button(),
 * which turns the pair into an index; pattern() and setPattern() copy the whole grid to and from a
 * TipPattern that way. For the keyboard, m_focusRow and m_focusColumn name the one button that
 * accepts focus, and the event filter turns arrow keys into moveFocus() calls that shift this
 * role. The constructor has to fill both button arrays before at() or focusButton() can be used.
 */
#include "systems/TipPatternPanel.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// Must stay twice StateButtonWidth: the state buttons are placed at (j + 2) * 20, so the first
// starts at 40, right after the row button, and the last ends at 120, inside the panel's width of
// 121.
constexpr int RowButtonWidth = 40;
constexpr int StateButtonWidth = 20;
constexpr int ButtonHeight = 22;
// One pixel is left between rows: row 13 starts at 12 * 23 = 276 and ends at 298, within the
// panel's height of 338.
constexpr int RowPitch = ButtonHeight + 1;

// Captions and object-name suffixes of the four state buttons, by position.
constexpr std::array<char16_t, 4> kFaces = {u'#', u'1', u'0', u'2'};
// Same order as kFaces and TipPattern::position(); the constructor uses one index for the caption,
// the name and the place in m_buttons.
const std::array<QLatin1String, 4> kNameSuffix = {QLatin1String("mix"), QLatin1String("1"),
                                                  QLatin1String("0"), QLatin1String("2")};

// Speed-button look in the main window's warm beige: raised when up, sunken and darker when
// pressed, so a pattern reads at a glance. The mixed button has its own tint when pressed because
// it changes what the row means rather than which tip it allows.
const QString kStyle = QStringLiteral(
    "QToolButton {"
    "  color: #23211b; padding: 0px; margin: 0px;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f5f0e1, stop:1 #dad1b4);"
    "  border: 1px solid; border-color: #fffbf1 #8a836c #8a836c #fffbf1;"
    "}"
    "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #faf6ea, stop:1 "
    "#e3dbc0); }"
    "QToolButton:checked, QToolButton:pressed {"
    "  background: #a1987a; color: #14130f; padding-top: 1px; padding-left: 1px;"
    "  border-color: #5c5746 #ece5cf #ece5cf #5c5746;"
    "}"
    "QToolButton[vtpMixed=\"true\"]:checked { background: #b9856a; }"
    "QToolButton:disabled { color: #9d988a; }"
    "QToolButton:focus { border: 1px dotted #14130f; }"
    "QToolButton:checked:disabled { color: #d8d2c0; }");

} // namespace

TipPatternPanel::TipPatternPanel(QWidget *parent) : QFrame(parent)
{
    setFixedSize(Width, Height);
    setStyleSheet(kStyle);

    for (int r = 0; r < Rows; ++r) {
        const int top = r * RowPitch;
        const int match = r + 1;

        auto *row = new QToolButton(this);
        row->setObjectName(QStringLiteral("VTP_row%1").arg(match));
        row->setProperty("Tag", r);
        row->setText(QStringLiteral("Tip %1.").arg(match));
        QFont italic = row->font();
        italic.setItalic(true);
        // "Tip 13." has to fit the 40-pixel row button.
        italic.setPixelSize(11);
        row->setFont(italic);
        row->setFocusPolicy(Qt::NoFocus);
        row->setGeometry(0, top, RowButtonWidth, ButtonHeight);
        connect(row, &QToolButton::clicked, this, [this, r] { toggleRow(r); });
        m_rowButtons[static_cast<std::size_t>(r)] = row;

        for (int j = 0; j < 4; ++j) {
            auto *b = new QToolButton(this);
            b->setObjectName(QStringLiteral("VTP_btn_%1_").arg(match) +
                             kNameSuffix[static_cast<std::size_t>(j)]);
            b->setText(QString(QChar(kFaces[static_cast<std::size_t>(j)])));
            // A state button toggles itself on a click and needs no handler; the row button is not
            // checkable and acts through its clicked signal.
            b->setCheckable(true);
            b->setAccessibleName(j == 0 ? QStringLiteral("Zápas %1, tip se mění").arg(match)
                                        : QStringLiteral("Zápas %1, tip %2").arg(match).arg(QChar(kFaces[static_cast<std::size_t>(j)])));
            b->setFocusPolicy(Qt::NoFocus);
            if (j == 0)
                b->setProperty("vtpMixed", true);
            // Columns 0 and 1 of this 20-pixel grid lie under the row button, hence the offset of
            // 2.
            b->setGeometry((j + 2) * StateButtonWidth, top, StateButtonWidth, ButtonHeight);
            m_buttons[static_cast<std::size_t>(r * 4 + j)] = b;
        }
    }
    // Key events go to the focused button, not to the panel, so the filter has to sit on all 65
    // buttons. This loop needs both arrays complete, because at() reads them.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 5; ++c)
            at(r, c)->installEventFilter(this);
    // One stop of the Tab key: the mixed button of match 1 to begin with.
    focusButton()->setFocusPolicy(Qt::StrongFocus);
}

// Does no range check; callers pass row 0 to 12 and column 0 to 4. Row 2, column 3 gives index 2 *
// 4 + 3 - 1 = 10, the "0" button of match 3.
QToolButton *TipPatternPanel::at(int row, int column) const
{
    return column == 0 ? m_rowButtons[static_cast<std::size_t>(row)]
                       : m_buttons[static_cast<std::size_t>(row * 4 + column - 1)];
}

// Moves the panel's Tab stop, and the focus with it if the old button has it. A target beyond an
// edge is clamped, so Left in column 0 stays put.
void TipPatternPanel::moveFocus(int row, int column)
{
    row = std::clamp(row, 0, Rows - 1);
    column = std::clamp(column, 0, 4);
    // Hidden rows are passed over: the nearest shown row in the direction of the move, or none.
    const int step = row >= m_focusRow ? 1 : -1;
    // isHidden() is true just for buttons hidden explicitly, while isVisible() would also be false
    // for every button as long as the window is not shown. After showRows(5), Down from row 4 in a
    // state column runs on to row 13 and gives up, leaving the focus where it was.
    while (row >= 0 && row < Rows && at(row, column)->isHidden())
        row += step;
    if (row < 0 || row >= Rows)
        return;
    // Has to be fetched before the two members change, as focusButton() reads them.
    QToolButton *from = focusButton();
    QToolButton *to = at(row, column);
    m_focusRow = row;
    m_focusColumn = column;
    to->setFocusPolicy(Qt::StrongFocus);
    if (from->hasFocus())
        to->setFocus(Qt::TabFocusReason);
    // At an edge both are the same button; taking its policy away would remove the panel from the
    // Tab order.
    if (from != to)
        from->setFocusPolicy(Qt::NoFocus);
}

bool TipPatternPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == focusButton()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A key with Shift, Ctrl or Alt is left to the normal handling. The keypad flag is let
        // through because arrow keys can carry it.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QFrame::eventFilter(watched, event);
        // Returning true keeps the key from the button, even if the focus could not move. Other
        // keys, Space and Tab among them, go on to it.
        switch (key->key()) {
        case Qt::Key_Left:
            moveFocus(m_focusRow, m_focusColumn - 1);
            return true;
        case Qt::Key_Right:
            moveFocus(m_focusRow, m_focusColumn + 1);
            return true;
        case Qt::Key_Up:
            moveFocus(m_focusRow - 1, m_focusColumn);
            return true;
        case Qt::Key_Down:
            moveFocus(m_focusRow + 1, m_focusColumn);
            return true;
        case Qt::Key_Home:
            moveFocus(m_focusRow, 0);
            return true;
        case Qt::Key_End:
            moveFocus(m_focusRow, 4);
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

int TipPatternPanel::position(int selector)
{
    return TipPattern::position(selector);
}

// The null result for a match outside 1 to 13 is what lets isButtonDown() answer false and
// setButton() do nothing there.
QToolButton *TipPatternPanel::button(int m, int selector) const
{
    if (m < 1 || m > Rows)
        return nullptr;
    return m_buttons[static_cast<std::size_t>((m - 1) * 4 + position(selector))];
}

QToolButton *TipPatternPanel::rowButton(int m) const
{
    if (m < 1 || m > Rows)
        return nullptr;
    return m_rowButtons[static_cast<std::size_t>(m - 1)];
}

bool TipPatternPanel::isMixed(int m) const
{
    // -1 stands for the mixed button; 0 would not do, since it names the tip "0".
    return isButtonDown(m, -1);
}

bool TipPatternPanel::isButtonDown(int m, int selector) const
{
    const QToolButton *b = button(m, selector);
    return b && b->isChecked();
}

void TipPatternPanel::setMixed(int m, bool pressed)
{
    setButton(m, -1, pressed);
}

void TipPatternPanel::setButton(int m, int selector, bool pressed)
{
    if (QToolButton *b = button(m, selector))
        b->setChecked(pressed);
}

QString TipPatternPanel::tipsText(int m) const
{
    return pattern().tipsText(m);
}

// Checked states are left alone, so pattern() still reports what is pressed in hidden rows. An n
// of 0 or less hides all rows, 13 or more shows all.
void TipPatternPanel::showRows(int n)
{
    for (int r = 0; r < Rows; ++r) {
        const bool shown = r < n;
        for (int j = 0; j < 4; ++j) {
            QToolButton *b = m_buttons[static_cast<std::size_t>(r * 4 + j)];
            b->setVisible(shown);
            b->setEnabled(shown);
        }
    }
}

TipPattern TipPatternPanel::pattern() const
{
    TipPattern p;
    for (int m = 1; m <= Rows; ++m) {
        // -1, 1, 0, 2 reaches each of the four positions once.
        for (int selector : {-1, 1, 0, 2})
            p.setButton(m, selector, isButtonDown(m, selector));
    }
    return p;
}

// Releases as well as presses, so nothing of the previous pattern stays behind.
void TipPatternPanel::setPattern(const TipPattern &pattern)
{
    for (int m = 1; m <= Rows; ++m) {
        for (int selector : {-1, 1, 0, 2})
            setButton(m, selector, pattern.isButtonDown(m, selector));
    }
}

void TipPatternPanel::toggleRow(int row)
{
    const int m = row + 1;
    // Taken before the loop changes the buttons, and without the mixed one: a row with just "#"
    // pressed counts as empty and opens fully. With "1" pressed, the first click clears all four
    // buttons and the next presses all four.
    const bool anyTip = isButtonDown(m, 1) || isButtonDown(m, 0) || isButtonDown(m, 2);
    for (int selector : {-1, 1, 0, 2})
        setButton(m, selector, !anyTip);
}
