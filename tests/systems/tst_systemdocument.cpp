#include "systems/SystemDocument.h"

#include "systems/CurrentSystem.h"
#include "systems/RegularFile.h"
#include "systems/SystemFile.h"

#include "Fifo.h"
#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString Program = u"Losar 1 0 2"_s;

// `count` distinct columns from column number `from` on (codes 1 to 8 by the digits of the number
// in base 8), all selected.
SystemFileData columns(int from, int count)
{
    SystemFileData data;
    for (int i = 0; i < count; ++i) {
        int n = from + i;
        for (int m = 0; m < 13; ++m, n /= 8)
            data.codes.push_back(std::uint8_t(1 + n % 8));
        data.flags.push_back(1);
    }
    data.header.recordCount = count;
    return data;
}

void writeSystem(const QString &path, const SystemFileData &data)
{
    QVERIFY(SystemFile::write(path, data));
}

bool isFifo(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace

class TestSystemDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void mayReplace_data();
    void mayReplace();
    void noQuestionKeepsUnsavedWork();
    void savingOverChangedFile_data();
    void savingOverChangedFile();
    void followsTheSystem();
    void titlesAnnouncedOnceEach();
    void failuresChangeNothing();
    void nonRegularFilesAreRefusedAtOnce_data();
    void nonRegularFilesAreRefusedAtOnce();
    void linksToSystemFilesWork();
    void readIsBounded();

private:
    QTemporaryDir m_dir;
    QString m_first;  // 3 columns
    QString m_second; // 4 columns, the first two of them in m_first too
};

void TestSystemDocument::init()
{
    QVERIFY(m_dir.isValid());
    m_first = m_dir.filePath(u"first.stp"_s);
    m_second = m_dir.filePath(u"second.stp"_s);
    writeSystem(m_first, columns(0, 3));
    writeSystem(m_second, columns(1, 4));
}

void TestSystemDocument::mayReplace_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("save"); // what the saver meets: "ok", "cancelled", "fails"
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("saved");

    // Nothing to lose: no question, whatever the answer would have been.
    QTest::newRow("as opened: no question") << "opened"
                                            << "Stornuj"
                                            << "ok" << false << true << false;
    QTest::newRow("saved since: no question") << "saved"
                                              << "Stornuj"
                                              << "ok" << false << true << false;
    QTest::newRow("an empty run: no question") << "empty"
                                               << "Stornuj"
                                               << "ok" << false << true << false;
    // Unsaved work: the answer decides.
    QTest::newRow("changed, Ano: saved, then replaced") << "changed"
                                                        << "Ano"
                                                        << "ok" << true << true << true;
    QTest::newRow("changed, Ano, save dialog cancelled: kept") << "changed"
                                                               << "Ano"
                                                               << "cancelled" << true << false << false;
    QTest::newRow("changed, Ano, the write fails: kept") << "changed"
                                                         << "Ano"
                                                         << "fails" << true << false << false;
    QTest::newRow("changed, Ne: replaced unsaved") << "changed"
                                                   << "Ne"
                                                   << "ok" << true << true << false;
    QTest::newRow("changed, Stornuj: kept") << "changed"
                                            << "Stornuj"
                                            << "ok" << true << false << false;
    QTest::newRow("new, Ano: saved, then replaced") << "new"
                                                    << "Ano"
                                                    << "ok" << true << true << true;
    QTest::newRow("new, Ne: replaced unsaved") << "new"
                                               << "Ne"
                                               << "ok" << true << true << false;
    QTest::newRow("new, Stornuj: kept") << "new"
                                        << "Stornuj"
                                        << "ok" << true << false << false;
}

