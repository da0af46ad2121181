// For tests: a print job's view that prints to a plain CUPS queue, outside the program's own printer family, and
// has no window: no printer-native answers, no resident fonts, nothing being resized, no rich-edit work area.
// A test overrides what it looks at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/print_job_view.h"

namespace zt::testing {

struct QueueJobView : PrintJobView {
  void MarkLabelModified() override { ++labelModified; }
  int32_t IsOwnPrinterDriver(const PrinterSettings&) override { return 0; }
  NativeDriverAnswer QueryNativeDriver(PrinterDC*) override { return {}; }
  int32_t GetNativePrintMode(int32_t, int32_t) override { return 0; }
  int32_t SelectionHasOcrPrinterFont() const override { return 0; }
  int32_t SelectionHasResidentObjects() const override { return 0; }
  int32_t UsesMissingPrinterFont(const std::vector<std::string>&) const override { return 0; }
  int32_t GetPrinterDeviceFonts(std::vector<std::string>& names, PrinterDC*) const override {
    names.clear();
    return 0;
  }
  void BeginNativePrint(int32_t, int32_t) override {}
  void ApplyPrinterChange(const std::string&) override {}
  int32_t PrinterFlags() const override { return 0; }
  int32_t PrinterValue2() const override { return 0; }
  int32_t PrinterValue3() const override { return 0; }
  bool IsResizingWithHandle(const CLabelObject*) const override { return false; }
  RichTextBuffer* HiddenRichTextControl() const override { return nullptr; }

  int labelModified = 0;
};

}  // namespace zt::testing
