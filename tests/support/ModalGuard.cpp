#include "ModalGuard.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// The property that numbers the showings of a window, so a check armed for one showing never
// acts on a later one.
constexpr char ShowingProperty[] = "losarModalGuardShowing";
// Set by answerNextModal while its answer works in the window.
constexpr char BeingAnsweredProperty[] = "losarModalBeingAnswered";

int looks = 0;

// Far longer than any answer needs to find its box, far shorter than the time limit of a test.
constexpr int DefaultGraceMs = 3000;

class ModalGuard : public QObject
{
public:
    explicit ModalGuard(int graceMs) : QObject(qApp), m_graceMs(graceMs) {}
    void setGrace(int graceMs) { m_graceMs = graceMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->isModal()) {
                const int showing = widget->property(ShowingProperty).toInt() + 1;
                widget->setProperty(ShowingProperty, showing);
                // A box opened with exec() is shown first and runs its own loop afterwards, one
                // level deeper than where it was shown.
                arm(widget, showing, QThread::currentThread()->loopLevel());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void arm(QWidget *widget, int showing, int shownAtLevel)
    {
        QPointer<QWidget> modal(widget);
        QTimer::singleShot(m_graceMs, this, [this, modal, showing, shownAtLevel] {
            if (!modal || !modal->isVisible() || modal->property(ShowingProperty).toInt() != showing)
                return;
            ++looks;
            // Looked at again later when it was shown and left up while the test goes on, when
            // another box above it is being dealt with, or while answerNextModal's answer is
            // still at work in it.
            if (QThread::currentThread()->loopLevel() <= shownAtLevel ||
                QApplication::activeModalWidget() != modal ||
                modal->property(BeingAnsweredProperty).toInt() > 0) {
                arm(modal, showing, shownAtLevel);
                return;
            }
            fail(modal);
        });
    }

    static void fail(QWidget *modal)
    {
        const QByteArray message =
            "An unexpected modal window was left open and has been closed: " + describeModal(modal).toUtf8();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else if (!modal->close())
            modal->hide();
        if (QTest::currentTestFunction())
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        else
            qCritical("%s", message.constData());
    }

    int m_graceMs;
};

} // namespace

QString describeModal(const QWidget *modal)
{
    QStringList pieces;
    if (!modal->windowTitle().isEmpty())
        pieces << QStringLiteral("„%1“").arg(modal->windowTitle());
    if (const auto *box = qobject_cast<const QMessageBox *>(modal)) {
        pieces << box->text();
        if (!box->informativeText().isEmpty())
            pieces << box->informativeText();
    } else {
        const QList<QLabel *> labels = modal->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            if (label->isVisibleTo(modal) && !label->text().isEmpty())
                pieces << label->text();
    }
    pieces << QStringLiteral("(%1)").arg(QString::fromLatin1(modal->metaObject()->className()));
    return pieces.join(QStringLiteral(" "));
}

int modalGuardLooks()
{
    return looks;
}

void failOnUnexpectedModals(int graceMs)
{
    static ModalGuard *guard = nullptr;
    if (guard) {
        if (graceMs > 0)
            guard->setGrace(graceMs);
        return;
    }
    if (!qApp)
        return;
    guard = new ModalGuard(graceMs > 0 ? graceMs : DefaultGraceMs);
    qApp->installEventFilter(guard);
}
