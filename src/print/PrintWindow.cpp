/*
 * Runs the modal print window with its three tabs: placement and calibration with a test page, the
 * tickets, and the printed listing. The constructor builds the widgets, loads the settings and
 * measures the printer; prepareForSystem then refreshes the fields and counts for the columns now
 * selected. User changes go straight into the shared settings() and into m_scale and m_geometry,
 * from which printing and preview build their jobs alike. runJob sends a job to a supplied canvas,
 * a PDF file or the printer, while preview shows it in a dialog. Closing passes through done,
 * which writes the settings to their file.
 */
#include "print/PrintWindow.h"

#include "ui/ProgressWindow.h"
#include "ui/MessageDialog.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "print/PainterCanvas.h"
#include "print/PrinterArea.h"
#include "systems/CurrentSystem.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr int ClientWidth = 560;
constexpr int ClientHeight = 404;
// The y position of the bottom buttons inside a tab page. All three tabs share it, so the buttons
// stay put when the user changes tabs.
constexpr int ButtonRow = 282;

QFont labelFont(int pixelSize, bool bold = true)
{
    return Look::font(Look::Face::Sans, pixelSize, bold);
}

// The parent owns the label, as it does the widgets from the two helpers below, so the members
// that point to them need no delete.
QLabel *label(const char *name, const QRect &geometry, QWidget *parent, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(labelFont(13));
    l->setGeometry(geometry);
    return l;
}

GradientButton *button(const char *name, const QRect &geometry, QWidget *parent, const QString &text = QString())
{
    auto *b = new GradientButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setFont(Look::boldFont(13));
    return b;
}

QSpinBox *spin(const char *name, const QRect &geometry, QWidget *parent, int min, int max, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(geometry);
    s->setFont(labelFont(14, false));
    // The range has to come before the value: a new QSpinBox allows 0 to 99, and a starting value
    // of 1000 would be cut to 99.
    s->setRange(min, max);
    s->setValue(value);
    s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return s;
}

// Sets a field without running its change handler: what the program shows is no user's change.
void setQuietly(QSpinBox *field, int value)
{
    const QSignalBlocker block(field);
    field->setValue(value);
}

// A new range can push the old value inside its limits and so emit a change of its own, which is
// why the blocker covers both calls. A max below min is raised to min: 1 to 0 becomes 1 to 1.
void setRangeQuietly(QSpinBox *field, int min, int max, int value)
{
    const QSignalBlocker block(field);
    field->setRange(min, std::max(min, max));
    field->setValue(value);
}

// Every number the window shows is written the Czech way, with the decimal comma, as the amounts of
// the other windows are, whatever the surrounding locale.
QLocale numbers()
{
    return QLocale(QLocale::Czech, QLocale::CzechRepublic);
}

// A PDF that could not be saved: which file, and the system's reason.
QString pdfNotSaved(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Soubor „%1“ nelze zapsat.\n%2").arg(QDir::toNativeSeparators(fileName), reason);
}

// Gives an empty name when the user cancels, which runJob takes as a wish not to print. Only a
// name with no suffix gets one: "tikety" becomes "tikety.pdf", while "tikety.txt" is left as
// typed.
QString defaultPdfChooser(QWidget *parent)
{
    QString name = QFileDialog::getSaveFileName(parent, Texts::at(Texts::Caption), QString(),
                                                QStringLiteral("PDF (*.pdf)"));
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    return name;
}

// A4 portrait, 600 dpi, the whole page printable: what the PDF stand-in is measured as.
void setUpPdfPrinter(QPrinter &printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(Print::PdfResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
}

} // namespace

TicketPicture::TicketPicture(QWidget *parent) : QWidget(parent)
{
    // The size is fixed because drawPicture has the ticks computed in pixels for exactly these two
    // constants, and paintEvent draws them unscaled.
    setFixedSize(PictureWidth, PictureHeight);
}

void TicketPicture::setTicks(std::vector<QLine> ticks)
{
    m_ticks = std::move(ticks);
    update();
}

void TicketPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Width 0 makes a cosmetic pen, one pixel wide under any transformation.
    p.setPen(QPen(Qt::black, 0));
    for (const QLine &line : m_ticks)
        p.drawLine(line);
}

// The flag keeps which state of the button stands for a marked box, because one of the ticket's
// toggles works the other way round. Being checkable, the button holds its state between clicks.
BoxToggle::BoxToggle(bool marksWhenPressed, QWidget *parent)
    : GradientButton(QString(), parent), m_marksWhenPressed(marksWhenPressed)
{
    setCheckable(true);
}

