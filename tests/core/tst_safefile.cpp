#include "core/IniFile.h"
#include "core/SafeFile.h"
#include "core/Settings.h"
#include "print/PdfCanvas.h"
#include "results/ResultsFile.h"
#include "systems/SystemFile.h"
#include "systems/TextColumns.h"
#include "tools/Estimates.h"
#include "tools/FilterRules.h"

#include "FileBytes.h"
#include "FullDisk.h"
#include "OtherUser.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Bytes no two saves share by chance, long enough to pass the sink's block size several times.
QByteArray payload(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    unsigned x = unsigned(seed) * 2654435761u + 1;
    for (char &c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 16);
    }
    return bytes;
}

// Hands `bytes` over in small uneven pieces, as a writer of records or lines does.
SafeFile::Writer inPieces(const QByteArray &bytes)
{
    return [bytes](SafeFile::Sink &sink) {
        for (qsizetype at = 0; at < bytes.size(); at += 997)
            sink.write(bytes.constData() + at, std::min<qsizetype>(997, bytes.size() - at));
        return Status();
    };
}

mode_t kindOf(const QString &path, bool followLink)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

QStringList entries(const QString &folder)
{
    QStringList list =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    list.sort();
    return list;
}

bool link(const QString &target, const QString &name)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()) == 0;
}

// The other end of a FIFO, on a thread of its own. A reader that reads holds a writer end open from
// the start, so it neither sees an end before the save has begun nor waits forever if the save
// never opens the FIFO: received() lets go of it once the save has returned. A reader that does not
// read opens the FIFO, which waits for the save to open it too, and closes it at once.
class FifoReader
{
public:
    FifoReader(const QString &path, bool reads) : m_name(QFile::encodeName(path))
    {
        if (!reads) {
            m_thread = std::thread([this] {
                const int fd = ::open(m_name.constData(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            });
            return;
        }
        m_read = ::open(m_name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_hold = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_read < 0 || m_hold < 0)
            return;
        ::fcntl(m_read, F_SETFL, ::fcntl(m_read, F_GETFL) & ~O_NONBLOCK);
        m_thread = std::thread([this] {
            char block[4096];
            for (;;) {
                const ssize_t n = ::read(m_read, block, sizeof block);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                m_received.append(block, qsizetype(n));
            }
        });
    }
    ~FifoReader()
    {
        finish();
        if (m_read >= 0)
            ::close(m_read);
    }
    FifoReader(const FifoReader &) = delete;
    FifoReader &operator=(const FifoReader &) = delete;

    bool ready() const { return m_thread.joinable(); }
    QByteArray received()
    {
        finish();
        return m_received;
    }

private:
    void finish()
    {
        if (m_hold >= 0)
            ::close(m_hold);
        m_hold = -1;
        // A reader still waiting in open() (the save never came) is let through.
        const int wake = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (wake >= 0)
            ::close(wake);
        if (m_thread.joinable())
            m_thread.join();
    }

    QByteArray m_name;
    int m_read = -1;
    int m_hold = -1;
    std::thread m_thread;
    QByteArray m_received;
};

SystemFileData systemOf(int records)
{
    SystemFileData data;
    data.header.recordCount = records;
    data.codes.resize(std::size_t(records) * 13);
    data.flags.resize(std::size_t(records));
    for (std::size_t i = 0; i < data.codes.size(); ++i)
        data.codes[i] = std::uint8_t(1 + (i * 7 + i / 13) % 8);
    for (std::size_t r = 0; r < data.flags.size(); ++r)
        data.flags[r] = std::uint8_t(r % 3 != 0);
    return data;
}

// An INI text of at least `size` bytes: a user's long comment block, then one key of ours.
QByteArray longIni(int size)
{
    QByteArray text;
    while (text.size() < size)
        text += "; a note the user keeps in the settings file, line after line\n";
    return text + "[Koszty]\nKoszt zakladu=0.80\n";
}

// `count` rounds of a results history, each with a date and 13 results.
std::vector<Round> roundsOf(int count)
{
    std::vector<Round> rounds(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rounds[std::size_t(i)].date = QDate(2000, 1, 1).addDays(7 * i).toString(u"dd.MM.yyyy"_s);
        rounds[std::size_t(i)].setResultsText(u"1021021021021"_s);
    }
    return rounds;
}

// A PDF of `pages` pages of marks, saved by the command line's own canvas.
Status printPdf(const QString &path, int pages)
{
    Print::PdfCanvas canvas(path);
    if (Status begun = canvas.begin(); !begun)
        return begun;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            canvas.newPage();
        for (int i = 0; i < 300; ++i)
            canvas.fillRect(QRect(100 + (i % 20) * 200, 100 + (i / 20) * 400, 17 + page, 47));
    }
    return canvas.end();
}

} // namespace

