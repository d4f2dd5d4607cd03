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
constexpr int ButtonRow = 282;

QFont labelFont(int pixelSize, bool bold = true)
{
    return Look::font(Look::Face::Sans, pixelSize, bold);
}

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
    p.setPen(QPen(Qt::black, 0));
    for (const QLine &line : m_ticks)
        p.drawLine(line);
}

BoxToggle::BoxToggle(bool marksWhenPressed, QWidget *parent)
    : GradientButton(QString(), parent), m_marksWhenPressed(marksWhenPressed)
{
    setCheckable(true);
}

void BoxToggle::paintEvent(QPaintEvent *event)
{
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
    const QRectF box(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(box);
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
    if (m_wallpaper.isNull())
        return;
    QPainter p(this);
    Look::tile(p, m_wallpaper, width(), height());
}

PrintWindow::PrintWindow(CurrentSystem &system, QPrinter &printer, QWidget *parent)
    : TexturedDialog(parent), m_system(system), m_printer(printer), m_pdfChooser(defaultPdfChooser)
{
    setObjectName(QStringLiteral("Drukfrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ClientWidth, ClientHeight);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setGeometry(8, 8, ClientWidth - 16, 356);
    TabbedNotebook1->setFont(labelFont(13));
    TabbedNotebook1->addTab(buildSettingsTab(), QString());
    TabbedNotebook1->addTab(buildTicketsTab(), QString());
    TabbedNotebook1->addTab(buildListingTab(), QString());

    lStatus = new QLabel(this);
    lStatus->setObjectName(QStringLiteral("lStatus"));
    lStatus->setFont(labelFont(12));
    lStatus->setGeometry(12, 368, ClientWidth - 24, 28);
    lStatus->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));

    // FormCreate
    setWindowTitle(Texts::at(Texts::Caption));
    TabbedNotebook1->setTabText(0, Texts::at(Texts::SettingsTab));
    TabbedNotebook1->setTabText(1, Texts::at(Texts::TicketsTab));
    TabbedNotebook1->setTabText(2, Texts::at(Texts::ListingTab));
    TabbedNotebook1->setCurrentIndex(0);
    Label19->setText(Texts::at(Texts::LeftOffset));
    Label21->setText(Texts::at(Texts::TopOffset));
    lCorr->setText(Texts::at(Texts::Correction));
    lHor->setText(Texts::at(Texts::CorrectionHor));
    lVert->setText(Texts::at(Texts::CorrectionVert));
    Label24->setText(Texts::at(Texts::Steps));
    btnorient->setText(Texts::at(Texts::Orientation));
    OK->setText(Texts::at(Texts::PrinterTest));
    OK->setToolTip(Texts::at(Texts::PrinterTestHint));
    NOK->setText(Texts::at(Texts::PrintClose));
    NOK->setToolTip(QStringLiteral("Zamknij okno"));
    Label12->setText(Texts::at(Texts::BlankCount));
    Label9->setText(Texts::at(Texts::FromBlank));
    Label10->setText(Texts::at(Texts::ToBlank));
    Label1->setText(Texts::at(Texts::LineThickness));
    GradBtn1->setText(Texts::at(Texts::PrintButton));
    GradBtn1->setToolTip(Texts::at(Texts::PrintTicketsHint));
    GradBtn2->setText(Texts::at(Texts::PrintClose));
    GradBtn2->setToolTip(Texts::at(Texts::CloseHint));
    Label36->setText(Texts::at(Texts::PageCount));
    Label34->setText(Texts::at(Texts::FromPage));
    Label35->setText(Texts::at(Texts::ToPage));
    GradBtn3->setText(Texts::at(Texts::PrintButton));
    GradBtn3->setToolTip(Texts::at(Texts::PrintListingHint));
    GradBtn4->setText(Texts::at(Texts::ListingClose));
    GradBtn4->setToolTip(Texts::at(Texts::CloseHint));
    Label38->setText(Texts::at(Texts::TopOffset));
    Label39->setText(Texts::at(Texts::LeftOffset));
    // The three ticket boxes are named as the ticket prints them.
    Label20->setText(QStringLiteral("System"));
    Label2->setText(QStringLiteral("Mimoradna Losar"));
    Label3->setText(QStringLiteral("Sance"));
    btnInne->hide();
    Label4->hide();

    StyleButtons(this, Qt::white, QColor(221, 209, 165), QColor(144, 144, 139));
    setTexture(Look::texture(Look::Tile::Main));

    LoadSettings();
    eCorrHor->setValue(settings().HorCorr);
    eCorrVer->setValue(settings().VerCorr);
    m_scale.setCorrections(eCorrHor->value(), eCorrVer->value());

    MeasurePrinter();
    SetTicketGeometry();
    // The stored margins are device units; the fields show them as millimetres without storing.
    const Print::ListingMargins margins = Print::listingMargins(settings(), m_scale);
    setQuietly(UpDown9, margins.topMm);
    setQuietly(UpDown10, margins.leftMm);
}

PrintWindow::~PrintWindow() = default;

QWidget *PrintWindow::buildSettingsTab()
{
    auto *page = new WallpaperPanel;
    page->setObjectName(QStringLiteral("Image8"));
    page->setWallpaper(Look::texture(Look::Tile::Wallpaper));

    Image2 = new WallpaperPanel(page);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(10, 8, 206, 268);
    Image2->setWallpaper(Look::texture(Look::Tile::Konfig));
    Kartka = new TicketPicture(Image2);
    Kartka->setObjectName(QStringLiteral("Kartka"));
    Kartka->move(28, 28);

    // The move buttons around the picture, by tag: 1 top, then clockwise.
    const QRect places[8] = {{28, 4, 150, 20},   {182, 4, 20, 20}, {182, 28, 20, 212}, {182, 244, 20, 20},
                             {28, 244, 150, 20}, {4, 244, 20, 20}, {4, 28, 20, 212},   {4, 4, 20, 20}};
    const char16_t *arrows[8] = {u"\u2191", u"\u2197", u"\u2192", u"\u2198",
                                 u"\u2193", u"\u2199", u"\u2190", u"\u2196"};
    for (int i = 0; i < 8; ++i) {
        const int tag = i + 1;
        sb[i] = button(qPrintable(QStringLiteral("sb%1").arg(tag)), places[i], Image2,
                       QString::fromUtf16(arrows[i]));
        sb[i]->setProperty("Tag", tag);
        sb[i]->setAutoRepeat(true);
        connect(sb[i], &QPushButton::clicked, this, [this, tag] { Image8Click(tag); });
    }

    Label19 = label("Label19", QRect(232, 12, 120, 22), page);
    Label22 = label("Label22", QRect(352, 12, 110, 22), page);
    Label21 = label("Label21", QRect(232, 38, 120, 22), page);
    Label23 = label("Label23", QRect(352, 38, 110, 22), page);
    Label22->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label23->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    btnorient = button("btnorient", QRect(232, 70, 190, 30), page);
    btnorient->setCheckable(true);
    connect(btnorient, &QPushButton::clicked, this, &PrintWindow::btnorientClick);

    Label24 = label("Label24", QRect(232, 112, 200, 22), page);
    b1 = button("b1", QRect(232, 136, 60, 28), page, QStringLiteral("  0,1"));
    b2 = button("b2", QRect(297, 136, 60, 28), page, QStringLiteral("    1"));
    b3 = button("b3", QRect(362, 136, 60, 28), page, QStringLiteral("   10"));
    m_steps = new QButtonGroup(this);
    for (GradientButton *b : {b1, b2, b3}) {
        b->setCheckable(true);
        m_steps->addButton(b);
    }
    b2->setChecked(true);
    connect(b1, &QPushButton::clicked, this, &PrintWindow::b1Click);
    connect(b2, &QPushButton::clicked, this, &PrintWindow::b2Click);
    connect(b3, &QPushButton::clicked, this, &PrintWindow::b3Click);

    lCorr = label("lCorr", QRect(232, 178, 200, 22), page);
    lHor = label("lHor", QRect(232, 204, 70, 26), page);
    eCorrHor = spin("eCorrHor", QRect(306, 204, 90, 26), page, 1, 9999, 1000);
    lVert = label("lVert", QRect(232, 236, 70, 26), page);
    eCorrVer = spin("eCorrVer", QRect(306, 236, 90, 26), page, 1, 9999, 1000);
    connect(eCorrHor, &QSpinBox::valueChanged, this, &PrintWindow::eCorrHorChange);
    connect(eCorrVer, &QSpinBox::valueChanged, this, &PrintWindow::eCorrVerChange);

    OK = button("OK", QRect(10, ButtonRow, 100, 30), page);
    NahledTest = button("NahledTest", QRect(116, ButtonRow, 100, 30), page, QStringLiteral("Náhled"));
    NOK = button("NOK", QRect(426, ButtonRow, 100, 30), page);
    connect(OK, &QPushButton::clicked, this, &PrintWindow::SpeedButton13Click);
    connect(NahledTest, &QPushButton::clicked, this, &PrintWindow::NahledTestClick);
    connect(NOK, &QPushButton::clicked, this, &PrintWindow::SpeedButton14Click);

    // The old and new ticket forms: kept in the settings, never shown, no effect on printing.
    SpeedButton6 = button("SpeedButton6", QRect(440, 70, 40, 30), page, QStringLiteral("Nowy"));
    SpeedButton7 = button("SpeedButton7", QRect(484, 70, 40, 30), page, QStringLiteral("Stary"));
    m_forms = new QButtonGroup(this);
    for (GradientButton *b : {SpeedButton6, SpeedButton7}) {
        b->setCheckable(true);
        b->hide();
        m_forms->addButton(b);
    }
    connect(SpeedButton6, &QPushButton::clicked, this, &PrintWindow::SpeedButton6Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &PrintWindow::SpeedButton7Click);
    return page;
}

QWidget *PrintWindow::buildTicketsTab()
{
    auto *page = new WallpaperPanel;
    page->setObjectName(QStringLiteral("Image1"));
    page->setWallpaper(Look::texture(Look::Tile::Wallpaper));

    Label12 = label("Label12", QRect(16, 18, 170, 22), page);
    Label13 = label("Label13", QRect(190, 18, 90, 22), page);
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label9 = label("Label9", QRect(16, 52, 170, 26), page);
    UpDown1 = spin("UpDown1", QRect(190, 52, 90, 26), page, 1, 1, 1);
    Label10 = label("Label10", QRect(16, 86, 170, 26), page);
    UpDown2 = spin("UpDown2", QRect(190, 86, 90, 26), page, 1, 1, 1);

    const auto toggle = [&](BoxToggle *&b, const char *name, bool marksWhenPressed, QLabel *&l,
                            const char *labelName, int y) {
        b = new BoxToggle(marksWhenPressed, page);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(QRect(310, y, 28, 28));
        l = label(labelName, QRect(346, y, 180, 28), page);
        l->setBuddy(b);
    };
    toggle(btnSysPelny, "btnSysPelny", true, Label20, "Label20", 18);
    toggle(btnLigaAng, "btnLigaAng", true, Label2, "Label2", 54);
    // The "Sance" box is marked while its toggle is released.
    toggle(btnLigaPol, "btnLigaPol", false, Label3, "Label3", 90);
    toggle(btnInne, "btnInne", true, Label4, "Label4", 126);

    Label1 = label("Label1", QRect(16, 150, 260, 22), page);
    glinii = spin("glinii", QRect(16, 176, 70, 26), page, 5, 20, 7);
    label("Label5", QRect(94, 176, 90, 26), page, QStringLiteral("* 0,1 mm"));
    connect(glinii, &QSpinBox::valueChanged, this, &PrintWindow::gliniiChange);

    GradBtn1 = button("GradBtn1", QRect(10, ButtonRow, 100, 30), page);
    NahledTikety = button("NahledTikety", QRect(116, ButtonRow, 100, 30), page, QStringLiteral("Náhled"));
    GradBtn2 = button("GradBtn2", QRect(426, ButtonRow, 100, 30), page);
    connect(GradBtn1, &QPushButton::clicked, this, &PrintWindow::SpeedButton3Click);
    connect(NahledTikety, &QPushButton::clicked, this, &PrintWindow::NahledTiketyClick);
    connect(GradBtn2, &QPushButton::clicked, this, &PrintWindow::SpeedButton4Click);
    return page;
}

QWidget *PrintWindow::buildListingTab()
{
    auto *page = new WallpaperPanel;
    page->setObjectName(QStringLiteral("Image4"));
    page->setWallpaper(Look::texture(Look::Tile::Wallpaper));

    Label36 = label("Label36", QRect(16, 18, 170, 22), page);
    Label37 = label("Label37", QRect(190, 18, 90, 22), page);
    Label37->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label34 = label("Label34", QRect(16, 52, 170, 26), page);
    UpDown11 = spin("UpDown11", QRect(190, 52, 90, 26), page, 1, 1, 1);
    Label35 = label("Label35", QRect(16, 86, 170, 26), page);
    UpDown12 = spin("UpDown12", QRect(190, 86, 90, 26), page, 1, 1, 1);

    Label38 = label("Label38", QRect(310, 52, 120, 26), page);
    UpDown9 = spin("UpDown9", QRect(434, 52, 90, 26), page, Print::MarginFieldMin, Print::MarginFieldMax, 0);
    Label39 = label("Label39", QRect(310, 86, 120, 26), page);
    UpDown10 = spin("UpDown10", QRect(434, 86, 90, 26), page, Print::MarginFieldMin, Print::MarginFieldMax, 0);
    auto *unit = label("Label40", QRect(434, 116, 90, 22), page, QStringLiteral("(mm)"));
    unit->setAlignment(Qt::AlignCenter);
    connect(UpDown9, &QSpinBox::valueChanged, this, &PrintWindow::UpDown11Change);
    connect(UpDown10, &QSpinBox::valueChanged, this, &PrintWindow::UpDown11Change);

    GradBtn3 = button("GradBtn3", QRect(10, ButtonRow, 100, 30), page);
    NahledSystemy = button("NahledSystemy", QRect(116, ButtonRow, 100, 30), page, QStringLiteral("Náhled"));
    GradBtn4 = button("GradBtn4", QRect(426, ButtonRow, 100, 30), page);
    connect(GradBtn3, &QPushButton::clicked, this, &PrintWindow::SpeedButton1Click);
    connect(NahledSystemy, &QPushButton::clicked, this, &PrintWindow::NahledSystemyClick);
    connect(GradBtn4, &QPushButton::clicked, this, &PrintWindow::SpeedButton27Click);
    return page;
}

void PrintWindow::MeasurePrinter()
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
        if (area.dpi > 0) {
            m.widthMm = Print::roundHalfEven(area.printable.width() * 25.4 / area.dpi);
            m.heightMm = Print::roundHalfEven(area.printable.height() * 25.4 / area.dpi);
            m.unitsPerMmX = area.dpi / 25.4;
            m.unitsPerMmY = area.dpi / 25.4;
            m.dpi = area.dpi;
        }
    }
    m_pdfFallback = noPrinter || !m.isValid();
    if (m_pdfFallback) {
        m = Print::pdfA4Measure();
        lStatus->setText(QStringLiteral("Není nainstalována žádná tiskárna: tisk půjde do souboru PDF."));
    } else {
        lStatus->clear();
    }
    m_scale.measure = m;
}

