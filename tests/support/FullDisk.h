#pragma once

#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

#include <sys/resource.h>

// A place where writing runs out of room midway, for the tests of saves that must fail whole.
//
// As root, where mounting works, it is a real full disk: a small tmpfs of its own, mounted on a
// temporary folder and filled by fill() until only `room` bytes (whole pages) are left, so a write
// fails with ENOSPC. Anywhere else it is a limit on the size of any file this process writes
// (RLIMIT_FSIZE, with SIGXFSZ ignored), so a write beyond `room` bytes fails with EFBIG. Files put
// in folder() before fill() are the old files a failed save must leave whole; release() gives the
// room back, and the destructor unmounts. A test may ask for the limit even where a disk could be
// mounted: the two fail differently (a file size limit stops at once, a disk as it fills).
class FullDisk
{
public:
    enum class Kind { RealDiskWherePossible, SizeLimit };
    explicit FullDisk(qint64 room, Kind kind = Kind::RealDiskWherePossible);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Whether the folder is there (and, on a real disk, mounted).
    bool isValid() const;
    // A tmpfs filled up, not a limit.
    bool isRealDisk() const { return m_mounted; }
    QString folder() const;
    QString filePath(const QString &name) const;
    // The errno a write beyond the room fails with: ENOSPC or EFBIG.
    int error() const { return m_mounted ? ENOSPC : EFBIG; }
    // The system's reason for it, as the safe writer reports it.
    QString reason() const;

    // Takes the room away: fills the disk, or sets the limit. False when that did not work.
    bool fill();
    // Gives it back: removes the filling, or lifts the limit.
    void release();

    // Whether this process may mount a tmpfs here (root, and the system lets it).
    static bool canMount();

private:
    qint64 m_room;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mountPoint;
    bool m_mounted = false;
    bool m_filled = false;
    bool m_limited = false;
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};