void BoxToggle::paintEvent(QPaintEvent *event)
{
    // The base class paints the button first; the veil and the ticket box go on top of it and
    // would be covered in the opposite order.
    GradientButton::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isChecked()) {
        // Sunk: a dark veil and a heavy inner edge, so pressed and released differ at a glance.
        QPainterPath path;
        path.addRoundedRect(r, 3, 3);
        p.fillPath(path, QColor(40, 30, 15, 120));
        p.setPen(QPen(QColor(40, 30, 15), 2));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2.5, 2.5);
    }
    // The ticket box, white, with the printed stroke when the box will be marked.
    const qreal side = std::min(width(), height()) * 0.5;
    // Centred, half the shorter side wide. On a 28 by 28 button the side is 14, so the box starts
    // at 7,7.
    const QRectF box(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    // Smoothing is turned off so the edges of the small box stay crisp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(box);
    // The stroke is an upright bar inside the box: for a side of 14 the insets are 4.9 and 2.1,
    // leaving a bar 4.2 wide and 9.8 high.
    if (marksBox())
        p.fillRect(box.adjusted(side * 0.35, side * 0.15, -side * 0.35, -side * 0.15), Qt::black);
}

WallpaperPanel::WallpaperPanel(QWidget *parent) : QWidget(parent) {}

void WallpaperPanel::setWallpaper(const QPixmap &wallpaper)
{
    m_wallpaper = wallpaper;
    update();
}

void WallpaperPanel::paintEvent(QPaintEvent *)
{
    // Until setWallpaper has supplied a picture there is nothing to tile, and the panel draws
    // nothing of its own.
    if (m_wallpaper.isNull())
        return;
    QPainter p(this);
    Look::tile(p, m_wallpaper, width(), height());
}

// m_printer refers to the caller's QPrinter, which cannot be copied, so that printer must outlive
// the window. The steps below depend on their order: widgets, texts, settings, measuring, margins.
PrintWindow::PrintWindow(CurrentSystem &system, QPrinter &printer, QWidget *parent)
    : TexturedDialog(parent), m_system(system), m_printer(printer), m_pdfChooser(defaultPdfChooser)
{
    setObjectName(QStringLiteral("Drukfrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabbedNotebook1"));
    m_tabs->setAccessibleName(QStringLiteral("Stránky okna Tisk"));
    m_tabs->setGeometry(8, 8, ClientWidth - 16, 356);
    m_tabs->setFont(labelFont(13));
    // addTab takes ownership of the page. The three calls fix the indexes 0 to 2 that the tab
    // titles below rely on, and they create the captions that are filled afterwards.
    m_tabs->addTab(buildSettingsTab(), QString());
    m_tabs->addTab(buildTicketsTab(), QString());
    m_tabs->addTab(buildListingTab(), QString());

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("lStatus"));
    m_statusLabel->setFont(labelFont(12));
    m_statusLabel->setGeometry(12, 368, ClientWidth - 24, 28);
    m_statusLabel->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));

    // The texts and the look.
    setWindowTitle(Texts::at(Texts::Caption));
    m_tabs->setTabText(0, Texts::at(Texts::SettingsTab));
    m_tabs->setTabText(1, Texts::at(Texts::TicketsTab));
    m_tabs->setTabText(2, Texts::at(Texts::ListingTab));
    m_tabs->setCurrentIndex(0);
    m_leftCaption->setText(Texts::at(Texts::LeftOffset));
    m_topCaption->setText(Texts::at(Texts::TopOffset));
    m_correctionCaption->setText(Texts::at(Texts::Correction));
    m_horizontalCaption->setText(Texts::at(Texts::CorrectionHor));
    m_verticalCaption->setText(Texts::at(Texts::CorrectionVert));
    m_stepCaption->setText(Texts::at(Texts::Steps));
    m_orientationButton->setText(Texts::at(Texts::Orientation));
    m_testPageButton->setText(Texts::at(Texts::PrinterTest));
    m_testPageButton->setToolTip(Texts::at(Texts::PrinterTestHint));
    m_settingsCloseButton->setText(Texts::at(Texts::PrintClose));
    m_settingsCloseButton->setToolTip(QStringLiteral("Zamknij okno"));
    m_blanksCaption->setText(Texts::at(Texts::BlankCount));
    m_firstBlankCaption->setText(Texts::at(Texts::FromBlank));
    m_lastBlankCaption->setText(Texts::at(Texts::ToBlank));
    m_lineCaption->setText(Texts::at(Texts::LineThickness));
    m_printTicketsButton->setText(Texts::at(Texts::PrintButton));
    m_printTicketsButton->setToolTip(Texts::at(Texts::PrintTicketsHint));
    m_ticketsCloseButton->setText(Texts::at(Texts::PrintClose));
    m_ticketsCloseButton->setToolTip(Texts::at(Texts::CloseHint));
    m_pagesCaption->setText(Texts::at(Texts::PageCount));
    m_firstPageCaption->setText(Texts::at(Texts::FromPage));
    m_lastPageCaption->setText(Texts::at(Texts::ToPage));
    m_printListingButton->setText(Texts::at(Texts::PrintButton));
    m_printListingButton->setToolTip(Texts::at(Texts::PrintListingHint));
    m_listingCloseButton->setText(Texts::at(Texts::ListingClose));
    m_listingCloseButton->setToolTip(Texts::at(Texts::CloseHint));
    m_topMarginCaption->setText(Texts::at(Texts::TopOffset));
    m_leftMarginCaption->setText(Texts::at(Texts::LeftOffset));
    // The three ticket boxes are named as the ticket prints them.
    m_fullSystemCaption->setText(QStringLiteral("System"));
    m_extraDrawCaption->setText(QStringLiteral("Mimoradna Losar"));
    m_chanceCaption->setText(QStringLiteral("Sance"));
    // The fourth toggle exists but is kept out of sight, and ticketJob reads just the other three.
    m_otherToggle->hide();
    m_otherCaption->hide();

    styleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
    setTexture(Look::texture(Look::Tile::Main));

    // Has to run before the fields are filled. Their handlers write into settings(), so they must
    // start from the loaded values.
    LoadSettings();
    m_horizontalCorrection->setValue(settings().HorCorr);
    m_verticalCorrection->setValue(settings().VerCorr);
    // A field emits no change when the stored value equals the 1000 it was built with, and then
    // its handler never runs. The scale is therefore set here from both fields, whether they
    // changed or not.
    m_scale.setCorrections(m_horizontalCorrection->value(), m_verticalCorrection->value());

    // Must come before the margins are read, because turning their device units into millimetres
    // needs the measured scale.
    measurePrinter();
    setTicketGeometry();
    // The stored margins are device units; the fields show them as millimetres without storing.
    const Print::ListingMargins margins = Print::listingMargins(settings(), m_scale);
    // storeMargins writes both fields at once, so an ordinary setValue here would also store the
    // left field's starting 0. It would replace the exact device units with values rounded to
    // whole millimetres as well.
    setQuietly(m_topMargin, margins.topMm);
    setQuietly(m_leftMargin, margins.leftMm);
}

