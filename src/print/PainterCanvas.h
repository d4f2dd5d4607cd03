#pragma once

#include "print/PageDescription.h"

#include <QByteArray>
#include <QPainter>

#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QPdfWriter;
class QBuffer;

// Draws page descriptions with QPainter on a printer, on the preview's printer or on a PDF writer:
// black filled rectangles, and texts on an opaque white ground placed by their top-left corner. On a
// printer, device coordinates count from the top-left corner of the printable area the driver
// reports, the page printed full, as the calibration measures them.
class PainterCanvas : public Print::PrintCanvas
{
public:
    explicit PainterCanvas(QPagedPaintDevice &device);
    ~PainterCanvas() override;

    Status begin() override;
    void newPage() override;
    Status end() override;
    void fillRect(const QRect &rect) override;
    void text(const Print::PageText &text) override;

    // The font of every text: Liberation Mono (Courier's metrics), sized for `dpiY` dots per inch.
    static QFont font(Print::TextFont font, int dpiY);
    // Where device coordinates start on the device: the printable area's corner.
    QPoint origin() const { return m_origin; }

    // The name the job carries in the print queue. A named job sent to a print queue is followed
    // there: end() fails with the message the player reads when the queue refuses it, or when
    // within a few seconds the queue turns out paused or the job held, stopped or aborted. The
    // preview names no job.
    void setJobName(const QString &name) override { m_jobName = name; }

private:
    // The printer of a job that goes to a print queue (not to a file), else nullptr.
    QPrinter *queuePrinter() const;

    QPagedPaintDevice &m_device;
    QPainter m_painter;
    QPoint m_origin;
    QString m_jobName;
    int m_lastJobBefore = 0;
};

// A PDF file of A4 portrait pages at 600 dpi with the whole page printable, written through a
// temporary: the file is there complete once end() succeeds, or the previous file is left whole.
class PdfFileCanvas : public Print::PrintCanvas
{
public:
    explicit PdfFileCanvas(QString fileName);
    ~PdfFileCanvas() override;

    // The PDF's title.
    void setJobName(const QString &name) override { m_title = name; }

    Status begin() override;
    void newPage() override;
    Status end() override;
    void fillRect(const QRect &rect) override;
    void text(const Print::PageText &text) override;

private:
    QString m_fileName;
    QString m_title;
    QByteArray m_bytes;
    std::unique_ptr<QBuffer> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<PainterCanvas> m_canvas;
};
