#include "ModalAnswer.h"
#include "ui/Look.h"
#include "ui/ProgressWindow.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

class TestMessageDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void createdWithTableTexts();
    void titleBarOnly();
    void layout_data();
    void layout();
    void answers_data();
    void answers();
    void noBoxDeclines();
    void everyQuestionStartsAtOk_data();
    void everyQuestionStartsAtOk();
    void progressResetsOnEveryShowing();
    void progressLabels_data();
    void progressLabels();
};

void TestMessageDialog::initTestCase()
{
    Windows::createAll();
}

void TestMessageDialog::cleanupTestCase()
{
    Windows::destroyAll();
}

void TestMessageDialog::createdWithTableTexts()
{
    MessageDialog *box = Windows::messageDialog();
    QCOMPARE(box->windowTitle(), QStringLiteral("Hlášení"));
    QCOMPARE(box->cancelButton()->text(), QStringLiteral("Stornuj"));
    QCOMPARE(box->okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(box->kind(), Message::OkCancel);
    QCOMPARE(box->okButton()->size(), QSize(82, 30));
    QCOMPARE(box->label()->palette().color(QPalette::WindowText), QColor(249, 17, 64));
    QVERIFY(box->label()->font().bold());
    QCOMPARE(box->label()->font().pixelSize(), 13);
    // Restyled as the message box: white text on its own gradient.
    QCOMPARE(box->okButton()->beginColor(), QColor(221, 209, 165));
    QCOMPARE(box->okButton()->endColor(), QColor(144, 144, 139));
    QCOMPARE(box->okButton()->textStyle(), GradientButton::TextStyle::Inset);
    QVERIFY(!box->okButton()->highlightColor().isValid());
}

void TestMessageDialog::titleBarOnly()
{
    MessageDialog *box = Windows::messageDialog();
    box->setKind(Message::OkOnly);
    box->setText(QStringLiteral("Vzor je prázdný"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Nothing of the window system's: no system menu, no close, minimise or maximise button.
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        QVERIFY(!flags.testFlag(button));
    // Its own title bar across the top carries the title; the label and buttons stand under it.
    QCOMPARE(box->clientArea()->geometry(),
             QRect(0, MessageDialog::TitleHeight, box->width(), box->height() - MessageDialog::TitleHeight));
    const QImage image = box->grab().toImage();
    bool white = false;
    for (int x = 0; x < box->width() && !white; ++x)
        for (int y = 2; y < MessageDialog::TitleHeight - 2 && !white; ++y)
            white = image.pixelColor(x, y) == QColor(Qt::white);
    QVERIFY2(white, "no title text");
    QCOMPARE(image.pixelColor(3, 3).value() < 170, true);
    // The title bar moves the box as a window manager's would.
    const QPoint before = box->pos();
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(box, QPoint(60, 40));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(60, 40));
    QTRY_COMPARE(box->pos(), before + QPoint(40, 30));
    // A press under the title bar moves nothing.
    QTest::mousePress(box->clientArea(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(box->clientArea(), QPoint(45, 35));
    QTest::mouseRelease(box->clientArea(), Qt::LeftButton, {}, QPoint(45, 35));
    QCOMPARE(box->pos(), before + QPoint(40, 30));
    box->hide();
}

void TestMessageDialog::layout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("wide");

    const QString longText =
        QStringLiteral("Tato zpráva je tak dlouhá, že se do nejmenší šířky okna zprávy nevejde ani náhodou.");
    QTest::newRow("short, OK only") << QStringLiteral("Vzor je prázdný") << int(Message::OkOnly) << false;
    QTest::newRow("short, OK and Stornuj") << QStringLiteral("Chceš určitě přerušit práci?") << int(Message::OkCancel) << false;
    QTest::newRow("short, kind 0 has both")
        << QStringLiteral("Test správného nastavení tiskárny") << 0 << false;
    QTest::newRow("long, OK only") << longText << int(Message::OkOnly) << true;
    QTest::newRow("long, OK and Stornuj") << longText << int(Message::OkCancel) << true;
}

void TestMessageDialog::layout()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, wide);
    MessageDialog *box = Windows::messageDialog();
    box->setKind(Message::Kind(kind));
    box->setText(text);
    // Shown, so the window system frames it: the sizes of the rule are those of the framed window.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));

    const QLabel *label = box->label();
    const int labelWidth = label->width();
    // The label sizes itself to the one line of text.
    QCOMPARE(labelWidth, label->sizeHint().width());
    const int outerWidth = labelWidth + 30 < 301 ? 301 : labelWidth + 30;
    const QSize outer(outerWidth, label->height() + 30 + 75);
    // The outer size, title bar and borders included, follows the rule; the client area is what the
    // frame leaves of it, so no empty band is left under the buttons.
    QCOMPARE(box->outerSize(), outer);
    QCOMPARE(box->frameGeometry().size(), outer);
    const QMargins frame = box->windowHandle()->frameMargins();
    QCOMPARE(box->size(), outer.shrunkBy(frame));
    if (labelWidth + 30 < 301)
        QCOMPARE(label->x(), qRound((301 - labelWidth) / 2.0));
    else
        QCOMPARE(label->x(), 15);
    QCOMPARE(outerWidth > 301, wide);
    QCOMPARE(label->y(), 15);

    const int span = kind == Message::OkOnly ? 82 : 82 + 16 + 82;
    QCOMPARE(box->okButton()->x(), qRound((outerWidth - span) / 2.0));
    QCOMPARE(box->okButton()->y(), label->height() + 30);
    QCOMPARE(box->cancelButton()->isHidden(), kind == 1);
    if (kind != 1) {
        QCOMPARE(box->cancelButton()->x(), box->okButton()->x() + 82 + 16);
        QCOMPARE(box->cancelButton()->y(), box->okButton()->y());
    }
    // Every button stands whole inside the client area, under the title bar.
    QVERIFY(box->rect().contains(box->clientArea()->geometry()));
    for (const QWidget *b :
         {static_cast<QWidget *>(box->okButton()), static_cast<QWidget *>(box->cancelButton())}) {
        if (!b->isHidden())
            QVERIFY(box->clientArea()->rect().contains(b->geometry()));
    }
    box->hide();
}

void TestMessageDialog::answers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << QStringLiteral("OK") << int(Message::Ok);
    QTest::newRow("Stornuj") << QStringLiteral("NOK") << int(Message::Cancel);
    QTest::newRow("closed without a button") << QString() << int(Message::Cancel);
}

