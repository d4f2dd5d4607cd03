#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A FIFO at `path` for the tests that check that nothing waits on one. Opening a FIFO blocks
// until the other end is opened too, so a reader that forgets to check would hang the test for
// good. The watchdog lets such a test fail instead: after `patience` it opens and closes the
// other end (again every second), which lets a waiting open go on, and records that it had to.
bool makeFifo(const QString &path);

class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(10));
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Ends the watch; true when something waited on the FIFO and had to be let go.
    bool stop();

private:
    void watch(std::chrono::milliseconds patience);

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    bool m_released = false;
    std::thread m_thread;
};
