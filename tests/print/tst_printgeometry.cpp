/*
 * Checks the arithmetic that takes a ticket from stored millimetre offsets to its marks on paper,
 * in the preview picture and in the listing margins. Most cases build settings with placed(),
 * which derives the layout from the offset pair of the chosen orientation, and then hand that
 * layout and a scale to the geometry function under test. Expected values are literals worked out
 * for an A4 page, mostly at 600 dpi, so a change in rounding or in the order of operations shows
 * up as a difference of one unit. Code that edits the offset fields directly has to call
 * ApplyPlacement() before it reads ticketLayout.
 */
#include "print/PrintGeometry.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace Print;

namespace {

// A 600 dpi printer: 23.622 device units per millimetre both ways.
DeviceScale dpi600(int horCorr = 1000, int verCorr = 1000)
{
    DeviceScale s;
    s.measure = pdfA4Measure();
    // Corrections are in thousandths: 1000 leaves a length alone, 1010 makes it 1 % longer.
    s.setCorrections(horCorr, verCorr);
    return s;
}

// Settings with the offsets in the pair that belongs to the orientation: the _pion fields when
// turned, the _poz fields when upright. The other pair keeps its defaults, so a test that wants to
// see it untouched has to fill it in afterwards.
Settings placed(bool turned, double x, double y)
{
    Settings s;
    s.Orientacja = turned;
    if (turned) {
        s.Offsetx_pion = x;
        s.Offsety_pion = y;
    } else {
        s.Offsetx_poz = x;
        s.Offsety_poz = y;
    }
    // The layout is derived from the fields above; without this call ticketLayout would not
    // reflect them.
    ApplyPlacement(s);
    return s;
}

} // namespace

// Qt Test runs the private slots in turn; a slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once per row.
class TestPrintGeometry : public QObject
{
    Q_OBJECT

private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void conversion_data();
    void conversion();
    void placement_data();
    void placement();
    void markRectangle_data();
    void markRectangle();
    void numberPosition_data();
    void numberPosition();
    void moves_data();
    void moves();
    void switchingOrientationBringsBackTheOtherPair();
    void preview_data();
    void preview();
    void listingMargins_data();
    void listingMargins();
    void listingMarginsOfOldFiles();
};

void TestPrintGeometry::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("half to even below") << 0.5 << 0;
    QTest::newRow("half to even above") << 1.5 << 2;
    QTest::newRow("two and a half") << 2.5 << 2;
    QTest::newRow("negative half") << -0.5 << 0;
    QTest::newRow("negative one and a half") << -1.5 << -2;
    QTest::newRow("just below a half") << 2.4999999 << 2;
    QTest::newRow("just above a half") << 2.5000001 << 3;
    // Converting a NaN or an out-of-range double to int is undefined in C++, so these rows pin
    // down what has to come out instead: 0 for NaN, the nearest int limit for the huge values.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("huge") << 1e300 << INT_MAX;
    QTest::newRow("huge negative") << -1e300 << INT_MIN;
}

void TestPrintGeometry::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    // The qualifier is needed: inside the class the plain name finds the test slot, which hides
    // the function that the using directive brings in.
    QCOMPARE(Print::roundHalfEven(value), expected);
}

void TestPrintGeometry::conversion_data()
{
    QTest::addColumn<double>("mm");
    QTest::addColumn<double>("unitsPerMm");
    QTest::addColumn<int>("corr");
    QTest::addColumn<int>("expected");
    const double u600 = 600 / 25.4;
    QTest::newRow("10 mm at 600 dpi") << 10.0 << u600 << 1000 << 236;
    QTest::newRow("20 mm at 600 dpi") << 20.0 << u600 << 1000 << 472;
    QTest::newRow("line 0.7 mm") << 0.7 << u600 << 1000 << 17;
    QTest::newRow("mark 2.0 mm") << 2.0 << u600 << 1000 << 47;
    // 100 mm are 2362.2 units; times 1.01 that is 2385.8, rounded to 2386. Rounding before
    // correcting could give a different unit.
    QTest::newRow("1010 stretches by 1 %") << 100.0 << u600 << 1010 << 2386;
    QTest::newRow("990 shrinks by 1 %") << 100.0 << u600 << 990 << 2339;
    // 2.5 units: the half goes to the even neighbour, not up.
    QTest::newRow("half unit down to even") << 0.5 << 5.0 << 1000 << 2;
    // The factors of the two half-unit rows are exact in binary, so their products are true ties
    // and not values a hair to one side.
    QTest::newRow("half unit up to even") << 3.5 << 1.0 << 1000 << 4;
}

