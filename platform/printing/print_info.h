// What the framework's printing protocol hands its handlers about one job.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

struct CPrintInfo {
  int32_t minPage = 1, maxPage = 0xFFFF;
  int32_t fromPage = 1, toPage = 0xFFFF;
  int32_t currentPage = 1;
  // Printed without the print dialog.
  bool direct = false;
  bool preview = false;
  // Cleared by a handler to end the page loop.
  bool continuePrinting = true;
  bool printToFile = false;
  std::string fileName;
  // Orientation that the print dialog chose: 2 landscape.
  int32_t orientation = 1;
};

}  // namespace zt
