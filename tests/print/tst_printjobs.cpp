/*
 * Checks how a system table turns into printed pages: blanks with tip marks, listing pages, the
 * test page, and the jobs that hand them to a canvas. A test builds a small table whose columns
 * carry their own number in their marks, asks for a page or a job under a chosen setup, and reads
 * the rectangles and texts back from the page. Positions are compared as literal device units,
 * while column order is recovered by decoding the marks. Two tests go one step further and pass a
 * job through drawJob to a recording canvas, which shows the order of pages and what a refused
 * start leaves behind.
 */
#include "SystemTableBuilder.h"
#include "print/PrintJobs.h"

#include "RecordingCanvas.h"
#include "systems/Cells.h"
#include "systems/SystemTable.h"

#include <QTest>

#include <array>
#include <set>

using namespace Print;

namespace {

using Codes = std::array<std::uint8_t, 13>;

// Column c carries its own number in base 3 over matches 1 to 4 (tip digits), so the marks or the
// listing texts of a place tell which table column stands there; the other matches hold "1".
Codes numbered(int c)
{
    Codes codes;
    codes.fill(Cells::codeOfDigit(Cells::Digit1));
    int v = c;
    // The lowest digit goes to match 1. Column 17 is 2 + 2*3 + 1*9, so matches 1 to 4 get the
    // digits 2, 2, 1, 0. Four base-3 digits reach 80 and the rest of v is dropped, so column 81
    // looks like 0 and column 82 like 1: tests that decode numbers must keep to columns 1 to 80.
    for (std::size_t m = 0; m < 4; ++m) {
        codes[m] = Cells::codeOfDigit(v % 3);
        v /= 3;
    }
    return codes;
}

// `count` numbered columns, all selected except those in `unselected`.
SystemTable table(int count, const std::set<int> &unselected = {})
{
    SystemTable t;
    for (int c = 1; c <= count; ++c)
        t.writeColumn(c, numbered(c).data(), !unselected.count(c));
    // The counts follow the columns because the selected count is taken from the flags just
    // written: 12 columns with 2 and 5 off give a count of 10.
    SystemTableBuilder::setColumnCount(t, count);
    SystemTableBuilder::setSelectedCount(t, t.countSelected());
    return t;
}

// Takes the layout that ApplyPlacement gives to default settings, which the tests below expect to
// be turned by 90 degrees. The measure is A4 at 600 dpi, so a millimetre is about 23.62 units and
// the expected numbers are rounded.
TicketSetup fresh600()
{
    TicketSetup s;
    s.scale.measure = pdfA4Measure();
    Settings settings;
    ApplyPlacement(settings);
    s.layout = settings.ticketLayout;
    return s;
}

// Upright without offsets and a plain scale of 100 units per millimetre, so device numbers read as
// hundredths of a millimetre.
TicketSetup plainUpright()
{
    TicketSetup s;
    // Page width and height in millimetres, then units per millimetre each way: a box at 8.70 mm
    // is expected at 870, with no rounding to allow for.
    s.scale.measure = {210, 297, 100.0, 100.0};
    s.layout.upright = 1;
    return s;
}

// Takes scale, layout and geometry from the same setup the page was made with, so columnsOnTicket
// can decode a page under other layouts too. A wrong absolute position would not show here; the
// tests with literal coordinates are there for that.
QRect mark(const TicketSetup &s, TicketPoint p)
{
    return markRect(s.scale, s.layout, s.geometry, p);
}

// Which table column stands at each place of a blank, read back from its marks: the tip marked in
// matches 1 to 4 of each place gives the column's number.
std::vector<int> columnsOnTicket(const Page &page, const TicketSetup &s)
{
    std::vector<int> columns;
    const std::vector<QRect> rects = page.rects();
    // Only top-left corners are kept, as a mark is recognised by where it starts. Extra boxes land
    // in this set too, but do no harm, since only tip positions are looked up.
    const std::set<std::pair<int, int>> corners = [&] {
        std::set<std::pair<int, int>> out;
        for (const QRect &r : rects)
            out.insert({r.x(), r.y()});
        return out;
    }();
    for (int p = 1; p <= 8; ++p) {
        int number = 0;
        int weight = 1;
        bool found = true;
        for (int m = 1; m <= 4 && found; ++m) {
            // Reset for each match, so a place counts only when all four matches have a mark. The
            // tip index t is the digit: marks at t = 2, 2, 1, 0 add 2 + 6 + 9 + 0 and give column
            // 17.
            found = false;
            for (int t = 0; t < 3; ++t) {
                const QRect r = mark(s, tipBox(s.geometry, p, m, t));
                if (corners.count({r.x(), r.y()})) {
                    number += t * weight;
                    found = true;
                }
            }
            weight *= 3;
        }
        // Places fill from the first, so the first one without marks ends the blank. A blank with
        // one column returns a list of one, and a blank with none an empty list.
        if (!found)
            break;
        columns.push_back(number);
    }
    return columns;
}

// Both ends are included, so range(1, 8) gives eight numbers; a last below first gives an empty
// list.
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int c = first; c <= last; ++c)
        out.push_back(c);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, if there is one. The slot testPage hides Print::testPage inside this class, so calls
