/*
 * Shows how often each combination of home wins, draws and away wins occurs in the results
 * history, one combination to a row. The window only reads the history: showEvent calls fill,
 * which collects the combinations afresh and rebuilds the table, so rounds changed between two
 * showings are taken into account. Resizing takes a separate path through placeForHeight, with
 * m_height remembering the height last laid out. The history is held by reference and must outlive
 * the window.
 */
#include "results/StatisticsWindow.h"

#include "results/HeightRule.h"

#include "ui/Help.h"
#include "core/Texts.h"
#include "results/ResultsStatistics.h"
#include "results/ResultsTexts.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>

StatisticsWindow::StatisticsWindow(const ResultsHistory &history, QWidget *parent)
    : TexturedDialog(parent), m_history(history)
{
    setObjectName(QStringLiteral("StatWynikow"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setModal(true);
    setMinimumWidth(ClientWidth);
    resize(ClientWidth, ClientHeight);

    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("Grid"));
    m_table->setAccessibleName(QStringLiteral("Statistika výsledků"));
    // placeForHeight recognises the table among the child widgets by this property.
    m_table->setProperty("tag", TableTag);
    m_table->setFont(Look::boldFont(11));
    m_table->horizontalHeader()->setFont(Look::boldFont(11));
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setDefaultSectionSize(64);
    // The table's width is computed from four columns of exactly 64 pixels, so the user must not
    // be able to drag them wider.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->setDefaultSectionSize(16);
    m_table->verticalHeader()->setMinimumSectionSize(16);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is shown even for a short list, because its width is part of the sum below and the
    // columns would otherwise leave an empty strip.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Four columns of 64 pixels, the frame and the scroll bar, centred.
    const int gridWidth = 4 * 64 + 2 + m_table->verticalScrollBar()->sizeHint().width();
    // The table starts at 8 and ends 48 pixels above the bottom edge; the buttons start at 38,
    // which leaves a gap of 10.
    m_table->setGeometry((ClientWidth - gridWidth) / 2, 8, gridWidth, ClientHeight - 16 - 30 - 10);

    m_helpButton = new GradientButton(QString(), this);
    m_helpButton->setObjectName(QStringLiteral("GradBtn11"));
    m_helpButton->setGeometry(8, ClientHeight - 8 - 30, 96, 30);
    m_closeButton = new GradientButton(QString(), this);
    m_closeButton->setObjectName(QStringLiteral("GradBtn3"));
    m_closeButton->setGeometry(ClientWidth - 8 - 96, ClientHeight - 8 - 30, 96, 30);
    m_closeButton->setDefault(true);
    connect(m_helpButton, &QPushButton::clicked, this, &StatisticsWindow::showHelp);
    connect(m_closeButton, &QPushButton::clicked, this, &StatisticsWindow::closeWindow);

    // The texts and the look.
    setWindowTitle(Texts::at(Texts::StatisticsTitle));
    m_table->setHorizontalHeaderLabels(
        {Texts::at(Texts::HowMany), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")});
    m_helpButton->setText(Texts::at(Texts::HelpMenu));
    m_helpButton->setToolTip(Texts::at(Texts::ShowHelp));
    m_closeButton->setText(Texts::at(Texts::Close));
    m_closeButton->setToolTip(Texts::at(Texts::CloseHint));
    styleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
    setTexture(Look::texture(Look::Tile::MessageBox));
    setHelpContext(this, HelpContext::Statistics);
}

void StatisticsWindow::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    // Only a show asked for by the program refills the table. Restoring a minimized window keeps
    // the scroll position and the selected row.
    if (!event->spontaneous())
        fill();
}

void StatisticsWindow::fill()
{
    const std::vector<ResultsStatistics::Combination> list = ResultsStatistics::collect(m_history);
    // This deletes the old items but keeps the header labels, which are set just once in the
    // constructor. An empty list then leaves the headers with no rows.
    m_table->clearContents();
    m_table->setRowCount(static_cast<int>(list.size()));
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const ResultsStatistics::Combination &c = list[std::size_t(r)];
        // The order must match the header labels: how many, 1, 0, 2. A combination found 5 times
        // with 6 ones, 4 draws and 3 twos becomes the row 5, 6, 4, 3.
        const int values[] = {c.frequency, c.counts.ones, c.counts.draws, c.counts.twos};
        for (int col = 0; col < 4; ++col) {
            auto *item = new QTableWidgetItem(QString::number(values[col]));
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item, and the next fill deletes it.
            m_table->setItem(r, col, item);
        }
    }
    m_table->scrollToTop();
    // With the focus here rather than in the table, Space as well as Enter closes the window at
    // once.
    m_closeButton->setFocus(Qt::OtherFocusReason);
}

void StatisticsWindow::resizeEvent(QResizeEvent *event)
{
    TexturedDialog::resizeEvent(event);
    // A change of width alone needs no new layout.
    if (height() != m_height)
        placeForHeight();
}

void StatisticsWindow::placeForHeight()
{
    // The returned height is what resizeEvent compares the next one with. A child without the
    // property yields 0, so TableTag has to differ from 0 to single out the table.
    m_height = followHeight(*this, m_height, MinHeight, [](const QWidget *child) { return child->property("tag").toInt() == TableTag; });
}

void StatisticsWindow::showHelp()
{
    // The button opens the same page that the constructor sets as the window's help context.
    openHelp(HelpContext::Statistics);
}

void StatisticsWindow::closeWindow()
{
    // Unless a dialog is set to delete itself on close, accept() just hides it; the old rows then
    // stay until the next show replaces them.
    accept();
}
