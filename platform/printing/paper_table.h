// The standard papers by their Windows paper codes, with the PWG media name of each size: label files and
// print settings keep the codes, CUPS speaks in PWG names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zt {

struct StandardPaper {
  int32_t code;
  const char* name;
  double width, height;  // in the unit below, as the code defines them (rotated papers are wider than high)
  int32_t unit;          // 0 inches, 1 millimetres
  const char* pwgName;   // the size's PWG self-describing name, orientation aside
};

// Paper code of a size that has no standard code.
constexpr int32_t kUserPaperCode = 256;

// The 91 rows, in code order (codes 1 to 93; 48 and 49 are reserved and have no size).
std::span<const StandardPaper> StandardPapers();
// The row of a code, or null.
const StandardPaper* FindStandardPaper(int32_t code);
// The code of the first row with that PWG name, or kUserPaperCode.
int32_t StandardPaperCodeOfPwgName(std::string_view pwgName);
// A row's width and height in tenths of a millimetre.
int32_t StandardPaperWidthTenthsMm(const StandardPaper& paper);
int32_t StandardPaperHeightTenthsMm(const StandardPaper& paper);

}  // namespace zt