void PrintWindow::SetTicketGeometry()
{
    m_geometry = Print::TicketGeometry::withLineField(glinii->value());
}

void PrintWindow::PrepareForSystem(const QString &)
{
    LoadSettings();
    const Settings &s = settings();
    // The correction fields follow the file too, so what is printed and what is saved never differ.
    eCorrHor->setValue(s.HorCorr);
    eCorrVer->setValue(s.VerCorr);
    btnorient->setChecked(s.Orientacja);
    m_step = 1.0;
    b2->setChecked(true);
    (s.Blankiet ? SpeedButton6 : SpeedButton7)->setChecked(true);
    ShowPlacement();

    const int selected = m_system.table().selectedCount();
    m_blanks = Print::blankCount(selected);
    m_pages = Print::listingPageCount(m_blanks);
    Label13->setText(QString::number(m_blanks));
    Label37->setText(QString::number(m_pages));
    setRangeQuietly(UpDown1, 1, m_blanks, 1);
    setRangeQuietly(UpDown2, 1, m_blanks, std::max(1, m_blanks));
    setRangeQuietly(UpDown11, 1, m_pages, 1);
    setRangeQuietly(UpDown12, 1, m_pages, std::max(1, m_pages));
    const bool any = m_blanks > 0;
    for (QWidget *w : {static_cast<QWidget *>(GradBtn1), static_cast<QWidget *>(NahledTikety),
                       static_cast<QWidget *>(GradBtn3), static_cast<QWidget *>(NahledSystemy)})
        w->setEnabled(any);
}

