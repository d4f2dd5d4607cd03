#pragma once

#include "core/Texts.h"
#include "systems/Generation.h"
#include "systems/GenerationProgress.h"
#include "systems/RangePrices.h"
#include "systems/SystemDocument.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"
#include "systems/TextColumnsActions.h"

#include <QMainWindow>
#include <QPointer>
#include <QVector>

#include <functional>

class CurrentSystem;
class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSlider;
class GradientButton;
class RangePanel;
class TipPatternPanel;
class SystemGrid;
class SystemTableModel;

// The main window: the tip pattern, the guarantee and range controls, the system table, the button
// column and menu that start every other function, and the count line at the bottom.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Control groups: switched off during generation (0 and 8), or never (800 and 999).
    enum Group { GroupMain = 0, GroupInput = 8, GroupHeadings = 800, GroupAlways = 999 };

    // The window shows and changes `system`, which must outlive it.
    explicit MainWindow(CurrentSystem &system, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Enables or disables every control and menu entry of `group`; others are left alone.
    void enableGroup(int group, bool enabled);
    // The group of a control or menu entry (-1 when it has none).
    static int groupOf(const QObject *object);
    const QVector<QPointer<QObject>> &groupMembers() const { return m_groupMembers; }

    CurrentSystem &currentSystem() const { return m_system; }
    const SystemTable &system() const;
    SystemTableModel *systemModel() const { return m_model; }
    TipPatternPanel *pattern() const { return m_patternPanel; }

    // The count line text.
    QString countLine() const;
    void setCountLine(const QString &text);

    // What the buttons and menu entries do.
    void showWinnings();
    void toggleColumn(int column);
    void selectAllTips();
    void clearPattern();
    void setUpPrinter();
    void printSystem();
    void verifyGuarantee();
    // Nástroje, Odhady…: the player's estimates and the system's chances under them.
    void showEstimates();
    void showFilters();
    // The count panel names the filters while "Omezit výsledky" restricts the results.
    void showRestriction(bool on);
    void showCost();
    void showRoundTest();
    void showAnalysis();
    void showRemoveAdd();
    void showResults();
    void showOffer();
    void showHelpContents();
    void showAbout();
    void showSettings();
    void start();
    void stop();
    void saveSystem();
    void openSystem();
    void joinSystem();
    // The file named when the program starts ("losar FILE"): a results history (.wyn) opens in the
    // results history window, anything else as a system file.
    void openFromCommandLine(const QString &fileName);
    // Opens a system file as Otevři does, without the dialog: asks first about unsaved work.
    void openSystemFile(const QString &fileName);
    // Opens a results history file in the results history window, which then shows it modally.
    void openResultsFile(const QString &fileName);

    // The system as a file: its name, the unsaved mark, the title, the question before it is
    // replaced.
    SystemDocument &document() const { return *m_document; }
    // The Ano / Ne / Stornuj question asked before unsaved work is replaced; a test answers it
    // itself, an empty one puts the window's message box back.
    void setSaveQuestion(SystemDocument::Question question);
    // The document's file name and mark, as the window shows them.
    const QString &fileName() const { return m_document->fileName(); }
    bool isModified() const { return m_document->isModified(); }

    // The file dialogs of the system commands; a test puts its own chooser in their place.
    enum class FileDialog { Save, Open };
    using FileChooser = std::function<QString(FileDialog)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setTextChooser(TextColumnsActions::Chooser chooser) { m_chooseText = std::move(chooser); }
    QString chooseFile(FileDialog dialog);

    // The controls as a system file header records them: pattern, guarantee, track bar positions.
    SystemFileHeader controlsHeader() const;
    // Shows a file's header in the controls (track bars first, then the edits from them).
    void showHeader(const SystemFileHeader &header);

    // The range block: track bars, edits and what a Start reads from them.
    RangePanel *rangePanel() const { return m_rangePanel; }
    int guaranteeIndex() const;
    bool isGenerating() const { return m_generating; }
    // Seams for tests: the clock of the progress updates and how many candidates are examined
    // between two looks at the clock.
    void setGenerationClock(GenerationProgress::Clock clock)
    {
        m_progress = GenerationProgress(std::move(clock));
    }
    void setGenerationSlice(int candidates) { m_slice = std::max(1, candidates); }

    // The winnings window is shown at most once per run.
    bool winningsShown() const { return m_winningsShown; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The filters' rule while "Omezit výsledky" is ticked (an empty rule otherwise); false, with the
    // reason shown, when the filters cannot be read.
    bool readRestriction(ColumnRule *restriction);
    void buildMenu();
    void buildControls();
    QLayout *buildPatternColumn(QWidget *central);
    QWidget *buildTableArea();
    QLayout *buildButtonColumn();
    QWidget *buildCountLine();
    void applyTexts();
    GradientButton *makeButton(const char *name, Texts::Entry text, Texts::Entry hint, int group,
                         QSize size = QSize(82, 30));
    void setGroup(QObject *object, int group);

    CurrentSystem &m_system;
    RangePanel *m_rangePanel = nullptr;
    SystemTableModel *m_model = nullptr;
    QVector<QPointer<QObject>> m_groupMembers;
    bool m_winningsShown = false;
    bool m_activatedOnce = false;
    bool m_stop = false;
    bool m_generating = false;
    bool m_closing = false;
    GenerationProgress m_progress;
    int m_slice = 4096;
    SystemDocument *m_document = nullptr;
    // Saves the system through the save dialog; true when it was written.
    bool saveWithDialog();
    // Reads a system file into the table, with no question (the caller asked).
    void loadSystemFile(const QString &fileName);
    // The window's own Ano / Ne / Stornuj box.
    SystemDocument::Answer askToSave(const QString &question);
    // How the shown system was made (the system file's reserved byte): by a run, or as the opened
    // file says; a join keeps the method of the system joined into.
    int m_method = SystemFile::MethodGreedy;
    FileChooser m_chooseFile;
    TextColumnsActions::Chooser m_chooseText;

    void reportFileError(const QString &fileName, const QString &reason, bool writing);
    // Reports a failed open or join: the damaged-file text, or the file's name with the reason.
    void reportReadError(const QString &fileName, const SystemFile::ReadError &error);

    void setStatusTexts(const GenerationProgress::Texts &texts);
    // After an economical run: the count panel says when the system may hold columns outside the
    // ranges, with both prices once both are known; `comparable` is false for a run restricted
    // by the filters.
    void showOutsidePrice(const RangePrices::Input &input, bool outside, bool comparable);

public:
    // The controls; each one's objectName (in the comment) is the name the rest of the program, the
    // handlers and findChild know it by.
    QAction *m_openAction = nullptr;          // hjkl1: Otevři systém (F3)
    QAction *m_saveAction = nullptr;          // ZapiszSystem1: Zapiš systém (F2)
    QAction *m_printAction = nullptr;         // Drukuj1
    QAction *m_printerAction = nullptr;       // Drukarka1
    QAction *m_quitAction = nullptr;          // Wyjcie1 (Alt+X)
    QAction *m_configurationAction = nullptr; // Konfiguracja1
    QAction *m_helpAction = nullptr;          // Pomoc1 (F1)
    QAction *m_aboutAction = nullptr;         // Oprogramie1
    QAction *m_exportTextAction = nullptr;    // ExportKombinaci1
    QAction *m_importTextAction = nullptr;    // ImportKombinaci1
    QAction *m_copyTextAction = nullptr;      // KopirujKombinace1: the table's copy (Ctrl+C)
    QAction *m_verifyAction = nullptr;        // ProverZaruku1: Nástroje, Prověř záruku
    QAction *m_estimatesAction = nullptr;     // Odhady1: Nástroje, Odhady…
    QAction *m_filtersAction = nullptr;       // Filtry1: Nástroje, Filtry…

    QGroupBox *m_guaranteeBox = nullptr;        // rgGwar
    QButtonGroup *m_guaranteeButtons = nullptr; // its radio buttons rgGwar_0..3 (13, 12, 11, 10)
    QCheckBox *m_economicalCheck = nullptr;     // cbUsporne: Úsporné zkrácení
    QCheckBox *m_outsideRangesCheck = nullptr;  // cbMimoRozsah: Krýt i sloupci mimo rozsah
    QLabel *m_patternHeading = nullptr;         // lVzor
    TipPatternPanel *m_patternPanel = nullptr;   // VTP
    GradientButton *m_pressAllButton = nullptr;       // GradBtn6: Spust.
    GradientButton *m_releaseAllButton = nullptr;     // Kasuj: Vypni

    SystemGrid *m_grid = nullptr;        // gWyniki
    QFrame *m_statusBox = nullptr;       // StatusBox
    QLabel *m_elapsedLabel = nullptr;    // lCzas
    QLabel *m_timeLeftLabel = nullptr;   // lPozostalo
    QLabel *m_candidatesLabel = nullptr; // lKombinacje
    QLabel *m_allLabel = nullptr;        // lWszystkie
    QLabel *m_elapsedValue = nullptr;    // vCzas
    QLabel *m_timeLeftValue = nullptr;   // vPozostalo
    QLabel *m_candidatesValue = nullptr; // vKombinacje
    QLabel *m_allValue = nullptr;        // vWszystkie

    GradientButton *m_offerButton = nullptr;      // bOferta: Nabídka
    GradientButton *m_helpButton = nullptr;       // bPomoc: Nápověda
    GradientButton *m_stopButton = nullptr;       // bStop
    GradientButton *m_startButton = nullptr;      // GradBtn11: Start
    GradientButton *m_costButton = nullptr;       // GradBtn2: Výdaje
    GradientButton *m_testButton = nullptr;       // GradBtn3: Test
    GradientButton *m_analysisButton = nullptr;   // GradBtn4: Analýza
    GradientButton *m_removeAddButton = nullptr;  // GradBtn5: Odstraň
    GradientButton *m_printButton = nullptr;      // GradBtn7: Tisk
    GradientButton *m_openButton = nullptr;       // GradBtn8: Otevři
    GradientButton *m_saveButton = nullptr;       // GradBtn9: Zapiš
    GradientButton *m_joinButton = nullptr;       // GradBtn10: Dodej
    GradientButton *m_calculatorButton = nullptr; // GradBtn12: Kalkul.
    GradientButton *m_estimatesButton = nullptr;  // bOdhady: Odhady, as Nástroje, Odhady…

    QFrame *m_countPanel = nullptr;        // pCol
    QLabel *m_countLabel = nullptr;        // pColText: the count line
    QLabel *m_restrictLabel = nullptr;     // lOmezit: "Výsledky omezeny filtry"
    QLabel *m_outsideLabel = nullptr;      // lMimoRozsah: "se sloupci mimo rozsah", with both prices
    RangePrices m_prices;                  // of the economical runs, within the ranges and outside
    QProgressBar *m_progressBar = nullptr; // pBar
};
