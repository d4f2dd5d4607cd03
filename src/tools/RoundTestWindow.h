#pragma once

#include "ui/Look.h"
#include "tools/RoundTest.h"

class CurrentSystem;
class ResultsHistory;
class QFrame;
class QLabel;
class QToolButton;
class TextGrid;

// The test dialog: the user enters the 13 results of a round and tests the system against them;
// it lists every selected column with 10 or more hits with its ticket and bet, and counts the
// columns of each prize class. It only reads the system.
class RoundTestWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 503;
    static constexpr int ClientHeight = 366;
    static constexpr int Left = 216;
    static constexpr int Top = 141;
    static constexpr int ListRows = 14;

    explicit RoundTestWindow(CurrentSystem &system, QWidget *parent = nullptr);

    // The main window's Test button: an empty system gets the message and no dialog; otherwise the
    // dialog opens modally with what the last test left in it.
    void openTest();
    // The check alone: false (after the message) for an empty system.
    bool mayOpen();

    // The three entry buttons and the picture under them; only the buttons enter a result.
    void enterFromButton(const QObject *sender);
    // Enters a result ("1", "0" or "2") into the selected row and steps on, wrapping after match 13.
    void enterResult(const QString &result);
    void runTest();
    void showHelp();
    // "Historie": the selected columns against every complete round of the results history.
    void testHistory();
    // The history the button tests against (the history window's), made after this dialog.
    void setHistory(const ResultsHistory *history) { m_history = history; }

    QLabel *m_resultsHeading = nullptr;
    TextGrid *m_resultsGrid = nullptr;
    QFrame *m_entryFrame = nullptr;
    QToolButton *m_enter1Button = nullptr;
    QToolButton *m_enter0Button = nullptr;
    QToolButton *m_enter2Button = nullptr;
    GradientButton *m_testButton = nullptr;
    GradientButton *m_closeButton = nullptr;
    GradientButton *m_helpButton = nullptr;
    GradientButton *m_historyButton = nullptr;
    QLabel *m_prizeHeading = nullptr;
    TextGrid *m_classesGrid = nullptr;
    QLabel *m_ticketHeading = nullptr;
    QLabel *m_betHeading = nullptr;
    QLabel *m_hitsHeading = nullptr;
    QLabel *m_columnHeading = nullptr;
    TextGrid *m_winnersGrid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    CurrentSystem &m_system;
    const ResultsHistory *m_history = nullptr;
};