void TestPrintGeometry::conversion()
{
    QFETCH(double, mm);
    QFETCH(double, unitsPerMm);
    QFETCH(int, corr);
    QFETCH(int, expected);
    DeviceScale s;
    // Page size in millimetres, then units per millimetre across and down. Both axes get the same
    // density and correction, so one expected number serves both.
    s.measure = {210, 297, unitsPerMm, unitsPerMm};
    s.setCorrections(corr, corr);
    QCOMPARE(s.MmToDevX(mm), expected);
    QCOMPARE(s.MmToDevY(mm), expected);
}

// Positions and matches count from 1, tips from 0. On an upright ticket a tip is 4.35 mm right of
// the one before, a position 16.6 mm right, a match 3.98 mm down, and positions 5 to 8 form a
// second block 59.4 mm lower. Position 5 match 13 with a top offset of 20 thus lies at 20 + 59.4 +
// 12 * 3.98 = 127.16 mm.
void TestPrintGeometry::placement_data()
{
    QTest::addColumn<bool>("turned");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("match");
    QTest::addColumn<int>("tip");
    QTest::addColumn<double>("pageX");
    QTest::addColumn<double>("pageY");
    QTest::newRow("fresh: turned, first box") << true << 0.0 << 0.0 << 1 << 1 << 0 << 108.8 << 0.0;
    QTest::newRow("upright 10/20, position 5 match 13")
        << false << 10.0 << 20.0 << 5 << 13 << 0 << 10.0 << 127.16;
    // Turning swaps the ticket's axes and runs its matches from right to left: x is 108.8 + 5 -
    // 107.16 = 6.64 mm, where 107.16 is the box's distance down an upright ticket, and y is the
    // top offset plus the box's distance across, here 30 + 0.
    QTest::newRow("turned 5/30, position 5 match 13") << true << 5.0 << 30.0 << 5 << 13 << 0 << 6.64 << 30.0;
    QTest::newRow("upright, match 7 tip 2, upper block")
        << false << 0.0 << 0.0 << 1 << 7 << 2 << 8.70 << 23.88;
    QTest::newRow("upright, match 7 tip 2, lower block")
        << false << 0.0 << 0.0 << 5 << 7 << 2 << 8.70 << 83.28;
    QTest::newRow("upright, position 8 tip 0") << false << 0.0 << 0.0 << 8 << 1 << 1 << 54.15 << 59.4;
    QTest::newRow("turned, position 4 tip 2") << true << 0.0 << 0.0 << 4 << 1 << 2 << 108.8 << 58.5;
}

void TestPrintGeometry::placement()
{
    QFETCH(bool, turned);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(int, position);
    QFETCH(int, match);
    QFETCH(int, tip);
    QFETCH(double, pageX);
    QFETCH(double, pageY);
    const Settings s = placed(turned, left, top);
    QCOMPARE(s.ticketLayout.upright, turned ? 0 : 1);
    const PagePoint at = pagePoint(s.ticketLayout, tipBox(TicketGeometry(), position, match, tip),
                                   TicketGeometry().markExtent());
    // An absolute tolerance, since a fuzzy relative comparison is of no use where the expected
    // coordinate is 0.
    QVERIFY2(std::abs(at.x - pageX) < 1e-9, qPrintable(QString::number(at.x)));
    QVERIFY2(std::abs(at.y - pageY) < 1e-9, qPrintable(QString::number(at.y)));
}

// The line field counts tenths of a millimetre, so 7 is a 0.7 mm line, 17 units, and 20 a 2.0 mm
// one, 47 units. The mark's other side stays at 2.0 mm. Turning the ticket exchanges width and
// height: 17 by 47 upright becomes 47 by 17.
void TestPrintGeometry::markRectangle_data()
{
    QTest::addColumn<bool>("turned");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("lineField");
    QTest::addColumn<int>("horCorr");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("fresh settings") << true << 0.0 << 0.0 << 7 << 1000 << QRect(2570, 0, 47, 17);
    QTest::newRow("upright 10/20") << false << 10.0 << 20.0 << 7 << 1000 << QRect(236, 472, 17, 47);
    QTest::newRow("upright 10/20, 2.0 mm line")
        << false << 10.0 << 20.0 << 20 << 1000 << QRect(236, 472, 47, 47);
    QTest::newRow("turned, 2.0 mm line") << true << 0.0 << 0.0 << 20 << 1000 << QRect(2570, 0, 47, 47);
    // Only the horizontal correction changes here: x goes from 236.2 to 238.6 units, hence 239,
    // while y stays at 472. The line grows too, from 16.5 to 16.7 units, but both round to 17.
    QTest::newRow("upright 10/20, 1010") << false << 10.0 << 20.0 << 7 << 1010 << QRect(239, 472, 17, 47);
    QTest::newRow("turned 5/30") << true << 5.0 << 30.0 << 7 << 1000 << QRect(2688, 709, 47, 17);
}

