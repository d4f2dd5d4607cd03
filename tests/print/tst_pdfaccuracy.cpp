#include "print/PainterCanvas.h"
#include "print/PdfCanvas.h"
#include "print/PrintJobs.h"

#include "PageMarks.h"
#include "TempSettings.h"
#include "core/Settings.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"

#include "SystemTableBuilder.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

// Where the marks really land: a small system printed to PDF by losar-cli, the page rasterised at
// 600 dpi by poppler's pdftoppm, and every black blot found on it set against the position worked
// out here from the ticket's measurements in millimetres.
namespace {

constexpr double UnitsPerMm = 600 / 25.4;
constexpr double ToleranceMm = 0.1;

using PageMarks::blots;
using PageMarks::Box;
using PageMarks::run;

struct MmRect
{
    double x, y, w, h; // page millimetres
};

struct Calibration
{
    bool upright;
    double offsetX; // the ticket layout's offsets as the settings file keeps them, mm
    double offsetY;
    int horCorr;
    int verCorr;
    int line; // tenths of a millimetre
};

// A ticket point (x across the columns, y down the rows) as a mark on the page, millimetres: the
// upright ticket lies along the page; the turned one has ticket x down the page and ticket y
// running leftwards from 108.8 mm.
MmRect markOnPage(const Calibration &c, double x, double y)
{
    const double thickness = c.line / 10.0;
    if (c.upright)
        return {c.offsetX + x, c.offsetY + y, thickness, 2.0};
    return {c.offsetY + 108.8 - y, c.offsetX + x, 2.0, thickness};
}

// Tip digits of a cell code of the system file: 2 "1", 3 "0", 4 "2", 5 "10", 6 "12", 7 "02", 8 "102";
// place 0 is "1", 1 is "0", 2 is "2".
std::vector<int> tipPlaces(int code)
{
    switch (code) {
    case 2:
        return {0};
    case 3:
        return {1};
    case 4:
        return {2};
    case 5:
        return {0, 1};
    case 6:
        return {0, 2};
    case 7:
        return {1, 2};
    case 8:
        return {0, 1, 2};
    default:
        return {};
    }
}

int cellCode(int column, int match)
{
    return 2 + (column * 3 + match) % 7;
}

// The page's marks of a blank with columns 1..8 of cellCode and all three extra boxes.
std::vector<MmRect> expectedMarks(const Calibration &c)
{
    std::vector<MmRect> out;
    for (const auto &[x, y] : std::array<std::pair<double, double>, 3>{{{83.0, 0.0}, {83.0, 12.0}, {75.0, 55.3}}})
        out.push_back(markOnPage(c, x, y));
    for (int p = 1; p <= 8; ++p)
        for (int m = 1; m <= 13; ++m)
            for (int t : tipPlaces(cellCode(p, m)))
                out.push_back(markOnPage(c, 16.6 * ((p - 1) % 4) + 4.35 * t, 59.4 * ((p - 1) / 4) + 3.98 * (m - 1)));
    return out;
}

// The blank number's top-left corner on the page, mm (turned: it lies at 118.8 mm, not 108.8).
std::pair<double, double> numberOnPage(const Calibration &c)
{
    if (c.upright)
        return {c.offsetX + 55.0, c.offsetY + 120.0};
    return {c.offsetY + 118.8 - 120.0, c.offsetX + 55.0};
}

// Four digits 8 points high run about 7 mm from the number's corner and 2.3 mm across: rightwards
// and down on the upright ticket, down the page and leftwards on the turned one.
bool nearNumber(const Calibration &c, const Box &b)
{
    const auto [nx, ny] = numberOnPage(c);
    const MmRect area = c.upright ? MmRect{nx - 0.5, ny - 0.5, 8.5, 3.5} : MmRect{nx - 3.0, ny - 0.5, 3.5, 8.5};
    const double x0 = area.x * UnitsPerMm * c.horCorr / 1000.0;
    const double y0 = area.y * UnitsPerMm * c.verCorr / 1000.0;
    const double x1 = (area.x + area.w) * UnitsPerMm * c.horCorr / 1000.0;
    const double y1 = (area.y + area.h) * UnitsPerMm * c.verCorr / 1000.0;
    return b.x0 >= x0 && b.x1 <= x1 && b.y0 >= y0 && b.y1 <= y1;
}

// The PDF's one page at 600 dpi.
QImage rasterise(const QString &pdf, QString *problem)
{
    const std::vector<QImage> pages = PageMarks::rasterise(pdf, problem);
    if (problem->isEmpty() && pages.size() != 1)
        *problem = QStringLiteral("%1 has %2 pages, not one").arg(pdf).arg(pages.size());
    return problem->isEmpty() ? pages.front() : QImage();
}

} // namespace

