/*
 * Drives the print window through its own buttons and fields and checks what reaches the page,
 * mostly without a printer. Jobs go to a recording canvas whose pages are compared in device units
 * of 600 dpi, 23.622 to a millimetre; the PDF tests detach the canvas and write real files
 * instead. The tests share the program's settings object and its file: prepareForSystem() reads
 * the file, so a value set only in memory is lost there unless it is saved first. A message box is
 * answered by a handler that has to be armed before the click that brings the box up.
 */
#include "print/PrintWindow.h"

#include "FileBytes.h"
#include "ModalAnswer.h"
#include "RecordingCanvas.h"
#include "TempSettings.h"
#include "app/Windows.h"
#include "ui/MessageDialog.h"
#include "core/SafeFile.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "print/PrintJobs.h"
#include "systems/Cells.h"
#include "systems/CurrentSystem.h"

#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <cerrno>
#include <sys/resource.h>

namespace {

// `count` columns, each "1" in every match except match 2, which holds "2"; all selected.
void fill(CurrentSystem &system, int count)
{
    // The codes run column after column, 13 matches each, so takeGenerated() gets count * 13 of
    // them. One blank takes 8 columns, which is how the tests choose their counts: 17 columns make
    // 3 blanks, 40 make 5.
    std::vector<std::uint8_t> codes;
    for (int c = 0; c < count; ++c)
        for (int m = 1; m <= 13; ++m)
            codes.push_back(Cells::codeOfDigit(m == 2 ? Cells::Digit2 : Cells::Digit1));
    system.takeGenerated(std::move(codes), count);
}

// Answers the next message box with OK or Stornuj and keeps its text.
void answerMessage(QString *text, bool ok = true)
{
    // Call this before the click that opens the box, and keep the string alive until the box has
    // been answered, because the handler writes through the pointer. A null pointer means the text
    // is not wanted.
    answerNextModal([text, ok](QWidget *modal) {
        auto *box = qobject_cast<MessageDialog *>(modal);
        // Inside the handler a failed check leaves only the lambda; the test function that armed
        // it goes on to its own checks.
        QVERIFY(box);
        if (text)
            *text = box->text();
        QTest::mouseClick(ok ? box->okButton() : box->cancelButton(), Qt::LeftButton);
    });
}

// The upright calibration with offsets 10 and 20 mm, saved as the window itself would.
void saveUpright()
{
    // The reference is to the program's shared settings, so the assignment below resets them for
    // the whole program and nothing of an earlier change gets into the saved file.
    Settings &s = settings();
    s = Settings();
    s.Orientacja = false;
    s.Offsetx_poz = 10.0;
    s.Offsety_poz = 20.0;
    // The placement is applied before the save, so the file also holds what it derives from the
    // orientation and the offsets.
    Print::ApplyPlacement(s);
    QVERIFY(SaveSettings().ok());
}

} // namespace

// Every test function, and every row of a data-driven one, gets a fresh system, printer and window
// from init(). The window works on the system and printer it was built with, so columns filled in
// afterwards are seen by the next prepareForSystem().
class TestPrintWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensWithoutPrinterAsPdf();
    void measuresAChosenPrinter();
    void prepareReloadsTheSettings();
    void ticketsReachTheCanvasInDeviceUnits();
    void descendingBlanks();
    void extraTogglesAndLineThickness();
    void extraTogglesShowWhatIsMarked();
    void moveButtonsAndSteps();
    void orientationSwapsThePairAndThePreview();
    void correctionsStretch();
    void listingMarginsStoreDeviceUnits();
    void listingMarginsOnEveryPrinter();
    void listingPages();
    void testPageAsksFirst();
    void failedStartSaysSo();
    void noColumnsNoPrint();
    void previewShowsTheSameJob();
    void closingSaves_data();
    void closingSaves();
    void printsAPdfFile();
    void pdfSaveFailureNamesFileAndReason();

private:
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<CurrentSystem> m_system;
    std::unique_ptr<QPrinter> m_printer;
    // Declared after the system and the printer it uses, and released before them in cleanup().
    std::unique_ptr<PrintWindow> m_window;
    // Held by value, so its address stays the same: init() empties it by assignment and hands the
    // same pointer to each new window.
    RecordingCanvas m_canvas;
};