class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void targetKinds_data();
    void targetKinds();
    void bytesFormWritesWholeFile();
    void writerFailureKeepsOldFile();
    void fullDisk_data();
    void fullDisk();
};

void TestSafeFile::targetKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("failure"); // errno of the expected refusal, 0 for a save

    QTest::newRow("regular file") << u"regular"_s << 0;
    QTest::newRow("no file yet") << u"new"_s << 0;
    QTest::newRow("symlink to regular") << u"link"_s << 0;
    QTest::newRow("chain of relative links") << u"chain"_s << 0;
    QTest::newRow("dangling symlink") << u"dangling"_s << 0;
    QTest::newRow("symlink loop") << u"loop"_s << ELOOP;
    QTest::newRow("/dev/null") << u"devnull"_s << 0;
    QTest::newRow("link to /dev/null") << u"devnull link"_s << 0;
    QTest::newRow("FIFO with a reader") << u"fifo"_s << 0;
    QTest::newRow("FIFO whose reader leaves") << u"fifo gone"_s << EPIPE;
    QTest::newRow("folder") << u"folder"_s << EISDIR;
    QTest::newRow("missing folder") << u"missing folder"_s << ENOENT;
    QTest::newRow("file used as folder") << u"not a folder"_s << ENOTDIR;
    QTest::newRow("read-only folder") << u"read-only folder"_s << EACCES;
    QTest::newRow("read-only file") << u"read-only file"_s << EACCES;
}

void TestSafeFile::targetKinds()
{
    QFETCH(QString, kind);
    QFETCH(int, failure);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    const QString old = u"old.txt"_s;
    const QByteArray oldBytes = "the previous contents\n";
    const QByteArray bytes = payload(150001, 's');

    // `name` is what the save is given; `lands` is where its bytes must end up.
    QString name = dir.filePath(u"target"_s);
    QString lands = name;
    QStringList after{u"target"_s};
    std::unique_ptr<FifoReader> reader;

    if (kind == u"regular") {
        QVERIFY(writeAll(name, oldBytes));
    } else if (kind == u"link") {
        QVERIFY(writeAll(dir.filePath(old), oldBytes));
        QVERIFY(link(dir.filePath(old), name));
        lands = dir.filePath(old);
        after = QStringList{old, u"target"_s};
    } else if (kind == u"chain") {
        QVERIFY(QDir(folder).mkdir(u"sub"_s));
        QVERIFY(writeAll(dir.filePath(u"sub/"_s + old), oldBytes));
        QVERIFY(link(u"sub/hop"_s, name));
        QVERIFY(link(old, dir.filePath(u"sub/hop"_s)));
        lands = dir.filePath(u"sub/"_s + old);
        after = QStringList{u"sub"_s, u"target"_s};
    } else if (kind == u"dangling") {
        QVERIFY(link(u"made.txt"_s, name));
        lands = dir.filePath(u"made.txt"_s);
        after = QStringList{u"made.txt"_s, u"target"_s};
    } else if (kind == u"loop") {
        QVERIFY(link(u"other"_s, name));
        QVERIFY(link(u"target"_s, dir.filePath(u"other"_s)));
        after = QStringList{u"other"_s, u"target"_s};
    } else if (kind == u"devnull") {
        name = lands = u"/dev/null"_s;
        after.clear();
    } else if (kind == u"devnull link") {
        QVERIFY(link(u"/dev/null"_s, name));
        lands = u"/dev/null"_s;
    } else if (kind == u"fifo" || kind == u"fifo gone") {
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        reader = std::make_unique<FifoReader>(name, kind == u"fifo");
        QVERIFY(reader->ready());
    } else if (kind == u"folder") {
        QVERIFY(QDir(folder).mkpath(u"target/inside"_s));
    } else if (kind == u"missing folder") {
        name = dir.filePath(u"nowhere/target"_s);
        after.clear();
    } else if (kind == u"not a folder") {
        QVERIFY(writeAll(name, oldBytes));
        name = dir.filePath(u"target/file"_s);
        lands = dir.filePath(u"target"_s);
    } else if (kind == u"read-only folder" || kind == u"read-only file") {
        // Permissions do not stop root: the save runs as nobody, who owns the folder.
        QVERIFY(writeAll(name, oldBytes));
        QVERIFY(OtherUser::handOver(folder));
        QVERIFY(QFile::setPermissions(kind == u"read-only file" ? name : folder,
                                      QFile::ReadOwner | QFile::ExeOwner));
    } else {
        QVERIFY(kind == u"new");
    }
    const mode_t linkKind = kindOf(name, false);
    const mode_t targetKind = kindOf(name, true);

    Status saved;
    if (kind.startsWith(u"read-only")) {
        const std::optional<QByteArray> error = OtherUser::run([&] {
            const Status s = SafeFile::write(name, inPieces(bytes));
            return s ? QByteArray("saved") : s.error().toUtf8();
        });
        QVERIFY(error);
        saved = *error == "saved" ? Status() : Status::failure(QString::fromUtf8(*error));
    } else {
        saved = SafeFile::write(name, inPieces(bytes));
    }
    const QByteArray received = reader ? reader->received() : QByteArray();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    if (failure == 0) {
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        if (kind == u"fifo")
            QCOMPARE(received, bytes);
        else if (lands != u"/dev/null")
            QCOMPARE(readAll(lands), bytes);
    } else {
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error(), SafeFile::systemReason(failure));
        if (kind.startsWith(u"read-only") || kind == u"not a folder")
            QCOMPARE(readAll(lands), oldBytes);
    }
    // The name is still what it was (a link stays a link, a FIFO a FIFO, a device a device), unless
    // the save made the file.
    if (linkKind != 0) {
        QCOMPARE(kindOf(name, false), linkKind);
        QCOMPARE(kindOf(name, true), targetKind == 0 && failure == 0 ? mode_t(S_IFREG) : targetKind);
    }
    if (kind == u"folder")
        QVERIFY(QFileInfo::exists(dir.filePath(u"target/inside"_s)));
    // Nothing is left beside it: no temporary, no stray file.
    QCOMPARE(entries(folder), after);
    if (kind == u"chain")
        QCOMPARE(entries(dir.filePath(u"sub"_s)), (QStringList{u"hop"_s, old}));
}