void PrintWindow::ApplyPlacement()
{
    Print::ApplyPlacement(settings());
}

void PrintWindow::ShowPlacement()
{
    const Print::PagePoint at = Print::currentOffsets(settings());
    const QLocale locale = numbers();
    const auto mm = [&](double v) {
        return locale.toString(v, 'f', 1).rightJustified(8, QLatin1Char(' ')) + QStringLiteral(" mm");
    };
    Label22->setText(mm(at.x));
    Label23->setText(mm(at.y));
    DrawPreview();
}

void PrintWindow::DrawPreview()
{
    Kartka->setTicks(Print::previewTicks(settings().ticketLayout, m_geometry, m_scale.measure,
                                         TicketPicture::PictureWidth, TicketPicture::PictureHeight));
}

void PrintWindow::btnorientClick()
{
    settings().Orientacja = btnorient->isChecked();
    ApplyPlacement();
    ShowPlacement();
}

void PrintWindow::Image8Click(int tag)
{
    Print::moveTicket(settings(), tag, m_step);
    ShowPlacement();
}

void PrintWindow::b1Click()
{
    m_step = 0.1;
    ShowPlacement();
}

void PrintWindow::b2Click()
{
    m_step = 1.0;
    ShowPlacement();
}

void PrintWindow::b3Click()
{
    m_step = 10.0;
    ShowPlacement();
}

