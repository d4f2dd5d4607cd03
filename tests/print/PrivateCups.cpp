/*
 * Builds a throwaway cupsd setup, runs it as a child process and reads back what it did. start()
 * makes the folder tree, writes three configuration files and one edited PPD per queue, launches
 * the service and polls its port before pointing CUPS_SERVER at it. The job calls and admin()
 * reach the service through that variable, so they need a start() that returned true. pdfs(),
 * jobsDone() and logTail() ask the service nothing: they read its output folder and error log from
 * disk.
 */
#include "PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Serves as the template for every queue's PPD; it is only read, and the edited copies go under
// conf/ppd.
const char *const SystemPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// A port of 127.0.0.1 that nobody listens on now.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The address still has port 0 here, which makes the kernel choose an unused port;
    // getsockname() then reads the choice back into the same structure. If either call fails, port
    // stays 0.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// A completed TCP connection is the whole test: no request is sent, and the socket is closed
// straight away.
bool answers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// True only when every byte was accepted and flushed, so a short write counts as a failure. An
// existing file is truncated first.
bool write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

} // namespace

PrivateCups::PrivateCups() = default;

// Stopping here, before the members are destroyed, means the service has been ended before m_root
// removes the folder it works in.
PrivateCups::~PrivateCups()
{
    stop();
}

QString PrivateCups::path(const QString &name) const
{
    return QDir(m_root.path()).filePath(name);
}

