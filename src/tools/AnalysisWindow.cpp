/*
 * Builds a modal dialog with three grids and fills them from one analysis of the current system.
 * The constructor lays out the widgets and writes the fixed headings; the figures arrive later,
 * when showAnalysis calls analyze, which computes a result and hands it to showResult before the
 * dialog opens. The system is held by reference and the tip pattern is fetched through a callback,
 * so each analysis reads both as they are at that moment. The show and activation handlers keep
 * the window at its set place.
 */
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

// Headings and grids laid over this frame are its siblings, not its children, so they use dialog
// coordinates. The frame has to be created before them, because a later sibling is stacked on top
// and the frame would otherwise cover them.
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

// `system` is kept as a reference and must outlive the dialog. `pattern` may be empty; analyze
// then falls back to a default pattern.
AnalysisWindow::AnalysisWindow(CurrentSystem &system, PatternSource pattern, QWidget *parent)
    : TexturedDialog(parent), m_system(system), m_pattern(std::move(pattern))
{
    setObjectName(QStringLiteral("AnalizaDlg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The children stand at fixed pixel positions without a layout, so a resize would not
    // rearrange them. The frames leave a margin of 8: 350 + 195 + 8 = 553 across and 8 + 414 + 8 =
    // 430 down.
    setFixedSize(ClientWidth, ClientHeight);

    // Left: the counts per match and tip.
    m_countsFrame = raisedFrame(QRect(8, 8, 334, 414), this);
    m_countsFrame->setObjectName(QStringLiteral("Panel1"));
    m_countsHeading = heading("Label4", QRect(16, 14, 318, 26), 15, this);
    // Column 0 and row 0 carry the headings, so the 3 tips and 13 matches need 4 columns and 14
    // rows.
    m_countsGrid = ToolGrids::make("gPos", 4, 14, {24, 93, 97, 99}, 25, true, true, this);
    m_countsGrid->move(16, 44);
    // The largest count a system can reach, with its share, stands whole in the count columns.
    ToolGrids::fitFont(
        m_countsGrid, Analysis::shareText(Limits::Capacity, Limits::Capacity, ToolWindow::decimalPoint()), 1);

    // Right: the ranges of each tip in one column.
    m_rangesFrame = raisedFrame(QRect(350, 8, 195, 258), this);
    m_rangesFrame->setObjectName(QStringLiteral("Panel2"));
    m_rangesHeading = heading("Label1", QRect(356, 14, 183, 26), 14, this);
    m_mixedHeading = heading("Label2", QRect(356, 52, 183, 22), 13, this);
    m_mixedGrid = ToolGrids::make("gMisc", 2, 3, {24, 100}, 16, false, true, this);
    m_mixedGrid->move(385, 78);
    m_allHeading = heading("Label3", QRect(356, 150, 183, 22), 13, this);
    m_allGrid = ToolGrids::make("gOmnes", 2, 3, {24, 100}, 16, false, true, this);
    m_allGrid->move(385, 176);

    m_helpButton = new GradientButton(QString(), this);
    m_helpButton->setObjectName(QStringLiteral("bPomoc"));
    m_helpButton->setFont(Look::boldFont(13));
    m_helpButton->setGeometry(350, 388, 94, 32);
    // Keeps the help button from becoming the default one when it gets the focus, so Enter still
    // goes to the close button.
    m_helpButton->setAutoDefault(false);
    m_closeButton = new GradientButton(QString(), this);
    m_closeButton->setObjectName(QStringLiteral("bZamknij"));
    m_closeButton->setFont(Look::boldFont(13));
    m_closeButton->setGeometry(451, 388, 94, 32);
    m_closeButton->setDefault(true);
    connect(m_helpButton, &QPushButton::clicked, this, &AnalysisWindow::showHelp);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(m_closeButton, m_helpButton);

    // The fixed headings stand from the start; the figures come with the first analysis.
    for (int t = 0; t < Analysis::Tips; ++t) {
        ToolGrids::set(m_countsGrid, t + 1, 0, tip(t));
        ToolGrids::set(m_mixedGrid, 0, t, tip(t));
        ToolGrids::set(m_allGrid, 0, t, tip(t));
    }
    for (int m = 1; m <= Analysis::Matches; ++m)
        ToolGrids::set(m_countsGrid, 0, m, QStringLiteral("%1.").arg(m));

    // The texts and the look.
    setWindowTitle(Texts::at(Texts::AnalysisTitle));
    m_countsHeading->setText(Texts::at(Texts::AnalysisRepeats));
    m_rangesHeading->setText(Texts::at(Texts::AnalysisShares));
    m_mixedHeading->setText(Texts::at(Texts::AnalysisMixed));
    m_allHeading->setText(Texts::at(Texts::AnalysisAll));
    m_helpButton->setText(Texts::at(Texts::HelpButton));
    m_closeButton->setText(Texts::at(Texts::Close));
    m_closeButton->setToolTip(Texts::at(Texts::Close));
    setTexture(Look::texture(Look::Tile::Settings));
    styleButtons(this, Qt::white, QColor(206, 189, 157), QColor(239, 238, 231));
    setHelpContext(this, HelpContext::Analysis);
}

// The grids are filled before exec(), which blocks until the dialog is closed.
void AnalysisWindow::showAnalysis()
{
    if (analyze())
        exec();
}

bool AnalysisWindow::analyze()
{
    // Returning here leaves the grids with whatever an earlier analysis wrote.
    if (m_system.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return false;
    }
    // Calling an empty std::function would throw, hence the test before the call.
    showResult(Analysis::compute(m_system.table(), m_pattern ? m_pattern() : TipPattern()));
    return true;
}

// Overwrites every figure and leaves the headings alone. Counts are indexed from match 0 but shown
// below a heading row: counts[0][2], tip "2" in match 1, goes to column 3, row 1. A result with no
// selected column shows its untouched ranges as "13 - 0".
void AnalysisWindow::showResult(const Analysis::Result &r)
{
    const QString point = ToolWindow::decimalPoint();
    for (int t = 0; t < Analysis::Tips; ++t) {
        const auto i = static_cast<std::size_t>(t);
        ToolGrids::set(m_mixedGrid, 1, t, Analysis::rangeText(r.mixed[i]));
        ToolGrids::set(m_allGrid, 1, t, Analysis::rangeText(r.all[i]));
        for (int m = 1; m <= Analysis::Matches; ++m)
            ToolGrids::set(
                m_countsGrid, t + 1, m,
                Analysis::shareText(r.counts[static_cast<std::size_t>(m - 1)][i], r.selected, point));
    }
}

void AnalysisWindow::showHelp()
{
    openHelp(HelpContext::Analysis, this);
}

void AnalysisWindow::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored; it leaves position and focus as they were.
    if (!event->spontaneous()) {
        ToolWindow::placeOnMainScreen(this, Left, Top);
        // Every showing starts at Zavři, whichever button was pressed the last time.
        m_closeButton->setDefault(true);
        m_closeButton->setFocus(Qt::OtherFocusReason);
    }
}

// ActivationChange also arrives when the window loses activation, so isActiveWindow() limits the
// move to gaining it. A dialog the user has dragged away therefore jumps back when it is activated
// again.
void AnalysisWindow::changeEvent(QEvent *event)
{
    // Every activation brings the dialog back to its place.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ToolWindow::placeOnMainScreen(this, Left, Top);
    TexturedDialog::changeEvent(event);
}
