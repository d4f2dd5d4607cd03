#pragma once

#include "print/PageDescription.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A PDF file of A4 portrait pages, written by the program itself so the command line needs no
// painter: device units are 600 dpi with the page's top-left corner at 0,0, exactly 600 / 25.4 per
// millimetre both ways (the page is 210 x 297 mm, not rounded to whole points). Rectangles are
// filled paths at their device integers; texts use the PDF's standard faces (Courier for the blank
// number, Helvetica for the listing), so no font is embedded. The file is written through the safe
// writer when the job ends: complete, or the previous file left whole.
namespace Print {

// The standard faces' vertical metrics and advance widths, in thousandths of the font size.
struct PdfFontMetrics
{
    int ascent;  // above the baseline
    int descent; // below the baseline, positive
    // Advance of one WinAnsi byte.
    int width(unsigned char byte) const;
    bool fixed;
};
const PdfFontMetrics &pdfFontMetrics(TextFont font);

// The text size in device units: 8 points at 600 dpi, rounded as the printer's own font is made.
int pdfTextSize();

// The text as WinAnsiEncoding bytes; a character the encoding lacks becomes "?".
QByteArray winAnsi(const QString &text);

class PdfCanvas : public PrintCanvas
{
public:
    explicit PdfCanvas(QString fileName);

    Status begin() override;
    void newPage() override;
    Status end() override;
    void fillRect(const QRect &rect) override;
    void text(const PageText &text) override;

    // The page size in PDF points (1/72 inch), as written into the file.
    static double pageWidthPt();
    static double pageHeightPt();

private:
    void finishPage();

    QString m_fileName;
    bool m_open = false;
    QByteArray m_page;                // the current page's content, not yet compressed
    std::vector<QByteArray> m_pages; // finished pages, compressed
};

} // namespace Print