void TestSystemDocument::mayReplace()
{
    QFETCH(QString, state);
    QFETCH(QString, answer);
    QFETCH(QString, save);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    QFETCH(bool, saved);

    CurrentSystem system;
    SystemDocument document(system, Program);
    if (state == u"opened" || state == u"changed") {
        QVERIFY(document.open(m_first));
        if (state == u"changed")
            system.toggleColumn(2);
    } else if (state == u"saved") {
        system.load(columns(0, 2));
        document.becameUntitled();
        QVERIFY(document.save(m_dir.filePath(u"before.stp"_s), {}));
    } else {
        const SystemFileData made = columns(0, state == u"empty" ? 0 : 5);
        system.takeGenerated(made.codes, state == u"empty" ? 0 : 5);
        document.becameUntitled();
    }

    QStringList questions;
    document.setQuestion([&](const QString &question) {
        questions << question;
        return answer == u"Ano"  ? SystemDocument::Answer::Save
               : answer == u"Ne" ? SystemDocument::Answer::Discard
                                 : SystemDocument::Answer::Cancel;
    });
    // The saver stands for the window's save: a chosen name, a cancelled dialog or a failed write
    // (a folder in the way).
    const QString target = m_dir.filePath(save == u"fails" ? u"taken"_s : u"answer.stp"_s);
    QFile::remove(m_dir.filePath(u"answer.stp"_s));
    QVERIFY(QDir(m_dir.path()).mkpath(u"taken"_s));
    document.setSaver([&] { return save != u"cancelled" && document.save(target, {}).ok(); });
    const QString fileBefore = document.fileName();
    const bool wasModified = document.isModified();

    QCOMPARE(document.mayReplace(), replaced);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(questions.constFirst(), state == u"new" ? u"Systém nebyl uložen. Uložit ho?"_s
                                                         : u"Systém first.stp byl změněn. Uložit změny?"_s);
    QCOMPARE(QFile::exists(m_dir.filePath(u"answer.stp"_s)), saved);
    if (saved) {
        // What was saved is the system as it stood, with the change.
        const SystemFile::ReadResult<SystemFileData> back = SystemFile::read(target);
        QVERIFY(back);
        const SystemFileData shown = SystemFile::fromTable(system.table(), {});
        QCOMPARE(back->codes, shown.codes);
        QCOMPARE(back->flags, shown.flags);
        QCOMPARE(document.fileName(), target);
        QVERIFY(!document.isModified());
    } else {
        // Nothing about the document changes unless it was saved.
        QCOMPARE(document.fileName(), fileBefore);
        QCOMPARE(document.isModified(), wasModified);
    }
}

void TestSystemDocument::noQuestionKeepsUnsavedWork()
{
    CurrentSystem system;
    SystemDocument document(system, Program);
    const SystemFileData made = columns(0, 2);
    system.takeGenerated(made.codes, 2);
    document.becameUntitled();
    // Nobody to ask: the work is not given up behind the user's back.
    QVERIFY(!document.mayReplace());
    system.clear();
    QVERIFY(document.mayReplace());
}

void TestSystemDocument::savingOverChangedFile_data()
{
    QTest::addColumn<QString>("since");  // how the document came to its file: opened, or saved there
    QTest::addColumn<QString>("change"); // what another program did to the file meanwhile
    QTest::addColumn<QString>("answer"); // to the question, if it comes
    QTest::addColumn<bool>("asked");

    for (const QString &since : {u"opened"_s, u"saved"_s}) {
        QTest::newRow(qPrintable(since + u", unchanged"_s)) << since << u"none"_s << u"Ano"_s << false;
        QTest::newRow(qPrintable(since + u", removed"_s)) << since << u"removed"_s << u"Ano"_s << false;
        for (const QString &answer : {u"Ano"_s, u"Ne"_s, u"Stornuj"_s})
            QTest::newRow(qPrintable(since + u", replaced by another program, "_s + answer))
                << since << u"replaced"_s << answer << true;
        QTest::newRow(qPrintable(since + u", same size written in place, Stornuj"_s))
            << since << u"in place"_s << u"Stornuj"_s << true;
        QTest::newRow(qPrintable(since + u", only its time, Ano"_s)) << since << u"touched"_s << u"Ano"_s << true;
        QTest::newRow(qPrintable(since + u", grown in place, Stornuj"_s)) << since << u"grown"_s << u"Stornuj"_s << true;
    }
}

