// The logic of the facing identification mark dialog: the mark's letter, 'A' to 'D'.
#pragma once

#include <cstdint>

namespace zt {

class FIMDialog {
 public:
  int32_t m_letter = 'A';
};

}  // namespace zt
