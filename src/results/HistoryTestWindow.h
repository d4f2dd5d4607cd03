#pragma once

#include "ui/Look.h"
#include "results/HistoryTest.h"

class QLabel;
class QTableView;
class QTableWidget;
class ResultsHistory;
class SystemTable;
class HistoryTestModel;

// The outcome of a system tested against every complete round of the results history: per round
// its date and the counts of selected columns with 13, 12, 11 and 10 hits, and the totals under
// them. Opened by the test dialog's button "Historie".
class HistoryTestWindow : public TexturedDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 440;
    static constexpr int ClientHeight = 440;

    explicit HistoryTestWindow(QWidget *parent = nullptr);

    void setOutcome(HistoryTest::Outcome outcome);
    const HistoryTest::Outcome &outcome() const;

    QLabel *m_description = nullptr;
    QTableView *m_roundsTable = nullptr;
    QTableWidget *m_totalsGrid = nullptr;
    GradientButton *m_closeButton = nullptr; // Zavři

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    HistoryTestModel *m_model = nullptr;
};

// The button "Historie" of the test dialog in one call: an empty system gets the test dialog's
// message, a history without a complete round a message of its own; otherwise the selected columns
// are tested against every complete round and the outcome is shown modally.
void showHistoryTest(const ResultsHistory &history, const SystemTable &table, QWidget *parent = nullptr);
