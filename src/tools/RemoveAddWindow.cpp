/*
 * Lets the user build a remove/add rule from match toggles, count ranges and tip boxes, and runs
 * it over the current system. The constructor lays out the controls, connects them and sets their
 * tab order. The widgets themselves hold the rule: each pass reads them afresh through rule(),
 * hands the result to RemoveAdd::pass and announces the returned count line by signal. Hiding the
 * window keeps its settings, so the next showing carries on with the same toggles, ranges and
 * ticks.
 */
#include "tools/RemoveAddWindow.h"

#include "ui/Help.h"
#include "core/Texts.h"
#include "systems/CurrentSystem.h"
#include "tools/ToolWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace {

// One bound of a range, limited to 0 to 13 because a column has 13 matches. The lower and upper
// boxes are not linked, so the user can enter a lowest value above the highest; that range then
// holds for no count. The parent owns the box.
QSpinBox *spin(const char *name, int value, const QRect &geometry, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, RemoveAdd::Matches);
    box->setValue(value);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFont(ToolWindow::labelFont(14));
    box->setGeometry(geometry);
    return box;
}

// The text and hint arguments are indexes into Texts, not strings; only the object name is passed
// literally.
GradientButton *button(const char *name, int text, int hint, const QRect &geometry, QWidget *parent)
{
    auto *b = new GradientButton(Texts::at(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(Texts::at(hint));
    b->setFont(Look::boldFont(13));
    b->setGeometry(geometry);
    // Push buttons in a dialog are auto-default unless told otherwise, so without this Enter
    // pressed in a spin box could click one of them, even one that starts a pass.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Measures the title in the bold application font and adds TitleBarRoom for what else sits in the
// title bar. It is an estimate, as the window manager draws the title in its own font.
int RemoveAddWindow::widthForTitle(const QString &title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarRoom;
}

RemoveAddWindow::RemoveAddWindow(CurrentSystem &system, QWidget *parent) : TexturedDialog(parent), m_system(system)
{
    setObjectName(QStringLiteral("UsuwajForm"));
    // A tool window over the main window, never blocking it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    // The window manager writes the title in its own type beside its buttons and cuts what does not
    // fit; the window is made as wide as the whole title needs, the right side growing with it.
    setWindowTitle(Texts::at(Texts::RemoveTitle));
    const int width = std::max(ClientWidth, widthForTitle(windowTitle()));
    setFixedSize(width, ClientHeight);
    // 8 pixels stay free at the right edge. Extra width demanded by a long title goes wholly into
    // this value, so everything on the right side must be placed relative to it.
    const int right = width - 8 - RightSide; // the width of the right side

    // Left strip: all on, all off, then the 13 match toggles one under the other.
    m_matchesBox = new QGroupBox(this);
    m_matchesBox->setObjectName(QStringLiteral("GroupBox1"));
    m_matchesBox->setGeometry(8, 4, 85, 428);
    m_matchesBox->setFont(ToolWindow::labelFont(12));
    m_allOnButton =
        button("bWlacz", Texts::RemoveAllOn, Texts::AllOnHint, QRect(10, 20, 65, 25), m_matchesBox);
    m_allOffButton =
        button("bWylacz", Texts::RemoveAllOff, Texts::AllOffHint, QRect(10, 48, 65, 25), m_matchesBox);
    // Toggles are stored under their match number, 1 to 13, while the rule's array starts at 0;
    // rule() makes the shift.
    for (int m = 1; m <= RemoveAdd::Matches; ++m) {
        auto *t = new QToolButton(m_matchesBox);
        t->setObjectName(QStringLiteral("SpeedButton%1").arg(m));
        t->setText(QString::number(m));
        t->setAccessibleName(QStringLiteral("Zápas %1").arg(m));
        t->setCheckable(true);
        t->setFont(ToolWindow::labelFont(13));
        // Match 1 sits at 84 and match 13 at 84 + 12 * 26 = 396, ending at 421, just inside the
        // box height of 428. Changing the step or the height means checking this sum again.
        t->setGeometry(10, 84 + (m - 1) * 26, 65, 25);
        // Tab reaches the toggles too; Space switches the one with the focus.
        t->setFocusPolicy(Qt::StrongFocus);
        // A pressed toggle must be seen at a glance among thirteen.
        t->setStyleSheet(QStringLiteral("QToolButton { background: rgb(239, 238, 231); border: 1px solid "
                                        "rgb(150, 130, 100); border-radius: 2px; }"
                                        "QToolButton:checked { background: rgb(128, 104, 64); color: white; "
                                        "border: 1px inset rgb(80, 64, 40); }"
                                        "QToolButton:focus { border: 1px dotted black; }"));
        m_toggles[static_cast<std::size_t>(m)] = t;
    }

    // Right side: the ranges, the tips taken into account, the two passes, help and close.
    const int x = RightSide;
    m_rangeHeading = new QLabel(this);
    m_rangeHeading->setObjectName(QStringLiteral("Label2"));
    m_rangeHeading->setFont(ToolWindow::labelFont(16));
    m_rangeHeading->setAlignment(Qt::AlignCenter);
    m_rangeHeading->setGeometry(x, 10, right, 24);

    // Addresses of the member pointers, so that the loop below can fill the members. The order 1,
    // 0, 2 is shared by all the arrays here and must stay the same in each.
    const std::array<std::pair<QSpinBox **, QSpinBox **>, 3> pairs = {{{&m_lowestOnes, &m_highestOnes},
                                                                       {&m_lowestDraws, &m_highestDraws},
                                                                       {&m_lowestTwos, &m_highestTwos}}};
    // Two names per tip, lowest then highest: for i = 1 the loop takes entries 2 and 3, "eXmin"
    // and "eXmax".
    const std::array<const char *, 6> names = {"e1min", "e1max", "eXmin", "eXmax", "e2min", "e2max"};
    const std::array<const char16_t *, 3> captions = {u"<= 1 <=", u"<= 0 <=", u"<= 2 <="};
    const std::array<const char *, 3> labelNames = {"Label3", "Label4", "Label5"};
    // What a screen reader says for each bound, as in the main window.
    const std::array<const char16_t *, 3> tipWords = {u"jedniček", u"nul", u"dvojek"};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const int y = 44 + static_cast<int>(i) * 44;
        // Created before the spin boxes and the label that lie on it. They are siblings, and later
        // siblings are stacked on top, so a frame made afterwards would cover them.
        auto *frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setGeometry(x, y, right, 38);
        *pairs[i].first = spin(names[2 * i], 0, QRect(x + 8, y + 5, 60, 28), this);
        auto *label = new QLabel(QString::fromUtf16(captions[i]), this);
        label->setObjectName(QLatin1String(labelNames[i]));
        label->setFont(ToolWindow::labelFont(14));
        label->setAlignment(Qt::AlignCenter);
        // Leaves 4 pixels on either side: the left spin box ends at x + 68 and the right one
        // starts at x + right - 68.
        label->setGeometry(x + 72, y + 5, right - 144, 28);
        *pairs[i].second = spin(names[2 * i + 1], RemoveAdd::Matches, QRect(x + right - 68, y + 5, 60, 28), this);
        const QString tips = QString::fromUtf16(tipWords[i]);
        (*pairs[i].first)->setAccessibleName(QStringLiteral("Nejmenší počet ") + tips);
        (*pairs[i].second)->setAccessibleName(QStringLiteral("Největší počet ") + tips);
    }

    m_tipsBox = new QGroupBox(this);
    m_tipsBox->setObjectName(QStringLiteral("GroupBox5"));
    m_tipsBox->setFont(ToolWindow::labelFont(12));
    m_tipsBox->setGeometry(x, 182, right, 62);
    const std::array<std::pair<QCheckBox **, const char *>, 3> boxes = {
        {{&m_onesBox, "cb1"}, {&m_drawsBox, "cbX"}, {&m_twosBox, "cb2"}}};
    const std::array<const char *, 3> tips = {"1", "0", "2"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto *cb = new QCheckBox(QLatin1String(tips[i]), m_tipsBox);
        cb->setObjectName(QLatin1String(boxes[i].second));
        cb->setAccessibleName(QStringLiteral("Tip ") + QLatin1String(tips[i]));
        cb->setFont(ToolWindow::labelFont(15));
        // Multiplying before dividing keeps the rounding from adding up. With right = 200 the
        // boxes start at 22, 84 and 146.
        cb->setGeometry(22 + static_cast<int>(i) * (right - 13) / 3, 24, 56, 28);
        *boxes[i].first = cb;
    }

    // Two buttons share the row with a gap of 11 or 12 pixels: right = 200 gives a half of 94, and
    // the second button starts at x + 106.
    const int half = (right - 11) / 2;
    m_removeButton = button("bDel", Texts::RemoveRun, Texts::RemoveRunHint, QRect(x, 262, half, 34), this);
    m_addButton =
        button("Dol", Texts::AddRun, Texts::AddRunHint, QRect(x + right - half, 262, half, 34), this);
    m_helpButton = button("GradBtn1", Texts::HelpButton, Texts::ShowHelpHint, QRect(x, 398, half, 30), this);
    m_closeButton =
        button("GradBtn2", Texts::Close, Texts::CloseHint, QRect(x + right - half, 398, half, 30), this);

    // Both pass buttons go through runPass, which tells them apart by the pointer given here.
    connect(m_removeButton, &QPushButton::clicked, this, [this] { runPass(m_removeButton); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { runPass(m_addButton); });
    connect(m_allOnButton, &QPushButton::clicked, this, &RemoveAddWindow::switchAllMatchesOn);
    connect(m_allOffButton, &QPushButton::clicked, this, &RemoveAddWindow::switchAllMatchesOff);
    connect(m_helpButton, &QPushButton::clicked, this, &RemoveAddWindow::showHelp);
    connect(m_closeButton, &QPushButton::clicked, this, &RemoveAddWindow::closeWindow);

    // Tab runs down the toggles, then through the ranges and boxes to the buttons.
    QWidget *previous = m_allOnButton;
    // Holds previous by reference, so each call links the next widget to the one chained last. The
    // order of the calls is the tab order, and every widget must already exist.
    const auto chain = [&previous, this](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    chain(m_allOffButton);
    for (int m = 1; m <= RemoveAdd::Matches; ++m)
        chain(matchToggle(m));
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_lowestOnes, m_highestOnes, m_lowestDraws, m_highestDraws, m_lowestTwos, m_highestTwos,
             m_onesBox, m_drawsBox, m_twosBox, m_removeButton, m_addButton, m_helpButton, m_closeButton})
        chain(w);

    // The texts and the look (the title is set above, since the width follows it).
    m_rangeHeading->setText(Texts::at(Texts::RemoveRange));
    m_matchesBox->setTitle(Texts::at(Texts::RemoveMatches));
    m_tipsBox->setTitle(Texts::at(Texts::RemoveTips));
    styleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
    setTexture(Look::texture(Look::Tile::Settings));
    setHelpContext(this, HelpContext::RemoveAdd);
}

// Also serves when the window is already open but covered: it is then brought to the front and
// given the focus.
void RemoveAddWindow::showTool()
{
    show();
    raise();
    activateWindow();
}

void RemoveAddWindow::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and must not move the window.
    TexturedDialog::showEvent(event);
    // Placed once; later showings keep wherever the user moved it, like every other setting.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        ToolWindow::placeOnMainScreen(this, Left, Top);
    }
}

