#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <ftw.h>
#include <unistd.h>

// A folder of the target's own under the system's temporary folder, emptied after every input and
// removed when the process ends. The removal works on the raw bytes of the names: a name that is no
// UTF-8 (the tool takes file names as the bytes they are) cannot go through QDir, and folders the
// input made read-only are made writable first.
class ScratchFolder
{
public:
    explicit ScratchFolder(const char *prefix)
    {
        QByteArray pattern = QFile::encodeName(QDir::tempPath()) + '/' + prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder()
    {
        if (m_path.isEmpty())
            return;
        empty();
        ::rmdir(m_path.constData());
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return QFile::decodeName(m_path); }

    // Removes everything inside the folder, the folder itself staying.
    void empty() const
    {
        if (m_path.isEmpty())
            return;
        // Folders first made writable and searchable, so that what is inside them can go.
        ::nftw(
            m_path.constData(),
            [](const char *name, const struct stat *st, int kind, FTW *) {
                if (kind == FTW_D || kind == FTW_DNR)
                    ::chmod(name, (st->st_mode & 07777) | S_IRWXU);
                return 0;
            },
            16, FTW_PHYS);
        ::nftw(
            m_path.constData(),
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

private:
    QByteArray m_path;
};
