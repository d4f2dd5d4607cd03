#pragma once

#include "FuzzTarget.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder of the target's own, "PREFIX-PID-XXXXXX" under the system's temporary folder (or under
// `base`), emptied after every input and removed when the process ends. The removal works on the
// raw bytes of the names: a name that is no UTF-8 (the tool takes file names as the bytes they are)
// cannot go through QDir, and folders the input made read-only are made writable first.
//
// A process that aborts (a broken property, a sanitizer's report, the fuzzer's timeout) runs no
// destructor. A broken property removes the folder before it aborts; for the rest, every new
// folder first removes the folders of its prefix whose process is gone, so a long run of crashing
// processes leaves at most the last one's, and scripts/fuzz.sh sweeps that after the run.
class ScratchFolder
{
public:
    explicit ScratchFolder(const char *prefix, const QString &base = QDir::tempPath())
    {
        const QByteArray folder = QFile::encodeName(base);
        const QByteArray start = QByteArray(prefix) + '-';
        sweep(folder, start);
        QByteArray pattern = folder + '/' + start + QByteArray::number(qint64(::getpid())) + "-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        current() = this;
        FuzzBeforeAbort = [] {
            if (current())
                current()->remove();
        };
    }
    ~ScratchFolder()
    {
        remove();
        if (current() == this)
            current() = nullptr;
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return QFile::decodeName(m_path); }

    // Removes everything inside the folder, the folder itself staying.
    void empty() const { emptyFolder(m_path); }

    // Removes the folder and everything in it.
    void remove()
    {
        if (m_path.isEmpty())
            return;
        emptyFolder(m_path);
        ::rmdir(m_path.constData());
        m_path.clear();
    }

private:
    static ScratchFolder *&current()
    {
        static ScratchFolder *folder = nullptr;
        return folder;
    }

    static void emptyFolder(const QByteArray &path)
    {
        if (path.isEmpty())
            return;
        // Folders first made writable and searchable, so that what is inside them can go.
        ::nftw(
            path.constData(),
            [](const char *name, const struct stat *st, int kind, FTW *) {
                if (kind == FTW_D || kind == FTW_DNR)
                    ::chmod(name, (st->st_mode & 07777) | S_IRWXU);
                return 0;
            },
            16, FTW_PHYS);
        ::nftw(
            path.constData(),
            [](const char *name, const struct stat *, int kind, FTW *at) {
                if (at->level == 0)
                    return 0;
                if (kind == FTW_DP)
                    ::rmdir(name);
                else
                    ::unlink(name);
                return 0;
            },
            16, FTW_PHYS | FTW_DEPTH);
    }

    // Removes the folders "START<pid>-…" in `base` whose process no longer runs.
    static void sweep(const QByteArray &base, const QByteArray &start)
    {
        DIR *dir = ::opendir(base.constData());
        if (!dir)
            return;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (!name.startsWith(start))
                continue;
            const qsizetype dash = name.indexOf('-', start.size());
            bool ok = false;
            const qint64 pid = name.mid(start.size(), dash - start.size()).toLongLong(&ok);
            // Only a process that is gone (not one of another user's, EPERM) gives its folder up.
            if (!ok || pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
                continue;
            const QByteArray path = base + '/' + name;
            emptyFolder(path);
            ::rmdir(path.constData());
        }
        ::closedir(dir);
    }

    QByteArray m_path;
};
