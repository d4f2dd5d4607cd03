#include "systems/GenerationProgress.h"

#include "systems/Generation.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

qint64 monotonicMilliseconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

GenerationProgress::GenerationProgress(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(monotonicMilliseconds))
{
}

void GenerationProgress::start(qint64 total, Count count)
{
    m_total = total;
    m_count = count;
    m_updates = 0;
    m_previous = 0;
    m_window = 0;
    m_lastWindow = InitialWindowCandidates;
    m_ready = false;
    m_estimate = 0;
    m_t0 = m_t1 = m_clock();
}

bool GenerationProgress::due() const
{
    return due(m_clock());
}

bool GenerationProgress::due(qint64 now) const
{
    return now - m_t1 > UpdateInterval;
}

GenerationProgress::Texts GenerationProgress::update(qint64 examined, int kept)
{
    m_window += examined - m_previous;
    m_previous = examined;
    ++m_updates;

    // Every update interval examines at least one candidate, so a completed window holds at least
    // five and the rate is never 0; the guard only keeps a caller that updates without progress
    // from dividing by zero.
    const qint64 rate = std::max<qint64>(m_lastWindow / WindowUpdates, 1);
    m_estimate = (m_total - examined) / rate;

    Texts texts;
    texts.timeLeft = m_ready ? FormatDuration(m_estimate * 1000) : QStringLiteral(" ???");
    texts.elapsed = FormatDuration(qint64(m_updates) * 1000);

    if (m_updates % WindowUpdates == 0) {
        m_lastWindow = m_window;
        m_window = 0;
        m_ready = true;
    }

    m_t1 = m_clock();
    if (m_count == Count::BestAndShare) {
        // Rounded down, so 100 % means the work is done.
        const qint64 share = m_total > 0 ? std::clamp<qint64>(examined * 100 / m_total, 0, 100) : 0;
        texts.candidates = QStringLiteral("%1 (%2\u00A0%)").arg(kept).arg(share);
    } else {
        texts.candidates = QString::asprintf("%lld/%d", static_cast<long long>(examined), kept);
    }
    return texts;
}

GenerationProgress::Texts GenerationProgress::finalTexts()
{
    return {QStringLiteral("0 s."), QStringLiteral("0/0"), QStringLiteral("0 s.")};
}