PrintWindow::~PrintWindow() = default;

// Builds the page without a parent and hands it back for addTab to adopt. The handlers are
// connected after the fields have their first values, so building the tab changes no setting.
QWidget *PrintWindow::buildSettingsTab()
{
    auto *page = new WallpaperPanel;
    page->setObjectName(QStringLiteral("Image8"));
    page->setWallpaper(Look::texture(Look::Tile::Wallpaper));

    m_pictureFrame = new WallpaperPanel(page);
    m_pictureFrame->setObjectName(QStringLiteral("Image2"));
    m_pictureFrame->setGeometry(10, 8, 206, 268);
    m_pictureFrame->setWallpaper(Look::texture(Look::Tile::Settings));
    m_ticketPicture = new TicketPicture(m_pictureFrame);
    m_ticketPicture->setObjectName(QStringLiteral("Kartka"));
    m_ticketPicture->move(28, 28);

    // The move buttons around the picture, by tag: 1 top, then clockwise.
    const QRect places[8] = {{28, 4, 150, 20},   {182, 4, 20, 20}, {182, 28, 20, 212}, {182, 244, 20, 20},
                             {28, 244, 150, 20}, {4, 244, 20, 20}, {4, 28, 20, 212},   {4, 4, 20, 20}};
    const char16_t *arrows[8] = {u"\u2191", u"\u2197", u"\u2192", u"\u2198",
                                 u"\u2193", u"\u2199", u"\u2190", u"\u2196"};
    for (int i = 0; i < 8; ++i) {
        const int tag = i + 1;
        // The text behind qPrintable lasts only until this statement ends; button copies it into
        // the object name before then.
        m_moveButtons[i] = button(qPrintable(QStringLiteral("sb%1").arg(tag)), places[i], m_pictureFrame,
                                  QString::fromUtf16(arrows[i]));
        m_moveButtons[i]->setProperty("Tag", tag);
        // A button held down keeps sending clicks, and each one moves the ticket by another step.
        m_moveButtons[i]->setAutoRepeat(true);
        // The tag is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(m_moveButtons[i], &QPushButton::clicked, this, [this, tag] { moveTicket(tag); });
    }

    m_leftCaption = label("Label19", QRect(232, 12, 120, 22), page);
    m_leftLabel = label("Label22", QRect(352, 12, 110, 22), page);
    m_topCaption = label("Label21", QRect(232, 38, 120, 22), page);
    m_topLabel = label("Label23", QRect(352, 38, 110, 22), page);
    m_leftLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_topLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_orientationButton = button("btnorient", QRect(232, 70, 190, 30), page);
    m_orientationButton->setCheckable(true);
    // clicked comes from a press, not from setChecked, so prepareForSystem can show the stored
    // orientation without applying the placement again. The step and form buttons rely on the same
    // difference.
    connect(m_orientationButton, &QPushButton::clicked, this, &PrintWindow::turnTicket);

    m_stepCaption = label("Label24", QRect(232, 112, 200, 22), page);
    m_fineStepButton = button("b1", QRect(232, 136, 60, 28), page, QStringLiteral("  0,1"));
    m_millimetreStepButton = button("b2", QRect(297, 136, 60, 28), page, QStringLiteral("    1"));
    m_coarseStepButton = button("b3", QRect(362, 136, 60, 28), page, QStringLiteral("   10"));
    // A QButtonGroup is exclusive by default: checking one step releases the other two.
    m_steps = new QButtonGroup(this);
    for (GradientButton *b : {m_fineStepButton, m_millimetreStepButton, m_coarseStepButton}) {
        b->setCheckable(true);
        m_steps->addButton(b);
    }
    m_millimetreStepButton->setChecked(true);
    connect(m_fineStepButton, &QPushButton::clicked, this, &PrintWindow::setFineStep);
    connect(m_millimetreStepButton, &QPushButton::clicked, this, &PrintWindow::setMillimetreStep);
    connect(m_coarseStepButton, &QPushButton::clicked, this, &PrintWindow::setCoarseStep);

    m_correctionCaption = label("lCorr", QRect(232, 178, 200, 22), page);
    m_horizontalCaption = label("lHor", QRect(232, 204, 70, 26), page);
    // The value counts thousandths: 1000 means no correction and 1005 means half a per cent more.
    // The lower limit of 1 keeps the factor above zero.
    m_horizontalCorrection = spin("eCorrHor", QRect(306, 204, 90, 26), page, 1, 9999, 1000);
    m_verticalCaption = label("lVert", QRect(232, 236, 70, 26), page);
    m_verticalCorrection = spin("eCorrVer", QRect(306, 236, 90, 26), page, 1, 9999, 1000);
    // The captions beside the boxes are what a screen reader says for them.
    m_horizontalCaption->setBuddy(m_horizontalCorrection);
    m_verticalCaption->setBuddy(m_verticalCorrection);
    connect(m_horizontalCorrection, &QSpinBox::valueChanged, this, &PrintWindow::setHorizontalCorrection);
    connect(m_verticalCorrection, &QSpinBox::valueChanged, this, &PrintWindow::setVerticalCorrection);

    m_testPageButton = button("OK", QRect(10, ButtonRow, 100, 30), page);
    m_testPreviewButton =
        button("NahledTest", QRect(116, ButtonRow, 100, 30), page, QStringLiteral("Náhled"));
    m_settingsCloseButton = button("NOK", QRect(426, ButtonRow, 100, 30), page);
    connect(m_testPageButton, &QPushButton::clicked, this, &PrintWindow::printTestPage);
    connect(m_testPreviewButton, &QPushButton::clicked, this, &PrintWindow::previewTestPage);
    connect(m_settingsCloseButton, &QPushButton::clicked, this, &PrintWindow::closeSettingsTab);

    // The old and new ticket forms: kept in the settings, never shown, no effect on printing.
    m_newFormButton = button("SpeedButton6", QRect(440, 70, 40, 30), page, QStringLiteral("Nowy"));
    m_oldFormButton = button("SpeedButton7", QRect(484, 70, 40, 30), page, QStringLiteral("Stary"));
    m_forms = new QButtonGroup(this);
    for (GradientButton *b : {m_newFormButton, m_oldFormButton}) {
        b->setCheckable(true);
        b->hide();
        m_forms->addButton(b);
    }
    connect(m_newFormButton, &QPushButton::clicked, this, &PrintWindow::chooseNewForm);
    connect(m_oldFormButton, &QPushButton::clicked, this, &PrintWindow::chooseOldForm);
    return page;
}

