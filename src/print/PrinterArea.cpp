#include "print/PrinterArea.h"

#include <QPageLayout>
#include <QPrinter>

#ifdef LOSAR_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace PrinterArea {

Area prepare(QPrinter &printer)
{
    // The printable area is the paper less the driver's minimum margins; with those as the page's
    // margins pageRect() is that area, and paperRect() the sheet, both in device units.
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    Area area;
    area.dpi = printer.resolution();
    area.paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    area.printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    // Full page: the device origin is the sheet's corner, and nothing of ours is shifted by Qt.
    printer.setFullPage(true);
    area.printable.translate(-area.paper.topLeft());
    area.paper.moveTopLeft(QPoint(0, 0));
    return area;
}

Status queued(const QPrinter &printer)
{
#ifdef LOSAR_HAVE_CUPS
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty())
        return {};
    // The engine's last call to the print system was the one that sent the document, on this
    // thread; its answer is still there.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return Status::failure(QString::fromLocal8Bit(cupsLastErrorString()));
#else
    (void)printer;
#endif
    return {};
}

} // namespace PrinterArea
