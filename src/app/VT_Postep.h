#pragma once

#include "app/Look.h"

class QProgressBar;

// The small progress window that file operations show while they read or write columns. It is not
// modal: the caller keeps control of its loop and advances the bar.
class TPostep : public TexturedDialog
{
    Q_OBJECT

public:
    explicit TPostep(QWidget *parent = nullptr);

    QProgressBar *bar() const { return ProgressBar1; }
    void setMaximum(int maximum);
    void step(int by = 1);
    // Shows the window and lets pending window messages through once, so it is drawn.
    void start(int maximum);
    void finish();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QProgressBar *ProgressBar1 = nullptr;
};
