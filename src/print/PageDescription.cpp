/*
 * Replays a job's pages on a canvas, item by item in stored order. drawJob sets drawPages between
 * the canvas's begin and end, whose statuses alone report failure, since the drawing calls return
 * nothing.
 */
#include "print/PageDescription.h"

#include <cstdlib>

namespace Print {

std::vector<QRect> Page::rects() const
{
    std::vector<QRect> out;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Rect)
            out.push_back(item.rect);
    return out;
}

std::vector<PageText> Page::texts() const
{
    std::vector<PageText> out;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text)
            out.push_back(item.text);
    return out;
}

void drawPages(PrintCanvas &canvas, const PrintJob &job, const PageProgress &progress)
{
    for (int i = 0; i < job.pageCount; ++i) {
        if (i > 0)
            canvas.newPage();
        const Page page = job.page(i);
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Rect)
                canvas.fillRect(item.rect);
            else
                canvas.text(item.text);
        }
        if (progress)
            progress(i + 1, job.pageCount);
    }
}

Status drawJob(PrintCanvas &canvas, const PrintJob &job, const PageProgress &progress)
{
    canvas.setJobName(job.name);
    // A failed begin returns at once, so neither the pages nor end() run on a canvas that did not
    // start.
    if (Status started = canvas.begin(); !started)
        return started;
    drawPages(canvas, job, progress);
    return canvas.end();
}

std::vector<int> pageRange(int first, int last)
{
    std::vector<int> out;
    const int step = first <= last ? 1 : -1;
    out.reserve(std::size_t(std::abs(last - first)) + 1);
    // Testing after the push includes last, so 5 to 3 gives 5, 4, 3 and equal ends give one
    // number; p never steps past last, where INT_MAX would overflow.
    for (int p = first;; p += step) {
        out.push_back(p);
        if (p == last)
            break;
    }
    return out;
}

} // namespace Print
