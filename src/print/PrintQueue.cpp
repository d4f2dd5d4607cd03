/*
 * Finds out what CUPS made of a print job and puts any trouble into Czech messages for the user.
 * The newest job id is noted before sending. Afterwards CUPS's last error tells of a refusal, and
 * the job is then looked up by name and followed through IPP requests until its fate or the time
 * limit is known. An empty string means there is nothing to report, which also covers a job that
 * was never found. Built without CUPS, the same three functions stay as stubs that report nothing.
 */
#include "print/PrintQueue.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <vector>

#ifdef LOSAR_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace PrintQueue {

#ifdef LOSAR_HAVE_CUPS

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// A second line with CUPS's reason, when it gives one.
QString withReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

// The queue's name without an instance ("queue/instance"): jobs belong to the queue.
QByteArray queueName(const QString &printer)
{
    return printer.section(QLatin1Char('/'), 0, 0).toUtf8();
}

// One IPP request to the print service; the answer, or nullptr.
struct Answer
{
    // Owned by this struct: ask fills it in place and the destructor frees it. It stays null after
    // a failed request, and the readers below then find no attribute and give an empty text, 0 or
    // an empty list.
    ipp_t *ipp = nullptr;
    ~Answer() { ippDelete(ipp); }
    QString text(const char *name) const
    {
        ipp_attribute_t *a = ippFindAttribute(ipp, name, IPP_TAG_TEXT);
        const char *value = a ? ippGetString(a, 0, nullptr) : nullptr;
        return value ? QString::fromUtf8(value).trimmed() : QString();
    }
    int number(const char *name) const
    {
        ipp_attribute_t *a = ippFindAttribute(ipp, name, IPP_TAG_ENUM);
        return a ? ippGetInteger(a, 0) : 0;
    }
    // The reason keywords, "none" left out.
    QStringList keywords(const char *name) const
    {
        QStringList out;
        ipp_attribute_t *a = ippFindAttribute(ipp, name, IPP_TAG_KEYWORD);
        for (int i = 0; a && i < ippGetCount(a); ++i) {
            const QString word = QString::fromUtf8(ippGetString(a, i, nullptr));
            if (!word.isEmpty() && word != QLatin1String("none"))
                out << word;
        }
        return out;
    }
    // The state message, or else the reason keywords.
    QString reason(const char *message, const char *reasons) const
    {
        const QString said = text(message);
        return said.isEmpty() ? keywords(reasons).join(QStringLiteral(", ")) : said;
    }
};

// cupsDoRequest frees the request itself, so only the answer is left to own. Pass a fresh Answer
// each time, because a response it already holds would be overwritten without being freed.
void ask(Answer &answer, ipp_op_t operation, const char *uriName, const QByteArray &uri,
         std::initializer_list<const char *> attributes)
{
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    std::vector<const char *> names(attributes);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
    answer.ipp = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // Statuses up to this constant are successes. CUPS also returns a message for an IPP error,
    // and dropping it makes an error look the same to the readers as no answer at all.
    if (answer.ipp && ippGetStatusCode(answer.ipp) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(answer.ipp);
        // Cleared because the destructor would otherwise free the same response a second time.
        answer.ipp = nullptr;
    }
}

// Only opens a connection and closes it again, sending no request. The attempt blocks for up to
// 3000 ms when nothing answers.
bool serviceAnswers()
{
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

// The newest job of the queue with this name and an id above `after`; 0 when there is none.
int findJob(const QByteArray &queue, int after, const QByteArray &name)
{
    cups_job_t *jobs = nullptr;
    // The 1 limits the list to the current user's jobs, finished ones included. A failed query
    // gives a count below zero, so the loop is skipped and 0 comes back. With `after` 41 and
    // matching jobs 40, 43 and 45, the result is 45.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    int found = 0;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > after && jobs[i].id > found && jobs[i].title && name == jobs[i].title)
            found = jobs[i].id;
    cupsFreeJobs(count, jobs);
    return found;
}

} // namespace

