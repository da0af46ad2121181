// The resolution of a printer class of the program's own driver family, which barcodes copy on the screen.
#pragma once

#include <cstdint>

namespace zt {

// 203, 300 or 192 dots per inch for classes 1 to 3; 0 for every other class.
int32_t GetNativeDpi(int32_t printerClass);

}  // namespace zt
