#pragma once

#include "ui/Look.h"
#include "results/Round.h"

#include <array>

class QDateEdit;
class QFrame;
class QLabel;
class QTableWidget;
class ResultsHistory;

// The results row editor: the date of a round and its 13 results, entered with the buttons "1",
// "0", "2" (or the keys 1, 0, 2 and X for 0), each stepping the cursor on to the next match and
// from match 13 back to match 1. It works on the history's current row: OK writes the row, cancel
// takes back an empty row that "Nové" added. The history window fills it before showing it.
class RoundEditor : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 496;
    static constexpr int ClientHeight = 281;
    static constexpr int CellWidth = 34;
    static constexpr int CellHeight = 20;
    // Button tags: the result each button enters.
    static constexpr int Tag1 = 1;
    static constexpr int Tag2 = 2;
    static constexpr int Tag0 = 3;

    explicit RoundEditor(ResultsHistory &history, QWidget *parent = nullptr);

    QLabel *m_dateLabel = nullptr;
    QDateEdit *m_dateEdit = nullptr;
    QTableWidget *m_resultsGrid = nullptr;
    QFrame *m_resultButtonsFrame = nullptr;   // frames the result buttons
    GradientButton *m_enter1Button = nullptr; // "1"
    GradientButton *m_enter0Button = nullptr; // "0"
    GradientButton *m_enter2Button = nullptr; // "2"
    GradientButton *m_okButton = nullptr;
    GradientButton *m_cancelButton = nullptr;

    // What the history window sets before showing the editor.
    std::array<char, Round::Matches> cells() const;
    void setCells(const std::array<char, Round::Matches> &results);
    void clearCells();
    int cursorCell() const;
    void setCursorCell(int cell);

    void focusResults();
    // The three result buttons, told apart by their tag.
    void enterByTag(int tag);
    void acceptRound();
    void cancelRound();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCell(int cell, char result);
    void enterResult(char result);
    void step(int by);

    ResultsHistory &m_history;
};