void TestPrintWindow::initTestCase()
{
    // The temporary settings come first and go last; cleanupTestCase() takes the two down in the
    // reverse order.
    m_settings = std::make_unique<TempSettings>();
    Windows::createAll();
}

void TestPrintWindow::cleanupTestCase()
{
    Windows::destroyAll();
    m_settings.reset();
}

void TestPrintWindow::init()
{
    // Both the file and the memory are reset. With the file left in place, prepareForSystem()
    // would bring the previous test's calibration back.
    QFile::remove(settingsFilePath());
    settings() = Settings();
    m_system = std::make_unique<CurrentSystem>();
    // A PDF printer with no file is what Qt offers when no printer is installed.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_window = std::make_unique<PrintWindow>(*m_system, *m_printer);
    m_canvas = RecordingCanvas();
    m_window->setCanvas(&m_canvas);
}

void TestPrintWindow::cleanup()
{
    // The window goes first, while the system and the printer it refers to still exist.
    m_window.reset();
    m_system.reset();
    m_printer.reset();
}

void TestPrintWindow::opensWithoutPrinterAsPdf()
{
    PrintWindow &w = *m_window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Tisk tiketů"));
    QCOMPARE(w.m_tabs->tabText(0), QStringLiteral("Nastavení"));
    QCOMPARE(w.m_tabs->tabText(1), QStringLiteral("Tikety"));
    QCOMPARE(w.m_tabs->tabText(2), QStringLiteral("Systémy"));
    QCOMPARE(w.m_tabs->currentIndex(), 0);
    // The printer from init() has the PDF format and no output file name, which is the case the
    // window treats as no printer at all.
    QVERIFY(w.printsToPdf());
    QCOMPARE(w.m_statusLabel->text(),
             QStringLiteral("Není nainstalována žádná tiskárna: tisk půjde do souboru PDF."));
    QCOMPARE(w.scale().measure, Print::pdfA4Measure());
    QCOMPARE(w.m_extraDrawCaption->text(), QStringLiteral("Mimoradna Losar"));
    // isHidden() is true only for a widget hidden on its own account. The window has not been
    // shown here, so a check of isVisible() would say nothing about this toggle.
    QVERIFY(w.m_otherToggle->isHidden());
    QCOMPARE(w.m_testPageButton->toolTip(), QStringLiteral("Vytiskni testující stranu"));
    QCOMPARE(w.m_listingCloseButton->text(), Texts::at(66));
}

void TestPrintWindow::measuresAChosenPrinter()
{
    // A printer chosen to print into a file: measured as it is, nothing assumed.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The file name is what sets this printer apart from the one in init(): with it the window
    // takes the printer as chosen, and printsToPdf() is false although the format is PDF.
    printer.setOutputFileName(dir.filePath(QStringLiteral("chosen.pdf")));
    printer.setResolution(600);
    // With the full page set, the measured area is the whole A4 sheet, 210 by 297 mm, with no
    // margins taken off.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintWindow w(*m_system, printer);
    QVERIFY(!w.printsToPdf());
    QVERIFY(w.m_statusLabel->text().isEmpty());
    QCOMPARE(w.scale().measure.widthMm, 210);
    QCOMPARE(w.scale().measure.heightMm, 297);
    QVERIFY(qAbs(w.scale().measure.unitsPerMmX - 600 / 25.4) < 1e-9);
}

