// Test support: a symbology's data classes and the verdict each must get, as one table a test of the encoder
// and a test through the whole program can both walk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt::testing {

struct VerdictCase {
  std::string dataClass;   // "valid", "letter among digits", "too long", ...
  std::string data;        // UTF-8, as typed, as a field holds it, as a prompt is answered
  std::string carried;     // what the symbol carries; empty when refused
  std::string why = {};    // the refusal; empty when carried
  int32_t checkDigit = 0;  // the object's include-check-digit flag
  int32_t format = 0;      // the Australia Post format
};

struct SymbologyVerdicts {
  int32_t symbology = 0;
  std::vector<VerdictCase> cases;
};

// A refusal's quoted data for long data: its first 40 letters and "…".
inline std::string QuotedLong(const std::string& ascii) { return "\"" + ascii.substr(0, 40) + "…\""; }

}  // namespace zt::testing
