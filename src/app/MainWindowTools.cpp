// The main window's commands that open other windows: the tools, the results, printing and the
// printer set-up, the settings, the help and the about box.

#include "app/MainWindow.h"

#include "app/InfoWindows.h"
#include "app/SettingsDialog.h"
#include "app/Windows.h"
#include "core/Texts.h"
#include "print/PrintWindow.h"
#include "print/PrinterArea.h"
#include "results/ResultsWindow.h"
#include "tools/AnalysisWindow.h"
#include "tools/CostWindow.h"
#include "tools/EstimatesWindow.h"
#include "tools/FiltersWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"
#include "ui/Help.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

void MainWindow::setUpPrinter()
{
    // Set-up only: the printer and its options are chosen here and kept for later printing; nothing
    // is printed, so the dialog's confirming button reads "OK", not "Tisk", and the choices that
    // only make sense for a print job (pages, selection, copies order) are left out.
    QPrintDialog dialog(Windows::printer(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetup"));
    dialog.setWindowTitle(Texts::at(Texts::Printer));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
        if (QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(Texts::at(Texts::Cancel));
    }
    const PrinterArea::Choice before = PrinterArea::choice(*Windows::printer());
    if (dialog.exec() == QDialog::Accepted)
        PrinterArea::afterSetUp(*Windows::printer(), before);
}

void MainWindow::showOffer()
{
    openHelp(HelpContext::Offer);
}
void MainWindow::showHelpContents()
{
    openHelp(HelpContext::Contents);
}

void MainWindow::showSettings()
{
    if (SettingsDialog *dialog = Windows::settingsDialog())
        dialog->exec();
}

void MainWindow::showAbout()
{
    if (AboutWindow *about = Windows::aboutWindow())
        about->exec();
}

void MainWindow::printSystem()
{
    if (PrintWindow *window = Windows::printWindow()) {
        window->setSystemFile(fileName());
        window->prepareForSystem(QStringLiteral("Drukowanie"));
        window->exec();
    }
}

void MainWindow::showCost()
{
    if (CostWindow *window = Windows::costWindow())
        window->showTool();
}

void MainWindow::showEstimates()
{
    if (EstimatesWindow *window = Windows::estimatesWindow())
        window->showTool();
}

void MainWindow::showRoundTest()
{
    if (RoundTestWindow *window = Windows::roundTestWindow())
        window->openTest();
}

void MainWindow::showAnalysis()
{
    if (AnalysisWindow *window = Windows::analysisWindow())
        window->showAnalysis();
}

void MainWindow::showRemoveAdd()
{
    if (RemoveAddWindow *window = Windows::removeAddWindow())
        window->showTool();
}

void MainWindow::showFilters()
{
    if (FiltersWindow *window = Windows::filtersWindow())
        window->showTool();
}

void MainWindow::showResults()
{
    if (ResultsWindow *window = Windows::resultsWindow())
        window->exec();
}
