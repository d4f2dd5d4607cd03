// The main window as the hub of the program: each of its buttons opens its tool over the one
// current system, a tool's change reaches the main window by signal, and the economical reduction
// and the guarantee proof work from the window.

#include "ProgramWindows.h"
#include "app/MainWindow.h"
#include "systems/RangePanel.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"
#include "core/Texts.h"
#include "print/PrintWindow.h"
#include "results/ResultsWindow.h"
#include "systems/CurrentSystem.h"
#include "systems/SystemFile.h"
#include "systems/TipPatternPanel.h"
#include "tools/AnalysisWindow.h"
#include "tools/CostWindow.h"
#include "tools/RemoveAddWindow.h"
#include "tools/RoundTestWindow.h"

#include "FileBytes.h"
#include "ModalAnswer.h"
#include "TempSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

MainWindow *mainWindow()
{
    return Windows::mainWindow();
}

// A fresh system of the given mixed matches (all three tips each), full ranges, built.
void build(const QList<int> &matches, int guarantee, bool economical)
{
    setUpRun(matches, guarantee, economical);
    mainWindow()->start();
}

// Presses `button` and reports the class of the modal window it opened (closing it), or "" when
// none opened.
QString modalOpenedBy(QAbstractButton *button, QString *messageText = nullptr)
{
    QString opened;
    answerNextModal(
        [&](QWidget *modal) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            if (auto *box = qobject_cast<MessageDialog *>(modal)) {
                if (messageText)
                    *messageText = box->text();
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
            } else {
                static_cast<QDialog *>(modal)->reject();
            }
        },
        2000);
    button->click();
    return opened;
}

} // namespace

class TestMainWindowTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { Windows::destroyAll(); }
    void init();

    void buttonsOpenTheirTools_data();
    void buttonsOpenTheirTools();
    void toolsRefuseAnEmptySystem_data();
    void toolsRefuseAnEmptySystem();
    void removePassReachesTheCountLine();
    void economicalStartAndItsProof();
    void proofFindsABrokenGuarantee();
    void titleFollowsTheSystem();
    void closingAsksAboutUnsavedChanges_data();
    void closingAsksAboutUnsavedChanges();
    void fileNamedAtStartOpens();
    void winningsOnlyAtTheFirstActivation();

private:
    TempSettings m_settings;
    QTemporaryDir m_dir;
};

void TestMainWindowTools::initTestCase()
{
    Windows::setUpApplication();
    createWindowsWithHelpOff();
    mainWindow()->resize(1000, 700);
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestMainWindowTools::init()
{
    for (QWidget *tool : std::initializer_list<QWidget *>{Windows::costWindow(), Windows::removeAddWindow()})
        tool->hide();
    mainWindow()->setFileChooser({});
    // Replacing the system of an earlier case loses nothing a case needs: the answer is Ne.
    mainWindow()->setSaveQuestion([](const QString &) { return SystemDocument::Answer::Discard; });
}

void TestMainWindowTools::buttonsOpenTheirTools_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("modal");
    QTest::newRow("Výdaje: the cost, beside the main window") << "GradBtn2" << "CostWindow" << false;
    QTest::newRow("Test") << "GradBtn3" << "RoundTestWindow" << true;
    QTest::newRow("Analýza") << "GradBtn4" << "AnalysisWindow" << true;
    QTest::newRow("Odstraň: remove/add, beside the main window") << "GradBtn5" << "RemoveAddWindow" << false;
    QTest::newRow("Tisk") << "GradBtn7" << "PrintWindow" << true;
    QTest::newRow("Kalkul.") << "GradBtn12" << "ResultsWindow" << true;
}

void TestMainWindowTools::buttonsOpenTheirTools()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(bool, modal);
    build({1, 2}, 0, false);
    auto *b = mainWindow()->findChild<QAbstractButton *>(button);
    QVERIFY(b);
    if (modal) {
        QCOMPARE(modalOpenedBy(b), window);
        return;
    }
    b->click();
    QWidget *tool = window == QLatin1String("CostWindow") ? static_cast<QWidget *>(Windows::costWindow())
                                                      : static_cast<QWidget *>(Windows::removeAddWindow());
    QVERIFY(tool->isVisible());
    QVERIFY(!tool->isModal());
    // The main window stays usable beside it.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(mainWindow()->m_startButton->isEnabled());
}

