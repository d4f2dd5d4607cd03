/*
 * Builds the modal dialog in which the 13 results of a round are entered, and fills its grids from
 * a test of the current system. Entry buttons and key shortcuts both end in enterResult, which
 * writes the selected row and steps on. runTest reads those rows back, has RoundTest::run compare
 * them with the table, then rewrites the class counts and the list of winners. The grids
 * themselves hold the state and nothing is reset between showings. The system is held by reference
 * and must outlive the dialog, while the history pointer may be null.
 */
#include "tools/RoundTestWindow.h"

#include "ui/Help.h"
#include "ui/MessageDialog.h"
#include "core/Texts.h"
#include "results/ResultsHistory.h"
#include "results/ResultsTexts.h"
#include "results/HistoryTestWindow.h"
#include "systems/CurrentSystem.h"
#include "tools/TextGrid.h"
#include "tools/ToolWindow.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>

#include <array>

namespace {

// Tags of the entry buttons: 1 enters "1", 2 enters "2", 3 enters "0".
const char *const Tag = "tag";

// Gives the three grids their shared look; the parent owns them. The counts are set here, before
// the caller sets any width, because a new TextGrid has a single column and a width needs its
// column to exist. Callers take a height of 25 per row plus 2, so 13 rows make 327.
TextGrid *grid(const char *name, int columns, int rows, const QRect &geometry, QWidget *parent)
{
    auto *g = new TextGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setColCount(columns);
    g->setRowCount(rows);
    g->setDefaultRowHeight(25);
    g->setFont(ToolWindow::gridFont());
    g->setPicture(Look::texture(Look::Tile::MessageBox));
    g->setCursorShown(true);
    g->setAlignment(TextGrid::DefaultAlignment);
    g->setGeometry(geometry);
    return g;
}

// Sets only the name, type and place; the constructor fills in the text near its end.
QLabel *heading(const char *name, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(ToolWindow::labelFont(13));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    return label;
}

} // namespace

