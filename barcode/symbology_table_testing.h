// Tests: the symbology table as the program fills it at its start, filled once for the tests that read its rows.
#pragma once

#include "barcode/symbology_table.h"

namespace zt::testing {

inline const SymbologyTable& FilledSymbologyTable() {
  static const SymbologyTable table = [] {
    SymbologyTable t;
    FillSymbologyTable(t);
    return t;
  }();
  return table;
}

}  // namespace zt::testing