void TestPrintGeometry::markRectangle()
{
    QFETCH(bool, turned);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(int, lineField);
    QFETCH(int, horCorr);
    QFETCH(QRect, expected);
    const Settings s = placed(turned, left, top);
    const TicketGeometry g = TicketGeometry::withLineField(lineField);
    QCOMPARE(markRect(dpi600(horCorr), s.ticketLayout, g, tipBox(g, 1, 1, 0)), expected);
}

void TestPrintGeometry::numberPosition_data()
{
    QTest::addColumn<bool>("turned");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<QPoint>("expected");
    // Upright, the number stands 55 mm right of the left offset and 120 mm below the top one: 65
    // mm and 140 mm, which are 1535.4 and 3307.1 units.
    QTest::newRow("upright 10/20") << false << 10.0 << 20.0 << QPoint(1535, 3307);
    // Turned, the number stands 1.2 mm left of the left offset and 55 mm below the top one.
    QTest::newRow("turned 5/30") << true << 5.0 << 30.0 << QPoint(90, 2008);
}

void TestPrintGeometry::numberPosition()
{
    QFETCH(bool, turned);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(QPoint, expected);
    const Settings s = placed(turned, left, top);
    QCOMPARE(numberPoint(dpi600(), s.ticketLayout, TicketGeometry()), expected);
}

// Tags run clockwise from 1 for up: 2 is up and right, 3 right, 5 down, 7 left, 8 up and left. A
// step is refused if it would land on the edge, not just beyond it: an offset may not reach 0,
// nor, on an upright ticket, 115 mm across or 172 mm down. The turned ticket has its own limits,
// refusing 85 mm across but accepting 172 mm down.
void TestPrintGeometry::moves_data()
{
    QTest::addColumn<bool>("turned");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("tag");
    QTest::addColumn<double>("newX");
    QTest::addColumn<double>("newY");
    QTest::addColumn<bool>("moved");
    QTest::newRow("left from 0.5 by 1: refused") << false << 0.5 << 50.0 << 1.0 << 7 << 0.5 << 50.0 << false;
    QTest::newRow("left from 0.5 by 0.1") << false << 0.5 << 50.0 << 0.1 << 7 << 0.4 << 50.0 << true;
    QTest::newRow("left to exactly 0: refused") << false << 1.0 << 50.0 << 1.0 << 7 << 1.0 << 50.0 << false;
    QTest::newRow("right to the edge: refused")
        << false << 114.0 << 50.0 << 1.0 << 3 << 114.0 << 50.0 << false;
    QTest::newRow("right short of the edge") << false << 113.9 << 50.0 << 1.0 << 3 << 114.9 << 50.0 << true;
    QTest::newRow("turned right uses the long side")
        << true << 84.0 << 50.0 << 1.0 << 3 << 84.0 << 50.0 << false;
    QTest::newRow("upright down to the edge: refused")
        << false << 10.0 << 171.0 << 1.0 << 5 << 10.0 << 171.0 << false;
    QTest::newRow("turned down uses the short side")
        << true << 10.0 << 171.0 << 1.0 << 5 << 10.0 << 172.0 << true;
    QTest::newRow("up") << false << 10.0 << 20.0 << 10.0 << 1 << 10.0 << 10.0 << true;
    // The two axes of a diagonal step are judged separately: a blocked axis stays where it is, the
    // free one still moves, and the call reports a move.
    QTest::newRow("top right, top blocked: goes right")
        << false << 10.0 << 0.5 << 1.0 << 2 << 11.0 << 0.5 << true;
    QTest::newRow("bottom right") << false << 10.0 << 20.0 << 1.0 << 4 << 11.0 << 21.0 << true;
    QTest::newRow("bottom left, left blocked") << false << 0.5 << 20.0 << 1.0 << 6 << 0.5 << 21.0 << true;
    QTest::newRow("top left, left reaches 0: up only")
        << true << 10.0 << 20.0 << 10.0 << 8 << 10.0 << 10.0 << true;
    QTest::newRow("top left by 1") << true << 10.0 << 20.0 << 1.0 << 8 << 9.0 << 19.0 << true;
}

