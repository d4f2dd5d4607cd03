/*
 * Draws the shared look in code: grained background textures, fonts, a fixed light palette,
 * gradient buttons, and dialogs and frames that tile a texture behind their contents. A texture
 * goes from a colour recipe through a noise generator into a cache, and the painting widgets
 * repeat that pixmap over their whole area. Dialogs take the palette in their constructor, before
 * their children exist, so an event filter corrects the children when the window is shown. Buttons
 * hold their own colours and are restyled together by one call, which has to come after they are
 * created.
 */
#include "ui/Look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyleOptionButton>

#include <cmath>

namespace {

struct TileRecipe
{
    QColor base;
    QColor grain;
    int strength; // 0..255: how far the grain moves the base colour
    bool fibres;  // long horizontal fibres, as in laid paper
};

// Has no default case, so a compiler that checks enum switches can report a new tile without a
// recipe; a value outside the enum gets the plain grey at the end.
TileRecipe recipe(Look::Tile tile)
{
    switch (tile) {
    case Look::Tile::Main:
        return {QColor(214, 204, 170), QColor(120, 104, 70), 34, true};
    case Look::Tile::MessageBox:
        return {QColor(226, 216, 186), QColor(140, 120, 80), 28, false};
    case Look::Tile::Settings:
        return {QColor(232, 226, 210), QColor(150, 130, 100), 24, true};
    case Look::Tile::Test:
        return {QColor(222, 228, 214), QColor(110, 130, 100), 26, false};
    case Look::Tile::About:
        return {QColor(214, 228, 242), QColor(90, 110, 150), 26, true};
    case Look::Tile::Winnings:
        return {QColor(230, 220, 176), QColor(150, 120, 50), 30, false};
    case Look::Tile::Wallpaper:
        return {QColor(150, 146, 132), QColor(60, 56, 44), 40, true};
    }
    return {QColor(220, 220, 220), QColor(128, 128, 128), 20, false};
}

// A seamless 100 x 100 grain: smooth value noise on a wrapping 10 x 10 lattice plus fine speckle,
// so the tiles join without visible seams.
QPixmap drawTile(Look::Tile tile)
{
    const TileRecipe r = recipe(tile);
    constexpr int Size = 100;
    constexpr int Lattice = 10;
    // The seed depends on the tile alone, so a tile gets the same grain on every run. The lattice
    // takes the first 100 numbers and the pixels one each, row by row; reordering these draws
    // changes the picture.
    QRandomGenerator rng(static_cast<quint32>(tile) * 7919u + 17u);
    double lattice[Lattice][Lattice];
    for (auto &row : lattice)
        for (double &v : row)
            v = rng.generateDouble();

    // Eases the blend between lattice points: the slope is 0 at both ends, so no creases show
    // along the cell borders. For example, 0.7 becomes 0.49 * 1.6 = 0.784.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    QImage image(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const double fx = x * Lattice / double(Size);
            // Fibres run through the lattice three times down the tile, making the grain 10 pixels
            // wide but only about 3.3 high. The factor must stay a whole number, or the bottom row
            // would no longer meet the top row of the next tile.
            const double fy = (r.fibres ? y * 3 : y) * Lattice / double(Size);
            const int x0 = int(fx) % Lattice, y0 = int(fy) % Lattice;
            // The neighbour wraps round: in the last cell x0 = 9 gives x1 = 0, so the right edge
            // blends towards the values the left edge starts from.
            const int x1 = (x0 + 1) % Lattice, y1 = (y0 + 1) % Lattice;
            const double tx = smooth(fx - std::floor(fx)), ty = smooth(fy - std::floor(fy));
            const double top = lattice[y0][x0] * (1 - tx) + lattice[y0][x1] * tx;
            const double bottom = lattice[y1][x0] * (1 - tx) + lattice[y1][x1] * tx;
            const double noise = top * (1 - ty) + bottom * ty;
            const double speckle = rng.generateDouble();
            // The weights add up to 1, so the amount stays below strength / 255. With strength 34
            // that is 0.133, and a red of 214 with grain 120 never falls below 201.
            const double amount = (0.7 * noise + 0.3 * speckle) * r.strength / 255.0;
            auto mix = [amount](int a, int b) { return int(std::lround(a + (b - a) * amount)); };
            image.setPixel(x, y,
                           qRgb(mix(r.base.red(), r.grain.red()), mix(r.base.green(), r.grain.green()),
                                mix(r.base.blue(), r.grain.blue())));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

namespace Look {

QPixmap texture(Tile tile)
{
    static QHash<int, QPixmap> cache;
    const int key = static_cast<int>(tile);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, drawTile(tile));
    return it.value();
}

// A null pixmap has width and height 0, so the loops would never advance; hence the early return.
// Tiles are not cut to the area: a width of 250 with a 100-pixel tile draws at 0, 100 and 200, and
// the last one runs past the edge, where the painter's device clips it.
void tile(QPainter &painter, const QPixmap &tile, int width, int height)
{
    if (tile.isNull())
        return;
    const int w = tile.width(), h = tile.height();
    for (int y = 0; y < height; y += h)
        for (int x = 0; x < width; x += w)
            painter.drawPixmap(x, y, tile);
}

namespace {

QStringList sansFamilies()
{
    return {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
}

} // namespace

QFont font(Face face, int pixelSize, bool bold)
{
    const bool sans = face == Face::Sans;
    QFont f(sans ? QStringLiteral("Verdana") : QStringLiteral("Times New Roman"));
    f.setFamilies(sans ? sansFamilies()
                       : QStringList{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                                     QStringLiteral("DejaVu Serif")});
    // The hint guides the choice of a substitute when none of the listed families is installed.
    f.setStyleHint(sans ? QFont::SansSerif : QFont::Serif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QFont boldFont(int pixelSize)
{
    return font(Face::Sans, pixelSize, true);
}

void pinApplicationFont()
{
    QFont f = QApplication::font();
    f.setFamilies(sansFamilies());
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}

QPalette palette()
{
    // Backgrounds and their texts are set in pairs; nothing is left to the desktop's palette.
    const QColor window(214, 204, 170), windowText(Qt::black);
    const QColor base(Qt::white), text(Qt::black);
    const QColor button(236, 232, 220), buttonText(Qt::black);
    // The brushes go by position: window text, button, light, dark, mid, text, bright text, base,
    // window. This and the setColor calls without a group fill all colour groups, so the Disabled
    // colours have to be set after them.
    QPalette pal(buttonText, button, QColor(Qt::white), QColor(150, 144, 126), QColor(186, 180, 162), text,
                 QColor(Qt::white), base, window);
    pal.setColor(QPalette::WindowText, windowText);
    pal.setColor(QPalette::Midlight, QColor(226, 221, 206));
    pal.setColor(QPalette::Shadow, QColor(90, 86, 76));
    pal.setColor(QPalette::AlternateBase, QColor(246, 243, 234));
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::PlaceholderText, QColor(110, 104, 90));
    pal.setColor(QPalette::Highlight, QColor(40, 96, 160));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Link, QColor(0, 60, 170));
    pal.setColor(QPalette::LinkVisited, QColor(100, 30, 130));
    // Disabled texts are greyed but stay readable on the light grounds.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(112, 106, 92));
    pal.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 238, 232));
    return pal;
}

namespace {

// Widgets under a style sheet take the application's palette, not their parent's, and so does the
// edit inside a spin box under one: on a dark desktop a label inside a styled box would get white
// letters on the box's light ground. Each time the window is shown (its widgets polished by then)
// every widget still holding the desktop's colours gets the program's in those roles; colours a
// style sheet or the code names itself stay.
class StyledPaletteKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    // Watches the window itself, not its children, and returns false so that the window still
    // handles the event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::ApplicationPaletteChange)
            if (auto *window = qobject_cast<QWidget *>(watched))
                keep(window);
        return false;
    }

private:
    static void keep(QWidget *window)
    {
        const QPalette ours = Look::palette();
        const auto styled = window->findChildren<QWidget *>();
        for (QWidget *w : styled) {
            // findChildren also returns the contents of dialogs parented to this window; those
            // belong to another window and are left alone.
            if (w->window() != window)
                continue;
            // The application can hold a separate palette for a widget class, so the comparison
            // uses the one that applies to this widget.
            const QPalette desktop = QApplication::palette(w);
            QPalette p = w->palette();
            bool changed = false;
            for (int g = 0; g < QPalette::NColorGroups; ++g) {
                const auto group = static_cast<QPalette::ColorGroup>(g);
                if (group == QPalette::Current)
                    continue;
                for (int r = 0; r < QPalette::NColorRoles; ++r) {
                    const auto role = static_cast<QPalette::ColorRole>(r);
                    // A role is replaced only while it equals the desktop's colour and differs
                    // from the program's. A second show therefore finds nothing to change, and
                    // setPalette, which sends change events, is not called again.
                    if (p.brush(group, role) == desktop.brush(group, role) &&
                        p.brush(group, role) != ours.brush(group, role)) {
                        p.setBrush(group, role, ours.brush(group, role));
                        changed = true;
                    }
                }
            }
            if (changed)
                w->setPalette(p);
        }
    }
};

} // namespace

