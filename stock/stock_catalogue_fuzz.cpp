// libFuzzer target: any text as the stock catalogue. Each line reads or is refused with its line number; a
// catalogue that reads without a refusal is written into its database, which passes its checks.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "stock/stock_catalogue.h"
#include "testsupport/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  const std::vector<zt::CatalogueStock> stocks = zt::ReadStockCatalogue(text, errors);
  for (const std::string& e : errors)
    if (e.rfind("line ", 0) != 0) abort();
  for (const zt::CatalogueStock& stock : stocks) zt::CheckCatalogueStock(stock);
  // Writing a database is slow beside reading: only small catalogues, as the seeds are.
  if (!errors.empty() || stocks.empty() || stocks.size() > 8) return 0;
  const std::string path = zt::testing::Scratch() / "catalogue.sqlite";
  unlink(path.c_str());
  std::string error;
  if (!zt::WriteStockCatalogue(stocks, path, error)) abort();
  if (!zt::VerifyStockCatalogueFile(path).empty()) abort();
  return 0;
}
