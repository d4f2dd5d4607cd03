/*
 * Works one settings dialog with real key and mouse events and checks three things: what its
 * controls show, what lands in the shared settings() object, and what is written to the ini file.
 * The dialog is built once and reused, while init() clears the file and resets the settings before
 * a case or data row starts. Cases that need the dialog open go through run(), which executes it
 * modally and does the work from inside its event loop. Settings therefore have to be in place
 * before run() is called, and results are carried out of the callback in local variables and
 * mostly compared afterwards.
 */
#include "ProgramWindows.h"
#include "ModalAnswer.h"
#include "TempSettings.h"
#include "core/IniFile.h"
#include "ui/Look.h"
#include "core/Settings.h"
#include "core/SystemReasons.h"
#include "app/SettingsDialog.h"
#include "app/Windows.h"
#include "systems/RegularFile.h"
#include "ui/MessageDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTest>

#include "FileBytes.h"
#include "Fifo.h"

#include <cerrno>
#include <sys/stat.h>
#include <QTimer>

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Reads the file from disk again on every call, so it sees what was saved and not what is in
// memory. An absent key gives "<missing>", which keeps it apart from a key with an empty value and
// names the trouble in a failed comparison.
QString iniValue(const QString &path, const QString &section, const QString &key)
{
    return IniFile::fromBytes(readAll(path)).value(section, key).value_or(u"<missing>"_s);
}

// A file of the user's with a comment of their own, so "untouched" can be checked byte for byte.
const QByteArray StoredFile = "[Koszty]\nKoszt zakladu=0.80\n; my own note\n[Konfig]\nPokaz pomoc=1\n";

// Answers the next message box with OK and keeps its text.
void answerMessage(QString *text)
{
    // This only registers the answer, so it has to be called before the click that opens the box.
    // The pointer is used later, when the box appears, so the caller's string must still exist
    // then.
    answerNextModal([text](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        // A failed check returns from this lambda alone. The caller's text then stays empty, so
        // its own comparison with the expected message fails as well.
        QVERIFY(box);
        *text = box->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: the first two once around the whole run, init() before
    // every case and again before every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();

    // A slot with the _data ending supplies the rows for the case of the same name and is not run
    // as a case itself.
    void captions_data();
    void captions();
    void createdWithItsLook();
    void layout();
    void tabOrder();

    void activation_data();
    void activation();
    void okStoresAndSaves_data();
    void okStoresAndSaves();
    void untouchedFieldKeepsEveryBit_data();
    void untouchedFieldKeepsEveryBit();
    void field_data();
    void field();
    void badFieldIsReported_data();
    void badFieldIsReported();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void failedSaveKeepsDialogOpen();
    void fifoInPlaceIsRefusedAtOnce();

private:
    // Opens the dialog modally as the menu does, lets `act` work in it and returns its result.
    // `act` must close the dialog; if it does not (a failed check), the dialog is cancelled.
    int run(const std::function<void(SettingsDialog *)> &act);

    // Supplies the path of the ini file that the cases write, replace by a folder or a FIFO, and
    // read back.
    TempSettings m_temp;
    // Shared by the cases, so later ones also check that a dialog already shown and closed starts
    // afresh.
    std::unique_ptr<SettingsDialog> m_dialog;
};

void TestSettingsDialog::initTestCase()
{
    // The user's locale writes decimals with a comma; the file must not.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    createWindowsWithHelpOff();
    m_dialog = std::make_unique<SettingsDialog>();
}

void TestSettingsDialog::cleanupTestCase()
{
    // Reset by hand so that the dialog goes before the program's windows do. Left to the
    // destructor of the test object, it would outlive destroyAll().
    m_dialog.reset();
    Windows::destroyAll();
}

void TestSettingsDialog::init()
{
    // A failed case can leave a folder with something in it at this path, and QFile::remove() does
    // not delete folders, hence the two ways. A leftover FIFO takes the second one.
    QFileInfo ini(m_temp.iniPath());
    if (ini.isDir())
        QDir(ini.filePath()).removeRecursively();
    else
        QFile::remove(ini.filePath());
    // Cases that set nothing themselves rely on these defaults: okStoresAndSaves() expects Up to
    // step 50 to 51 and a single click to turn the winnings flag off.
    settings() = Settings();
}

// The callback is registered first because exec() does not return until the dialog closes; `act`
// runs inside that call. The return value is the dialog's result code, Accepted or Rejected.
int TestSettingsDialog::run(const std::function<void(SettingsDialog *)> &act)
{
    bool reached = false;
    answerNextModal([&](QWidget *modal) {
        reached = true;
        // If some other modal window turned up, this returns before `act` runs and leaves the
        // dialog open. The guard timer below then ends it.
        QCOMPARE(modal, m_dialog.get());
        act(m_dialog.get());
        // The visibility test matters: rejecting a dialog that `act` has already accepted would
        // overwrite its result, and exec() would report Rejected.
        if (m_dialog->isVisible())
            m_dialog->reject();
    });
    // A dialog that somehow never reaches `act` must not hang the run.
    QTimer guard;
    // Single shot and local to this call, so a timer from one run cannot reject the dialog in a
    // later one. It also limits `act` to 20 seconds in all.
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, m_dialog.get(), &QDialog::reject);
    guard.start(20000);
    const int result = m_dialog->exec();
    // QVERIFY expands to a plain return on failure, which does not compile in a function returning
    // int. The small lambda takes that return; the failure is still recorded and the result is
    // still handed back.
    [&] { QVERIFY(reached); }();
    return result;
}

void TestSettingsDialog::captions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label1") << u"Label1"_s << u"Cena sázky"_s;
    QTest::newRow("Label2") << u"Label2"_s << u"Ukazuj výhry"_s;
    QTest::newRow("OK") << u"OK"_s << u"OK"_s;
    QTest::newRow("NOK") << u"NOK"_s << u"Stornuj"_s;
}

