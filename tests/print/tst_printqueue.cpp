#include "print/PrintWindow.h"
#include "print/PrinterArea.h"
#include "print/PrintQueue.h"

#include "ModalAnswer.h"
#include "PageMarks.h"
#include "PrivateCups.h"
#include "TempSettings.h"
#include "app/Windows.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "systems/CurrentSystem.h"
#include "ui/MessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QFileInfo>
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
// puts it, counted from the printable area's corner. The jobs carry their names into the queue, and
// a queue that refuses a job, is paused, holds it or fails it is reported with the printer's name.
namespace {

using PageMarks::MmRect;

constexpr int MarginPt = 6;
constexpr int QueueDpi = 1200;
constexpr double OriginMm = MarginPt / 72.0 * 25.4; // the printable area's corner on the sheet
constexpr double ToleranceMm = 0.1;
// cups-pdf's pages rasterised at 600 dpi, give or take the rounding of the edge.
constexpr QSize A4Pixels(4958, 7017);    // 595 x 842 points
constexpr QSize LetterPixels(5100, 6600); // 612 x 792 points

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
    void letterQueuePrintsOnLetter();
    void printerSetUpKeepsThePlayersPaper_data();
    void printerSetUpKeepsThePlayersPaper();
    void rejectingQueueIsReported_data();
    void rejectingQueueIsReported();
    void pausedQueueIsReported();
    void heldAndFailedJobsAreReported_data();
    void heldAndFailedJobsAreReported();
    // Stops the service: the last test.
    void jobRefusedAfterItStartedIsReported();

private:
    // Checks the marks of one printed page of `size` pixels against `expected`.
    void checkPage(const QImage &page, const Calibration &c, const std::vector<MmRect> &expected, bool number,
                   QSize size = A4Pixels);
    // Presses the button of a job and returns the message it gave (empty for none).
    QString pressAndHear(QAbstractButton *button);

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
                               bool number, QSize size)
{
    QVERIFY2(qAbs(page.width() - size.width()) <= 1 && qAbs(page.height() - size.height()) <= 1,
             qPrintable(QStringLiteral("a page of %1 x %2 pixels").arg(page.width()).arg(page.height())));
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
    // The tickets of a system saved as sobota.stp; its folder stays out of the name.
    w.setSystemFile(QStringLiteral("/home/hrac/tikety/sobota.stp"));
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

    // Each job is listed under its name: the program, what it prints and the system's file; and
    // cups-pdf names its files after them.
    const auto jobs = m_cups.jobs(PrivateCups::Queue);
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.at(0).second, QStringLiteral("Losar 1 0 2 – Test správného nastavení tiskárny"));
    QCOMPARE(jobs.at(1).second, QStringLiteral("Losar 1 0 2 – Tisk tiketů – sobota.stp"));
    const QString testFile = QFileInfo(pdfs.at(0)).fileName();
    const QString ticketsFile = QFileInfo(pdfs.at(1)).fileName();
    QVERIFY2(testFile.startsWith(QLatin1String("Losar_1_0_2")) && testFile.contains(QLatin1String("Test")),
             qPrintable(testFile));
    QVERIFY2(ticketsFile.startsWith(QLatin1String("Losar_1_0_2")) && ticketsFile.contains(QLatin1String("sobota")),
             qPrintable(ticketsFile));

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

QString TestPrintQueue::pressAndHear(QAbstractButton *button)
{
    // A message box comes within the job's few seconds of watching, or not at all: a watcher of
    // this call's own answers every box with OK while the job runs, and ends with the call. The
    // last box's text is the job's word (the test page asks before it starts).
    QString said;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&said] {
        auto *box = qobject_cast<MessageDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        said = box->text();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    watcher.start();
    button->click();
    return said;
}

// A queue whose default paper is Letter gets its jobs on Letter, and the marks stay where they
// belong, measured from the printable corner of that paper.
void TestPrintQueue::letterQueuePrintsOnLetter()
{
    const std::unique_ptr<QPrinter> printer = PrinterArea::makePrinter(QString::fromLatin1(PrivateCups::LetterQueue));
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::Letter);
    PrintWindow w(m_system, *printer);
    // 612 - 12 by 792 - 12 points: 211.7 by 275.2 mm.
    QCOMPARE(w.scale().measure.widthMm, 212);
    QCOMPARE(w.scale().measure.heightMm, 275);

    const Calibration upright{true, 25.0, 30.0, 1005, 995};
    saveCalibration(upright);
    w.prepareForSystem();
    const int before = int(m_cups.pdfs().size());
    const int done = m_cups.jobsDone();
    QCOMPARE(pressAndHear(w.m_printTicketsButton), QString());
    QVERIFY2(QTest::qWaitFor([&] { return m_cups.jobsDone() > done && int(m_cups.pdfs().size()) > before; }, 120000),
             qPrintable(m_cups.logTail()));
    QString problem;
    const std::vector<QImage> tickets = PageMarks::rasterise(m_cups.pdfs().last(), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(int(tickets.size()), 2);
    for (int blank = 1; blank <= 2 && !QTest::currentTestFailed(); ++blank)
        checkPage(tickets.at(std::size_t(blank - 1)), upright, ticketMarks(upright, blank), true, LetterPixels);
}

