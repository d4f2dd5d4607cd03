#include "print/PdfCanvas.h"

#include "core/SafeFile.h"
#include "print/PrintGeometry.h"

#include <QFile>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Print {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double MmPerInch = 25.4;
// One device unit in points: 72 / 600 = 0.12 exactly.
constexpr double PointsPerUnit = PointsPerInch / PdfResolution;

// Liberation Mono Regular, in its own units (2048 to the em): every glyph advances 1229, the
// ascent and descent are those of the font's tables. The painter's fonts take ascent and descent
// rounded up to whole device units, so the text stands on the same baseline here.
constexpr int MonoUnitsPerEm = 2048;
const PdfFontMetrics LiberationMono{1705, 615, 1229};

// The face the file is embedded from (Debian fonts-liberation); without it the PDF names the face
// and a reader takes what it has under that name.
const char *const MonoFontFile = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";
constexpr qint64 MaxFontFile = 16 * 1024 * 1024;

// Numbers as PDF writes them: integers plain, reals with at most four decimals, never "-0".
QByteArray num(double v)
{
    if (std::abs(v) < 0.00005)
        return "0";
    QByteArray text = QByteArray::number(v, 'f', 4);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

QByteArray num(int v)
{
    return QByteArray::number(v);
}

// A literal string: ( ) \ escaped, and every byte outside printable ASCII as an octal escape, so
// no line end inside a string is rewritten by a reader.
QByteArray literal(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 2);
    out += '(';
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 32 || b > 126) {
            out += '\\';
            out += char('0' + (b >> 6));
            out += char('0' + ((b >> 3) & 7));
            out += char('0' + (b & 7));
        } else {
            out += ch;
        }
    }
    out += ')';
    return out;
}

// cos and sin of a clockwise turn, exact for the quarter turns the jobs use.
std::pair<double, double> turn(int degrees)
{
    const int d = ((degrees % 360) + 360) % 360;
    switch (d) {
    case 0:
        return {1.0, 0.0};
    case 90:
        return {0.0, 1.0};
    case 180:
        return {-1.0, 0.0};
    case 270:
        return {0.0, -1.0};
    default:
        break;
    }
    const double r = d * std::numbers::pi / 180.0;
    return {std::cos(r), std::sin(r)};
}

// Units of a font size of `size`, rounded up as a rasteriser sizes its line.
int scaledUp(int fontUnits, int size)
{
    return int((qint64(fontUnits) * size + MonoUnitsPerEm - 1) / MonoUnitsPerEm);
}

// The content stream without the 4-byte length that qCompress puts before the zlib data.
QByteArray deflate(const QByteArray &content)
{
    return qCompress(content).mid(4);
}

} // namespace

int PdfFontMetrics::ascentUnits(int size) const
{
    return scaledUp(ascent, size);
}

int PdfFontMetrics::descentUnits(int size) const
{
    return scaledUp(descent, size);
}

int PdfFontMetrics::widthUnits(int characters, int size) const
{
    return roundHalfEven(double(advance) * characters * size / MonoUnitsPerEm);
}

const PdfFontMetrics &pdfFontMetrics()
{
    return LiberationMono;
}

int pdfTextSize()
{
    return roundHalfEven(TextPointSize * PdfResolution / PointsPerInch);
}

QByteArray winAnsi(const QString &text)
{
    // The bytes 0x80 to 0x9F, where WinAnsi differs from Latin-1; 0 marks an unused byte.
    static constexpr std::array<char32_t, 32> high = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    QByteArray out;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        char byte = '?';
        for (std::size_t i = 0; i < high.size(); ++i)
            if (high[i] != 0 && high[i] == c)
                byte = char(0x80 + i);
        out += byte;
    }
    return out;
}

PdfCanvas::PdfCanvas(QString fileName) : m_fileName(std::move(fileName)) {}

double PdfCanvas::pageWidthPt()
{
    return SheetWidth / MmPerInch * PointsPerInch;
}

