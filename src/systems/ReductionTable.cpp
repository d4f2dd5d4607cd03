#include "systems/ReductionTable.h"

namespace ReductionTable {

// Each entry names the command line of tools/coversearch that found it.
const std::vector<Entry> &entries()
{
    static const std::vector<Entry> table = {
        // 8 triples, 5 doubles, guarantee "11": 63 x 3^3 columns;
        // losar-coversearch 8 5 2 5 40 1500000000 0.45 1001 golay, seed 1006.
        {8, 5, 2, 5,
         {27, 208, 203, 116, 129, 9, 43, 3},
         {
             0, 244, 488, 834, 916, 943, 1053, 1159, 1160, 1217, 1401, 1483, 1541, 1807, 1865, 2038, 2282, 2375,
             2393, 2523, 2687, 2699, 2859, 2860, 2918, 3091, 3103, 3252, 3576, 3657, 3995, 4050, 4213, 4294,
             4375, 4538, 4560, 4780, 4886, 4941, 5103, 5184, 5186, 5370, 5428, 5751, 5845, 5938, 6099, 6251,
             6330, 6413, 6423, 6575, 6818, 6979, 7141, 7221, 7222, 7466, 7546, 7582, 7640
         }},
        // 12 triples, 0 doubles, guarantee "12": 15 x 3^7 columns;
        // losar-coversearch 12 0 1 5 40 200000000 0.5 1, seed 5.
        {12, 0, 1, 5,
         {32, 165, 166, 48, 229, 53, 111, 170, 123, 155, 228, 109},
         {
             14, 26, 31, 42, 76, 105, 111, 126, 141, 146, 193, 204, 209, 223, 226
         }},
    };
    return table;
}

} // namespace ReductionTable