Q_DECLARE_METATYPE(Calibration)

class TestPdfAccuracy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void marksWhereComputed_data();
    void marksWhereComputed();
    void windowPdfAgrees_data();
    void windowPdfAgrees();
    void textsAgree();

private:
    QTemporaryDir m_dir;
    QString m_system;
};

void TestPdfAccuracy::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QFAIL("pdftoppm (Debian poppler-utils) is needed: scripts/install-deps.sh");
    // A 600 dpi A4 page is 35 million pixels, which the reader takes as more than its default limit.
    QImageReader::setAllocationLimit(512);
    SystemTable table;
    for (int c = 1; c <= 8; ++c) {
        std::array<std::uint8_t, 13> codes{};
        for (int m = 1; m <= 13; ++m)
            codes[std::size_t(m - 1)] = std::uint8_t(cellCode(c, m));
        table.writeColumn(c, codes.data(), true);
    }
    SystemTableBuilder::setColumnCount(table, 8);
    SystemTableBuilder::setSelectedCount(table, 8);
    m_system = m_dir.filePath(QStringLiteral("eight.stp"));
    QVERIFY(SystemFile::save(m_system, table, SystemFileHeader{}).ok());
}

void TestPdfAccuracy::marksWhereComputed_data()
{
    QTest::addColumn<Calibration>("calibration");
    QTest::newRow("upright, offsets") << Calibration{true, 20.0, 15.0, 1000, 1000, 7};
    QTest::newRow("upright at the far corner, thick lines") << Calibration{true, 114.9, 171.9, 1000, 1000, 20};
    QTest::newRow("turned, stretched across and shrunk down") << Calibration{false, 12.3, 40.7, 1010, 990, 5};
    QTest::newRow("turned at the far corner, shrunk across, stretched down")
        << Calibration{false, 201.9, 84.9, 995, 1004, 7};
}

