#pragma once

#include "core/Result.h"

#include <QPoint>
#include <QRect>
#include <QLatin1String>
#include <QString>

#include <functional>
#include <vector>

// What a print job puts on paper, in device units: pages of filled black rectangles and texts.
// The logic builds it; one painter draws it on a printer or a preview, a recording canvas keeps it
// for tests. Nothing else reaches the paper.
namespace Print {

// The two kinds of text the program prints, both 8 points high and both in one named fixed face,
// Liberation Mono (Courier's metrics; Debian fonts-liberation), in the window and in the command
// line's PDF alike.
enum class TextFont { BlankNumber, Listing };
inline constexpr int TextPointSize = 8;
inline constexpr QLatin1String PrintFontFamily{"Liberation Mono"};

struct PageText
{
    QPoint at; // the text's top-left corner (in its own turned frame), device units
    QString text;
    TextFont font = TextFont::Listing;
    int rotation = 0; // degrees clockwise: 90 runs the text down the page
    bool operator==(const PageText &) const = default;
};

// One drawing step; the order is the order on paper (a text's opaque white background covers what
// lies below it).
struct PageItem
{
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    QRect rect;
    PageText text;
    bool operator==(const PageItem &) const = default;
};

struct Page
{
    std::vector<PageItem> items;

    void addRect(const QRect &r) { items.push_back({PageItem::Kind::Rect, r, {}}); }
    void addText(PageText t) { items.push_back({PageItem::Kind::Text, {}, std::move(t)}); }

    std::vector<QRect> rects() const;
    std::vector<PageText> texts() const;
    bool operator==(const Page &) const = default;
};

// A job of `pageCount` pages, each built when it is drawn, so a job of 50,000 tickets never holds
// them all at once.
struct PrintJob
{
    int pageCount = 0;
    std::function<Page(int index)> page; // index 0 .. pageCount - 1
    QString name;                        // the job's name in the print queue or the PDF's title
};

// Where a job is drawn. begin() starts the job (a printer that is off-line or a file that cannot be
// written fails here, before anything is drawn); a job's first page needs no newPage().
class PrintCanvas
{
public:
    virtual ~PrintCanvas() = default;
    // The job's name, given before begin(): a print queue lists it, a PDF carries it as its title.
    virtual void setJobName(const QString &name) { (void)name; }
    virtual Status begin() = 0;
    virtual void newPage() = 0;
    virtual Status end() = 0;
    virtual void fillRect(const QRect &rect) = 0;
    virtual void text(const PageText &text) = 0;
};

// Called after each page drawn with (pages done, pages in all).
using PageProgress = std::function<void(int done, int total)>;

// Draws the pages on an already begun canvas, a new page between two of them.
void drawPages(PrintCanvas &canvas, const PrintJob &job, const PageProgress &progress = {});
// The job's name, begin, the pages, end.
Status drawJob(PrintCanvas &canvas, const PrintJob &job, const PageProgress &progress = {});

// The page numbers first .. last, counting down when first is above last.
std::vector<int> pageRange(int first, int last);

} // namespace Print
