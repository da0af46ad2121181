/*
 * Edits the list of fields whose values a label object joins, working on rows of text copied from
 * the object's parallel lists. OnInitDialog fills the rows and controls and keeps a copy of what
 * they showed. The button handlers then change only the dialog's own state, and SaveToObject
 * compares rows and separator with that copy before it writes them. SetObject has to come first,
 * because both OnInitDialog and SaveToObject dereference the object it sets.
 */
#include "pages/fields/child_linked_field_dlg.h"

#include <charconv>
#include <utility>

#include "model/apply_function_dlg.h"
#include "model/field_name_source.h"
#include "model/format_field_function.h"
#include "model/label_object.h"
#include "platform/framework/dialog_runner.h"
#include "resources/strings.h"

namespace zt {

namespace {

constexpr const char* kCrLf = "\r\n";

// "%d" reading: leading blanks, an optional sign and digits; 0 when there are none.
int32_t ScanInt(const std::string& text) {
  // std::from_chars skips no blanks and takes no plus sign, so both are stepped over by hand.
  size_t at = text.find_first_not_of(" \t\r\n\v\f");
  if (at == std::string::npos) return 0;
  if (text[at] == '+') ++at;
  int32_t value = 0;
  const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
  // A number beyond int32_t also gives 0. Digits before other text still count: "8x" gives 8, "x"
  // gives 0.
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

const std::array<CChildLinkedFieldDialog::ColumnHeading, CChildLinkedFieldDialog::kColumnCount>&
CChildLinkedFieldDialog::Columns() {
  static const std::array<ColumnHeading, kColumnCount> columns = {
      ColumnHeading{LoadProgramString(243), 136}, {"", 20}, {"", 20}, {"", 20}, {"Field", 120}, {"", 20}};
  return columns;
}

int32_t CChildLinkedFieldDialog::SetObject(CLabelObject* object, const CLabelObject* excluded,
                                           const FieldNameSource* names) {
  m_object = object;
  m_excluded = excluded;
  m_names = names;
  return 0;
}

void CChildLinkedFieldDialog::OnInitDialog() {
  const CLabelObject& o = *m_object;
  m_prefix.ShowStored(o.linkPrefix);
  m_suffix.ShowStored(o.linkSuffix);
  m_rows.clear();
  // The field names set the number of rows. The other lists may be shorter, so each is tested on
  // its own, and a missing entry leaves its cell empty instead of "0".
  for (size_t i = 0; i < o.fieldList.size(); ++i) {
    Row row;
    row[kExpression] = row[kField] = o.fieldList[i];
    if (i < o.functionCodes.size()) row[kCode] = std::to_string(o.functionCodes[i]);
    if (i < o.functionArgs.size()) row[kCount] = std::to_string(o.functionArgs[i]);
    if (i < o.functionTexts.size()) row[kPad] = o.functionTexts[i];
    const int32_t start = i < o.textFunctionCodes.size() ? o.textFunctionCodes[i] : 0;
    if (i < o.textFunctionCodes.size()) row[kStart] = std::to_string(start);
    // A missing start counts as 0, but without code, argument or text the expression stays the
    // bare field name.
    if (i < o.functionCodes.size() && i < o.functionArgs.size() && i < o.functionTexts.size())
      row[kExpression] =
          FormatFieldFunction(o.fieldList[i], o.functionCodes[i], o.functionArgs[i], o.functionTexts[i], start);
    m_rows.push_back(std::move(row));
  }
  m_selectedRow = -1;
  int32_t which = 3;
  // Whatever matches none of the three fixed separators is custom: " - " keeps 3, and so does a
  // lone "\n".
  if (o.separator.empty()) which = 0;
  if (o.separator == kCrLf) which = 2;
  if (o.separator == " ") which = 1;
  m_customSeparator.text = which == 3 ? o.separator : std::string();
  ChooseSeparator(which);
  m_shownRows = m_rows;
  // Read back through the controls, so that SaveToObject later compares two results of the same
  // function.
  m_shownSeparator = SeparatorOfControls();
  m_available.items.clear();
  if (m_names) m_names->GetFieldNames(m_excluded, &m_available.items);
  m_available.Select(0);
  m_add.enabled = !m_available.items.empty();
}

void CChildLinkedFieldDialog::ChooseSeparator(int32_t which) {
  for (int32_t i = 0; i < 4; ++i) m_separator[i].checked = i == which;
  m_customSeparator.enabled = which == 3;
}

void CChildLinkedFieldDialog::OnAdd() {
  if (m_available.selection < 0 || m_available.selection >= int32_t(m_available.items.size())) return;
  Row row;
  row[kExpression] = row[kField] = m_available.items[size_t(m_available.selection)];
  // The new row goes before the selected one and takes over its index, or goes to the end when
  // none is selected. With A, B and index 1, adding C gives A, C, B.
  const bool before = m_selectedRow >= 0 && m_selectedRow < int32_t(m_rows.size());
  const int32_t at = before ? m_selectedRow : int32_t(m_rows.size());
  m_rows.insert(m_rows.begin() + at, std::move(row));
  m_selectedRow = at;
}

void CChildLinkedFieldDialog::OnRemove() {
  if (m_selectedRow < 0 || m_selectedRow >= int32_t(m_rows.size())) return;
  m_rows.erase(m_rows.begin() + m_selectedRow);
  // After the last row goes, the selection moves to the new last one; an emptied list gives -1,
  // meaning none.
  if (m_selectedRow >= int32_t(m_rows.size())) m_selectedRow = int32_t(m_rows.size()) - 1;
}

void CChildLinkedFieldDialog::OnUp() {
  if (m_selectedRow < 1 || m_selectedRow >= int32_t(m_rows.size())) return;
  std::swap(m_rows[size_t(m_selectedRow)], m_rows[size_t(m_selectedRow - 1)]);
  --m_selectedRow;
}

void CChildLinkedFieldDialog::OnDown() {
  if (m_selectedRow < 0 || m_selectedRow + 1 >= int32_t(m_rows.size())) return;
  std::swap(m_rows[size_t(m_selectedRow)], m_rows[size_t(m_selectedRow + 1)]);
  ++m_selectedRow;
}

void CChildLinkedFieldDialog::OnApplyFunction() {
  if (m_selectedRow < 0 || m_selectedRow >= int32_t(m_rows.size())) return;
  Row& row = m_rows[size_t(m_selectedRow)];
  CApplyFunctionDlg dlg;
  dlg.SetFunction(ScanInt(row[kCode]), ScanInt(row[kCount]), row[kPad], ScanInt(row[kStart]));
  if (!RunDialog(dlg)) return;
  row[kCode] = std::to_string(dlg.m_function);
  row[kCount] = std::to_string(dlg.m_count);
  row[kStart] = std::to_string(dlg.m_start);
  row[kPad] = dlg.m_padText;
  // Built from the plain field name, not the old expression, so applying a function again replaces
  // the former one.
  row[kExpression] = FormatFieldFunction(row[kField], dlg.m_function, dlg.m_count, dlg.m_padText, dlg.m_start);
}

std::string CChildLinkedFieldDialog::SeparatorOfControls() const {
  if (m_separator[0].checked) return {};
  if (m_separator[1].checked) return " ";
  if (m_separator[2].checked) return kCrLf;
  return m_customSeparator.text;
}

// The lists are written whole once a row changed, so that they stay parallel; rows left as shown keep lists of
// other lengths, and the field names the pick list shares, as stored.
int32_t CChildLinkedFieldDialog::SaveToObject() {
  CLabelObject& o = *m_object;
  StoreIfChanged(m_prefix, o.linkPrefix, m_prefix.text);
  StoreIfChanged(m_suffix, o.linkSuffix, m_suffix.text);
  const std::string separator = SeparatorOfControls();
  if (separator != m_shownSeparator) o.separator = separator;
  // Whole rows are compared, so a row moved away and back again counts as unchanged.
  if (m_rows == m_shownRows) return 0;
  o.fieldList.clear();
  o.functionCodes.clear();
  o.functionArgs.clear();
  o.functionTexts.clear();
  o.textFunctionCodes.clear();
  // No column holds these texts, so this list stays empty after a rewrite.
  o.textFunctionTexts.clear();
  for (const Row& row : m_rows) {
    o.fieldList.push_back(row[kField]);
    o.functionCodes.push_back(ScanInt(row[kCode]));
    o.functionArgs.push_back(ScanInt(row[kCount]));
    o.functionTexts.push_back(row[kPad]);
    o.textFunctionCodes.push_back(ScanInt(row[kStart]));
  }
  return 0;
}

}  // namespace zt
