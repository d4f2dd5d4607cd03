#pragma once

#include "systems/SystemFile.h"

#include <QString>

class SystemTable;

// Joining a second system into the current one: the records of the file that no column of the
// system before the join holds are appended, numbered on from the last column.
namespace Join {

enum class Status {
    Joined,          // the new columns were appended (possibly none)
    CapacityExceeded // the new columns would not fit in SystemTable::Capacity; nothing was added
};

struct Outcome
{
    Status status = Status::Joined;
    int before = 0; // P: the column count before the join
    int added = 0;  // columns appended; on refusal, the number that would have been
    int total = 0;  // column count after the join; on refusal, what it would have been
};

// A record is a duplicate when one of the first P columns (P = the column count before the join)
// holds the same 13 cells; records appended earlier in the same join are not compared, so repeats
// within the file are all appended. Flags play no part in the comparison; each appended column
// takes the record's flag and the selected count follows. With P = 0 the blank column of an empty
// system is no system column and is filled from column 1.
//
// The first P columns are put in a hash set once, so the join takes time linear in P plus the
// record count.
Outcome join(SystemTable &table, const SystemFileData &file);

// The join command in one call: the file is read and checked whole first; on a read error or a
// refusal the table stays as it was. The header of the joined file is not used.
SystemFile::ReadResult<Outcome> joinFile(const QString &fileName, SystemTable &table,
                                         const SystemFile::Progress &progress = {});

// The count line after a join: "System 1: P, system 2: A    Wszystkich: T".
QString summaryText(const Outcome &result);

} // namespace Join