// to the latter need the namespace written out.
class TestPrintJobs : public QObject
{
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void blankNumbering_data();
    void blankNumbering();
    void cellWithSeveralTips();
    void extraBoxes_data();
    void extraBoxes();
    void blankBeyondTheSelectionGetsExtrasOnly();
    void ranges_data();
    void ranges();
    void turnedNumber();
    void testPage();
    void testPageFollowsTheCorrection();
    void listingPages_data();
    void listingPages();
    void listingLayout();
    void listingSkipsUnselectedColumns();
    void canvasSeesTheJobInOrder();
    void refusedStartDrawsNothing();
    void lastColumnAtCapacityPrints();
    void jobNames_data();
    void jobNames();
};

void TestPrintJobs::counts_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("blanks");
    QTest::addColumn<int>("pages");
    // Both counts round up, at 8 columns to a blank and 9 blanks to a listing page. 73 columns
    // need 10 blanks and so a second page; 400002 columns need 50001 blanks, and those 5556 pages.
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("16") << 16 << 2 << 1;
    QTest::newRow("17") << 17 << 3 << 1;
    QTest::newRow("72") << 72 << 9 << 1;
    QTest::newRow("73") << 73 << 10 << 2;
    QTest::newRow("100") << 100 << 13 << 2;
    QTest::newRow("capacity") << 400002 << 50001 << 5556;
}

void TestPrintJobs::counts()
{
    QFETCH(int, selected);
    QFETCH(int, blanks);
    QFETCH(int, pages);
    QCOMPARE(blankCount(selected), blanks);
    QCOMPARE(listingPageCount(blankCount(selected)), pages);
}

void TestPrintJobs::blankNumbering_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<std::set<int>>("unselected");
    QTest::addColumn<int>("blank");
    QTest::addColumn<std::vector<int>>("expected");
    QTest::newRow("17 columns, blank 1") << 17 << std::set<int>{} << 1 << range(1, 8);
    QTest::newRow("17 columns, blank 3 holds one") << 17 << std::set<int>{} << 3 << std::vector<int>{17};
    QTest::newRow("column 3 off, blank 1")
        << 10 << std::set<int>{3} << 1 << std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9};
    QTest::newRow("column 3 off, blank 2") << 10 << std::set<int>{3} << 2 << std::vector<int>{10};
    // Blanks are filled from the selected columns only, without regard to the gaps. Here blank 1
    // takes 3 to 8, 13 and 14, so blank 2 starts at column 15, not at 9.
    QTest::newRow("gaps between blanks") << 30 << std::set<int>{1, 2, 9, 10, 11, 12} << 2 << range(15, 22);
}

void TestPrintJobs::blankNumbering()
{
    QFETCH(int, columns);
    QFETCH(std::set<int>, unselected);
    QFETCH(int, blank);
    QFETCH(std::vector<int>, expected);
    const SystemTable t = table(columns, unselected);
    const TicketSetup s = plainUpright();
    // The empty braces leave all three extra flags false, which still draws the Sance box;
    // decoding the tip positions ignores it.
    const Page page = ticketPage(t, *selectedColumns(t), s, {}, blank);
    QCOMPARE(columnsOnTicket(page, s), expected);
    // The number, once, at the number's place.
    const std::vector<PageText> texts = page.texts();
    QCOMPARE(int(texts.size()), 1);
    QCOMPARE(texts.front().text, QString::number(blank));
    QCOMPARE(texts.front().font, TextFont::BlankNumber);
    QCOMPARE(texts.front().rotation, 0);
    // The upright number stands 55 mm across and 120 mm down, at 100 units per millimetre.
    QCOMPARE(texts.front().at, QPoint(5500, 12000));
}

