/*
 * A small window with a bar for long loops. start() sets the upper bound and shows the window, the
 * caller's step() calls then move the bar, and finish() closes it. The same object can serve run
 * after run, since each showing sets the bar back to zero.
 */
#include "app/VT_Postep.h"

#include "app/Windows.h"
#include "app/uTMbox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

TPostep::TPostep(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("Postep"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Postęp"));
    setFixedSize(209, 43);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    auto *from = new QLabel(QStringLiteral("0%"), this);
    auto *to = new QLabel(QStringLiteral("100%"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(150);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(from);
    layout->addWidget(ProgressBar1);
    layout->addWidget(to);

    // The message box is created first; its texture serves here too.
    setTexture(Windows::MBox() ? Windows::MBox()->texture() : Look::texture(Look::Tile::MessageBox));
}

void TPostep::setMaximum(int maximum)
{
    // A negative count becomes 0; with a range of 0 to 0 QProgressBar shows a busy indicator
    // instead of a share.
    ProgressBar1->setMaximum(std::max(0, maximum));
}

void TPostep::step(int by)
{
    // QProgressBar ignores a value above its maximum, so an overshooting step is capped: at 8 of
    // 10, step(5) fills the bar to 10 instead of leaving it at 8.
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + by));
}

void TPostep::start(int maximum)
{
    setMaximum(maximum);
    show();
    QCoreApplication::processEvents();
}

void TPostep::finish()
{
    close();
}

void TPostep::showEvent(QShowEvent *event)
{
    ProgressBar1->setValue(0);
    TexturedDialog::showEvent(event);
}
