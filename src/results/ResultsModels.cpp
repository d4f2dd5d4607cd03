/*
 * Presents the history as two read-only Qt tables. Neither model stores any cells: data() asks the
 * history each time, so the history must outlive both. The results table turns the history's
 * paired signals into Qt's begin and end calls, while the sums table has a fixed shape and only
 * reports changed values.
 */
#include "results/ResultsModels.h"

#include "core/Texts.h"
#include "results/ResultsHistory.h"
#include "results/ResultsTexts.h"

namespace {

// Headings shared by both tables: 1 to 13 over the matches, then "1", "0", "2" over the counts.
QString heading(int section)
{
    // Section 14 gives "1", 15 gives "0" and 16 gives "2"; anything outside 1 to 16 gives an empty
    // text.
    if (section >= 1 && section <= Round::Matches)
        return QString::number(section);
    static const char *const tips[] = {"1", "0", "2"};
    if (section > Round::Matches && section < ResultsTableModel::Columns)
        return QString::fromLatin1(tips[section - Round::Matches - 1]);
    return QString();
}

} // namespace

ResultsTableModel::ResultsTableModel(const ResultsHistory &history, QObject *parent)
    : QAbstractTableModel(parent), m_history(history)
{
    // Qt wants the begin call before the rows change and the matching end call after. The history
    // emits each pair around its change, and these slots run within the emit.
    connect(&history, &ResultsHistory::aboutToReset, this, [this] { beginResetModel(); });
    connect(&history, &ResultsHistory::wasReset, this, [this] { endResetModel(); });
    connect(&history, &ResultsHistory::aboutToInsertRows, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&history, &ResultsHistory::rowsInserted, this, [this] { endInsertRows(); });
    connect(&history, &ResultsHistory::aboutToRemoveRows, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&history, &ResultsHistory::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(&history, &ResultsHistory::rowsChanged, this, [this](int first, int last) {
        // The whole row is reported, since a new round alters the date and results and a recount
        // fills columns 14 to 16.
        emit dataChanged(index(first, 0), index(last, Columns - 1), {Qt::DisplayRole});
    });
}

int ResultsTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_history.rowCount();
}

int ResultsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant ResultsTableModel::data(const QModelIndex &index, int role) const
{
    // ResultsHistory::round does not check its row, so an index past the end has to stop here.
    if (!index.isValid() || index.row() >= m_history.rowCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    const int c = index.column();
    const Round &round = m_history.round(index.row());
    if (c == 0)
        return round.date;
    if (c <= Round::Matches) {
        return resultText(round.results[std::size_t(c - 1)]);
    }
    // Blank rather than "0", so a row not yet counted differs from one counted without that
    // result.
    if (!m_history.isCounted(index.row()))
        return QString();
    const TipCounts counts = m_history.counts(index.row());
    const int value = c == FirstCount ? counts.ones : c == FirstCount + 1 ? counts.draws : counts.twos;
    return QString::number(value);
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? Texts::at(Texts::Date) : heading(section);
}

SumsTableModel::SumsTableModel(const ResultsHistory &history, QObject *parent)
    : QAbstractTableModel(parent), m_history(history)
{
    // Rows and columns never come or go here, so dataChanged is enough. Column 0 is left out
    // because its labels are fixed.
    connect(&history, &ResultsHistory::sumsChanged, this, [this] {
        emit dataChanged(index(0, 1), index(Rows - 1, Columns - 1), {Qt::DisplayRole});
    });
}

int SumsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Rows;
}

int SumsTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant SumsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    const int c = index.column();
    const int tip = index.row();
    // The row labels reuse the count headings: row 2 asks for section 16 and gets "2".
    if (c == 0)
        return heading(Round::Matches + 1 + tip);
    if (c <= Round::Matches)
        return QString::number(m_history.matchCount(c - 1, tip));
    // In columns 14 to 16 the row no longer selects the tip. Row 0 holds the separator, row 1 the
    // totals, with the tip taken from the column (column 15 shows total(1)), and row 2 stays
    // blank.
    if (tip == 0)
        return ResultsTexts::separator();
    if (tip == 1)
        return QString::number(m_history.total(c - Round::Matches - 1));
    return QString();
}

QVariant SumsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? Texts::at(Texts::Results) : heading(section);
}
