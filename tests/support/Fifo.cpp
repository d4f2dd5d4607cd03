#include "Fifo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

FifoWatchdog::FifoWatchdog(const QString &path, std::chrono::milliseconds patience)
    : m_path(QFile::encodeName(path)), m_thread([this, patience] { watch(patience); })
{
}

FifoWatchdog::~FifoWatchdog()
{
    stop();
}

bool FifoWatchdog::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return m_released;
}

void FifoWatchdog::watch(std::chrono::milliseconds patience)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto wait = patience;
    while (!m_wake.wait_for(lock, wait, [this] { return m_stopped; })) {
        // Both ends at once never blocks; closing again leaves a waiting reader at the end of the
        // file and a waiting writer with a broken pipe, so either one returns.
        const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            m_released = true;
        }
        wait = std::chrono::seconds(1);
    }
}
