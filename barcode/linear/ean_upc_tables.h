// Constant tables of the EAN/UPC family (number sets, parity tables of EAN-13, UPC-E and the add-ons).
#pragma once

namespace zt::eanupc {

// Number-set selectors used by every table below.
inline constexpr int kSetA = 0;
inline constexpr int kSetB = 1;
inline constexpr int kSetC = 2;

extern const char* const kNumberSetPatterns[3][10];     // [set][digit], 7 letters "b"/"s"
extern const unsigned char kEan13FirstDigitParity[10][6];  // [first digit][left position], 0 A / 1 B
extern const char* const kUpcEParity[20];               // [2 x check digit + number system], "O"/"E"
extern const unsigned char kAddOn2Parity[4][2];         // [value mod 4][position]
extern const unsigned char kAddOn5Parity[10][5];        // [check value][position]

// Guards and separators, as module patterns.
inline constexpr const char* kNormalGuard = "bsb";
inline constexpr const char* kCentreGuard = "sbsbs";
inline constexpr const char* kUpcEEndGuard = "sbsbsb";
inline constexpr const char* kAddOnStart = "bsbb";
inline constexpr const char* kAddOnSeparator = "sb";

}  // namespace zt::eanupc
