/*
 * Places tool windows relative to a screen's corner and supplies their shared fonts and decimal
 * sign, keeping no state.
 */
#include "tools/ToolWindow.h"

#include "ui/Look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace ToolWindow {

void placeOnMainScreen(QWidget *window, int left, int top)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(w) && w->isVisible()) {
            screen = w->screen();
            break;
        }
    }
    // Window positions count over the whole desktop: on a screen starting at (1920, 0), left 231
    // becomes x 2151. Without a screen the offset is (0, 0).
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    window->move(origin + QPoint(left, top));
}

QString decimalPoint()
{
    return QLocale(QLocale::Czech, QLocale::CzechRepublic).decimalPoint();
}

QFont labelFont(int pixelSize, bool bold)
{
    return Look::font(Look::Face::Sans, pixelSize, bold);
}

QFont gridFont()
{
    return Look::font(Look::Face::Serif, 13, true);
}

} // namespace ToolWindow
