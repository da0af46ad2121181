// The shapes grid: the symbologies' key names in one column under the heading "Barcode"; a row drags as the
// toolbox does, "Shape:" + key name + ";", which the design view takes as a drop. No frame creates it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct SymbologyTable;

class CGridView {
 public:
  // Fills the rows from the symbology defaults table, in table order (row 0 is the heading).
  void OnInitialUpdate(const SymbologyTable& table);
  bool IsFilled() const { return m_filled; }
  // The heading and the key names.
  const std::vector<std::string>& Rows() const { return m_rows; }
  static constexpr int kColumnWidth = 250;

  // The drag text of the first selected row; empty for the heading or a row outside the grid.
  std::string DragText(int row) const;

 private:
  std::vector<std::string> m_rows;
  bool m_filled = false;
};

}  // namespace zt
