/*
 * Builds the list of draggable shapes once from the symbology table and turns a chosen row into
 * its drag text.
 */
#include "app/grid_view.h"

#include "app/toolbox_tree.h"
#include "barcode/symbology_table.h"
#include "platform/core/text.h"
#include "resources/strings.h"

namespace zt {

void CGridView::OnInitialUpdate(const SymbologyTable& table) {
  if (m_filled) return;
  m_filled = true;
  m_rows.push_back(LoadProgramString(291));
  // Ids without an entry are skipped, so row = id + 1 holds only while the table has no gaps.
  for (int32_t id = 0; id < table.count; ++id)
    if (const SymbologyInfo* info = table.Find(id)) m_rows.push_back(info->keyName);
}

std::string CGridView::DragText(int row) const {
  if (row < 1 || row >= int(m_rows.size())) return {};
  std::string text = "Shape:" + m_rows[size_t(row)] + ";";
  // The drag block holds 100 bytes with its terminating zero.
  text = std::string(LeftBytes(text, kToolboxPayloadLength));
  return text;
}

}  // namespace zt
