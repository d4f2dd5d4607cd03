#include "print/PdfCanvas.h"

#include "RecordingCanvas.h"
#include "print/PrintJobs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace Print;

namespace {

// Just enough of a PDF reader to check what the canvas writes: the cross-reference table, the
// objects it points at, the page tree and each page's inflated content stream.
struct ParsedPdf
{
    QString problem; // empty when the structure holds together
    std::map<int, QByteArray> objects; // number -> body between "N 0 obj" and "endobj"
    int count = -1;                    // the page tree's /Count
    std::vector<QByteArray> contents;  // per page, in page tree order
};

QByteArray inflate(const QByteArray &deflated)
{
    // qUncompress wants the zlib data after a 4-byte size hint; a hint too small only makes it grow.
    QByteArray withHint(4, '\0');
    withHint[2] = char(0x10);
    return qUncompress(withHint + deflated);
}

int refNumber(const QByteArray &body, const char *key)
{
    const QRegularExpression re(QLatin1String(key) + QStringLiteral(" (\\d+) 0 R"));
    const auto m = re.match(QString::fromLatin1(body));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

ParsedPdf parse(const QByteArray &file)
{
    ParsedPdf pdf;
    if (!file.startsWith("%PDF-1.4\n")) {
        pdf.problem = QStringLiteral("no PDF 1.4 header");
        return pdf;
    }
    const QRegularExpression tail(QStringLiteral("startxref\\n(\\d+)\\n%%EOF\\n$"));
    const auto t = tail.match(QString::fromLatin1(file.right(40)));
    if (!t.hasMatch()) {
        pdf.problem = QStringLiteral("no startxref at the end");
        return pdf;
    }
    const qsizetype xref = t.captured(1).toLongLong();
    const QRegularExpression head(QStringLiteral("^xref\\n0 (\\d+)\\n0000000000 65535 f \\n"));
    const auto h = head.match(QString::fromLatin1(file.mid(xref, 40)));
    if (!h.hasMatch()) {
        pdf.problem = QStringLiteral("startxref does not point at the table");
        return pdf;
    }
    const int size = h.captured(1).toInt();
    // The entries after the free one that heads the table.
    const qsizetype entries = xref + h.capturedLength(0) - 20;
    for (int n = 1; n < size; ++n) {
        const QByteArray entry = file.mid(entries + qsizetype(n) * 20, 20);
        if (entry.size() != 20 || !entry.endsWith(" 00000 n \n")) {
            pdf.problem = QStringLiteral("bad table entry %1").arg(n);
            return pdf;
        }
        const qsizetype at = entry.left(10).toLongLong();
        const QByteArray opening = QByteArray::number(n) + " 0 obj\n";
        if (file.mid(at, opening.size()) != opening) {
            pdf.problem = QStringLiteral("entry %1 points at offset %2, not at its object").arg(n).arg(at);
            return pdf;
        }
        const qsizetype end = file.indexOf("\nendobj\n", at);
        pdf.objects[n] = file.mid(at + opening.size(), end - at - opening.size());
    }
    if (!file.mid(entries + qsizetype(size) * 20).startsWith("trailer\n<< /Size " + QByteArray::number(size))) {
        pdf.problem = QStringLiteral("no trailer with /Size after the table");
        return pdf;
    }

    const QByteArray &catalog = pdf.objects[1];
    const int pagesNumber = refNumber(catalog, "/Pages");
    const QByteArray tree = pdf.objects[pagesNumber];
    const auto c = QRegularExpression(QStringLiteral("/Count (\\d+)")).match(QString::fromLatin1(tree));
    pdf.count = c.hasMatch() ? c.captured(1).toInt() : -1;
    const auto kids = QRegularExpression(QStringLiteral("(\\d+) 0 R")).globalMatch(QString::fromLatin1(tree));
    for (auto it = kids; it.hasNext();) {
        const QByteArray page = pdf.objects[it.next().captured(1).toInt()];
        if (!page.contains("/Type /Page ") || !page.contains("/MediaBox [0 0 595.2756 841.8898]")) {
            pdf.problem = QStringLiteral("a kid is no A4 page");
            return pdf;
        }
        const QByteArray stream = pdf.objects[refNumber(page, "/Contents")];
        const auto l = QRegularExpression(QStringLiteral("^<< /Length (\\d+) /Filter /FlateDecode >>\\nstream\\n"))
                           .match(QString::fromLatin1(stream.left(80)));
        if (!l.hasMatch()) {
            pdf.problem = QStringLiteral("a content stream without its length");
            return pdf;
        }
        const qsizetype length = l.captured(1).toLongLong();
        if (stream.mid(l.capturedLength(0) + length) != "\nendstream") {
            pdf.problem = QStringLiteral("a stream's /Length is not its length");
            return pdf;
        }
        pdf.contents.push_back(inflate(stream.mid(l.capturedLength(0), length)));
    }
    return pdf;
}

// The filled rectangles a content stream draws in black, in order.
std::vector<QRect> blackRects(const QByteArray &content)
{
    std::vector<QRect> out;
    const QRegularExpression re(QStringLiteral("^(-?\\d+) (-?\\d+) (\\d+) (\\d+) re f$"));
    for (const QByteArray &line : content.split('\n')) {
        const auto m = re.match(QString::fromLatin1(line));
        if (m.hasMatch())
            out.emplace_back(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                             m.captured(4).toInt());
    }
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PrintJob jobOf(std::vector<Page> pages)
{
    auto shared = std::make_shared<std::vector<Page>>(std::move(pages));
    return {int(shared->size()), [shared](int i) { return (*shared)[std::size_t(i)]; }, QString()};
}

TicketSetup setup600(bool upright, int horCorr, int verCorr, double offsetX, double offsetY)
{
    TicketSetup s;
    s.scale.measure = pdfA4Measure();
    s.scale.setCorrections(horCorr, verCorr);
    s.layout.upright = upright ? 1 : 0;
    s.layout.offsetX = offsetX;
    s.layout.offsetY = offsetY;
    return s;
}

} // namespace

class TestPdfCanvas : public QObject
{
    Q_OBJECT

private slots:
    void structure_data();
    void structure();
    void rectanglesAsDrawn_data();
    void rectanglesAsDrawn();
    void texts_data();
    void texts();
    void winAnsiBytes();
    void failedWriteLeavesTarget();
};

void TestPdfCanvas::structure_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("one page") << 1;
    QTest::newRow("three pages, one of them empty") << 3;
    QTest::newRow("a thousand pages: offsets of many digits") << 1000;
}

void TestPdfCanvas::structure()
{
    QFETCH(int, pages);
    std::vector<Page> job(static_cast<std::size_t>(pages));
    for (int i = 0; i < pages; ++i) {
        if (i == 1)
            continue;
        job[std::size_t(i)].addRect(QRect(i, 2 * i, 10, 20));
        job[std::size_t(i)].addText({QPoint(5, 5), QString::number(i), TextFont::Listing, 0});
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    PdfCanvas canvas(path);
    QVERIFY(drawJob(canvas, jobOf(job)).ok());

    const ParsedPdf pdf = parse(readAll(path));
    QVERIFY2(pdf.problem.isEmpty(), qPrintable(pdf.problem));
    QCOMPARE(pdf.count, pages);
    QCOMPARE(int(pdf.contents.size()), pages);
    for (int i = 0; i < pages; ++i) {
        const QByteArray &content = pdf.contents[std::size_t(i)];
        // Device units from the page's top-left corner at 600 dpi: 0.12 points each, y down.
        QVERIFY(content.startsWith("0.12 0 0 -0.12 0 841.8898 cm\n"));
        const std::vector<QRect> expected =
            i == 1 ? std::vector<QRect>{} : std::vector<QRect>{QRect(i, 2 * i, 10, 20)};
        QCOMPARE(blackRects(content), expected);
    }
    // One face, Liberation Mono, carried in the file: no reader puts another in its place.
    const QByteArray all = readAll(path);
    QVERIFY(all.contains("/Subtype /TrueType /BaseFont /LiberationMono"));
    QVERIFY(all.contains("/Encoding /WinAnsiEncoding"));
    QVERIFY(!all.contains("/Courier"));
    QVERIFY(!all.contains("/Helvetica"));
    QVERIFY(all.contains("/FontFile2 6 0 R"));
    const QFileInfo face(QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf"));
    QVERIFY2(face.exists(), "Debian fonts-liberation is needed: scripts/install-deps.sh");
    QVERIFY(all.contains("/Length1 " + QByteArray::number(face.size()) + " /Filter /FlateDecode >>"));
}

void TestPdfCanvas::rectanglesAsDrawn_data()
{
    QTest::addColumn<bool>("upright");
    QTest::addColumn<int>("horCorr");
    QTest::addColumn<int>("verCorr");
    QTest::addColumn<double>("offsetX");
    QTest::addColumn<double>("offsetY");
    QTest::newRow("fresh settings, turned") << false << 1000 << 1000 << 0.0 << 0.0;
    QTest::newRow("upright with offsets") << true << 1000 << 1000 << 10.0 << 20.0;
    QTest::newRow("turned, stretched and shrunk") << false << 1010 << 990 << 12.5 << 33.3;
}

// The file holds exactly the device rectangles the job hands the canvas, page by page and in order.
void TestPdfCanvas::rectanglesAsDrawn()
{
    QFETCH(bool, upright);
    QFETCH(int, horCorr);
    QFETCH(int, verCorr);
    QFETCH(double, offsetX);
    QFETCH(double, offsetY);
    const TicketSetup setup = setup600(upright, horCorr, verCorr, offsetX, offsetY);
    const PrintJob job = jobOf({testPage(setup), Page{}, testPage(setup)});

    RecordingCanvas recorded;
    QVERIFY(drawJob(recorded, job).ok());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.pdf"));
    PdfCanvas canvas(path);
    QVERIFY(drawJob(canvas, job).ok());

    const ParsedPdf pdf = parse(readAll(path));
    QVERIFY2(pdf.problem.isEmpty(), qPrintable(pdf.problem));
    QCOMPARE(pdf.contents.size(), recorded.pages.size());
    for (std::size_t i = 0; i < recorded.pages.size(); ++i)
        QCOMPARE(blackRects(pdf.contents[i]), recorded.pages[i].rects());
    // The test page: 312 tip boxes and the three extra boxes.
    QCOMPARE(blackRects(pdf.contents[0]).size(), std::size_t(315));
}

void TestPdfCanvas::texts_data()
{
    QTest::addColumn<PageText>("text");
    QTest::addColumn<QByteArray>("drawn");
    // Liberation Mono at 67 units (8 points at 600 dpi): ascent 1705/2048 and descent 615/2048 of
    // the size, rounded up as the painter's font has them, 56 and 21 units; every glyph advances
    // 1229/2048 of the size, 40.2 units. The ground is the advance by ascent plus descent.
    QTest::newRow("blank number, upright")
        << PageText{QPoint(100, 200), QStringLiteral("12"), TextFont::BlankNumber, 0}
        << QByteArray("q 1 0 0 1 100 200 cm 1 g 0 0 80 77 re f Q\n"
                      "BT /F1 67 Tf 1 0 0 -1 100 256 Tm (12) Tj ET\n");
    QTest::newRow("blank number, turned down the page")
        << PageText{QPoint(100, 200), QStringLiteral("9999"), TextFont::BlankNumber, 90}
        << QByteArray("q 0 1 -1 0 100 200 cm 1 g 0 0 161 77 re f Q\n"
                      "BT /F1 67 Tf 0 1 1 0 44 200 Tm (9999) Tj ET\n");
    QTest::newRow("listing, brackets and backslash escaped")
        << PageText{QPoint(7, 9), QStringLiteral("1)(\\"), TextFont::Listing, 0}
        << QByteArray("q 1 0 0 1 7 9 cm 1 g 0 0 161 77 re f Q\n"
                      "BT /F1 67 Tf 1 0 0 -1 7 65 Tm (1\\)\\(\\\\) Tj ET\n");
    QTest::newRow("listing, a line end inside the text")
        << PageText{QPoint(0, 0), QStringLiteral("a\nb"), TextFont::Listing, 0}
        << QByteArray("q 1 0 0 1 0 0 cm 1 g 0 0 121 77 re f Q\n"
                      "BT /F1 67 Tf 1 0 0 -1 0 56 Tm (a\\012b) Tj ET\n");
}

void TestPdfCanvas::texts()
{
    QFETCH(PageText, text);
    QFETCH(QByteArray, drawn);
    Page page;
    page.addText(text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.pdf"));
    PdfCanvas canvas(path);
    QVERIFY(drawJob(canvas, jobOf({page})).ok());
    const ParsedPdf pdf = parse(readAll(path));
    QVERIFY2(pdf.problem.isEmpty(), qPrintable(pdf.problem));
    QCOMPARE(pdf.contents.at(0), QByteArray("0.12 0 0 -0.12 0 841.8898 cm\n") + drawn);
}

void TestPdfCanvas::winAnsiBytes()
{
    // Latin-1 as it is, the euro sign at 0x80, what WinAnsi lacks (Czech ř, a character beyond the
    // basic plane) as one "?" each.
    QCOMPARE(winAnsi(QStringLiteral("Aé€ř") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("š")),
             QByteArray("A\xE9\x80?\?\x9A"));
}

void TestPdfCanvas::failedWriteLeavesTarget()
{
    QTemporaryDir dir;
    Page page;
    page.addRect(QRect(1, 2, 3, 4));

    // A folder in the way: refused with the system's reason, the folder left as it was.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    PdfCanvas onFolder(folder);
    const Status refused = drawJob(onFolder, jobOf({page}));
    QVERIFY(!refused.ok());
    QVERIFY(!refused.error().isEmpty());
    QVERIFY(QFileInfo(folder).isDir());

    // A folder that does not exist: nothing is created.
    const QString missing = dir.filePath(QStringLiteral("no/such/out.pdf"));
    PdfCanvas onMissing(missing);
    QVERIFY(!drawJob(onMissing, jobOf({page})).ok());
    QVERIFY(!QFileInfo::exists(missing));

    // A good save replaces a previous file whole.
    const QString path = dir.filePath(QStringLiteral("again.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    PdfCanvas canvas(path);
    QVERIFY(drawJob(canvas, jobOf({page})).ok());
    const ParsedPdf pdf = parse(readAll(path));
    QVERIFY2(pdf.problem.isEmpty(), qPrintable(pdf.problem));
    QCOMPARE(blackRects(pdf.contents.at(0)), std::vector<QRect>{QRect(1, 2, 3, 4)});
}

QTEST_GUILESS_MAIN(TestPdfCanvas)
#include "tst_pdfcanvas.moc"