Before before(const QString &printer)
{
    cups_job_t *jobs = nullptr;
    // The 0 asks for the jobs of all users, finished ones too, so the mark is the highest id the
    // queue still lists: jobs 12 and 17 give 17. An empty or failed listing leaves it at 0.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queueName(printer).constData(), 0, CUPS_WHICHJOBS_ALL);
    Before b;
    for (int i = 0; i < count; ++i)
        b.lastJobId = std::max(b.lastJobId, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return b;
}

QString refusal(const QString &printer)
{
    // The status and its text are both read before serviceAnswers opens a connection of its own,
    // since that may replace this thread's last error.
    const ipp_status_t status = cupsLastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString();
    const QString reason = QString::fromUtf8(cupsLastErrorString()).trimmed();
    // Without a print service CUPS gives only the system's word on the connection ("No such file or
    // directory" for its socket), so the service is asked once more whether it is there.
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || !serviceAnswers())
        return withReason(QStringLiteral("Tiskárna %1 úlohu odmítla: tisková služba CUPS neodpovídá.").arg(quoted(printer)),
                          reason);
    return withReason(QStringLiteral("Tiskárna %1 úlohu odmítla.").arg(quoted(printer)), reason);
}

// Blocks the calling thread while it polls. The limit is checked at the end of a round, so even a
// waitMs of 0 gives one full look at the job and the printer. Time spent in the requests can carry
// the call past the limit.
QString watch(const QString &printer, const Before &before, const QString &jobName, int waitMs)
{
    const QByteArray queue = queueName(printer);
    const QByteArray name = jobName.toUtf8();
    const QString p = quoted(printer);
    const QString j = quoted(jobName);
    char printerUri[HTTP_MAX_URI];
    // The URI is assembled by CUPS so that special characters in the queue's name are encoded.
    // Port 0 leaves the port out.
    httpAssembleURIf(HTTP_URI_CODING_ALL, printerUri, sizeof printerUri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.constData());
    const QDeadlineTimer deadline(waitMs);
    int id = 0;
    for (;;) {
        // The job may not be listed yet in the first rounds, so the search is repeated until it
        // gives an id, which is then kept.
        if (id == 0)
            id = findJob(queue, before.lastJobId, name);
        if (id != 0) {
            Answer job;
            const QByteArray jobUri = "ipp://localhost/jobs/" + QByteArray::number(id);
            ask(job, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", jobUri,
                {"job-state", "job-state-reasons", "job-printer-state-message"});
            const QString reason = job.reason("job-printer-state-message", "job-state-reasons");
            switch (job.number("job-state")) {
            case IPP_JSTATE_COMPLETED:
                return QString();
            case IPP_JSTATE_HELD:
                return withReason(
                    QStringLiteral("Tiskárna %1 úlohu %2 pozdržela: nevytiskne se, dokud ji v tiskové frontě "
                                   "neuvolníte.")
                        .arg(p, j),
                    reason);
            case IPP_JSTATE_STOPPED:
                // The numbered places let the sentence name the job first while the arguments keep
                // one order. Both are filled in a single pass, so a "%1" inside a job's name stays
                // plain text.
                return withReason(
                    QStringLiteral("Úloha %2 se na tiskárně %1 zastavila a netiskne se.").arg(p, j), reason);
            case IPP_JSTATE_CANCELED:
                return withReason(QStringLiteral("Úloha %2 byla na tiskárně %1 zrušena.").arg(p, j), reason);
            case IPP_JSTATE_ABORTED:
                return withReason(
                    QStringLiteral("Tiskárna %1 úlohu %2 nevytiskla: tisk selhal.").arg(p, j), reason);
            // Pending and processing jobs come here, and so does 0 from a failed request: neither
            // settles anything, so the watch goes on.
            default:
                break;
            }
        }
        // Waiting or printing: a paused printer keeps it waiting, however long one watches.
        Answer queueState;
        // Asked after the job's own state, so a job that has already finished is not reported as
        // waiting when the printer was paused later.
        ask(queueState, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", printerUri,
            {"printer-state", "printer-state-message", "printer-state-reasons"});
        if (id != 0 && queueState.number("printer-state") == IPP_PSTATE_STOPPED)
            return withReason(QStringLiteral("Tiskárna %1 je pozastavená: úloha %2 čeká ve frontě a vytiskne "
                                             "se, až tiskárnu znovu spustíte.")
                                  .arg(p, j),
                              queueState.reason("printer-state-message", "printer-state-reasons"));
        if (deadline.hasExpired())
            return QString();
        // Spaces the requests out: the default 3000 ms allows at most about 30 rounds.
        QThread::msleep(100);
    }
}

#else

// Without CUPS there is no queue to ask. The mark stays 0 and both messages stay empty, so callers
// need no conditional code of their own.
Before before(const QString &)
{
    return {};
}

QString refusal(const QString &)
{
    return QString();
}

QString watch(const QString &, const Before &, const QString &, int)
{
    return QString();
}

#endif

} // namespace PrintQueue
