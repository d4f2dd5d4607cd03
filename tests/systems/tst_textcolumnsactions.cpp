/*
 * Runs the export, import and clipboard actions for text columns against a real CurrentSystem and
 * TipPatternPanel. Most tests pass in a function in place of the file dialog, which returns a name
 * and a notation, so no window has to be operated; an empty Choice means the user cancelled.
 * Message boxes do open, and since they block the caller, their answer is arranged before the
 * action is called. init() rebuilds the same three columns before each test, while the folder and
 * the application's windows are shared by them all.
 */
#include "FileBytes.h"
#include "ModalAnswer.h"
#include "TempSettings.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"
#include "systems/Cells.h"
#include "systems/CurrentSystem.h"
#include "systems/TextColumnsActions.h"
#include "systems/TipPatternPanel.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using TextColumnsActions::Choice;
using TextColumnsActions::Dialog;

namespace {

// Three columns: match 1 varies 1, 0, 2; match 2 holds the fixed double "10"; the rest are "1".
std::vector<std::uint8_t> threeColumns()
{
    // Gives 3 * 13 = 39 codes, column after column, the order takeGenerated() receives them in.
    std::vector<std::uint8_t> codes;
    // The index follows the order of the buttons and not the value of the tip: 0 is "1", 1 is "0"
    // and 2 is "2".
    for (int digit = 0; digit < 3; ++digit) {
        codes.push_back(Cells::codeOfDigit(digit));
        codes.push_back(Cells::codeOf(QStringLiteral("10")));
        for (int m = 3; m <= Cells::Matches; ++m)
            codes.push_back(Cells::codeOfDigit(Cells::Digit1));
    }
    return codes;
}

// Answers the next modal box by remembering its text and pressing OK (or closing it).
void answerWithText(QString *text)
{
    // Has to be called before the action that opens the box, as that call does not return until
    // the box closes. The string is written through the pointer at that moment, so it must still
    // exist then.
    answerNextModal([text](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            *text = box->text();
            box->accept();
            return;
        }
        // A dialog other than a QMessageBox is read through the first label found in it and closed
        // with Escape.
        if (auto *label = modal->findChild<QLabel *>())
            *text = label->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
}

} // namespace

// The windows are created once for the whole class; the system and the panel are made anew by
// init() for each test and each data row.
class TestTextColumnsActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void exportsSelectedColumns_data();
    void exportsSelectedColumns();
    void exportWithNothingSelected();
    void exportThatCannotBeWritten();
    void importReplacesSystemAndShowsPattern();
    void badImportChangesNothing_data();
    void badImportChangesNothing();
    void cancelledDialogsDoNothing();
    void copiesSelectedToClipboard();
    void standardDialogGivesNotationOfFilter();

private:
    TempSettings m_settings;
    QTemporaryDir m_dir;
    std::unique_ptr<CurrentSystem> m_system;
    std::unique_ptr<TipPatternPanel> m_panel;
};

void TestTextColumnsActions::initTestCase()
{
    Windows::createAll();
    QVERIFY(m_dir.isValid());
}

void TestTextColumnsActions::cleanupTestCase()
{
    // Released here rather than by the destructor, which runs after this function, when the
    // application's windows would already be gone.
    m_panel.reset();
    m_system.reset();
    Windows::destroyAll();
}

void TestTextColumnsActions::init()
{
    m_panel.reset();
    m_system = std::make_unique<CurrentSystem>();
    m_system->takeGenerated(threeColumns(), 3);
    m_panel = std::make_unique<TipPatternPanel>();
}

void TestTextColumnsActions::exportsSelectedColumns_data()
{
    QTest::addColumn<TextColumns::Notation>("notation");
    QTest::addColumn<QByteArray>("expected");
    // With the flags 1, 0, 1 the middle column is left out. Each line has 13 tips: the single one,
    // the double in brackets and eleven times 1. The letters differ just in writing X for 0.
    QTest::newRow("1 0 2") << TextColumns::Notation::Digits
                           << QByteArray("1(10)11111111111\n2(10)11111111111\n");
    QTest::newRow("1 X 2") << TextColumns::Notation::Letters
                           << QByteArray("1(1X)11111111111\n2(1X)11111111111\n");
}

void TestTextColumnsActions::exportsSelectedColumns()
{
    QFETCH(TextColumns::Notation, notation);
    QFETCH(QByteArray, expected);
    const std::uint8_t flags[] = {1, 0, 1};
    m_system->setFlags(1, flags);
    const QString name = m_dir.filePath(QStringLiteral("export.txt"));
    QList<Dialog> asked;
    // Notes which dialog was asked for, so the test also sees that the question came once and for
    // an export.
    const bool done = TextColumnsActions::exportColumns(*m_system, nullptr, [&](Dialog d) {
        asked += d;
        return Choice{name, notation};
    });
    QVERIFY(done);
    QCOMPARE(asked, QList<Dialog>{Dialog::Export});
    QCOMPARE(readAll(name), expected);
}

