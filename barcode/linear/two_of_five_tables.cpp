// 2 of 5 digit table (five element widths per digit), ISO/IEC 16390 Table 1.
#include "barcode/linear/two_of_five_tables.h"

namespace zt {

const std::array<const char*, 10> kTwoOfFiveDigits = {{
    "nnwwn",  // 0
    "wnnnw",  // 1
    "nwnnw",  // 2
    "wwnnn",  // 3
    "nnwnw",  // 4
    "wnwnn",  // 5
    "nwwnn",  // 6
    "nnnww",  // 7
    "wnnwn",  // 8
    "nwnwn",  // 9
}};

}  // namespace zt