// Creates the widgets from left to right, then the shortcuts, the tab order and the texts. The
// later steps use the member pointers, so every widget must exist before them.
RoundTestWindow::RoundTestWindow(CurrentSystem &system, QWidget *parent) : TexturedDialog(parent), m_system(system)
{
    setObjectName(QStringLiteral("FrmTest"));
    // A single fixed frame with only the system menu.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    // Left: the match numbers beside the results, one row per match.
    m_resultsHeading = heading("Label2", QRect(4, 4, 96, 18), this);
    m_resultsGrid = grid("Grid1", 1, 13, QRect(36, 24, 54, 13 * 25 + 2), this);
    m_resultsGrid->setAccessibleName(QStringLiteral("Výsledky zápasů"));
    m_resultsGrid->setColWidth(0, 50);
    // Row r of the results grid is match r + 1. The labels start at y = 25, one pixel below the
    // grid's top edge, and step by the row height, so match 13 stands at 25 + 12 * 25 = 325,
    // beside its own row.
    for (int m = 1; m <= RoundTest::Matches; ++m) {
        auto *number = new QLabel(QString::number(m), this);
        number->setFont(ToolWindow::gridFont());
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setGeometry(4, 25 + (m - 1) * 25, 28, 25);
    }

    // Middle: the picture with the three entry buttons, the commands, the prize classes.
    m_entryFrame = new QFrame(this);
    m_entryFrame->setObjectName(QStringLiteral("Image1"));
    m_entryFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_entryFrame->setGeometry(102, 24, 130, 46);
    // Each entry carries the address of a member pointer, so the loop can store the button where
    // enterFromButton later compares it. The tag is not the result itself: the button for "0" has
    // tag 3.
    const std::array<std::tuple<QToolButton **, const char *, const char *, int, int>, 3> entries = {{
        {&m_enter1Button, "SpeedButton1", "1", 1, Texts::Enter1Hint},
        {&m_enter0Button, "SpeedButton3", "0", 3, Texts::Enter0Hint},
        {&m_enter2Button, "SpeedButton2", "2", 2, Texts::Enter2Hint},
    }};
    // The buttons are 34 wide and step by 41, so they start at 108, 149 and 190. The last one ends
    // at 224, inside the frame that spans 102 to 232.
    int x = 108;
    for (const auto &[member, name, caption, tag, hint] : entries) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(caption));
        b->setAccessibleName(QStringLiteral("Výsledek ") + QLatin1String(caption));
        b->setToolTip(Texts::at(hint));
        b->setProperty(Tag, tag);
        b->setFont(ToolWindow::labelFont(16));
        b->setGeometry(x, 30, 34, 34);
        // The button pointer is captured by value, as the loop variable is gone by the time of a
        // click.
        connect(b, &QToolButton::clicked, this, [this, b] { enterFromButton(b); });
        *member = b;
        x += 41;
    }

    // The commands differ only in name and y. They stand 36 apart at a height of 30, which leaves
    // a gap of 6.
    const auto command = [this](const char *name, int y) {
        auto *b = new GradientButton(QString(), this);
        b->setObjectName(QLatin1String(name));
        b->setFont(Look::boldFont(13));
        b->setGeometry(102, y, 130, 30);
        // A command with the focus takes Enter; elsewhere Enter means Testuj.
        b->setAutoDefault(true);
        return b;
    };
    m_testButton = command("btnTestuj", 82);
    m_closeButton = command("btnKoniec", 118);
    m_helpButton = command("bPomoc", 154);
    m_historyButton = command("bHistorie", 190);
    connect(m_historyButton, &QPushButton::clicked, this, &RoundTestWindow::testHistory);
    connect(m_testButton, &QPushButton::clicked, this, &RoundTestWindow::runTest);
    // Accepting ends the exec() in openTest but keeps the dialog object, and with it the contents
    // of the grids.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_helpButton, &QPushButton::clicked, this, &RoundTestWindow::showHelp);

    m_prizeHeading = heading("Label1", QRect(102, 222, 130, 18), this);
    m_classesGrid =
        grid("ng2", 2, RoundTest::Classes, QRect(108, 242, 118, RoundTest::Classes * 25 + 2), this);
    // The captions are a fixed column, so the cursor colours can cover only the count beside them.
    m_classesGrid->setFixedCols(1);
    m_classesGrid->setColWidth(0, 58);
    m_classesGrid->setColWidth(1, 58);
    for (int k = 0; k < RoundTest::Classes; ++k)
        m_classesGrid->setCell(0, k, RoundTest::Outcome::classCaption(k));

    // Right: the winning columns.
    const std::array<int, 4> widths = {48, 48, 48, 84};
    // The four widths add up to 228 and the grid is 251 wide, which leaves room for the scroll
    // bar. Each heading starts where the widths before it end: 244, 292, 340 and 388. These
    // offsets are written out, so a changed width must be carried into them too.
    m_ticketHeading = heading("Label3", QRect(244, 4, widths[0], 18), this);
    m_betHeading = heading("Label4", QRect(244 + 48, 4, widths[1], 18), this);
    m_hitsHeading = heading("Label5", QRect(244 + 96, 4, widths[2], 18), this);
    m_columnHeading = heading("Label19", QRect(244 + 144, 4, widths[3], 18), this);
    m_winnersGrid = grid("ng3", 4, ListRows, QRect(244, 24, 251, 13 * 25 + 2), this);
    m_winnersGrid->setAccessibleName(QStringLiteral("Výherní kombinace"));
    for (int c = 0; c < 4; ++c)
        m_winnersGrid->setColWidth(c, widths[static_cast<std::size_t>(c)]);
    m_winnersGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The keyboard enters results as the buttons do: 1, 0 (or X) and 2; the arrows move the
    // cursor of the results.
    const std::array<std::pair<QKeySequence, QString>, 8> keys = {{
        {QKeySequence(Qt::Key_1), QStringLiteral("1")},
        {QKeySequence(Qt::Key_0), QStringLiteral("0")},
        {QKeySequence(Qt::Key_X), QStringLiteral("0")},
        {QKeySequence(Qt::Key_2), QStringLiteral("2")},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_1), QStringLiteral("1")},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_0), QStringLiteral("0")},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_2), QStringLiteral("2")},
        {QKeySequence(Qt::SHIFT | Qt::Key_X), QStringLiteral("0")},
    }};
    // The result is copied into each lambda because the array of keys ends with the constructor.
    // The shortcuts belong to the dialog, so they work whichever of its controls has the focus.
    for (const auto &key : keys) {
        auto *shortcut = new QShortcut(key.first, this);
        connect(shortcut, &QShortcut::activated, this, [this, result = key.second] { enterResult(result); });
    }
    // Entry starts at match 1, and focus given to the dialog itself goes on to the results.
    m_resultsGrid->setRow(0);
    setFocusProxy(m_resultsGrid);
    // Tab runs from the results to Testuj and the other commands, the list of winners and the
    // three entry buttons; the prize classes are only read.
    m_classesGrid->setFocusPolicy(Qt::NoFocus);
    // setTabOrder links one pair at a time, so the chain is built from front to back, each widget
    // becoming the predecessor of the next.
    QWidget *previous = m_resultsGrid;
    for (QWidget *next :
         std::initializer_list<QWidget *>{m_testButton, m_closeButton, m_helpButton, m_historyButton,
                                          m_winnersGrid, m_enter1Button, m_enter0Button, m_enter2Button}) {
        next->setFocusPolicy(Qt::StrongFocus);
        setTabOrder(previous, next);
        previous = next;
    }
    // Enter runs the test wherever the focus is, once the results are in.
    m_testButton->setDefault(true);

    // The texts and the look.
    setWindowTitle(Texts::at(Texts::TestTitle));
    m_resultsHeading->setText(Texts::at(Texts::TestResults));
    m_testButton->setText(Texts::at(Texts::TestRun));
    m_testButton->setToolTip(Texts::at(Texts::TestRunHint));
    m_closeButton->setText(Texts::at(Texts::TestEnd));
    m_closeButton->setToolTip(Texts::at(Texts::CloseHint));
    m_helpButton->setText(Texts::at(Texts::HelpButton));
    m_helpButton->setToolTip(Texts::at(Texts::HelpButton));
    m_historyButton->setText(ResultsTexts::historyTestButton());
    m_historyButton->setToolTip(ResultsTexts::historyTestHint());
    m_prizeHeading->setText(Texts::at(Texts::TestPrize));
    m_ticketHeading->setText(Texts::at(Texts::TestTicket));
    m_betHeading->setText(Texts::at(Texts::TestBet));
    m_hitsHeading->setText(Texts::at(Texts::TestHits));
    m_columnHeading->setText(Texts::at(Texts::TestColumn));
    styleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
    setTexture(Look::texture(Look::Tile::Test));
    setHelpContext(this, HelpContext::Test);
}

