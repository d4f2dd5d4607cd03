// How a save replaces a file, watched from outside: the order of its calls on the disk, what a
// kill at any moment leaves, names as long as the file system allows, the owner and the mode of
// the file it replaces, temporaries left behind by a killed save, and hard links.

#include "core/SafeFile.h"
#include "core/SystemReasons.h"

#include "FileBytes.h"
#include "OtherUser.h"
#include "SaverPayload.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const QString &path)
{
    return QFile::encodeName(path);
}

// Every entry of a folder as bytes, hidden ones too.
QList<QByteArray> entries(const QByteArray &folder)
{
    QList<QByteArray> names;
    QDir dir(QFile::decodeName(folder));
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        names += QFile::encodeName(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<struct stat> statOf(const QByteArray &path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return std::nullopt;
    return st;
}

QByteArray readBytes(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    QByteArray bytes;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n <= 0)
            break;
        bytes.append(block, qsizetype(n));
    }
    ::close(fd);
    return bytes;
}

bool writeBytes(const QByteArray &path, const QByteArray &bytes, mode_t mode = 0644)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written && ::chmod(path.constData(), mode) == 0;
}

// The hidden temporary a save of `name` uses, when the name is short enough to be kept whole.
QByteArray temporaryOf(const QByteArray &name)
{
    return '.' + name + ".losar-tmp";
}

QString saver()
{
    return QStringLiteral(SAFEFILE_SAVER);
}

QStringList saverArguments(const QByteArray &name, qsizetype size, const QByteArray &seeds, int count)
{
    // QProcess passes arguments through the locale's encoding: for names in plain ASCII only.
    return {QFile::decodeName(name), QString::number(size), QString::fromLatin1(seeds), QString::number(count)};
}

// The saver's environment: under the recording preload, which may also stand for a file system
// that cannot make a file without a name (O_TMPFILE), as FUSE, vfat and network shares cannot.
QProcessEnvironment saverEnvironment(bool withoutTmpfile, const QString &log = QString(), const QString &under = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LD_PRELOAD"_s, QStringLiteral(SYSCALL_LOG_PRELOAD));
    environment.insert(u"ASAN_OPTIONS"_s, u"verify_asan_link_order=0"_s);
    if (!log.isEmpty()) {
        environment.insert(u"SYSCALL_LOG"_s, log);
        environment.insert(u"SYSCALL_LOG_UNDER"_s, under);
    }
    if (withoutTmpfile)
        environment.insert(u"SYSCALL_NO_TMPFILE"_s, u"1"_s);
    return environment;
}

struct Nobody
{
    uid_t uid = 0;
    gid_t gid = 0;
};

std::optional<Nobody> nobody()
{
    const passwd *pw = ::getpwnam("nobody");
    if (!pw)
        return std::nullopt;
    return Nobody{pw->pw_uid, pw->pw_gid};
}

} // namespace

class TestSafeReplace : public QObject
{
    Q_OBJECT

private slots:
    void callOrder_data();
    void callOrder();
    void killAtAnyMoment_data();
    void killAtAnyMoment();
    void longNames_data();
    void longNames();
    void writeBits_data();
    void writeBits();
    void anotherUsersFile_data();
    void anotherUsersFile();
    void leftTemporaries_data();
    void leftTemporaries();
    void hardLinkIsSplit();
    void readOnlyDisk();
};

void TestSafeReplace::callOrder_data()
{
    QTest::addColumn<QByteArray>("name");     // what the saver is given, under the folder
    QTest::addColumn<QByteArray>("replaced"); // the file the save replaces, under the folder
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QList<QByteArray>>("madeFolders"); // synced into their folders first
    QTest::addColumn<bool>("withoutTmpfile");

    const QList<QByteArray> none;
    for (const bool withoutTmpfile : {false, true}) {
        const QString disk = withoutTmpfile ? u", no O_TMPFILE"_s : QString();
        // newRow copies the name, so the bytes need only outlive the call.
        const auto row = [&](const char *what) { return (QString::fromLatin1(what) + disk).toUtf8(); };
        QTest::newRow(row("new file").constData()) << QByteArray("new.stp") << QByteArray("new.stp") << false << none
                                       << withoutTmpfile;
        QTest::newRow(row("over a file").constData()) << QByteArray("old.stp") << QByteArray("old.stp") << true << none
                                          << withoutTmpfile;
        QTest::newRow(row("through a link").constData()) << QByteArray("link.stp") << QByteArray("sub/real.stp") << true << none
                                             << withoutTmpfile;
        QTest::newRow(row("name of 255 bytes").constData()) << QByteArray(255, 'N') << QByteArray(255, 'N') << true << none
                                                << withoutTmpfile;
        QTest::newRow(row("name that is no UTF-8").constData()) << QByteArray("raw\xff.stp") << QByteArray("raw\xff.stp") << true
                                                    << none << withoutTmpfile;
        QTest::newRow(row("in new folders").constData()) << QByteArray("new/deeper/x.stp") << QByteArray("new/deeper/x.stp")
                                             << false << QList<QByteArray>{"new", "new/deeper"} << withoutTmpfile;
    }
}

