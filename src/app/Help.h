#pragma once

#include "app/Look.h"

class QTextBrowser;

// The program's help: Czech pages built into the program, one per context number
// (0 contents, 60 test, 70 analysis, 80 remove/add, 110 results history, 140 statistics,
// 150 the company's offer).
class THelp : public TexturedDialog
{
    Q_OBJECT

public:
    explicit THelp(QWidget *parent = nullptr);

    // Shows the page of `context`; an unknown context shows the contents.
    void showContext(int context);
    int context() const { return m_context; }
    QTextBrowser *browser() const { return m_browser; }

    static bool hasContext(int context);

private:
    QTextBrowser *m_browser = nullptr;
    int m_context = 0;
};

// Opens the help window at `context`, not modal, so the user can read it beside the window.
void ShowHelp(int context);
