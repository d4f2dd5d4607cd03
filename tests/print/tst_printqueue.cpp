#include "print/PrintWindow.h"

#include "ModalAnswer.h"
#include "PageMarks.h"
#include "PrivateCups.h"
#include "TempSettings.h"
#include "app/Windows.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "systems/CurrentSystem.h"
#include "ui/MessageDialog.h"

#include <QImageReader>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include <array>
#include <memory>

// The printing window on a real print queue: a private cupsd whose cups-pdf printer cannot print
// the outer 6 points of an A4 sheet (less than the margins Qt keeps by itself) and works at
// 1200 dpi. What the window prints through its own print path comes back as the PDF cups-pdf
// writes; rasterised at 600 dpi, every mark lies within 0.1 mm of where the millimetre geometry
// puts it, counted from the printable area's corner.
namespace {

using PageMarks::MmRect;

constexpr int MarginPt = 6;
constexpr int QueueDpi = 1200;
constexpr double OriginMm = MarginPt / 72.0 * 25.4; // the printable area's corner on the sheet
constexpr double ToleranceMm = 0.1;

struct Calibration
{
    bool upright;
    double offsetX; // the ticket layout's offsets, mm from the printable corner
    double offsetY;
    int horCorr;
    int verCorr;
};

// A ticket point as a mark on the sheet, line 0.7 mm: the corrections stretch from the printable
// corner, the turned ticket has its x down the page and its y leftwards from 108.8 mm.
MmRect markOnSheet(const Calibration &c, double x, double y)
{
    const double fx = c.horCorr / 1000.0;
    const double fy = c.verCorr / 1000.0;
    const MmRect r = c.upright ? MmRect{c.offsetX + x, c.offsetY + y, 0.7, 2.0}
                               : MmRect{c.offsetY + 108.8 - y, c.offsetX + x, 2.0, 0.7};
    return {OriginMm + r.x * fx, OriginMm + r.y * fy, r.w * fx, r.h * fy};
}

// Codes of the system file's cells: 2 "1", 3 "0", 4 "2", 5 "10", 6 "12", 7 "02", 8 "102".
int cellCode(int column, int match)
{
    return 2 + (column * 3 + match) % 7;
}

std::vector<int> tipPlaces(int code)
{
    static const std::array<std::vector<int>, 9> places = {
        std::vector<int>{}, {}, {0}, {1}, {2}, {0, 1}, {0, 2}, {1, 2}, {0, 1, 2}};
    return places[std::size_t(code)];
}

MmRect tipMark(const Calibration &c, int p, int m, int t)
{
    return markOnSheet(c, 16.6 * ((p - 1) % 4) + 4.35 * t, 59.4 * ((p - 1) / 4) + 3.98 * (m - 1));
}

std::vector<MmRect> testPageMarks(const Calibration &c)
{
    std::vector<MmRect> out;
    for (const auto &[x, y] : std::array<std::pair<double, double>, 3>{{{83.0, 12.0}, {75.0, 55.3}, {83.0, 0.0}}})
        out.push_back(markOnSheet(c, x, y));
    for (int p = 1; p <= 8; ++p)
        for (int m = 1; m <= 13; ++m)
            for (int t = 0; t < 3; ++t)
                out.push_back(tipMark(c, p, m, t));
    return out;
}

// Ticket `blank` of the 16-column system: the Sance box (its toggle released) and its columns.
std::vector<MmRect> ticketMarks(const Calibration &c, int blank)
{
    std::vector<MmRect> out{markOnSheet(c, 75.0, 55.3)};
    for (int p = 1; p <= 8; ++p)
        for (int m = 1; m <= 13; ++m)
            for (int t : tipPlaces(cellCode((blank - 1) * 8 + p, m)))
                out.push_back(tipMark(c, p, m, t));
    return out;
}

// The blots of the blank number (four digits at most, 8 points high) lie in this box.
bool inNumber(const Calibration &c, const PageMarks::Box &b)
{
    const double fx = c.horCorr / 1000.0;
    const double fy = c.verCorr / 1000.0;
    const MmRect area = c.upright ? MmRect{c.offsetX + 55.0 - 0.5, c.offsetY + 120.0 - 0.5, 8.5, 3.5}
                                  : MmRect{c.offsetY + 118.8 - 120.0 - 3.0, c.offsetX + 55.0 - 0.5, 3.5, 8.5};
    const double x0 = (OriginMm + area.x * fx) * PageMarks::PixelsPerMm;
    const double y0 = (OriginMm + area.y * fy) * PageMarks::PixelsPerMm;
    const double x1 = (OriginMm + (area.x + area.w) * fx) * PageMarks::PixelsPerMm;
    const double y1 = (OriginMm + (area.y + area.h) * fy) * PageMarks::PixelsPerMm;
    return b.x0 >= x0 && b.x1 <= x1 && b.y0 >= y0 && b.y1 <= y1;
}

void saveCalibration(const Calibration &c)
{
    Settings s;
    s.Orientacja = !c.upright;
    s.ticketLayout.upright = c.upright ? 1 : 0;
    s.ticketLayout.offsetX = c.offsetX;
    s.ticketLayout.offsetY = c.offsetY;
    s.HorCorr = c.horCorr;
    s.VerCorr = c.verCorr;
    QVERIFY(SaveSettings(s, settingsFilePath()).ok());
}

// Answers the next message box with OK and keeps its text.
void answerMessage(QString *text)
{
    answerNextModal(
        [text](QWidget *modal) {
            auto *box = qobject_cast<MessageDialog *>(modal);
            QVERIFY(box);
            if (text)
                *text = box->text();
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        },
        30000);
}

} // namespace

class TestPrintQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void measuresThePrintableArea();
    void testPageAndTicketsLandWhereComputed();
    void jobRefusedAfterItStartedIsReported();

private:
    // Checks the marks of one printed page against `expected`.
    void checkPage(const QImage &page, const Calibration &c, const std::vector<MmRect> &expected, bool number);

    std::unique_ptr<TempSettings> m_settings;
    PrivateCups m_cups;
    CurrentSystem m_system;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrintWindow> m_window;
};

void TestPrintQueue::initTestCase()
{
    m_settings = std::make_unique<TempSettings>();
    QString problem;
    QVERIFY2(m_cups.start(MarginPt, QueueDpi, &problem), qPrintable(problem));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(),
             "pdftoppm (Debian poppler-utils) is needed: scripts/install-deps.sh");
    // A 600 dpi A4 page is 35 million pixels, more than the image reader takes by default.
    QImageReader::setAllocationLimit(512);
    Windows::createAll();

    std::vector<std::uint8_t> codes;
    for (int c = 1; c <= 16; ++c)
        for (int m = 1; m <= 13; ++m)
            codes.push_back(std::uint8_t(cellCode(c, m)));
    m_system.takeGenerated(std::move(codes), 16);

    // The printer a user has without choosing: the service's default queue.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QCOMPARE(m_printer->printerName(), QString::fromLatin1(PrivateCups::Queue));
    m_window = std::make_unique<PrintWindow>(m_system, *m_printer);
}

void TestPrintQueue::cleanupTestCase()
{
    m_window.reset();
    m_printer.reset();
    Windows::destroyAll();
    m_cups.stop();
    m_settings.reset();
}

void TestPrintQueue::measuresThePrintableArea()
{
    const PrintWindow &w = *m_window;
    QVERIFY(!w.printsToPdf());
    QCOMPARE(w.scale().measure.dpi, QueueDpi);
    // 595 - 12 by 842 - 12 points: 205.7 by 292.8 mm.
    QCOMPARE(w.scale().measure.widthMm, 206);
    QCOMPARE(w.scale().measure.heightMm, 293);
    // The page is printed full, so nothing of Qt's own margins moves the marks.
    QVERIFY(m_printer->fullPage());
}

void TestPrintQueue::checkPage(const QImage &page, const Calibration &c, const std::vector<MmRect> &expected,
                               bool number)
{
    // cups-pdf's A4 is 595 x 842 points: 4958 x 7017 pixels, give or take the rounding of the edge.
    QVERIFY(qAbs(page.width() - 4958) <= 1);
    QVERIFY(qAbs(page.height() - 7017) <= 1);
    std::vector<PageMarks::Box> marks;
    int numberBlots = 0;
    for (const PageMarks::Box &b : PageMarks::blots(page)) {
        if (inNumber(c, b))
            ++numberBlots;
        else
            marks.push_back(b);
    }
    QCOMPARE(numberBlots > 0, number);
    double worst = 0;
    const QString missing = PageMarks::match(marks, expected, ToleranceMm, &worst);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    qInfo("%zu marks, the farthest edge %.3f mm from its computed place", expected.size(), worst);
}

void TestPrintQueue::testPageAndTicketsLandWhereComputed()
{
    PrintWindow &w = *m_window;
    const Calibration turned{false, 12.3, 40.7, 1010, 990};
    saveCalibration(turned);
    w.prepareForSystem();
    answerMessage(nullptr);
    w.m_testPageButton->click();

    const Calibration upright{true, 20.0, 15.0, 1000, 1000};
    saveCalibration(upright);
    w.prepareForSystem();
    QCOMPARE(w.blanks(), 2);
    // Margins of the user's own in the printer set-up dialog move nothing: the job prints the
    // full page from the printable corner all the same.
    m_printer->setFullPage(false);
    m_printer->setPageMargins(QMarginsF(15, 20, 15, 20), QPageLayout::Millimeter);
    w.m_printTicketsButton->click();

    QVERIFY2(m_cups.waitForPdfs(2), qPrintable(m_cups.logTail()));
    const QStringList pdfs = m_cups.pdfs();
    QCOMPARE(pdfs.size(), 2);

    QString problem;
    const std::vector<QImage> test = PageMarks::rasterise(pdfs.at(0), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(int(test.size()), 1);
    checkPage(test.at(0), turned, testPageMarks(turned), true);
    if (QTest::currentTestFailed())
        return;

    const std::vector<QImage> tickets = PageMarks::rasterise(pdfs.at(1), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(int(tickets.size()), 2);
    for (int blank = 1; blank <= 2 && !QTest::currentTestFailed(); ++blank)
        checkPage(tickets.at(std::size_t(blank - 1)), upright, ticketMarks(upright, blank), true);
}

// The print service goes away while the program runs: the queue refuses the finished job, and the
// user hears so, as for a job that cannot start.
void TestPrintQueue::jobRefusedAfterItStartedIsReported()
{
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    const int before = m_cups.jobsDone();
    m_cups.stop();
    QVERIFY(!m_cups.running());
    QString said;
    answerMessage(&said);
    w.m_printTicketsButton->click();
    QCOMPARE(said, Texts::at(Texts::JobFailed));
    QCOMPARE(m_cups.jobsDone(), before);
}

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
