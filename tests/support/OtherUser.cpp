/*
 * Runs a piece of work in a forked child that has given up root and brings its bytes back to the
 * parent through a pipe. The files it works on are handed over beforehand by a separate call, and
 * both use the same cached account lookup.
 */
#include "OtherUser.h"

#include <QFile>

#include <cerrno>

#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Nobody
{
    uid_t uid = 0;
    gid_t gid = 0;
    bool found = false;
};

Nobody nobody()
{
    static const Nobody n = [] {
        Nobody found;
        if (const passwd *pw = ::getpwnam("nobody")) {
            found.uid = pw->pw_uid;
            found.gid = pw->pw_gid;
            found.found = true;
        }
        return found;
    }();
    return n;
}

bool writeAllTo(int fd, const QByteArray &bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + at, std::size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

} // namespace

namespace OtherUser {

bool needed()
{
    return ::geteuid() == 0;
}

bool handOver(const QString &path)
{
    if (!needed())
        return true;
    if (!nobody().found)
        return false;
    // Static because nftw takes a plain function pointer, which cannot capture. The callback
    // returns 0 even after a failed lchown, so the walk goes on through the rest of the tree.
    static bool ok;
    ok = true;
    ::nftw(
        QFile::encodeName(path).constData(),
        [](const char *name, const struct stat *, int, FTW *) {
            if (::lchown(name, nobody().uid, nobody().gid) != 0)
                ok = false;
            return 0;
        },
        16, FTW_PHYS);
    return ok;
}

std::optional<QByteArray> run(const std::function<QByteArray()> &work)
{
    if (!needed())
        return work();
    const Nobody who = nobody();
    if (!who.found)
        return std::nullopt;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The groups go before the user, since after setuid the process no longer has the right to
        // change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(who.gid) != 0 || ::setuid(who.uid) != 0 ||
            ::getuid() == 0)
            ::_exit(2);
        // _exit skips the exit handlers and stdio buffers inherited from the parent.
        const bool sent = writeAllTo(pipeEnds[1], work());
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    QByteArray answer;
    char block[4096];
    // Reads until every write end is closed, which is why the parent closed its own first. Waiting
    // for the child before reading could hang: an answer larger than the pipe holds would block
    // the child in write.
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(block, qsizetype(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}

} // namespace OtherUser
