/*
 * Shows how a system would have scored against past rounds: one row per tested round with its date
 * and hit counts, and a line of totals below. showHistoryTest is the way in: it runs the test,
 * answers with a message when there is nothing to show, and otherwise hands the outcome to a modal
 * window. The window writes the totals into a one-row grid and moves the outcome into a model,
 * which the rounds table reads on demand. Both tables use the same column widths, and the layout
 * is worked out again on each resize so that the totals stay under their columns.
 */
#include "results/HistoryTestWindow.h"

#include "ui/MessageDialog.h"
#include "core/Texts.h"
#include "results/ResultsHistory.h"
#include "results/ResultsTexts.h"
#include "systems/SystemTable.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTableView>
#include <QTableWidget>

namespace {

constexpr int Columns = 1 + HistoryTest::Classes;
constexpr int DateWidth = 120;
constexpr int CountWidth = 56;
constexpr int RowHeight = 18;

// Column 0 holds the date, so the classes start at column 1: with 13 matches, column 1 gives 13
// and column 4 gives 10.
QString classHeading(int column)
{
    return QString::number(Round::Matches - (column - 1));
}

} // namespace

// The rounds of the outcome, one per row: the date, then the four classes.
class HistoryTestModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setOutcome(HistoryTest::Outcome outcome)
    {
        // The number of rows may change, so the swap is bracketed as a reset; without it an
        // attached view would keep its old row count and could ask for rows that are gone.
        beginResetModel();
        m_outcome = std::move(outcome);
        endResetModel();
    }
    const HistoryTest::Outcome &outcome() const { return m_outcome; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The table is flat: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : static_cast<int>(m_outcome.rounds.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : Columns; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (role != Qt::DisplayRole)
            return QVariant();
        const HistoryTest::RoundOutcome &r = m_outcome.rounds[std::size_t(index.row())];
        if (index.column() == 0)
            return r.date;
        // The date takes column 0, so column c reads counts[c - 1]; column 2, for example, is
        // counts[1], the columns with 12 hits.
        return QString::number(r.counts[std::size_t(index.column() - 1)]);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        // The row number is the place among the tested rounds, not the round's row in the history;
        // the two differ once an incomplete round has been left out.
        if (orientation == Qt::Vertical)
            return QString::number(section + 1);
        return section == 0 ? Texts::at(Texts::Date) : classHeading(section);
    }

private:
    HistoryTest::Outcome m_outcome;
};

HistoryTestWindow::HistoryTestWindow(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("TestHistorie"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);
    setMinimumSize(ClientWidth, 200);
    // The window is still hidden, so Qt holds the resize event back until it is shown; place()
    // therefore does not run before the children it moves exist.
    resize(ClientWidth, ClientHeight);

    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("lPopis"));
    m_description->setFont(Look::boldFont(12));

    m_model = new HistoryTestModel(this);
    m_roundsTable = new QTableView(this);
    m_roundsTable->setObjectName(QStringLiteral("gHistorie"));
    m_roundsTable->setModel(m_model);

    m_totalsGrid = new QTableWidget(1, Columns, this);
    m_totalsGrid->setObjectName(QStringLiteral("gSuma"));

    for (QTableView *view : {m_roundsTable, static_cast<QTableView *>(m_totalsGrid)}) {
        view->setFont(Look::boldFont(11));
        view->horizontalHeader()->setFont(Look::boldFont(11));
        view->verticalHeader()->setDefaultSectionSize(RowHeight);
        // Sections are fixed in both tables because place() adds up these very sizes; a column
        // dragged wider would no longer stand over its total.
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->resizeSection(0, DateWidth);
        for (int c = 1; c < Columns; ++c)
            view->horizontalHeader()->resizeSection(c, CountWidth);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setWordWrap(false);
    }
    m_roundsTable->verticalHeader()->setFixedWidth(40);
    m_roundsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Always shown, so that the width place() sets aside for the scroll bar is taken up for short
    // outcomes too.
    m_roundsTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The totals line sits under the rounds, its columns under theirs.
    m_totalsGrid->horizontalHeader()->hide();
    m_totalsGrid->verticalHeader()->hide();
    m_totalsGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_totalsGrid->setFocusPolicy(Qt::NoFocus);
    m_totalsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totalsGrid->setFrameShape(QFrame::Box);

    m_closeButton = new GradientButton(QString(), this);
    m_closeButton->setObjectName(QStringLiteral("GradBtn3"));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(ResultsTexts::historyTestTitle());
    m_closeButton->setText(Texts::at(Texts::Close));
    m_closeButton->setToolTip(Texts::at(Texts::CloseHint));
    // As the test dialog it belongs to.
    styleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
    setTexture(Look::texture(Look::Tile::Test));
    place();
}

