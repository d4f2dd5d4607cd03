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

    Grid = new QTableWidget(0, 4, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setProperty("tag", TableTag);
    Grid->setFont(Look::boldFont(11));
    Grid->horizontalHeader()->setFont(Look::boldFont(11));
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setDefaultSectionSize(64);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->verticalHeader()->setDefaultSectionSize(16);
    Grid->verticalHeader()->setMinimumSectionSize(16);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Four columns of 64 pixels, the frame and the scroll bar, centred.
    const int gridWidth = 4 * 64 + 2 + Grid->verticalScrollBar()->sizeHint().width();
    Grid->setGeometry((ClientWidth - gridWidth) / 2, 8, gridWidth, ClientHeight - 16 - 30 - 10);

    GradBtn11 = new GradientButton(QString(), this);
    GradBtn11->setObjectName(QStringLiteral("GradBtn11"));
    GradBtn11->setGeometry(8, ClientHeight - 8 - 30, 96, 30);
    GradBtn3 = new GradientButton(QString(), this);
    GradBtn3->setObjectName(QStringLiteral("GradBtn3"));
    GradBtn3->setGeometry(ClientWidth - 8 - 96, ClientHeight - 8 - 30, 96, 30);
    GradBtn3->setDefault(true);
    connect(GradBtn11, &QPushButton::clicked, this, &StatisticsWindow::GradBtn11Click);
    connect(GradBtn3, &QPushButton::clicked, this, &StatisticsWindow::GradBtn3Click);

    // FormCreate
    setWindowTitle(Texts::at(Texts::StatisticsTitle));
    Grid->setHorizontalHeaderLabels({Texts::at(Texts::HowMany), QStringLiteral("1"), QStringLiteral("0"),
                                     QStringLiteral("2")});
    GradBtn11->setText(Texts::at(Texts::HelpMenu));
    GradBtn11->setToolTip(Texts::at(Texts::ShowHelp));
    GradBtn3->setText(Texts::at(Texts::Close));
    GradBtn3->setToolTip(Texts::at(Texts::CloseHint));
    StyleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
    setTexture(Look::texture(Look::Tile::MessageBox));
    setHelpContext(this, HelpContext::Statistics);
}

void StatisticsWindow::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void StatisticsWindow::FormActivate()
{
    const std::vector<ResultsStatistics::Combination> list = ResultsStatistics::collect(m_history);
    Grid->clearContents();
    Grid->setRowCount(static_cast<int>(list.size()));
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const ResultsStatistics::Combination &c = list[std::size_t(r)];
        const int values[] = {c.frequency, c.counts.ones, c.counts.draws, c.counts.twos};
        for (int col = 0; col < 4; ++col) {
            auto *item = new QTableWidgetItem(QString::number(values[col]));
            item->setTextAlignment(Qt::AlignCenter);
            Grid->setItem(r, col, item);
        }
    }
    Grid->scrollToTop();
    GradBtn3->setFocus(Qt::OtherFocusReason);
}

void StatisticsWindow::resizeEvent(QResizeEvent *event)
{
    TexturedDialog::resizeEvent(event);
    if (height() != m_height)
        FormResize();
}

void StatisticsWindow::FormResize()
{
    m_height = followHeight(*this, m_height, MinHeight, [](const QWidget *child) { return child->property("tag").toInt() == TableTag; });
}

void StatisticsWindow::GradBtn11Click()
{
    ShowHelp(HelpContext::Statistics);
}

void StatisticsWindow::GradBtn3Click()
{
    accept();
}