void TestSettingsDialog::captions()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QCOMPARE(m_dialog->windowTitle(), u"Konfigurace"_s);
    // Looked up by object name as a plain QWidget, because labels and buttons have no common base
    // class with a text() to ask. The cast below picks the right one.
    QWidget *w = m_dialog->findChild<QWidget *>(control);
    QVERIFY(w);
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), caption);
    else
        QCOMPARE(qobject_cast<QAbstractButton *>(w)->text(), caption);
}

void TestSettingsDialog::createdWithItsLook()
{
    SettingsDialog *k = m_dialog.get();
    for (GradientButton *b : {k->m_okButton, k->m_cancelButton}) {
        QCOMPARE(b->textColor(), QColor(Qt::black));
        QCOMPARE(b->beginColor(), QColor(206, 189, 157));
        QCOMPARE(b->endColor(), QColor(239, 238, 231));
        QCOMPARE(b->textStyle(), GradientButton::TextStyle::Inset);
        QCOMPARE(b->shadeType(), GradientButton::ShadeType::Light);
        QVERIFY(!b->shadowColor().isValid());
    }
    // Its own texture, the one later windows borrow.
    QCOMPARE(k->texture().size(), QSize(100, 100));
    // Equal cache keys mean that both share the same image data. A second copy with the same
    // pixels would have a key of its own and fail here.
    QCOMPARE(k->texture().cacheKey(), Look::texture(Look::Tile::Settings).cacheKey());
    QCOMPARE(k->m_priceLabel->font().pixelSize(), 16);
    QCOMPARE(k->m_priceEdit->font().pixelSize(), 19);
    QCOMPARE(k->m_priceEdit->minimum(), 0);
    QVERIFY(k->m_okButton->isDefault());
    // The words stand in a separate label beside the box, so a text of its own would show the
    // caption twice.
    QVERIFY(k->m_showWinningsCheck->text().isEmpty());
}

