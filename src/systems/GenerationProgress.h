#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The bookkeeping behind the status box during generation: once more than a second has passed
// since the last update, the caller runs an update, which reports the elapsed time, the time left
// and the candidates examined and kept.
//
// The time estimate is the rate of the last completed window of five updates; until the first
// window is complete the time left reads " ???". The elapsed time is the number of updates taken
// as seconds.
//
// Time comes from an injected millisecond clock, so a test drives the updates without waiting.
class GenerationProgress
{
public:
    using Clock = std::function<qint64()>;

    // What the "Kombinace" value shows: the candidates examined and the columns kept ("%d/%d", as
    // generation counts them), or, for a search whose work units are no columns, the columns of
    // the best system so far and the share of the work done ("1458 (37 %)").
    enum class Count { ExaminedKept, BestAndShare };

    // The texts of the status box after an update.
    struct Texts
    {
        QString timeLeft;
        QString candidates; // "examined/kept"
        QString elapsed;
        bool operator==(const Texts &) const = default;
    };

    // Updates are due when more than this many milliseconds have passed since the last one.
    static constexpr qint64 UpdateInterval = 1000;
    static constexpr int WindowUpdates = 5;
    static constexpr qint64 InitialWindowCandidates = 10;

    // Without a clock, a monotonic millisecond clock is used.
    explicit GenerationProgress(Clock clock = {});

    // Starts a run of `total` candidates: clears the bookkeeping and sets t0 and t1 to now.
    void start(qint64 total, Count count = Count::ExaminedKept);

    // Whether an update is due now, or at the given tick.
    bool due() const;
    bool due(qint64 now) const;

    // Records that `examined` candidates have been examined and `kept` columns kept, and returns
    // the new texts; t1 becomes the clock's time after the update.
    Texts update(qint64 examined, int kept);

    // The texts shown once a run has ended: "0 s.", "0/0", "0 s.".
    static Texts finalTexts();

    qint64 now() const { return m_clock(); }
    qint64 startTime() const { return m_t0; }
    qint64 lastUpdateTime() const { return m_t1; }
    qint64 total() const { return m_total; }
    int updates() const { return m_updates; }
    bool ready() const { return m_ready; }
    // Candidates left divided by the rate, in seconds, as computed at the last update.
    qint64 estimateSeconds() const { return m_estimate; }

private:
    Clock m_clock;
    qint64 m_total = 0;
    Count m_count = Count::ExaminedKept;
    qint64 m_t0 = 0;
    qint64 m_t1 = 0;
    int m_updates = 0;                             // u
    qint64 m_previous = 0;                         // n_prev
    qint64 m_window = 0;                           // w: candidates since the last completed window
    qint64 m_lastWindow = InitialWindowCandidates; // W: candidates in the last completed window
    bool m_ready = false;
    qint64 m_estimate = 0;
};
