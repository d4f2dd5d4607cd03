#pragma once

#include "ui/Look.h"

#include <QMargins>

// The kinds of message box and its answers, so a call reads as what it asks.
namespace Message {
enum Kind : int { OkOnly = 1, OkCancel = 2 };
enum Answer : int { Ok = 1, Cancel = 2 };
} // namespace Message

class QLabel;
class GradientButton;

// The program's own message box: one line of coloured text and either OK alone (Message::OkOnly) or
// OK and "Stornuj" (Message::OkCancel). Created once at start and reused.
class MessageDialog : public TexturedDialog
{
    Q_OBJECT

public:
    // Layout constants of the box, in pixels.
    static constexpr int Margin = 15;
    static constexpr int ButtonBand = 75;
    static constexpr int MinWidth = 301;
    static constexpr int ButtonGap = 16;
    // The box's own title bar, counted in its outer height like a window manager's would be.
    static constexpr int TitleHeight = 22;

    explicit MessageDialog(QWidget *parent = nullptr);

    Message::Kind kind() const { return m_kind; }
    void setKind(Message::Kind kind) { m_kind = kind; }
    void setText(const QString &text);
    QString text() const;

    // Places the label and buttons and sizes the box for the present text and kind.
    void layOut();

    // The box's size with its title bar and borders, as the layout rule gives it.
    QSize outerSize() const;

    QLabel *label() const { return m_label; }
    GradientButton *okButton() const { return m_okButton; }
    GradientButton *cancelButton() const { return m_cancelButton; }
    // Where the label and the buttons stand: everything under the title bar.
    QWidget *clientArea() const { return m_client; }

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QMargins frameMarginsNow() const;

    void answerOk();
    void answerCancel();

    Message::Kind m_kind = Message::OkCancel;
    QMargins m_frame;
    QWidget *m_client = nullptr;
    // A drag of the title bar.
    QPoint m_dragOffset;
    bool m_dragging = false;
    QLabel *m_label = nullptr;
    GradientButton *m_okButton = nullptr;
    GradientButton *m_cancelButton = nullptr;
};

// The box showMessage shows: the one the program made at start (none before that, or after it is gone).
void setMessageBox(MessageDialog *box);
MessageDialog *messageBox();

// Shows `text` in the message box modally; returns Message::Ok for OK and Message::Cancel for Stornuj
// (or a box closed without its buttons).
Message::Answer showMessage(const QString &text, Message::Kind kind);
