// Logic of the linked-field settings (data source Linked Field): the fields whose values are joined, each with
// an optional text function, the separator between them and the prefix and suffix around them. The rows live
// in the list until SaveToObject copies them into the object's parallel lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pages/object/page_controls.h"

namespace zt {

class CLabelObject;
class FieldNameSource;

class CChildLinkedFieldDialog {
 public:
  static constexpr int32_t GetTemplateId() { return 312; }
  // Columns of a row: expression, function code, count, pad text, field name, start.
  enum Column : int32_t { kExpression = 0, kCode, kCount, kPad, kField, kStart, kColumnCount };
  using Row = std::array<std::string, kColumnCount>;
  struct ColumnHeading {
    std::string title;
    int32_t width;
  };
  static const std::array<ColumnHeading, kColumnCount>& Columns();

  // `excluded`: the object as placed on the label, whose name is not offered; `names` lists the label's fields.
  int32_t SetObject(CLabelObject* object, const CLabelObject* excluded, const FieldNameSource* names);
  void OnInitDialog();
  int32_t SaveToObject();

  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();
  // Opens the Apply Function dialog for the selected row.
  void OnApplyFunction();
  void OnSeparatorNone() { ChooseSeparator(0); }
  void OnSeparatorSpace() { ChooseSeparator(1); }
  void OnSeparatorCrLf() { ChooseSeparator(2); }
  void OnSeparatorCustom() { ChooseSeparator(3); }

  PageChoice m_available;
  PageState m_add;
  std::vector<Row> m_rows;
  int32_t m_selectedRow = -1;
  PageText m_prefix, m_suffix, m_customSeparator;
  // None, Space, CR/LF, Custom.
  PageCheck m_separator[4];

 private:
  void ChooseSeparator(int32_t which);
  std::string SeparatorOfControls() const;

  CLabelObject* m_object = nullptr;
  const CLabelObject* m_excluded = nullptr;
  const FieldNameSource* m_names = nullptr;
  // What the dialog showed of the object, so that only what the user changed is written back.
  std::vector<Row> m_shownRows;
  std::string m_shownSeparator;
};

}  // namespace zt
