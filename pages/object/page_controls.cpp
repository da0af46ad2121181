/*
 * Maps units 0 to 2 to the consecutive program strings 202 to 204; another unit gives an empty
 * string.
 */
#include "pages/object/page_controls.h"

#include "resources/strings.h"

namespace zt {

std::string UnitLabelText(int32_t unit) {
  if (unit < 0 || unit > 2) return {};
  return LoadProgramString(202 + static_cast<uint32_t>(unit));
}

}  // namespace zt
