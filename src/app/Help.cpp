/*
 * Shows built-in HTML pages by context number in a single dialog. ShowHelp takes the window that
 * Windows::Help returns, sets its page through showContext and brings it to the front; the Obsah
 * button uses showContext too. Links and Zpět move inside the browser alone, so the stored context
 * keeps the last number asked for, not the page reached by a link.
 */
#include "app/Help.h"

#include "core/Texts.h"
#include "app/Windows.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
constexpr int kContexts[] = {0, 60, 70, 80, 110, 140, 150};
}

THelp::THelp(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(Texts::at(8));
    setTexture(Look::texture(Look::Tile::Konfig));
    resize(640, 560);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    m_browser->setStyleSheet(
        QStringLiteral("QTextBrowser { background: rgba(255,255,255,200); border: 1px solid #9c9277; }"));

    auto *contents = new TGradBtn(QStringLiteral("Obsah"), this);
    contents->setObjectName(QStringLiteral("HelpContents"));
    contents->setFixedSize(82, 30);
    auto *back = new TGradBtn(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("HelpBack"));
    back->setFixedSize(82, 30);
    auto *close = new TGradBtn(Texts::at(61), this);
    close->setObjectName(QStringLiteral("HelpClose"));
    close->setFixedSize(82, 30);
    connect(contents, &QPushButton::clicked, this, [this] { showContext(0); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    // From the first page load on, Zpět is enabled exactly while the browser has a page to go back
    // to.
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

    StyleButtons(this, Qt::black, QColor(206, 189, 157), QColor(239, 238, 231));
}

bool THelp::hasContext(int context)
{
    for (int c : kContexts)
        if (c == context)
            return true;
    return false;
}

void THelp::showContext(int context)
{
    // The number is stored after the fallback: 75 is not in kContexts, so m_context becomes 0 and
    // 0.html is loaded.
    m_context = hasContext(context) ? context : 0;
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/%1.html").arg(m_context)));
}

void ShowHelp(int context)
{
    THelp *help = Windows::Help();
    help->showContext(context);
    help->show();
    // A window that is already open may lie behind others, where show() changes nothing; raising
    // and activating bring it forward.
    help->raise();
    help->activateWindow();
}