QWidget *PrintWindow::buildTicketsTab()
{
    auto *page = new WallpaperPanel;
    page->setObjectName(QStringLiteral("Image1"));
    page->setWallpaper(Look::texture(Look::Tile::Wallpaper));

    m_blanksCaption = label("Label12", QRect(16, 18, 170, 22), page);
    m_blanksLabel = label("Label13", QRect(190, 18, 90, 22), page);
    m_blanksLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_firstBlankCaption = label("Label9", QRect(16, 52, 170, 26), page);
    // The range of 1 to 1 only holds the place until prepareForSystem knows how many blanks there
    // are.
    m_firstBlank = spin("UpDown1", QRect(190, 52, 90, 26), page, 1, 1, 1);
    m_lastBlankCaption = label("Label10", QRect(16, 86, 170, 26), page);
    m_lastBlank = spin("UpDown2", QRect(190, 86, 90, 26), page, 1, 1, 1);
    m_firstBlankCaption->setBuddy(m_firstBlank);
    m_lastBlankCaption->setBuddy(m_lastBlank);

    // Takes the member pointers by reference and fills them itself, so each call below creates one
    // toggle together with its caption.
    const auto toggle = [&](BoxToggle *&b, const char *name, bool marksWhenPressed, QLabel *&l,
                            const char *labelName, int y) {
        b = new BoxToggle(marksWhenPressed, page);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(QRect(310, y, 28, 28));
        l = label(labelName, QRect(346, y, 180, 28), page);
        l->setBuddy(b);
    };
    toggle(m_fullSystemToggle, "btnSysPelny", true, m_fullSystemCaption, "Label20", 18);
    toggle(m_extraDrawToggle, "btnLigaAng", true, m_extraDrawCaption, "Label2", 54);
    // The "Sance" box is marked while its toggle is released.
    toggle(m_chanceToggle, "btnLigaPol", false, m_chanceCaption, "Label3", 90);
    toggle(m_otherToggle, "btnInne", true, m_otherCaption, "Label4", 126);

    m_lineCaption = label("Label1", QRect(16, 150, 260, 22), page);
    // Counted in tenths of a millimetre, so the starting 7 is a line of 0.7 mm. The thickness is
    // not written to settings(): a new window begins at 7 again.
    m_lineThickness = spin("glinii", QRect(16, 176, 70, 26), page, 5, 20, 7);
    label("Label5", QRect(94, 176, 90, 26), page, QStringLiteral("* 0,1 mm"));
    m_lineCaption->setBuddy(m_lineThickness);
    connect(m_lineThickness, &QSpinBox::valueChanged, this, &PrintWindow::setLineThickness);

    m_printTicketsButton = button("GradBtn1", QRect(10, ButtonRow, 100, 30), page);
    m_ticketsPreviewButton =
        button("NahledTikety", QRect(116, ButtonRow, 100, 30), page, QStringLiteral("Náhled"));
    m_ticketsCloseButton = button("GradBtn2", QRect(426, ButtonRow, 100, 30), page);
    connect(m_printTicketsButton, &QPushButton::clicked, this, &PrintWindow::printTickets);
    connect(m_ticketsPreviewButton, &QPushButton::clicked, this, &PrintWindow::previewTickets);
    connect(m_ticketsCloseButton, &QPushButton::clicked, this, &PrintWindow::saveAndClose);
    return page;
}

