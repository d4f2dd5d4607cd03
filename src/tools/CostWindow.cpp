/*
 * Lays out a fixed-size tool dialog with six rows of caption and value, and fills the values on
 * demand. compute() asks the pattern and price callbacks and the CurrentSystem for their present
 * state, lets Cost do the arithmetic and the wording, and copies the finished texts into the
 * labels. Nothing here listens for changes, so the shown figures can be older than the system.
 * closeWindow() only hides the dialog, which therefore comes back with its last figures.
 */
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

// The default price source is a function, not a number, so a bet price changed in the settings
// counts at the next compute(). The system is held by reference and must outlive the dialog.
CostWindow::CostWindow(CurrentSystem &system, PatternSource pattern, QWidget *parent)
    : TexturedDialog(parent), m_system(system), m_pattern(std::move(pattern)),
      m_price([] { return settings().KosztZakladu; })
{
    setObjectName(QStringLiteral("Koszt"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(ClientWidth, ClientHeight);

    m_captionsFrame = new QFrame(this);
    m_captionsFrame->setObjectName(QStringLiteral("Bevel1"));
    m_captionsFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_captionsFrame->setGeometry(8, 8, 300, 150);
    m_figuresFrame = new QFrame(this);
    m_figuresFrame->setObjectName(QStringLiteral("Bevel2"));
    m_figuresFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_figuresFrame->setGeometry(314, 8, 133, 150);

    // Each pair holds the address of a member pointer and an object name, so one loop can create
    // the labels and store them in their members. The index alone ties a caption to its value:
    // both arrays must keep the same order, or a figure stands beside the wrong text.
    const std::array<std::pair<QLabel **, const char *>, 6> captions = {{{&m_factorCaption, "Label1"},
                                                                         {&m_fullCostCaption, "Label2"},
                                                                         {&m_costCaption, "Label4"},
                                                                         {&m_combinationsCaption, "Label5"},
                                                                         {&m_betsCaption, "Label6"},
                                                                         {&m_ticketsCaption, "Label7"}}};
    const std::array<std::pair<QLabel **, const char *>, 6> values = {{{&m_factorLabel, "Label8"},
                                                                       {&m_fullCostLabel, "Label9"},
                                                                       {&m_costLabel, "Label11"},
                                                                       {&m_combinationsLabel, "Label12"},
                                                                       {&m_betsLabel, "Label13"},
                                                                       {&m_ticketsLabel, "Label14"}}};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Rows are 24 pixels apart: the first starts at 14, the last (i = 5) at 14 + 120 = 134 and
        // ends at 154, just inside the frames, which end at 158.
        const int y = 14 + static_cast<int>(i) * 24;
        // The labels are children of the dialog, not of the frames, so their positions count from
        // the dialog's corner. Being created after the frames, they lie above them.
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

    m_computeButton = new GradientButton(QString(), this);
    m_computeButton->setObjectName(QStringLiteral("Oblicz"));
    m_computeButton->setFont(Look::boldFont(13));
    m_computeButton->setGeometry(8, 163, 140, 28);
    m_computeButton->setDefault(true);
    m_closeButton = new GradientButton(QString(), this);
    m_closeButton->setObjectName(QStringLiteral("NOK"));
    m_closeButton->setFont(Look::boldFont(13));
    m_closeButton->setGeometry(307, 163, 140, 28);
    // Otherwise Enter would press this button while it has the focus; now it goes to the default
    // button and computes.
    m_closeButton->setAutoDefault(false);
    connect(m_computeButton, &QPushButton::clicked, this, &CostWindow::compute);
    connect(m_closeButton, &QPushButton::clicked, this, &CostWindow::closeWindow);

    // The texts and the look.
    setWindowTitle(Texts::at(Texts::CostTitle));
    m_factorCaption->setText(Texts::at(Texts::CostFactor));
    m_fullCostCaption->setText(Texts::at(Texts::CostFull));
    m_costCaption->setText(Texts::at(Texts::CostReduced));
    m_combinationsCaption->setText(Texts::at(Texts::CostCombinations));
    m_betsCaption->setText(Texts::at(Texts::CostBets));
    m_ticketsCaption->setText(Texts::at(Texts::CostTickets));
    m_computeButton->setText(Texts::at(Texts::Compute));
    m_closeButton->setText(Texts::at(Texts::Close));
    m_factorLabel->setText(QStringLiteral("0 ") + Texts::at(Texts::Times));
    setTexture(Look::texture(Look::Tile::Settings));
    styleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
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
        // A spontaneous show comes from the window system, for example when a minimised window is
        // restored, and must not move it.
        m_placed = true;
        ToolWindow::placeOnMainScreen(this, Left, Top);
    }
}

void CostWindow::compute()
{
    if (m_system.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return;
    }
    const TipPattern pattern = m_pattern ? m_pattern() : TipPattern();
    const Cost::Figures figures = Cost::compute(pattern, m_system.table(), m_price ? m_price() : 0.0);
    const Cost::Labels l = Cost::labels(figures, ToolWindow::decimalPoint());
    m_factorLabel->setText(l.factor);
    m_fullCostLabel->setText(l.fullCost);
    m_costLabel->setText(l.cost);
    m_combinationsLabel->setText(l.combinations);
    m_betsLabel->setText(l.bets);
    m_ticketsLabel->setText(l.tickets);
}

void CostWindow::closeWindow()
{
    hide();
}
