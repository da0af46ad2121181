// EAN/UPC standard tables, compiled from the plain-text tables of the barcode standards.
#include "barcode/linear/ean_upc_tables.h"

namespace zt::eanupc {

// ISO/IEC 15420 Table 1: number sets A, B and C as 7-module patterns, [set][digit].
const char* const kNumberSetPatterns[3][10] = {
    {"sssbbsb", "ssbbssb", "ssbssbb", "sbbbbsb", "sbsssbb", "sbbsssb", "sbsbbbb", "sbbbsbb", "sbbsbbb", "sssbsbb"},
    {"sbssbbb", "sbbssbb", "ssbbsbb", "sbssssb", "ssbbbsb", "sbbbssb", "ssssbsb", "ssbsssb", "sssbssb", "ssbsbbb"},
    {"bbbssbs", "bbssbbs", "bbsbbss", "bssssbs", "bsbbbss", "bssbbbs", "bsbssss", "bsssbss", "bssbsss", "bbbsbss"},
};

// ISO/IEC 15420 Table 3: number set (0 A, 1 B) of the six left-half digits of EAN-13, by first digit.
const unsigned char kEan13FirstDigitParity[10][6] = {
    {0, 0, 0, 0, 0, 0},  // 0 AAAAAA
    {0, 0, 1, 0, 1, 1},  // 1 AABABB
    {0, 0, 1, 1, 0, 1},  // 2 AABBAB
    {0, 0, 1, 1, 1, 0},  // 3 AABBBA
    {0, 1, 0, 0, 1, 1},  // 4 ABAABB
    {0, 1, 1, 0, 0, 1},  // 5 ABBAAB
    {0, 1, 1, 1, 0, 0},  // 6 ABBBAA
    {0, 1, 0, 1, 0, 1},  // 7 ABABAB
    {0, 1, 0, 1, 1, 0},  // 8 ABABBA
    {0, 1, 1, 0, 1, 0},  // 9 ABBABA
};

// ISO/IEC 15420 Table 4: UPC-E parity, row 2 x check digit + number system, O = set A, E = set B.
const char* const kUpcEParity[20] = {
    "EEEOOO", "OOOEEE",  // check digit 0
    "EEOEOO", "OOEOEE",  // check digit 1
    "EEOOEO", "OOEEOE",  // check digit 2
    "EEOOOE", "OOEEEO",  // check digit 3
    "EOEEOO", "OEOOEE",  // check digit 4
    "EOOEEO", "OEEOOE",  // check digit 5
    "EOOOEE", "OEEEOO",  // check digit 6
    "EOEOEO", "OEOEOE",  // check digit 7
    "EOEOOE", "OEOEEO",  // check digit 8
    "EOOEOE", "OEEOEO",  // check digit 9
};

// ISO/IEC 15420 Table 6: number sets (0 A, 1 B) of the two-digit add-on, by value modulo 4.
const unsigned char kAddOn2Parity[4][2] = {
    {0, 0},  // 0 AA
    {0, 1},  // 1 AB
    {1, 0},  // 2 BA
    {1, 1},  // 3 BB
};

// ISO/IEC 15420 Table 7: number sets (0 A, 1 B) of the five-digit add-on, by its check value.
const unsigned char kAddOn5Parity[10][5] = {
    {1, 1, 0, 0, 0},  // 0 BBAAA
    {1, 0, 1, 0, 0},  // 1 BABAA
    {1, 0, 0, 1, 0},  // 2 BAABA
    {1, 0, 0, 0, 1},  // 3 BAAAB
    {0, 1, 1, 0, 0},  // 4 ABBAA
    {0, 0, 1, 1, 0},  // 5 AABBA
    {0, 0, 0, 1, 1},  // 6 AAABB
    {0, 1, 0, 1, 0},  // 7 ABABA
    {0, 1, 0, 0, 1},  // 8 ABAAB
    {0, 0, 1, 0, 1},  // 9 AABAB
};

}  // namespace zt::eanupc