void TestMainWindowTools::toolsRefuseAnEmptySystem_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Test") << "GradBtn3";
    QTest::newRow("Analýza") << "GradBtn4";
}

void TestMainWindowTools::toolsRefuseAnEmptySystem()
{
    QFETCH(QString, button);
    build({1, 2}, 0, false);
    mainWindow()->currentSystem().clear();
    QString text;
    QCOMPARE(modalOpenedBy(mainWindow()->findChild<QAbstractButton *>(button), &text), QStringLiteral("MessageDialog"));
    QCOMPARE(text, Texts::at(Texts::IncompleteTable));
}

void TestMainWindowTools::removePassReachesTheCountLine()
{
    build({1, 2}, 0, false);
    QCOMPARE(mainWindow()->countLine(), QStringLiteral("Kombinace: 9"));
    mainWindow()->m_removeAddButton->click();
    RemoveAddWindow *removeAdd = Windows::removeAddWindow();
    // No match toggled: every count is 0, inside "1"'s range 0..13, so every column meets the rule.
    removeAdd->m_onesBox->setChecked(true);
    removeAdd->m_removeButton->click();
    QCOMPARE(mainWindow()->countLine(), QStringLiteral("Pozostałych kombinacji: 0 (wszystkich kombinacji - 9)"));
    QCOMPARE(mainWindow()->system().selectedCount(), 0);
    removeAdd->m_addButton->click();
    QCOMPARE(mainWindow()->countLine(), QStringLiteral("Wszystkich kombinacji: 9"));
    // A click in the table words the line in the table's own texts again.
    mainWindow()->toggleColumn(3);
    QCOMPARE(mainWindow()->countLine(), QStringLiteral("Zbývajících kombinací: 8 (Všechny kombinace: 9)"));
}

void TestMainWindowTools::economicalStartAndItsProof()
{
    // Four open matches, guarantee 12: the greedy keeps 21 columns, the reduction finds the
    // perfect code of 9.
    build({1, 2, 3, 4}, 1, false);
    QCOMPARE(mainWindow()->system().columnCount(), 21);
    build({1, 2, 3, 4}, 1, true);
    QCOMPARE(mainWindow()->system().columnCount(), 9);
    QCOMPARE(mainWindow()->countLine(), QStringLiteral("Kombinace: 9"));

    // The file records the method in its reserved byte, and an opened file keeps it.
    const QString file = m_dir.filePath(QStringLiteral("eco.stp"));
    mainWindow()->setFileChooser([&](MainWindow::FileDialog) { return file; });
    mainWindow()->saveSystem();
    QCOMPARE(readAll(file).at(59), char(1));
    build({1, 2}, 0, false);
    mainWindow()->openSystem();
    const QString again = m_dir.filePath(QStringLiteral("again.stp"));
    mainWindow()->setFileChooser([&](MainWindow::FileDialog) { return again; });
    mainWindow()->saveSystem();
    QCOMPARE(readAll(again), readAll(file));

    QString text;
    answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        QVERIFY(box);
        text = box->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    mainWindow()->m_verifyAction->trigger();
    QCOMPARE(text, QStringLiteral("Záruka 12 platí: nejhorší z 81 výsledků má 12 zásahů."));

    // With the box ticked but guarantee 13 there is nothing to reduce: the full system.
    build({1, 2, 3, 4}, 0, true);
    QCOMPARE(mainWindow()->system().columnCount(), 81);
}

void TestMainWindowTools::proofFindsABrokenGuarantee()
{
    build({1, 2}, 1, false);
    QCOMPARE(mainWindow()->system().columnCount(), 3); // 11, 00, 22
    // Switched off, "00" leaves the result 00 to 11 and 22, which both miss both open matches: 11 hits.
    mainWindow()->toggleColumn(2);
    QString text;
    answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        QVERIFY(box);
        text = box->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    mainWindow()->m_verifyAction->trigger();
    QVERIFY2(text.startsWith(QStringLiteral("Záruka 12 neplatí: výsledek ")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(" má jen 11 zásahů.")), qPrintable(text));
}