void HistoryTestWindow::resizeEvent(QResizeEvent *event)
{
    TexturedDialog::resizeEvent(event);
    place();
}

// Places the children by hand from the bottom up: button, totals line, then the rounds table in
// the height left over. At a height of 200 the button starts at 162, the totals at 132, and the
// rounds get 96 from 36 down.
void HistoryTestWindow::place()
{
    // Row header 40, date 120, four classes of 56, frame 2 and scroll bar 17 make 403; the 40 must
    // match the header width set in the constructor.
    const int tableWidth = 40 + DateWidth + HistoryTest::Classes * CountWidth + 2 + 17;
    const int left = std::max(8, (width() - tableWidth) / 2);
    m_description->setGeometry(left, 8, width() - 2 * left, 22);
    const int bottom = height() - 8 - 30;
    m_closeButton->setGeometry(width() - left - 82, bottom, 82, 30);
    const int sumTop = bottom - 10 - (RowHeight + 2);
    // Starts past the row header and stops short of the scroll bar, neither of which this grid
    // has: 403 - 40 - 17 = 346, the columns plus the frame.
    m_totalsGrid->setGeometry(left + 40, sumTop, tableWidth - 40 - 17, RowHeight + 2);
    m_roundsTable->setGeometry(left, 36, tableWidth, sumTop - 36);
}

void HistoryTestWindow::setOutcome(HistoryTest::Outcome outcome)
{
    m_description->setText(QStringLiteral("Testováno losování: %1").arg(outcome.rounds.size()));
    const auto cell = [this](int c, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        // The grid takes ownership of the item and deletes the one it replaces, so a second
        // outcome can be set over the first.
        m_totalsGrid->setItem(0, c, item);
    };
    cell(0, ResultsTexts::historyTestTotal());
    for (int k = 0; k < HistoryTest::Classes; ++k)
        cell(k + 1, QString::number(outcome.totals[std::size_t(k)]));
    // Moved last, since the round count and the totals above are still read from it.
    m_model->setOutcome(std::move(outcome));
}

const HistoryTest::Outcome &HistoryTestWindow::outcome() const
{
    return m_model->outcome();
}

void showHistoryTest(const ResultsHistory &history, const SystemTable &table, QWidget *parent)
{
    if (table.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return;
    }
    HistoryTest::Outcome outcome = HistoryTest::run(history, table);
    if (outcome.rounds.empty()) {
        // A history with no round at all was not opened or entered in this run (a saved file is
        // not read by itself): the player is told where it comes from.
        bool empty = true;
        // Stops at the first round that holds anything; one such round is enough to change the
        // message from an empty history to no complete round.
        for (int row = 0; row < history.rowCount() && empty; ++row)
            empty = history.round(row).isEmpty();
        showMessage(empty ? ResultsTexts::emptyHistory() : ResultsTexts::noCompleteRound(), Message::OkOnly);
        return;
    }
    HistoryTestWindow window(parent);
    window.setOutcome(std::move(outcome));
    window.exec();
}
