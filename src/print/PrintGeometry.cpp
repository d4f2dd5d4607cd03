/*
 * Turns ticket positions in millimetres into device rectangles and points, and keeps the placement
 * and margin settings they depend on. A position starts in ticket coordinates, pagePoint places it
 * on the sheet by the TicketLayout, and DeviceScale multiplies and rounds it as the last step. The
 * layout is derived from Settings by ApplyPlacement, which has to run again once the orientation
 * or an offset changes; moveTicket does that itself. previewTicks takes a path of its own, scaling
 * straight to picture pixels.
 */
#include "print/PrintGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Print {

int roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // The range is tested before the cast below, since converting a double outside the int range
    // is undefined.
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    // Not std::nearbyint: that follows whatever rounding mode the process runs in.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower;
    // Worked halves: 2.5 has lower 2 and stays 2, 3.5 has lower 3 and becomes 4, -2.5 has lower -3
    // and becomes -2.
    if (fraction > 0.5)
        result = lower + 1.0;
    else if (fraction == 0.5)
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    return int(result);
}

PrinterMeasure pdfA4Measure()
{
    const double perMm = PdfResolution / 25.4;
    return {210, 297, perMm, perMm, PdfResolution};
}

void DeviceScale::setCorrections(int horCorr, int verCorr)
{
    horizontalFactor = horCorr * 0.001;
    verticalFactor = verCorr * 0.001;
}

int DeviceScale::MmToDevX(double mm) const
{
    return roundHalfEven(mm * measure.unitsPerMmX * horizontalFactor);
}

int DeviceScale::MmToDevY(double mm) const
{
    return roundHalfEven(mm * measure.unitsPerMmY * verticalFactor);
}

TicketGeometry TicketGeometry::withLineField(int tenths)
{
    TicketGeometry g;
    g.lineThickness = tenths * 0.1;
    return g;
}

// p and m count from 1, t from 0. With the default geometry, p = 6, m = 3, t = 1 gives x = 16.6 *
// 1 + 4.35 = 20.95 and y = 59.4 * 1 + 3.98 * 2 = 67.36.
TicketPoint tipBox(const TicketGeometry &g, int p, int m, int t)
{
    return {g.columnPitch * ((p - 1) % g.columnsPerBlock) + g.tipPitch * t,
            g.blockPitch * ((p - 1) / g.columnsPerBlock) + g.matchPitch * (m - 1)};
}

TicketPoint extraBox(ExtraBox box)
{
    switch (box) {
    case ExtraBox::System:
        return {83.0, 0.0};
    case ExtraBox::Mimoradna:
        return {83.0, 12.0};
    case ExtraBox::Sance:
        return {75.0, 55.3};
    }
    return {};
}

void ApplyPlacement(Settings &s)
{
    TicketLayout &l = s.ticketLayout;
    if (!s.Orientacja) {
        l.upright = 1;
        l.offsetX = s.Offsetx_poz;
        l.offsetY = s.Offsety_poz;
    } else {
        l.upright = 0;
        l.offsetX = s.Offsety_pion;
        l.offsetY = s.Offsetx_pion;
    }
}

PagePoint pagePoint(const TicketLayout &layout, TicketPoint p, double extent)
{
    if (layout.upright != 0)
        return {layout.offsetX + p.x, layout.offsetY + p.y};
    // A quarter turn clockwise: ticket x runs down the page and ticket y runs leftwards from
    // extent. ApplyPlacement has already crossed the offsets, so offsetY is the left one here.
    // With the default markExtent of 108.8, ticket point 0,0 lands at offsetY + 108.8, offsetX.
    return {layout.offsetY + extent - p.y, layout.offsetX + p.x};
}

QRect markRect(const DeviceScale &scale, const TicketLayout &layout, const TicketGeometry &g, TicketPoint p)
{
    const PagePoint at = pagePoint(layout, p, g.markExtent());
    const int x = scale.MmToDevX(at.x);
    const int y = scale.MmToDevY(at.y);
    // The size is rounded apart from the position, so marks of one job are equally large wherever
    // they lie. At 600 dpi without corrections, 0.7 mm by 2.0 mm becomes 17 by 47 units.
    if (layout.upright != 0)
        return QRect(x, y, scale.MmToDevX(g.lineThickness), scale.MmToDevY(g.markLength));
    return QRect(x, y, scale.MmToDevX(g.markLength), scale.MmToDevY(g.lineThickness));
}

QPoint numberPoint(const DeviceScale &scale, const TicketLayout &layout, const TicketGeometry &g)
{
    const PagePoint at = pagePoint(layout, NumberPoint, g.numberExtent());
    return QPoint(scale.MmToDevX(at.x), scale.MmToDevY(at.y));
}