void TestTextColumnsActions::exportWithNothingSelected()
{
    const std::uint8_t none[] = {0, 0, 0};
    m_system->setFlags(1, none);
    bool asked = false;
    QString shown;
    answerWithText(&shown);
    // The selection is checked before the file name is asked for, so the function given here must
    // not run at all.
    QVERIFY(!TextColumnsActions::exportColumns(*m_system, nullptr, [&](Dialog) {
        asked = true;
        return Choice{m_dir.filePath(QStringLiteral("none.txt")), TextColumns::Notation::Digits};
    }));
    QCOMPARE(shown, QStringLiteral("Žádná kombinace není vybrána."));
    QVERIFY(!asked);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.txt"))));
}

void TestTextColumnsActions::exportThatCannotBeWritten()
{
    // The folders in the path do not exist, so the file cannot be created. No flags are set here:
    // the test relies on the columns from init() being selected, as otherwise it would get the
    // message about an empty selection.
    const QString nowhere = m_dir.filePath(QStringLiteral("no/folder/x.txt"));
    QString shown;
    answerWithText(&shown);
    QVERIFY(!TextColumnsActions::exportColumns(*m_system, nullptr, [&](Dialog) {
        return Choice{nowhere, TextColumns::Notation::Digits};
    }));
    QVERIFY2(shown.startsWith(QStringLiteral("Soubor „")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("nelze zapsat.")));
    QVERIFY(!QFile::exists(nowhere));
}

void TestTextColumnsActions::importReplacesSystemAndShowsPattern()
{
    const QString name = m_dir.filePath(QStringLiteral("import.txt"));
    // The text mixes what an import has to cope with: a comment, an empty line, CRLF endings,
    // spaces between groups, X for 0 and a bracketed double with a small x. Two columns remain.
    QVERIFY(
        TextColumns::writeFile(name, "# tiket\r\n1X2 1X2 1X2 1X2 1\r\n\r\n2X2 1X2 1X2 1X2 (1x)\r\n").ok());
    // One column of the old system is selected, so the 2 selected afterwards can come only from
    // the import.
    const std::uint8_t flags[] = {0, 1, 0};
    m_system->setFlags(1, flags);

    // The spies are attached after setFlags(), whose own signals would otherwise be counted.
    QSignalSpy resets(m_system.get(), &CurrentSystem::reset);
    QSignalSpy lines(m_system.get(), &CurrentSystem::countLineChanged);
    QVERIFY(TextColumnsActions::importColumns(*m_system, nullptr, m_panel.get(), [&](Dialog d) {
        // A request for any other dialog gets an empty name, which counts as cancelled and makes
        // the import fail.
        return Choice{d == Dialog::Import ? name : QString(), {}};
    }));
    QCOMPARE(resets.size(), 1);
    const SystemTable &t = m_system->table();
    QCOMPARE(t.columnCount(), 2);
    QCOMPARE(t.selectedCount(), 2);
    QCOMPARE(t.dataColumnCount(), 2);
    QVERIFY(t.flag(1) && t.flag(2));
    // The first line reads 1, X, 2 and so on, so match 2 holds X, shown as "0".
    QCOMPARE(t.cellText(1, 2), QStringLiteral("0"));
    QCOMPARE(t.cellText(2, 1), QStringLiteral("2"));
    QCOMPARE(t.cellText(2, 13), QStringLiteral("10"));
    // With everything selected the line gives just the total.
    QCOMPARE(m_system->countLine(), QStringLiteral("Všechny kombinace: 2"));
    QCOMPARE(lines.size(), 1);

    // The panel: match 1 mixed over "1" and "2", match 13 mixed over "1" and "0", the rest fixed.
    QVERIFY(m_panel->isMixed(1));
    QCOMPARE(m_panel->tipsText(1), QStringLiteral("12"));
    QVERIFY(!m_panel->isMixed(2));
    QCOMPARE(m_panel->tipsText(2), QStringLiteral("0"));
    QVERIFY(m_panel->isMixed(13));
    QCOMPARE(m_panel->tipsText(13), QStringLiteral("10"));
    QVERIFY(m_panel->button(13, 1)->isChecked() && m_panel->button(13, 0)->isChecked());
    QVERIFY(!m_panel->button(13, 2)->isChecked());
}

