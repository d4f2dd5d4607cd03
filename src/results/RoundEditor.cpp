/*
 * Lets the user enter one round's date and 13 match results and writes them to the history's
 * current row. The grid's items are the working copy: setCells or clearCells loads them, and the
 * buttons and the keys caught by eventFilter both end in enterResult, which changes one cell and
 * moves the cursor. Nothing reaches the history until acceptRound builds a whole round from the
 * date field and cells(). The caller must therefore have made the right row current and filled the
 * cells before showing the window.
 */
#include "results/RoundEditor.h"

#include "core/Dates.h"
#include "core/Texts.h"
#include "results/ResultsHistory.h"
#include "results/ResultsTexts.h"
#include "ui/Help.h"

#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>

namespace {

QFont plainFont(int pixelSize, bool bold = false)
{
    return Look::font(Look::Face::Sans, pixelSize, bold);
}

constexpr int Matches = Round::Matches;

} // namespace

RoundEditor::RoundEditor(ResultsHistory &history, QWidget *parent) : TexturedDialog(parent), m_history(history)
{
    setObjectName(QStringLiteral("Edycja"));
    // CustomizeWindowHint switches off the default title bar buttons, so just the title and the
    // close button named here remain. The fixed-size hint acts on Windows alone; setFixedSize
    // below holds the size elsewhere.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // acceptRound writes to whichever row is current when OK is pressed. Being modal keeps the
    // user from choosing another row in the window behind while this one is open.
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("Label2"));
    m_dateLabel->setFont(plainFont(15, true));
    m_dateLabel->setGeometry(26, 14, 444, 22);

    m_dateEdit = new QDateEdit(this);
    m_dateEdit->setObjectName(QStringLiteral("Data"));
    m_dateEdit->setDisplayFormat(QString::fromUtf16(Dates::ShortFormat));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setFont(plainFont(19));
    m_dateEdit->setGeometry(26, 40, 190, 34);
    // Before any round was edited in this run, the field shows today.
    m_dateEdit->setDate(QDate::currentDate());
    m_dateLabel->setBuddy(m_dateEdit);

    // The 2 extra pixels are the table's frame: 13 * 34 + 2 = 444, which leaves (496 - 444) / 2 =
    // 26 on either side, the same left edge as the date.
    const int gridLeft = (ClientWidth - (Matches * CellWidth + 2)) / 2;
    for (int m = 0; m < Matches; ++m) {
        auto *label = new QLabel(QString::number(m + 1), this);
        label->setObjectName(QStringLiteral("Label%1").arg(m + 10));
        label->setFont(plainFont(12, true));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(gridLeft + 1 + m * CellWidth, 92, CellWidth, 16);
    }

    m_resultsGrid = new QTableWidget(1, Matches, this);
    m_resultsGrid->setObjectName(QStringLiteral("grid1"));
    m_resultsGrid->setAccessibleName(QStringLiteral("Výsledky zápasů kola"));
    m_resultsGrid->setFont(plainFont(13, true));
    m_resultsGrid->horizontalHeader()->hide();
    m_resultsGrid->verticalHeader()->hide();
    m_resultsGrid->horizontalHeader()->setDefaultSectionSize(CellWidth);
    m_resultsGrid->horizontalHeader()->setMinimumSectionSize(CellWidth);
    m_resultsGrid->verticalHeader()->setDefaultSectionSize(CellHeight);
    m_resultsGrid->verticalHeader()->setMinimumSectionSize(CellHeight);
    m_resultsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_resultsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Typing must not open a cell editor: it would change a cell's text without the result stored
    // beside it. Changes go through setCell, which sets both.
    m_resultsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultsGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Without this, Tab would move from cell to cell and keep the focus inside the table.
    m_resultsGrid->setTabKeyNavigation(false);
    // Each cell needs its item from the start, because cells() and setCell use item(0, m) without
    // a null check. A new item has no stored result and reads as 0, not entered.
    for (int m = 0; m < Matches; ++m) {
        auto *item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_resultsGrid->setItem(0, m, item);
    }
    m_resultsGrid->setGeometry(gridLeft, 108, Matches * CellWidth + 2, CellHeight + 2);
    // The dialog sees the table's key presses first; otherwise the table would use a typed digit
    // for its own search and stop the arrows at the ends of the row.
    m_resultsGrid->installEventFilter(this);

    // The three result buttons in their raised frame, centred under the cells.
    const int bevelWidth = 3 * 34 + 4 * 12;
    // Three buttons of 34 and four gaps of 12 make 150, so the frame starts at (496 - 150) / 2 =
    // 173 and the buttons at 185, 231 and 277.
    const int bevelLeft = (ClientWidth - bevelWidth) / 2;
    // The frame is a sibling of the buttons, not their parent, and is created before them so that
    // they lie above it and receive the clicks.
    m_resultButtonsFrame = new QFrame(this);
    m_resultButtonsFrame->setObjectName(QStringLiteral("Bevel1"));
    m_resultButtonsFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_resultButtonsFrame->setGeometry(bevelLeft, 146, bevelWidth, 54);
    const auto resultButton = [this, bevelLeft](const char *name, const char *caption, int place, int tag,
                                                int hint) {
        auto *b = new GradientButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(bevelLeft + 12 + place * (34 + 12), 156, 34, 34);
        b->setFont(Look::boldFont(16));
        b->setProperty("tag", tag);
        b->setToolTip(Texts::at(hint));
        // A click must leave the focus in the cells, so that the user can go on with the keys. It
        // also keeps these buttons out of the Tab order set below.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, tag] { enterByTag(tag); });
        return b;
    };
    m_enter1Button = resultButton("GradBtn4", "1", 0, Tag1, Texts::Enter1Hint);
    m_enter0Button = resultButton("GradBtn5", "0", 1, Tag0, Texts::Enter0Hint);
    m_enter2Button = resultButton("GradBtn6", "2", 2, Tag2, Texts::Enter2Hint);

    m_cancelButton = new GradientButton(QString(), this);
    m_cancelButton->setObjectName(QStringLiteral("nAnuluj"));
    m_cancelButton->setGeometry(16, ClientHeight - 16 - 30, 82, 30);
    m_okButton = new GradientButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("bOK"));
    m_okButton->setGeometry(ClientWidth - 16 - 82, ClientHeight - 16 - 30, 82, 30);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &RoundEditor::acceptRound);
    connect(m_cancelButton, &QPushButton::clicked, this, &RoundEditor::cancelRound);
    // The date field was created before the grid, so the order cells, date, OK, Cancel has to be
    // set explicitly.
    setTabOrder(m_resultsGrid, m_dateEdit);
    setTabOrder(m_dateEdit, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    // The texts and the look.
    setWindowTitle(Texts::at(Texts::EditorTitle));
    m_dateLabel->setText(Texts::at(Texts::EditorDateLabel));
    m_okButton->setToolTip(Texts::at(Texts::OkHint));
    m_cancelButton->setText(Texts::at(Texts::Cancel));
    m_cancelButton->setToolTip(Texts::at(Texts::CancelHint));
    styleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
    setTexture(Look::texture(Look::Tile::Settings));
    // A window of the results history: F1 opens its page.
    setHelpContext(this, HelpContext::ResultsHistory);
    setCursorCell(0);
}

