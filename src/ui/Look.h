#pragma once

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

class QLabel;
class QPainter;

// The look every window of the program shares: a 100 x 100 texture tiled over the background and
// gradient push buttons restyled once at creation.
namespace Look {

// The texture tiles; each is drawn once by the program itself and cached.
enum class Tile { Main, MessageBox, Settings, Test, About, Winnings, Wallpaper };

QPixmap texture(Tile tile);

// Tiles `tile` over a `width` x `height` area from the top-left corner, in steps of the tile's size.
void tile(QPainter &painter, const QPixmap &tile, int width, int height);

// The program's two window faces, each asked for by its name and falling back to metric-alike faces
// where it is not installed: "Verdana" for nearly everything, "Times New Roman" for the message box
// and the tool windows' grids.
enum class Face { Sans, Serif };
QFont font(Face face, int pixelSize, bool bold = false);
// The bold sans face of the buttons and headings.
QFont boldFont(int pixelSize);
// Makes the sans face the application's default too, at the default's size, so the controls that
// keep the default font are laid out in the same face as the rest and not in whatever
// "sans-serif" means on the machine.
void pinApplicationFont();

// The program's own palette: every background role (Window, Base, Button, AlternateBase, ToolTipBase)
// together with the text role drawn on it (WindowText, Text, ButtonText, ToolTipText), light grounds
// with dark text, so that a dark desktop palette cannot put white letters on the beige textures.
QPalette palette();
// Gives `window` and everything inside it the program's palette, whatever the desktop's is.
void applyPalette(QWidget *window);

// A bold heading of the main window, drawn straight on its texture.
QLabel *heading(const QString &text, QWidget *parent);

// Disabled text during a run: plainly greyed, but still readable on the texture (the style's own
// disabled grey almost vanishes on it).
void keepReadableWhenDisabled(QWidget *widget);

} // namespace Look

// A push button drawn with a vertical gradient from the begin to the end colour. Text styles
// follow the classic gradient-button component: raised, inset or none, with optional highlight and
// shadow colours (an invalid colour means "no colour").
class GradientButton : public QPushButton
{
    Q_OBJECT

public:
    enum class TextStyle { None, Raised, Inset };
    enum class ShadeType { Light, Heavy };

    explicit GradientButton(const QString &text = QString(), QWidget *parent = nullptr);

    QColor beginColor() const { return m_begin; }
    QColor endColor() const { return m_end; }
    QColor textColor() const { return m_text; }
    QColor highlightColor() const { return m_highlight; }
    QColor shadowColor() const { return m_shadow; }
    TextStyle textStyle() const { return m_textStyle; }
    ShadeType shadeType() const { return m_shade; }

    void setBeginColor(const QColor &c);
    void setEndColor(const QColor &c);
    void setTextColor(const QColor &c);
    void setHighlightColor(const QColor &c);
    void setShadowColor(const QColor &c);
    void setTextStyle(TextStyle s);
    void setShadeType(ShadeType s);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // As designed, before styleButtons restyles them.
    QColor m_begin{206, 206, 206};
    QColor m_end{95, 95, 95};
    QColor m_text{Qt::white};
    QColor m_highlight{Qt::white};
    QColor m_shadow{Qt::black};
    TextStyle m_textStyle = TextStyle::Raised;
    ShadeType m_shade = ShadeType::Heavy;
};

// The common button styling: every gradient button of `window` gets no highlight or shadow colour,
// the light shade, the given gradient colours, inset text and the given text colour.
void styleButtons(QWidget *window, const QColor &text, const QColor &begin, const QColor &end);

// A top-level window of the program that tiles its texture over its background when it paints.
class TexturedDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TexturedDialog(QWidget *parent = nullptr);

    const QPixmap &texture() const { return m_texture; }
    void setTexture(const QPixmap &texture);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The program's windows open centred on the screen the first time they are shown.
    void showEvent(QShowEvent *event) override;

private:
    QPixmap m_texture;
    bool m_placed = false;
};

// A panel with a tiled wallpaper behind its children (the button column of the main window).
class WallpaperFrame : public QFrame
{
    Q_OBJECT

public:
    explicit WallpaperFrame(QWidget *parent = nullptr);
    void setWallpaper(const QPixmap &wallpaper);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_wallpaper;
};