void TestSettingsDialog::layout()
{
    SettingsDialog *k = m_dialog.get();
    QCOMPARE(k->size(), QSize(193, 171));
    // Equal minimum and maximum sizes are what makes the dialog impossible to resize.
    QCOMPARE(k->minimumSize(), k->maximumSize());

    const QRect client = k->rect();
    const QList<QWidget *> controls{k->m_priceFrame, k->m_showWinningsFrame, k->m_priceLabel,
                                    k->m_priceEdit,  k->m_showWinningsLabel, k->m_showWinningsCheck,
                                    k->m_okButton,   k->m_cancelButton};
    // Geometries are in the parent's coordinates and are compared here without mapping, so frames
    // and controls are taken to be siblings. Making a control a child of its bevel would require
    // mapping its rectangle first.
    for (QWidget *w : controls)
        QVERIFY2(client.contains(w->geometry()), qPrintable(w->objectName()));
    // Each group inside its bevel, the two bevels apart, the buttons side by side below them.
    for (QWidget *w : std::initializer_list<QWidget *>{k->m_priceLabel, k->m_priceEdit})
        QVERIFY2(k->m_priceFrame->geometry().contains(w->geometry()), qPrintable(w->objectName()));
    for (QWidget *w : std::initializer_list<QWidget *>{k->m_showWinningsLabel, k->m_showWinningsCheck})
        QVERIFY2(k->m_showWinningsFrame->geometry().contains(w->geometry()), qPrintable(w->objectName()));
    QVERIFY(!k->m_priceFrame->geometry().intersects(k->m_showWinningsFrame->geometry()));
    QVERIFY(k->m_priceFrame->geometry().bottom() < k->m_showWinningsFrame->geometry().top());
    QVERIFY(!k->m_priceLabel->geometry().intersects(k->m_priceEdit->geometry()));
    QVERIFY(!k->m_showWinningsLabel->geometry().intersects(k->m_showWinningsCheck->geometry()));
    QCOMPARE(k->m_okButton->y(), k->m_cancelButton->y());
    // QRect::right() is the last pixel inside, so neighbours may touch but not share a column:
    // right 99 with left 100 passes, right 100 with left 100 does not.
    QVERIFY(k->m_okButton->geometry().right() < k->m_cancelButton->geometry().left());
    QVERIFY(k->m_showWinningsFrame->geometry().bottom() < k->m_okButton->y());
    QCOMPARE(k->m_priceFrame->frameShadow(), QFrame::Raised);
    QCOMPARE(k->m_showWinningsFrame->frameShadow(), QFrame::Raised);

    // Shown centred on the screen.
    QPoint centre;
    // The position is read while the dialog is open, since it is the showing that places it.
    run([&](SettingsDialog *d) {
        centre = d->frameGeometry().center();
        d->cancel();
    });
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The horizontal and vertical offsets are added, so one pixel off both ways passes and two
    // plus one fails. The slack covers rounding: a width of 193 has no exact half.
    QVERIFY2(
        (centre - screenCentre).manhattanLength() <= 2,
        qPrintable(
            u"%1,%2 %3,%4"_s.arg(centre.x()).arg(centre.y()).arg(screenCentre.x()).arg(screenCentre.y())));
}

void TestSettingsDialog::tabOrder()
{
    QList<QWidget *> order;
    run([&](SettingsDialog *d) {
        // Key focus exists only in an active window. If this fails, `order` stays empty and the
        // comparison after the run fails too.
        QVERIFY(QTest::qWaitForWindowActive(d));
        auto focused = [d]() -> QWidget * {
            // The focus may lie in a child widget inside the price field; that counts as the field
            // itself. For the field proper isAncestorOf() is false, and it is returned as it is.
            QWidget *f = QApplication::focusWidget();
            return d->m_priceEdit->isAncestorOf(f) ? d->m_priceEdit : f;
        };
        order << focused();
        // Four Tabs give five entries: the last one proves that the focus wraps from the cancel
        // button back to the price.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << focused();
        }
        d->cancel();
    });
    const SettingsDialog *k = m_dialog.get();
    QCOMPARE(order, (QList<QWidget *>{k->m_priceEdit, k->m_showWinningsCheck, k->m_okButton,
                                      k->m_cancelButton, k->m_priceEdit}));
}

