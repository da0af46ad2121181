// Encoding alone (no drawing), one symbol at a time and every symbol different, timed against libzint encoding
// the same inputs in the same run. Each round encodes one batch of inputs with both engines (the order
// alternates between rounds); "x_libzint" is the median of our rounds over the median of libzint's.
// Target: x_libzint at or below 1.0 for Code 128, EAN-13, QR Code, Data Matrix (also against libzint's fast
// mode) and PDF417. The GS1 DataBar cases include the verdict on the data (the GS1 check), as libzint checks it.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "barcode/gs1/gs1_check_digits.h"
#include "barcode/gs1/rss14.h"
#include "barcode/gs1/rss_expanded.h"
#include "barcode/linear/code128.h"
#include "barcode/linear/code128_codesets.h"
#include "barcode/linear/ean_upc.h"
#include "barcode/matrix/datamatrix_placement.h"
#include "barcode/matrix/datamatrix_symbol.h"
#include "barcode/matrix/pdf417_encoder.h"
#include "barcode/matrix/qr_encoder.h"

namespace {

constexpr size_t kInputs = 4096;  // distinct inputs, walked in order
constexpr size_t kBatch = 64;     // symbols per round and engine

using Inputs = std::vector<std::string>;

// Text of exactly `length` bytes that differs for every n.
std::string Numbered(const char* pattern, size_t n, size_t length) {
  char head[64];
  std::snprintf(head, sizeof head, pattern, static_cast<unsigned>(n));
  std::string s = head;
  static const std::string filler = "lot 4711, best before 2027-01-31; Zentagra label. ";
  while (s.size() < length) s += filler;
  s.resize(length);
  return s;
}

Inputs MakeInputs(const std::function<std::string(size_t)>& make) {
  Inputs inputs;
  inputs.reserve(kInputs);
  for (size_t i = 0; i < kInputs; ++i) inputs.push_back(make(i));
  return inputs;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// One libzint symbol reused for every encode: Clear resets its output and keeps the options.
class Zint {
 public:
  Zint(int symbology, int option1 = -1, int inputModeFlags = 0) : m_symbol(ZBarcode_Create()) {
    m_symbol->symbology = symbology;
    m_symbol->input_mode = DATA_MODE | inputModeFlags;
    if (option1 >= 0) m_symbol->option_1 = option1;
  }
  ~Zint() { ZBarcode_Delete(m_symbol); }
  Zint(const Zint&) = delete;
  Zint& operator=(const Zint&) = delete;

  int Encode(const std::string& data) {
    ZBarcode_Clear(m_symbol);
    int error = ZBarcode_Encode(m_symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                static_cast<int>(data.size()));
    return error >= ZINT_ERROR ? -1 : m_symbol->width;
  }

 private:
  zint_symbol* m_symbol;
};

// Runs rounds of both engines over the same batches; `ours` and `zint` return the symbol's width in modules
// (reported for the first input, to show that both built the same symbol) so that the work cannot be dropped.
void RunAgainstZint(benchmark::State& state, const Inputs& inputs, const std::function<int(const std::string&)>& ours,
                    const std::function<int(const std::string&)>& zint) {
  const int oursModules = ours(inputs[0]), zintModules = zint(inputs[0]);
  if (zintModules < 0) {
    state.SkipWithError("libzint refused the input");
    return;
  }
  std::vector<double> oursRounds, zintRounds;
  size_t next = 0;
  bool oursFirst = true;
  auto timeBatch = [&](const std::function<int(const std::string&)>& encode, size_t first) {
    auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(encode(inputs[(first + i) % inputs.size()]));
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kBatch;
  };
  for (auto _ : state) {
    if (oursFirst) {
      oursRounds.push_back(timeBatch(ours, next));
      zintRounds.push_back(timeBatch(zint, next));
    } else {
      zintRounds.push_back(timeBatch(zint, next));
      oursRounds.push_back(timeBatch(ours, next));
    }
    oursFirst = !oursFirst;
    next = (next + kBatch) % inputs.size();
  }
  const double oursNs = Median(oursRounds), zintNs = Median(zintRounds);
  state.counters["ours_ns"] = oursNs;
  state.counters["libzint_ns"] = zintNs;
  state.counters["x_libzint"] = zintNs > 0 ? oursNs / zintNs : 0.0;
  state.counters["modules"] = oursModules;
  state.counters["libzint_modules"] = zintModules;
}

constexpr int kModule = 15;  // twips

EncoderSetup Plain(const std::string& data, int32_t checkDigit) {
  return EncoderSetup{.checkDigit = checkDigit, .data = data, .moduleWidth = kModule, .barHeight = 1440, .ratio = 1.0};
}

void BM_EncodeCode128(benchmark::State& state) {
  // 20 characters: upper and lower case, digits in runs.
  static const Inputs inputs = MakeInputs([](size_t n) { return Numbered("ZT-2026/Lot %05u", n, 20); });
  Zint zint(BARCODE_CODE128);
  RunAgainstZint(
      state, inputs,
      [](const std::string& data) {
        CCode128Encoder encoder;
        encoder.Setup(Plain(data, 1), zt::code128::kSetAuto);
        return encoder.GetSymbolWidth() / kModule;
      },
      [&zint](const std::string& data) { return zint.Encode(data); });
}
BENCHMARK(BM_EncodeCode128);

void BM_EncodeEAN13(benchmark::State& state) {
  // Twelve digits; both engines add the check digit.
  static const Inputs inputs = MakeInputs([](size_t n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%012llu", 400638133393ull + 7919ull * n);
    return std::string(digits);
  });
  Zint zint(BARCODE_EANX);
  RunAgainstZint(
      state, inputs,
      [](const std::string& data) {
        CEAN13Encoder encoder;
        encoder.Setup(Plain(data, 1));
        return encoder.GetSymbolWidth() / kModule;
      },
      [&zint](const std::string& data) { return zint.Encode(data); });
}
BENCHMARK(BM_EncodeEAN13);

// A GTIN-14 with its check digit that differs for every n.
std::string NumberedGtin(size_t n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%013llu", 1234567890123ull + 7919ull * n);
  return std::string(digits) + static_cast<char>('0' + gs1::CalcMod10CheckDigit(digits));
}

void BM_EncodeDataBar14(benchmark::State& state) {
  // One GTIN-14, its check digit checked by both engines.
  static const Inputs inputs = MakeInputs(NumberedGtin);
  Zint zint(BARCODE_DBAR_OMN);
  RunAgainstZint(
      state, inputs,
      [](const std::string& data) {
        CRSS14Encoder encoder;
        encoder.Setup(Plain("(01)" + data, 0), 0);
        if (!encoder.CheckData().ok) return -1;
        return encoder.GetSymbolWidth() / kModule;
      },
      [&zint](const std::string& data) { return zint.Encode(data); });
}
BENCHMARK(BM_EncodeDataBar14);

void BM_EncodeDataBarExpanded(benchmark::State& state) {
  // A GTIN-14, an expiry date and a lot, each element checked by both engines.
  static const Inputs inputs =
      MakeInputs([](size_t n) { return "(01)" + NumberedGtin(n) + "(17)260131(10)LOT" + std::to_string(n % 1000); });
  Zint zint(BARCODE_DBAR_EXP, -1, GS1_MODE | GS1PARENS_MODE);
  RunAgainstZint(
      state, inputs,
      [](const std::string& data) {
        CRSS14ExpandedEncoder encoder;
        encoder.Setup(Plain(data, 0));
        if (!encoder.CheckData().ok) return -1;
        return encoder.GetSymbolWidth() / kModule;
      },
      [&zint](const std::string& data) { return zint.Encode(data); });
}
BENCHMARK(BM_EncodeDataBarExpanded);

void BM_EncodeQR(benchmark::State& state) {
  // 100 bytes at level M, the mask chosen automatically.
  static const Inputs inputs =
      MakeInputs([](size_t n) { return Numbered("https://zentagra.example/lot/%05u?serial=", n, 100); });
  Zint zint(BARCODE_QRCODE, 2);
  RunAgainstZint(
      state, inputs,
      [](const std::string& data) {
        CQRCodeEncoder encoder;
        encoder.Setup(Plain(data, 0), 0, 'M', 8);
        encoder.DrawBars();  // builds the matrix; without a record nothing is drawn
        return encoder.GetSymbolWidth() / kModule;
      },
      [&zint](const std::string& data) { return zint.Encode(data); });
}
BENCHMARK(BM_EncodeQR);

// Ours chooses modes by a look-ahead: against libzint's default (a minimal encodation, slower) and against its
// FAST_MODE, which chooses by a look-ahead too.
void EncodeDataMatrix(benchmark::State& state, int zintFlags) {
  static const Inputs inputs = MakeInputs([](size_t n) { return Numbered("ZT/%05u/", n, 100); });
  Zint zint(BARCODE_DATAMATRIX, -1, zintFlags);
  RunAgainstZint(
      state, inputs,
      [](const std::string& data) {
        auto symbol = zt::datamatrix::BuildDataMatrixSymbol(data, 0, 0);
        if (symbol.tooLong) return -1;
        const auto modules = zt::datamatrix::BuildSymbolModules(symbol.sizeIndex, symbol.mapping);
        return modules.columns;
      },
      [&zint](const std::string& data) { return zint.Encode(data); });
}
void BM_EncodeDataMatrix(benchmark::State& state) { EncodeDataMatrix(state, 0); }
BENCHMARK(BM_EncodeDataMatrix);
void BM_EncodeDataMatrixFast(benchmark::State& state) { EncodeDataMatrix(state, FAST_MODE); }
BENCHMARK(BM_EncodeDataMatrixFast);

void BM_EncodePDF417(benchmark::State& state) {
  // 100 characters, columns and error level chosen automatically.
  static const Inputs inputs = MakeInputs([](size_t n) { return Numbered("Serial %05u, ", n, 100); });
  Zint zint(BARCODE_PDF417);
  RunAgainstZint(
      state, inputs,
      [](const std::string& data) {
        CPDF417Encoder encoder;
        int32_t columns = 0, errorLevel = -1;
        encoder.Setup(Plain(data, 0), 3, &columns, &errorLevel, 0);
        return encoder.GetSymbolWidth() / kModule;
      },
      [&zint](const std::string& data) { return zint.Encode(data); });
}
BENCHMARK(BM_EncodePDF417);

}  // namespace
