#pragma once

#include <QAbstractTableModel>
#include <QFont>

class ResultsHistory;

// The history window's results table over the history: column 0 the date, 1 to 13 the results,
// 14 to 16 the counts of "1", "0" and "2" of a counted row. The header row carries the headings.
class ResultsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Columns = 17;
    static constexpr int FirstCount = 14;

    explicit ResultsTableModel(const ResultsHistory &history, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ResultsHistory &m_history;
};

// The sums table: per match how many rows ended "1", "0" and "2" (rows 0 to 2), with the labels
// in column 0, and in columns 14 to 16 the separator over the three totals.
class SumsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Columns = 17;
    static constexpr int Rows = 3;

    explicit SumsTableModel(const ResultsHistory &history, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ResultsHistory &m_history;
};
