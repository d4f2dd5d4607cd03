#pragma once

#include "core/Settings.h"

#include <QLine>
#include <QPoint>
#include <QRect>

#include <vector>

// Where things land on the printer page. Everything is worked out in millimetres and turned into
// printer device units at the last moment, through MmToDevX and MmToDevY only.
namespace Print {

// Rounds to the nearest integer, an exact half to the even neighbour; a value outside the int
// range (or not a number) is held at the range's end (0 for NaN), so a wild setting cannot
// overflow a coordinate.
int roundHalfEven(double value);

// What the printer told us about its printable area.
struct PrinterMeasure
{
    int widthMm = 0;  // printable width, whole millimetres
    int heightMm = 0; // printable height, whole millimetres
    double unitsPerMmX = 0.0;
    double unitsPerMmY = 0.0;
    int dpi = 0; // device units per inch, the unit the listing margins are kept in

    bool isValid() const { return widthMm > 0 && heightMm > 0 && unitsPerMmX > 0 && unitsPerMmY > 0; }
    bool operator==(const PrinterMeasure &) const = default;
};

// A4 portrait at 600 dots per inch with the whole page printable: the PDF printer that stands in
// when no printer is installed. Its scale is 600 / 25.4 by definition, not from Qt's page rounded to
// whole points, which would put marks off by a tenth of a millimetre at the far edge.
PrinterMeasure pdfA4Measure();
inline constexpr int PdfResolution = 600;

// The measurement and the user's per-mille corrections: the one way from millimetres to device
// units. Each factor is its per-mille value times 0.001 (1000 gives exactly 1.0).
struct DeviceScale
{
    PrinterMeasure measure;
    double horizontalFactor = 1.0;
    double verticalFactor = 1.0;

    void setCorrections(int horCorr, int verCorr);

    // round(mm x units per mm x factor), the product in this order, halves to even.
    int MmToDevX(double mm) const;
    int MmToDevY(double mm) const;
};

// The printed geometry of the only kind of ticket there is (kind 4), millimetres.
struct TicketGeometry
{
    int columnsPerBlock = 4;
    int blocks = 2;
    int matches = 13;
    double columnPitch = 16.6;
    double blockPitch = 59.4;
    double tipPitch = 4.35;
    double matchPitch = 3.98;
    double markLength = 2.0;
    double lineThickness = 0.7;

    // The line thickness field gives tenths of a millimetre (5 to 20).
    static TicketGeometry withLineField(int tenths);

    int positions() const { return columnsPerBlock * blocks; }
    // The E of the turned placement: the marks' reference lies 10 mm inside the blocks' extent,
    // the blank number's at its end.
    double markExtent() const { return blocks * blockPitch - 10.0; }
    double numberExtent() const { return blocks * blockPitch; }
};

// The ticket outline and the sheet it moves on, millimetres.
inline constexpr double TicketShortSide = 95.0;
inline constexpr double TicketLongSide = 125.0;
inline constexpr double SheetWidth = 210.0;
inline constexpr double SheetHeight = 297.0;

// A point in ticket coordinates: x across the columns, y down the match rows, millimetres.
struct TicketPoint
{
    double x = 0.0;
    double y = 0.0;
};

// Tip box of column position p (1..8), match m (1..13), tip digit t (0 = "1", 1 = "0", 2 = "2").
TicketPoint tipBox(const TicketGeometry &g, int p, int m, int t);

// The three extra boxes of the ticket.
enum class ExtraBox { System, Mimoradna, Sance };
TicketPoint extraBox(ExtraBox box);
// Where the blank's number is printed.
inline constexpr TicketPoint NumberPoint{55.0, 120.0};

// Derives the ticket layout from the orientation and the offset pair of that orientation. Turned,
// the ticket's x runs down the page, so the page's top offset goes with ticket x.
void ApplyPlacement(Settings &s);

// Page position, millimetres, of a ticket point under `layout`; `extent` is the E of the turned
// placement (markExtent() or numberExtent()).
struct PagePoint
{
    double x = 0.0;
    double y = 0.0;
};
PagePoint pagePoint(const TicketLayout &layout, TicketPoint p, double extent);

// A mark: a filled rectangle at the device position of its ticket point, one line thickness wide
// and one mark length along the ticket's y axis, growing towards larger page coordinates.
QRect markRect(const DeviceScale &scale, const TicketLayout &layout, const TicketGeometry &g, TicketPoint p);
// Device position of the blank number's top-left corner.
QPoint numberPoint(const DeviceScale &scale, const TicketLayout &layout, const TicketGeometry &g);

// The eight move buttons, by their tag: 1 up, 2 right+up, 3 right, 4 right+down, 5 down,
// 6 left+down, 7 left, 8 left+up. Each elementary move is tested on its own against strict limits
// (an offset never reaches 0, the outline never reaches the sheet's right or bottom edge), so a
// diagonal move may go along one axis only. Returns whether anything moved; the layout is derived
// again either way.
bool moveTicket(Settings &s, int tag, double step);

// The offset pair of the current orientation, as the window shows it (left, top).
PagePoint currentOffsets(const Settings &s);

// The preview picture stands for the printable page: the 312 box positions as one tick each,
// without the corrections. Turned, x and y are exchanged without the mirror of the printed page.
std::vector<QLine> previewTicks(const TicketLayout &layout, const TicketGeometry &g, const PrinterMeasure &m,
                                int width, int height);

// The listing margins in whole millimetres, as the two margin fields take them.
struct ListingMargins
{
    int leftMm = 0;
    int topMm = 0;
    bool operator==(const ListingMargins &) const = default;
};
inline constexpr int MarginFieldMin = -9999;
inline constexpr int MarginFieldMax = 9999;

// The settings keep the margins in device units, corrections included, beside the resolution they
// were stored at (none in files of the old program: then the units of `scale` are meant). Turned
// back into millimetres with that resolution and the current corrections, a margin comes back as
// it was typed, whichever printer it was typed on; the result is held to the fields' range.
ListingMargins listingMargins(const Settings &s, const DeviceScale &scale);
// Stores margins typed in millimetres in the units of `scale`, and records those units.
void storeListingMargins(Settings &s, const DeviceScale &scale, ListingMargins margins);

} // namespace Print
