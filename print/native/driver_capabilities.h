// What a printer driver of the program's own family says it can do: the first three words of its answer to
// the capability query. A driver that does not answer leaves every word 0.
#pragma once

#include <cstdint>
#include <span>

#include "platform/printing/escape_sink.h"

namespace zt {

struct DriverCapabilities {
  uint32_t words[3] = {0, 0, 0};

  // Words 3 to 9 of the answer mean nothing to the program.
  static DriverCapabilities FromAnswer(std::span<const uint8_t, kEscapeAnswerSize> answer);

  // 1 a 203 dots-per-inch printer, 2 a 300, 3 a 192; 4 to 6 printer types with their own command sets.
  int32_t PrinterClass() const { return static_cast<int32_t>(words[1] & 0xFF); }
  // GS1-128 data sent natively begins with "~201".
  bool GS1Start() const { return ((words[1] >> 8) & 0xFF) == 1; }
  int32_t DriverLevel() const { return static_cast<int32_t>((words[1] >> 16) & 0xFF); }
  bool NativeAvailable() const { return (words[0] & 0x20000) != 0; }
  bool GraphicsAvailable() const { return (words[0] & 0x40000) != 0; }
  // Whether the printer prints this symbology itself; QR Code, HIBC, Micro QR, the postal codes, DataBar
  // Expanded and MicroPDF417 never are.
  bool PrintsSymbology(int32_t symbologyId) const;
};

}  // namespace zt
