#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// Finding printed marks on a page that poppler's pdftoppm rasterised at 600 dpi: every dark blot
// as a bounding box, set against the rectangles the millimetre geometry puts on the page.
namespace PageMarks {

inline constexpr int RasterDpi = 600;
inline constexpr double PixelsPerMm = RasterDpi / 25.4;

struct Box
{
    int x0, y0, x1, y1; // pixels, inclusive
};

// A rectangle on the page, millimetres from the sheet's top-left corner.
struct MmRect
{
    double x, y, w, h;
};

// The 8-connected dark blots of a page, as bounding boxes.
inline std::vector<Box> blots(const QImage &page)
{
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    const int h = grey.height();
    std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(h), 0);
    std::vector<Box> out;
    std::vector<std::pair<int, int>> stack;
    const auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    for (int y = 0; y < h; ++y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (row[x] >= 128 || seen[at(x, y)])
                continue;
            Box b{x, y, x, y};
            stack.assign(1, {x, y});
            seen[at(x, y)] = 1;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx;
                        const int ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[at(nx, ny)])
                            continue;
                        if (grey.constScanLine(ny)[nx] < 128) {
                            seen[at(nx, ny)] = 1;
                            stack.emplace_back(nx, ny);
                        }
                    }
            }
            out.push_back(b);
        }
    }
    return out;
}

// Runs a program to its end; an empty string when it succeeded, else what went wrong.
inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return QStringLiteral("%1 did not finish").arg(program);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 failed (%2): %3")
            .arg(program)
            .arg(p.exitCode())
            .arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return {};
}

// Every page of a PDF as a grey image at 600 dpi.
inline std::vector<QImage> rasterise(const QString &pdf, QString *problem)
{
    const QString prefix = pdf + QStringLiteral("-page");
    *problem = run(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(RasterDpi), QStringLiteral("-gray"), pdf, prefix});
    std::vector<QImage> pages;
    if (!problem->isEmpty())
        return pages;
    for (int n = 1;; ++n) {
        // pdftoppm numbers its pages with as many digits as the last page number needs.
        QImage page;
        for (int digits = 1; digits <= 3 && page.isNull(); ++digits)
            page = QImage(prefix + QStringLiteral("-%1.pgm").arg(n, digits, 10, QLatin1Char('0')));
        if (page.isNull())
            break;
        pages.push_back(page);
    }
    if (pages.empty())
        *problem = QStringLiteral("pdftoppm made no page of %1").arg(pdf);
    return pages;
}

// Matches every expected rectangle to its own blot with all four edges within `toleranceMm`.
// Returns what did not match (empty when all did); `worstMm` gets the largest edge distance.
inline QString match(const std::vector<Box> &found, const std::vector<MmRect> &expected, double toleranceMm,
                     double *worstMm)
{
    if (found.size() != expected.size())
        return QStringLiteral("%1 marks on the page, %2 expected").arg(found.size()).arg(expected.size());
    std::vector<bool> used(found.size(), false);
    double worst = 0;
    const double tolerance = toleranceMm * PixelsPerMm;
    for (const MmRect &e : expected) {
        const double ex = e.x * PixelsPerMm;
        const double ey = e.y * PixelsPerMm;
        const double ex1 = (e.x + e.w) * PixelsPerMm;
        const double ey1 = (e.y + e.h) * PixelsPerMm;
        bool matched = false;
        for (std::size_t i = 0; i < found.size() && !matched; ++i) {
            const Box &b = found[i];
            const double d = std::max({std::abs(b.x0 - ex), std::abs(b.y0 - ey), std::abs(b.x1 + 1 - ex1),
                                       std::abs(b.y1 + 1 - ey1)});
            if (!used[i] && d <= tolerance) {
                used[i] = true;
                matched = true;
                worst = std::max(worst, d);
            }
        }
        if (!matched)
            return QStringLiteral("no mark within %1 mm of %2 x %3 mm (%4 x %5 mm)")
                .arg(toleranceMm)
                .arg(e.x)
                .arg(e.y)
                .arg(e.w)
                .arg(e.h);
    }
    *worstMm = worst / PixelsPerMm;
    return {};
}

} // namespace PageMarks
