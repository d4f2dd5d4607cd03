/*
 * Measures the message box and the progress window, which Windows creates once for the whole run,
 * so the cases share the same two objects. The layout cases set a kind and a text, call FormShow
 * directly and check the arithmetic of the positions. The answer cases go through ShowMBox, which
 * returns only after a callback prepared beforehand has dealt with the modal box. The last case
 * takes the progress bar through repeated start, step and finish.
 */
#include "ModalAnswer.h"
#include "app/Look.h"
#include "app/VT_Postep.h"
#include "app/Windows.h"
#include "app/uTMbox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

class TestMBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void createdWithTableTexts();
    void layout_data();
    void layout();
    void answers_data();
    void answers();
    void progressResetsOnEveryShowing();
};

void TestMBox::initTestCase()
{
    Windows::createAll();
}

void TestMBox::cleanupTestCase()
{
    Windows::destroyAll();
}

void TestMBox::createdWithTableTexts()
{
    TMBox *box = Windows::MBox();
    QCOMPARE(box->windowTitle(), QStringLiteral("Hlášení"));
    QCOMPARE(box->cancelButton()->text(), QStringLiteral("Stornuj"));
    QCOMPARE(box->okButton()->text(), QStringLiteral("OK"));
    // Read before another case sets a kind: Qt Test runs the cases in the order of their
    // declaration.
    QCOMPARE(box->kind(), 2);
    QCOMPARE(box->okButton()->size(), QSize(82, 30));
    QCOMPARE(box->label()->palette().color(QPalette::WindowText), QColor(249, 17, 64));
    QVERIFY(box->label()->font().bold());
    QCOMPARE(box->label()->font().pixelSize(), 13);
    // Restyled as the message box: white text on its own gradient.
    QCOMPARE(box->okButton()->beginColor(), QColor(221, 209, 165));
    QCOMPARE(box->okButton()->endColor(), QColor(144, 144, 139));
    QCOMPARE(box->okButton()->textStyle(), TGradBtn::TextStyle::Inset);
    QVERIFY(!box->okButton()->highlightColor().isValid());
}

void TestMBox::layout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    // States outright which texts must outgrow the least width of 301, so both branches of the
    // width rule are known to run.
    QTest::addColumn<bool>("wide");

    const QString longText =
        QStringLiteral("Tato zpráva je tak dlouhá, že se do nejmenší šířky okna zprávy nevejde ani náhodou.");
    QTest::newRow("short, OK only") << QStringLiteral("Vzor je prázdný") << 1 << false;
    QTest::newRow("short, OK and Stornuj") << QStringLiteral("Chceš určitě přerušit práci?") << 2 << false;
    QTest::newRow("short, kind 0 has both")
        << QStringLiteral("Test správného nastavení tiskárny") << 0 << false;
    QTest::newRow("long, OK only") << longText << 1 << true;
    QTest::newRow("long, OK and Stornuj") << longText << 2 << true;
}

void TestMBox::layout()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, wide);
    TMBox *box = Windows::MBox();
    box->setKind(kind);
    box->setText(text);
    // Called directly, so the box is measured without opening it and waiting for an answer.
    box->FormShow();

    const QLabel *label = box->label();
    const int labelWidth = label->width();
    // The label sizes itself to the one line of text.
    QCOMPARE(labelWidth, label->sizeHint().width());
    // A label 200 wide leaves the box at 301 and starts at 50.5, rounded to 51. At 271 both rules
    // agree: width 301, label at 15.
    if (labelWidth + 30 < 301) {
        QCOMPARE(box->width(), 301);
        QCOMPARE(label->x(), qRound((301 - labelWidth) / 2.0));
    } else {
        QCOMPARE(box->width(), labelWidth + 30);
        QCOMPARE(label->x(), 15);
    }
    QCOMPARE(box->width() > 301, wide);
    QCOMPARE(label->y(), 15);
    QCOMPARE(box->height(), label->height() + 30 + 75);

    // In a box 301 wide, OK alone starts at 109.5, rounded to 110. With Stornuj the pair spans
    // 180, so OK starts at 61 and Stornuj at 159.
    const int span = kind == 1 ? 82 : 82 + 16 + 82;
    QCOMPARE(box->okButton()->x(), qRound((box->width() - span) / 2.0));
    QCOMPARE(box->okButton()->y(), label->height() + 30);
    QCOMPARE(box->cancelButton()->isHidden(), kind == 1);
    if (kind != 1) {
        QCOMPARE(box->cancelButton()->x(), box->okButton()->x() + 82 + 16);
        QCOMPARE(box->cancelButton()->y(), box->okButton()->y());
    }
}

void TestMBox::answers_data()
{
    // The object name of the button, not its text: Stornuj is found as "NOK".
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << QStringLiteral("OK") << 1;
    QTest::newRow("Stornuj") << QStringLiteral("NOK") << 2;
    QTest::newRow("closed without a button") << QString() << 2;
}

void TestMBox::answers()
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
    QCOMPARE(ShowMBox(QStringLiteral("Chceš určitě přerušit práci?"), 2), result);
    // Escape and Stornuj both give 2, so the result alone would not show that the callback ran.
    QVERIFY(answered);
    QVERIFY(!Windows::MBox()->isVisible());
}

void TestMBox::progressResetsOnEveryShowing()
{
    TPostep *progress = Windows::Postep();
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
    // A step without a number counts as one: 1 + 3 = 4.
    progress->step();
    progress->step(3);
    QCOMPARE(progress->bar()->value(), 4);
    progress->finish();
    // A plain show, without start, must clear the 4 left from before.
    progress->show();
    QCOMPARE(progress->bar()->value(), 0);
    progress->finish();
}

QTEST_MAIN(TestMBox)
#include "tst_mbox.moc"