QWidget *PrintWindow::buildListingTab()
{
    auto *page = new WallpaperPanel;
    page->setObjectName(QStringLiteral("Image4"));
    page->setWallpaper(Look::texture(Look::Tile::Wallpaper));

    m_pagesCaption = label("Label36", QRect(16, 18, 170, 22), page);
    m_pagesLabel = label("Label37", QRect(190, 18, 90, 22), page);
    m_pagesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_firstPageCaption = label("Label34", QRect(16, 52, 170, 26), page);
    // Both page fields start as 1 to 1 here too and get their real range in prepareForSystem.
    m_firstPage = spin("UpDown11", QRect(190, 52, 90, 26), page, 1, 1, 1);
    m_lastPageCaption = label("Label35", QRect(16, 86, 170, 26), page);
    m_lastPage = spin("UpDown12", QRect(190, 86, 90, 26), page, 1, 1, 1);

    m_topMarginCaption = label("Label38", QRect(310, 52, 120, 26), page);
    m_topMargin =
        spin("UpDown9", QRect(434, 52, 90, 26), page, Print::MarginFieldMin, Print::MarginFieldMax, 0);
    m_leftMarginCaption = label("Label39", QRect(310, 86, 120, 26), page);
    m_leftMargin =
        spin("UpDown10", QRect(434, 86, 90, 26), page, Print::MarginFieldMin, Print::MarginFieldMax, 0);
    auto *unit = label("Label40", QRect(434, 116, 90, 22), page, QStringLiteral("(mm)"));
    unit->setAlignment(Qt::AlignCenter);
    // The captions beside the boxes are what a screen reader says for them.
    m_firstPageCaption->setBuddy(m_firstPage);
    m_lastPageCaption->setBuddy(m_lastPage);
    m_topMarginCaption->setBuddy(m_topMargin);
    m_leftMarginCaption->setBuddy(m_leftMargin);
    // Connected only after both margin fields exist, because storeMargins reads the two of them
    // whichever one changed.
    connect(m_topMargin, &QSpinBox::valueChanged, this, &PrintWindow::storeMargins);
    connect(m_leftMargin, &QSpinBox::valueChanged, this, &PrintWindow::storeMargins);

    m_printListingButton = button("GradBtn3", QRect(10, ButtonRow, 100, 30), page);
    m_listingPreviewButton =
        button("NahledSystemy", QRect(116, ButtonRow, 100, 30), page, QStringLiteral("Náhled"));
    m_listingCloseButton = button("GradBtn4", QRect(426, ButtonRow, 100, 30), page);
    connect(m_printListingButton, &QPushButton::clicked, this, &PrintWindow::printListing);
    connect(m_listingPreviewButton, &QPushButton::clicked, this, &PrintWindow::previewListing);
    connect(m_listingCloseButton, &QPushButton::clicked, this, &PrintWindow::closeListingTab);
    return page;
}

