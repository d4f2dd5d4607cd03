/*
 * Holds the table's rows and the current row, and announces each change by signal so that views
 * can follow. Two caches, the per-match sums with their totals and a plain list of rounds, are
 * rebuilt on demand. Code that alters rows clears both cache flags before the signals that follow
 * the change, because a slot may read the history straight back. Inserts, removals and resets are
 * also announced beforehand, so those signals must stay paired around the change to m_rows.
 */
#include "results/ResultsHistory.h"

#include <algorithm>

namespace {

// Gives -1 for a missing result or any other character, which keeps it out of the sums.
int tipIndex(char c)
{
    switch (c) {
    case '1':
        return 0;
    case '0':
        return 1;
    case '2':
        return 2;
    default:
        return -1;
    }
}

} // namespace

ResultsHistory::ResultsHistory(QObject *parent) : QObject(parent)
{
    // This first row is not counted. At least one row must exist from here on: the clamp of the
    // current row and m_rows.back() rely on it.
    m_rows.resize(1);
}

const std::vector<Round> &ResultsHistory::rounds() const
{
    // The returned reference is to the cache, so its contents are replaced by the first call after
    // a change.
    if (!m_roundsValid) {
        m_rounds.clear();
        m_rounds.reserve(m_rows.size());
        for (const Row &row : m_rows)
            m_rounds.push_back(row.round);
        m_roundsValid = true;
    }
    return m_rounds;
}

void ResultsHistory::ensureSums() const
{
    if (m_sumsValid)
        return;
    // Every row is summed, counted or not; the counted mark plays no part here.
    m_sums = {};
    for (const Row &row : m_rows) {
        for (int m = 0; m < Matches; ++m) {
            const int tip = tipIndex(row.round.results[std::size_t(m)]);
            if (tip >= 0)
                ++m_sums[std::size_t(m)][std::size_t(tip)];
        }
    }
    m_totals = {};
    for (const auto &match : m_sums) {
        for (std::size_t t = 0; t < 3; ++t)
            m_totals[t] += match[t];
    }
    m_sumsValid = true;
}

int ResultsHistory::matchCount(int match, int tip) const
{
    ensureSums();
    return m_sums[std::size_t(match)][std::size_t(tip)];
}

int ResultsHistory::total(int tip) const
{
    ensureSums();
    return m_totals[std::size_t(tip)];
}

void ResultsHistory::setCurrentQuietly(int row)
{
    // With 3 rows, 7 becomes 2 and -1 becomes 0.
    m_current = std::clamp(row, 0, rowCount() - 1);
}

void ResultsHistory::setCurrent(int row)
{
    // Compared after clamping, so asking for a row past the end while the last is current emits
    // nothing.
    const int before = m_current;
    setCurrentQuietly(row);
    if (m_current != before)
        emit currentChanged(m_current);
}

void ResultsHistory::changed(int first, int last)
{
    m_sumsValid = false;
    m_roundsValid = false;
    if (first <= last)
        emit rowsChanged(first, last);
    emit sumsChanged();
}

void ResultsHistory::insertEmptyRow(int at)
{
    // `at` may equal rowCount(), which appends. Neither this nor removeRow emits sumsChanged or
    // adjusts m_current; that is left to the callers.
    emit aboutToInsertRows(at, at);
    m_rows.insert(m_rows.begin() + at, Row());
    m_sumsValid = false;
    m_roundsValid = false;
    emit rowsInserted();
}

void ResultsHistory::removeRow(int row)
{
    emit aboutToRemoveRows(row, row);
    m_rows.erase(m_rows.begin() + row);
    m_sumsValid = false;
    m_roundsValid = false;
    emit rowsRemoved();
}

void ResultsHistory::clear()
{
    emit aboutToReset();
    m_rows.assign(1, Row{Round(), true});
    m_current = 0;
    m_sumsValid = false;
    m_roundsValid = false;
    emit wasReset();
    emit sumsChanged();
    // Emitted even if row 0 was current before, since a different round now stands there.
    emit currentChanged(m_current);
}