void TestMessageDialog::answers()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    bool answered = false;
    answerNextModal([&](QWidget *modal) {
        answered = true;
        if (button.isEmpty()) {
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        auto *b = modal->findChild<QPushButton *>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    });
    QCOMPARE(int(showMessage(QStringLiteral("Chceš určitě přerušit práci?"), Message::OkCancel)), result);
    QVERIFY(answered);
    QVERIFY(!Windows::messageDialog()->isVisible());
}

// A question asked with no box to show it in (before the windows exist, or after they are gone) is
// declined, never answered with OK.
void TestMessageDialog::noBoxDeclines()
{
    QCOMPARE(messageBox(), Windows::messageDialog());
    setMessageBox(nullptr);
    const Message::Answer answer = showMessage(QStringLiteral("Chceš určitě přerušit práci?"), Message::OkCancel);
    setMessageBox(Windows::messageDialog());
    QCOMPARE(answer, Message::Cancel);
}

void TestMessageDialog::everyQuestionStartsAtOk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("before"); // how the question before was answered
    // The program's questions, each after one answered otherwise.
    QTest::newRow("Stop after Stornuj") << QStringLiteral("Chceš určitě přerušit práci?") << int(Message::OkCancel)
                                        << QStringLiteral("Stornuj");
    QTest::newRow("Stop after Stornuj by the keyboard")
        << QStringLiteral("Chceš určitě přerušit práci?") << int(Message::OkCancel) << QStringLiteral("Tab Space");
    QTest::newRow("Stop after Escape") << QStringLiteral("Chceš určitě přerušit práci?") << int(Message::OkCancel)
                                       << QStringLiteral("Escape");
    QTest::newRow("printer test page after Stornuj") << QStringLiteral("Test správného nastavení tiskárny") << 0
                                                     << QStringLiteral("Stornuj");
    QTest::newRow("a message after a question answered Stornuj")
        << QStringLiteral("Tabulka  s výsledky je neúplná.") << int(Message::OkOnly) << QStringLiteral("Stornuj");
}

