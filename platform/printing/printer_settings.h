// A printer's settings for one job, in place of the driver's device mode and device-names pair: which printer
// (name, driver, port) and the fields a print job sets and reads. Sizes in tenths of a millimetre.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

struct PrinterSettings {
  // Bits of fields: which values are set.
  static constexpr uint32_t kOrientationField = 0x1;
  static constexpr uint32_t kPaperSizeField = 0x2;
  static constexpr uint32_t kPaperLengthField = 0x4;
  static constexpr uint32_t kPaperWidthField = 0x8;
  static constexpr uint32_t kCopiesField = 0x100;
  static constexpr uint32_t kCollateField = 0x8000;
  static constexpr int32_t kPortrait = 1;
  static constexpr int32_t kLandscape = 2;

  std::string deviceName;  // the CUPS queue
  std::string driverName;  // "CUPS"
  std::string port;        // the queue's device URI
  uint32_t fields = 0;
  int32_t orientation = kPortrait;
  int32_t paperSize = 0;    // standard paper code (paper_table.h); 256 = width and length below
  int32_t paperLength = 0;  // of the paper, portrait
  int32_t paperWidth = 0;
  int32_t copies = 1;
  int32_t collate = 0;
  // The printer's PWG media name for the paper its settings had when they were read; a job asks for the paper
  // above, which it names again when paperSize or the size was changed.
  std::string mediaName;
  int32_t dpi = 300;  // the printer's resolution

  bool HasPrinter() const { return !deviceName.empty(); }
};

}  // namespace zt