void TestPrintJobs::cellWithSeveralTips()
{
    // Match 7 is "2" everywhere; match 9 is fixed to "10" and gets two marks in every column.
    SystemTable t;
    // Empty codes leave no marks, so each column yields exactly three: one for match 7 and two for
    // match 9. The array counts from 0, hence indices 6 and 8.
    Codes codes;
    codes.fill(Cells::EmptyCode);
    codes[6] = Cells::codeOf(QStringLiteral("2"));
    codes[8] = Cells::codeOf(QStringLiteral("10"));
    for (int c = 1; c <= 5; ++c)
        t.writeColumn(c, codes.data(), true);
    SystemTableBuilder::setColumnCount(t, 5);
    SystemTableBuilder::setSelectedCount(t, 5);
    const TicketSetup s = plainUpright();
    // With Sance true and the others false no extra box is drawn, so the list of rectangles starts
    // with column 1 and column 5 starts at index 4 * 3.
    const Page page = ticketPage(t, *selectedColumns(t), s, {false, false, true}, 1);
    const std::vector<QRect> rects = page.rects();
    QCOMPARE(int(rects.size()), 5 * 3);
    // Position 1: match 7's "2" at (8.70, 23.88); position 5 in the lower block at (8.70, 83.28).
    QCOMPARE(rects.at(0), QRect(870, 2388, 70, 200));
    // Tips lie side by side in the order "1", "0", "2", 4.35 mm apart, so "10" marks x 0 and 435.
    // Matches are 3.98 mm apart: match 9 is the ninth row, 8 * 3.98 = 31.84 mm down.
    QCOMPARE(rects.at(1), QRect(0, 3184, 70, 200));
    QCOMPARE(rects.at(2), QRect(435, 3184, 70, 200));
    QCOMPARE(rects.at(4 * 3), QRect(870, 8328, 70, 200));
}

void TestPrintJobs::extraBoxes_data()
{
    // The flags do not all work the same way: System and Mimoradna are drawn when true, Sance when
    // false. On a blank the order is System, Mimoradna, Sance, whichever of them are present.
    QTest::addColumn<bool>("system");
    QTest::addColumn<bool>("mimoradna");
    QTest::addColumn<bool>("sance");
    QTest::addColumn<std::vector<QRect>>("expected");
    const QRect sys(8300, 0, 70, 200);
    const QRect mim(8300, 1200, 70, 200);
    const QRect san(7500, 5530, 70, 200);
    QTest::newRow("all released: Sance only") << false << false << false << std::vector<QRect>{san};
    QTest::newRow("Sance released, others pressed: all three")
        << true << true << false << std::vector<QRect>{sys, mim, san};
    QTest::newRow("Sance pressed, others released: none") << false << false << true << std::vector<QRect>{};
    QTest::newRow("System alone") << true << false << true << std::vector<QRect>{sys};
    QTest::newRow("Mimoradna alone") << false << true << true << std::vector<QRect>{mim};
}

void TestPrintJobs::extraBoxes()
{
    QFETCH(bool, system);
    QFETCH(bool, mimoradna);
    QFETCH(bool, sance);
    QFETCH(std::vector<QRect>, expected);
    const SystemTable t = table(3);
    const Page page = ticketPage(t, *selectedColumns(t), plainUpright(), {system, mimoradna, sance}, 1);
    std::vector<QRect> rects = page.rects();
    // Cuts the list to the extra boxes, which come before the column marks. Were there too few
    // rectangles, resize would pad with empty ones and the comparison would fail.
    rects.resize(expected.size());
    QCOMPARE(rects, expected);
    // Then the 13 marks of each of the three columns.
    QCOMPARE(int(page.rects().size()), int(expected.size()) + 3 * 13);
}