// The history is looked up at each click, since setHistory may be called long after construction.
// Unlike runTest, this needs no entered results and does not check them.
void RoundTestWindow::testHistory()
{
    // Without a history window there is still an empty history, which gets its own message.
    const ResultsHistory none;
    showHistoryTest(m_history ? *m_history : none, m_system.table(), this);
}

// exec() returns only when the dialog is closed.
void RoundTestWindow::openTest()
{
    if (mayOpen())
        exec();
}

// Asks the system anew at each call, as it may have been filled or emptied since the last showing.
bool RoundTestWindow::mayOpen()
{
    if (m_system.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return false;
    }
    return true;
}

// Any other sender, null included, returns before its tag is read.
void RoundTestWindow::enterFromButton(const QObject *sender)
{
    if (sender != m_enter1Button && sender != m_enter2Button && sender != m_enter0Button)
        return;
    switch (sender->property(Tag).toInt()) {
    case 1:
        enterResult(QStringLiteral("1"));
        break;
    case 2:
        enterResult(QStringLiteral("2"));
        break;
    case 3:
        enterResult(QStringLiteral("0"));
        break;
    default:
        break;
    }
}

// Overwrites whatever the row holds, so a correction only needs the cursor moved there. Rows count
// from 0: after match 13 in row 12, (12 + 1) % 13 = 0 leads back to match 1.
void RoundTestWindow::enterResult(const QString &result)
{
    const int row = m_resultsGrid->row();
    m_resultsGrid->setCell(0, row, result);
    m_resultsGrid->setRow((row + 1) % RoundTest::Matches);
}

// While a result is missing the message appears and both output grids keep the previous outcome.
void RoundTestWindow::runTest()
{
    QStringList texts;
    for (int r = 0; r < RoundTest::Matches; ++r)
        texts += m_resultsGrid->cell(0, r);
    const auto results = RoundTest::resultsFromTexts(texts);
    if (!results) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return;
    }

    const RoundTest::Outcome outcome = RoundTest::run(m_system.table(), *results);
    // The old list must be emptied first: a shorter new list would leave old winners below it, and
    // with no winners at all setColumnCells writes nothing.
    for (int c = 0; c < 4; ++c)
        m_winnersGrid->clearColumn(c);
    // Row k is the class with k misses, so counts[0], the columns with 13 hits, stands at the top
    // and counts[3], those with 10 hits, at the bottom.
    for (int k = 0; k < RoundTest::Classes; ++k) {
        m_classesGrid->setCell(0, k, RoundTest::Outcome::classCaption(k));
        m_classesGrid->setCell(1, k, QString::number(outcome.counts[static_cast<std::size_t>(k)]));
    }

    // The winners are turned from records into four columns because setColumnCells announces a
    // whole column as one change. Writing cell by cell would announce four changes for each
    // winner.
    const std::size_t n = outcome.winners.size();
    std::array<std::vector<QString>, 4> columns;
    for (auto &column : columns)
        column.reserve(n);
    for (const RoundTest::Winner &w : outcome.winners) {
        columns[0].push_back(QString::number(w.ticket));
        columns[1].push_back(QString::number(w.bet));
        columns[2].push_back(QString::number(w.hits));
        columns[3].push_back(QString::number(w.column));
    }
    // The list gains a row per listed column, so an empty row always follows the last entry; it
    // is never shrunk, and the scroll bar reaches every entry.
    m_winnersGrid->setRowCount(m_winnersGrid->rowCount() + static_cast<int>(n));
    for (int c = 0; c < 4; ++c)
        m_winnersGrid->setColumnCells(c, 0, std::move(columns[static_cast<std::size_t>(c)]));
}

void RoundTestWindow::showHelp()
{
    openHelp(HelpContext::Test, this);
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored, and do not move the dialog here. The results take the focus either way, so the arrows
// move their cursor at once.
void RoundTestWindow::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    if (!event->spontaneous())
        ToolWindow::placeOnMainScreen(this, Left, Top);
    m_resultsGrid->setFocus();
}

// ActivationChange also arrives when the dialog loses activation, so isActiveWindow() picks out
// the gain. The base class still gets each event.
void RoundTestWindow::changeEvent(QEvent *event)
{
    // Every activation brings the dialog back to its place.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ToolWindow::placeOnMainScreen(this, Left, Top);
    TexturedDialog::changeEvent(event);
}