void TestPrintGeometry::moves()
{
    QFETCH(bool, turned);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, step);
    QFETCH(int, tag);
    QFETCH(double, newX);
    QFETCH(double, newY);
    QFETCH(bool, moved);
    Settings s = placed(turned, x, y);
    // The other orientation's pair must not move.
    if (turned) {
        // Set after placed(), with values that differ from the active pair, so a step written to
        // the wrong fields would be noticed.
        s.Offsetx_poz = 3.0;
        s.Offsety_poz = 4.0;
    } else {
        s.Offsetx_pion = 3.0;
        s.Offsety_pion = 4.0;
    }
    QCOMPARE(moveTicket(s, tag, step), moved);
    const PagePoint now = currentOffsets(s);
    QVERIFY2(std::abs(now.x - newX) < 1e-9 && std::abs(now.y - newY) < 1e-9,
             qPrintable(QStringLiteral("%1 %2").arg(now.x).arg(now.y)));
    const PagePoint other =
        turned ? PagePoint{s.Offsetx_poz, s.Offsety_poz} : PagePoint{s.Offsetx_pion, s.Offsety_pion};
    QCOMPARE(other.x, 3.0);
    QCOMPARE(other.y, 4.0);
    // The layout follows the move.
    Settings derived = s;
    // Deriving the layout afresh from a copy shows whether moveTicket() left ticketLayout in step
    // with the offsets, in the refused cases as well.
    ApplyPlacement(derived);
    QCOMPARE(s.ticketLayout, derived.ticketLayout);
}

void TestPrintGeometry::switchingOrientationBringsBackTheOtherPair()
{
    Settings s;
    s.Offsetx_poz = 10.0;
    s.Offsety_poz = 20.0;
    s.Offsetx_pion = 5.0;
    s.Offsety_pion = 30.0;
    s.Orientacja = false;
    ApplyPlacement(s);
    QCOMPARE(s.ticketLayout.offsetX, 10.0);
    QCOMPARE(s.ticketLayout.offsetY, 20.0);
    s.Orientacja = true;
    ApplyPlacement(s);
    QCOMPARE(s.ticketLayout.upright, 0);
    // The turned layout holds the pair crosswise: its offsetX is the stored y, its offsetY the
    // stored x. currentOffsets() gives the pair back in the stored order, x before y.
    QCOMPARE(s.ticketLayout.offsetX, 30.0);
    QCOMPARE(s.ticketLayout.offsetY, 5.0);
    QCOMPARE(currentOffsets(s).x, 5.0);
    QCOMPARE(currentOffsets(s).y, 30.0);
}

void TestPrintGeometry::preview_data()
{
    QTest::addColumn<bool>("turned");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("lineField");
    QTest::addColumn<QLine>("first");
    QTest::addColumn<QLine>("last");
    // 0.7 mm is half a pixel on the 150-pixel picture, which rounds to 0: the tick is 2 pixels.
    QTest::newRow("fresh settings") << true << 0.0 << 0.0 << 7 << QLine(0, 0, 0, 1) << QLine(77, 42, 77, 43);
    // Pixels come from the page's size: 10 mm * 150 / 210 is 7.1 and 20 mm * 212 / 297 is 14.3,
    // giving (7, 14). The last box lies 58.5 mm right and 107.16 mm down from the first, so 68.5
    // and 127.16 mm become (49, 91).
    QTest::newRow("upright 10/20") << false << 10.0 << 20.0 << 7 << QLine(7, 14, 8, 14)
                                   << QLine(49, 91, 50, 91);
    // A turned preview counts matches from the left offset rightwards: the last tick is at 5 +
    // 107.16 mm, pixel 80, and at 30 + 58.5 mm, pixel 63.
    QTest::newRow("turned 5/30") << true << 5.0 << 30.0 << 7 << QLine(4, 21, 4, 22) << QLine(80, 63, 80, 64);
}