void TestSafeFile::bytesFormWritesWholeFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(u"a.bin"_s);
    QVERIFY(writeAll(name, payload(300000, 'o')));
    for (const int size : {0, 5, 65536, 200003}) {
        const QByteArray bytes = payload(size, 'n');
        const Status saved = SafeFile::write(name, bytes);
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(readAll(name), bytes);
    }
    QCOMPARE(entries(dir.path()), QStringList{u"a.bin"_s});
}

// A writer that gives up part way (after more than a block has gone to the disk) abandons the save:
// its own message comes back and the old file is untouched.
void TestSafeFile::writerFailureKeepsOldFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(u"a.bin"_s);
    const QByteArray old = payload(1000, 'o');
    QVERIFY(writeAll(name, old));
    const Status saved = SafeFile::write(name, [](SafeFile::Sink &sink) {
        const QByteArray block = payload(100000, 'b');
        sink.write(block);
        sink.write(block);
        return Status::failure(u"stopped"_s);
    });
    QCOMPARE(saved.error(), u"stopped"_s);
    QCOMPARE(readAll(name), old);
    QCOMPARE(entries(dir.path()), QStringList{u"a.bin"_s});
}

void TestSafeFile::fullDisk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("large"); // beyond the 16 KiB a file device buffers
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("realDisk");

    for (const bool realDisk : {false, true}) {
        for (const QString &kind : {u"system file"_s, u"settings file"_s, u"results history"_s, u"text of columns"_s,
                                   u"PDF"_s, u"estimates"_s, u"filter rules"_s}) {
            for (const bool large : {false, true}) {
                // The player's estimates are some 600 bytes and a set of filters under 2 KiB,
                // however they are written.
                if (large && (kind == u"estimates"_s || kind == u"filter rules"_s))
                    continue;
                for (const bool existing : {true, false}) {
                    const QString name =
                        u"%1, %2, %3, %4"_s.arg(realDisk ? u"full disk"_s : u"file size limit"_s, kind,
                                                large ? u"over 16 KiB"_s : u"under 16 KiB"_s,
                                                existing ? u"over an old file"_s : u"new file"_s);
                    QTest::newRow(qPrintable(name)) << kind << large << existing << realDisk;
                }
            }
        }
    }
}

