/*
 * Moves columns as text between the current system and a file or the clipboard, and tells the user
 * in Czech when that fails. Export and copy go outwards: they make sure a column is selected, then
 * have TextColumns format the table for the file or the clipboard. Import goes inwards through
 * choosing, reading and parsing, and a failure at one of these steps ends the command with a
 * message. The file is picked through a function the caller may supply, with the dialogs here as
 * the fallback.
 */
#include "systems/TextColumnsActions.h"

#include "ui/MessageDialog.h"
#include "systems/CurrentSystem.h"
#include "systems/RegularFile.h"
#include "systems/TipPatternPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

// For an export the filter is also the notation switch: chooseFile compares the selected filter
// with kLettersFilter, so the two texts must stay different.
const QString kDigitsFilter = QStringLiteral("Kombinace 1 0 2 (*.txt)");
const QString kLettersFilter = QStringLiteral("Kombinace 1 X 2 (*.txt)");

QString nothingSelectedText()
{
    return QStringLiteral("Žádná kombinace není vybrána.");
}

// File failures take the platform's reason, as the system file commands report theirs.
void reportFileError(QWidget *parent, const QString &fileName, const QString &reason, bool writing)
{
    const QString name = QDir::toNativeSeparators(fileName);
    // Both values go into one arg() call, which fills the places in a single pass: a file name
    // that itself contains "%2" is shown as it is and does not swallow the reason.
    const QString text = writing ? QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(name, reason)
                                 : QStringLiteral("Soubor „%1“ nelze otevřít.\n%2").arg(name, reason);
    QMessageBox::critical(parent, QApplication::applicationName(), text);
}

} // namespace

namespace TextColumnsActions {

QString exportCaption()
{
    return QStringLiteral("Export kombinací…");
}

QString importCaption()
{
    return QStringLiteral("Import kombinací…");
}

QString copyCaption()
{
    return QStringLiteral("Kopírovat vybrané kombinace");
}

// A cancelled dialog gives a default Choice, whose empty file name makes the callers return
// without a message.
Choice chooseFile(QWidget *parent, Dialog dialog)
{
    QFileDialog box(parent);
    // A name without a suffix gets this one, so the preset "kombinace" becomes "kombinace.txt".
    box.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog == Dialog::Export) {
        box.setWindowTitle(QStringLiteral("Export kombinací"));
        box.setNameFilters({kDigitsFilter, kLettersFilter});
        box.selectNameFilter(kDigitsFilter);
        box.selectFile(QStringLiteral("kombinace"));
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
    } else {
        box.setWindowTitle(QStringLiteral("Import kombinací"));
        box.setNameFilters({QStringLiteral("Kombinace (*.txt)"), QStringLiteral("Všechny soubory (*)")});
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    }
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return {};
    Choice choice;
    choice.fileName = box.selectedFiles().constFirst();
    // An import leaves the notation at its default, because the parser accepts both notations by
    // itself.
    if (dialog == Dialog::Export && box.selectedNameFilter() == kLettersFilter)
        choice.notation = TextColumns::Notation::Letters;
    return choice;
}

bool exportColumns(const CurrentSystem &system, QWidget *parent, const Chooser &choose)
{
    if (system.isEmpty() || system.table().selectedCount() == 0) {
        showMessage(nothingSelectedText(), Message::OkOnly);
        return false;
    }
    // An empty std::function tests as false, and then the standard dialog asks.
    const Choice choice = choose ? choose(Dialog::Export) : chooseFile(parent, Dialog::Export);
    if (choice.fileName.isEmpty())
        return false;
    // The window writes regular files only: a FIFO would hold it until someone read from it.
    Status written = RegularFile::checkWritable(choice.fileName);
    // `written` carries the first failure on: if the check of the target fails, nothing is
    // formatted or written, and the one branch below reports either fault.
    if (written)
        written = TextColumns::writeFile(choice.fileName, TextColumns::format(system.table(), choice.notation));
    if (!written) {
        reportFileError(parent, choice.fileName, written.error(), true);
        return false;
    }
    return true;
}

bool importColumns(CurrentSystem &system, QWidget *parent, TipPatternPanel *panel, const Chooser &choose)
{
    const Choice choice = choose ? choose(Dialog::Import) : chooseFile(parent, Dialog::Import);
    if (choice.fileName.isEmpty())
        return false;
    // Read from a regular file only, never waiting on a FIFO or a device; one byte past the bound
    // tells the parser the file is too long.
    const Result<QByteArray> bytes = RegularFile::read(choice.fileName, TextColumns::MaxFileSize);
    if (!bytes) {
        reportFileError(parent, choice.fileName, bytes.error(), false);
        return false;
    }
    const TextColumns::ReadResult read = TextColumns::parse(bytes.value());
    if (!read) {
        const TextColumns::ReadError error = read.error();
        // This kind holds just the system's reason, so the file name is put around it; the other
        // messages are complete sentences for the user.
        if (error.kind == TextColumns::Error::CannotOpen)
            reportFileError(parent, choice.fileName, error.message, false);
        else
            showMessage(error.message, Message::OkOnly);
        return false;
    }
    // First step that changes anything, reached with a fully parsed text. The pattern goes to the
    // panel before the system loads, so the panel is already up to date while load() runs.
    if (panel)
        panel->setPattern(read->pattern);
    system.load(read->toSystemFile());
    return true;
}

bool copySelected(const CurrentSystem &system, TextColumns::Notation notation)
{
    if (system.isEmpty() || system.table().selectedCount() == 0) {
        showMessage(nothingSelectedText(), Message::OkOnly);
        return false;
    }
    // Latin-1 is enough here, since the text consists of ASCII tips, brackets and line ends.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(TextColumns::format(system.table(), notation)));
    return true;
}

} // namespace TextColumnsActions
