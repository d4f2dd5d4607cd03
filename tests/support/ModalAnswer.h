#pragma once

#include <functional>

class QWidget;

// Answers the next modal window that opens: once the event loop runs, waits (without blocking)
// for an active modal widget and hands it to `answer`, which typically clicks one of its buttons.
// Gives up after `timeoutMs` so a test that opens no modal window fails instead of hanging.
void answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs = 5000);