// A snapshot of the controls. With no match switched on every count is 0, so a ticked tip whose
// lowest bound is 0 is met by every column, and a pass then affects the whole system.
RemoveAdd::Rule RemoveAddWindow::rule() const
{
    RemoveAdd::Rule r;
    for (int m = 1; m <= RemoveAdd::Matches; ++m)
        r.matches[static_cast<std::size_t>(m - 1)] = matchToggle(m)->isChecked();
    // Ranges and tips are both indexed by tip digit, so "0" stands second in each. With matches 1
    // to 3 on, "1" ticked and its range 2 to 3, a column starting 1, 0, 1 counts two 1s and meets
    // the rule.
    r.ranges = {RemoveAdd::Range{m_lowestOnes->value(), m_highestOnes->value()},
                RemoveAdd::Range{m_lowestDraws->value(), m_highestDraws->value()},
                RemoveAdd::Range{m_lowestTwos->value(), m_highestTwos->value()}};
    r.tips = {m_onesBox->isChecked(), m_drawsBox->isChecked(), m_twosBox->isChecked()};
    return r;
}

// Any sender other than the remove button means adding, so a further caller must pass the right
// pointer.
void RemoveAddWindow::runPass(const QObject *sender)
{
    const RemoveAdd::Mode mode = sender == m_removeButton ? RemoveAdd::Mode::Remove : RemoveAdd::Mode::Add;
    // Stored before the signal goes out, so the member already holds the new line while the
    // connected slots run.
    m_countLine = RemoveAdd::pass(m_system, rule(), mode);
    emit countLineWritten(m_countLine);
}

// Changes the toggles only; the selected columns stay as they are until a pass is run.
void RemoveAddWindow::switchAllMatchesOn()
{
    for (int m = 1; m <= RemoveAdd::Matches; ++m)
        matchToggle(m)->setChecked(true);
}

void RemoveAddWindow::switchAllMatchesOff()
{
    for (int m = 1; m <= RemoveAdd::Matches; ++m)
        matchToggle(m)->setChecked(false);
}

void RemoveAddWindow::showHelp()
{
    openHelp(HelpContext::RemoveAdd, this);
}

// Hides rather than destroys, which keeps the controls and the window's position for the next
// showTool().
void RemoveAddWindow::closeWindow()
{
    hide();
}
