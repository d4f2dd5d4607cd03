// Not a test of its own: tst_modalguard runs it and reads its report. Two of its cases meet a box
// that nobody answers and must fail, quickly and with the box's text; the others must pass.
#include "ModalAnswer.h"
#include "ModalGuard.h"
#include "ProgramWindows.h"
#include "TempSettings.h"
#include "app/MainWindow.h"
#include "app/Windows.h"
#include "systems/CurrentSystem.h"
#include "ui/MessageDialog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

class ProbeModalGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A short grace keeps the probe quick; the first guard installed is the one that counts.
        failOnUnexpectedModals(200);
        Windows::setUpApplication();
        createWindowsWithHelpOff();
    }
    void cleanupTestCase() { Windows::destroyAll(); }

    void unansweredMessageBox()
    {
        QCOMPARE(showMessage(QStringLiteral("Nečekané hlášení"), Message::OkOnly), Message::Cancel);
    }

    void unansweredSaveQuestion()
    {
        MainWindow *form = Windows::mainWindow();
        std::vector<std::uint8_t> codes(13, 2);
        form->currentSystem().takeGenerated(codes, 1);
        // Closed unanswered, the question keeps the system, as Stornuj does.
        QVERIFY(!form->document().mayReplace());
    }

    void answeredBoxPasses()
    {
        answerNextModal([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
        QCOMPARE(showMessage(QStringLiteral("Očekávané hlášení"), Message::OkOnly), Message::Ok);
    }

    void shownModalWindowIsLeftAlone()
    {
        QDialog dialog(Windows::mainWindow());
        dialog.setModal(true);
        dialog.show();
        const int before = modalGuardLooks();
        QTRY_VERIFY_WITH_TIMEOUT(modalGuardLooks() > before, 10000);
        QVERIFY(dialog.isVisible());
    }

    void busyInsideAnsweredBoxPasses()
    {
        // The answer works inside the box, letting events through, for longer than the grace:
        // the box is being dealt with, not forgotten.
        QDialog dialog(Windows::mainWindow());
        bool stillOpen = false;
        answerNextModal([&](QWidget *modal) {
            const int before = modalGuardLooks();
            while (modalGuardLooks() == before)
                QCoreApplication::processEvents();
            stillOpen = modal->isVisible();
            static_cast<QDialog *>(modal)->accept();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(stillOpen);
    }

    void nothingIsLeftOpen() { QCOMPARE(QApplication::activeModalWidget(), nullptr); }

private:
    TempSettings m_settings;
};

QTEST_MAIN(ProbeModalGuard)
#include "modalguard_probe.moc"