void TestPrintJobs::blankBeyondTheSelectionGetsExtrasOnly()
{
    const SystemTable t = table(8, {});
    // Eight columns fill blank 1, so blank 2 has no column to show. The two rectangles are System,
    // which is on, and Sance, which is drawn because its flag is off; without columns the blank
    // gets no number either.
    const Page page = ticketPage(t, *selectedColumns(t), plainUpright(), {true, false, false}, 2);
    QCOMPARE(int(page.rects().size()), 2);
    QVERIFY(page.texts().empty());
}

void TestPrintJobs::ranges_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("ascending") << 2 << 4
                               << QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    QTest::newRow("descending 5 to 2")
        << 5 << 2
        << QStringList{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2")};
    QTest::newRow("one blank") << 3 << 3 << QStringList{QStringLiteral("3")};
}

void TestPrintJobs::ranges()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, numbers);
    // 40 columns make exactly the 5 blanks that the highest row of the data asks for.
    const SystemTable t = table(40);
    const PrintJob tickets = ticketJob(t, selectedColumns(t), plainUpright(), {}, first, last);
    // A range holds both ends in either direction: 5 to 2 is four pages, and page(0) is blank 5.
    // The index given to page() counts from 0 in printing order and is not the blank's number.
    QCOMPARE(tickets.pageCount, int(numbers.size()));
    for (int i = 0; i < tickets.pageCount; ++i)
        QCOMPARE(tickets.page(i).texts().front().text, numbers.at(i));

    // The listing counts its pages the same way; its first text names the page.
    const SystemTable big = table(8 * 9 * 5);
    ListingSetup ls;
    ls.scale.measure = {200, 287, 10.0, 10.0};
    const PrintJob listing = listingJob(big, selectedColumns(big), ls, first, last);
    QCOMPARE(listing.pageCount, int(numbers.size()));
    for (int i = 0; i < listing.pageCount; ++i)
        QCOMPARE(listing.page(i).texts().front().text, QStringLiteral("Strona ") + numbers.at(i));
}

void TestPrintJobs::turnedNumber()
{
    TicketSetup s = fresh600();
    const SystemTable t = table(9);
    // Of nine columns the ninth falls to blank 2, enough for the number to be printed.
    const Page page = ticketPage(t, *selectedColumns(t), s, {}, 2);
    const std::vector<PageText> texts = page.texts();
    QCOMPARE(int(texts.size()), 1);
    QCOMPARE(texts.front().text, QStringLiteral("2"));
    QCOMPARE(texts.front().rotation, 90);
    // Page (0 + 118.8 - 120, 0 + 55) mm: 1.2 mm left of the printable area.
    QCOMPARE(texts.front().at, QPoint(-28, 1299));
}

void TestPrintJobs::testPage()
{
    const TicketSetup s = fresh600();
    const PrintJob job = testJob(s);
    QCOMPARE(job.pageCount, 1);
    const Page page = job.page(0);
    const std::vector<QRect> rects = page.rects();
    // The three extras and then every tip box: 8 places of 13 matches with 3 tips each make 312.
    QCOMPARE(int(rects.size()), 3 + 312);
    // The extra boxes first, in the order Mimoradna, Sance, System; turned: page x = 108.8 - y.
    QCOMPARE(rects.at(0), QRect(2287, 1961, 47, 17));
    QCOMPARE(rects.at(1), QRect(1264, 1772, 47, 17));
    QCOMPARE(rects.at(2), QRect(2570, 1961, 47, 17));
    // Then the upper block's tip "1" box of match 1, position 1, at page (108.8, 0) mm.
    QCOMPARE(rects.at(3), QRect(2570, 0, 47, 17));
    // Every mark a 2.0 x 0.7 mm stroke, every box once.
    std::set<std::pair<int, int>> corners;
    for (const QRect &r : rects) {
        QCOMPARE(r.size(), QSize(47, 17));
        corners.insert({r.x(), r.y()});
    }
    // A set drops repeated corners, so 315 of them prove that no box is drawn twice.
    QCOMPARE(int(corners.size()), 315);
    const std::vector<PageText> texts = page.texts();
    QCOMPARE(int(texts.size()), 1);
    QCOMPARE(texts.front().text, QStringLiteral("9999"));
}

