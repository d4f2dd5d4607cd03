#include "tools/AnalysisWindow.h"

#include "ui/Help.h"
#include "ui/MessageDialog.h"
#include "core/Texts.h"
#include "systems/Cells.h"
#include "systems/CurrentSystem.h"
#include "tools/ToolGrids.h"
#include "tools/ToolWindow.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>

namespace {

QFrame *raisedFrame(const QRect &geometry, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(geometry);
    return frame;
}

QLabel *heading(const char *name, const QRect &geometry, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(ToolWindow::labelFont(pixelSize));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    return label;
}

// The tip characters in the order of the grids' rows and columns: "1", "0", "2".
QString tip(int t)
{
    return Cells::tipChar(t);
}

} // namespace

AnalysisWindow::AnalysisWindow(CurrentSystem &system, PatternSource pattern, QWidget *parent)
    : TexturedDialog(parent), m_system(system), m_pattern(std::move(pattern))
{
    setObjectName(QStringLiteral("AnalizaDlg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    // Left: the counts per match and tip.
    Panel1 = raisedFrame(QRect(8, 8, 334, 414), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label4 = heading("Label4", QRect(16, 14, 318, 26), 15, this);
    gPos = ToolGrids::make("gPos", 4, 14, {24, 93, 97, 99}, 25, true, true, this);
    gPos->move(16, 44);
    // The largest count a system can reach, with its share, stands whole in the count columns.
    ToolGrids::fitFont(gPos, Analysis::shareText(Limits::Capacity, Limits::Capacity, ToolWindow::decimalPoint()), 1);

    // Right: the ranges of each tip in one column.
    Panel2 = raisedFrame(QRect(350, 8, 195, 258), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label1 = heading("Label1", QRect(356, 14, 183, 26), 14, this);
    Label2 = heading("Label2", QRect(356, 52, 183, 22), 13, this);
    gMisc = ToolGrids::make("gMisc", 2, 3, {24, 100}, 16, false, true, this);
    gMisc->move(385, 78);
    Label3 = heading("Label3", QRect(356, 150, 183, 22), 13, this);
    gOmnes = ToolGrids::make("gOmnes", 2, 3, {24, 100}, 16, false, true, this);
    gOmnes->move(385, 176);

    bPomoc = new GradientButton(QString(), this);
    bPomoc->setObjectName(QStringLiteral("bPomoc"));
    bPomoc->setFont(Look::boldFont(13));
    bPomoc->setGeometry(350, 388, 94, 32);
    bPomoc->setAutoDefault(false);
    bZamknij = new GradientButton(QString(), this);
    bZamknij->setObjectName(QStringLiteral("bZamknij"));
    bZamknij->setFont(Look::boldFont(13));
    bZamknij->setGeometry(451, 388, 94, 32);
    bZamknij->setDefault(true);
    connect(bPomoc, &QPushButton::clicked, this, &AnalysisWindow::bPomocClick);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(bZamknij, bPomoc);

    // The fixed headings stand from the start; the figures come with the first analysis.
    for (int t = 0; t < Analysis::Tips; ++t) {
        ToolGrids::set(gPos, t + 1, 0, tip(t));
        ToolGrids::set(gMisc, 0, t, tip(t));
        ToolGrids::set(gOmnes, 0, t, tip(t));
    }
    for (int m = 1; m <= Analysis::Matches; ++m)
        ToolGrids::set(gPos, 0, m, QStringLiteral("%1.").arg(m));

    // FormCreate
    setWindowTitle(Texts::at(Texts::AnalysisTitle));
    Label4->setText(Texts::at(Texts::AnalysisRepeats));
    Label1->setText(Texts::at(Texts::AnalysisShares));
    Label2->setText(Texts::at(Texts::AnalysisMixed));
    Label3->setText(Texts::at(Texts::AnalysisAll));
    bPomoc->setText(Texts::at(Texts::HelpButton));
    bZamknij->setText(Texts::at(Texts::Close));
    bZamknij->setToolTip(Texts::at(Texts::Close));
    setTexture(Look::texture(Look::Tile::Konfig));
    StyleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
    setHelpContext(this, HelpContext::Analysis);
}

void AnalysisWindow::AnalizaClick()
{
    if (analyze())
        exec();
}

bool AnalysisWindow::analyze()
{
    if (m_system.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return false;
    }
    showResult(Analysis::compute(m_system.table(), m_pattern ? m_pattern() : TipPattern()));
    return true;
}

void AnalysisWindow::showResult(const Analysis::Result &r)
{
    const QString point = ToolWindow::decimalPoint();
    for (int t = 0; t < Analysis::Tips; ++t) {
        const auto i = static_cast<std::size_t>(t);
        ToolGrids::set(gMisc, 1, t, Analysis::rangeText(r.mixed[i]));
        ToolGrids::set(gOmnes, 1, t, Analysis::rangeText(r.all[i]));
        for (int m = 1; m <= Analysis::Matches; ++m)
            ToolGrids::set(
                gPos, t + 1, m,
                Analysis::shareText(r.counts[static_cast<std::size_t>(m - 1)][i], r.selected, point));
    }
}

void AnalysisWindow::bPomocClick()
{
    ShowHelp(HelpContext::Analysis, this);
}

void AnalysisWindow::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    if (!event->spontaneous()) {
        ToolWindow::placeOnMainScreen(this, Left, Top);
        // Every showing starts at Zavři, whichever button was pressed the last time.
        bZamknij->setDefault(true);
        bZamknij->setFocus(Qt::OtherFocusReason);
    }
}

void AnalysisWindow::changeEvent(QEvent *event)
{
    // Every activation brings the dialog back to its place.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ToolWindow::placeOnMainScreen(this, Left, Top);
    TexturedDialog::changeEvent(event);
}
