#pragma once

#include "ui/Look.h"
#include "results/ResultsHistory.h"

#include <functional>

class QFrame;
class QTableView;
class ResultsTableModel;
class SumsTableModel;
class RoundEditor;
class StatisticsWindow;

// The results history window: the table of past rounds with their counts, the sums per match
// below it, and the buttons that clear, delete, insert, edit and enter rounds, open and save result
// files and show the statistics. Every button has its Alt letter; Tab leaves the table, and in
// the table Insert opens the row editor for a new round, Return and F2 for the current one. It
// owns the history; the row editor and the statistics window work on it. Created once, hidden
// when closed: the table stays until the program ends.
class ResultsWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 480;
    static constexpr int ClientHeight = 517;
    static constexpr int MinHeight = 250;

    explicit ResultsWindow(QWidget *parent = nullptr);
    ~ResultsWindow() override;

    ResultsHistory &history() { return m_history; }
    const ResultsHistory &history() const { return m_history; }

    // The row editor and the statistics window are created after this window at start and
    // handed to it; a window that was not handed one makes its own when first needed.
    void setEditor(RoundEditor *editor) { m_editor = editor; }
    void setStatisticsWindow(StatisticsWindow *statistics) { m_statistics = statistics; }
    RoundEditor *editor();
    StatisticsWindow *statisticsWindow();

    // The file dialogs; a test puts its own chooser in their place. An empty name is a cancel.
    enum class FileDialog { Open, Save };
    using FileChooser = std::function<QString(FileDialog)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    QString chooseFile(FileDialog dialog);

    QTableView *m_roundsTable = nullptr;
    QTableView *m_sumsTable = nullptr;
    QFrame *m_editRow = nullptr;
    QFrame *m_roundRow = nullptr;
    QFrame *m_fileRow = nullptr;
    GradientButton *m_clearButton = nullptr;      // Vyčisti
    GradientButton *m_deleteButton = nullptr;     // Odstraň
    GradientButton *m_insertButton = nullptr;     // Vlož
    GradientButton *m_editButton = nullptr;       // Úpravy
    GradientButton *m_newButton = nullptr;        // Nové
    GradientButton *m_statisticsButton = nullptr; // Statist.
    GradientButton *m_helpButton = nullptr;       // Nápověda
    GradientButton *m_openButton = nullptr;       // Otevři
    GradientButton *m_saveButton = nullptr;       // Zapiš
    GradientButton *m_closeButton = nullptr;      // Zavři

    void clearHistory();
    void deleteRound();
    void insertRound();
    void editRound();
    void newRound();
    void showStatistics();
    void showHelp();
    void openResults();
    void saveResults();
    void closeWindow();
    void placeForHeight();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCurrent(int row);
    // Otevři's read of the chosen file into the table, or the message why it was not read.
    void openFile(const QString &fileName);

    ResultsHistory m_history;
    ResultsTableModel *m_model = nullptr;
    SumsTableModel *m_sums = nullptr;
    RoundEditor *m_editor = nullptr;
    StatisticsWindow *m_statistics = nullptr;
    FileChooser m_chooseFile;
    int m_height = ClientHeight;
};
