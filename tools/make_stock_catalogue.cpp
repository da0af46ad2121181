// Build tool: checks the catalogue text and writes the catalogue database.
// make_stock_catalogue <catalogue.txt> <CustomStockDB.sqlite>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "stock/stock_catalogue.h"

// Parses the catalogue text, writes it to a database file and then checks the written file. Errors
// in the text end the run before the old output is touched.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_stock_catalogue <catalogue.txt> <output.sqlite>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  std::vector<zt::CatalogueStock> stocks = zt::ReadStockCatalogue(text.str(), errors);
  for (const std::string& e : errors) std::cerr << argv[1] << ": " << e << "\n";
  if (!errors.empty()) return 1;
  // Removes the output of an earlier run; the result is ignored because the file may not exist
  // yet.
  unlink(argv[2]);
  std::string error;
  if (!zt::WriteStockCatalogue(stocks, argv[2], error)) {
    std::cerr << argv[2] << ": " << error << "\n";
    return 1;
  }
  std::vector<std::string> problems = zt::VerifyStockCatalogueFile(argv[2]);
  for (const std::string& p : problems) std::cerr << argv[2] << ": " << p << "\n";
  if (!problems.empty()) {
    // A database that fails its check is deleted, so no later step can pick it up.
    unlink(argv[2]);
    return 1;
  }
  return 0;
}
