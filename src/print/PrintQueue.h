#pragma once

#include <QString>

// What the print queue makes of a job once Qt has handed it over. Qt's print engine sends the
// finished document to CUPS and looks at neither the answer nor the job, so a queue that refuses
// it, is paused, holds it or fails it would leave the player waiting at a silent printer. The job
// is found again in the queue by its name and by being newer than every job there before it was
// sent, and watched for a few seconds.
namespace PrintQueue {

// The newest job id the queue knew before a job was sent (0 when there was none or the queue
// could not be asked).
struct Before
{
    int lastJobId = 0;
};
Before before(const QString &printer);

// After the document was sent: the message the player reads when the queue refused it (the
// printer's name and CUPS's reason), or empty when CUPS took it. Asked right after the engine's
// last call to CUPS on this thread, the one that sent the job, whose answer is still there.
QString refusal(const QString &printer);

// What became of the job in the queue within `waitMs`: empty when it printed, is printing or waits
// behind other jobs; otherwise the message for a paused printer, or a job held, stopped, cancelled
// or aborted, with the reason CUPS gives. A job that cannot be found says nothing: it may have
// printed and left the queue's history already.
inline constexpr int WatchMs = 3000;
QString watch(const QString &printer, const Before &before, const QString &jobName, int waitMs = WatchMs);

} // namespace PrintQueue
