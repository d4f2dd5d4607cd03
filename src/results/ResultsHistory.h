#pragma once

#include "results/Round.h"

#include <QObject>

#include <array>
#include <vector>

// The results history: the rounds of the history window's table in table order, which of them
// have been counted, and the row the window's buttons act on. It is never empty: a fresh or
// cleared history holds one empty row.
//
// Rows are numbered from 0 (the table's first round). A row's counts of "1", "0" and "2" are shown
// once the row has been counted by a recount; the row freshly made at creation has not been, and
// the statistics skip it. The sums per match and their totals always follow the rows.
//
// Every change is announced, so the tables that show the history follow by signal:
//   aboutToReset / wasReset                the whole history was replaced
//   aboutToInsertRows / rowsInserted       rows first..last are new
//   aboutToRemoveRows / rowsRemoved        rows first..last are gone
//   rowsChanged(first, last)               dates, results or counted marks of those rows
//   sumsChanged                            after any of the above
//   currentChanged(row)
class ResultsHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr int Matches = Round::Matches;
    // Tips in the order of the count columns: "1", "0", "2".
    static constexpr std::array<char, 3> Tips = {'1', '0', '2'};

    explicit ResultsHistory(QObject *parent = nullptr);

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const Round &round(int row) const { return m_rows[static_cast<std::size_t>(row)].round; }
    const std::vector<Round> &rounds() const;
    bool isCounted(int row) const { return m_rows[static_cast<std::size_t>(row)].counted; }
    TipCounts counts(int row) const { return countTips(round(row)); }

    // Sums: the rows whose match `match` (0 to 12) ended with Tips[tip], and the totals over all
    // matches per tip.
    int matchCount(int match, int tip) const;
    int total(int tip) const;

    int current() const { return m_current; }
    // Clamped to the rows there are.
    void setCurrent(int row);

    // The window's commands, each with the recount that follows it.
    // "Vyčisti": one empty row, counted.
    void clear();
    // "Vlož": an empty row in front of the current one, which it becomes; counted.
    void insertRow();
    // "Odstraň": drops the current row unless it is the only one; the row that is current
    // afterwards is counted.
    void deleteRow();
    // "Nové": makes the last row current when it is empty, else appends an empty row and makes it
    // current. Returns the current row.
    int prepareNewRow();
    // The row editor's OK: the round becomes row `row` (not counted here; the window recounts).
    void setRound(int row, Round round);
    // The row editor's cancel: drops the last row when it is empty and not the only one.
    bool dropEmptyLastRow();
    // Counts the current row, or every row.
    void recountCurrent();
    void recountAll();

    // Opening a file: the rounds (or one empty row when there are none) become the history, all
    // counted, the first row current.
    void replace(std::vector<Round> rounds);

    // What a save writes: every dated row in table order, missing results as "1" (a result that is
    // none of the three stays as it is). `undated` counts the rows that hold results but no date
    // and so are left out; `filled` whether a dated row lacked results that the save writes as "1".
    struct SavePlan
    {
        std::vector<Round> rounds;
        std::vector<int> rows; // the table row of each round
        int undated = 0;
        bool filled = false;
    };
    SavePlan planSave() const;
    // After the plan was written: the "1"s it wrote go into the table too, with a full recount.
    void applySaved(const SavePlan &plan);

signals:
    void aboutToReset();
    void wasReset();
    void aboutToInsertRows(int first, int last);
    void rowsInserted();
    void aboutToRemoveRows(int first, int last);
    void rowsRemoved();
    void rowsChanged(int first, int last);
    void sumsChanged();
    void currentChanged(int row);

private:
    struct Row
    {
        Round round;
        bool counted = false;
    };

    void insertEmptyRow(int at);
    void removeRow(int row);
    void changed(int first, int last);
    void setCurrentQuietly(int row);
    void ensureSums() const;

    std::vector<Row> m_rows;
    int m_current = 0;

    mutable bool m_sumsValid = false;
    mutable std::array<std::array<int, 3>, Matches> m_sums{};
    mutable std::array<int, 3> m_totals{};
    mutable bool m_roundsValid = false;
    mutable std::vector<Round> m_rounds;
};