void TestPrintJobs::testPageFollowsTheCorrection()
{
    TicketSetup s = fresh600();
    s.layout.upright = 1;
    // Without an offset some tip boxes start at x 0, where a correction by a factor changes
    // nothing to be seen.
    s.layout.offsetX = 20.0;
    const Page before = Print::testPage(s);
    // Corrections are in thousandths, so 990 across is a factor of 0.99 and 1000 down leaves rows
    // alone. The first page has to be made before this call, as both use the same setup.
    s.scale.setCorrections(990, 1000);
    const Page after = Print::testPage(s);
    const std::vector<QRect> a = before.rects();
    const std::vector<QRect> b = after.rects();
    QCOMPARE(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // 1 % closer to the left edge, within the rounding of both; rows stay.
        QVERIFY2(std::abs(b[i].x() - a[i].x() * 0.99) <= 1.0, qPrintable(QString::number(i)));
        QCOMPARE(b[i].y(), a[i].y());
    }
}

void TestPrintJobs::listingPages_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<int>("lastBlankColumns");
    QTest::newRow("100 columns, page 1")
        << 100 << 1 << QStringList{QStringLiteral("Blankiet 1"), QStringLiteral("Blankiet 2"),
                                   QStringLiteral("Blankiet 3"), QStringLiteral("Blankiet 4"),
                                   QStringLiteral("Blankiet 5"), QStringLiteral("Blankiet 6"),
                                   QStringLiteral("Blankiet 7"), QStringLiteral("Blankiet 8"),
                                   QStringLiteral("Blankiet 9")}
        << 8;
    // The second page goes on from blank 10; blank 13 has columns 97 to 100 only, hence the 4. The
    // row below has a selection that ends exactly with a blank, where an empty third one could
    // slip in.
    QTest::newRow("100 columns, page 2")
        << 100 << 2
        << QStringList{QStringLiteral("Blankiet 10"), QStringLiteral("Blankiet 11"),
                       QStringLiteral("Blankiet 12"), QStringLiteral("Blankiet 13")}
        << 4;
    QTest::newRow("16 columns: no third heading")
        << 16 << 1 << QStringList{QStringLiteral("Blankiet 1"), QStringLiteral("Blankiet 2")} << 8;
}

void TestPrintJobs::listingPages()
{
    QFETCH(int, columns);
    QFETCH(int, page);
    QFETCH(QStringList, headings);
    QFETCH(int, lastBlankColumns);
    const SystemTable t = table(columns);
    ListingSetup ls;
    ls.scale.measure = {200, 287, 10.0, 10.0};
    ls.leftMm = 10;
    ls.topMm = 10;
    const std::vector<PageText> texts = listingPage(t, *selectedColumns(t), ls, page).texts();
    QStringList found;
    int columnTextsAfterLastHeading = 0;
    for (const PageText &text : texts) {
        if (text.text.startsWith(QLatin1String("Blankiet "))) {
            found << text.text;
            // Starting again at every heading leaves the count for the last blank alone, which
            // relies on a blank's texts coming after its heading. Row labels such as "13)" and the
            // page title are not counted, so four columns leave 4 * 13 = 52 texts.
            columnTextsAfterLastHeading = 0;
        } else if (!text.text.endsWith(QLatin1Char(')')) && !text.text.startsWith(QLatin1String("Strona"))) {
            ++columnTextsAfterLastHeading;
        }
    }
    QCOMPARE(found, headings);
    QCOMPARE(columnTextsAfterLastHeading, lastBlankColumns * 13);
}