// Saving over the document's own file after another program changed it asks first: Ano
// overwrites, Ne saves under another name (the saver), Stornuj saves nothing. Unchanged (or gone)
// files are saved without a word, and a save of the document's own refreshes what it remembers.
void TestSystemDocument::savingOverChangedFile()
{
    QFETCH(QString, since);
    QFETCH(QString, change);
    QFETCH(QString, answer);
    QFETCH(bool, asked);

    CurrentSystem system;
    SystemDocument document(system, Program);
    QVERIFY(document.open(m_first));
    if (since == u"saved") {
        system.toggleColumn(1);
        QVERIFY(document.save(m_first, {}));
    }
    system.toggleColumn(2);
    const SystemFileData ours = SystemFile::fromTable(system.table(), {});

    const QByteArray name = QFile::encodeName(m_first);
    if (change == u"replaced") {
        writeSystem(m_first, columns(20, 6));
    } else if (change == u"removed") {
        QVERIFY(QFile::remove(m_first));
    } else if (change == u"in place" || change == u"grown") {
        // As another copy writing into the file itself, keeping its identity.
        QByteArray bytes = readAll(m_first);
        bytes[bytes.size() - 1] = char(bytes.back() ^ 1);
        if (change == u"grown")
            bytes += SystemFile::serialize(columns(30, 1)).right(14);
        const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0), ssize_t(bytes.size()));
        ::close(fd);
    }
    if (change == u"in place" || change == u"touched") {
        // Its time moves on, whatever the clock's grain.
        struct stat st;
        QCOMPARE(::stat(name.constData(), &st), 0);
        const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 10, st.st_mtim.tv_nsec}};
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    }
    const QByteArray theirs = QFile::exists(m_first) ? readAll(m_first) : QByteArray();

    QStringList questions;
    document.setQuestion([&](const QString &question) {
        questions << question;
        return answer == u"Ano"  ? SystemDocument::Answer::Save
               : answer == u"Ne" ? SystemDocument::Answer::Discard
                                 : SystemDocument::Answer::Cancel;
    });
    const QString other = m_dir.filePath(u"other.stp"_s);
    QFile::remove(other);
    document.setSaver([&] { return document.save(other, {}).ok(); });

    const Status saved = document.save(m_first, {});
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(questions.constFirst(), u"Soubor first.stp se od otevření nebo posledního uložení změnil na disku. "
                                          "Přepsat ho? (Ne: uložit pod jiným názvem)"_s);
    const QString lands = answer == u"Ne" && asked ? other : m_first;
    if (answer == u"Stornuj" && asked) {
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error(), QString()); // declined: nothing to report
        QCOMPARE(readAll(m_first), theirs);
        QCOMPARE(document.fileName(), m_first);
        QVERIFY(document.isModified());
        return;
    }
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    const SystemFile::ReadResult<SystemFileData> back = SystemFile::read(lands);
    QVERIFY(back);
    QCOMPARE(back->codes, ours.codes);
    QCOMPARE(back->flags, ours.flags);
    QCOMPARE(document.fileName(), lands);
    QVERIFY(!document.isModified());
    if (lands == other)
        QCOMPARE(readAll(m_first), theirs);
    // Once saved, the file is the document's own again: the next save asks nothing.
    system.toggleColumn(0);
    QVERIFY(document.save(lands, {}));
    QCOMPARE(questions.size(), asked ? 1 : 0);
}

void TestSystemDocument::followsTheSystem()
{
    CurrentSystem system;
    SystemDocument document(system, Program);
    QSignalSpy titles(&document, &SystemDocument::titleChanged);
    const auto lastTitle = [&titles] {
        return titles.isEmpty() ? QString() : titles.constLast().constFirst().toString();
    };
    QCOMPARE(document.title(), Program);

    // A run: a system of no file, unsaved.
    const SystemFileData made = columns(0, 3);
    system.takeGenerated(made.codes, 3);
    document.becameUntitled();
    QCOMPARE(document.title(), u"Neuložený systém* — Losar 1 0 2"_s);
    QCOMPARE(lastTitle(), document.title());

    const QString saved = m_dir.filePath(u"saved.stp"_s);
    QVERIFY(document.save(saved, {}));
    QCOMPARE(document.title(), u"saved.stp — Losar 1 0 2"_s);
    QCOMPARE(lastTitle(), document.title());

    // A click, anywhere the change comes from.
    system.toggleColumn(1);
    QCOMPARE(document.title(), u"saved.stp* — Losar 1 0 2"_s);
    QCOMPARE(lastTitle(), document.title());

    // Opened again: the file as it is.
    QVERIFY(document.open(saved));
    QCOMPARE(document.title(), u"saved.stp — Losar 1 0 2"_s);
    QVERIFY(!document.isModified());

    // A pass that changes no flag changes nothing.
    system.setFlagsWhere([](int) { return true; }, true);
    QVERIFY(!document.isModified());

    // A join that adds nothing leaves the system as its file; one that adds columns does not.
    const int signalsBefore = int(titles.size());
    const SystemFile::ReadResult<Join::Outcome> same = document.join(saved);
    QVERIFY(same);
    QCOMPARE(same->added, 0);
    QVERIFY(!document.isModified());
    QCOMPARE(int(titles.size()), signalsBefore);
    QCOMPARE(document.title(), u"saved.stp — Losar 1 0 2"_s);
    const SystemFile::ReadResult<Join::Outcome> more = document.join(m_second);
    QVERIFY(more);
    QCOMPARE(more->added, 2);
    QVERIFY(document.isModified());
    QCOMPARE(document.fileName(), saved);
    QCOMPARE(document.title(), u"saved.stp* — Losar 1 0 2"_s);

    // An empty system has nothing to name and nothing to lose.
    system.clear();
    document.becameUntitled();
    QCOMPARE(document.title(), Program);
    QVERIFY(!document.hasUnsavedWork());
    // Joined into, it is a new system again.
    QVERIFY(document.join(m_first));
    QCOMPARE(document.title(), u"Neuložený systém* — Losar 1 0 2"_s);
    QCOMPARE(lastTitle(), document.title());
}