void TestPrintWindow::prepareReloadsTheSettings()
{
    saveUpright();
    settings().Offsetx_poz = 99.0; // changed in memory only: the opening reads the file
    fill(*m_system, 17);
    PrintWindow &w = *m_window;
    // The step is moved off its default so that the check after prepareForSystem() can tell a
    // reset to 1 mm from a step that was never changed.
    w.m_coarseStepButton->click();
    QCOMPARE(w.step(), 10.0);
    w.prepareForSystem(QStringLiteral("Drukowanie"));
    QCOMPARE(settings().Offsetx_poz, 10.0);
    QVERIFY(!w.m_orientationButton->isChecked());
    QCOMPARE(w.m_leftLabel->text(), QStringLiteral("    10,0 mm"));
    QCOMPARE(w.m_topLabel->text(), QStringLiteral("    20,0 mm"));
    QCOMPARE(w.step(), 1.0);
    QVERIFY(w.m_millimetreStepButton->isChecked());
    // 17 columns at 8 to a blank fill two blanks and leave one column for a third. The range
    // fields follow: first 1, last 3, and 3 as the upper limit.
    QCOMPARE(w.m_blanksLabel->text(), QStringLiteral("3"));
    QCOMPARE(w.m_pagesLabel->text(), QStringLiteral("1"));
    QCOMPARE(w.m_firstBlank->value(), 1);
    QCOMPARE(w.m_lastBlank->value(), 3);
    QCOMPARE(w.m_lastBlank->maximum(), 3);
    QCOMPARE(w.m_firstBlank->minimum(), 1);
    QCOMPARE(w.m_lastPage->value(), 1);
}

void TestPrintWindow::ticketsReachTheCanvasInDeviceUnits()
{
    saveUpright();
    fill(*m_system, 10);
    // All ten columns start selected, so this takes column 3 out and leaves nine: the first blank
    // gets 1, 2 and 4 to 9, and the tenth column moves on to the second blank.
    m_system->toggleColumn(3);
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    QCOMPARE(w.blanks(), 2);
    w.m_printTicketsButton->click();
    QCOMPARE(m_canvas.begins, 1);
    QCOMPARE(m_canvas.ends, 1);
    QCOMPARE(int(m_canvas.pages.size()), 2);
    const std::vector<QRect> first = m_canvas.pages[0].rects();
    // The Sance box (its toggle released), then 8 columns of 13 marks.
    QCOMPARE(int(first.size()), 1 + 8 * 13);
    // The box lies at (75.0, 55.3) mm on the ticket. With the offsets of 10 and 20 mm that is
    // (85.0, 75.3) mm, times 23.622 gives 2007.9 and 1778.7. The mark is 0.7 by 2.0 mm, so 17 by
    // 47 units.
    QCOMPARE(first.at(0), QRect(2008, 1779, 17, 47));
    // Position 1, match 1, tip "1" at (10, 20) mm: the rectangle.
    QCOMPARE(first.at(1), QRect(236, 472, 17, 47));
    // Match 2 holds "2": x = 10 + 8.70 mm, y = 20 + 3.98 mm.
    QCOMPARE(first.at(2), QRect(442, 566, 17, 47));
    // The second blank holds the tenth column alone, and its number.
    QCOMPARE(int(m_canvas.pages[1].rects().size()), 1 + 13);
    QCOMPARE(m_canvas.pages[1].texts().front().text, QStringLiteral("2"));
}

void TestPrintWindow::descendingBlanks()
{
    fill(*m_system, 40);
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    // A first blank above the last is a valid range and prints backwards: 5 down to 2 of the five
    // blanks gives four pages, and each page carries the number of its own blank.
    w.m_firstBlank->setValue(5);
    w.m_lastBlank->setValue(2);
    w.m_printTicketsButton->click();
    QStringList numbers;
    for (const Print::Page &page : m_canvas.pages) {
        QCOMPARE(int(page.texts().size()), 1);
        QCOMPARE(page.texts().front().rotation, 90); // turned: the fresh settings
        numbers << page.texts().front().text;
    }
    QCOMPARE(numbers, (QStringList{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"),
                                   QStringLiteral("2")}));
}

void TestPrintWindow::extraTogglesAndLineThickness()
{
    fill(*m_system, 1);
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    QTest::mouseClick(w.m_fullSystemToggle, Qt::LeftButton);
    QTest::mouseClick(w.m_extraDrawToggle, Qt::LeftButton);
    w.m_lineThickness->setValue(20);
    w.m_printTicketsButton->click();
    const std::vector<QRect> rects = m_canvas.pages.at(0).rects();
    // Three boxes and the 13 marks of the one column. The two toggles pressed above add their
    // boxes, while the Sance box is marked because its toggle stays released.
    QCOMPARE(int(rects.size()), 3 + 13);
    for (const QRect &r : rects)
        QCOMPARE(r.size(), QSize(47, 47)); // 2.0 mm line: every mark a square
    // The toggles keep their state over a new opening.
    w.prepareForSystem();
    QVERIFY(w.m_fullSystemToggle->isChecked());
    QVERIFY(!w.m_chanceToggle->isChecked());
}

