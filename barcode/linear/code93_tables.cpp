// Code 93 symbol patterns in modules, AIM USS-93 Table 2; 47 is start/stop, 48 the stop with its termination bar.
#include "barcode/linear/code93_tables.h"

namespace zt {

const std::array<const char*, kCode93PatternCount> kCode93Patterns = {{
    "bsssbsbss",  // 0 0
    "bsbssbsss",  // 1 1
    "bsbsssbss",  // 2 2
    "bsbssssbs",  // 3 3
    "bssbsbsss",  // 4 4
    "bssbssbss",  // 5 5
    "bssbsssbs",  // 6 6
    "bsbsbssss",  // 7 7
    "bsssbssbs",  // 8 8
    "bssssbsbs",  // 9 9
    "bbsbsbsss",  // 10 A
    "bbsbssbss",  // 11 B
    "bbsbsssbs",  // 12 C
    "bbssbsbss",  // 13 D
    "bbssbssbs",  // 14 E
    "bbsssbsbs",  // 15 F
    "bsbbsbsss",  // 16 G
    "bsbbssbss",  // 17 H
    "bsbbsssbs",  // 18 I
    "bssbbsbss",  // 19 J
    "bsssbbsbs",  // 20 K
    "bsbsbbsss",  // 21 L
    "bsbssbbss",  // 22 M
    "bsbsssbbs",  // 23 N
    "bssbsbbss",  // 24 O
    "bsssbsbbs",  // 25 P
    "bbsbbsbss",  // 26 Q
    "bbsbbssbs",  // 27 R
    "bbsbsbbss",  // 28 S
    "bbsbssbbs",  // 29 T
    "bbssbsbbs",  // 30 U
    "bbssbbsbs",  // 31 V
    "bsbbsbbss",  // 32 W
    "bsbbssbbs",  // 33 X
    "bssbbsbbs",  // 34 Y
    "bssbbbsbs",  // 35 Z
    "bssbsbbbs",  // 36 -
    "bbbsbsbss",  // 37 .
    "bbbsbssbs",  // 38 SP
    "bbbssbsbs",  // 39 $
    "bsbbsbbbs",  // 40 /
    "bsbbbsbbs",  // 41 +
    "bbsbsbbbs",  // 42 %
    "bssbssbbs",  // 43 ($)
    "bbbsbbsbs",  // 44 (%)
    "bbbsbsbbs",  // 45 (/)
    "bssbbssbs",  // 46 (+)
    "bsbsbbbbs",  // 47 START/STOP
    "bsbsbbbbsb",  // 48 STOP+TERM
}};

}  // namespace zt
