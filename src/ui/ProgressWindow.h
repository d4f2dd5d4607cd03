#pragma once

#include "ui/Look.h"

class QLabel;
class QProgressBar;

// The small progress window that file operations show while they read or write columns. It is not
// modal: the caller keeps control of its loop and advances the bar.
class ProgressWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 209;
    static constexpr int ClientHeight = 43;
    static constexpr int BarWidth = 150;

    // `texture` is the background, the message box's in the program.
    explicit ProgressWindow(const QPixmap &texture, QWidget *parent = nullptr);

    QProgressBar *bar() const { return m_bar; }
    void setMaximum(int maximum);
    void step(int by = 1);
    // Shows the window and lets pending window messages through once, so it is drawn.
    void start(int maximum);
    void finish();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placeControls(QLabel *from, QLabel *to);

    QProgressBar *m_bar = nullptr;
};