void TestTextColumnsActions::badImportChangesNothing_data()
{
    QTest::addColumn<QByteArray>("text"); // empty: no file at all
    QTest::addColumn<QString>("message"); // the start of what the user reads
    // Empty lines count in the number shown, so the line with five tips is the third. The good
    // first line must not be imported either.
    QTest::newRow("bad line") << QByteArray("1021021021021\n\n10210\n")
                              << QStringLiteral("Řádek 3 neobsahuje 13 tipů: „10210“");
    QTest::newRow("no columns") << QByteArray("# nic\n")
                                << QStringLiteral("Soubor neobsahuje žádnou kombinaci.");
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("Soubor „");
}

void TestTextColumnsActions::badImportChangesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const QString name = m_dir.filePath(QStringLiteral("bad.txt"));
    // The folder is shared by all rows, so the file of the previous one has to go, or the row for
    // the missing file would find it.
    QFile::remove(name);
    if (!text.isEmpty())
        QVERIFY(TextColumns::writeFile(name, text).ok());
    // A pattern unlike that of a new panel, so that both a cleared and a rewritten panel would be
    // noticed.
    TipPattern before;
    before.setMixed(5, true);
    before.setButton(5, 2, true);
    m_panel->setPattern(before);
    const QString lineBefore = m_system->countLine();

    QSignalSpy resets(m_system.get(), &CurrentSystem::reset);
    QString shown;
    answerWithText(&shown);
    QVERIFY(!TextColumnsActions::importColumns(*m_system, nullptr, m_panel.get(), [&](Dialog) {
        return Choice{name, {}};
    }));
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(m_system->table().columnCount(), 3);
    QCOMPARE(m_system->countLine(), lineBefore);
    QCOMPARE(m_panel->pattern(), before);
}

void TestTextColumnsActions::cancelledDialogsDoNothing()
{
    QSignalSpy resets(m_system.get(), &CurrentSystem::reset);
    // No answer to a message box is prepared, as cancelling must not bring one up.
    const auto cancel = [](Dialog) { return Choice{}; };
    QVERIFY(!TextColumnsActions::exportColumns(*m_system, nullptr, cancel));
    QVERIFY(!TextColumnsActions::importColumns(*m_system, nullptr, m_panel.get(), cancel));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(m_system->table().columnCount(), 3);
}

void TestTextColumnsActions::copiesSelectedToClipboard()
{
    const std::uint8_t flags[] = {0, 1, 1};
    m_system->setFlags(1, flags);
    // Emptied first, so that the text found afterwards must come from this copy.
    QGuiApplication::clipboard()->clear();
    QVERIFY(TextColumnsActions::copySelected(*m_system));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0(10)11111111111\n2(10)11111111111\n"));
    QVERIFY(TextColumnsActions::copySelected(*m_system, TextColumns::Notation::Letters));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("X(1X)11111111111\n2(1X)11111111111\n"));

    // With nothing selected the user is told so and the clipboard keeps what it had.
    const std::uint8_t none[] = {0, 0, 0};
    m_system->setFlags(1, none);
    QString shown;
    answerWithText(&shown);
    QVERIFY(!TextColumnsActions::copySelected(*m_system));
    QCOMPARE(shown, QStringLiteral("Žádná kombinace není vybrána."));
    // Still the text of the copy with letters, since the refused one came to nothing.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("X(1X)11111111111\n2(1X)11111111111\n"));
}

void TestTextColumnsActions::standardDialogGivesNotationOfFilter()
{
    const QString name = m_dir.filePath(QStringLiteral("dialog.txt"));
    QString title;
    QStringList filters;
    // Runs while chooseFile() is waiting in its dialog, and fills in the variables that are
    // compared after it returns.
    answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QFileDialog *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        filters = box->nameFilters();
        // The second filter stands for the letters, so the notation follows from the filter and
        // not from the file name. With a shorter list value(1) gives an empty string instead of
        // reading past the end.
        box->selectNameFilter(filters.value(1));
        box->selectFile(name);
        // QFileDialog hides its accept(); through the base class it runs all the same.
        static_cast<QDialog *>(box)->accept();
    });
    const Choice choice = TextColumnsActions::chooseFile(nullptr, Dialog::Export);
    QCOMPARE(title, QStringLiteral("Export kombinací"));
    QCOMPARE(filters, (QStringList{QStringLiteral("Kombinace 1 0 2 (*.txt)"),
                                   QStringLiteral("Kombinace 1 X 2 (*.txt)")}));
    QCOMPARE(choice.fileName, name);
    QCOMPARE(choice.notation, TextColumns::Notation::Letters);
}

QTEST_MAIN(TestTextColumnsActions)
#include "tst_textcolumnsactions.moc"
