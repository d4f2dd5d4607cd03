#include "ui/ProgressWindow.h"


#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

ProgressWindow::ProgressWindow(const QPixmap &texture, QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("Postep"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Postęp"));
    setFixedSize(ClientWidth, ClientHeight);

    auto *from = new QLabel(QStringLiteral("0%"), this);
    from->setObjectName(QStringLiteral("Label1"));
    auto *to = new QLabel(QStringLiteral("100%"), this);
    to->setObjectName(QStringLiteral("Label2"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    placeControls(from, to);
    setTexture(texture);
}

void ProgressWindow::placeControls(QLabel *from, QLabel *to)
{
    // The window is only 209 pixels wide and the bar takes 150 of them: the two labels get the
    // largest type that lets both stand beside the bar at their full width, so neither is
    // squeezed under the bar.
    constexpr int Edge = 3;
    constexpr int Gap = 3;
    const int room = ClientWidth - BarWidth - 2 * Edge - 2 * Gap;
    QFont font = from->font();
    for (int pixels = 12; pixels >= 7; --pixels) {
        font.setPixelSize(pixels);
        from->setFont(font);
        to->setFont(font);
        if (from->sizeHint().width() + to->sizeHint().width() <= room)
            break;
    }
    const int fromWidth = from->sizeHint().width();
    const int toWidth = to->sizeHint().width();
    // What is left over goes evenly to both sides, so the group stands in the middle.
    const int spare = std::max(0, room - fromWidth - toWidth);
    const int left = Edge + spare / 2;
    const int labelHeight = std::max(from->sizeHint().height(), to->sizeHint().height());
    const int barHeight = std::min(ClientHeight - 2 * Edge, 20);
    from->setGeometry(left, (ClientHeight - labelHeight) / 2, fromWidth, labelHeight);
    m_bar->setGeometry(left + fromWidth + Gap, (ClientHeight - barHeight) / 2, BarWidth, barHeight);
    to->setGeometry(m_bar->geometry().right() + 1 + Gap, (ClientHeight - labelHeight) / 2, toWidth,
                    labelHeight);
}

void ProgressWindow::setMaximum(int maximum)
{
    m_bar->setMaximum(std::max(0, maximum));
}

void ProgressWindow::step(int by)
{
    m_bar->setValue(std::min(m_bar->maximum(), m_bar->value() + by));
}

void ProgressWindow::start(int maximum)
{
    setMaximum(maximum);
    show();
    QCoreApplication::processEvents();
}

void ProgressWindow::finish()
{
    close();
}

void ProgressWindow::showEvent(QShowEvent *event)
{
    m_bar->setValue(0);
    TexturedDialog::showEvent(event);
}
