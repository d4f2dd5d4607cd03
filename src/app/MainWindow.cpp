// The main window itself: making it, its control groups, the count line, closing, and the tip
// pattern and table clicks.

#include "app/MainWindow.h"

#include "app/InfoWindows.h"
#include "app/Windows.h"
#include "core/Settings.h"
#include "systems/CurrentSystem.h"
#include "systems/TipPatternPanel.h"
#include "ui/Look.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QTimer>

MainWindow::MainWindow(CurrentSystem &system, QWidget *parent) : QMainWindow(parent), m_system(system)
{
    setObjectName(QStringLiteral("Form1"));
    Look::applyPalette(this);
    m_document = new SystemDocument(m_system, Windows::programName(), this);
    m_document->setSaver([this] { return saveWithDialog(); });
    setSaveQuestion({});
    connect(m_document, &SystemDocument::titleChanged, this, &QWidget::setWindowTitle);
    buildMenu();
    buildControls();
    applyTexts();
    // The count line follows the system, whoever changed it (a click, a run, a tool window).
    connect(&m_system, &CurrentSystem::countLineChanged, this, &MainWindow::setCountLine);
    // What the count panel says of columns outside the ranges belongs to the system a run made.
    connect(&m_system, &CurrentSystem::reset, m_outsideLabel, &QWidget::hide);
}

MainWindow::~MainWindow() = default;

void MainWindow::setGroup(QObject *object, int group)
{
    object->setProperty("Tag", group);
    m_groupMembers.append(object);
}

int MainWindow::groupOf(const QObject *object)
{
    const QVariant tag = object->property("Tag");
    return tag.isValid() ? tag.toInt() : -1;
}

void MainWindow::enableGroup(int group, bool enabled)
{
    for (const QPointer<QObject> &member : std::as_const(m_groupMembers)) {
        if (!member || groupOf(member) != group)
            continue;
        if (auto *widget = qobject_cast<QWidget *>(member.data()))
            widget->setEnabled(enabled);
        else if (auto *action = qobject_cast<QAction *>(member.data()))
            action->setEnabled(enabled);
    }
}

const SystemTable &MainWindow::system() const
{
    return m_system.table();
}

QString MainWindow::countLine() const
{
    return m_countLabel->text();
}

void MainWindow::setCountLine(const QString &text)
{
    m_countLabel->setText(text);
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        // The winnings are offered at the first activation only: a settings file read again later
        // (the printing window reloads it) must not bring them up in the middle of the work.
        m_activatedOnce = true;
        if (!m_winningsShown && settings().PokazPomoc) {
            // Shown once the activation has been handled, not from inside it.
            QTimer::singleShot(0, this, &MainWindow::showWinnings);
        }
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the program; a run in progress ends with it, without the question.
    if (m_generating) {
        m_closing = true;
        m_stop = true;
    } else if (!m_document->mayReplace()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showWinnings()
{
    if (m_winningsShown || !settings().PokazPomoc)
        return;
    m_winningsShown = true;
    if (WinningsWindow *w = Windows::winningsWindow())
        w->exec();
}

void MainWindow::toggleColumn(int column)
{
    m_system.toggleColumn(column);
}

void MainWindow::selectAllTips()
{
    for (int m = 1; m <= 13; ++m)
        for (int selector : {0, 1, 2, 3})
            m_patternPanel->setButton(m, selector, true);
}

void MainWindow::clearPattern()
{
    for (int m = 1; m <= 13; ++m)
        for (int selector : {0, 1, 2, 3})
            m_patternPanel->setButton(m, selector, false);
}

void MainWindow::showRestriction(bool on)
{
    m_restrictLabel->setVisible(on);
}
