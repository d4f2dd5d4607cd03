#pragma once

#include "ui/Look.h"

class QTableWidget;
class ResultsHistory;

// The statistics window: every combination of the counts of "1", "0" and "2" among the counted
// rounds of the history, with the number of rounds that had it, the most frequent first. It is
// computed afresh each time the window is shown and changes nothing in the history.
class StatisticsWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 311;
    static constexpr int ClientHeight = 440;
    static constexpr int MinHeight = 150;
    // The tag of the table: the one control that grows with the window instead of moving.
    static constexpr int TableTag = 1013;

    explicit StatisticsWindow(const ResultsHistory &history, QWidget *parent = nullptr);

    QTableWidget *m_table = nullptr;
    GradientButton *m_helpButton = nullptr;  // Nápověda
    GradientButton *m_closeButton = nullptr; // Zavři

    void fill();
    void placeForHeight();
    void showHelp();
    void closeWindow();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const ResultsHistory &m_history;
    int m_height = ClientHeight;
};
