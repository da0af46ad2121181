// Whether a printer of the program's own driver family can print an object with its own commands (resident
// fonts and barcodes, boxes, lines). The tests read the object and change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/native/driver_capabilities.h"

namespace zt {

class CLabelObject;

// What the job hands every test: the driver's answer, the landscape flag and, when there is a view, its
// printer's device fonts and its label size in inches.
struct NativeTestContext {
  DriverCapabilities caps;
  bool landscape = false;
  bool hasView = false;
  const std::vector<std::string>* deviceFonts = nullptr;
  float labelWidth = 0, labelHeight = 0;
};

// Inside a 64-twip margin of the label (the label's far edges only with a view).
int32_t IsInsidePrintableArea(const CLabelObject& object, const NativeTestContext& context);
int32_t IsPrinterFontAvailable(const NativeTestContext& context, const std::string& face);

// Each answers 1 or 0 and, for 1, sets blocks to the number of command blocks the object takes.
int32_t CanPrintRectangleNative(const CLabelObject& object, int32_t& blocks, const NativeTestContext& context);
int32_t CanPrintLineNative(const CLabelObject& object, int32_t& blocks, const NativeTestContext& context);
int32_t CanPrintTextNative(const CLabelObject& object, int32_t& blocks, const NativeTestContext& context);
int32_t CanPrintBarcodeNative(const CLabelObject& object, int32_t& blocks, const NativeTestContext& context);

}  // namespace zt