bool PrivateCups::start(int marginPt, int dpi, QString *problem)
{
    // With folders given, findExecutable() looks only in them and not in PATH, which often lacks
    // the sbin folders for ordinary users.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"),
                                                                                  QStringLiteral("/sbin")});
    QFile ppd(QString::fromLatin1(SystemPpd));
    if (cupsd.isEmpty() || !ppd.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cupsd and the cups-pdf printer are needed (Debian cups, printer-driver-cups-pdf): "
                                  "scripts/install-deps.sh");
        return false;
    }
    if (!m_root.isValid()) {
        *problem = QStringLiteral("no temporary folder");
        return false;
    }
    m_port = freePort();
    // The filters run as the service's own user, who must reach the spool through this folder.
    QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char *folder : {"conf", "conf/ppd", "spool", "tmp", "log", "state", "cache", "work", "work/out",
                               "work/spool", "work/log"})
        QDir().mkpath(path(QString::fromLatin1(folder)));
    ::chmod(QFile::encodeName(path(QStringLiteral("tmp"))).constData(), 01777);

    // Paths go into the configuration as the bytes the file system uses, hence encodeName() rather
    // than a fixed text encoding.
    const QByteArray root = QFile::encodeName(m_root.path());
    const QByteArray files = "ServerRoot " + root + "/conf\nRequestRoot " + root + "/spool\nTempDir " + root +
                             "/tmp\nStateDir " + root + "/state\nCacheDir " + root + "/cache\nErrorLog " + root +
                             "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
                             "/log/page_log\n";
    // The error log is also an input of this class: jobsDone() counts lines in it and logTail()
    // quotes it, so a change of LogLevel can affect both. MaxJobs 0 sets no limit on the number of
    // jobs kept.
    const QByteArray conf = "Listen 127.0.0.1:" + QByteArray::number(m_port) +
                            "\nBrowsing No\nBrowseLocalProtocols none\nWebInterface No\nDefaultAuthType None\n"
                            "LogLevel debug\nMaxJobs 0\n"
                            "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // Makes one printers.conf section. The tag both opens and closes it, and "DefaultPrinter"
    // marks the default destination. Text in `more` must end with a newline, because the closing
    // tag follows it directly.
    const auto printer = [](const char *tag, const char *name, const QByteArray &more) {
        return QByteArray("<") + tag + ' ' + name +
               ">\nInfo Losar test printer\nDeviceURI cups-pdf:/\nState Idle\nAccepting Yes\nShared No\n" + more +
               "</" + tag + ">\n";
    };
    // The held queue gives every job a hold until it is released; the failing one aborts the job
    // its backend fails instead of stopping the queue.
    const QByteArray printers = printer("DefaultPrinter", Queue, {}) + printer("Printer", LetterQueue, {}) +
                                printer("Printer", HoldQueue, "Option job-hold-until indefinite\n") +
                                printer("Printer", FailingQueue, "ErrorPolicy abort-job\n");

    // The queue's PPD: cups-pdf's own, with the printable area, the resolution and the folders.
    QByteArray text = ppd.readAll();
    // These strings must match the installed PPD exactly. They are checked first because replace()
    // does nothing when the text is absent, and the queue would then run with the wrong margins,
    // resolution or folders.
    const QByteArray a4 = "*ImageableArea A4/A4: \"0 0 595 842\"";
    const QByteArray resolution = "*DefaultResolution: 300dpi";
    const QByteArray logUi = "*CloseUI: *Logtype\n";
    if (!text.contains(a4) || !text.contains(resolution) || !text.contains(logUi)) {
        *problem = QStringLiteral("%1 is not the PPD this test knows").arg(QString::fromLatin1(SystemPpd));
        return false;
    }
    const QByteArray letter = "*ImageableArea Letter/US Letter: \"0 0 612 792\"";
    if (!text.contains(letter)) {
        *problem = QStringLiteral("%1 is not the PPD this test knows").arg(QString::fromLatin1(SystemPpd));
        return false;
    }
    const QByteArray m = QByteArray::number(marginPt);
    // Gives the left, bottom, right and top edges in points, measured from the sheet's lower left
    // corner. With marginPt 12, A4 gives "12 12 583 830" and Letter gives "12 12 600 780".
    const auto area = [&m, marginPt](int width, int height) {
        return " \"" + m + ' ' + m + ' ' + QByteArray::number(width - marginPt) + ' ' +
               QByteArray::number(height - marginPt) + '"';
    };
    text.replace(a4, "*ImageableArea A4/A4:" + area(595, 842));
    text.replace(letter, "*ImageableArea Letter/US Letter:" + area(612, 792));
    text.replace(resolution, "*DefaultResolution: " + QByteArray::number(dpi) + "dpi");
    // cups-pdf writes into "out"; the failing queue's "out" is a file, where no PDF can be made.
    const auto ppdWith = [&text, &logUi](const QByteArray &out, const QByteArray &paper) {
        // Each option becomes a pick-one group with a single choice that is also its default. For
        // "Out" and "out" the lines are "*OpenUI *Out: PickOne", "*DefaultOut: out", "*Out out:"
        // with an empty value, and "*CloseUI: *Out".
        QByteArray folders;
        for (const auto &[option, folder] : {std::pair<QByteArray, QByteArray>{"Out", out}, {"Spool", "spool"},
                                             {"Log", "log"}})
            folders += "*OpenUI *" + option + ": PickOne\n*Default" + option + ": " + folder + "\n*" + option +
                       ' ' + folder + ": \"\"\n*CloseUI: *" + option + '\n';
        // Works on a copy, so each queue starts from the same text with margins and resolution
        // already set, and no queue's folders or paper leak into another's.
        QByteArray queuePpd = text;
        // The new groups go in after the line that closes the Logtype group, so they are not
        // nested inside it.
        queuePpd.replace(logUi, logUi + folders);
        for (const char *key : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension"})
            queuePpd.replace(QByteArray("*Default") + key + ": A4", QByteArray("*Default") + key + ": " + paper);
        return queuePpd;
    };
    // cupsd finds a queue's PPD by name, as ppd/<queue>.ppd under ServerRoot, so the file name has
    // to equal the name used in printers.conf.
    const auto ppdFile = [this](const char *queue) {
        return path(QStringLiteral("conf/ppd/%1.ppd").arg(QLatin1String(queue)));
    };
    if (!write(path(QStringLiteral("conf/cups-files.conf")), files) ||
        !write(path(QStringLiteral("conf/cupsd.conf")), conf) ||
        !write(path(QStringLiteral("conf/printers.conf")), printers) ||
        !write(ppdFile(Queue), ppdWith("out", "A4")) || !write(ppdFile(LetterQueue), ppdWith("out", "Letter")) ||
        !write(ppdFile(HoldQueue), ppdWith("out", "A4")) ||
        !write(ppdFile(FailingQueue), ppdWith("notafolder", "A4")) ||
        !write(path(QStringLiteral("work/notafolder")), "a file, not a folder\n")) {
        *problem = QStringLiteral("the configuration could not be written into %1").arg(m_root.path());
        return false;
    }

    m_cupsd.setWorkingDirectory(path(QStringLiteral("work")));
    // Should the test itself die, its service goes with it rather than staying behind.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground. Without it the service would detach, and m_cupsd would no
    // longer track the process that running() and stop() depend on.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("conf/cupsd.conf")),
                          QStringLiteral("-s"), path(QStringLiteral("conf/cups-files.conf"))});
    if (!m_cupsd.waitForStarted(10000)) {
        *problem = QStringLiteral("cupsd did not start: %1").arg(m_cupsd.errorString());
        return false;
    }
    // The wait also ends when the process exits, so a bad configuration is reported at once
    // instead of after 30 seconds. That is why running() is tested again below: up alone does not
    // mean the service answers.
    const bool up = QTest::qWaitFor([this] { return !running() || answers(m_port); }, 30000);
    if (!up || !running()) {
        *problem = QStringLiteral("cupsd did not come up: %1 %2")
                       .arg(QString::fromLocal8Bit(m_cupsd.readAll()), logTail());
        stop();
        return false;
    }
    // Set only once the service answers. It holds for the whole test process and is inherited by
    // programs started later, which is how the commands run by admin() find this service.
    qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(m_port));
    // The destination is the service's default, not one the user's environment names.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    return true;
}