// Write the temporary, sync it, rename it over the file, sync the folder: in that order, and
// nothing else under the folder; each folder made for the file is synced into its own folder
// first. Watched by a preload that records the calls of the saver.
void TestSafeReplace::callOrder()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, replaced);
    QFETCH(bool, existing);
    QFETCH(QList<QByteArray>, madeFolders);
    QFETCH(bool, withoutTmpfile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = bytesOf(dir.path());
    QVERIFY(QDir(dir.path()).mkdir(u"sub"_s));
    if (existing)
        QVERIFY(writeBytes(folder + '/' + replaced, "old contents\n"));
    if (name != replaced)
        QCOMPARE(::symlink("sub/real.stp", (folder + '/' + name).constData()), 0);
    const QString log = dir.filePath(u"calls.log"_s);

    QProcess process;
    process.setProcessEnvironment(saverEnvironment(withoutTmpfile, log, dir.path()));
    // The name's very bytes reach the saver through a shell variable set by printf.
    QByteArray octal;
    for (const char c : folder + '/' + name)
        octal += "\\0" + QByteArray::number(uchar(c), 8).rightJustified(3, '0');
    process.start(u"/bin/sh"_s, {u"-c"_s, uR"sh(exec "$0" "$(printf '%b' "$1")" 200000 ab 1)sh"_s, saver(),
                                 QString::fromLatin1(octal)});
    QVERIFY(process.waitForFinished(30000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    const QByteArray saved = readBytes(folder + '/' + replaced);
    // QTemporaryDir cannot remove a name that is no UTF-8.
    ::unlink((folder + '/' + replaced).constData());
    QCOMPARE(saved, saverPayload(200000, 'a'));

    // Consecutive writes to one file are one step.
    QList<QList<QByteArray>> steps;
    for (const QByteArray &line : readBytes(bytesOf(log)).split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> step = line.split('\t');
        if (steps.isEmpty() || steps.last() != step)
            steps += step;
    }
    const QByteArray target = folder + '/' + replaced;
    const QByteArray targetFolder = target.left(target.lastIndexOf('/'));
    for (const QByteArray &made : madeFolders) {
        QVERIFY(!steps.isEmpty());
        const QByteArray above = made.contains('/') ? folder + '/' + made.left(made.lastIndexOf('/')) : folder;
        QCOMPARE(steps.takeFirst(), (QList<QByteArray>{"fsync", above}));
    }
    // Where the file system makes files without a name, the temporary is written without one and
    // linked to its name once whole and synced.
    QVERIFY(steps.size() >= 4);
    QCOMPARE(steps[0].size(), 2);
    const QByteArray written = steps[0][1];
    QCOMPARE(steps[0], (QList<QByteArray>{"write", written}));
    QCOMPARE(steps[1], (QList<QByteArray>{"fsync", written}));
    QByteArray temporary = written;
    QCOMPARE(steps[2][0] == "link", !withoutTmpfile);
    if (!withoutTmpfile) {
        QCOMPARE(steps[2].size(), 3);
        temporary = steps[2][2];
        QCOMPARE(steps[2], (QList<QByteArray>{"link", written, temporary}));
        QVERIFY2(written.endsWith(" (deleted)"), written.constData());
        steps.removeAt(2);
    }
    QCOMPARE(steps.size(), 4);
    QCOMPARE(steps[2], (QList<QByteArray>{"rename", temporary, target}));
    QCOMPARE(steps[3], (QList<QByteArray>{"fsync", targetFolder}));
    // Hidden, beside the file, saying what it is, within the limit of a name.
    const QByteArray temporaryName = temporary.sliced(temporary.lastIndexOf('/') + 1);
    QCOMPARE(temporary.left(temporary.lastIndexOf('/')), targetFolder);
    QVERIFY(temporaryName.startsWith('.'));
    QVERIFY(temporaryName.endsWith(".losar-tmp"));
    QVERIFY(temporaryName.size() <= 255);
}

void TestSafeReplace::killAtAnyMoment_data()
{
    QTest::addColumn<bool>("withoutTmpfile");
    QTest::newRow("a disk with O_TMPFILE") << false;
    QTest::newRow("a disk without O_TMPFILE") << true;
}

// A saver replaces a private file again and again and is killed at random moments. After every
// kill the folder holds the file, whole (the old contents or one save's), and at most the hidden
// temporary, never more open than the file, and whole where the disk makes files without a name;
// the next save removes the temporary.
void TestSafeReplace::killAtAnyMoment()
{
    QFETCH(bool, withoutTmpfile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = bytesOf(dir.path());
    const QByteArray name = "tikety.stp";
    const QByteArray path = folder + '/' + name;
    constexpr qsizetype Size = 3 * 1024 * 1024;
    const QByteArray old = "the player's old system\n";
    QVERIFY(writeBytes(path, old, 0600));
    const QByteArray first = saverPayload(Size, 'a');
    const QByteArray second = saverPayload(Size, 'b');

    int temporariesSeen = 0;
    for (int kill = 0; kill < 40; ++kill) {
        QProcess process;
        process.setProcessEnvironment(saverEnvironment(withoutTmpfile));
        process.start(saver(), saverArguments(path, Size, "ab", 0));
        QVERIFY(process.waitForStarted());
        QThread::usleep(QRandomGenerator::global()->bounded(5000, 120000));
        process.kill();
        QVERIFY(process.waitForFinished());

        const QList<QByteArray> names = entries(folder);
        QVERIFY2(names.contains(name), qPrintable(u"kill %1: the file is gone"_s.arg(kill)));
        for (const QByteArray &entry : names)
            QVERIFY2(entry == name || entry == temporaryOf(name), entry.constData());
        const QByteArray now = readBytes(path);
        QVERIFY2(now == old || now == first || now == second, qPrintable(u"kill %1: the file is cut"_s.arg(kill)));
        QCOMPARE(statOf(path)->st_mode & 07777, mode_t(0600));
        if (const auto left = statOf(folder + '/' + temporaryOf(name))) {
            ++temporariesSeen;
            QCOMPARE(left->st_mode & 077, mode_t(0));
            // The temporary has a name only once it is whole, where the disk can.
            const QByteArray held = readBytes(folder + '/' + temporaryOf(name));
            if (!withoutTmpfile)
                QVERIFY2(held == first || held == second, qPrintable(u"kill %1: a cut temporary"_s.arg(kill)));
        }
    }
    qInfo("a temporary was left by %d of 40 kills", temporariesSeen);

    if (withoutTmpfile)
        QVERIFY2(temporariesSeen > 0, "no kill came while the named temporary was written");
    QProcess process;
    process.setProcessEnvironment(saverEnvironment(withoutTmpfile));
    process.start(saver(), saverArguments(path, 1000, "c", 1));
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(entries(folder), QList<QByteArray>{name});
    QCOMPARE(readBytes(path), saverPayload(1000, 'c'));
}

void TestSafeReplace::longNames_data()
{
    QTest::addColumn<QByteArray>("name");

    for (const int length : {1, 200, 243, 244, 245, 246, 250, 254, 255})
        QTest::newRow(qPrintable(u"%1 bytes"_s.arg(length))) << QByteArray(length, 'L');
    // Cut before a whole character, never inside one.
    QTest::newRow("127 two-byte letters") << QString(127, QChar(0x159)).toUtf8();
    QTest::newRow("a letter and 126 two-byte ones") << (QByteArray("x") + QString(127, QChar(0x159)).toUtf8());
    QTest::newRow("85 three-byte letters") << QString(85, QChar(0x20AC)).toUtf8();
}

// Whatever the length of the file's name, the temporary fits beside it: a name that could be
// saved once can be saved again.
void TestSafeReplace::longNames()
{
    QFETCH(QByteArray, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = bytesOf(dir.path());
    const QString path = dir.filePath(QString::fromUtf8(name));
    for (const char seed : {'a', 'b', 'c'}) {
        const Status saved = SafeFile::write(path, saverPayload(70000, seed));
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(readBytes(folder + '/' + name), saverPayload(70000, seed));
        QCOMPARE(entries(folder), QList<QByteArray>{name});
    }
}

void TestSafeReplace::writeBits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");

    const bool root = ::geteuid() == 0;
    QTest::newRow("0444") << 0444 << true;
    QTest::newRow("0400") << 0400 << true;
    QTest::newRow("0555") << 0555 << true;
    QTest::newRow("0000") << 0000 << true;
    QTest::newRow("0644") << 0644 << false;
    QTest::newRow("0604") << 0604 << false;
    QTest::newRow("0600 setgid") << 02600 << false;
    // Only the group may write: root may, the owner may not.
    QTest::newRow("0464") << 0464 << !root;
}

// A file without any write bit is refused with the usual reason by every user, root too, and
// stays as it was; a file that may be written keeps its mode exactly, whatever the umask.
void TestSafeReplace::writeBits()
{
    QFETCH(int, mode);
    QFETCH(bool, refused);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = bytesOf(dir.filePath(u"system.stp"_s));
    QVERIFY(writeBytes(path, "old\n", mode_t(mode)));
    const mode_t previousMask = ::umask(077);
    const Status saved = SafeFile::write(QFile::decodeName(path), QByteArray("new\n"));
    ::umask(previousMask);
    if (refused) {
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error(), SystemReasons::fromErrno(EACCES));
        QCOMPARE(readBytes(path), QByteArray("old\n"));
    } else {
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(readBytes(path), QByteArray("new\n"));
    }
    QCOMPARE(int(statOf(path)->st_mode & 07777), mode);
    QCOMPARE(entries(bytesOf(dir.path())), QList<QByteArray>{"system.stp"});
}

void TestSafeReplace::anotherUsersFile_data()
{
    QTest::addColumn<bool>("byNobody"); // root saves nobody's file, or nobody saves root's
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expectedMode");

    QTest::newRow("root saves nobody's 0640") << false << 0640 << 0640;
    QTest::newRow("root saves nobody's 0600") << false << 0600 << 0600;
    // Nobody cannot keep root's group: nobody's own group gets the others' bits, never more.
    QTest::newRow("nobody saves root's 0646") << true << 0646 << 0666;
    QTest::newRow("nobody saves root's 0662") << true << 0662 << 0622;
}

// The file keeps its owner and group where the process may set them: root gives them back; a user
// who may only write the file makes it their own, with no more open to anyone than it was.
void TestSafeReplace::anotherUsersFile()
{
    QFETCH(bool, byNobody);
    QFETCH(int, mode);
    QFETCH(int, expectedMode);

    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user for this test");
    const std::optional<Nobody> who = nobody();
    QVERIFY(who);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = bytesOf(dir.filePath(u"system.stp"_s));
    QVERIFY(writeBytes(path, "old\n", mode_t(mode)));

    Status saved;
    if (byNobody) {
        // Nobody may write into the folder (so the rename is allowed) and the file (by its bits).
        QVERIFY(OtherUser::handOver(dir.path()));
        QCOMPARE(::chown(path.constData(), 0, 0), 0);
        QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
        const std::optional<QByteArray> answer = OtherUser::run([&] {
            const Status s = SafeFile::write(QFile::decodeName(path), QByteArray("new\n"));
            return s ? QByteArray("saved") : s.error().toUtf8();
        });
        QVERIFY(answer);
        QCOMPARE(*answer, QByteArray("saved"));
    } else {
        QCOMPARE(::chown(path.constData(), who->uid, who->gid), 0);
        QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
        saved = SafeFile::write(QFile::decodeName(path), QByteArray("new\n"));
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
    }
    const std::optional<struct stat> after = statOf(path);
    QVERIFY(after);
    QCOMPARE(readBytes(path), QByteArray("new\n"));
    QCOMPARE(after->st_uid, who->uid);
    QCOMPARE(after->st_gid, byNobody ? who->gid : who->gid);
    QCOMPARE(int(after->st_mode & 07777), expectedMode);
    QCOMPARE(entries(bytesOf(dir.path())), QList<QByteArray>{"system.stp"});
}

void TestSafeReplace::leftTemporaries_data()
{
    QTest::addColumn<QString>("left");

    QTest::newRow("a cut temporary") << u"cut"_s;
    QTest::newRow("a whole temporary") << u"whole"_s;
    QTest::newRow("another user's temporary") << u"other"_s;
    QTest::newRow("a link in its place") << u"link"_s;
    QTest::newRow("one another save holds") << u"held"_s;
}

// What a killed save left is removed by the next save of the same file, and never followed or
// written through; a temporary that another save is still writing is left alone, and this save
// fails instead of spoiling that one.
void TestSafeReplace::leftTemporaries()
{
    QFETCH(QString, left);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = bytesOf(dir.path());
    const QByteArray path = folder + "/system.stp";
    const QByteArray temporary = folder + '/' + temporaryOf("system.stp");
    QVERIFY(writeBytes(path, "old\n"));
    QTemporaryDir elsewhere;
    const QByteArray victim = bytesOf(elsewhere.filePath(u"victim"_s));
    QVERIFY(writeBytes(victim, "not to be touched\n"));

    int held = -1;
    if (left == u"link") {
        QCOMPARE(::symlink(victim.constData(), temporary.constData()), 0);
    } else {
        QVERIFY(writeBytes(temporary, left == u"whole" ? QByteArray("new\n") : QByteArray("ne"), 0600));
        if (left == u"other" && ::geteuid() == 0)
            QCOMPARE(::chown(temporary.constData(), nobody()->uid, nobody()->gid), 0);
        if (left == u"held") {
            held = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(held >= 0);
            QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
    }

    const Status saved = SafeFile::write(QFile::decodeName(path), QByteArray("newer\n"));
    QCOMPARE(readBytes(victim), QByteArray("not to be touched\n"));
    if (left == u"held") {
        ::close(held);
        QCOMPARE(saved.error(), SystemReasons::fromErrno(EBUSY));
        QCOMPARE(readBytes(path), QByteArray("old\n"));
        QCOMPARE(readBytes(temporary), QByteArray("ne"));
        return;
    }
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    QCOMPARE(readBytes(path), QByteArray("newer\n"));
    QCOMPARE(entries(folder), QList<QByteArray>{"system.stp"});
}

// A file with a second hard link: the name saved gets the new file, the other name keeps the old
// contents whole. Writing into the shared file could not leave it complete or untouched.
void TestSafeReplace::hardLinkIsSplit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = bytesOf(dir.path());
    QVERIFY(writeBytes(folder + "/a.stp", "old\n", 0640));
    QCOMPARE(::link((folder + "/a.stp").constData(), (folder + "/b.stp").constData()), 0);
    const Status saved = SafeFile::write(QFile::decodeName(folder + "/a.stp"), QByteArray("new\n"));
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    QCOMPARE(readBytes(folder + "/a.stp"), QByteArray("new\n"));
    QCOMPARE(readBytes(folder + "/b.stp"), QByteArray("old\n"));
    QCOMPARE(statOf(folder + "/a.stp")->st_nlink, nlink_t(1));
    QCOMPARE(statOf(folder + "/a.stp")->st_mode & 07777, mode_t(0640));
}

// A real read-only disk (a tmpfs mounted again read-only): the save over a file and the save of a
// new one both fail with the system's reason, the old file whole.
void TestSafeReplace::readOnlyDisk()
{
    if (::geteuid() != 0)
        QSKIP("only root can mount a disk here");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray mountPoint = bytesOf(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m,mode=0755") != 0)
        QSKIP("this system lets no tmpfs be mounted");
    const QByteArray old = mountPoint + "/old.stp";
    const bool written = writeBytes(old, "old\n");
    const bool remounted = ::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    const Status over = SafeFile::write(QFile::decodeName(old), QByteArray("new\n"));
    const Status made = SafeFile::write(QFile::decodeName(mountPoint + "/new.stp"), QByteArray("new\n"));
    const QList<QByteArray> names = entries(mountPoint);
    const QByteArray kept = readBytes(old);
    QCOMPARE(::umount2(mountPoint.constData(), MNT_DETACH), 0);
    QVERIFY(written);
    QVERIFY(remounted);
    QCOMPARE(over.error(), SystemReasons::fromErrno(EROFS));
    QCOMPARE(made.error(), SystemReasons::fromErrno(EROFS));
    QCOMPARE(kept, QByteArray("old\n"));
    QCOMPARE(names, QList<QByteArray>{"old.stp"});
}

QTEST_GUILESS_MAIN(TestSafeReplace)
#include "tst_safereplace.moc"