void TestSettingsDialog::activation_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("flag");
    // The field shows the price times 100 in the Czech locale: 0.75 gives "75", and 0.125 gives
    // 12.5, written "12,5".
    QTest::addColumn<QString>("field");
    QTest::newRow("first run: 0.50 shows 50") << 0.5 << true << u"50"_s;
    QTest::newRow("flag off") << 0.75 << false << u"75"_s;
    QTest::newRow("no group separator") << 12.5 << true << u"1250"_s;
    QTest::newRow("fraction of a heller, decimal comma") << 0.125 << false << u"12,5"_s;
}

void TestSettingsDialog::activation()
{
    QFETCH(double, price);
    QFETCH(bool, flag);
    QFETCH(QString, field);
    settings().KosztZakladu = price;
    settings().PokazPomoc = flag;
    QString shown;
    // Starts as the opposite of what is expected, so a callback that never ran cannot pass by
    // chance.
    bool checked = !flag;
    run([&](SettingsDialog *d) {
        shown = d->m_priceEdit->text();
        checked = d->m_showWinningsCheck->isChecked();
        d->cancel();
    });
    QCOMPARE(shown, field);
    QCOMPARE(checked, flag);
}

void TestSettingsDialog::okStoresAndSaves_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("price");
    // The file takes two decimals and a point whatever the locale: 33,3 is kept in memory as 0.333
    // but written as 0.33.
    QTest::addColumn<QString>("written");

    QTest::newRow("75 with OK") << u"75"_s << false << u"75"_s << 0.75 << u"0.75"_s;
    QTest::newRow("1250 with Enter, width is a minimum")
        << u"1250"_s << true << u"1250"_s << 12.5 << u"12.50"_s;
    QTest::newRow("0") << u"0"_s << false << u"0"_s << 0.0 << u"0.00"_s;
    QTest::newRow("decimal comma") << u"33,3"_s << true << u"33,3"_s << 0.333 << u"0.33"_s;
    // The arrow key steps the shown 50 to 51.
    QTest::newRow("up arrow") << QString() << false << u"51"_s << 0.51 << u"0.51"_s;
}

void TestSettingsDialog::okStoresAndSaves()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(QString, field);
    QFETCH(double, price);
    QFETCH(QString, written);

    QString before;
    const int result = run([&](SettingsDialog *d) {
        // The shown price is selected, so typing replaces it.
        if (typed.isEmpty())
            QTest::keyClick(d->m_priceEdit, Qt::Key_Up);
        else
            QTest::keyClicks(d->m_priceEdit, typed);
        QCOMPARE(d->m_priceEdit->text(), field);
        // The flag starts on, so this one click has to end as false in memory and as 0 in the
        // file.
        QTest::mouseClick(d->m_showWinningsCheck, Qt::LeftButton);
        if (enter)
            QTest::keyClick(d->m_priceEdit, Qt::Key_Return);
        else
            QTest::mouseClick(d->m_okButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!m_dialog->isVisible());
    // QCOMPARE allows doubles a tiny difference, which suits a price worked out from typed text.
    // Exact equality is the business of untouchedFieldKeepsEveryBit().
    QCOMPARE(settings().KosztZakladu, price);
    QCOMPARE(settings().PokazPomoc, false);
    QCOMPARE(iniValue(m_temp.iniPath(), u"Koszty"_s, u"Koszt zakladu"_s), written);
    QCOMPARE(iniValue(m_temp.iniPath(), u"Konfig"_s, u"Pokaz pomoc"_s), u"0"_s);
}

void TestSettingsDialog::untouchedFieldKeepsEveryBit_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("retype");
    QTest::addColumn<QString>("written");
    QTest::newRow("0.50 left at 50") << 0.5 << false << u"0.50"_s;
    // 0.57 × 100 is 56.99999999999999 and shows as 57; 57 × 0.01 is not 0.57.
    QTest::newRow("0.57 left at 57") << 0.57 << false << u"0.57"_s;
    // Typing back the text already shown has to count as no change. Working the price out again
    // from 57 would give a neighbouring double.
    QTest::newRow("0.57 typed again as 57") << 0.57 << true << u"0.57"_s;
    QTest::newRow("a third of a crown") << 1.0 / 3 << false << u"0.33"_s;
}