// Every change of the title is announced once, with the title as it ends up: open() goes from one
// file to the other without passing through a changed mark, and what leaves the title as it was
// announces nothing.
void TestSystemDocument::titlesAnnouncedOnceEach()
{
    CurrentSystem system;
    SystemDocument document(system, Program);
    QSignalSpy titles(&document, &SystemDocument::titleChanged);
    const auto announced = [&titles] {
        QStringList all;
        for (const QList<QVariant> &arguments : titles)
            all += arguments.constFirst().toString();
        titles.clear();
        return all;
    };

    QVERIFY(document.open(m_first));
    QCOMPARE(announced(), QStringList{u"first.stp — Losar 1 0 2"_s});
    // From one file, unchanged, straight to the next.
    QVERIFY(document.open(m_second));
    QCOMPARE(announced(), QStringList{u"second.stp — Losar 1 0 2"_s});
    // The same file again: the title stays, and nothing is announced.
    QVERIFY(document.open(m_second));
    QCOMPARE(announced(), QStringList());

    // The first change marks it; more changes leave the title as it is.
    system.toggleColumn(1);
    QCOMPARE(announced(), QStringList{u"second.stp* — Losar 1 0 2"_s});
    system.toggleColumn(2);
    system.toggleColumn(1);
    QCOMPARE(announced(), QStringList());
    // From a changed system to another file: the file's title alone.
    QVERIFY(document.open(m_first));
    QCOMPARE(announced(), QStringList{u"first.stp — Losar 1 0 2"_s});

    // Saved under its own name: nothing to announce; under another: the new name once.
    QVERIFY(document.save(m_first, {}));
    QCOMPARE(announced(), QStringList());
    const QString other = m_dir.filePath(u"other.stp"_s);
    QVERIFY(document.save(other, {}));
    QCOMPARE(announced(), QStringList{u"other.stp — Losar 1 0 2"_s});
    // A new system of no file, made twice: the second leaves the title as it was.
    system.takeGenerated(columns(0, 3).codes, 3);
    document.becameUntitled();
    QCOMPARE(document.title(), u"Neuložený systém* — Losar 1 0 2"_s);
    titles.clear();
    system.takeGenerated(columns(5, 2).codes, 2);
    document.becameUntitled();
    QCOMPARE(announced(), QStringList());
}

void TestSystemDocument::failuresChangeNothing()
{
    CurrentSystem system;
    SystemDocument document(system, Program);
    QVERIFY(document.open(m_first));
    system.toggleColumn(3);
    QSignalSpy resets(&system, &CurrentSystem::reset);
    QSignalSpy titles(&document, &SystemDocument::titleChanged);

    const QString damaged = m_dir.filePath(u"damaged.stp"_s);
    QVERIFY(writeAll(damaged, QByteArray(68 + 14, '\x01')));
    const QString missing = m_dir.filePath(u"missing.stp"_s);
    for (const QString &name : {damaged, missing}) {
        const SystemFile::ReadResult<SystemFileHeader> opened = document.open(name);
        QVERIFY(!opened);
        QCOMPARE(opened.error().kind,
                 name == damaged ? SystemFile::Error::BadFormat : SystemFile::Error::CannotOpen);
        QVERIFY(!document.join(name));
    }
    // A save into a folder fails with the system's reason.
    const Status saved = document.save(m_dir.path(), {});
    QVERIFY(!saved);
    QVERIFY(!saved.error().isEmpty());

    QCOMPARE(resets.size(), 0);
    QCOMPARE(titles.size(), 0);
    QCOMPARE(document.fileName(), m_first);
    QVERIFY(document.isModified());
    QCOMPARE(system.table().columnCount(), 3);
    QVERIFY(!system.table().flag(3));
}