// A full disk, a quota and a file size limit all stop a write midway. As root, where a tmpfs can
// be mounted, the "full disk" rows fill a real one; elsewhere they stand on the file size limit,
// which stops a write for any user. Every file the program writes must say so, with the system's
// reason, and the old file must come through byte for byte (or no file be left where there was
// none).
void TestSafeFile::fullDisk()
{
    QFETCH(QString, kind);
    QFETCH(bool, large);
    QFETCH(bool, existing);
    QFETCH(bool, realDisk);

    FullDisk disk(large ? 20000 : 200, realDisk ? FullDisk::Kind::RealDiskWherePossible : FullDisk::Kind::SizeLimit);
    QVERIFY(disk.isValid());
    if (realDisk && !disk.isRealDisk())
        qInfo("no tmpfs can be mounted here: the file size limit stands in for the full disk");
    const QString fileName = kind == u"settings file"_s ? u"VANTOR.INI"_s : u"file"_s;
    const QString path = disk.filePath(fileName);
    const std::vector<std::uint8_t> allSelected(3000, 1);
    // The old file is bigger than the room left, so it could not be written again.
    QByteArray old;
    if (kind == u"system file"_s)
        old = SystemFile::serialize(systemOf(large ? 3000 : 40));
    else if (kind == u"settings file"_s)
        old = longIni(large ? 30000 : 300);
    else if (kind == u"results history"_s)
        old = ResultsFile::serialize(roundsOf(large ? 1000 : 10)).value();
    else
        old = QByteArray(large ? 30000 : 300, 'x');
    if (existing)
        QVERIFY(writeAll(path, old));

    const QString reason = disk.reason();
    QString message;
    {
        QVERIFY(disk.fill());
        Status written;
        if (kind == u"system file"_s) {
            // 42,068 or 1,468 bytes.
            written = SystemFile::write(path, systemOf(large ? 3000 : 100));
        } else if (kind == u"settings file"_s && (existing || !large)) {
            // The 19 keys alone, or written into the user's long file.
            message = SaveSettings(Settings(), path).error();
            disk.release();
            QCOMPARE(message, u"Unable to write to VANTOR.INI (%1)"_s.arg(reason));
        } else if (kind == u"settings file"_s) {
            // Our keys alone never fill 16 KiB; a long document through the settings file's own
            // writer stands in for a new file that does.
            written = IniFile::fromBytes(longIni(30000)).save(path);
        } else if (kind == u"results history"_s) {
            // 34,000 or 680 bytes.
            written = ResultsFile::write(path, roundsOf(large ? 1000 : 20));
        } else if (kind == u"text of columns"_s) {
            // 14 bytes a column: 42,000 or 1,400 bytes.
            const SystemFileData data = systemOf(large ? 3000 : 100);
            written = TextColumns::writeFile(path, TextColumns::format(data.codes, allSelected));
        } else if (kind == u"estimates"_s) {
            written = EstimatesFile::write(path, Estimates::even());
        } else if (kind == u"filter rules"_s) {
            // Every condition at once: about 400 bytes.
            written = FilterRules::writeFile(
                path, FilterRules::parse("series 1-5\nchanges 3-9\ngroup 1,2,5-7 tips 1,2 count 1-3\n"
                                         "group 8-13 tips 0 count 0-2\ntolerance 1\n"
                                         "base 1 0 2 1 0 2 1 0 2 1 0 2 1 hits 8-13\nbase 1111111111111 hits 0-9\n"
                                         "odds 5-100\nfavourites 4-10\nseconds 1-6\noutsiders 0-3\n")
                          .value());
        } else {
            // About 750 bytes a page once compressed.
            written = printPdf(path, large ? 200 : 1);
        }
        disk.release();
        if (message.isEmpty()) {
            QVERIFY(!written.ok());
            QCOMPARE(written.error(), reason);
        }
    }
    if (existing)
        QCOMPARE(readAll(path), old);
    else
        QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(entries(disk.folder()), existing ? QStringList{fileName} : QStringList());
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