void TestSettingsDialog::untouchedFieldKeepsEveryBit()
{
    QFETCH(double, price);
    QFETCH(bool, retype);
    QFETCH(QString, written);
    settings().KosztZakladu = price;
    const int result = run([&](SettingsDialog *d) {
        if (retype)
            QTest::keyClicks(d->m_priceEdit, priceFieldText(price, QLocale()));
        QTest::mouseClick(d->m_okButton, Qt::LeftButton);
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // Compared through bits() because a QCOMPARE of the doubles themselves would let 57 × 0.01
    // pass for 0.57.
    QCOMPARE(bits(settings().KosztZakladu), bits(price));
    // The whole file is still written, not the changed keys alone.
    QCOMPARE(iniValue(m_temp.iniPath(), u"Koszty"_s, u"Koszt zakladu"_s), written);
    // The dialog has no field for this key or the next, and init() removed the file, so they can
    // only come from the defaults in memory.
    QCOMPARE(iniValue(m_temp.iniPath(), u"Parametry drukowania"_s, u"HorCorr"_s), u"1000"_s);
    QCOMPARE(iniValue(m_temp.iniPath(), u"blankiet"_s, u"rodzaj"_s), u"4"_s);
}

// What the field itself lets the keys do, before OK sees it.
void TestSettingsDialog::field_data()
{
    // `start` is set by the program, `keys` are typed behind it, and `field` is the text left
    // after the arrow, if there is one.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("arrow"); // 0 none, else Qt::Key_Up / Qt::Key_Down after the keys
    QTest::addColumn<QString>("field");

    QTest::newRow("negative turns to 0 at once") << u""_s << u"-5"_s << 0 << u"0"_s;
    QTest::newRow("minus zero") << u""_s << u"-0"_s << 0 << u"0"_s;
    QTest::newRow("negative set by the program") << u"-12"_s << QString() << 0 << u"0"_s;
    QTest::newRow("lone minus waits") << u""_s << u"-"_s << 0 << u"-"_s;
    // The point is refused like the letters, because the Czech decimal sign is the comma; only 7
    // and 8 get through.
    QTest::newRow("letters refused") << u""_s << u"7a.b8"_s << 0 << u"78"_s;
    QTest::newRow("one decimal comma") << u""_s << u"1,2,3"_s << 0 << u"1,23"_s;
    // The 7 completes 2147483647, which is INT_MAX and still fits. The 8 would make 21474836478
    // and is dropped.
    QTest::newRow("nothing above INT_MAX") << u"214748364"_s << u"78"_s << 0 << u"2147483647"_s;
    QTest::newRow("down stops at 0") << u"0"_s << QString() << int(Qt::Key_Down) << u"0"_s;
    QTest::newRow("down from 1") << u"1"_s << QString() << int(Qt::Key_Down) << u"0"_s;
    // An empty field steps as if it held 0.
    QTest::newRow("up from empty") << u""_s << QString() << int(Qt::Key_Up) << u"1"_s;
    QTest::newRow("up stops at INT_MAX")
        << u"2147483647"_s << QString() << int(Qt::Key_Up) << u"2147483647"_s;
}

void TestSettingsDialog::field()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(int, arrow);
    QFETCH(QString, field);
    QString text;
    run([&](SettingsDialog *d) {
        d->m_priceEdit->setText(start);
        d->m_priceEdit->setFocus();
        // End drops a selection and puts the cursor behind the start text. Without it the keys
        // could replace that text or land in front of it.
        QTest::keyClick(d->m_priceEdit, Qt::Key_End);
        QTest::keyClicks(d->m_priceEdit, keys);
        if (arrow)
            QTest::keyClick(d->m_priceEdit, Qt::Key(arrow));
        text = d->m_priceEdit->text();
        d->cancel();
    });
    QCOMPARE(text, field);
}

void TestSettingsDialog::badFieldIsReported_data()
{
    // A null string, not merely an empty one, marks the row whose text is set by the program
    // because no key could enter it.
    QTest::addColumn<QString>("keys"); // typed over the selected price
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // The backspace deletes the whole price, since it is selected when the dialog opens.
    QTest::newRow("emptied") << u"\b"_s << QString() << u"'' is not a valid floating point value"_s;
    QTest::newRow("lone minus") << u"-"_s << u"-"_s << u"'-' is not a valid floating point value"_s;
    // No key gets letters into the field, but OK must not trust that.
    QTest::newRow("abc") << QString() << u"abc"_s << u"'abc' is not a valid floating point value"_s;
}

void TestSettingsDialog::badFieldIsReported()
{
    QFETCH(QString, keys);
    QFETCH(QString, field);
    QFETCH(QString, message);
    QVERIFY(writeAll(m_temp.iniPath(), StoredFile));
    // Brings memory in line with the file just written, so the copy taken next is what both must
    // still hold at the end.
    LoadSettings();
    const Settings before = settings();

    QString boxText;
    bool openAfter = false;
    QString fieldAfter;
    const int result = run([&](SettingsDialog *d) {
        if (keys.isNull())
            d->m_priceEdit->setText(field);
        else
            QTest::keyClicks(d->m_priceEdit, keys);
        QCOMPARE(d->m_priceEdit->text(), field);
        // The flag is changed as well, to show that a refused price keeps the whole dialog from
        // being stored and not the price alone.
        QTest::mouseClick(d->m_showWinningsCheck, Qt::LeftButton);
        // Registered before the click, because the box opens inside the click's handler and
        // mouseClick() does not return until it is answered.
        answerMessage(&boxText);
        QTest::mouseClick(d->m_okButton, Qt::LeftButton);
        openAfter = d->isVisible();
        fieldAfter = d->m_priceEdit->text();
        d->cancel();
    });
    QCOMPARE(boxText, message);
    QVERIFY(openAfter);
    // What was typed stays to be put right.
    QCOMPARE(fieldAfter, field);
    QCOMPARE(result, int(QDialog::Rejected));
    // Compares the whole Settings object, so a change to a value the dialog does not show would be
    // noticed too.
    QVERIFY(settings() == before);
    QCOMPARE(readAll(m_temp.iniPath()), StoredFile);
}

void TestSettingsDialog::cancelChangesNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Stornuj") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void TestSettingsDialog::cancelChangesNothing()
{
    QFETCH(int, how);
    QVERIFY(writeAll(m_temp.iniPath(), StoredFile));
    LoadSettings();
    const Settings before = settings();
    // Shows that the stored file was really read: the default price is 0.50, not 0.80.
    QCOMPARE(before.KosztZakladu, 0.8);

    const int result = run([&](SettingsDialog *d) {
        QTest::keyClicks(d->m_priceEdit, u"999"_s);
        QTest::mouseClick(d->m_showWinningsCheck, Qt::LeftButton);
        // The stored flag is 1, so the click must have cleared the box; otherwise the cancel would
        // have no flag change to discard.
        QVERIFY(!d->m_showWinningsCheck->isChecked());
        if (how == 0)
            QTest::mouseClick(d->m_cancelButton, Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(d->m_priceEdit, Qt::Key_Escape);
        else
            d->close();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(settings() == before);
    QCOMPARE(readAll(m_temp.iniPath()), StoredFile);

    // The next showing starts again from the stored values.
    QString field;
    bool checked = false;
    // Opened again without touching the settings: 0.80 must show as 80 and the box must be ticked,
    // with no trace of the typed 999.
    run([&](SettingsDialog *d) {
        field = d->m_priceEdit->text();
        checked = d->m_showWinningsCheck->isChecked();
        d->cancel();
    });
    QCOMPARE(field, u"80"_s);
    QVERIFY(checked);
}

void TestSettingsDialog::failedSaveKeepsDialogOpen()
{
    // A folder in the file's place stops the save whoever runs the test, root included.
    QVERIFY(QDir(m_temp.path()).mkpath(u"VANTOR.INI/inside"_s));

    QString boxText;
    bool openAfter = false;
    double priceAfter = 0;
    bool flagAfter = true;
    const int result = run([&](SettingsDialog *d) {
        QTest::keyClicks(d->m_priceEdit, u"75"_s);
        QTest::mouseClick(d->m_showWinningsCheck, Qt::LeftButton);
        answerMessage(&boxText);
        QTest::mouseClick(d->m_okButton, Qt::LeftButton);
        openAfter = d->isVisible();
        // Taken between the two OK clicks, because the second one stores the same values and would
        // hide whether the first had done so.
        priceAfter = settings().KosztZakladu;
        flagAfter = settings().PokazPomoc;
        // Once the way is clear, OK again saves and closes.
        QDir(m_temp.iniPath()).removeRecursively();
        // No answer is registered this time, as the save should now succeed without a box. The
        // typed 75 and the cleared flag are still in the dialog and are what gets written.
        QTest::mouseClick(d->m_okButton, Qt::LeftButton);
    });
    // The system's reason follows the message.
    QCOMPARE(boxText, u"Unable to write to VANTOR.INI (%1)"_s.arg(SystemReasons::fromErrno(EISDIR)));
    QVERIFY(openAfter);
    // The new values were already in memory when the save failed.
    QCOMPARE(priceAfter, 0.75);
    QCOMPARE(flagAfter, false);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(iniValue(m_temp.iniPath(), u"Koszty"_s, u"Koszt zakladu"_s), u"0.75"_s);
    QCOMPARE(iniValue(m_temp.iniPath(), u"Konfig"_s, u"Pokaz pomoc"_s), u"0"_s);
}

void TestSettingsDialog::fifoInPlaceIsRefusedAtOnce()
{
    // A FIFO where VANTOR.INI should be: a save that opened it would wait for a reader, and the
    // program with it.
    QVERIFY(makeFifo(m_temp.iniPath()));
    // Has to be running before OK is clicked, since a save stuck on the FIFO would block this very
    // thread.
    FifoWatchdog watchdog(m_temp.iniPath());
    QString boxText;
    bool openAfter = false;
    double priceAfter = 0;
    // The callback leaves the dialog open on purpose; run() sees it still visible and rejects it.
    run([&](SettingsDialog *d) {
        QTest::keyClicks(d->m_priceEdit, u"75"_s);
        answerMessage(&boxText);
        QTest::mouseClick(d->m_okButton, Qt::LeftButton);
        openAfter = d->isVisible();
        priceAfter = settings().KosztZakladu;
    });
    // Checked first, because a true result from stop() means that the save did wait, whatever the
    // message says.
    QVERIFY2(!watchdog.stop(), "The save waited on the FIFO.");
    QCOMPARE(boxText, u"Unable to write to VANTOR.INI (%1)"_s.arg(RegularFile::notRegularReason()));
    QVERIFY(openAfter);
    QCOMPARE(priceAfter, 0.75);
    // Still the FIFO, never replaced by a file.
    struct stat st;
    // lstat() looks at the entry itself without following a symbolic link, so a link put in its
    // place would not pass for the FIFO.
    QCOMPARE(::lstat(QFile::encodeName(m_temp.iniPath()).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QFile::remove(m_temp.iniPath());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
