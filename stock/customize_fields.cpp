/*
 * Writes numbers for the stock boxes and reads them back, taking the longest number at the start
 * and ignoring what follows.
 */
#include "stock/customize_fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zt {

namespace {

const char* SkipBlanks(const std::string& text) {
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

}  // namespace

std::string FormatLength(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string FormatCount(int32_t value) { return std::to_string(value); }

double ParseLength(const std::string& text) {
  const char* p = SkipBlanks(text);
  if (*p == '+') ++p;
  double value = 0;
  const auto [end, error] = std::from_chars(p, text.c_str() + text.size(), value, std::chars_format::fixed);
  // The reader also accepts "inf" and "nan", which must not become a length.
  if (error != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

int32_t ParseCount(const std::string& text) {
  const char* p = SkipBlanks(text);
  if (*p == '+') ++p;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(p, text.c_str() + text.size(), value);
  // A number beyond 32 bits counts as unreadable, so "3000000000" gives 0, while "2.7" gives 2.
  return error == std::errc() ? value : 0;
}

}  // namespace zt
