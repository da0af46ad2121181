// The GS1 check a GS1-128 or DataBar Expanded label passes before every drawing: a label's GTIN, expiry date and
// batch, checked element by element. The baseline computes the same GS1-128 symbol's values in the same run; the
// check reports its time per label and its ratio to that baseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "barcode/gs1/gs1_128.h"
#include "barcode/gs1/gs1_element_check.h"

namespace {

const std::string kSep(1, static_cast<char>(202));
const std::string kData = "(01)04012345678901" + kSep + "(17)260131" + kSep + "(10)LOT42-A";

double EncodeMicroseconds(int n) {
  CUCCEAN128Encoder encoder;
  encoder.SetData(kData, 3);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(encoder.GetSymbolValues());
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
}

double CheckMicroseconds(int n, zt::gs1_128::Gs1Symbol symbol) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(zt::gs1_128::CheckElementStrings(kData, {}, symbol, 2026));
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
}

void BM_Gs1CheckRatio(benchmark::State& state) {
  const auto symbol = static_cast<zt::gs1_128::Gs1Symbol>(state.range(0));
  double baseline = 0, check = 0;
  for (auto _ : state) {
    baseline = EncodeMicroseconds(2000);
    check = CheckMicroseconds(2000, symbol);
  }
  state.counters["baseline_us_per_label"] = baseline;
  state.counters["check_us_per_label"] = check;
  state.counters["ratio_to_baseline"] = check / baseline;
}
BENCHMARK(BM_Gs1CheckRatio)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
