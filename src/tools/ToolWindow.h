#pragma once

#include <QFont>
#include <QString>

class QWidget;

// What the tool windows share.
namespace ToolWindow {

// Moves a window to (left, top) of the screen the main window is on (the primary screen while
// there is none), so the tools open where the user expects them beside the main window.
void placeOnMainScreen(QWidget *window, int left, int top);

// Amounts and shares use the Czech decimal comma, whatever the surrounding locale.
QString decimalPoint();

// Bold type of the tool windows' labels: Verdana, or a metric-alike face.
QFont labelFont(int pixelSize, bool bold = true);

// The bold 13-pixel serif type of the test dialog's grids.
QFont gridFont();

} // namespace ToolWindow