void PrintWindow::measurePrinter()
{
    // Without an installed printer Qt hands out a PDF printer that has no file to write to: the
    // window then works as a PDF printer of its own, so nothing is printed at 0,0.
    const bool noPrinter =
        m_printer.outputFormat() == QPrinter::PdfFormat && m_printer.outputFileName().isEmpty();
    Print::PrinterMeasure m;
    if (!noPrinter) {
        // The printable area the driver reports, printed full page: its corner is where every
        // offset counts from. Its size in whole millimetres; the scale from the device's own
        // resolution, which the whole-millimetre size would blur by up to a quarter per cent.
        const PrinterArea::Area area = PrinterArea::prepare(m_printer);
        // With a resolution of 0 the divisions below have no meaning. The measure then stays as it
        // was constructed, and the validity check that follows decides.
        if (area.dpi > 0) {
            // Device units to millimetres through the inch: a width of 4961 units at 600 dpi gives
            // 210.02, rounded to 210.
            m.widthMm = Print::roundHalfEven(area.printable.width() * 25.4 / area.dpi);
            m.heightMm = Print::roundHalfEven(area.printable.height() * 25.4 / area.dpi);
            // At 600 dpi this is about 23.62 units to a millimetre, the same in both directions
            // because the area carries a single resolution.
            m.unitsPerMmX = area.dpi / 25.4;
            m.unitsPerMmY = area.dpi / 25.4;
            m.dpi = area.dpi;
        }
    }
    // A printer whose measure is not valid is treated like a missing one. runJob and preview both
    // follow this flag, so a job is drawn to the same kind of target it was measured for.
    m_pdfFallback = noPrinter || !m.isValid();
    if (m_pdfFallback) {
        m = Print::pdfA4Measure();
        m_statusLabel->setText(
            QStringLiteral("Není nainstalována žádná tiskárna: tisk půjde do souboru PDF."));
    } else {
        m_statusLabel->clear();
    }
    // Only the measured part is replaced; the correction factors in m_scale are separate and stay
    // as the fields set them.
    m_scale.measure = m;
}

void PrintWindow::setTicketGeometry()
{
    // The geometry is a value derived from the line field and does not follow it by itself. After
    // a change the picture has to be redrawn too, as setLineThickness does.
    m_geometry = Print::TicketGeometry::withLineField(m_lineThickness->value());
}

// Brings the window in line with the settings and the columns selected now. The counts are taken
// only here, while the jobs read the table at the moment of printing, so call it again after the
// selection has changed.
void PrintWindow::prepareForSystem(const QString &)
{
    LoadSettings();
    const Settings &s = settings();
    // The correction fields follow the file too, so what is printed and what is saved never differ.
    m_horizontalCorrection->setValue(s.HorCorr);
    // These two calls may emit changes on purpose, so that the handlers carry new values into
    // m_scale. An unchanged value emits nothing, and m_scale then already holds its factor.
    m_verticalCorrection->setValue(s.VerCorr);
    m_orientationButton->setChecked(s.Orientacja);
    // The step is not a stored setting. It returns to one millimetre together with its button,
    // because setChecked alone would not run setMillimetreStep.
    m_step = 1.0;
    m_millimetreStepButton->setChecked(true);
    (s.Blankiet ? m_newFormButton : m_oldFormButton)->setChecked(true);
    showPlacement();

    const int selected = m_system.table().selectedCount();
    m_blanks = Print::blankCount(selected);
    // The listing's length follows from the number of blanks, not directly from the number of
    // columns, so the blanks have to be counted first.
    m_pages = Print::listingPageCount(m_blanks);
    m_blanksLabel->setText(QString::number(m_blanks));
    m_pagesLabel->setText(QString::number(m_pages));
    setRangeQuietly(m_firstBlank, 1, m_blanks, 1);
    // The last field starts at the highest number, so the whole job is chosen at first: with 5
    // blanks the fields read 1 and 5. With 0 blanks both are held at 1, as a spin box cannot show
    // an empty range.
    setRangeQuietly(m_lastBlank, 1, m_blanks, std::max(1, m_blanks));
    setRangeQuietly(m_firstPage, 1, m_pages, 1);
    setRangeQuietly(m_lastPage, 1, m_pages, std::max(1, m_pages));
    // One test serves the listing's buttons as well, since its pages are counted from the blanks.
    // The test page needs no selection and keeps its buttons enabled.
    const bool any = m_blanks > 0;
    for (QWidget *w :
         {static_cast<QWidget *>(m_printTicketsButton), static_cast<QWidget *>(m_ticketsPreviewButton),
          static_cast<QWidget *>(m_printListingButton), static_cast<QWidget *>(m_listingPreviewButton)})
        w->setEnabled(any);
}

void PrintWindow::applyPlacement()
{
    Print::ApplyPlacement(settings());
}

// Refreshes both offset labels and the picture from settings(). Code that changes the placement
// there has to call this afterwards, as nothing watches the settings for changes.
void PrintWindow::showPlacement()
{
    const Print::PagePoint at = Print::currentOffsets(settings());
    const QLocale locale = numbers();
    const auto mm = [&](double v) {
        // One decimal, padded on the left to eight characters: 12.5 becomes four spaces, "12,5"
        // and the unit.
        return locale.toString(v, 'f', 1).rightJustified(8, QLatin1Char(' ')) + QStringLiteral(" mm");
    };
    m_leftLabel->setText(mm(at.x));
    m_topLabel->setText(mm(at.y));
    drawPicture();
}

void PrintWindow::drawPicture()
{
    // Only the measure is passed, without the correction factors, so the picture shows the nominal
    // placement. That is why the correction handlers do not redraw it.
    m_ticketPicture->setTicks(Print::previewTicks(settings().ticketLayout, m_geometry, m_scale.measure,
                                                  TicketPicture::PictureWidth, TicketPicture::PictureHeight));
}

