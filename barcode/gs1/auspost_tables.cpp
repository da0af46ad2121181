// Australia Post customer barcode standard: N table (bars per digit) and C table (bar triple per
// character), the triples in ascending base-4 order.
#include "barcode/gs1/auspost_tables.h"

namespace zt::auspost {

const std::array<const char*, 10> kNumericBars = {"00", "01", "02", "10", "11", "12", "20", "21", "22", "30"};

const std::array<char, 64> kTripleCharacters = {
    'A', 'B', 'C', ' ', 'D', 'E', 'F', '#', 'G', 'H', 'I', 'a', 'b', 'c', 'd', 'e',
    'J', 'K', 'L', 'f', 'M', 'N', 'O', 'g', 'P', 'Q', 'R', 'h', 'i', 'j', 'k', 'l',
    'S', 'T', 'U', 'm', 'V', 'W', 'X', 'n', 'Y', 'Z', '0', 'o', 'p', 'q', 'r', 's',
    '1', '2', '3', 't', '4', '5', '6', 'u', '7', '8', '9', 'v', 'w', 'x', 'y', 'z',
};

}  // namespace zt::auspost
