#pragma once

#include "systems/SystemTable.h"

// Sets the counters of a table a test has filled by hand (column by column, or into a state the
// program reaches only through a sequence of steps). In the program only CurrentSystem and the
// open and join it calls set them.
class SystemTableBuilder
{
public:
    static void setColumnCount(SystemTable &table, int count) { table.setColumnCount(count); }
    static void setSelectedCount(SystemTable &table, int count) { table.setSelectedCount(count); }
};