// Each toggle looks clearly different pressed and released, and shows whether its box will be
// marked: the "Sance" box while its toggle is released, the others while theirs is pressed.
void TestPrintWindow::extraTogglesShowWhatIsMarked()
{
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    w.m_tabs->setCurrentIndex(1);
    w.show();
    // The toggles are compared as drawn pixels, so the window is on screen with the tickets tab in
    // front before anything is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto meanGrey = [](const QImage &image) {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        double sum = 0;
        // Read row by row through constScanLine(), since an image row may be padded beyond its
        // width.
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                sum += grey.constScanLine(y)[x];
        return sum / (grey.width() * grey.height());
    };
    // The middle of the small ticket box: black when the box will be marked, white when not.
    const auto marked = [](const QImage &image) {
        return qGray(image.pixel(image.width() / 2, image.height() / 2)) < 64;
    };
    for (BoxToggle *toggle : {w.m_fullSystemToggle, w.m_extraDrawToggle, w.m_chanceToggle}) {
        const bool sance = toggle == w.m_chanceToggle;
        // Both states are set explicitly before each grab, and the toggle is left released, which
        // the marksBox() checks after the loop rely on.
        toggle->setChecked(false);
        const QImage released = toggle->grab().toImage();
        toggle->setChecked(true);
        const QImage pressed = toggle->grab().toImage();
        toggle->setChecked(false);
        // The means run from 0 to 255, so the pressed toggle has to be darker than the released
        // one by more than 25 grey levels on average, not just by a changed outline.
        QVERIFY2(meanGrey(released) - meanGrey(pressed) > 25, qPrintable(toggle->objectName()));
        QCOMPARE(marked(released), sance);
        QCOMPARE(marked(pressed), !sance);
    }
    QVERIFY(w.m_chanceToggle->marksBox());
    QVERIFY(!w.m_fullSystemToggle->marksBox());
    w.reject();
}

void TestPrintWindow::moveButtonsAndSteps()
{
    settings().Orientacja = false;
    settings().Offsetx_poz = 0.5;
    settings().Offsety_poz = 20.0;
    // Saved because prepareForSystem() reads the file again; offsets set only in memory would be
    // replaced there.
    QVERIFY(SaveSettings().ok());
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    // Going left by 1 mm from 0.5 would give -0.5, and an offset does not go below zero. The move
    // is dropped whole, not cut to 0, so the value stays 0.5. With the 0.1 step the same button
    // gives 0.4.
    QTest::mouseClick(w.m_moveButtons[6], Qt::LeftButton); // left, step 1: refused
    QCOMPARE(settings().Offsetx_poz, 0.5);
    QTest::mouseClick(w.m_fineStepButton, Qt::LeftButton);
    QCOMPARE(w.step(), 0.1);
    QTest::mouseClick(w.m_moveButtons[6], Qt::LeftButton);
    QVERIFY(qAbs(settings().Offsetx_poz - 0.4) < 1e-9);
    QCOMPARE(w.m_leftLabel->text(), QStringLiteral("     0,4 mm"));
    QTest::mouseClick(w.m_coarseStepButton, Qt::LeftButton);
    QTest::mouseClick(w.m_moveButtons[3], Qt::LeftButton); // right and down by 10
    // 0.4 + 10 and 20 + 10. The sums with tenths are compared with a tolerance because 0.1 has no
    // exact binary value.
    QVERIFY(qAbs(settings().Offsetx_poz - 10.4) < 1e-9);
    QCOMPARE(settings().Offsety_poz, 30.0);
    QCOMPARE(settings().ticketLayout.offsetX, settings().Offsetx_poz);
    QCOMPARE(settings().ticketLayout.offsetY, 30.0);
    QCOMPARE(w.m_topLabel->text(), QStringLiteral("    30,0 mm"));
    // The preview follows: position 1's first tick at pv(10.4, 30.0).
    QCOMPARE(w.m_ticketPicture->ticks().front().p1(), QPoint(7, 21));
}