void TestPdfAccuracy::marksWhereComputed()
{
    QFETCH(Calibration, calibration);
    const Calibration &c = calibration;
    TempSettings temp;
    Settings s;
    s.ticketLayout.upright = c.upright ? 1 : 0;
    s.ticketLayout.offsetX = c.offsetX;
    s.ticketLayout.offsetY = c.offsetY;
    s.HorCorr = c.horCorr;
    s.VerCorr = c.verCorr;
    QVERIFY(SaveSettings(s, temp.iniPath()).ok());

    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(QTest::currentDataTag())));
    const QString ran = run(QStringLiteral(LOSAR_CLI),
                            {QStringLiteral("print"), QStringLiteral("tickets"), m_system, QStringLiteral("--pdf"), pdf,
                             QStringLiteral("--line"), QString::number(c.line), QStringLiteral("--extra"),
                             QStringLiteral("system,mimoradna")});
    QVERIFY2(ran.isEmpty(), qPrintable(ran));
    QString problem;
    const QImage page = rasterise(pdf, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // A4 at 600 dpi: 210 and 297 mm are 4960.6 and 7015.7 pixels.
    QCOMPARE(page.width(), 4961);
    QCOMPARE(page.height(), 7016);

    std::vector<Box> marks;
    int numberBlots = 0;
    for (const Box &b : blots(page)) {
        if (nearNumber(c, b))
            ++numberBlots;
        else
            marks.push_back(b);
    }
    QVERIFY2(numberBlots >= 1, "the blank number is missing");

    const double tolerance = ToleranceMm * UnitsPerMm;
    const std::vector<MmRect> expected = expectedMarks(c);
    QCOMPARE(marks.size(), expected.size());
    std::vector<bool> used(marks.size(), false);
    double worst = 0;
    for (const MmRect &e : expected) {
        const double ex = e.x * UnitsPerMm * c.horCorr / 1000.0;
        const double ey = e.y * UnitsPerMm * c.verCorr / 1000.0;
        const double ew = e.w * UnitsPerMm * c.horCorr / 1000.0;
        const double eh = e.h * UnitsPerMm * c.verCorr / 1000.0;
        std::size_t found = marks.size();
        double off = 0;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const Box &b = marks[i];
            const double d = std::max({std::abs(b.x0 - ex), std::abs(b.y0 - ey), std::abs(b.x1 + 1 - (ex + ew)),
                                       std::abs(b.y1 + 1 - (ey + eh))});
            if (!used[i] && d <= tolerance) {
                found = i;
                off = d;
                break;
            }
        }
        QVERIFY2(found < marks.size(), qPrintable(QStringLiteral("no mark within 0.1 mm of %1 x %2 mm (%3 x %4 mm)")
                                                      .arg(e.x)
                                                      .arg(e.y)
                                                      .arg(e.w)
                                                      .arg(e.h)));
        used[found] = true;
        worst = std::max(worst, off);
    }
    qInfo("%zu marks, the farthest edge %.3f mm from its computed place", expected.size(), worst / UnitsPerMm);
}

void TestPdfAccuracy::windowPdfAgrees_data()
{
    marksWhereComputed_data();
}

