#include "systems/ReductionTable.h"

namespace ReductionTable {

// Each entry names the command line of tools/coversearch that found it.
const std::vector<Entry> &entries()
{
    static const std::vector<Entry> table = {
    };
    return table;
}

} // namespace ReductionTable