// The window owns the filter, which goes away with it. Call this once per window, as each call
// installs another filter.
void applyPalette(QWidget *window)
{
    window->setPalette(palette());
    window->installEventFilter(new StyledPaletteKeeper(window));
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Look::boldFont(13));
    label->setStyleSheet(QStringLiteral("color: rgb(70, 56, 30); background: transparent;"));
    return label;
}

// Changes only the Disabled group of the widget's present palette, so its enabled look stays as it
// was.
void keepReadableWhenDisabled(QWidget *widget)
{
    static const QColor disabledText(112, 100, 72);
    QPalette pal = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, disabledText);
    widget->setPalette(pal);
}

} // namespace Look


GradientButton::GradientButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFont(Look::boldFont(12));
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button when the pointer enters or leaves, which the hover brightening
    // in paintEvent relies on.
    setAttribute(Qt::WA_Hover);
}

// Like the other setters, this only schedules a repaint, so the run of setters in styleButtons
// does not paint the button once per call.
void GradientButton::setBeginColor(const QColor &c)
{
    m_begin = c;
    update();
}
void GradientButton::setEndColor(const QColor &c)
{
    m_end = c;
    update();
}
void GradientButton::setTextColor(const QColor &c)
{
    m_text = c;
    update();
}
void GradientButton::setHighlightColor(const QColor &c)
{
    m_highlight = c;
    update();
}
void GradientButton::setShadowColor(const QColor &c)
{
    m_shadow = c;
    update();
}
void GradientButton::setTextStyle(TextStyle s)
{
    m_textStyle = s;
    update();
}
void GradientButton::setShadeType(ShadeType s)
{
    m_shade = s;
    update();
}