// The window's PDF (QPdfWriter) and the command line's own PDF put the same marks on the same
// pixels, so a calibration checked in one holds for the other.
void TestPdfAccuracy::windowPdfAgrees()
{
    QFETCH(Calibration, calibration);
    const Calibration &c = calibration;
    SystemTable table;
    const SystemFile::ReadResult<SystemFileData> read = SystemFile::read(m_system);
    QVERIFY(read.ok());
    SystemFile::loadIntoTable(read.value(), table);
    Print::TicketSetup setup;
    setup.scale.measure = Print::pdfA4Measure();
    setup.scale.setCorrections(c.horCorr, c.verCorr);
    setup.layout.upright = c.upright ? 1 : 0;
    setup.layout.offsetX = c.offsetX;
    setup.layout.offsetY = c.offsetY;
    setup.geometry = Print::TicketGeometry::withLineField(c.line);
    const Print::PrintJob job =
        Print::ticketJob(table, Print::selectedColumns(table), setup, {true, true, false}, 1, 1);

    const QString tag = QString::fromUtf8(QTest::currentDataTag());
    const QString own = m_dir.filePath(tag + QStringLiteral("-own.pdf"));
    const QString window = m_dir.filePath(tag + QStringLiteral("-window.pdf"));
    Print::PdfCanvas ownCanvas(own);
    QVERIFY(Print::drawJob(ownCanvas, job).ok());
    PdfFileCanvas windowCanvas(window);
    QVERIFY(Print::drawJob(windowCanvas, job).ok());

    std::array<std::vector<Box>, 2> marks;
    for (std::size_t i = 0; i < 2; ++i) {
        QString problem;
        const QImage page = rasterise(i == 0 ? own : window, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (const Box &b : blots(page))
            if (!nearNumber(c, b))
                marks[i].push_back(b);
        std::sort(marks[i].begin(), marks[i].end(),
                  [](const Box &a, const Box &b) { return std::pair(a.y0, a.x0) < std::pair(b.y0, b.x0); });
    }
    QCOMPARE(marks[0].size(), std::size_t(181));
    QCOMPARE(marks[1].size(), marks[0].size());
    int differing = 0;
    for (std::size_t i = 0; i < marks[0].size(); ++i) {
        const Box &a = marks[0][i];
        const Box &b = marks[1][i];
        differing += (a.x0 != b.x0 || a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1) ? 1 : 0;
    }
    QCOMPARE(differing, 0);
}

// The blank number and the listing land on the same dots in the window's PDF and in the command
// line's: one named face, Liberation Mono, at the same size on the same baseline, whatever other
// fixed faces the machine has (Noto Sans Mono, DejaVu Sans Mono, Nimbus Mono).
void TestPdfAccuracy::textsAgree()
{
    const QFont font = PainterCanvas::font(Print::TextFont::BlankNumber, 600);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(QFontInfo(PainterCanvas::font(Print::TextFont::Listing, 600)).family(),
             QStringLiteral("Liberation Mono"));
    const Print::PdfFontMetrics &pdf = Print::pdfFontMetrics();
    QCOMPARE(QFontMetrics(font).ascent(), pdf.ascentUnits(Print::pdfTextSize()));

    SystemTable table;
    const SystemFile::ReadResult<SystemFileData> read = SystemFile::read(m_system);
    QVERIFY(read.ok());
    SystemFile::loadIntoTable(read.value(), table);
    Print::ListingSetup listing;
    listing.scale.measure = Print::pdfA4Measure();
    listing.leftMm = 10;
    listing.topMm = 10;
    Print::Page page = Print::listingPage(table, *Print::selectedColumns(table), listing, 1);
    page.addText({QPoint(1000, 5000), QStringLiteral("9999"), Print::TextFont::BlankNumber, 0});
    page.addText({QPoint(3000, 5000), QStringLiteral("1234"), Print::TextFont::BlankNumber, 90});
    const Print::PrintJob job{1, [page](int) { return page; }, QString()};

    const QString own = m_dir.filePath(QStringLiteral("texts-own.pdf"));
    const QString window = m_dir.filePath(QStringLiteral("texts-window.pdf"));
    Print::PdfCanvas ownCanvas(own);
    QVERIFY(Print::drawJob(ownCanvas, job).ok());
    PdfFileCanvas windowCanvas(window);
    QVERIFY(Print::drawJob(windowCanvas, job).ok());

    std::array<std::vector<Box>, 2> glyphs;
    for (std::size_t i = 0; i < 2; ++i) {
        QString problem;
        const QImage raster = rasterise(i == 0 ? own : window, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        glyphs[i] = blots(raster);
        std::sort(glyphs[i].begin(), glyphs[i].end(),
                  [](const Box &a, const Box &b) { return std::pair(a.y0, a.x0) < std::pair(b.y0, b.x0); });
    }
    QVERIFY(glyphs[0].size() > 250); // the listing page of eight columns and the two numbers
    QCOMPARE(glyphs[1].size(), glyphs[0].size());
    const double tolerance = ToleranceMm * UnitsPerMm;
    double worst = 0;
    for (std::size_t i = 0; i < glyphs[0].size(); ++i) {
        const Box &a = glyphs[0][i];
        const Box &b = glyphs[1][i];
        const double d = std::max({std::abs(a.x0 - b.x0), std::abs(a.y0 - b.y0), std::abs(a.x1 - b.x1),
                                   std::abs(a.y1 - b.y1)});
        worst = std::max(worst, d);
        QVERIFY2(d <= tolerance, qPrintable(QStringLiteral("glyph at %1, %2 px differs by %3 px").arg(a.x0).arg(a.y0).arg(d)));
    }
    qInfo("%zu glyph blots, the farthest edge %.3f mm apart", glyphs[0].size(), worst / UnitsPerMm);
}

QTEST_MAIN(TestPdfAccuracy)
#include "tst_pdfaccuracy.moc"