void PrintWindow::eCorrHorChange(int value)
{
    settings().HorCorr = value;
    m_scale.horizontalFactor = value * 0.001;
}

void PrintWindow::eCorrVerChange(int value)
{
    settings().VerCorr = value;
    m_scale.verticalFactor = value * 0.001;
}

void PrintWindow::gliniiChange(int)
{
    SetTicketGeometry();
    DrawPreview();
}

void PrintWindow::SpeedButton6Click()
{
    settings().Blankiet = SpeedButton6->isChecked() || !SpeedButton7->isChecked();
    ShowPlacement();
}

void PrintWindow::SpeedButton7Click()
{
    settings().Blankiet = SpeedButton6->isChecked() || !SpeedButton7->isChecked();
    ShowPlacement();
}

void PrintWindow::UpDown11Change()
{
    Print::storeListingMargins(settings(), m_scale, {UpDown10->value(), UpDown9->value()});
}

Print::TicketSetup PrintWindow::ticketSetup() const
{
    return {m_scale, settings().ticketLayout, m_geometry};
}

Print::ListingSetup PrintWindow::listingSetup() const
{
    return {m_scale, UpDown10->value(), UpDown9->value()};
}

Print::PrintJob PrintWindow::ticketJob(const Print::Selection &selected) const
{
    const Print::ExtraToggles toggles{btnSysPelny->isChecked(), btnLigaAng->isChecked(),
                                      btnLigaPol->isChecked()};
    return Print::ticketJob(m_system.table(), selected, ticketSetup(), toggles, UpDown1->value(),
                            UpDown2->value());
}