void TestPrintWindow::orientationSwapsThePairAndThePreview()
{
    settings().Orientacja = false;
    settings().Offsetx_poz = 10.0;
    settings().Offsety_poz = 20.0;
    // Each orientation has its own pair of offsets. Giving all four different values shows which
    // pair the labels and the layout have taken.
    settings().Offsetx_pion = 5.0;
    settings().Offsety_pion = 30.0;
    Print::ApplyPlacement(settings());
    QVERIFY(SaveSettings().ok());
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    const std::vector<QLine> upright = w.m_ticketPicture->ticks();
    QTest::mouseClick(w.m_orientationButton, Qt::LeftButton);
    QVERIFY(settings().Orientacja);
    QCOMPARE(w.m_leftLabel->text(), QStringLiteral("     5,0 mm"));
    QCOMPARE(w.m_topLabel->text(), QStringLiteral("    30,0 mm"));
    QCOMPARE(settings().ticketLayout.upright, 0);
    // On a turned ticket the ticket's x runs down the page, so the layout's offsetX takes the top
    // offset, 30 mm, while the left label shows 5 mm.
    QCOMPARE(settings().ticketLayout.offsetX, 30.0);
    QVERIFY(w.m_ticketPicture->ticks() != upright);
    // 8 positions, 13 matches and 3 tips each make 312 ticks, in either orientation.
    QCOMPARE(int(w.m_ticketPicture->ticks().size()), 312);
}

void TestPrintWindow::correctionsStretch()
{
    saveUpright();
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    w.m_horizontalCorrection->setValue(1010);
    QCOMPARE(settings().HorCorr, 1010);
    answerMessage(nullptr);
    w.m_testPageButton->click();
    const std::vector<QRect> rects = m_canvas.pages.at(0).rects();
    // The Mimoradna box first; then position 1, match 1 at 10 mm x 1.01.
    QCOMPARE(rects.at(3), QRect(239, 472, 17, 47));
    QCOMPARE(w.m_horizontalCorrection->minimum(), 1);
    QCOMPARE(w.m_horizontalCorrection->maximum(), 9999);
}

void TestPrintWindow::listingMarginsStoreDeviceUnits()
{
    PrintWindow &w = *m_window;
    w.m_topMargin->setValue(10);
    // 10 mm times 23.622 is 236.2, stored as the whole number 236.
    QCOMPARE(settings().Systop, 236);
    QCOMPARE(settings().Sysleft, 0);
    w.reject();
    // A new window (a new start) shows the stored margin as 10 mm again.
    PrintWindow again(*m_system, *m_printer);
    QCOMPARE(again.m_topMargin->value(), 10);
    QCOMPARE(again.m_leftMargin->value(), 0);
    // 236 units are 9.99 mm, shown as 10. Showing the rounded value in the new window must not
    // write anything different back.
    QCOMPARE(settings().Systop, 236);
}

