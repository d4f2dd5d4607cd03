#pragma once

#include "systems/Generation.h"
#include "systems/GenerationProgress.h"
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
class TGradBtn;
class TRangePanel;
class TVantorPanelcz;
class SystemGrid;
class SystemTableModel;

// The main window: the tip pattern, the guarantee and range controls, the system table, the button
// column and menu that start every other function, and the count line at the bottom.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Control groups: switched off during generation (0 and 8), or never (800 and 999).
    enum Group { GroupMain = 0, GroupInput = 8, GroupHeadings = 800, GroupAlways = 999 };

    // The window shows and changes `system`, which must outlive it.
    explicit TForm1(CurrentSystem &system, QWidget *parent = nullptr);
    ~TForm1() override;

    // Enables or disables every control and menu entry of `group`; others are left alone.
    void EnableGroup(int group, bool enabled);
    // The group of a control or menu entry (-1 when it has none).
    static int groupOf(const QObject *object);
    const QVector<QPointer<QObject>> &groupMembers() const { return m_groupMembers; }

    CurrentSystem &currentSystem() const { return m_system; }
    const SystemTable &system() const;
    SystemTableModel *systemModel() const { return m_model; }
    TVantorPanelcz *pattern() const { return VTP; }

    // The count line text.
    QString countLine() const;
    void setCountLine(const QString &text);

    // Handlers, named after their controls.
    void FormActivate();
    void gWynikiMouseDown(int column);
    void GradBtn6Click();
    void KasujClick();
    void DrukarkaClick();
    void DrukujClick();
    void ProverZarukuClick();
    void GradBtn2Click();
    void Button1Click();
    void AnalizaClick();
    void GradBtn5Click();
    void GradBtn12Click();
    void bOfertaClick();
    void bPomocClick();
    void Pomoc1Click();
    void Oprogramie1Click();
    void Konfiguracja1Click();
    void StartClick();
    void bStopClick();
    void ZapiszClick();
    void OtworzClick();
    void DolaczClick();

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
    TRangePanel *rangePanel() const { return m_rangePanel; }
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
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildControls();
    QLayout *buildPatternColumn(QWidget *central);
    QWidget *buildTableArea();
    QLayout *buildButtonColumn();
    QWidget *buildCountLine();
    void FormCreate();
    TGradBtn *makeButton(const char *name, int textIndex, int hintIndex, int group,
                         QSize size = QSize(82, 30));
    void setGroup(QObject *object, int group);

    CurrentSystem &m_system;
    TRangePanel *m_rangePanel = nullptr;
    SystemTableModel *m_model = nullptr;
    QVector<QPointer<QObject>> m_groupMembers;
    bool m_winningsShown = false;
    bool m_stop = false;
    bool m_generating = false;
    bool m_closing = false;
    GenerationProgress m_progress;
    int m_slice = 4096;
    // How the shown system was made (the system file's reserved byte): by a run, or as the opened
    // file says; a join keeps the method of the system joined into.
    int m_method = SystemFile::MethodGreedy;
    FileChooser m_chooseFile;
    TextColumnsActions::Chooser m_chooseText;

    void reportFileError(const QString &fileName, const QString &reason, bool writing);
    // Reports a failed open or join; false when there was nothing to report.
    bool reportReadError(const QString &fileName, SystemFile::Error error, const QString &reason);

    void setStatusTexts(const GenerationProgress::Texts &texts);

public:
    // Controls, with the names the rest of the program and the tests know them by.
    QAction *hjkl1 = nullptr;         // Otevři systém (F3)
    QAction *ZapiszSystem1 = nullptr; // Zapiš systém (F2)
    QAction *Drukuj1 = nullptr;
    QAction *Drukarka1 = nullptr;
    QAction *Wyjcie1 = nullptr; // Alt+X
    QAction *Konfiguracja1 = nullptr;
    QAction *Pomoc1 = nullptr; // F1
    QAction *Oprogramie1 = nullptr;
    QAction *exportTextAction = nullptr; // Export kombinací…
    QAction *importTextAction = nullptr; // Import kombinací…
    QAction *copyTextAction = nullptr;
    QAction *verifyAction = nullptr; // Nástroje: Prověř záruku   // the table's "Kopírovat vybrané kombinace" (Ctrl+C)

    QGroupBox *rgGwar = nullptr;
    QButtonGroup *rgGwarButtons = nullptr;
    QCheckBox *cbUsporne = nullptr; // Úsporné zkrácení
    QLabel *lVzor = nullptr;
    TVantorPanelcz *VTP = nullptr;
    TGradBtn *GradBtn6 = nullptr; // Spust.
    TGradBtn *Kasuj = nullptr;    // Vypni


    SystemGrid *gWyniki = nullptr;
    QFrame *StatusBox = nullptr;
    QLabel *lCzas = nullptr, *lPozostalo = nullptr, *lKombinacje = nullptr, *lWszystkie = nullptr;
    QLabel *vCzas = nullptr, *vPozostalo = nullptr, *vKombinacje = nullptr, *vWszystkie = nullptr;

    TGradBtn *bOferta = nullptr, *bPomoc = nullptr, *bStop = nullptr;
    TGradBtn *GradBtn11 = nullptr; // Start
    TGradBtn *GradBtn2 = nullptr;  // Výdaje
    TGradBtn *GradBtn3 = nullptr;  // Test
    TGradBtn *GradBtn4 = nullptr;  // Analýza
    TGradBtn *GradBtn5 = nullptr;  // Odstraň
    TGradBtn *GradBtn7 = nullptr;  // Tisk
    TGradBtn *GradBtn8 = nullptr;  // Otevři
    TGradBtn *GradBtn9 = nullptr;  // Zapiš
    TGradBtn *GradBtn10 = nullptr; // Dodej
    TGradBtn *GradBtn12 = nullptr; // Kalkul.

    QFrame *pCol = nullptr;
    QLabel *pColText = nullptr;
    QProgressBar *pBar = nullptr;
};