namespace {

// Each cell keeps the result it holds beside its text, so that a result from a file that is none
// of the three comes back from the editor as it went in.
constexpr int ResultRole = Qt::UserRole;

} // namespace

std::array<char, Round::Matches> RoundEditor::cells() const
{
    // The stored number is 0 to 255 and the cast restores the original byte, even where char is
    // signed: 225 comes back as the same character that setCell was given.
    std::array<char, Matches> results{};
    for (int m = 0; m < Matches; ++m)
        results[std::size_t(m)] = static_cast<char>(m_resultsGrid->item(0, m)->data(ResultRole).toInt());
    return results;
}

// Text and stored result must change together: resultText may show a replacement for a control
// character, so the text alone could not give the result back. Going through unsigned char keeps
// bytes above 127 from being stored as negative numbers.
void RoundEditor::setCell(int cell, char result)
{
    QTableWidgetItem *item = m_resultsGrid->item(0, cell);
    item->setText(resultText(result));
    item->setData(ResultRole, int(static_cast<unsigned char>(result)));
}

void RoundEditor::setCells(const std::array<char, Round::Matches> &results)
{
    for (int m = 0; m < Matches; ++m)
        setCell(m, results[std::size_t(m)]);
}

void RoundEditor::clearCells()
{
    // An array of zeros means 13 results not entered. The items stay in place, which the other
    // methods rely on.
    setCells({});
}

