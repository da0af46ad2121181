// The "Insert Variables" dialog's logic: the field names of the label's other objects in a one-column grid;
// Insert hands back the chosen name, which the caller writes into its query as " [[name]] ".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CLabelObject;
class FieldNameSource;

class CInsertVariablesDlg {
 public:
  static constexpr int32_t kTemplate = 1554;
  static constexpr int32_t kGridId = 1164;
  static constexpr int32_t kColumnWidth = 250;

  // The edited object's own name is left out; `names` (the view) is not owned.
  int32_t SetSource(const CLabelObject* editedObject, const FieldNameSource* names);

  bool OnInitDialog();
  // Insert: the first selected row's name, trimmed; the dialog ends with OK.
  bool OnOK();
  // Runs the window; true after Insert.
  bool DoModal();

  // What the grid shows: the fixed header and one row per name; the selected name row (-1 none).
  std::string m_header;
  std::vector<std::string> m_names;
  int32_t m_selectedRow = -1;
  bool m_insertEnabled = false;

  // Result after Insert: empty when no row was chosen.
  std::string m_chosenName;

 private:
  const CLabelObject* m_editedObject = nullptr;
  const FieldNameSource* m_source = nullptr;
};

// What a caller puts into its text for a chosen name: the reference with a space on either side.
std::string FieldVariableReference(const std::string& name);

}  // namespace zt
