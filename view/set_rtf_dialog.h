// The logic of the Set RTF dialog: after OK, the index of the printer the user chose.
#pragma once

#include <cstdint>

namespace zt {

class CTempDialog {
 public:
  int32_t m_nIndex = 0;
};

}  // namespace zt
