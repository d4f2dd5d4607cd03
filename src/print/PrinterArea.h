#pragma once

#include "core/Result.h"

#include <QPageSize>
#include <QRect>
#include <QString>

#include <memory>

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

// A printer of the system, the named queue or else the default one, on its driver's default paper.
// Qt starts every printer on A4 and keeps that paper when the printer changes, so a queue whose
// paper is Letter would get A4 jobs.
std::unique_ptr<QPrinter> makePrinter(const QString &name = QString());
void useDefaultPaper(QPrinter &printer);

// The printer and paper before the printer set-up dialog. A printer chosen there with the paper
// left as it stood gets its own default paper afterwards; a paper the player chose stays.
struct Choice
{
    QString printer;
    QPageSize paper;
};
Choice choice(const QPrinter &printer);
void afterSetUp(QPrinter &printer, const Choice &before);

} // namespace PrinterArea
