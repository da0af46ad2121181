/*
 * Lets the user bind an object to one database field or to a text with field references.
 * OnInitDialog keeps a copy of the connection, refreshes the field names from the source and notes
 * what it shows; SaveToObject compares against those notes to tell whether the user changed
 * anything. The wizard edits the object's connection in place, so a cancelled run is undone from a
 * clone. Handlers that want the focus moved leave a control id, which TakeFocusRequest hands out
 * once.
 */
#include "database/database_field_dialog.h"

#include <memory>

#include "database/database_wizard.h"
#include "database/object_field_names.h"
#include "database/select_fields_dialog.h"
#include "model/apply_function_dlg.h"
#include "model/format_field_function.h"
#include "model/insert_special_char_dlg.h"
#include "model/label_object.h"
#include "platform/core/text.h"
#include "platform/framework/dialog_runner.h"
#include "resources/strings.h"

namespace zt {

// The runner is a replaceable member, so a caller can put its own answer in place of the real
// wizard.
CDatabaseDlg::CDatabaseDlg() : m_runWizard(RunDatabaseSetupWizard) {}

int32_t CDatabaseDlg::SetObject(CLabelObject* object, int32_t mode, int32_t context) {
  m_object = object;
  m_mode = mode;
  m_context = context;
  return 0;
}

int32_t CDatabaseDlg::TakeFocusRequest() {
  int32_t focus = m_focus;
  m_focus = 0;
  return focus;
}

bool CDatabaseDlg::OnInitDialog() {
  m_initialising = true;
  Ctl(kSingleField).text = m_mode == kImagePath ? LoadProgramString(251) : "Select a single database field";
  Ctl(kCombinedText).text = m_mode == kImagePath ? LoadProgramString(252) : "Combine text with database fields";
  for (int32_t id : {kApply, kFunctionGroup, kFunctionText}) Ctl(id).visible = m_mode != kImagePath;
  Ctl(kFieldList).text = LoadProgramString(253);
  Ctl(kFunctionLabel).text = m_mode == kImagePath ? "Image Path" : "Barcode Data";
  Ctl(kFunctionGroup).text = "Apply Function to Barcode Data";
  Ctl(kMultipleAis).enabled = false;

  m_rows.clear();
  m_selectedRow = -1;
  m_sourceChosen = false;
  // The copy must come before FillFieldList, which may change the connection by refreshing it from
  // the source.
  if (m_object) m_storedConnection = m_object->connection;
  if (m_object && !m_object->connection.connectionString.empty()) FillFieldList(true);
  // OK writes a single field as its reference, so a text that is just that reference is the single field again.
  const CConnectionRecord* record = m_object ? &m_object->connection : nullptr;
  // Name Code with text [[Code]] opens as the single field, while LOT-[[Lot]] opens as combined
  // text. The name must not be empty, or a text of bare brackets would pass for a reference.
  bool single = !record || record->fieldTextInUse != 1 ||
                (!record->fieldName.empty() && record->fieldText == "[[" + record->fieldName + "]]");
  ShowSingleField(single);
  // This heading replaces the general one from ShowSingleField only on opening; switching modes
  // later shows the general one.
  if (!single)
    Ctl(kModeGroup).text =
        m_mode == kImagePath ? "Enter text and insert database fields to form image path" : LoadProgramString(255);

  if (!m_rows.empty()) {
    // Row 0 stays selected when no row matches the stored name.
    m_selectedRow = 0;
    for (size_t i = 0; m_object && i < m_rows.size(); ++i)
      if (EqualsNoCase(m_rows[i], m_object->connection.fieldName)) {
        m_selectedRow = static_cast<int32_t>(i);
        break;
      }
  }
  m_fieldText.LoadWindowState(m_object ? m_object->connection.fieldText : std::string(), 0, 0);
  Ctl(kFunctionText).text = m_object ? m_object->dbText2 : std::string();
  Ctl(kInsertFields).enabled = m_object && !m_object->connection.connectionString.empty();
  m_shownRow = m_selectedRow;
  m_shownSingle = single;
  // Taken from the edit control and not from the record, so SaveToObject later compares two
  // results of the same GetText.
  m_shownText = m_fieldText.GetText();
  m_initialising = false;
  return true;
}

void CDatabaseDlg::ShowSingleField(bool single) {
  Ctl(kSingleField).checked = single;
  Ctl(kCombinedText).checked = !single;
  Ctl(kFieldList).visible = single;
  Ctl(kDatabaseSettings).visible = single;
  Ctl(kFieldText).visible = !single;
  Ctl(kInsertFields).visible = !single;
  Ctl(kModeGroup).text = single ? LoadProgramString(254) : LoadProgramString(257);
}

void CDatabaseDlg::OnSingleField() { ShowSingleField(true); }

void CDatabaseDlg::OnCombinedText() {
  ShowSingleField(false);
  m_focus = kFieldText;
}

void CDatabaseDlg::FillFieldList(bool openSource) {
  // The refresh works on the object's own connection, so the rows below are a copy of the names it
  // leaves there.
  if (openSource && m_object) RefreshObjectFieldNames(*m_object, UnopenedFields::cleared);
  m_rows = m_object ? m_object->connection.fieldNames : std::vector<std::string>{};
  m_selectedRow = m_rows.empty() ? -1 : 0;
}

void CDatabaseDlg::OnDatabaseSettings() {
  if (!m_object) return;
  std::unique_ptr<CConnectionRecord> kept = m_object->connection.Clone();
  bool finished = m_runWizard && m_runWizard(*m_object, LoadProgramString(256), m_context, m_view);
  // Once a wizard run has finished, cancelling a later one does not take this back, so
  // SaveToObject still writes the new source.
  m_sourceChosen = m_sourceChosen || finished;
  if (finished)
    FillFieldList(true);
  else
    m_object->connection.CopyFrom(*kept);
  kept.reset();
  Ctl(kInsertFields).enabled = !m_object->connection.connectionString.empty();
  // A finished wizard leads straight on to choosing a field for the text.
  if (finished) OnInsertFields();
}

void CDatabaseDlg::OnInsertFields() {
  if (m_object) {
    SelectFieldsDlg select;
    select.SetObject(m_object, m_context);
    // The reference replaces the edit's selection, or goes in at the caret when nothing is
    // selected. A cancelled dialog or an empty name leaves the text alone.
    if (RunDialog(select) && !select.m_selectedName.empty())
      m_fieldText.ReplaceSel("[[" + select.m_selectedName + "]]", true);
  }
  m_focus = kFieldText;
}

void CDatabaseDlg::OnSpecialChar() {
  m_focus = kFieldText;
  if (!m_object) return;
  CInsertSpecialCharDlg special;
  special.m_symbology = static_cast<int32_t>(m_object->symbology);
  if (RunDialog(special) && special.m_chosenCode >= 0 && !special.m_chosenName.empty())
    m_fieldText.ReplaceSel("[[" + special.m_chosenName + "]]", true);
}

// An accepted function is written to the object at once and does not wait for SaveToObject.
// Function 0 gets an empty description, yet its count, pad text and start are stored all the same.
void CDatabaseDlg::OnApply() {
  if (!m_object || m_mode != kBarcodeData) return;
  CApplyFunctionDlg apply;
  apply.SetFunction(m_object->dbOption1, m_object->dbOption2, m_object->dbText1, m_object->dbOption3);
  if (!RunDialog(apply)) return;
  std::string description = apply.m_function == 0 ? std::string()
                                                  : FormatFieldFunction("BarcodeData", apply.m_function, apply.m_count,
                                                                        apply.m_padText, apply.m_start);
  Ctl(kFunctionText).text = description;
  m_object->dbOption1 = apply.m_function;
  m_object->dbOption2 = apply.m_count;
  m_object->dbText1 = apply.m_padText;
  m_object->dbOption3 = apply.m_start;
  m_object->dbText2 = description;
}

int32_t CDatabaseDlg::SaveToObject() {
  if (!m_object) return 0;
  CConnectionRecord& record = m_object->connection;
  const bool single = Ctl(kSingleField).checked;
  // A source and field the user left as shown stay as stored, whatever looking at the source refreshed.
  if (!m_sourceChosen && m_selectedRow == m_shownRow && single == m_shownSingle &&
      m_fieldText.GetText() == m_shownText) {
    // Putting back the whole copy also drops a table name or field list that opening the source
    // filled in.
    record = m_storedConnection;
    return 0;
  }
  // Printing reads the field text whenever it is in use, so a single field is written as its reference.
  record.fieldTextInUse = 1;
  // The name is stored in combined mode too, so a text whose record had no matching name gets that
  // of row 0.
  if (m_selectedRow >= 0 && m_selectedRow < int32_t(m_rows.size())) record.fieldName = m_rows[m_selectedRow];
  // With no row selected there is no field to refer to, so even single mode stores the edit's
  // text.
  if (single && m_selectedRow >= 0 && m_selectedRow < int32_t(m_rows.size()))
    record.fieldText = "[[" + record.fieldName + "]]";
  else
    record.fieldText = m_fieldText.GetText();
  return 0;
}

}  // namespace zt