void TestMessageDialog::everyQuestionStartsAtOk()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, before);
    MessageDialog *box = Windows::messageDialog();
    bool tabbedToCancel = false;
    answerNextModal([&](QWidget *modal) {
        if (before == QLatin1String("Stornuj")) {
            QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
        } else if (before == QLatin1String("Escape")) {
            box->cancelButton()->setFocus();
            QTest::keyClick(modal, Qt::Key_Escape);
        } else {
            // Tab from OK to Stornuj, Space on it. (The box is always answered, even when the
            // focus is not where it should be, so a failing test never leaves it open.)
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Tab);
            tabbedToCancel = modal->focusWidget() == box->cancelButton();
            QTest::keyClick(box->cancelButton(), Qt::Key_Space);
        }
    });
    QCOMPARE(showMessage(QStringLiteral("Chceš určitě přerušit práci?"), Message::OkCancel), Message::Cancel);
    if (before == QLatin1String("Tab Space"))
        QVERIFY(tabbedToCancel);

    // The next box: OK has the focus and is the default, so Enter answers OK.
    bool startedAtOk = false;
    answerNextModal([&](QWidget *modal) {
        startedAtOk = modal->focusWidget() == box->okButton() && box->okButton()->isDefault() &&
                      !box->cancelButton()->isDefault();
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
    });
    QCOMPARE(showMessage(text, Message::Kind(kind)), Message::Ok);
    QVERIFY(startedAtOk);
}

void TestMessageDialog::progressResetsOnEveryShowing()
{
    ProgressWindow *progress = Windows::progressWindow();
    QCOMPARE(progress->windowTitle(), QStringLiteral("Postęp"));
    // The bar takes ranges far beyond 16 bits.
    progress->start(400001);
    QCOMPARE(progress->bar()->maximum(), 400001);
    QCOMPARE(progress->bar()->value(), 0);
    progress->bar()->setValue(400001);
    progress->finish();
    QVERIFY(!progress->isVisible());

    progress->start(10);
    QCOMPARE(progress->bar()->value(), 0);
    progress->step();
    progress->step(3);
    QCOMPARE(progress->bar()->value(), 4);
    progress->finish();
    progress->show();
    QCOMPARE(progress->bar()->value(), 0);
    progress->finish();
}

void TestMessageDialog::progressLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("leftOfBar");
    QTest::newRow("0%") << QStringLiteral("Label1") << QStringLiteral("0%") << true;
    QTest::newRow("100%") << QStringLiteral("Label2") << QStringLiteral("100%") << false;
}

void TestMessageDialog::progressLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, leftOfBar);
    ProgressWindow *progress = Windows::progressWindow();
    progress->start(10);
    QCOMPARE(progress->size(), QSize(209, 43));
    const QProgressBar *bar = progress->bar();
    QCOMPARE(bar->width(), 150);
    QVERIFY(progress->rect().contains(bar->geometry()));

    const auto *label = progress->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QVERIFY(label->isVisible());
    // At its full width, inside the window, and beside the bar rather than under it.
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    QVERIFY2(progress->rect().contains(label->geometry()), qPrintable(text));
    QVERIFY(!label->geometry().intersects(bar->geometry()));
    QCOMPARE(label->geometry().right() < bar->x(), leftOfBar);
    progress->finish();
}

QTEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
