/*
 * Builds two modal dialogs, one about the program and one on winnings, along with the pieces they
 * share: a text block that lets the dialog's texture show through, and a close button that accepts
 * the dialog. Both constructors work in the same order: title and texture, content widgets,
 * layouts, a fixed width, and button styling last, once the button exists. Widgets are children of
 * their dialog, so Qt deletes them with it. The winnings dialog uses no image files for its two
 * tickets; it paints them into pixmaps while it is being constructed.
 */
#include "app/InfoWindows.h"

#include "core/Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The dialog owns the returned button, so callers only place it in a layout. As the default button
// it also reacts to Enter, and accept() hides the dialog with the Accepted result.
GradientButton *closeButton(QDialog *dialog)
{
    auto *button = new GradientButton(Texts::at(Texts::Close), dialog);
    button->setObjectName(QStringLiteral("Zavri"));
    button->setFixedSize(82, 30);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

} // namespace

// All text sits in a single child label. Plain-text format keeps characters such as < from being
// read as markup, and word wrap makes the height depend on the width the dialog gives it.
TransparentMemo::TransparentMemo(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("MemoText"));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

// Replaces the earlier text. An empty string in the list becomes a blank line, and an empty list
// clears the label.
void TransparentMemo::setLines(const QStringList &lines)
{
    m_label->setText(lines.join(QLatin1Char('\n')));
}

QString TransparentMemo::text() const
{
    return m_label->text();
}

AboutWindow::AboutWindow(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("OProgramie"));
    setWindowTitle(Texts::at(Texts::About));
    setTexture(Look::texture(Look::Tile::About));
    setModal(true);

    auto *name = new QLabel(QStringLiteral("Losar 1 0 2"), this);
    name->setObjectName(QStringLiteral("ProgramName"));
    QFont nameFont = Look::boldFont(26);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("color: rgb(40, 60, 110);"));
    // LOSAR_VERSION has to expand to a quoted string literal, because QStringLiteral builds its
    // data at compile time.
    auto *version = new QLabel(QStringLiteral("Verze %1").arg(QStringLiteral(LOSAR_VERSION)), this);
    version->setObjectName(QStringLiteral("Version"));
    version->setAlignment(Qt::AlignCenter);
    auto *memo = new TransparentMemo(this);
    memo->setObjectName(QStringLiteral("AboutMemo"));
    memo->setLines({QStringLiteral("Program pro sázkaře třináctizápasové sázky: z vašeho vzoru tipů vytvoří "
                                   "plný nebo zkrácený systém se zárukou 12, 11 nebo 10 správných tipů, "
                                   "otestuje ho na výsledcích kola a vytiskne sloupce přímo na tikety.")});

    // Created without a parent; addLayout() below hands it to the dialog's main layout, which then
    // owns it. The stretches on both sides keep the button centred.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton(this));
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(memo);
    layout->addLayout(buttons);
    setFixedWidth(380);

    styleButtons(this, Qt::white, QColor(165, 181, 204), QColor(206, 231, 247));
}

WinningsWindow::WinningsWindow(QWidget *parent) : TexturedDialog(parent)
{
    setObjectName(QStringLiteral("Wygrane"));
    setWindowTitle(Texts::at(Texts::WinningsTitle));
    setTexture(Look::texture(Look::Tile::Winnings));
    setModal(true);

    auto *memo = new TransparentMemo(this);
    memo->setObjectName(QStringLiteral("WygraneMemo"));
    // The offer texts form one wrapping paragraph; the empty entry puts a blank line between it
    // and the note.
    memo->setLines({Texts::at(Texts::OfferLine1) + QLatin1Char(' ') + Texts::at(Texts::OfferLine2) + QLatin1Char(' ') + Texts::at(Texts::OfferLine3) +
                        Texts::at(Texts::OfferLine4),
                    QString(), Texts::at(Texts::WinningsNote)});
    memo->setFont(Look::font(Look::Face::Sans, 13));

    auto *pictures = new QHBoxLayout;
    // The same number drives caption, object names and picture, so they stay matched. Two pictures
    // 220 wide fit the 520 left inside the margins of the 560 wide dialog.
    for (int i = 1; i <= 2; ++i) {
        auto *column = new QVBoxLayout;
        auto *caption = new QLabel(Texts::at(Texts::Prize) + QLatin1Char(' ') + QString::number(i), this);
        caption->setObjectName(QStringLiteral("Vyhra%1").arg(i));
        caption->setFont(Look::boldFont(14));
        caption->setAlignment(Qt::AlignCenter);
        auto *picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Obrazek%1").arg(i));
        picture->setPixmap(winningPicture(i));
        picture->setAlignment(Qt::AlignCenter);
        column->addWidget(caption);
        column->addWidget(picture);
        pictures->addLayout(column);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton(this));
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(memo);
    layout->addLayout(pictures);
    layout->addLayout(buttons);
    setFixedWidth(560);

    styleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
}

