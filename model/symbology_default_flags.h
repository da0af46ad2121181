// The barcode settings that the design view and the barcode pages pass between them while an object is
// created or edited: the working copy of the symbology, the four flags that say which groups of the
// symbology's defaults are still to be applied, and the marks of a changed symbology, add-on or rotation.
// They travel with copies of the object (pageWorkState and pageFlags) but are not stored in the label file.
#pragma once

#include <cstdint>

#include "model/label_object.h"

namespace zt {

// The four symbology-default flags, in their order.
enum SymbologyDefaultFlag : int32_t {
  defaultHumanReadable = 0,
  defaultSecond = 1,
  defaultRatio = 2,
  defaultData = 3,
};

inline int32_t SymbologyCopy(const CLabelObject& object) { return object.pageWorkState[0]; }
inline void SetSymbologyCopy(CLabelObject& object, int32_t symbology) { object.pageWorkState[0] = symbology; }

inline int32_t GetSymbologyDefaultFlag(const CLabelObject& object, SymbologyDefaultFlag flag) {
  return object.pageWorkState[1 + flag];
}
inline void SetSymbologyDefaultFlags(CLabelObject& object, int32_t humanReadable, int32_t second, int32_t ratio,
                                     int32_t data) {
  object.pageWorkState[1] = humanReadable;
  object.pageWorkState[2] = second;
  object.pageWorkState[3] = ratio;
  object.pageWorkState[4] = data;
}
inline void SetAllSymbologyDefaultFlags(CLabelObject& object, int32_t value) {
  SetSymbologyDefaultFlags(object, value, value, value, value);
}

// Marks of the barcode pages.
inline int32_t& SymbologyChangedMark(CLabelObject& object) { return object.pageFlags[0]; }
inline int32_t& AddOnChangedFlag(CLabelObject& object) { return object.pageFlags[1]; }
inline int32_t& RotationChangedFlag(CLabelObject& object) { return object.pageFlags[2]; }

// The in-store coupon form of EAN-13 (data beginning with "99").
inline int32_t& Ean99Flag(CLabelObject& object) { return object.dataOption2; }

}  // namespace zt
