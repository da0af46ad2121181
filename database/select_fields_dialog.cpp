/*
 * Offers the field names kept with a label object and hands the picked one back. SetObject has to
 * come before OnInitDialog, which fills the grid; OnOK then copies the trimmed name into
 * m_selectedName.
 */
#include "database/select_fields_dialog.h"

#include "model/label_object.h"
#include "platform/core/text.h"
#include "resources/strings.h"

namespace zt {

void FieldNameGrid::Fill(const std::vector<std::string>& names) {
  rows = names;
  selectedRow = rows.empty() ? -1 : 0;
}

std::string FieldNameGrid::SelectedName() const {
  // selectedRow can be set from outside, so an index past the rows also gives an empty name.
  if (selectedRow < 0 || selectedRow >= int32_t(rows.size())) return {};
  return Trim(rows[selectedRow]);
}

int32_t SelectFieldsDlg::SetObject(CLabelObject* object, int32_t context) {
  m_object = object;
  m_context = context;
  return 0;
}

bool SelectFieldsDlg::OnInitDialog() {
  m_grid.header = LoadProgramString(312);
  m_grid.Fill(m_object ? m_object->connection.fieldNames : std::vector<std::string>{});
  return true;
}

bool SelectFieldsDlg::OnOK() {
  m_selectedName = m_grid.SelectedName();
  return true;
}

}  // namespace zt