namespace {

struct OffsetPair
{
    double *x;
    double *y;
};

OffsetPair currentPair(Settings &s)
{
    if (s.Orientacja)
        return {&s.Offsetx_pion, &s.Offsety_pion};
    return {&s.Offsetx_poz, &s.Offsety_poz};
}

} // namespace

bool moveTicket(Settings &s, int tag, double step)
{
    // The pair points into s, so the moves below change the settings themselves.
    const OffsetPair pair = currentPair(s);
    double &x = *pair.x;
    double &y = *pair.y;
    const double w = s.Orientacja ? TicketLongSide : TicketShortSide;
    const double h = s.Orientacja ? TicketShortSide : TicketLongSide;
    bool moved = false;
    const auto left = [&] {
        if (x - step > 0) {
            x -= step;
            moved = true;
        }
    };
    const auto right = [&] {
        // Upright, the outline is 95 mm wide on a 210 mm sheet: with step 1, x = 114 stays put
        // because 114 + 95 + 1 is not below 210.
        if (x + w + step < SheetWidth) {
            x += step;
            moved = true;
        }
    };
    const auto up = [&] {
        if (y - step > 0) {
            y -= step;
            moved = true;
        }
    };
    const auto down = [&] {
        if (y + h + step < SheetHeight) {
            y += step;
            moved = true;
        }
    };
    switch (tag) {
    case 1:
        up();
        break;
    case 2:
        right();
        up();
        break;
    case 3:
        right();
        break;
    case 4:
        right();
        down();
        break;
    case 5:
        down();
        break;
    case 6:
        left();
        down();
        break;
    case 7:
        left();
        break;
    case 8:
        left();
        up();
        break;
    default:
        break;
    }
    ApplyPlacement(s);
    return moved;
}

PagePoint currentOffsets(const Settings &s)
{
    if (s.Orientacja)
        return {s.Offsetx_pion, s.Offsety_pion};
    return {s.Offsetx_poz, s.Offsety_poz};
}

std::vector<QLine> previewTicks(const TicketLayout &layout, const TicketGeometry &g, const PrinterMeasure &m,
                                int width, int height)
{
    std::vector<QLine> ticks;
    // Both measures are divisors in the lambdas below, so without a valid size there are no ticks.
    if (m.widthMm <= 0 || m.heightMm <= 0)
        return ticks;
    const auto pvX = [&](double mm) { return roundHalfEven(mm * width / m.widthMm); };
    const auto pvY = [&](double mm) { return roundHalfEven(mm * height / m.heightMm); };
    ticks.reserve(std::size_t(g.positions() * g.matches * 3));
    for (int p = 1; p <= g.positions(); ++p) {
        for (int mt = 1; mt <= g.matches; ++mt) {
            for (int t = 0; t < 3; ++t) {
                const TicketPoint box = tipBox(g, p, mt, t);
                const double x = layout.offsetX + box.x;
                const double y = layout.offsetY + box.y;
                // A line of n pixels ends n - 1 pixels on, as a GDI line leaves out its end point.
                if (layout.upright != 0) {
                    // At least two pixels, so a tick stays visible in a small picture: at 2 pixels
                    // per mm, 0.7 mm rounds to 1 and is raised to 2.
                    const int length = std::max(pvX(g.lineThickness), 2);
                    ticks.emplace_back(pvX(x), pvY(y), pvX(x) + length - 1, pvY(y));
                } else {
                    const int length = std::max(pvY(g.lineThickness), 2);
                    ticks.emplace_back(pvX(y), pvY(x), pvX(y), pvY(x) + length - 1);
                }
            }
        }
    }
    return ticks;
}

ListingMargins listingMargins(const Settings &s, const DeviceScale &scale)
{
    const int dpi = s.Sysdpi > 0 ? s.Sysdpi : scale.measure.dpi;
    const auto toMm = [dpi](std::int32_t units, double factor) {
        const double perMm = dpi / 25.4 * factor;
        // Written as a negated test so that NaN is caught along with zero and negative scales,
        // which give a margin of 0 instead of a division.
        if (!(perMm > 0))
            return 0;
        // Rounding to whole millimetres absorbs the rounding done when storing: 10 mm at 600 dpi
        // is kept as 236 units, and 236 / 23.622 = 9.99 comes back as 10.
        return std::clamp(roundHalfEven(units / perMm), MarginFieldMin, MarginFieldMax);
    };
    return {toMm(s.Sysleft, scale.horizontalFactor), toMm(s.Systop, scale.verticalFactor)};
}

void storeListingMargins(Settings &s, const DeviceScale &scale, ListingMargins margins)
{
    s.Systop = scale.MmToDevY(margins.topMm);
    s.Sysleft = scale.MmToDevX(margins.leftMm);
    // The resolution has to be stored along with the margins, because listingMargins divides by it
    // to get the millimetres back.
    s.Sysdpi = scale.measure.dpi;
}

} // namespace Print
