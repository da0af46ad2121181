// Whether a printer encodes RFID tags, as its driver says: an RFID object's data goes to the tag only then.
#pragma once

#include <cstdint>

namespace zt {

// Bit 0 of the driver's first capability word (an object's view flags): the printer encodes RFID tags.
inline constexpr int32_t kRfidEncoderBit = 0x1;

}  // namespace zt
