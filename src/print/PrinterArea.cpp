#include "print/PrinterArea.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>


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

std::unique_ptr<QPrinter> makePrinter(const QString &name)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!name.isEmpty())
        printer->setPrinterName(name);
    useDefaultPaper(*printer);
    return printer;
}

void useDefaultPaper(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return;
    const QPageSize paper = QPrinterInfo(printer).defaultPageSize();
    if (paper.isValid())
        printer.setPageSize(paper);
}

Choice choice(const QPrinter &printer)
{
    return {printer.printerName(), printer.pageLayout().pageSize()};
}

void afterSetUp(QPrinter &printer, const Choice &before)
{
    if (printer.printerName() != before.printer && printer.pageLayout().pageSize().isEquivalentTo(before.paper))
        useDefaultPaper(printer);
}

} // namespace PrinterArea
