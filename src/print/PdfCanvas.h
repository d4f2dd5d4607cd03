#pragma once

#include "print/PageDescription.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A PDF file of A4 portrait pages, written by the program itself so the command line needs no
// painter: device units are 600 dpi with the page's top-left corner at 0,0, exactly 600 / 25.4 per
// millimetre both ways (the page is 210 x 297 mm, not rounded to whole points). Rectangles are
// filled paths at their device integers; every text is set in Liberation Mono, embedded, at the
// size and on the baseline the window's painter puts it. The file is written through the safe
// writer when the job ends: complete, or the previous file left whole.
namespace Print {

// Liberation Mono's metrics in its own units (2048 to the em): ascent and descent as its tables
// give them, one advance for every glyph.
struct PdfFontMetrics
{
    int ascent;
    int descent; // below the baseline, positive
    int advance;
    // At a font size of `size` device units: ascent and descent rounded up to whole units, as a
    // rasteriser sizes its line; the width of `characters` glyphs rounded to the nearest unit.
    int ascentUnits(int size) const;
    int descentUnits(int size) const;
    int widthUnits(int characters, int size) const;
};
const PdfFontMetrics &pdfFontMetrics();

// The text size in device units: 8 points at 600 dpi, rounded as the printer's own font is made.
int pdfTextSize();

// The text as WinAnsiEncoding bytes; a character the encoding lacks becomes "?".
QByteArray winAnsi(const QString &text);

class PdfCanvas : public PrintCanvas
{
public:
    explicit PdfCanvas(QString fileName);

    // The document's title.
    void setJobName(const QString &name) override { m_title = name; }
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
    QString m_title;
    bool m_open = false;
    QByteArray m_page;                // the current page's content, not yet compressed
    std::vector<QByteArray> m_pages; // finished pages, compressed
};

} // namespace Print
