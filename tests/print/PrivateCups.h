#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

// A print service of the test's own: a cupsd with its configuration, spool, logs and state in a
// temporary folder, listening on a free port of 127.0.0.1 only, whose default destination is a
// cups-pdf printer (Debian cups, printer-driver-cups-pdf). The PDFs its queues write land in the
// same folder. Nothing of the machine's own print set-up is read for the
// service or changed; the client side of this process is pointed at it through CUPS_SERVER.
//
// cups-pdf reads only the system's configuration file, so its output, spool and log folders are
// set as defaults of the queue's PPD instead. A PPD value cannot hold a "/", so they are names
// relative to the working folder the service (and with it the backend) is started in.
//
// Beside the default queue there are three more cups-pdf queues: one whose default paper is US
// Letter, one that holds every job until it is released, and one whose backend fails every job
// (its output folder is a file), which aborts the job.
class PrivateCups
{
public:
    static constexpr const char *Queue = "losar-pdf";
    static constexpr const char *LetterQueue = "losar-letter";
    static constexpr const char *HoldQueue = "losar-hold";
    static constexpr const char *FailingQueue = "losar-failing";

    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Writes the configuration and starts cupsd; false with the reason when it cannot. The queue's
    // printable area on A4 leaves `marginPt` points on every side (a printer that cannot print to
    // the edge), and its resolution is `dpi`.
    bool start(int marginPt, int dpi, QString *problem);
    // Ends the cupsd started here, by its process id, and waits for it.
    void stop();
    bool running() const { return m_cupsd.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_cupsd.processId(); }

    // The PDFs the queue has written, oldest first.
    QStringList pdfs() const;
    // Waits until the queue has written `count` PDFs in all, or the time is up.
    bool waitForPdfs(int count, int timeoutMs = 120000) const;
    // How many jobs the service has finished.
    int jobsDone() const;
    // The end of the service's error log, for a failure message.
    QString logTail() const;

    // What an administrator does to a queue with cupsdisable, cupsenable, cupsreject and cupsaccept;
    // false with the command's output in `problem` when it fails.
    bool pause(const char *queue, QString *problem) { return admin("cupsdisable", queue, problem); }
    bool resume(const char *queue, QString *problem) { return admin("cupsenable", queue, problem); }
    bool reject(const char *queue, QString *problem) { return admin("cupsreject", queue, problem); }
    bool accept(const char *queue, QString *problem) { return admin("cupsaccept", queue, problem); }
    // Every job of the queue the service knows, finished ones too, as id and name.
    QList<std::pair<int, QString>> jobs(const char *queue) const;
    // Cancels every job of the queue that has not finished.
    void cancelAll(const char *queue);

private:
    QString path(const QString &name) const;
    bool admin(const char *command, const char *queue, QString *problem);

    QTemporaryDir m_root;
    QProcess m_cupsd;
    int m_port = 0;
};
