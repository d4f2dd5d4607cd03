#include "tools/CostWindow.h"

#include "ui/MessageDialog.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "systems/CurrentSystem.h"
#include "tools/Cost.h"
#include "tools/ToolWindow.h"

#include <QFrame>
#include <QLabel>
#include <QShowEvent>

#include <array>

CostWindow::CostWindow(CurrentSystem &system, PatternSource pattern, QWidget *parent)
    : TexturedDialog(parent), m_system(system), m_pattern(std::move(pattern)),
      m_price([] { return settings().KosztZakladu; })
{
    setObjectName(QStringLiteral("Koszt"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(ClientWidth, ClientHeight);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setGeometry(8, 8, 300, 150);
    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel2->setGeometry(314, 8, 133, 150);

    const std::array<std::pair<QLabel **, const char *>, 6> captions = {{{&Label1, "Label1"},
                                                                         {&Label2, "Label2"},
                                                                         {&Label4, "Label4"},
                                                                         {&Label5, "Label5"},
                                                                         {&Label6, "Label6"},
                                                                         {&Label7, "Label7"}}};
    const std::array<std::pair<QLabel **, const char *>, 6> values = {{{&Label8, "Label8"},
                                                                       {&Label9, "Label9"},
                                                                       {&Label11, "Label11"},
                                                                       {&Label12, "Label12"},
                                                                       {&Label13, "Label13"},
                                                                       {&Label14, "Label14"}}};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int y = 14 + static_cast<int>(i) * 24;
        auto *caption = new QLabel(this);
        caption->setObjectName(QLatin1String(captions[i].second));
        caption->setFont(ToolWindow::labelFont(12, false));
        caption->setGeometry(16, y, 286, 20);
        *captions[i].first = caption;
        auto *value = new QLabel(QStringLiteral("0"), this);
        value->setObjectName(QLatin1String(values[i].second));
        value->setFont(ToolWindow::labelFont(12));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setGeometry(320, y, 120, 20);
        // The figures can be copied into a note or a mail.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        *values[i].first = value;
    }

    Oblicz = new GradientButton(QString(), this);
    Oblicz->setObjectName(QStringLiteral("Oblicz"));
    Oblicz->setFont(Look::boldFont(13));
    Oblicz->setGeometry(8, 163, 140, 28);
    Oblicz->setDefault(true);
    NOK = new GradientButton(QString(), this);
    NOK->setObjectName(QStringLiteral("NOK"));
    NOK->setFont(Look::boldFont(13));
    NOK->setGeometry(307, 163, 140, 28);
    NOK->setAutoDefault(false);
    connect(Oblicz, &QPushButton::clicked, this, &CostWindow::ObliczClick);
    connect(NOK, &QPushButton::clicked, this, &CostWindow::NOKClick);

    // FormCreate
    setWindowTitle(Texts::at(Texts::CostTitle));
    Label1->setText(Texts::at(Texts::CostFactor));
    Label2->setText(Texts::at(Texts::CostFull));
    Label4->setText(Texts::at(Texts::CostReduced));
    Label5->setText(Texts::at(Texts::CostCombinations));
    Label6->setText(Texts::at(Texts::CostBets));
    Label7->setText(Texts::at(Texts::CostTickets));
    Oblicz->setText(Texts::at(Texts::Compute));
    NOK->setText(Texts::at(Texts::Close));
    Label8->setText(QStringLiteral("0 ") + Texts::at(Texts::Times));
    setTexture(Look::texture(Look::Tile::Konfig));
    StyleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
}

void CostWindow::showTool()
{
    show();
    raise();
    activateWindow();
}

void CostWindow::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    // Placed where it is designed when first shown; later the user's placement stays.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        ToolWindow::placeOnMainScreen(this, Left, Top);
    }
}

void CostWindow::ObliczClick()
{
    if (m_system.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return;
    }
    const TipPattern pattern = m_pattern ? m_pattern() : TipPattern();
    const Cost::Figures figures = Cost::compute(pattern, m_system.table(), m_price ? m_price() : 0.0);
    const Cost::Labels l = Cost::labels(figures, ToolWindow::decimalPoint());
    Label8->setText(l.factor);
    Label9->setText(l.fullCost);
    Label11->setText(l.cost);
    Label12->setText(l.combinations);
    Label13->setText(l.bets);
    Label14->setText(l.tickets);
}

void CostWindow::NOKClick()
{
    hide();
}
