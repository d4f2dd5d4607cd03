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
        beginResetModel();
        m_outcome = std::move(outcome);
        endResetModel();
    }
    const HistoryTest::Outcome &outcome() const { return m_outcome; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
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
        return QString::number(r.counts[std::size_t(index.column() - 1)]);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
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
    resize(ClientWidth, ClientHeight);

    lPopis = new QLabel(this);
    lPopis->setObjectName(QStringLiteral("lPopis"));
    lPopis->setFont(Look::boldFont(12));

    m_model = new HistoryTestModel(this);
    gHistorie = new QTableView(this);
    gHistorie->setObjectName(QStringLiteral("gHistorie"));
    gHistorie->setModel(m_model);

    gSuma = new QTableWidget(1, Columns, this);
    gSuma->setObjectName(QStringLiteral("gSuma"));

    for (QTableView *view : {gHistorie, static_cast<QTableView *>(gSuma)}) {
        view->setFont(Look::boldFont(11));
        view->horizontalHeader()->setFont(Look::boldFont(11));
        view->verticalHeader()->setDefaultSectionSize(RowHeight);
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
    gHistorie->verticalHeader()->setFixedWidth(40);
    gHistorie->setSelectionBehavior(QAbstractItemView::SelectRows);
    gHistorie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The totals line sits under the rounds, its columns under theirs.
    gSuma->horizontalHeader()->hide();
    gSuma->verticalHeader()->hide();
    gSuma->setSelectionMode(QAbstractItemView::NoSelection);
    gSuma->setFocusPolicy(Qt::NoFocus);
    gSuma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gSuma->setFrameShape(QFrame::Box);

    GradBtn3 = new GradientButton(QString(), this);
    GradBtn3->setObjectName(QStringLiteral("GradBtn3"));
    GradBtn3->setDefault(true);
    connect(GradBtn3, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(ResultsTexts::historyTestTitle());
    GradBtn3->setText(Texts::at(Texts::Close));
    GradBtn3->setToolTip(Texts::at(Texts::CloseHint));
    // As the test dialog it belongs to.
    StyleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
    setTexture(Look::texture(Look::Tile::Test));
    place();
}

void HistoryTestWindow::resizeEvent(QResizeEvent *event)
{
    TexturedDialog::resizeEvent(event);
    place();
}

void HistoryTestWindow::place()
{
    const int tableWidth = 40 + DateWidth + HistoryTest::Classes * CountWidth + 2 + 17;
    const int left = std::max(8, (width() - tableWidth) / 2);
    lPopis->setGeometry(left, 8, width() - 2 * left, 22);
    const int bottom = height() - 8 - 30;
    GradBtn3->setGeometry(width() - left - 82, bottom, 82, 30);
    const int sumTop = bottom - 10 - (RowHeight + 2);
    gSuma->setGeometry(left + 40, sumTop, tableWidth - 40 - 17, RowHeight + 2);
    gHistorie->setGeometry(left, 36, tableWidth, sumTop - 36);
}

void HistoryTestWindow::setOutcome(HistoryTest::Outcome outcome)
{
    lPopis->setText(QStringLiteral("Testováno losování: %1").arg(outcome.rounds.size()));
    const auto cell = [this](int c, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        gSuma->setItem(0, c, item);
    };
    cell(0, ResultsTexts::historyTestTotal());
    for (int k = 0; k < HistoryTest::Classes; ++k)
        cell(k + 1, QString::number(outcome.totals[std::size_t(k)]));
    m_model->setOutcome(std::move(outcome));
}

const HistoryTest::Outcome &HistoryTestWindow::outcome() const
{
    return m_model->outcome();
}

void ShowHistoryTest(const ResultsHistory &history, const SystemTable &table, QWidget *parent)
{
    if (table.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return;
    }
    HistoryTest::Outcome outcome = HistoryTest::run(history, table);
    if (outcome.rounds.empty()) {
        showMessage(ResultsTexts::noCompleteRound(), Message::OkOnly);
        return;
    }
    HistoryTestWindow window(parent);
    window.setOutcome(std::move(outcome));
    window.exec();
}