// Paints back to front: ticket, header band, boxes, ring, seal. Any number other than 1 gives the
// second variant, with the ring on column index 5 and 12 on the seal.
QPixmap WinningsWindow::winningPicture(int number)
{
    // A ticket with a winning column ringed and a gold seal; the two differ in their tips.
    constexpr int W = 220, H = 170;
    QPixmap pixmap(W, H);
    // A new pixmap holds undefined pixels, so it is cleared before the painter opens on it; the
    // corners outside the ticket stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF ticket(8, 8, W - 16, H - 16);
    p.setPen(QPen(QColor(120, 40, 40), 2));
    p.setBrush(QColor(252, 246, 228));
    p.drawRoundedRect(ticket, 6, 6);
    p.fillRect(QRectF(ticket.left() + 1, ticket.top() + 1, ticket.width() - 2, 18), QColor(196, 40, 50));
    p.setPen(Qt::white);
    p.setFont(Look::boldFont(11));
    p.drawText(QRectF(ticket.left(), ticket.top(), ticket.width(), 20), Qt::AlignCenter,
               QStringLiteral("1  0  2"));

    // Eight columns of 13 boxes, one of them marked as the winner.
    const int winner = number == 1 ? 2 : 5;
    const double left = ticket.left() + 14, top = ticket.top() + 26;
    const double boxW = 7, boxH = 3, pitchX = 22, pitchY = 8.8;
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 13; ++row) {
            for (int tip = 0; tip < 3; ++tip) {
                const QRectF box(left + col * pitchX + tip * (boxW - 1), top + row * pitchY, boxW - 2,
                                 boxH + 2);
                // The remainder is 0, 1 or 2, so exactly one box per row is marked. For number 1
                // and column 0, row 0 gives 1, the middle box, and row 1 gives 8 % 3 = 2, the
                // right one.
                const bool marked = ((row * 7 + col * 3 + number) % 3) == tip;
                p.setPen(marked ? Qt::NoPen : QPen(QColor(236, 178, 178), 0.8));
                p.setBrush(marked ? QColor(30, 36, 90) : QColor(255, 252, 244));
                p.drawRect(box);
            }
        }
    }
    p.setPen(QPen(QColor(20, 140, 60), 2.2));
    p.setBrush(Qt::NoBrush);
    // The ring must fit between neighbouring columns. For winner 2 it spans x 62 to 86, while the
    // boxes beside it end at 61 and start at 88.
    p.drawRoundedRect(QRectF(left + winner * pitchX - 4, top - 4, 3 * (boxW - 1) + 6, 13 * pitchY + 4), 4, 4);

    // The seal.
    const QPointF centre(W - 44, H - 44);
    QPainterPath star;
    // Steps of 15 degrees alternate between radius 28 and 22, which gives twelve points. The first
    // step must be a moveTo, or the outline would start from the pixmap's origin.
    for (int i = 0; i < 24; ++i) {
        const double angle = i * M_PI / 12;
        const double radius = (i % 2) ? 22 : 28;
        const QPointF pt(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    QRadialGradient gold(centre, 28);
    gold.setColorAt(0, QColor(255, 236, 140));
    gold.setColorAt(1, QColor(200, 150, 30));
    p.setPen(QPen(QColor(150, 100, 10), 1));
    p.setBrush(gold);
    p.drawPath(star);
    p.setPen(QColor(110, 60, 0));
    p.setFont(Look::boldFont(18));
    p.drawText(QRectF(centre.x() - 20, centre.y() - 14, 40, 28), Qt::AlignCenter,
               QString::number(number == 1 ? 13 : 12));
    return pixmap;
}
