// The sheet of a text object (every variant) and of an RFID object: the common object sheet, with its OK checks
// answered by the text page, that gives its controls the dialog font once more itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/framework/property_sheet.h"

namespace zt {

class CResizePropertySheet : public CBarcodePropertySheet {
 public:
  static constexpr int32_t kDialogFontHeight = 13;

  explicit CResizePropertySheet(std::string caption, int startPage = 0)
      : CBarcodePropertySheet(std::move(caption), startPage) {}

  int32_t OwnDialogFontHeight() const override { return kDialogFontHeight; }
};

}  // namespace zt
