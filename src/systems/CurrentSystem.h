#pragma once

#include "systems/Join.h"
#include "systems/SystemFile.h"
#include "systems/SystemTable.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// The system the player is working on. It owns the system table and is the only way to change it:
// every operation that changes columns or flags goes through here and is announced, so the grid,
// the count line and every tool window follow by signal and nobody tells a view by hand.
//
//   reset()                  the columns were replaced (a run, an open, a join that added
//                            columns, a clear)
//   flagsChanged(first, last) the flags of columns first..last (1-based) may have changed
//   countLineChanged(text)   the count line under the grid has a new text
//
// Readers take table() for the columns, flags and counters.
class CurrentSystem : public QObject
{
    Q_OBJECT

public:
    explicit CurrentSystem(QObject *parent = nullptr);
    ~CurrentSystem() override;

    const SystemTable &table() const { return m_table; }
    // The count line as it stands (the last text announced).
    const QString &countLine() const { return m_countLine; }
    bool isEmpty() const { return m_table.isEmpty(); }

    // The columns a run kept, 13 codes each back to back: all selected. No column is an empty
    // system whose count line says that no combination was found.
    void takeGenerated(std::vector<std::uint8_t> codes, int kept);

    // A file's columns with their flags become the system (the file was read and checked whole).
    void load(SystemFileData data);
    // Reads, checks and loads a file; on any error the system stays as it was and nothing is
    // announced. On success the header is the caller's to show in its controls.
    SystemFile::ReadResult<SystemFileHeader> open(const QString &fileName,
                                                  const SystemFile::Progress &progress = {});

    // Joins a second system: its new columns are appended (see Join::join). On a refusal nothing
    // changes and nothing is announced; otherwise the count line gives the join's summary, and
    // reset() follows only when columns were added.
    Join::Outcome join(const SystemFileData &file);
    SystemFile::ReadResult<Join::Outcome> joinFile(const QString &fileName,
                                                   const SystemFile::Progress &progress = {});

    // A press on column c: outside 1..columnCount nothing happens and false is returned.
    bool toggleColumn(int c);

    // Sets the flags of columns first .. first + flags.size() - 1 (each byte 0 or non-zero) in one
    // pass: the selected count is recounted and one flagsChanged covers the whole range. Columns
    // outside the system are ignored.
    void setFlags(int first, std::span<const std::uint8_t> flags);
    // Sets or clears the flag of every column for which `pick(c)` is true, in one pass and with
    // one announcement: the remove/add pass and the later tools. The count line afterwards is the
    // table's own, or what `countLine` builds from the final counts when a tool words it itself.
    using CountLineText = QString (*)(int columns, int selected);
    template <typename Pick>
    void setFlagsWhere(Pick pick, bool selected, CountLineText countLine = nullptr);

    // An empty system: one blank column, both counters 0.
    void clear();

signals:
    void reset();
    void flagsChanged(int first, int last);
    void countLineChanged(const QString &text);

private:
    void setCountLine(QString text);
    void finishFlagPass(int first, int last, CountLineText countLine = nullptr);

    SystemTable m_table;
    QString m_countLine;
};

template <typename Pick>
void CurrentSystem::setFlagsWhere(Pick pick, bool selected, CountLineText countLine)
{
    const int count = m_table.columnCount();
    int first = 0;
    int last = 0;
    for (int c = 1; c <= count; ++c) {
        if (m_table.flag(c) != selected && pick(c)) {
            m_table.setFlag(c, selected);
            if (first == 0)
                first = c;
            last = c;
        }
    }
    finishFlagPass(first, last, countLine);
}