int RoundEditor::cursorCell() const
{
    // The table reports column -1 while no cell is current; that counts as the first match.
    return std::max(0, m_resultsGrid->currentColumn());
}

// Takes any cell number and wraps it into 0 to 12, which lets step add or subtract without
// checking the ends. Since % keeps the sign in C++, 13 is added before the second %: 13 gives 0,
// and -1 gives (-1 + 13) % 13 = 12.
void RoundEditor::setCursorCell(int cell)
{
    m_resultsGrid->setCurrentCell(0, ((cell % Matches) + Matches) % Matches);
}

void RoundEditor::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimized
    // window, and must not pull the focus away from the date field.
    if (!event->spontaneous())
        focusResults();
}

void RoundEditor::focusResults()
{
    m_resultsGrid->setFocus(Qt::OtherFocusReason);
}

void RoundEditor::step(int by)
{
    setCursorCell(cursorCell() + by);
}

// The result has to be written before the step, or it would land in the next match. Entering over
// an existing result replaces it.
void RoundEditor::enterResult(char result)
{
    setCell(cursorCell(), result);
    step(1);
}

void RoundEditor::enterByTag(int tag)
{
    // The tag is not the digit: Tag0 is 3 and enters '0'. An unknown tag changes neither the cell
    // nor the cursor.
    switch (tag) {
    case Tag1:
        enterResult('1');
        break;
    case Tag2:
        enterResult('2');
        break;
    case Tag0:
        enterResult('0');
        break;
    default:
        break;
    }
}

bool RoundEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_resultsGrid || event->type() != QEvent::KeyPress)
        return TexturedDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Tab and Ctrl+Tab leave the cells for the date and the buttons; the arrows walk the cells.
    if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
        // Backwards is either Backtab or Tab with Shift, as the key for Shift+Tab can arrive in
        // both forms.
        focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    // Shortcuts such as Alt with a letter pass on untouched. Shift and the keypad flag are not
    // tested, so digits from the numeric keypad are entered too.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return TexturedDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_1:
        enterResult('1');
        return true;
    case Qt::Key_0:
    case Qt::Key_X:
        enterResult('0');
        return true;
    case Qt::Key_2:
        enterResult('2');
        return true;
    case Qt::Key_Right:
        step(1);
        return true;
    case Qt::Key_Left:
        step(-1);
        return true;
    case Qt::Key_Home:
        setCursorCell(0);
        return true;
    case Qt::Key_End:
        setCursorCell(Matches - 1);
        return true;
    default:
        return TexturedDialog::eventFilter(watched, event);
    }
}

void RoundEditor::acceptRound()
{
    // The round is built anew from the widgets, so both the date and all the results of the row
    // are replaced, including those left unchanged.
    Round round;
    round.results = cells();
    round.date = Dates::toText(m_dateEdit->date());
    m_history.setRound(m_history.current(), std::move(round));
    accept();
}

void RoundEditor::cancelRound()
{
    // The row is taken back before reject() reports the result, so code reacting to the cancel
    // finds the history already settled. Edited cells need no undoing, as they were never written.
    m_history.dropEmptyLastRow();
    reject();
}