// Margins typed with a 1200 dpi printer come back as the same millimetres with the 600 dpi PDF
// printer and in the command line, and the listing is laid out alike: 6 mm columns on A4.
void TestPrintWindow::listingMarginsOnEveryPrinter()
{
    QTemporaryDir dir;
    QPrinter fine(QPrinter::HighResolution);
    fine.setOutputFormat(QPrinter::PdfFormat);
    fine.setOutputFileName(dir.filePath(QStringLiteral("fine.pdf")));
    fine.setResolution(1200);
    fine.setPageSize(QPageSize(QPageSize::A4));
    fill(*m_system, 72);
    {
        PrintWindow w(*m_system, fine);
        QCOMPARE(w.scale().measure.dpi, 1200);
        w.m_topMargin->setValue(10);
        w.m_leftMargin->setValue(15);
        // At 1200 dpi a millimetre is 47.244 units: 15 mm is 708.7, stored as 709, and 10 mm is
        // 472.4, stored as 472. These numbers mean nothing without the resolution, which is why
        // Sysdpi is stored beside them.
        QCOMPARE(settings().Sysleft, 709);
        QCOMPARE(settings().Systop, 472);
        QCOMPARE(settings().Sysdpi, 1200);
        w.reject();
    }
    // A copy taken before the next windows are built, so the command line's margins come from what
    // the first window left behind.
    const Settings stored = settings();

    PrintWindow pdf(*m_system, *m_printer);
    QVERIFY(pdf.printsToPdf());
    QCOMPARE(pdf.m_topMargin->value(), 10);
    QCOMPARE(pdf.m_leftMargin->value(), 15);
    PrintWindow again(*m_system, fine);
    QCOMPARE(again.m_topMargin->value(), 10);
    QCOMPARE(again.m_leftMargin->value(), 15);

    // The command line reads the file on its 600 dpi PDF printer.
    Print::ListingSetup cli;
    cli.scale.measure = Print::pdfA4Measure();
    const Print::ListingMargins margins = Print::listingMargins(stored, cli.scale);
    cli.leftMm = margins.leftMm;
    cli.topMm = margins.topMm;

    const Print::Selection selected = Print::selectedColumns(m_system->table());
    // Device units are divided by each printer's own units per millimetre, which makes pages at
    // 1200 and 600 dpi comparable.
    const auto inMm = [](const Print::Page &page, double perMm) {
        std::vector<QPointF> at;
        for (const Print::PageText &t : page.texts())
            at.emplace_back(t.at.x() / perMm, t.at.y() / perMm);
        return at;
    };
    const std::vector<QPointF> window =
        inMm(Print::listingPage(m_system->table(), *selected, again.listingSetup(), 1), 1200 / 25.4);
    const std::vector<QPointF> fallback =
        inMm(Print::listingPage(m_system->table(), *selected, pdf.listingSetup(), 1), 600 / 25.4);
    const std::vector<QPointF> command = inMm(Print::listingPage(m_system->table(), *selected, cli, 1), 600 / 25.4);
    // The sizes have to agree before the loop below indexes the command line's list with the
    // window's indexes.
    QCOMPARE(window.size(), command.size());
    for (std::size_t i = 0; i < window.size(); ++i) {
        // 0.05 mm is a little over one unit at 600 dpi, which leaves room for rounding but not for
        // a margin read at the wrong resolution.
        QVERIFY(qAbs(window[i].x() - command[i].x()) < 0.05 && qAbs(window[i].y() - command[i].y()) < 0.05);
        QVERIFY(qAbs(fallback[i].x() - command[i].x()) < 0.05 && qAbs(fallback[i].y() - command[i].y()) < 0.05);
    }
    // "Strona 1" at the margins, then "Blankiet 1", "1)" and its first cell one column on:
    // (210 - 2 x 15) / 3 = 60 mm to a blank, 6 mm to a column.
    QVERIFY(qAbs(command[0].x() - 15) < 0.05 && qAbs(command[0].y() - 10) < 0.05);
    QVERIFY(qAbs(command[3].x() - command[2].x() - 6.0) < 0.05);
}

void TestPrintWindow::listingPages()
{
    fill(*m_system, 100);
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    QCOMPARE(w.m_pagesLabel->text(), QStringLiteral("2"));
    QCOMPARE(w.m_lastPage->value(), 2);
    // As with the blanks, a first page above the last prints the range backwards.
    w.m_firstPage->setValue(2);
    w.m_lastPage->setValue(1);
    w.m_printListingButton->click();
    QCOMPARE(int(m_canvas.pages.size()), 2);
    QCOMPARE(m_canvas.pages[0].texts().front().text, QStringLiteral("Strona 2"));
    QCOMPARE(m_canvas.pages[1].texts().front().text, QStringLiteral("Strona 1"));
    QCOMPARE(m_canvas.pages[0].texts().front().font, Print::TextFont::Listing);
}