void ResultsHistory::insertRow()
{
    const int at = m_current;
    insertEmptyRow(at);
    // The selection stays at the same row number, on the new row.
    emit currentChanged(m_current);
    recountCurrent();
}

void ResultsHistory::deleteRow()
{
    if (rowCount() >= 2) {
        // A view over the history moves its own current row off the removed row while the row
        // goes, and tells us; the current row stays on the same index all the same, the rows
        // below having moved up into it.
        const int row = m_current;
        removeRow(row);
        // Of 5 rows, deleting row 2 leaves 2 current, while deleting row 4 clamps to 3.
        setCurrentQuietly(row);
        emit currentChanged(m_current);
    }
    recountCurrent();
}

int ResultsHistory::prepareNewRow()
{
    // An empty last row is reused, so repeated calls do not pile up empty rows.
    if (!m_rows.back().round.isEmpty())
        insertEmptyRow(rowCount());
    setCurrent(rowCount() - 1);
    return m_current;
}

void ResultsHistory::setRound(int row, Round round)
{
    m_rows[std::size_t(row)].round = std::move(round);
    changed(row, row);
}

bool ResultsHistory::dropEmptyLastRow()
{
    if (rowCount() < 2 || !m_rows.back().round.isEmpty())
        return false;
    // Must be read before the removal, which lowers rowCount(). Of 4 rows with row 3 current, the
    // clamp below then ends on row 2.
    const bool wasCurrent = m_current == rowCount() - 1;
    removeRow(rowCount() - 1);
    emit sumsChanged();
    if (wasCurrent) {
        setCurrentQuietly(m_current);
        emit currentChanged(m_current);
    }
    return true;
}

void ResultsHistory::recountCurrent()
{
    m_rows[std::size_t(m_current)].counted = true;
    changed(m_current, m_current);
}

void ResultsHistory::recountAll()
{
    for (Row &row : m_rows)
        row.counted = true;
    changed(0, rowCount() - 1);
}

void ResultsHistory::replace(std::vector<Round> rounds)
{
    emit aboutToReset();
    m_rows.clear();
    m_rows.reserve(std::max<std::size_t>(1, rounds.size()));
    for (Round &round : rounds)
        m_rows.push_back(Row{std::move(round), true});
    if (m_rows.empty())
        m_rows.push_back(Row{Round(), true});
    m_current = 0;
    m_sumsValid = false;
    m_roundsValid = false;
    emit wasReset();
    emit sumsChanged();
    emit currentChanged(m_current);
}

ResultsHistory::SavePlan ResultsHistory::planSave() const
{
    SavePlan plan;
    plan.rounds.reserve(m_rows.size());
    for (int r = 0; r < rowCount(); ++r) {
        const Round &round = m_rows[std::size_t(r)].round;
        // An undated row without results is dropped without being reported. If only rows 0 and 2
        // are dated, plan.rows is {0, 2}.
        if (round.date.isEmpty()) {
            if (round.hasAnyResult())
                ++plan.undated;
            continue;
        }
        // Filled in on a copy, so the table keeps its gaps until applySaved.
        Round saved = round;
        // A result the file had that is none of the three is kept as it is.
        for (char &c : saved.results) {
            if (c == 0) {
                c = '1';
                plan.filled = true;
            }
        }
        plan.rounds.push_back(std::move(saved));
        plan.rows.push_back(r);
    }
    return plan;
}

void ResultsHistory::applySaved(const SavePlan &plan)
{
    if (!plan.filled)
        return;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const int row = plan.rows[i];
        // Rounds are matched to rows by index alone, so rows must not be inserted or removed
        // between planSave and here; this check only prevents access past the end.
        if (row < rowCount())
            m_rows[std::size_t(row)].round.results = plan.rounds[i].results;
    }
    recountAll();
}