double PdfCanvas::pageHeightPt()
{
    return SheetHeight / MmPerInch * PointsPerInch;
}

Status PdfCanvas::begin()
{
    if (m_fileName.isEmpty())
        return Status::failure(QStringLiteral("No file name for the PDF."));
    m_pages.clear();
    m_page.clear();
    m_open = true;
    return {};
}

void PdfCanvas::finishPage()
{
    // Device units from the top-left corner, y down, whatever the page's points are.
    const QByteArray frame = num(PointsPerUnit) + " 0 0 " + num(-PointsPerUnit) + " 0 " + num(pageHeightPt()) + " cm\n";
    m_pages.push_back(deflate(frame + m_page));
    m_page.clear();
}

void PdfCanvas::newPage()
{
    if (m_open)
        finishPage();
}

void PdfCanvas::fillRect(const QRect &rect)
{
    if (!m_open)
        return;
    m_page += num(rect.x()) + ' ' + num(rect.y()) + ' ' + num(rect.width()) + ' ' + num(rect.height()) + " re f\n";
}

void PdfCanvas::text(const PageText &text)
{
    if (!m_open)
        return;
    const PdfFontMetrics &metrics = pdfFontMetrics();
    const int size = pdfTextSize();
    const QByteArray bytes = winAnsi(text.text);
    const int width = metrics.widthUnits(int(bytes.size()), size);
    const int ascent = metrics.ascentUnits(size);
    const int height = ascent + metrics.descentUnits(size);
    const auto [c, s] = turn(text.rotation);
    const double x = text.at.x();
    const double y = text.at.y();

    // The white ground the text stands on, in the text's own turned frame.
    m_page += "q " + num(c) + ' ' + num(s) + ' ' + num(-s) + ' ' + num(c) + ' ' + num(x) + ' ' + num(y) +
              " cm 1 g 0 0 " + num(width) + ' ' + num(height) + " re f Q\n";
    // The point is the text's top-left corner; the baseline lies one ascent below it. The text
    // matrix turns the text and undoes the page frame's downward y.
    m_page += "BT /F1 " + num(size) + " Tf " + num(c) + ' ' + num(s) + ' ' + num(s) + ' ' +
              num(-c) + ' ' + num(x - ascent * s) + ' ' + num(y + ascent * c) + " Tm " + literal(bytes) + " Tj ET\n";
}

