#pragma once

#include "ui/Look.h"

class QTextBrowser;

// The help contexts: the page each window opens.
namespace HelpContext {
enum : int {
    Contents = 0,
    Test = 60,
    Analysis = 70,
    RemoveAdd = 80,
    Estimates = 90,
    Filters = 100,
    ResultsHistory = 110,
    Statistics = 140,
    Offer = 150,
};
} // namespace HelpContext

// The program's help: Czech pages built into the program, one per context number
// (0 contents, 60 test, 70 analysis, 80 remove/add, 90 estimates, 100 filters, 110 results
// history, 140 statistics, 150 the company's offer).
class HelpWindow : public TexturedDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page of `context`; an unknown context shows the contents.
    void showContext(int context);
    int context() const { return m_context; }
    QTextBrowser *browser() const { return m_browser; }

    static bool hasContext(int context);

private:
    QTextBrowser *m_browser = nullptr;
    int m_context = 0;
};

// The help viewer, made when first asked for and kept until destroyHelpWindow.
HelpWindow *helpWindow();
void destroyHelpWindow();

// Opens the help window at `context`, not modal, so the user can read it beside the window. Over a
// modal dialog it opens modal itself, above the dialog, since a window behind a modal dialog takes
// no input. It belongs to the window that asked (`from`, or the active window): it stands above it,
// also above a tool window that stays on top of the others.
void openHelp(int context, QWidget *from = nullptr);

// The help context a window opens with F1; a window without one of its own opens the one of the
// window it belongs to, and in the end the contents (0).
void setHelpContext(QWidget *window, int context);
int helpContextOf(const QWidget *widget);

// F1 opens the help context of the window that has the keyboard focus, also over a modal dialog,
// where the main window's F1 entry cannot be reached. Installed once for the application.
void installHelpKey();