void PrintWindow::turnTicket()
{
    // The flag has to be in the settings first, because they are all that applyPlacement hands on.
    // Only then do the labels and the picture have the new placement to show.
    settings().Orientacja = m_orientationButton->isChecked();
    applyPlacement();
    showPlacement();
}

// Moves the ticket by m_step millimetres in the direction of the tag, so tag 3 with the coarse
// step goes 10 mm towards the right. The change lives in the settings in memory until the window
// saves them.
void PrintWindow::moveTicket(int tag)
{
    Print::moveTicket(settings(), tag, m_step);
    showPlacement();
}

// Changes only how far the next press of a move button goes; the ticket stays where it is. The two
// methods below work the same way with their own distances.
void PrintWindow::setFineStep()
{
    m_step = 0.1;
    showPlacement();
}

void PrintWindow::setMillimetreStep()
{
    m_step = 1.0;
    showPlacement();
}

void PrintWindow::setCoarseStep()
{
    m_step = 10.0;
    showPlacement();
}

// Keeps the setting and the scale in step: 1005 is stored as it is and becomes a factor of 1.005.
// Changing one without the other would print something different from what is saved.
void PrintWindow::setHorizontalCorrection(int value)
{
    settings().HorCorr = value;
    m_scale.horizontalFactor = value * 0.001;
}

void PrintWindow::setVerticalCorrection(int value)
{
    settings().VerCorr = value;
    m_scale.verticalFactor = value * 0.001;
}

void PrintWindow::setLineThickness(int)
{
    setTicketGeometry();
    drawPicture();
}

void PrintWindow::chooseNewForm()
{
    // True when the new form is pressed or when neither is, so the new form is the default.
    // Pressing the old one releases the new one through the group and gives false.
    settings().Blankiet = m_newFormButton->isChecked() || !m_oldFormButton->isChecked();
    showPlacement();
}

void PrintWindow::chooseOldForm()
{
    settings().Blankiet = m_newFormButton->isChecked() || !m_oldFormButton->isChecked();
    showPlacement();
}

// Turns the millimetres back into device units with the present scale, corrections included.
void PrintWindow::storeMargins()
{
    // Left comes first, then top. Both are plain integers, so swapping them would compile and
    // exchange the margins without a warning.
    Print::storeListingMargins(settings(), m_scale, {m_leftMargin->value(), m_topMargin->value()});
}

// Put together anew for each job, so a move, a correction or a line change made just before is
// already in it. Tickets and the test page share it, which makes the test page show the placement
// the tickets will get.
Print::TicketSetup PrintWindow::ticketSetup() const
{
    return {m_scale, settings().ticketLayout, m_geometry};
}

// The margins come from the fields in whole millimetres, not from the device units kept in the
// settings.
Print::ListingSetup PrintWindow::listingSetup() const
{
    return {m_scale, m_leftMargin->value(), m_topMargin->value()};
}

Print::PrintJob PrintWindow::ticketJob(const Print::Selection &selected) const
{
    // The toggles go in as pressed or released, not as marked or unmarked. For the "Sance" box
    // pressed therefore means no mark, the opposite of its two neighbours.
    const Print::ExtraToggles toggles{m_fullSystemToggle->isChecked(), m_extraDrawToggle->isChecked(),
                                      m_chanceToggle->isChecked()};
    Print::PrintJob job = Print::ticketJob(m_system.table(), selected, ticketSetup(), toggles,
                                           m_firstBlank->value(), m_lastBlank->value());
    // The name is added here because the job builder is not given the system's file. Tickets and
    // listing pass different kinds, so the name can tell them apart.
    job.name = Print::jobName(Print::JobKind::Tickets, m_systemFile);
    return job;
}

Print::PrintJob PrintWindow::listingJob(const Print::Selection &selected) const
{
    Print::PrintJob job = Print::listingJob(m_system.table(), selected, listingSetup(), m_firstPage->value(),
                                            m_lastPage->value());
    job.name = Print::jobName(Print::JobKind::Listing, m_systemFile);
    return job;
}