// Fixed, whatever the text: a longer label does not widen the button, so its owner must set a
// larger size.
QSize GradientButton::sizeHint() const
{
    return QSize(82, 30);
}

void GradientButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the one-pixel border falls on pixel centres and stays sharp under
    // antialiasing.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool down = isDown() || isChecked();
    const bool enabled = isEnabled();

    QColor begin = m_begin, end = m_end;
    if (!enabled) {
        begin = QColor(200, 200, 196);
        end = QColor(160, 160, 156);
    } else if (underMouse() && !down) {
        begin = begin.lighter(108);
        end = end.lighter(108);
    }
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, down ? end : begin);
    gradient.setColorAt(1, down ? begin : end);

    QPainterPath path;
    path.addRoundedRect(r, 3, 3);
    p.fillPath(path, gradient);
    p.setPen(QPen(enabled ? end.darker(150) : QColor(140, 140, 140), 1));
    p.drawPath(path);
    // A thin light rim on top and a darker one below give the raised look; reversed when pressed.
    p.setPen(QPen(QColor(255, 255, 255, down ? 30 : 110), 1));
    p.drawLine(r.topLeft() + QPointF(3, 1), r.topRight() + QPointF(-3, 1));

    if (hasFocus()) {
        // The keyboard focus must be seen at a glance on every gradient, light or dark: a solid
        // dark ring just inside the edge with a light line inside it.
        p.setPen(QPen(QColor(40, 30, 15, 235), 2));
        // The dark ring, 2 wide and 1.5 in, covers 0.5 to 2.5 from the border line; the light one
        // at 3 covers 2.5 to 3.5, so they touch without overlapping.
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2.5, 2.5);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 1.5, 1.5);
    }

    const QRect textRect = rect().translated(down ? 1 : 0, down ? 1 : 0);
    const QString label = text();
    p.setFont(font());
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    QColor textColor = enabled ? m_text : QColor(235, 235, 235);
    if (m_textStyle != TextStyle::None && enabled) {
        // Inset text: a dark edge above-left and a light edge below-right; raised the other way.
        // Without highlight or shadow colours the edges come from the shade.
        const int alpha = m_shade == ShadeType::Light ? 70 : 150;
        // An invalid colour selects the translucent black or white, so clearing both colours is
        // what makes the shade type count.
        QColor dark = m_shadow.isValid() ? m_shadow : QColor(0, 0, 0, alpha);
        QColor light = m_highlight.isValid() ? m_highlight : QColor(255, 255, 255, alpha);
        if (m_textStyle == TextStyle::Raised)
            std::swap(dark, light);
        // Light text on a light gradient (white on beige) would all but vanish: both edges turn
        // dark, so the letters keep an outline and stay readable in the window's own colours.
        const auto lightness = [](const QColor &c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); };
        // Uses the stored colours, not the brightened ones, so hovering cannot switch the text
        // style. White text on (206, 189, 157) to (239, 238, 231) gives a ground of about 0.84 and
        // gets the outline; black text there keeps the ordinary edges.
        const double ground = (lightness(m_begin) + lightness(m_end)) / 2;
        if (!m_shadow.isValid() && !m_highlight.isValid() && lightness(m_text) > 0.7 && ground > 0.6) {
            p.setPen(QColor(80, 60, 30, 235));
            for (const QPoint &d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1), QPoint(1, 1)})
                p.drawText(textRect.translated(d), flags, label);
        } else {
            p.setPen(dark);
            p.drawText(textRect.translated(-1, -1), flags, label);
            p.setPen(light);
            p.drawText(textRect.translated(1, 1), flags, label);
        }
    }
    // The label itself comes last, over its edge copies, which share its flags so that the letters
    // line up.
    p.setPen(textColor);
    p.drawText(textRect, flags, label);
}

