#pragma once

#include "ui/Look.h"
#include "ui/ProgressWindow.h"
#include "print/PrintGeometry.h"
#include "print/PrintJobs.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CurrentSystem;
class QButtonGroup;
class QLabel;
class QPrinter;
class QSpinBox;
class QTabWidget;

// The small picture of the sheet on the settings tab: the 312 box positions of the ticket where
// the placement puts them. It stands for the printable page and ignores the corrections.
class TicketPicture : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PictureWidth = 150;
    static constexpr int PictureHeight = 212;

    explicit TicketPicture(QWidget *parent = nullptr);
    void setTicks(std::vector<QLine> ticks);
    const std::vector<QLine> &ticks() const { return m_ticks; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<QLine> m_ticks;
};

// A toggle of one extra box of the ticket. Pressed, it sits sunk and dark; released, raised and
// light. Inside, a small ticket box shows whether the box will be marked: with the printed stroke
// in it, or empty. Most boxes are marked while their toggle is pressed; "Sance" while it is not.
class BoxToggle : public GradientButton
{
    Q_OBJECT

public:
    BoxToggle(bool marksWhenPressed, QWidget *parent = nullptr);
    // Whether the ticket print marks this toggle's box as it stands.
    bool marksBox() const { return isChecked() == m_marksWhenPressed; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_marksWhenPressed;
};

// A panel that tiles a wallpaper behind its children (the tab pages and the preview's frame).
class WallpaperPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WallpaperPanel(QWidget *parent = nullptr);
    void setWallpaper(const QPixmap &wallpaper);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_wallpaper;
};

// The printing window: calibration of the ticket's place on the page, printing the system onto
// blank tickets and as a listing, and the test page. Created once at start and shown modally after
// PrepareForSystem; the settings are saved on every way of closing.
class PrintWindow : public TexturedDialog
{
    Q_OBJECT

public:
    // `printer` is the one chosen under "Tiskárna"; it is measured here, once.
    PrintWindow(CurrentSystem &system, QPrinter &printer, QWidget *parent = nullptr);
    ~PrintWindow() override;

    // Runs before each showing: reloads the settings and takes the system's counts. The title is
    // the caller's and not shown.
    void PrepareForSystem(const QString &title = QString());

    // Where a PDF goes when no printer is installed; an empty name cancels. Tests replace it.
    using PdfChooser = std::function<QString(QWidget *parent)>;
    void setPdfChooser(PdfChooser chooser) { m_pdfChooser = std::move(chooser); }
    // The window a long job shows its progress in; none, and a job runs without one.
    void setProgressWindow(ProgressWindow *window) { m_progress = window; }
    // Tests draw the jobs into their own canvas instead of the printer.
    void setCanvas(Print::PrintCanvas *canvas) { m_canvas = canvas; }
    // The preview dialog is modal; tests look at the job it would show instead.
    using PreviewHook = std::function<void(const Print::PrintJob &job)>;
    void setPreviewHook(PreviewHook hook) { m_previewHook = std::move(hook); }

    bool printsToPdf() const { return m_pdfFallback; }
    const Print::DeviceScale &scale() const { return m_scale; }
    const Print::TicketGeometry &geometry() const { return m_geometry; }
    double step() const { return m_step; }
    int blanks() const { return m_blanks; }
    int pages() const { return m_pages; }

    // The jobs as the controls stand.
    Print::TicketSetup ticketSetup() const;
    Print::ListingSetup listingSetup() const;
    Print::PrintJob ticketJob(const Print::Selection &selected) const;
    Print::PrintJob listingJob(const Print::Selection &selected) const;

    // Handlers.
    void btnorientClick();
    void Image8Click(int tag);
    void b1Click();
    void b2Click();
    void b3Click();
    void eCorrHorChange(int value);
    void eCorrVerChange(int value);
    void gliniiChange(int value);
    void SpeedButton6Click();
    void SpeedButton7Click();
    void UpDown11Change();
    void SpeedButton13Click(); // the test page
    void SpeedButton14Click(); // close (settings tab)
    void SpeedButton3Click();  // print tickets
    void SpeedButton4Click();  // save and close (tickets tab)
    void SpeedButton1Click();  // print the listing
    void SpeedButton27Click(); // close (listing tab)
    void NahledTestClick();
    void NahledTiketyClick();
    void NahledSystemyClick();

    void ApplyPlacement();
    void ShowPlacement();
    void DrawPreview();

    QTabWidget *TabbedNotebook1 = nullptr;
    QLabel *lStatus = nullptr;
    // Settings tab.
    WallpaperPanel *Image2 = nullptr;
    TicketPicture *Kartka = nullptr;
    GradientButton *sb[8] = {};
    QLabel *Label19 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label23 = nullptr;
    QLabel *lCorr = nullptr;
    QLabel *lHor = nullptr;
    QLabel *lVert = nullptr;
    QSpinBox *eCorrHor = nullptr;
    QSpinBox *eCorrVer = nullptr;
    QLabel *Label24 = nullptr;
    GradientButton *b1 = nullptr;
    GradientButton *b2 = nullptr;
    GradientButton *b3 = nullptr;
    GradientButton *btnorient = nullptr;
    GradientButton *OK = nullptr;
    GradientButton *NahledTest = nullptr;
    GradientButton *NOK = nullptr;
    GradientButton *SpeedButton6 = nullptr;
    GradientButton *SpeedButton7 = nullptr;
    // Tickets tab.
    QLabel *Label12 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QSpinBox *UpDown2 = nullptr;
    BoxToggle *btnSysPelny = nullptr;
    BoxToggle *btnLigaAng = nullptr;
    BoxToggle *btnLigaPol = nullptr;
    BoxToggle *btnInne = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label1 = nullptr;
    QSpinBox *glinii = nullptr;
    GradientButton *GradBtn1 = nullptr;
    GradientButton *NahledTikety = nullptr;
    GradientButton *GradBtn2 = nullptr;
    // Listing tab.
    QLabel *Label36 = nullptr;
    QLabel *Label37 = nullptr;
    QLabel *Label34 = nullptr;
    QLabel *Label35 = nullptr;
    QSpinBox *UpDown11 = nullptr;
    QSpinBox *UpDown12 = nullptr;
    QLabel *Label38 = nullptr;
    QLabel *Label39 = nullptr;
    QSpinBox *UpDown9 = nullptr;
    QSpinBox *UpDown10 = nullptr;
    GradientButton *GradBtn3 = nullptr;
    GradientButton *NahledSystemy = nullptr;
    GradientButton *GradBtn4 = nullptr;

protected:
    // Every way of closing ends here, the close box included.
    void done(int result) override;

private:
    QWidget *buildSettingsTab();
    QWidget *buildTicketsTab();
    QWidget *buildListingTab();
    void MeasurePrinter();
    void SetTicketGeometry();
    // Draws a job into the test canvas, the PDF file or the printer; reports a job that cannot start.
    void runJob(const Print::PrintJob &job);
    void preview(const Print::PrintJob &job);
    void FormClose();

    CurrentSystem &m_system;
    QPrinter &m_printer;
    bool m_pdfFallback = false;
    Print::DeviceScale m_scale;
    Print::TicketGeometry m_geometry;
    double m_step = 1.0;
    int m_blanks = 0;
    int m_pages = 0;
    bool m_showingMargins = false;
    QButtonGroup *m_steps = nullptr;
    QButtonGroup *m_forms = nullptr;
    PdfChooser m_pdfChooser;
    QPointer<ProgressWindow> m_progress;
    Print::PrintCanvas *m_canvas = nullptr;
    PreviewHook m_previewHook;
};
