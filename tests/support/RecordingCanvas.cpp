/*
 * Keeps a print job in memory: begin opens it with a first page, and drawing goes to the last
 * page. Outside a job, drawing and new pages are dropped and counted.
 */
#include "RecordingCanvas.h"

Status RecordingCanvas::begin()
{
    // Counted before the refusal, so a refused start shows here too.
    ++begins;
    if (refuseBegin)
        return Status::failure(QStringLiteral("refused"));
    m_open = true;
    pages.emplace_back();
    return {};
}

void RecordingCanvas::newPage()
{
    if (!m_open) {
        ++strayCalls;
        return;
    }
    pages.emplace_back();
}

Status RecordingCanvas::end()
{
    if (!m_open)
        ++strayCalls;
    m_open = false;
    ++ends;
    return {};
}

void RecordingCanvas::fillRect(const QRect &rect)
{
    if (!m_open) {
        ++strayCalls;
        return;
    }
    pages.back().addRect(rect);
}

void RecordingCanvas::text(const Print::PageText &text)
{
    if (!m_open) {
        ++strayCalls;
        return;
    }
    pages.back().addText(text);
}
