// What a private CUPS queue's printer received, read back: how often each "Item" value shows in its PDFs.
#pragma once

#include <cctype>
#include <map>
#include <string>

#include "testsupport/pdf_info.h"
#include "testsupport/private_cups.h"

namespace zt::testing {

inline std::map<std::string, int> PrintedItems(const PrivateCups& cups) {
  std::map<std::string, int> counts;
  for (const std::string& job : cups.SinkJobs()) {
    const std::string text = PdfText(job);
    for (size_t at = text.find("Item"); at != std::string::npos; at = text.find("Item", at + 4)) {
      size_t end = at + 4;
      while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
      ++counts[text.substr(at + 4, end - at - 4)];
    }
  }
  return counts;
}

}  // namespace zt::testing
