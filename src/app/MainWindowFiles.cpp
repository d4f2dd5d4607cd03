// The main window's system files: Otevři, Zapiš and Dodej, the file named at start, the controls
// as a file header records them, and the reports of failed reads and writes.

#include "app/MainWindow.h"

#include "app/Windows.h"
#include "core/Texts.h"
#include "results/ResultsFile.h"
#include "results/ResultsWindow.h"
#include "systems/ControlsHeader.h"
#include "systems/Join.h"
#include "systems/RangePanel.h"
#include "systems/RegularFile.h"
#include "systems/SystemTableModel.h"
#include "systems/TextColumns.h"
#include "systems/TipPatternPanel.h"
#include "ui/MessageDialog.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

QString MainWindow::chooseFile(FileDialog dialog)
{
    if (m_chooseFile)
        return m_chooseFile(dialog);
    QFileDialog box(this);
    box.setDefaultSuffix(QStringLiteral("stp"));
    box.selectFile(QStringLiteral("system"));
    if (dialog == FileDialog::Save) {
        box.setWindowTitle(QStringLiteral("Zapis systemu"));
        box.setNameFilter(QStringLiteral("Systém  (*.stp)"));
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        // Saving over an existing file replaces it without asking.
        box.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        box.setWindowTitle(QStringLiteral("Otwórz system"));
        box.setNameFilter(QStringLiteral("Systém (*.stp)"));
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return QString();
    return box.selectedFiles().constFirst();
}

SystemFileHeader MainWindow::controlsHeader() const
{
    SystemFileHeader header;
    header.pattern = m_patternPanel->pattern();
    header.guaranteeIndex = guaranteeIndex();
    header.method = m_method;
    header.ranges = m_rangePanel->trackBarRanges();
    return header;
}

void MainWindow::showHeader(const SystemFileHeader &header)
{
    // The controls show a file's header within their own ranges; a later Zapiš writes back what
    // they show, as losar-cli join does.
    const SystemFileHeader shown = ControlsHeader::shown(header);
    m_method = shown.method;
    m_patternPanel->setPattern(shown.pattern);
    m_guaranteeButtons->button(shown.guaranteeIndex)->setChecked(true);
    m_rangePanel->showRanges(shown.ranges);
}

void MainWindow::reportFileError(const QString &fileName, const QString &reason, bool writing)
{
    const QString name = QDir::toNativeSeparators(fileName);
    const QString text = writing ? QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(name, reason)
                                 : QStringLiteral("Soubor „%1“ nelze otevřít.\n%2").arg(name, reason);
    QMessageBox::critical(this, QApplication::applicationName(), text);
}

namespace {

// Drives the progress window from the file functions' progress reports.
SystemFile::Progress progressWindow(ProgressWindow *window)
{
    return [window](int done, int total) {
        if (!window)
            return;
        if (!window->isVisible())
            window->start(total);
        window->bar()->setMaximum(std::max(1, total));
        window->bar()->setValue(std::min(done, std::max(1, total)));
    };
}

} // namespace

void MainWindow::reportReadError(const QString &fileName, const SystemFile::ReadError &error)
{
    if (error.kind == SystemFile::Error::BadFormat)
        showMessage(Texts::at(Texts::BadFileFormat), Message::OkOnly);
    else
        reportFileError(fileName, error.message, false);
}

void MainWindow::saveSystem()
{
    saveWithDialog();
}

bool MainWindow::saveWithDialog()
{
    const QString fileName = chooseFile(FileDialog::Save);
    if (fileName.isEmpty())
        return false;
    ProgressWindow *window = Windows::progressWindow();
    const Status saved = m_document->save(fileName, controlsHeader(), progressWindow(window));
    if (window)
        window->finish();
    if (!saved) {
        if (!saved.error().isEmpty()) // empty: the player chose not to save over a changed file
            reportFileError(fileName, saved.error(), true);
        return false;
    }
    return true;
}

void MainWindow::openSystem()
{
    if (!m_document->mayReplace())
        return;
    const QString fileName = chooseFile(FileDialog::Open);
    if (!fileName.isEmpty())
        loadSystemFile(fileName);
}

void MainWindow::openSystemFile(const QString &fileName)
{
    if (m_document->mayReplace())
        loadSystemFile(fileName);
}

void MainWindow::loadSystemFile(const QString &fileName)
{
    ProgressWindow *window = Windows::progressWindow();
    const SystemFile::ReadResult<SystemFileHeader> header =
        m_document->open(fileName, progressWindow(window));
    if (window)
        window->finish();
    if (!header) {
        reportReadError(fileName, header.error());
        return;
    }
    showHeader(header.value());
    m_grid->scrollToColumn(1);
}

void MainWindow::openFromCommandLine(const QString &fileName)
{
    if (QFileInfo(fileName).suffix().compare(QLatin1String("wyn"), Qt::CaseInsensitive) == 0)
        openResultsFile(fileName);
    else
        openSystemFile(fileName);
}

void MainWindow::openResultsFile(const QString &fileName)
{
    ResultsWindow *window = Windows::resultsWindow();
    if (!window)
        return;
    // Read as the window's Otevři reads it, but never from a FIFO or a device, which would hold
    // the program before its window could be used.
    // The longest history the reader accepts, trailing bytes of a partial record included.
    constexpr qint64 longest =
        qint64(ResultsFile::MaxRounds) * ResultsFile::RecordSize + ResultsFile::RecordSize - 1;
    const Result<QByteArray> bytes = RegularFile::read(fileName, longest);
    if (!bytes) {
        reportFileError(fileName, bytes.error(), false);
        return;
    }
    ResultsFile::ReadResult read = ResultsFile::parse(bytes.value());
    if (!read) {
        showMessage(ResultsFile::loadFailedText(), Message::OkOnly);
        return;
    }
    window->history().replace(std::move(read->rounds));
    window->history().recountAll();
    window->exec();
}

void MainWindow::setSaveQuestion(SystemDocument::Question question)
{
    if (question)
        m_document->setQuestion(std::move(question));
    else
        m_document->setQuestion([this](const QString &text) { return askToSave(text); });
}

SystemDocument::Answer MainWindow::askToSave(const QString &question)
{
    QMessageBox box(QMessageBox::Question, Texts::at(Texts::MessageTitle), question, QMessageBox::NoButton,
                    this);
    QPushButton *yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(Texts::at(Texts::Cancel), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return SystemDocument::Answer::Save;
    if (box.clickedButton() == no)
        return SystemDocument::Answer::Discard;
    return SystemDocument::Answer::Cancel;
}

void MainWindow::joinSystem()
{
    const QString fileName = chooseFile(FileDialog::Open);
    if (fileName.isEmpty())
        return;
    ProgressWindow *window = Windows::progressWindow();
    // Dodej adds to the system and replaces nothing, so it asks nothing.
    const SystemFile::ReadResult<Join::Outcome> joined = m_document->join(fileName, progressWindow(window));
    if (window)
        window->finish();
    if (!joined) {
        reportReadError(fileName, joined.error());
        return;
    }
    const Join::Outcome &result = joined.value();
    if (result.status == Join::Status::CapacityExceeded) {
        showMessage(TextColumns::overCapacityMessage(), Message::OkOnly);
        return;
    }
    // The joined columns are what the user wants to see; a join that added none leaves the view.
    if (result.added > 0)
        m_grid->scrollToColumn(result.before + 1);
}
