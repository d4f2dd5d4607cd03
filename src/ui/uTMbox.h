#pragma once

#include "ui/Look.h"

#include <QMargins>

// The kinds of message box and its answers, so a call reads as what it asks.
namespace MBox {
enum Kind : int { OkOnly = 1, OkCancel = 2 };
enum Answer : int { Ok = 1, Cancel = 2 };
} // namespace MBox

class QLabel;
class TGradBtn;

// The program's own message box: one line of coloured text and either OK alone (MBox::OkOnly) or
// OK and "Stornuj" (MBox::OkCancel). Created once at start and reused.
class TMBox : public TexturedDialog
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

    explicit TMBox(QWidget *parent = nullptr);

    MBox::Kind kind() const { return m_kind; }
    void setKind(MBox::Kind kind) { m_kind = kind; }
    void setText(const QString &text);
    QString text() const;

    // Places the label and buttons and sizes the box for the present text and kind.
    void FormShow();

    // The box's size with its title bar and borders, as the layout rule gives it.
    QSize outerSize() const;

    QLabel *label() const { return L; }
    TGradBtn *okButton() const { return OK; }
    TGradBtn *cancelButton() const { return NOK; }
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

    void OKClick();
    void NOKClick();

    MBox::Kind m_kind = MBox::OkCancel;
    QMargins m_frame;
    QWidget *m_client = nullptr;
    // A drag of the title bar.
    QPoint m_dragOffset;
    bool m_dragging = false;
    QLabel *L = nullptr;
    TGradBtn *OK = nullptr;
    TGradBtn *NOK = nullptr;
};

// The box ShowMBox shows: the one the program made at start (none before that, or after it is gone).
void setMessageBox(TMBox *box);
TMBox *messageBox();

// Shows `text` in the message box modally; returns MBox::Ok for OK and MBox::Cancel for Stornuj
// (or a box closed without its buttons).
MBox::Answer ShowMBox(const QString &text, MBox::Kind kind);
