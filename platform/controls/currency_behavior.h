// A money field: the numeric behaviour preset for amounts and then set from the user's monetary conventions
// (LC_MONETARY), read once when the control is made.
#pragma once

#include "platform/controls/numeric_behavior.h"

namespace zt {

class CCurrencyBehavior : public CNumericBehavior {
 public:
  explicit CCurrencyBehavior(CFormatEdit* control);
};

}  // namespace zt
