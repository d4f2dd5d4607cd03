#include "tools/ToolWindow.h"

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
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    window->move(origin + QPoint(left, top));
}

QString decimalPoint()
{
    return QLocale(QLocale::Czech, QLocale::CzechRepublic).decimalPoint();
}

QFont labelFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Verdana"));
    font.setFamilies(
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont gridFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

} // namespace ToolWindow
