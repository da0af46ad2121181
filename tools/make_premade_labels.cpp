// Tool: writes the ready-made labels that the program ships (data/premade) from the stock catalogue.
// make_premade_labels <catalogue.txt> <folder>
#include <fstream>
#include <iostream>
#include <sstream>

#include "stock/premade_labels.h"

// Turns the stock catalogue into label files, one file for each label that MakePreMadeLabels
// returns. Each stage runs only if the one before it succeeded: reading, parsing, making the
// labels, writing. Exit status 2 means wrong arguments and 1 a failed stage.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_premade_labels <catalogue.txt> <folder>\n";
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
  const std::vector<zt::CatalogueStock> stocks = zt::ReadStockCatalogue(text.str(), errors);
  for (const std::string& e : errors) std::cerr << argv[1] << ": " << e << "\n";
  // Stops only after all messages are printed, so one run shows them together and nothing is
  // written from a catalogue with errors.
  if (!errors.empty()) return 1;
  std::string error;
  const std::vector<zt::PreMadeLabel> labels = zt::MakePreMadeLabels(stocks, error);
  if (labels.empty()) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  for (const zt::PreMadeLabel& made : labels) {
    const std::string path = std::string(argv[2]) + "/" + made.fileName;
    const std::vector<uint8_t> bytes = zt::PreMadeLabelBytes(made.label);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, such as a missing folder; files written earlier in the loop
    // stay.
    if (!out) {
      std::cerr << path << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}