Print::PrintJob PrintWindow::listingJob(const Print::Selection &selected) const
{
    return Print::listingJob(m_system.table(), selected, listingSetup(), UpDown11->value(),
                             UpDown12->value());
}

void PrintWindow::runJob(const Print::PrintJob &job)
{
    QString pdfFile;
    if (!m_canvas && m_pdfFallback) {
        pdfFile = m_pdfChooser ? m_pdfChooser(this) : QString();
        if (pdfFile.isEmpty())
            return;
    }
    // Long jobs show how far they are; the job still runs to its end without letting input through.
    ProgressWindow *progress = job.pageCount > 50 ? m_progress.data() : nullptr;
    Print::PageProgress onPage;
    if (progress) {
        progress->start(job.pageCount);
        onPage = [progress](int, int) { progress->step(); };
    }
    Status status;
    if (m_canvas) {
        status = Print::drawJob(*m_canvas, job, onPage);
    } else if (m_pdfFallback) {
        PdfFileCanvas canvas(pdfFile);
        status = Print::drawJob(canvas, job, onPage);
    } else {
        QPainterCanvas canvas(m_printer);
        status = Print::drawJob(canvas, job, onPage);
    }
    if (progress)
        progress->finish();
    if (status)
        return;
    // A file that could not be written is a save like any other: its name and the system's reason.
    // A printer that cannot start the job, or that refuses it once it is done, gets text 150.
    if (!m_canvas && m_pdfFallback)
        showMessage(pdfNotSaved(pdfFile, status.error()), Message::OkOnly);
    else
        showMessage(Texts::at(Texts::JobFailed), Message::OkOnly);
}

