#include "ui/Help.h"

#include "core/Texts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int kContexts[] = {0, 60, 70, 80, 90, 100, 110, 140, 150};
constexpr char kContextProperty[] = "helpContext";

bool isHelpKey(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Takes F1 before any shortcut sees it: the main window's F1 entry is an application shortcut,
// which would open the contents from every window, and none at all over a modal dialog.
class HelpKey : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (!isHelpKey(event))
                return false;
            // Claimed as a plain key, so it comes as a key press to the widget with the focus.
            event->accept();
            return true;
        case QEvent::KeyPress: {
            auto *widget = qobject_cast<QWidget *>(watched);
            // The key reaches the window system's window first and then its focus widget; it is
            // handled once, at the widget.
            if (!widget || !isHelpKey(event))
                return false;
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                openHelp(helpContextOf(widget), widget);
            return true;
        }
        default:
            return false;
        }
    }
};
} // namespace

void setHelpContext(QWidget *window, int context)
{
    window->setProperty(kContextProperty, context);
}

int helpContextOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant context = w->property(kContextProperty);
        if (context.isValid())
            return context.toInt();
    }
    return 0;
}

void installHelpKey()
{
    static QPointer<HelpKey> filter;
    if (filter || !qApp)
        return;
    filter = new HelpKey(qApp);
    qApp->installEventFilter(filter);
}

HelpWindow::HelpWindow(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(Texts::at(Texts::HelpMenu));
    setTexture(Look::texture(Look::Tile::Settings));
    resize(640, 560);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    m_browser->setStyleSheet(
        QStringLiteral("QTextBrowser { background: rgba(255,255,255,200); border: 1px solid #9c9277; }"));

    auto *contents = new GradientButton(QStringLiteral("Obsah"), this);
    contents->setObjectName(QStringLiteral("HelpContents"));
    contents->setFixedSize(82, 30);
    auto *back = new GradientButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setFixedSize(82, 30);
    auto *close = new GradientButton(Texts::at(Texts::Close), this);
    close->setObjectName(QStringLiteral("HelpClose"));
    close->setFixedSize(82, 30);
    connect(contents, &QPushButton::clicked, this, [this] { showContext(0); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);

    styleButtons(this, Qt::black, QColor(206, 189, 157), QColor(239, 238, 231));
}

bool HelpWindow::hasContext(int context)
{
    for (int c : kContexts)
        if (c == context)
            return true;
    return false;
}

void HelpWindow::showContext(int context)
{
    m_context = hasContext(context) ? context : 0;
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/%1.html").arg(m_context)));
}

namespace {

QPointer<HelpWindow> &viewer()
{
    static QPointer<HelpWindow> help;
    return help;
}

} // namespace

HelpWindow *helpWindow()
{
    // The viewer is the program's own stand-in for the system help; it has no place in the
    // start-up order of the program's windows.
    if (!viewer())
        viewer() = new HelpWindow;
    return viewer();
}

void destroyHelpWindow()
{
    delete viewer().data();
}

void openHelp(int context, QWidget *from)
{
    HelpWindow *help = helpWindow();
    QWidget *asker = from ? from->window() : QApplication::activeWindow();
    if (asker == help)
        asker = nullptr;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != help) {
        const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
        // A window that stays on top of the others (the remove/add and cost windows) would cover a
        // help page of the ordinary layer; the page shares its layer and is its window manager's
        // transient, so it comes up above it.
        const bool onTop = asker && asker->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QWindow *owner = asker && asker->windowHandle() ? asker->windowHandle() : nullptr;
        help->winId();
        QWindow *own = help->windowHandle();
        const bool changed = help->windowModality() != wanted ||
                             help->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop ||
                             (own && own->transientParent() != owner);
        if (changed) {
            // A shown window keeps its modality, layer and owner; it is shown again at once.
            const bool wasVisible = help->isVisible();
            const QPoint at = help->pos();
            help->hide();
            help->setWindowModality(wanted);
            help->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
            help->winId();
            if (QWindow *window = help->windowHandle())
                window->setTransientParent(owner);
            if (wasVisible)
                help->move(at);
        }
    }
    help->showContext(context);
    help->show();
    help->raise();
    help->activateWindow();
}
