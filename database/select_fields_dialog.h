// "Select Fields": the field names kept in an object's connection record, one picked for the field text.
// CInsertDBFieldsDlg (insert_db_fields_dialog.h) is its text-page sibling that also refreshes and sets up the
// source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;

// One column of field names under a header, as both field pickers show it.
struct FieldNameGrid {
  std::string header = "FieldName";
  std::vector<std::string> rows;
  int32_t selectedRow = -1;  // index into rows, -1 none

  // The rows from the names, the first one selected.
  void Fill(const std::vector<std::string>& names);
  // The selected row's text without surrounding white space; empty without a selection.
  std::string SelectedName() const;
};

class SelectFieldsDlg {
 public:
  static constexpr int32_t kTemplate = 243;
  static constexpr int32_t kGridId = 1164;

  int32_t SetObject(CLabelObject* object, int32_t context);
  bool OnInitDialog();
  // Insert: the selected name; the dialog ends with OK.
  bool OnOK();

  FieldNameGrid& Grid() { return m_grid; }
  // Read by the caller after OK.
  std::string m_selectedName;

 private:
  CLabelObject* m_object = nullptr;
  int32_t m_context = 0;
  FieldNameGrid m_grid;
};

}  // namespace zt
