// The items of the main frame's font bar (kinds 0 face, 1 size, 6 bold, 7 underline, 8 italic) and property
// bar (2 border style, 3 border width, 4 fill, 5 rotation, 9 zoom), as the design view sets and reads them.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

class CBarItemInterface {
 public:
  virtual ~CBarItemInterface() = default;
  // Shows value and text in the kind's control. Returns 0.
  virtual int32_t SetItemValue(int32_t kind, int32_t value, const std::string& text) = 0;
  // What the kind's control holds; value -1 and an empty text when nothing. Returns 0.
  virtual int32_t GetItemValue(int32_t kind, int32_t& value, std::string& text) = 0;
  virtual int32_t EnableItem(int32_t kind, bool enable) = 0;
  // True while SetItemValue runs, so that the bar's own notifications can be told from the user's.
  virtual bool IsUpdating() const = 0;
  // Refills the font bar's size list: the resident sizes of face on that printer class, or the standard sizes
  // for an empty face. Other bars have no size list.
  virtual void FillFontSizes(const std::string& /*face*/, int32_t /*printerClass*/) {}
};

}  // namespace zt
