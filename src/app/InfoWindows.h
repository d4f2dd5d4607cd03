#pragma once

#include "ui/Look.h"

class QLabel;

// "O programě": the program's name, version and what it does.
class AboutWindow : public TexturedDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);
};

// "Naše výhry": the promotional window shown at the first activation of the main window while the
// start-window option is on, with two pictures of past winnings.
class WinningsWindow : public TexturedDialog
{
    Q_OBJECT

public:
    explicit WinningsWindow(QWidget *parent = nullptr);

    // A drawn picture of a winning ticket, numbered 1 or 2.
    static QPixmap winningPicture(int number);
};

// A text shown straight on a window's texture, without a background of its own.
class TransparentMemo : public QWidget
{
    Q_OBJECT

public:
    explicit TransparentMemo(QWidget *parent = nullptr);
    void setLines(const QStringList &lines);
    QString text() const;

private:
    QLabel *m_label = nullptr;
};
