#include "ui/MessageDialog.h"

#include "core/Texts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <cmath>

MessageDialog::MessageDialog(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("MBox"));
    // A title bar without a system menu or any button: a question is answered with OK or Stornuj.
    // Window managers that keep their own buttons whatever a window asks for (openbox among them)
    // would add close, minimise and maximise, so the box draws its title bar itself.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));

    m_label = new QLabel(m_client);
    m_label->setObjectName(QStringLiteral("L"));
    m_label->setFont(Look::font(Look::Face::Serif, 13, true));
    m_label->setWordWrap(false);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, QColor(249, 17, 64));
    m_label->setPalette(pal);

    m_okButton = new GradientButton(QStringLiteral("OK"), m_client);
    m_okButton->setObjectName(QStringLiteral("OK"));
    m_okButton->setFixedSize(82, 30);
    m_okButton->setDefault(true);
    m_cancelButton = new GradientButton(QStringLiteral("Anuluj"), m_client);
    m_cancelButton->setObjectName(QStringLiteral("NOK"));
    m_cancelButton->setFixedSize(82, 30);
    connect(m_okButton, &QPushButton::clicked, this, &MessageDialog::answerOk);
    connect(m_cancelButton, &QPushButton::clicked, this, &MessageDialog::answerCancel);

    m_kind = Message::OkCancel;
    setWindowTitle(Texts::at(Texts::MessageTitle));
    setTexture(Look::texture(Look::Tile::MessageBox));
    m_cancelButton->setText(Texts::at(Texts::Cancel));
    styleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
}

void MessageDialog::setText(const QString &text)
{
    m_label->setText(text);
    m_label->adjustSize();
}

QString MessageDialog::text() const
{
    return m_label->text();
}

void MessageDialog::layOut()
{
    m_label->adjustSize();
    int width = MinWidth;
    int span;
    if (m_kind == Message::OkOnly) {
        span = m_okButton->width();
        m_okButton->show();
        m_cancelButton->hide();
    } else {
        span = m_okButton->width() + ButtonGap + m_cancelButton->width();
        m_okButton->show();
        m_cancelButton->show();
    }
    if (m_label->width() + 2 * Margin < MinWidth) {
        m_label->move(int(std::lround((width - m_label->width()) / 2.0)), Margin);
    } else {
        width = m_label->width() + 2 * Margin;
        m_label->move(Margin, Margin);
    }
    const int height = m_label->height() + 2 * Margin + ButtonBand;
    // Width and height are the outer size, title bar and borders included; the client area is what
    // the frame leaves of it. (The frame is known once the window system has framed the window;
    // moveEvent lays the box out again should it arrive later.)
    m_frame = frameMarginsNow();
    setFixedSize(std::max(1, width - m_frame.left() - m_frame.right()),
                 std::max(1, height - m_frame.top() - m_frame.bottom()));
    // Under the box's own title bar, unless a window manager framed the box with one of its own.
    const int title = m_frame.top() > 0 ? 0 : TitleHeight;
    m_client->setGeometry(0, title, this->width(), this->height() - title);
    const int buttonTop = m_label->height() + 2 * Margin;
    m_okButton->move(int(std::lround((width - span) / 2.0)), buttonTop);
    m_cancelButton->move(m_okButton->x() + m_okButton->width() + ButtonGap, buttonTop);

    // Every question starts from OK, whichever button answered the one before: the box is reused,
    // and the button last pressed would keep the focus and with it the Enter key.
    m_okButton->setDefault(true);
    m_okButton->setFocus(Qt::OtherFocusReason);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(std::max(0, (area.width() - width) / 2), std::max(0, (area.height() - height) / 2));
    }
}

QMargins MessageDialog::frameMarginsNow() const
{
    const QWindow *window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}

QSize MessageDialog::outerSize() const
{
    const QMargins frame = frameMarginsNow();
    return size().grownBy(frame);
}

void MessageDialog::moveEvent(QMoveEvent *event)
{
    TexturedDialog::moveEvent(event);
    if (isVisible() && frameMarginsNow() != m_frame)
        layOut();
}

void MessageDialog::showEvent(QShowEvent *event)
{
    TexturedDialog::showEvent(event);
    // The box lays itself out and places itself by its own rule on every showing.
    layOut();
}

void MessageDialog::paintEvent(QPaintEvent *event)
{
    TexturedDialog::paintEvent(event);
    QPainter p(this);
    if (m_client->y() > 0) {
        // The title bar in the box's own colours, the title in bold white.
        const QRect bar(0, 0, width(), m_client->y());
        QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
        gradient.setColorAt(0, QColor(150, 142, 112));
        gradient.setColorAt(1, QColor(112, 106, 84));
        p.fillRect(bar, gradient);
        p.setPen(Qt::white);
        p.setFont(Look::boldFont(12));
        p.drawText(bar.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextSingleLine, windowTitle());
    }
    // A thin border, so the box stands apart from the window behind it.
    p.setPen(QColor(92, 86, 68));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MessageDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->position().y() >= m_client->y()) {
        TexturedDialog::mousePressEvent(event);
        return;
    }
    // The title bar moves the box.
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void MessageDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    else
        TexturedDialog::mouseMoveEvent(event);
}

void MessageDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    TexturedDialog::mouseReleaseEvent(event);
}

void MessageDialog::answerOk()
{
    done(Message::Ok);
}

void MessageDialog::answerCancel()
{
    done(Message::Cancel);
}

namespace {

QPointer<MessageDialog> &registeredBox()
{
    static QPointer<MessageDialog> box;
    return box;
}

} // namespace

void setMessageBox(MessageDialog *box)
{
    registeredBox() = box;
}

MessageDialog *messageBox()
{
    return registeredBox();
}

Message::Answer showMessage(const QString &text, Message::Kind kind)
{
    MessageDialog *box = registeredBox();
    // Nothing can be asked before the program has made its box: the caller's question is declined.
    if (!box)
        return Message::Cancel;
    box->setKind(kind);
    box->setText(text);
    const int result = box->exec();
    // Escape or a window-close command ends the box with no result: the same as Stornuj.
    return result == Message::Ok ? Message::Ok : Message::Cancel;
}
