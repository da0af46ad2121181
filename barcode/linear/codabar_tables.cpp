// Codabar character patterns, BS EN 798 character table; each is the seven elements plus the narrow gap.
#include "barcode/linear/codabar_tables.h"

namespace zt {

const std::array<CodabarSymbol, kCodabarSymbolCount> kCodabarSymbols = {{
    {'0', "nnnnnwwn"},
    {'1', "nnnnwwnn"},
    {'2', "nnnwnnwn"},
    {'3', "wwnnnnnn"},
    {'4', "nnwnnwnn"},
    {'5', "wnnnnwnn"},
    {'6', "nwnnnnwn"},
    {'7', "nwnnwnnn"},
    {'8', "nwwnnnnn"},
    {'9', "wnnwnnnn"},
    {'-', "nnnwwnnn"},
    {'$', "nnwwnnnn"},
    {':', "wnnnwnwn"},
    {'/', "wnwnnnwn"},
    {'.', "wnwnwnnn"},
    {'+', "nnwnwnwn"},
    {'A', "nnwwnwnn"},
    {'B', "nwnwnnwn"},
    {'C', "nnnwnwwn"},
    {'D', "nnnwwwnn"},
}};

}  // namespace zt
