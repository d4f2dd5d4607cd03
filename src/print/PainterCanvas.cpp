#include "print/PainterCanvas.h"

#include "core/SafeFile.h"
#include "core/Texts.h"
#include "print/PrintGeometry.h"
#include "print/PrinterArea.h"
#include "print/PrintQueue.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

#include <cerrno>
#include <QBuffer>
#include <QFileInfo>

PainterCanvas::PainterCanvas(QPagedPaintDevice &device) : m_device(device) {}

PainterCanvas::~PainterCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

Status PainterCanvas::begin()
{
    m_origin = QPoint();
    if (auto *printer = dynamic_cast<QPrinter *>(&m_device))
        m_origin = PrinterArea::prepare(*printer).printable.topLeft();
    if (QPrinter *printer = queuePrinter(); printer && !m_jobName.isEmpty()) {
        printer->setDocName(m_jobName);
        m_lastJobBefore = PrintQueue::before(printer->printerName()).lastJobId;
    }
    // The one text for a job that cannot start, on a printer as on a PDF.
    if (!m_painter.begin(&m_device))
        return Status::failure(Texts::at(Texts::JobFailed));
    m_painter.setPen(Qt::black);
    m_painter.setBrush(Qt::black);
    return {};
}

void PainterCanvas::newPage()
{
    m_device.newPage();
}

Status PainterCanvas::end()
{
    if (!m_painter.end())
        return Status::failure(QStringLiteral("The print job could not be finished."));
    QPrinter *printer = queuePrinter();
    if (!printer)
        return {};
    // The engine's last call to the print system sent the document: a queue may still refuse it,
    // or take it and never print it.
    const QString refused = PrintQueue::refusal(printer->printerName());
    if (!refused.isEmpty())
        return Status::failure(refused);
    if (m_jobName.isEmpty())
        return {};
    const QString problem = PrintQueue::watch(printer->printerName(), {m_lastJobBefore}, m_jobName);
    if (!problem.isEmpty())
        return Status::failure(problem);
    return {};
}

QPrinter *PainterCanvas::queuePrinter() const
{
    auto *printer = dynamic_cast<QPrinter *>(&m_device);
    if (!printer || printer->outputFormat() != QPrinter::NativeFormat || !printer->outputFileName().isEmpty())
        return nullptr;
    return printer;
}

void PainterCanvas::fillRect(const QRect &rect)
{
    m_painter.fillRect(rect.translated(m_origin), Qt::black);
}

QFont PainterCanvas::font(Print::TextFont, int dpiY)
{
    // One named face for every text, the same the command line's PDF carries, so the number and the
    // listing land on the same dots whichever way they are printed, whatever "monospace" means on
    // the machine.
    QFont f(Print::PrintFontFamily);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    // 8 points as a character height in device dots, as the printer's own font would be made.
    f.setPixelSize(std::max(1, Print::roundHalfEven(Print::TextPointSize * dpiY / 72.0)));
    return f;
}

void PainterCanvas::text(const Print::PageText &text)
{
    m_painter.save();
    m_painter.setFont(font(text.font, m_device.logicalDpiY()));
    const QFontMetrics metrics = m_painter.fontMetrics();
    m_painter.translate(text.at + m_origin);
    m_painter.rotate(text.rotation);
    // The point is the text's top-left corner; drawText takes the baseline.
    m_painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(text.text), metrics.height()), Qt::white);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPoint(0, metrics.ascent()), text.text);
    m_painter.restore();
}

PdfFileCanvas::PdfFileCanvas(QString fileName) : m_fileName(std::move(fileName)) {}

PdfFileCanvas::~PdfFileCanvas()
{
    m_canvas.reset();
    m_writer.reset();
}

Status PdfFileCanvas::begin()
{
    // The document is made in memory and saved whole at the end, through the safe writer; a folder
    // that is not there fails the job before anything is drawn.
    const QFileInfo folder(QFileInfo(m_fileName).absolutePath());
    if (!folder.isDir())
        return Status::failure(SafeFile::systemReason(ENOENT));
    m_bytes.clear();
    m_file = std::make_unique<QBuffer>(&m_bytes);
    m_file->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(Print::PdfResolution);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    m_writer->setCreator(QStringLiteral("Losar 1 0 2"));
    m_writer->setTitle(m_title);
    m_canvas = std::make_unique<PainterCanvas>(*m_writer);
    return m_canvas->begin();
}

void PdfFileCanvas::newPage()
{
    m_canvas->newPage();
}

Status PdfFileCanvas::end()
{
    Status ended = m_canvas->end();
    m_canvas.reset();
    m_writer.reset();
    m_file.reset();
    if (!ended)
        return ended;
    const Status saved = SafeFile::write(m_fileName, m_bytes);
    m_bytes.clear();
    return saved;
}

void PdfFileCanvas::fillRect(const QRect &rect)
{
    m_canvas->fillRect(rect);
}

void PdfFileCanvas::text(const Print::PageText &text)
{
    m_canvas->text(text);
}