void TestPrintWindow::testPageAsksFirst()
{
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    QString asked;
    answerMessage(&asked, false);
    w.m_testPageButton->click();
    QCOMPARE(asked, QStringLiteral("Test správného nastavení tiskárny"));
    // The canvas was not even begun, so a refused question stops the job before it starts, not
    // after an empty page.
    QCOMPARE(m_canvas.begins, 0);
    answerMessage(nullptr, true);
    w.m_testPageButton->click();
    QCOMPARE(int(m_canvas.pages.size()), 1);
    // Three boxes and every tip of the blank, 8 x 13 x 3 = 312.
    QCOMPARE(int(m_canvas.pages[0].rects().size()), 315);
    // Fresh settings: turned, the first box at page (108.8, 0) mm.
    QCOMPARE(m_canvas.pages[0].rects().at(3), QRect(2570, 0, 47, 17));
    QCOMPARE(m_canvas.pages[0].texts().front().text, QStringLiteral("9999"));
}

void TestPrintWindow::failedStartSaysSo()
{
    fill(*m_system, 9);
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    // The canvas refuses to begin, as a printer would that cannot start a job; each of the three
    // jobs has to report it with the same text.
    m_canvas.refuseBegin = true;
    for (GradientButton *button : {w.m_printTicketsButton, w.m_printListingButton, w.m_testPageButton}) {
        QString said;
        // The test page brings two boxes, the question and then the failure, so two answers are
        // armed, in that order, before the click.
        if (button == w.m_testPageButton)
            answerMessage(nullptr); // the question first
        answerNextModal(
            [&said](QWidget *modal) {
                // Under the question's own answer the next box is the failure.
                auto *box = qobject_cast<MessageDialog *>(modal);
                QVERIFY(box);
                said = box->text();
                QCOMPARE(box->kind(), Message::OkOnly);
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
            },
            10000);
        button->click();
        QCOMPARE(said, Texts::at(150));
    }
    QVERIFY(m_canvas.pages.empty());
}

void TestPrintWindow::noColumnsNoPrint()
{
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    QCOMPARE(w.blanks(), 0);
    QCOMPARE(w.m_blanksLabel->text(), QStringLiteral("0"));
    // Called directly because the button is disabled, and click() on a disabled button does
    // nothing. The methods have to refuse an empty system by themselves.
    w.printTickets();
    w.printListing();
    QCOMPARE(m_canvas.begins, 0);
    QVERIFY(!w.m_printTicketsButton->isEnabled());
}

void TestPrintWindow::previewShowsTheSameJob()
{
    fill(*m_system, 20);
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    Print::PrintJob shown;
    // The hook keeps a copy of the job, and its pages are asked for after the click has returned,
    // so the job must not depend on anything that ends with the click.
    w.setPreviewHook([&shown](const Print::PrintJob &job) { shown = job; });
    w.m_ticketsPreviewButton->click();
    QCOMPARE(shown.pageCount, 3);
    w.m_printTicketsButton->click();
    // 20 columns give three blanks of 8, 8 and 4. Comparing whole pages catches a preview that
    // differs from the print in a single mark or number.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(shown.page(i), m_canvas.pages[std::size_t(i)]);
    w.m_listingPreviewButton->click();
    QCOMPARE(shown.pageCount, 1);
    w.m_testPreviewButton->click();
    QCOMPARE(int(shown.page(0).rects().size()), 315);
}

void TestPrintWindow::closingSaves_data()
{
    // The way is either the object name of one of the closing buttons or one of the two special
    // words that the test handles itself.
    QTest::addColumn<QString>("way");
    QTest::newRow("Konec, settings tab") << QStringLiteral("NOK");
    QTest::newRow("Konec, tickets tab") << QStringLiteral("GradBtn2");
    QTest::newRow("Konec, listing tab") << QStringLiteral("GradBtn4");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("Escape") << QStringLiteral("escape");
}

