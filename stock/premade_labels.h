// The ready-made labels that Pre-Made offers: an address, a shipping, an asset and a price label, each on a stock
// of the program's catalogue. The files shipped in the data folder's "premade" are these, written by the
// make_premade_labels tool; a test keeps the two alike.
#pragma once

#include <string>
#include <vector>

#include "model/label_state.h"
#include "stock/stock_catalogue.h"

namespace zt {

struct PreMadeLabel {
  std::string fileName;  // "Shipping Label 4 x 6 in.lbx"
  LabelState label;
  // What the printed label shows: its texts and the data of its symbols (for the tests that print them).
  std::vector<std::string> texts;
  std::vector<std::string> symbols;
};

// The labels on the catalogue's stocks; a stock that the catalogue lacks is named in error and nothing comes back.
std::vector<PreMadeLabel> MakePreMadeLabels(const std::vector<CatalogueStock>& catalogue, std::string& error);

// The bytes of a label file holding the label.
std::vector<uint8_t> PreMadeLabelBytes(const LabelState& label);

}  // namespace zt
