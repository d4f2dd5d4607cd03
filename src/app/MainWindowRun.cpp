// A run from the main window: Start with its checks and progress, Stop, and the check of the
// guarantee of the shown system.

#include "app/MainWindow.h"

#include "app/Windows.h"
#include "core/Texts.h"
#include "systems/CurrentSystem.h"
#include "systems/RangePanel.h"
#include "systems/Reduction.h"
#include "systems/RunDriver.h"
#include "systems/SystemTableModel.h"
#include "systems/TipPatternPanel.h"
#include "systems/Verify.h"
#include "tools/FiltersWindow.h"
#include "ui/MessageDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

bool MainWindow::readRestriction(ColumnRule *restriction)
{
    FiltersWindow *filters = Windows::filtersWindow();
    if (!filters)
        return true;
    const Result<ColumnRule> rule = filters->restriction();
    if (!rule) {
        showMessage(rule.error(), Message::OkOnly);
        return false;
    }
    *restriction = rule.value();
    return true;
}

int MainWindow::guaranteeIndex() const
{
    return std::max(0, m_guaranteeButtons->checkedId());
}

void MainWindow::setStatusTexts(const GenerationProgress::Texts &texts)
{
    m_timeLeftValue->setText(texts.timeLeft);
    m_candidatesValue->setText(texts.candidates);
    m_elapsedValue->setText(texts.elapsed);
}

void MainWindow::start()
{
    if (m_generating)
        return;
    if (!m_patternPanel->pattern().hasMixed()) {
        showMessage(Texts::at(Texts::EmptyPattern), Message::OkOnly);
        return;
    }
    TipRanges ranges;
    if (!m_rangePanel->readRanges(&ranges)) {
        // Checked before anything is switched off, so a bad value never leaves the window locked.
        showMessage(QStringLiteral("Rozsah musí být zadán celými čísly od 0 do 13."), Message::OkOnly);
        return;
    }
    // The results the filters allow, while "Omezit výsledky" is ticked.
    ColumnRule restriction;
    if (!readRestriction(&restriction))
        return;
    // A run replaces the system; asked only once the run can start.
    if (!m_document->mayReplace())
        return;

    enableGroup(GroupMain, false);
    enableGroup(GroupInput, false);
    m_generating = true;
    m_stop = false;
    m_closing = false;
    m_stopButton->show();

    // Both ways of building a system run in slices through the same driver; only what "Všechny"
    // counts differs: the candidates of a run, the allowed columns of the economical reduction.
    const auto run = [this](auto &work, std::int64_t all) {
        m_allValue->setText(QString::number(all));
        m_progressBar->setRange(0, static_cast<int>(work.total()));
        m_progressBar->setValue(0);
        m_progressBar->show();
        m_grid->hide();
        QCoreApplication::processEvents();
        runSliced(work, m_progress, m_slice,
                  {[this](const GenerationProgress::Texts &texts, std::int64_t examined) {
                       setStatusTexts(texts);
                       m_timeLeftValue->repaint();
                       m_progressBar->setValue(static_cast<int>(examined));
                       // The only place where window messages get through during a run: Stop is
                       // handled here.
                       QCoreApplication::processEvents();
                   },
                   [this] {
                       if (m_stop && !m_closing)
                           m_stop = showMessage(Texts::at(Texts::AskStop), Message::OkCancel) == Message::Ok;
                       return m_stop;
                   }});
        m_grid->show();
        m_progressBar->hide();
        m_stopButton->hide();
        // A stopped reduction still hands over the best complete system it found.
        const int kept = work.kept();
        m_system.takeGenerated(work.takeColumns(), kept);
    };
    if (m_economicalCheck->isChecked() && guaranteeIndex() > 0) {
        const bool outside = m_outsideRangesCheck->isChecked();
        Reduction reduction(m_patternPanel->pattern(), ranges, guaranteeIndex(), Reduction::DefaultBudget,
                            restriction, outside);
        m_method = SystemFile::MethodEconomical;
        run(reduction, reduction.allowedCount());
        showOutsidePrice({m_patternPanel->pattern(), ranges, guaranteeIndex()}, outside, !restriction);
    } else {
        Generator generator(m_patternPanel->pattern(), ranges, guaranteeIndex(), restriction);
        m_method = SystemFile::MethodGreedy;
        run(generator, generator.total());
    }
    // A new system belongs to no file yet.
    m_document->becameUntitled();
    // A new system is read from its first column, wherever the old one was scrolled to.
    m_grid->scrollToColumn(1);

    setStatusTexts(GenerationProgress::finalTexts());
    m_generating = false;
    enableGroup(GroupMain, true);
    enableGroup(GroupInput, true);
    // Start lost the focus when it was switched off; left to itself the focus would land on the
    // first button still enabled (Nabídka), where Space opens the offer page.
    m_startButton->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showOutsidePrice(const RangePrices::Input &input, bool outside, bool comparable)
{
    const int columns = m_system.table().columnCount();
    // Only a run that went to its end prices its input.
    if (comparable && !m_stop && columns > 0)
        m_prices.record(input, outside, columns);
    // A run the filters restrict has no price to compare; it still says where its columns lie.
    QString text;
    if (comparable)
        text = m_prices.text(input, outside, columns);
    else if (outside)
        text = RangePrices().text(input, true, columns);
    m_outsideLabel->setText(text);
    m_outsideLabel->setVisible(!text.isEmpty());
}

void MainWindow::verifyGuarantee()
{
    if (m_system.isEmpty()) {
        showMessage(Texts::at(Texts::IncompleteTable), Message::OkOnly);
        return;
    }
    // Every result the pattern and the ranges allow: the ranges a Start reads (the edits), or the
    // track bars when an edit holds no number.
    SystemFileHeader header = controlsHeader();
    TipRanges typed;
    if (m_rangePanel->readRanges(&typed))
        header.ranges = typed;
    // With "Omezit výsledky", only the results the filters allow.
    ColumnRule restriction;
    if (!readRestriction(&restriction))
        return;
    const SystemFileData data = SystemFile::fromTable(m_system.table(), header);
    const int guarantee = TipPattern::Matches - header.guaranteeIndex;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<Verify::Outcome> outcome = Verify::check(
        header.pattern, header.ranges, data.codes, data.flags, Verify::DefaultExpansionLimit, restriction);
    QApplication::restoreOverrideCursor();
    if (!outcome) {
        showMessage(outcome.error(), Message::OkOnly);
        return;
    }
    if (outcome->results == 0) {
        showMessage(restriction ? QStringLiteral("Vzor, rozsahy a filtry nepřipouštějí žádný výsledek.")
                                : QStringLiteral("Vzor a rozsahy nepřipouštějí žádný výsledek."),
                    Message::OkOnly);
        return;
    }
    if (outcome->holds(header.guaranteeIndex))
        showMessage(Verify::holdsText(guarantee, outcome->results, bool(restriction), outcome->worst), Message::OkOnly);
    else
        showMessage(Verify::failsText(guarantee, outcome->worstResultText(), outcome->worst), Message::OkOnly);
}

void MainWindow::stop()
{
    m_stop = true;
}