void TestPrintJobs::listingLayout()
{
    // A printable page of 200 x 287 mm, margins 10 and 10: bw 60, bh 84, cw 6, lh 6.
    const SystemTable t = table(100);
    ListingSetup ls;
    ls.scale.measure = {200, 287, 10.0, 10.0};
    ls.leftMm = 10;
    ls.topMm = 10;
    const std::vector<PageText> texts = listingPage(t, *selectedColumns(t), ls, 1).texts();
    // Gives the place of the first text that matches, or (-1, -1), which fails the comparison when
    // the text is absent.
    const auto at = [&](const QString &text) {
        for (const PageText &pt : texts)
            if (pt.text == text)
                return pt.at;
        return QPoint(-1, -1);
    };
    QCOMPARE(texts.front().text, QStringLiteral("Strona 1"));
    QCOMPARE(texts.front().at, QPoint(100, 100));
    QCOMPARE(texts.front().font, TextFont::Listing);
    // Blank 5 is the middle of the three by three grid. Its x is 10 + 60 = 70 mm and its y is 10 +
    // 15 + 84 = 109 mm, at 10 units per millimetre.
    QCOMPARE(at(QStringLiteral("Blankiet 5")), QPoint(700, 1090));
    // Blank 5, match 13 row and its eighth column (table column 40, whose match 13 holds "1").
    std::vector<PageText> row13;
    for (const PageText &pt : texts)
        if (pt.at.y() == 1870 && pt.at.x() >= 700 && pt.at.x() <= 1180)
            row13.push_back(pt);
    QCOMPARE(int(row13.size()), 9);
    QCOMPARE(row13.front().text, QStringLiteral("13)"));
    QCOMPARE(row13.front().at.x(), 700);
    QCOMPARE(row13.back().at.x(), 1180);
    QCOMPARE(row13.back().text, QStringLiteral("1"));
}

void TestPrintJobs::listingSkipsUnselectedColumns()
{
    // Columns 2 and 5 off: blank 1 shows 1, 3, 4, 6, 7, 8, 9, 10, as ticket 1 does.
    const SystemTable t = table(12, {2, 5});
    ListingSetup ls;
    ls.scale.measure = {200, 287, 10.0, 10.0};
    const Page page = listingPage(t, *selectedColumns(t), ls, 1);
    std::vector<int> shown;
    // Matches 1 to 4 spell each column's number in base 3; read the texts of blank 1 by place.
    const int bw = 200 / 3;
    // Whole millimetres, cut off at each step: 200 / 3 is 66 and 66 / 9 is 7; 272 / 3 is 90 and 90
    // / 14 is 6. The steps must stay separate and the factor of 10 must come last, or the exact
    // comparison of positions below finds nothing.
    const int cw = bw / 9;
    const int lh = (287 - 15) / 3 / 14;
    for (int k = 1; k <= 8; ++k) {
        int number = 0;
        int weight = 1;
        for (int m = 1; m <= 4; ++m) {
            const QPoint at(k * cw * 10, (15 + m * lh) * 10);
            for (const PageText &pt : page.texts())
                if (pt.at == at)
                    number += (pt.text == QLatin1String("1")   ? 0
                               : pt.text == QLatin1String("0") ? 1
                                                               : 2) *
                              weight;
            weight *= 3;
        }
        shown.push_back(number);
    }
    QCOMPARE(shown, (std::vector<int>{1, 3, 4, 6, 7, 8, 9, 10}));
    const TicketSetup s = plainUpright();
    QCOMPARE(columnsOnTicket(ticketPage(t, *selectedColumns(t), s, {}, 1), s), shown);
}

