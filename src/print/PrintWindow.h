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
// prepareForSystem; the settings are saved on every way of closing.
class PrintWindow : public TexturedDialog
{
    Q_OBJECT

public:
    // `printer` is the one chosen under "Tiskárna"; it is measured here, once.
    PrintWindow(CurrentSystem &system, QPrinter &printer, QWidget *parent = nullptr);
    ~PrintWindow() override;

    // Runs before each showing: reloads the settings and takes the system's counts. The title is
    // the caller's and not shown.
    void prepareForSystem(const QString &title = QString());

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
    // The system's file, for the jobs' names in the print queue; empty for a system of no file.
    void setSystemFile(const QString &fileName) { m_systemFile = fileName; }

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

    // What the controls do.
    void turnTicket();
    void moveTicket(int tag);
    void setFineStep();
    void setMillimetreStep();
    void setCoarseStep();
    void setHorizontalCorrection(int value);
    void setVerticalCorrection(int value);
    void setLineThickness(int value);
    void chooseNewForm();
    void chooseOldForm();
    void storeMargins();
    void printTestPage();
    void closeSettingsTab();
    void printTickets();
    void saveAndClose();
    void printListing();
    void closeListingTab();
    void previewTestPage();
    void previewTickets();
    void previewListing();

    void applyPlacement();
    void showPlacement();
    void drawPicture();

    QTabWidget *m_tabs = nullptr;
    QLabel *m_statusLabel = nullptr;
    // Settings tab.
    WallpaperPanel *m_pictureFrame = nullptr;
    TicketPicture *m_ticketPicture = nullptr;
    GradientButton *m_moveButtons[8] = {};
    QLabel *m_leftCaption = nullptr;
    QLabel *m_leftLabel = nullptr;
    QLabel *m_topCaption = nullptr;
    QLabel *m_topLabel = nullptr;
    QLabel *m_correctionCaption = nullptr;
    QLabel *m_horizontalCaption = nullptr;
    QLabel *m_verticalCaption = nullptr;
    QSpinBox *m_horizontalCorrection = nullptr;
    QSpinBox *m_verticalCorrection = nullptr;
    QLabel *m_stepCaption = nullptr;
    GradientButton *m_fineStepButton = nullptr;
    GradientButton *m_millimetreStepButton = nullptr;
    GradientButton *m_coarseStepButton = nullptr;
    GradientButton *m_orientationButton = nullptr;
    GradientButton *m_testPageButton = nullptr;
    GradientButton *m_testPreviewButton = nullptr;
    GradientButton *m_settingsCloseButton = nullptr;
    GradientButton *m_newFormButton = nullptr;
    GradientButton *m_oldFormButton = nullptr;
    // Tickets tab.
    QLabel *m_blanksCaption = nullptr;
    QLabel *m_blanksLabel = nullptr;
    QLabel *m_firstBlankCaption = nullptr;
    QLabel *m_lastBlankCaption = nullptr;
    QSpinBox *m_firstBlank = nullptr;
    QSpinBox *m_lastBlank = nullptr;
    BoxToggle *m_fullSystemToggle = nullptr;
    BoxToggle *m_extraDrawToggle = nullptr;
    BoxToggle *m_chanceToggle = nullptr;
    BoxToggle *m_otherToggle = nullptr;
    QLabel *m_fullSystemCaption = nullptr;
    QLabel *m_extraDrawCaption = nullptr;
    QLabel *m_chanceCaption = nullptr;
    QLabel *m_otherCaption = nullptr;
    QLabel *m_lineCaption = nullptr;
    QSpinBox *m_lineThickness = nullptr;
    GradientButton *m_printTicketsButton = nullptr;
    GradientButton *m_ticketsPreviewButton = nullptr;
    GradientButton *m_ticketsCloseButton = nullptr;
    // Listing tab.
    QLabel *m_pagesCaption = nullptr;
    QLabel *m_pagesLabel = nullptr;
    QLabel *m_firstPageCaption = nullptr;
    QLabel *m_lastPageCaption = nullptr;
    QSpinBox *m_firstPage = nullptr;
    QSpinBox *m_lastPage = nullptr;
    QLabel *m_topMarginCaption = nullptr;
    QLabel *m_leftMarginCaption = nullptr;
    QSpinBox *m_topMargin = nullptr;
    QSpinBox *m_leftMargin = nullptr;
    GradientButton *m_printListingButton = nullptr;
    GradientButton *m_listingPreviewButton = nullptr;
    GradientButton *m_listingCloseButton = nullptr;

protected:
    // Every way of closing ends here, the close box included.
    void done(int result) override;

private:
    QWidget *buildSettingsTab();
    QWidget *buildTicketsTab();
    QWidget *buildListingTab();
    void measurePrinter();
    void setTicketGeometry();
    // Draws a job into the test canvas, the PDF file or the printer; reports a job that cannot start.
    void runJob(const Print::PrintJob &job);
    void preview(const Print::PrintJob &job);
    void saveOnClose();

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
    QString m_systemFile;
};