// Reaches only the buttons that exist at the time of the call; one added later keeps its designed
// colours.
void styleButtons(QWidget *window, const QColor &text, const QColor &begin, const QColor &end)
{
    const auto buttons = window->findChildren<GradientButton *>();
    for (GradientButton *b : buttons) {
        b->setHighlightColor(QColor());
        b->setShadowColor(QColor());
        b->setShadeType(GradientButton::ShadeType::Light);
        b->setBeginColor(begin);
        b->setEndColor(end);
        b->setTextStyle(GradientButton::TextStyle::Inset);
        b->setTextColor(text);
    }
}

TexturedDialog::TexturedDialog(QWidget *parent) : QDialog(parent)
{
    Look::applyPalette(this);
}

void TexturedDialog::setTexture(const QPixmap &texture)
{
    m_texture = texture;
    update();
}

// Centres on the first show only, so a window the user has moved reopens where it was left. A
// position set before the first show is overridden.
void TexturedDialog::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QSize size = frameGeometry().size().expandedTo(sizeHint());
            // The lower limit of 0 keeps the top-left corner of an oversized window on the screen:
            // 1200 wide in an area of 1024 would give -88 and is placed at the area's left edge
            // instead.
            move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                 area.y() + std::max(0, (area.height() - size.height()) / 2));
        }
    }
    QDialog::showEvent(event);
}

void TexturedDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Look::tile(p, m_texture, width(), height());
}

WallpaperFrame::WallpaperFrame(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
}

void WallpaperFrame::setWallpaper(const QPixmap &wallpaper)
{
    m_wallpaper = wallpaper;
    update();
}

// The inner block ends the painter before QFrame opens its own, since a widget takes only one
// active painter at a time. The frame is drawn second so that its raised edge lies over the
// wallpaper.
void WallpaperFrame::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        Look::tile(p, m_wallpaper, width(), height());
    }
    QFrame::paintEvent(event);
}
