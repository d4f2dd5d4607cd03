#pragma once

#include "core/Result.h"

#include <QRect>

class QPrinter;

// What the printer driver says about the sheet. The calibration measures every offset from the
// top-left corner of the printable area, which is the device origin of a printer that prints the
// full page; Qt's printers keep margins of their own unless told otherwise, so every path that
// draws on a printer goes through prepare() first.
namespace PrinterArea {

struct Area
{
    QRect paper;     // the whole sheet, device units, from its top-left corner
    QRect printable; // the area the printer can mark, in the same units
    int dpi = 0;     // device units per inch
};

// Puts the printer into full-page mode and reports the printable area the driver gives for its
// paper (its minimum margins). Done before every job too: the printer set-up dialog may have
// changed the page since.
Area prepare(QPrinter &printer);

// After a job sent to a print queue has ended: whether the queue took it. Qt's print engine hands
// the finished document to the print system without looking at the answer, so a queue that has
// gone away (a stopped print service) would lose the job without a word.
Status queued(const QPrinter &printer);

} // namespace PrinterArea