void PrintWindow::preview(const Print::PrintJob &job)
{
    if (m_previewHook) {
        m_previewHook(job);
        return;
    }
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
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&job](QPrinter *printer) {
        QPainterCanvas canvas(*printer);
        // The preview's printer is always ready; a refused start shows an empty preview.
        if (canvas.begin())
            Print::drawPages(canvas, job);
        (void)canvas.end();
    });
    dialog.resize(900, 700);
    dialog.exec();
}

void PrintWindow::SpeedButton13Click()
{
    if (showMessage(Texts::at(Texts::AskTest), Message::OkCancel) != Message::Ok)
        return;
    runJob(Print::testJob(ticketSetup()));
}

void PrintWindow::NahledTestClick()
{
    preview(Print::testJob(ticketSetup()));
}

void PrintWindow::SpeedButton3Click()
{
    if (m_blanks == 0)
        return;
    runJob(ticketJob(Print::selectedColumns(m_system.table())));
}

void PrintWindow::NahledTiketyClick()
{
    if (m_blanks == 0)
        return;
    preview(ticketJob(Print::selectedColumns(m_system.table())));
}

void PrintWindow::SpeedButton1Click()
{
    if (m_pages == 0)
        return;
    runJob(listingJob(Print::selectedColumns(m_system.table())));
}

void PrintWindow::NahledSystemyClick()
{
    if (m_pages == 0)
        return;
    preview(listingJob(Print::selectedColumns(m_system.table())));
}

void PrintWindow::SpeedButton14Click()
{
    reject();
}

void PrintWindow::SpeedButton4Click()
{
    // This tab's Konec saves once more before closing; closing saves again and reports a failure.
    (void)SaveSettings();
    reject();
}

void PrintWindow::SpeedButton27Click()
{
    reject();
}

void PrintWindow::done(int result)
{
    FormClose();
    TexturedDialog::done(result);
}

void PrintWindow::FormClose()
{
    const Status saved = SaveSettings();
    // The calibration stays in memory; the user hears why the file did not take it.
    if (!saved)
        showMessage(saved.error(), Message::OkOnly);
}