// A supplied canvas comes first, then the PDF file, then the real printer. Exactly one branch
// draws and fills the status, and a failure ends in one message.
void PrintWindow::runJob(const Print::PrintJob &job)
{
    QString pdfFile;
    if (!m_canvas && m_pdfFallback) {
        // The file is chosen before the progress window starts and before anything is drawn, so
        // cancelling, or having no chooser set, ends the job quietly with no trace.
        pdfFile = m_pdfChooser ? m_pdfChooser(this) : QString();
        if (pdfFile.isEmpty())
            return;
    }
    // Long jobs show how far they are; the job still runs to its end without letting input through.
    ProgressWindow *progress = job.pageCount > 50 ? m_progress.data() : nullptr;
    Print::PageProgress onPage;
    if (progress) {
        progress->start(job.pageCount);
        // Both numbers passed in are ignored: one call is one step, counted against the total
        // given to start.
        onPage = [progress](int, int) { progress->step(); };
    }
    Status status;
    if (m_canvas) {
        status = Print::drawJob(*m_canvas, job, onPage);
    } else if (m_pdfFallback) {
        // The canvas lives only in this block, so it is already destroyed when a message about the
        // file appears. The printer's canvas below ends the same way.
        PdfFileCanvas canvas(pdfFile);
        status = Print::drawJob(canvas, job, onPage);
    } else {
        PainterCanvas canvas(m_printer);
        status = Print::drawJob(canvas, job, onPage);
    }
    // Finished before the status is looked at, so a failed job does not leave the progress window
    // open behind the message.
    if (progress)
        progress->finish();
    if (status)
        return;
    // A file that could not be written is a save like any other: its name and the system's reason.
    // A printer that cannot start the job gets text 150; one that refuses it, or takes it and does
    // not print it, says so with the printer's name and the print system's reason.
    if (!m_canvas && m_pdfFallback)
        showMessage(pdfNotSaved(pdfFile, status.error()), Message::OkOnly);
    else
        showMessage(m_canvas ? Texts::at(Texts::JobFailed) : status.error(), Message::OkOnly);
}

// Shows the same job that printing would draw, without going through runJob: no file is asked for
// and no progress is shown. A hook, when set, receives the job in place of the dialog.
void PrintWindow::preview(const Print::PrintJob &job)
{
    if (m_previewHook) {
        m_previewHook(job);
        return;
    }
    // Declared outside the condition because target may point to it for as long as the dialog is
    // open.
    QPrinter pdf(QPrinter::HighResolution);
    QPrinter *target = &m_printer;
    if (m_pdfFallback) {
        setUpPdfPrinter(pdf);
        target = &pdf;
    }
    // The preview lays its pages out as the printer stands: full page, from the printable corner.
    (void)PrinterArea::prepare(*target);
    QPrintPreviewDialog dialog(target, this);
    dialog.setWindowTitle(Texts::at(Texts::Caption));
    // The dialog may ask for the pages more than once, so each request gets a canvas of its own.
    // The job is captured by reference, which holds because exec does not return before the dialog
    // is closed.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&job](QPrinter *printer) {
        PainterCanvas canvas(*printer);
        // The preview's printer is always ready; a refused start shows an empty preview.
        if (canvas.begin())
            Print::drawPages(canvas, job);
        (void)canvas.end();
    });
    dialog.resize(900, 700);
    dialog.exec();
}

void PrintWindow::printTestPage()
{
    // Any answer other than OK, including closing the question, prints nothing. The preview uses
    // no paper and does not ask.
    if (showMessage(Texts::at(Texts::AskTest), Message::OkCancel) != Message::Ok)
        return;
    runJob(Print::testJob(ticketSetup()));
}

void PrintWindow::previewTestPage()
{
    preview(Print::testJob(ticketSetup()));
}

void PrintWindow::printTickets()
{
    // The button is disabled in this case, but the method checks for itself, so a call from
    // elsewhere cannot start an empty job either.
    if (m_blanks == 0)
        return;
    // The columns are read at the moment of the click. The temporary selection lives until the
    // whole statement ends, so it outlasts the drawing even if the job refers to it; splitting the
    // line must keep that.
    runJob(ticketJob(Print::selectedColumns(m_system.table())));
}

void PrintWindow::previewTickets()
{
    if (m_blanks == 0)
        return;
    // The same lifetime holds here: the preview dialog runs inside this statement, with the
    // selection still alive.
    preview(ticketJob(Print::selectedColumns(m_system.table())));
}

void PrintWindow::printListing()
{
    // Tests the page count and not the blanks, as the listing is measured in pages. The preview
    // below has the same guard.
    if (m_pages == 0)
        return;
    runJob(listingJob(Print::selectedColumns(m_system.table())));
}

void PrintWindow::previewListing()
{
    if (m_pages == 0)
        return;
    preview(listingJob(Print::selectedColumns(m_system.table())));
}

// Needs no save of its own: QDialog::reject goes through the virtual done, which stores the
// settings. Closing this tab therefore keeps the changes, although the call is named reject.
void PrintWindow::closeSettingsTab()
{
    reject();
}

void PrintWindow::saveAndClose()
{
    // This tab's Konec saves once more before closing; closing saves again and reports a failure.
    (void)SaveSettings();
    reject();
}

void PrintWindow::closeListingTab()
{
    reject();
}

// The common exit for the close buttons, Escape and the title bar. The result makes no difference
// to saving, so there is no way out here that drops the changes. Saving comes first, so that a
// message about it appears over a window that is still open.
void PrintWindow::done(int result)
{
    saveOnClose();
    TexturedDialog::done(result);
}

void PrintWindow::saveOnClose()
{
    // A failure is reported but does not stop the closing, as done goes on to the base class
    // either way.
    const Status saved = SaveSettings();
    // The calibration stays in memory; the user hears why the file did not take it.
    if (!saved)
        showMessage(saved.error(), Message::OkOnly);
}