Status PdfCanvas::end()
{
    if (!m_open)
        return Status::failure(QStringLiteral("The PDF was never begun."));
    finishPage();
    m_open = false;
    std::vector<QByteArray> pages = std::move(m_pages);
    m_pages.clear();

    // The face goes into the file, so every reader shows the texts as the window prints them.
    // A file far larger than any face is not one, and is left out.
    QByteArray fontProgram;
    if (QFile font(QString::fromLatin1(MonoFontFile)); font.open(QIODevice::ReadOnly) && font.size() < MaxFontFile)
        fontProgram = font.readAll();
    const QByteArray packedFont = fontProgram.isEmpty() ? QByteArray() : deflate(fontProgram);

    // The title as a UTF-16 text string in hex, so no byte of the name needs escaping.
    QByteArray info = "<< /Creator (Losar 1 0 2) /Producer (Losar)";
    if (!m_title.isEmpty()) {
        QByteArray utf16("\xFE\xFF", 2);
        for (const QChar ch : m_title) {
            utf16 += char(ch.unicode() >> 8);
            utf16 += char(ch.unicode() & 0xFF);
        }
        info += " /Title <" + utf16.toHex().toUpper() + '>';
    }
    info += " >>";
    const auto writer = [&pages, &fontProgram, &packedFont, &info](SafeFile::Sink &sink) -> Status {
        // Objects: 1 catalog, 2 page tree, 3 the font, 4 its descriptor, 5 document information,
        // 6 the font program, then each page and its content stream.
        const int pageCount = int(pages.size());
        const int objects = 6 + 2 * pageCount;
        std::vector<qint64> offsets(std::size_t(objects) + 1, 0);
        qint64 at = 0;
        const auto put = [&](const QByteArray &bytes) {
            sink.write(bytes);
            at += bytes.size();
        };
        const auto object = [&](int n, const QByteArray &body) {
            offsets[std::size_t(n)] = at;
            put(num(n) + " 0 obj\n" + body + "\nendobj\n");
        };
        const auto pageObject = [](int index) { return 7 + 2 * index; };

        // The second line's high bytes mark the file as binary for any transfer that cares.
        put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        object(1, "<< /Type /Catalog /Pages 2 0 R >>");
        QByteArray kids;
        kids.reserve(pageCount * 8);
        for (int i = 0; i < pageCount; ++i)
            kids += (i ? " " : "") + num(pageObject(i)) + " 0 R";
        object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + num(pageCount) + " >>");
        // Widths and the descriptor's lengths in thousandths of the em, as PDF counts them.
        const QByteArray width = num(roundHalfEven(LiberationMono.advance * 1000.0 / MonoUnitsPerEm));
        QByteArray widths;
        for (int code = 32; code <= 255; ++code)
            widths += (code > 32 ? " " : "") + width;
        object(3, "<< /Type /Font /Subtype /TrueType /BaseFont /LiberationMono /FirstChar 32 /LastChar 255"
                  " /Widths [" + widths + "] /Encoding /WinAnsiEncoding /FontDescriptor 4 0 R >>");
        const auto thousandths = [](int units) { return num(roundHalfEven(units * 1000.0 / MonoUnitsPerEm)); };
        object(4, "<< /Type /FontDescriptor /FontName /LiberationMono /Flags 33 /FontBBox [" + thousandths(-50) +
                      ' ' + thousandths(-615) + ' ' + thousandths(1247) + ' ' + thousandths(1705) +
                      "] /ItalicAngle 0 /Ascent " + thousandths(LiberationMono.ascent) + " /Descent -" +
                      thousandths(LiberationMono.descent) + " /CapHeight " + thousandths(1349) +
                      " /StemV 80" + (fontProgram.isEmpty() ? QByteArray() : QByteArray(" /FontFile2 6 0 R")) +
                      " >>");
        object(5, info);
        offsets[6] = at;
        put("6 0 obj\n<< /Length " + num(int(packedFont.size())) + " /Length1 " + num(int(fontProgram.size())) +
            " /Filter /FlateDecode >>\nstream\n");
        put(packedFont);
        put("\nendstream\nendobj\n");
        const QByteArray mediaBox = "[0 0 " + num(pageWidthPt()) + ' ' + num(pageHeightPt()) + ']';
        for (int i = 0; i < pageCount; ++i) {
            const int n = pageObject(i);
            object(n, "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox +
                           " /Resources << /Font << /F1 3 0 R >> >> /Contents " + num(n + 1) + " 0 R >>");
            QByteArray &content = pages[std::size_t(i)];
            offsets[std::size_t(n + 1)] = at;
            put(num(n + 1) + " 0 obj\n<< /Length " + num(int(content.size())) + " /Filter /FlateDecode >>\nstream\n");
            put(content);
            put("\nendstream\nendobj\n");
            content = QByteArray(); // what is on its way to the file need not stay in memory too
            if (!sink.ok())
                return {};
        }
        const qint64 xref = at;
        QByteArray table = "xref\n0 " + num(objects + 1) + "\n0000000000 65535 f \n";
        for (int n = 1; n <= objects; ++n)
            table += QByteArray::number(offsets[std::size_t(n)]).rightJustified(10, '0') + " 00000 n \n";
        put(table);
        put("trailer\n<< /Size " + num(objects + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" +
            QByteArray::number(xref) + "\n%%EOF\n");
        return {};
    };
    return SafeFile::write(m_fileName, writer);
}

} // namespace Print
