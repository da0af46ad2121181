// The program's own catalogue of common stocks, kept as text in the source tree (one stock a line) and
// turned into the catalogue database by a build tool that refuses data breaking a check.
//
// A line: family | materials | name | unit | page W x H | columns x rows | left, top margin |
//         column gap, row gap | shape | label W x H | corner [| centred cut-out diameter]
// Unit "in" or "mm"; materials separated by ","; "#" starts a comment line.
#pragma once

#include <string>
#include <vector>

#include "model/label_stock_template.h"

namespace zt {

// Families in the order the catalogue lists them (their TemplateID is the position plus one).
const std::vector<std::string>& StockCatalogueFamilies();

struct CatalogueStock {
  std::string family;
  std::vector<std::string> materials;
  std::string name;
  CLabelStockTemplate sheet;  // inches
  int line = 0;
};

// Reads the text; each line that cannot be read or breaks a check adds "line N: why" to errors.
std::vector<CatalogueStock> ReadStockCatalogue(const std::string& text, std::vector<std::string>& errors);

// The checks of one stock alone: fits its page, grid centred within 0.01 in, no negative margin or gap,
// corners at most half the label. Empty when it passes.
std::string CheckCatalogueStock(const CatalogueStock& stock);

// Writes a new catalogue database (the file must not exist); false with the reason in error.
bool WriteStockCatalogue(const std::vector<CatalogueStock>& stocks, const std::string& path, std::string& error);

// The checks on a written file: one label shape row and at least one Manufacturer row per stock, every
// stock listed by its family and by a "%" search, integrity and foreign keys clean. Errors, one a line.
std::vector<std::string> VerifyStockCatalogueFile(const std::string& path);

}  // namespace zt