void TestPrintJobs::canvasSeesTheJobInOrder()
{
    const SystemTable t = table(20);
    // 20 columns make three blanks, printed here from the last to the first.
    const PrintJob job = ticketJob(t, selectedColumns(t), plainUpright(), {}, 3, 1);
    RecordingCanvas canvas;
    std::vector<int> progress;
    // The progress counts finished pages from 1 and does not follow the blank numbers, which run
    // 3, 2, 1. A failed QCOMPARE in here returns from the lambda only; the test is marked as
    // failed, but drawing goes on.
    QVERIFY(drawJob(canvas, job, [&](int done, int total) {
        QCOMPARE(total, 3);
        progress.push_back(done);
    }));
    QCOMPARE(canvas.begins, 1);
    QCOMPARE(canvas.ends, 1);
    QCOMPARE(canvas.strayCalls, 0);
    QCOMPARE(int(canvas.pages.size()), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(canvas.pages[std::size_t(i)], job.page(i));
    QCOMPARE(progress, (std::vector<int>{1, 2, 3}));
}

void TestPrintJobs::refusedStartDrawsNothing()
{
    RecordingCanvas canvas;
    // When the canvas refuses to begin, drawJob has to pass the failure on without drawing a page
    // and without calling the end.
    canvas.refuseBegin = true;
    const Status status = drawJob(canvas, testJob(fresh600()));
    QVERIFY(!status);
    QCOMPARE(canvas.ends, 0);
    QVERIFY(canvas.pages.empty());
}

void TestPrintJobs::lastColumnAtCapacityPrints()
{
    // A system filled to the capacity: its last two columns share the last blank.
    SystemTable t;
    std::vector<std::uint8_t> all;
    // One flat array with 13 bytes to a column, in column order, about 5.2 million bytes at
    // capacity. Reserving them spares the repeated copying while it grows.
    all.reserve(std::size_t(SystemTable::Capacity) * 13);
    for (int c = 1; c <= SystemTable::Capacity; ++c) {
        // Numbers this high do not fit into four base-3 digits, so all columns carry 1 and the
        // last one 2. Reading back {1, 2} then shows that the very last column is printed, and in
        // second place.
        const Codes codes = numbered(c == SystemTable::Capacity ? 2 : 1);
        all.insert(all.end(), codes.begin(), codes.end());
    }
    t.assign(std::move(all), SystemTable::Capacity, true);
    const Selection selected = selectedColumns(t);
    QCOMPARE(int(selected->size()), SystemTable::Capacity);
    const int blanks = blankCount(int(selected->size()));
    const TicketSetup s = plainUpright();
    const Page last = ticketPage(t, *selected, s, {false, false, true}, blanks);
    QCOMPARE(columnsOnTicket(last, s), (std::vector<int>{1, 2}));
    QCOMPARE(last.texts().front().text, QString::number(blanks));
}

// The name a queue lists: the program, what is printed, the file without its folder; one line,
// and never more than a queue takes, cut between characters.
void TestPrintJobs::jobNames_data()
{
    // The kind is passed as a plain int and cast back to JobKind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    const QString program = QStringLiteral("Losar 1 0 2 – ");
    const int tickets = int(JobKind::Tickets);
    QTest::newRow("tickets") << tickets << QStringLiteral("/home/hráč/sobota.stp")
                             << program + QStringLiteral("Tisk tiketů – sobota.stp");
    QTest::newRow("listing") << int(JobKind::Listing) << QStringLiteral("neděle.stp")
                             << program + QStringLiteral("Tisk systému – neděle.stp");
    // A test page leaves out the file name even when one is given.
    QTest::newRow("test page, no file") << int(JobKind::Test) << QStringLiteral("/tmp/sobota.stp")
                                        << program + QStringLiteral("Test správného nastavení tiskárny");
    QTest::newRow("a system of no file") << tickets << QString() << program + QStringLiteral("Tisk tiketů");
    // Each control character becomes one space, and the printable rest of an escape sequence
    // stays.
    QTest::newRow("controls") << tickets << QStringLiteral("a\tb\nc\x1b]0;x\a.stp")
                              << program + QStringLiteral("Tisk tiketů – a b c ]0;x .stp");
    // 255 bytes of a name: the prefix and 250 two-byte letters would be far over.
    const QString prefix = program + QStringLiteral("Tisk tiketů – ");
    // The prefix has 20-odd characters but 33 bytes, as the dashes take three bytes each and the ů
    // two. Of 255 bytes that leaves 222, room for 111 two-byte letters.
    const int room = int(JobNameMaxBytes - prefix.toUtf8().size());
    QTest::newRow("long, two-byte letters") << tickets << QString(250, QChar(0x159))
                                            << prefix + QString(room / 2, QChar(0x159));
    // A letter outside the basic plane is four bytes and two UTF-16 units: kept whole or left out.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    QString clefs;
    for (int i = 0; i < 70; ++i)
        clefs += clef;
    QString kept = prefix;
    // Adds whole clefs while they fit: 55 of them take 220 of the 222 bytes, and the last two
    // bytes stay unused rather than hold half a character.
    while ((kept + clef).toUtf8().size() <= JobNameMaxBytes)
        kept += clef;
    QTest::newRow("long, four-byte letters") << tickets << clefs << kept;
}

void TestPrintJobs::jobNames()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    const QString name = jobName(JobKind(kind), file);
    QCOMPARE(name, expected);
    QVERIFY(name.toUtf8().size() <= JobNameMaxBytes);
    // A cut inside a character would leave half a surrogate pair, which does not survive the way
    // to UTF-8 and back.
    QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
}

// Starts the tests on a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is declared in a .cpp.
QTEST_GUILESS_MAIN(TestPrintJobs)
#include "tst_printjobs.moc"
