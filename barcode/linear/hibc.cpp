#include "barcode/linear/hibc.h"

#include "barcode/linear/code39.h"

namespace zt::hibc {

int CharValue(char c) { return code39::CharValue(c); }

char ValueChar(int value) { return code39::ValueChar(value); }

int CheckValue(std::string_view data) { return code39::CheckValue(data); }

std::string WithCheckChar(std::string_view data) {
  std::string out(data);
  out += ValueChar(CheckValue(data));
  return out;
}

std::string Validate(std::string_view data, std::string_view fallback) {
  return code39::Validate(data, fallback, kMaxData);
}

}  // namespace zt::hibc