void TestPrintGeometry::preview()
{
    QFETCH(bool, turned);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(int, lineField);
    QFETCH(QLine, first);
    QFETCH(QLine, last);
    const Settings s = placed(turned, left, top);
    const std::vector<QLine> ticks =
        previewTicks(s.ticketLayout, TicketGeometry::withLineField(lineField), pdfA4Measure(), 150, 212);
    // Eight positions of thirteen matches with three tips each, one tick per box; the order
    // matters because the first and last ticks are compared below.
    QCOMPARE(int(ticks.size()), 8 * 13 * 3);
    QCOMPARE(ticks.front(), first);
    QCOMPARE(ticks.back(), last);
    // No measurement, no picture: nothing to divide by.
    QVERIFY(previewTicks(s.ticketLayout, TicketGeometry(), PrinterMeasure(), 150, 212).empty());
}

void TestPrintGeometry::listingMargins_data()
{
    QTest::addColumn<int>("storedDpi"); // the printer the margins were typed on
    QTest::addColumn<int>("storedVerCorr");
    QTest::addColumn<int>("shownDpi"); // the printer at hand when they are read back
    QTest::addColumn<int>("shownVerCorr");

    QTest::newRow("same printer") << 600 << 1000 << 600 << 1000;
    QTest::newRow("typed at 1200 dpi, read at 600") << 1200 << 1000 << 600 << 1000;
    QTest::newRow("typed at 600 dpi, read at 1200") << 600 << 1000 << 1200 << 1000;
    // A top margin of 10 mm is stored as 10 * 47.244 * 1.1 = 519.7, so 520 units. Reading divides
    // by the stored 1200 dpi and by the correction, giving 10.006 mm, shown as 10. Each row has
    // the same correction at both ends.
    QTest::newRow("with a correction") << 1200 << 1100 << 600 << 1100;
    QTest::newRow("odd resolution") << 360 << 990 << 1200 << 990;
}

// Margins typed on one printer come back as the same millimetres on any other: the settings keep
// the units they were stored in, and the corrections they went through are taken out again.
void TestPrintGeometry::listingMargins()
{
    QFETCH(int, storedDpi);
    QFETCH(int, storedVerCorr);
    QFETCH(int, shownDpi);
    QFETCH(int, shownVerCorr);
    const auto printer = [](int dpi, int verCorr) {
        DeviceScale s;
        // The last member is the resolution that storeListingMargins() records in Sysdpi; the
        // densities before it have to agree with it.
        s.measure = {210, 297, dpi / 25.4, dpi / 25.4, dpi};
        s.setCorrections(1000, verCorr);
        return s;
    };
    Settings s;
    // Left margin first, then top. Zero, a negative and a four-digit value go through the same
    // settings object, so each store has to replace the one before.
    for (const ListingMargins typed : {ListingMargins{15, 10}, ListingMargins{0, 37}, ListingMargins{-5, 9999}}) {
        storeListingMargins(s, printer(storedDpi, storedVerCorr), typed);
        QCOMPARE(s.Sysdpi, storedDpi);
        QCOMPARE(Print::listingMargins(s, printer(shownDpi, shownVerCorr)), typed);
    }
}

void TestPrintGeometry::listingMarginsOfOldFiles()
{
    // A file of the old program keeps no resolution: its units are those of the printer at hand,
    // 10 mm stored as 236 units on a 600 dpi printer.
    Settings s;
    // 236 units are 9.99 mm and 472 are 19.98 mm; reading rounds to whole millimetres, which hides
    // the loss from storing whole units.
    s.Systop = 236;
    s.Sysleft = 472;
    QCOMPARE(Print::listingMargins(s, dpi600()), (ListingMargins{20, 10}));
    // Once stored again, the margins carry their resolution.
    storeListingMargins(s, dpi600(), {20, 10});
    QCOMPARE(s.Systop, 236);
    QCOMPARE(s.Sysdpi, 600);
    // Values far beyond any page are held to the fields' range; no measurement shows 0.
    s.Systop = 2147483647;
    s.Sysleft = -2147483647 - 1;
    // At 1 dpi a unit is 25.4 mm, which pushes the extreme values further out still; the result
    // has to be limited before it becomes an int.
    s.Sysdpi = 1;
    QCOMPARE(Print::listingMargins(s, dpi600()), (ListingMargins{MarginFieldMin, MarginFieldMax}));
    s.Sysdpi = 0;
    // With no stored resolution and a scale that has no measurement there is no density to divide
    // by, so both margins read as 0 despite the extreme units still in the settings.
    QCOMPARE(Print::listingMargins(s, DeviceScale()), (ListingMargins{0, 0}));
}

// A main without a GUI is enough, as QRect, QLine and QPoint are plain QtCore values. The moc file
// is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestPrintGeometry)
#include "tst_printgeometry.moc"
