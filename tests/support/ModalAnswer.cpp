/*
 * Polls from the event loop with single-shot timers until a visible modal widget is active, then
 * hands it to the answer once and stops. The answer and the clock are shared along the chain of
 * timers, so they outlive the call that started it.
 */
#include "ModalAnswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

void poll(std::shared_ptr<std::function<void(QWidget *)>> answer, std::shared_ptr<QElapsedTimer> clock,
          int timeoutMs)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        // The guard against unanswered boxes leaves a box alone while its answer is at work.
        const QPointer<QWidget> answered(modal);
        const char *property = "losarModalBeingAnswered";
        answered->setProperty(property, answered->property(property).toInt() + 1);
        (*answer)(modal);
        // The answer may have deleted the window, so the count is lowered only while the guarded
        // pointer still holds it.
        if (answered)
            answered->setProperty(property, answered->property(property).toInt() - 1);
        return;
    }
    if (clock->elapsed() > timeoutMs)
        return;
    QTimer::singleShot(10, [answer, clock, timeoutMs] { poll(answer, clock, timeoutMs); });
}

} // namespace

void answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs)
{
    auto shared = std::make_shared<std::function<void(QWidget *)>>(std::move(answer));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QTimer::singleShot(0, [shared, clock, timeoutMs] { poll(shared, clock, timeoutMs); });
}
