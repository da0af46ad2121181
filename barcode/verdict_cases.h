// Test support: a symbology's data classes and the verdict each must get, as one table a test of the encoder
// and a test through the whole program can both walk.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/barcode_encoder.h"
#include "barcode/barcode_generator.h"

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

// A generator as a label object prepares it: the symbology, its options and the data as it comes.
inline void PrepareForCase(CBarcodeGenerator& generator, int32_t symbology, const VerdictCase& c) {
  generator.SetSymbology(symbology);
  generator.SetCheckDigit(c.checkDigit);
  generator.SetAusPostFormat(c.format);
  generator.SetData(c.data);
}

inline std::string CaseName(int32_t symbology, const VerdictCase& c) {
  return "symbology " + std::to_string(symbology) + ", " + c.dataClass;
}

// Every case gets its verdict from the generator: carried exactly, or refused with its reason.
inline void ExpectVerdicts(const std::vector<SymbologyVerdicts>& tables) {
  for (const auto& table : tables) {
    for (const auto& c : table.cases) {
      SCOPED_TRACE(CaseName(table.symbology, c));
      CBarcodeGenerator generator;
      PrepareForCase(generator, table.symbology, c);
      const DataVerdict verdict = generator.CheckData();
      EXPECT_EQ(verdict.ok, c.why.empty());
      EXPECT_EQ(verdict.carried, c.carried);
      EXPECT_EQ(verdict.why, c.why);
    }
  }
}

// The encoder of refused data has no symbol (width 0, or -1 where its symbology says so).
inline void ExpectRefusedDataDrawsNothing(const std::vector<SymbologyVerdicts>& tables) {
  for (const auto& table : tables) {
    for (const auto& c : table.cases) {
      if (!c.carried.empty()) continue;
      SCOPED_TRACE(CaseName(table.symbology, c));
      CBarcodeGenerator generator;
      PrepareForCase(generator, table.symbology, c);
      generator.CreateEncoder(table.symbology);
      CBarcodeEncoder* encoder = generator.GetEncoder();
      ASSERT_NE(encoder, nullptr);
      EXPECT_LE(encoder->GetSymbolWidth(), 0);
      generator.ReleaseEncoder();
    }
  }
}

}  // namespace zt::testing