void PrivateCups::stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit stop() or after a
    // start() that failed.
    if (!running())
        return;
    m_cupsd.terminate(); // SIGTERM to its process id: cupsd ends its jobs and leaves
    // A service that has not left after 30 seconds is killed, and the second wait collects it.
    if (!m_cupsd.waitForFinished(30000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(10000);
    }
}

QStringList PrivateCups::pdfs() const
{
    QStringList out;
    const QDir folder(path(QStringLiteral("work/out")));
    // QDir::Time alone lists the newest first, so Reversed is what puts the oldest in front.
    for (const QFileInfo &info : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
        out << info.absoluteFilePath();
    return out;
}

bool PrivateCups::admin(const char *command, const char *queue, QString *problem)
{
    const QString program = QStandardPaths::findExecutable(QLatin1String(command), {QStringLiteral("/usr/sbin"),
                                                                                    QStringLiteral("/usr/bin")});
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // When the command is not found its bare name is started anyway, so the failure comes out
    // through errorString() in `problem` like any other.
    run.start(program.isEmpty() ? QLatin1String(command) : program, {QLatin1String(queue)});
    // waitForFinished() is false for a failed start as well as a timeout. The exit status is
    // tested before the code because a crashed program's exit code means nothing.
    const bool ok = run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    if (!ok)
        *problem = QStringLiteral("%1 %2: %3 %4")
                       .arg(QLatin1String(command), QLatin1String(queue), run.errorString(),
                            QString::fromLocal8Bit(run.readAll()));
    return ok;
}

QList<std::pair<int, QString>> PrivateCups::jobs(const char *queue) const
{
    cups_job_t *list = nullptr;
    // The 0 asks for jobs of all users, not just the caller's. A count of zero or less skips the
    // loop and gives an empty list.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, queue, 0, CUPS_WHICHJOBS_ALL);
    QList<std::pair<int, QString>> out;
    // Titles are copied into QStrings here, since cupsFreeJobs() releases the originals; a null
    // title becomes an empty name.
    for (int i = 0; i < count; ++i)
        out.append({list[i].id, QString::fromUtf8(list[i].title ? list[i].title : "")});
    cupsFreeJobs(count, list);
    return out;
}

void PrivateCups::cancelAll(const char *queue)
{
    // The last argument, 0, cancels without purging, so the job records are not erased along with
    // the jobs.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue, CUPS_JOBID_ALL, 0);
}

int PrivateCups::jobsDone() const
{
    QFile log(path(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    // Counts over the whole log, for all queues together and since the service started. A log that
    // cannot be opened counts as no jobs.
    return int(log.readAll().count("] Job completed."));
}

// Both counts are totals, not additions: after two PDFs, waiting for one more means passing 3. The
// job count covers every queue, so the files are counted as well.
bool PrivateCups::waitForPdfs(int count, int timeoutMs) const
{
    // ghostscript writes a PDF under its final name, so a file is whole only once its job is done.
    return QTest::qWaitFor([this, count] { return jobsDone() >= count && int(pdfs().size()) >= count; },
                           timeoutMs);
}

QString PrivateCups::logTail() const
{
    QFile log(path(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray all = log.readAll();
    // Keeps the last 3000 bytes, or the whole log when it is shorter.
    return QString::fromLocal8Bit(all.right(3000));
}
