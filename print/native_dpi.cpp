/*
 * Gives dots per inch for classes 1 to 3 and 0 otherwise, so test before dividing.
 */
#include "print/native_dpi.h"

namespace zt {

int32_t GetNativeDpi(int32_t printerClass) {
  switch (printerClass) {
    case 1:
      return 203;
    case 2:
      return 300;
    case 3:
      return 192;
    default:
      return 0;
  }
}

}  // namespace zt