void TestSystemDocument::nonRegularFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    for (const char *kind : {"FIFO", "device"})
        for (const char *command : {"open", "join", "save"})
            QTest::newRow(qPrintable(u"%1: %2"_s.arg(QLatin1String(command), QLatin1String(kind))))
                << QString::fromLatin1(kind) << QString::fromLatin1(command);
}

void TestSystemDocument::nonRegularFilesAreRefusedAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    CurrentSystem system;
    SystemDocument document(system, Program);
    QVERIFY(document.open(m_first));
    system.toggleColumn(1);

    // A FIFO without a writer never answers an open for reading, nor one without a reader an open
    // for writing; /dev/zero never ends, and what goes to /dev/null is gone.
    QString name = u"/dev/zero"_s;
    if (kind == u"FIFO") {
        name = m_dir.filePath(u"pipe.stp"_s);
        QFile::remove(name);
        QVERIFY(makeFifo(name));
    } else if (command == u"save") {
        name = u"/dev/null"_s;
    }
    FifoWatchdog watchdog(name);
    QString reason;
    if (command == u"open") {
        const SystemFile::ReadResult<SystemFileHeader> r = document.open(name);
        QVERIFY(!r);
        QCOMPARE(r.error().kind, SystemFile::Error::CannotOpen);
        reason = r.error().message;
    } else if (command == u"join") {
        const SystemFile::ReadResult<Join::Outcome> r = document.join(name);
        QVERIFY(!r);
        QCOMPARE(r.error().kind, SystemFile::Error::CannotOpen);
        reason = r.error().message;
    } else {
        const Status r = document.save(name, {});
        QVERIFY(!r);
        reason = r.error();
    }
    QVERIFY2(!watchdog.stop(), "The command waited on the FIFO.");
    QCOMPARE(reason, RegularFile::notRegularReason());
    QCOMPARE(document.fileName(), m_first);
    QVERIFY(document.isModified());
    QCOMPARE(system.table().columnCount(), 3);
    if (kind == u"FIFO")
        QVERIFY(isFifo(name));
}

void TestSystemDocument::linksToSystemFilesWork()
{
    // A link is the file it leads to: it opens, and a save goes to its target and keeps the link.
    const QString link = m_dir.filePath(u"link.stp"_s);
    QFile::remove(link);
    QVERIFY(QFile::link(m_first, link));
    CurrentSystem system;
    SystemDocument document(system, Program);
    QVERIFY(document.open(link));
    QCOMPARE(system.table().columnCount(), 3);
    system.toggleColumn(2);
    QVERIFY(document.save(link, {}));
    QVERIFY(QFileInfo(link).isSymLink());
    const SystemFile::ReadResult<SystemFileData> back = SystemFile::read(m_first);
    QVERIFY(back);
    QCOMPARE(back->flags, (std::vector<std::uint8_t>{1, 0, 1}));
}

void TestSystemDocument::readIsBounded()
{
    // One byte past the limit is enough for the reader to see a file too long, and no more is read.
    const QString big = m_dir.filePath(u"big.bin"_s);
    QVERIFY(writeAll(big, QByteArray(100000, 'x')));
    const Result<QByteArray> head = RegularFile::read(big, 1000);
    QVERIFY(head);
    QCOMPARE(head->size(), 1001);
    const Result<QByteArray> whole = RegularFile::read(big, 200000);
    QVERIFY(whole);
    QCOMPARE(whole->size(), 100000);
    // A folder is no file: the system's reason.
    const Result<QByteArray> folder = RegularFile::read(m_dir.path(), 10);
    QVERIFY(!folder);
    QVERIFY(!folder.error().isEmpty());
    QVERIFY(folder.error() != RegularFile::notRegularReason());
}

QTEST_MAIN(TestSystemDocument)
#include "tst_systemdocument.moc"
