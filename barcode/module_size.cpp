/*
 * Decides whether a symbol's modules are wide enough to print: one function picks the resolution,
 * one the module width in twips, and ModuleWidthFault compares the two and words the refusal.
 */
#include "barcode/module_size.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zt {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

int32_t PrintResolution(const BarcodeDrawParams& params) {
  if (params.printerResolution > 0) return params.printerResolution;
  return params.judgedResolution > 0 ? params.judgedResolution : std::max(params.deviceResolution, 0);
}

double ModuleInBox(const BarcodeDrawParams& params, int32_t modules, int32_t moduleInUse) {
  if (!params.stretchToFit || modules <= 0) return moduleInUse;
  // Subtracting as double keeps far-apart edges from overflowing, and abs accepts swapped ones. A
  // 960 twip box over 96 modules gives 10.
  return std::min<double>(moduleInUse, std::abs(static_cast<double>(params.bounds.right) - params.bounds.left) / modules);
}

std::string Inches(double twips) {
  char text[32];
  // Below a tenth of an inch two decimals would hide the value: 4 twips reads 0.0028 in.
  std::snprintf(text, sizeof text, std::fabs(twips) >= 144 ? "%.2f in" : "%.4f in", twips / kTwipsPerInch);
  return text;
}

std::string ModuleWidthFault(double twips, int32_t dpi) {
  if (dpi > 0) {
    const double dot = kTwipsPerInch / dpi;
    if (twips >= dot) return {};
    return "the barcode's bars would be " + Inches(twips) + " wide, narrower than one dot (" + Inches(dot) +
           ") of a printer at " + std::to_string(dpi) + " dpi";
  }
  if (twips >= 1.0) return {};
  return "the barcode's bars would be " + Inches(twips) + " wide, narrower than the finest step of the drawing (1/1440 in)";
}

}  // namespace zt