// Under Tiskárna: another printer chosen with the paper left alone takes that printer's paper; a
// paper the player chose stays.
void TestPrintQueue::printerSetUpKeepsThePlayersPaper_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("chosen"); // the paper chosen in the dialog, -1 for none
    QTest::addColumn<int>("expected");
    const QString a4 = QString::fromLatin1(PrivateCups::Queue);
    const QString letter = QString::fromLatin1(PrivateCups::LetterQueue);
    QTest::newRow("to the Letter queue") << a4 << letter << -1 << int(QPageSize::Letter);
    QTest::newRow("to the A4 queue") << letter << a4 << -1 << int(QPageSize::A4);
    QTest::newRow("to the Letter queue, A5 chosen") << a4 << letter << int(QPageSize::A5) << int(QPageSize::A5);
    QTest::newRow("same queue, A4 chosen") << letter << letter << int(QPageSize::A4) << int(QPageSize::A4);
}

void TestPrintQueue::printerSetUpKeepsThePlayersPaper()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, chosen);
    QFETCH(int, expected);
    const std::unique_ptr<QPrinter> printer = PrinterArea::makePrinter(from);
    const PrinterArea::Choice before = PrinterArea::choice(*printer);
    // What the dialog does on OK: the printer, then the paper it shows.
    printer->setPrinterName(to);
    if (chosen >= 0)
        printer->setPageSize(QPageSize(QPageSize::PageSizeId(chosen)));
    PrinterArea::afterSetUp(*printer, before);
    QCOMPARE(int(printer->pageLayout().pageSize().id()), expected);
}

// A queue that takes no jobs: each of the three jobs says that the printer refused it, with the
// printer's name and CUPS's reason, and nothing is printed.
void TestPrintQueue::rejectingQueueIsReported_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("test page") << 0;
    QTest::newRow("tickets") << 1;
    QTest::newRow("listing") << 2;
}

void TestPrintQueue::rejectingQueueIsReported()
{
    QFETCH(int, button);
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    QString problem;
    QVERIFY2(m_cups.reject(PrivateCups::Queue, &problem), qPrintable(problem));
    const int jobs = int(m_cups.jobs(PrivateCups::Queue).size());
    QAbstractButton *const buttons[] = {w.m_testPageButton, w.m_printTicketsButton, w.m_printListingButton};
    const QString said = pressAndHear(buttons[button]);
    QVERIFY2(m_cups.accept(PrivateCups::Queue, &problem), qPrintable(problem));
    const QStringList lines = said.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("Tiskárna „losar-pdf“ úlohu odmítla."));
    // CUPS's own words, in whatever language it speaks here, name the queue that refused.
    QVERIFY2(lines.at(1).contains(QLatin1String(PrivateCups::Queue)), qPrintable(lines.at(1)));
    QCOMPARE(int(m_cups.jobs(PrivateCups::Queue).size()), jobs);
}

// A paused queue takes the job and keeps it: the player hears so at once, and the job prints once
// the queue runs again.
void TestPrintQueue::pausedQueueIsReported()
{
    PrintWindow &w = *m_window;
    w.setSystemFile(QStringLiteral("sobota.stp"));
    w.prepareForSystem();
    QString problem;
    QVERIFY2(m_cups.pause(PrivateCups::Queue, &problem), qPrintable(problem));
    const int done = m_cups.jobsDone();
    const QString said = pressAndHear(w.m_printListingButton);
    QVERIFY2(m_cups.resume(PrivateCups::Queue, &problem), qPrintable(problem));
    QVERIFY2(said.startsWith(QStringLiteral("Tiskárna „losar-pdf“ je pozastavená: úloha „Losar 1 0 2 – Tisk systému – "
                                            "sobota.stp“ čeká ve frontě")),
             qPrintable(said));
    QVERIFY2(QTest::qWaitFor([&] { return m_cups.jobsDone() > done; }, 120000), qPrintable(m_cups.logTail()));
}

// A queue that holds every job, and one whose backend fails: the job is found and its fate told.
void TestPrintQueue::heldAndFailedJobsAreReported_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("held") << QString::fromLatin1(PrivateCups::HoldQueue)
                          << QStringLiteral("Tiskárna „losar-hold“ úlohu „Losar 1 0 2 – Tisk tiketů“ pozdržela");
    QTest::newRow("aborted") << QString::fromLatin1(PrivateCups::FailingQueue)
                             << QStringLiteral("Tiskárna „losar-failing“ úlohu „Losar 1 0 2 – Tisk tiketů“ "
                                               "nevytiskla: tisk selhal.");
}

void TestPrintQueue::heldAndFailedJobsAreReported()
{
    QFETCH(QString, queue);
    QFETCH(QString, expected);
    const std::unique_ptr<QPrinter> printer = PrinterArea::makePrinter(queue);
    PrintWindow w(m_system, *printer);
    w.prepareForSystem();
    const QString said = pressAndHear(w.m_printTicketsButton);
    m_cups.cancelAll(qPrintable(queue));
    QVERIFY2(said.startsWith(expected), qPrintable(said + QLatin1Char('\n') + m_cups.logTail()));
}

// The print service goes away while the program runs: the queue refuses the finished job, and the
// player hears that the printer refused it and why.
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
    QVERIFY2(said.startsWith(QStringLiteral("Tiskárna „losar-pdf“ úlohu odmítla: tisková služba CUPS neodpovídá.\n")),
             qPrintable(said));
    QCOMPARE(m_cups.jobsDone(), before);
}

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