void TestPrintWindow::closingSaves()
{
    QFETCH(QString, way);
    PrintWindow &w = *m_window;
    w.prepareForSystem();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.m_orientationButton, Qt::LeftButton); // turned -> upright
    QTest::mouseClick(w.m_coarseStepButton, Qt::LeftButton);
    QTest::mouseClick(w.m_moveButtons[4], Qt::LeftButton); // down by 10
    w.m_verticalCorrection->setValue(990);
    // All the changes so far are in memory only. Without this check, a file written early would
    // hide a way of closing that does not save.
    QVERIFY(!QFile::exists(settingsFilePath()));
    if (way == QLatin1String("close"))
        w.close();
    else if (way == QLatin1String("escape"))
        QTest::keyClick(&w, Qt::Key_Escape);
    else
        w.findChild<GradientButton *>(way)->click();
    QVERIFY(!w.isVisible());
    // Read into a separate object straight from the file, so the values still held in the shared
    // settings cannot make the checks pass.
    Settings stored;
    LoadSettings(stored, settingsFilePath());
    QCOMPARE(stored.Orientacja, false);
    QCOMPARE(stored.Offsety_poz, 10.0);
    QCOMPARE(stored.VerCorr, 990);
    QCOMPARE(stored.ticketLayout.upright, 1);
    QCOMPARE(stored.ticketLayout.offsetY, 10.0);
    // Reopening shows the same state, step back at 1 mm.
    w.prepareForSystem();
    QVERIFY(!w.m_orientationButton->isChecked());
    QCOMPARE(w.m_topLabel->text(), QStringLiteral("    10,0 mm"));
    QCOMPARE(w.m_verticalCorrection->value(), 990);
    QVERIFY(w.m_millimetreStepButton->isChecked());
}

void TestPrintWindow::printsAPdfFile()
{
    fill(*m_system, 16);
    PrintWindow &w = *m_window;
    // Without the canvas the window prints through the QPrinter, and having no printer it asks the
    // chooser for a file name.
    w.setCanvas(nullptr);
    w.prepareForSystem();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tikety.pdf"));
    int asked = 0;
    w.setPdfChooser([&](QWidget *) {
        ++asked;
        return file;
    });
    w.m_printTicketsButton->click();
    QCOMPARE(asked, 1);
    const QByteArray pdf = readAll(file);
    QVERIFY(pdf.startsWith("%PDF"));
    // The text "/Type /Page" is also the beginning of "/Type /Pages", the node of the page tree,
    // so those are subtracted. What remains is one page for each of the two blanks of 16 columns.
    QCOMPARE(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 2);

    // Cancelling the file choice prints nothing and says nothing.
    w.setPdfChooser([](QWidget *) { return QString(); });
    // The first job's file is removed so that its absence after the cancelled job proves that
    // nothing was written.
    QVERIFY(QFile::remove(file));
    w.m_printTicketsButton->click();
    QVERIFY(!QFile::exists(file));

    // A folder that is not there: nothing can be saved, and the message says which file and why.
    const QString missing = dir.filePath(QStringLiteral("missing/x.pdf"));
    w.setPdfChooser([&](QWidget *) { return missing; });
    QString said;
    answerMessage(&said);
    w.m_printListingButton->click();
    QCOMPARE(said, QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(missing, SafeFile::systemReason(ENOENT)));
}

// Under a file-size limit the PDF cannot be written whole: the message names the file and the
// system's reason, and the PDF printed before stays as it was.
void TestPrintWindow::pdfSaveFailureNamesFileAndReason()
{
    // The job has to grow past the 4096 bytes allowed below, or nothing fails. 80 columns make ten
    // ticket pages.
    fill(*m_system, 80);
    PrintWindow &w = *m_window;
    w.setCanvas(nullptr);
    w.prepareForSystem();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tikety.pdf"));
    QVERIFY(writeAll(file, "%PDF-1.4 the old file\n"));
    w.setPdfChooser([&](QWidget *) { return file; });

    struct rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process when a write goes over the limit. Ignored, it lets the
    // write fail with EFBIG, the reason the message has to give. It is set before the limit so
    // that no write falls in between.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString said;
    answerMessage(&said);
    w.m_printTicketsButton->click();
    // The limit and the signal apply to the whole process, so both are put back before the checks:
    // a failed check returns at once and would leave the limit on for whatever runs next.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(said, QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(file, SafeFile::systemReason(EFBIG)));
    QCOMPARE(readAll(file), QByteArray("%PDF-1.4 the old file\n"));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestPrintWindow)
#include "tst_printwindow.moc"