void TestMainWindowTools::titleFollowsTheSystem()
{
    mainWindow()->currentSystem().clear();
    const QString file = m_dir.filePath(QStringLiteral("season.stp"));
    mainWindow()->setFileChooser([&](MainWindow::FileDialog) { return file; });
    mainWindow()->saveSystem();
    QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("season.stp — Losar 1 0 2"));

    // A run makes a system of no file yet, unsaved.
    build({1, 2}, 0, false);
    QVERIFY(mainWindow()->document().isModified());
    QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Neuložený systém* — Losar 1 0 2"));
    mainWindow()->saveSystem();
    QVERIFY(!mainWindow()->document().isModified());
    QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("season.stp — Losar 1 0 2"));

    // A click in the table changes it; a pass that changes no flag does not.
    mainWindow()->toggleColumn(1);
    QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("season.stp* — Losar 1 0 2"));
    mainWindow()->openSystem();
    QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("season.stp — Losar 1 0 2"));
    Windows::removeAddWindow()->m_drawsBox->setChecked(false);
    Windows::removeAddWindow()->m_onesBox->setChecked(false);
    Windows::removeAddWindow()->m_twosBox->setChecked(false);
    Windows::removeAddWindow()->m_removeButton->click();
    QVERIFY(!mainWindow()->document().isModified());
}

void TestMainWindowTools::closingAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Ano: saved, then closed") << "Ano" << true << true;
    QTest::newRow("Ne: closed, not saved") << "Ne" << true << false;
    QTest::newRow("Stornuj: stays open") << "Stornuj" << false << false;
}

void TestMainWindowTools::closingAsksAboutUnsavedChanges()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    // The window's own box this time.
    mainWindow()->setSaveQuestion({});
    build({1, 2, 3}, 0, false);
    const QString file = m_dir.filePath(QStringLiteral("asked-%1.stp").arg(answer));
    mainWindow()->setFileChooser([&](MainWindow::FileDialog) { return file; });
    QString asked;
    answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        asked = box->text();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == answer)
                b->click();
        }
    });
    const bool closed = mainWindow()->close();
    QCOMPARE(asked, QStringLiteral("Systém nebyl uložen. Uložit ho?"));
    QCOMPARE(closed, closes);
    QCOMPARE(QFile::exists(file), saved);
    // Put back for the tests that follow.
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    // Nothing unsaved: no question.
    mainWindow()->setFileChooser([&](MainWindow::FileDialog) { return file; });
    mainWindow()->saveSystem();
    QVERIFY(mainWindow()->close());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void TestMainWindowTools::fileNamedAtStartOpens()
{
    build({1, 2, 3, 4}, 0, false);
    const QString file = m_dir.filePath(QStringLiteral("start.stp"));
    mainWindow()->setFileChooser([&](MainWindow::FileDialog) { return file; });
    mainWindow()->saveSystem();
    mainWindow()->currentSystem().clear();
    Windows::openFromArguments({QStringLiteral("losar"), file});
    QCOMPARE(mainWindow()->system().columnCount(), 81);
    QCOMPARE(mainWindow()->document().fileName(), file);
    QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("start.stp — Losar 1 0 2"));
    // No argument: nothing is opened.
    mainWindow()->currentSystem().clear();
    Windows::openFromArguments({QStringLiteral("losar")});
    QVERIFY(mainWindow()->system().isEmpty());
}

void TestMainWindowTools::winningsOnlyAtTheFirstActivation()
{
    // The printing window reloads the settings on every opening; a file without the key turns the
    // winnings back on, but the first activation is long past.
    settings().PokazPomoc = true;
    mainWindow()->hide();
    mainWindow()->show();
    mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    QApplication::processEvents();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!mainWindow()->winningsShown());
    settings().PokazPomoc = false;
}

QTEST_MAIN(TestMainWindowTools)
#include "tst_mainwindowtools.moc"
